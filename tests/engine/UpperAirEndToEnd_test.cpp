// End-to-end tests of the upper-air products: an enveloped TEMP message with
// three level blocks (product_temp.txt) through get_upar_value, and a PILOT
// message (product_pilot.txt) through get_pilot_value. Expected texts are
// composed by hand from the coding rules of the groups (how, beside each).
#include "ProductsEnv.h"

#include <sstream>
#include <string>
#include <vector>

using namespace products;

namespace {

// ---- TEMP ------------------------------------------------------------------------

// The four bulletins in the order A, B, C, D: each opens with "ZCZC \n" and
// TT "QZ40 QVXK " YYGGgg " \n" and ends "=\nNNNN \n\n". Returns the bodies.
std::vector<std::string> Bulletins(const std::string& text, const std::string& group)
{
    std::vector<std::string> bodies;
    size_t at = 0;
    const char* const tt[] = {"US", "UK", "UL", "UE"};
    for (int i = 0; i < 4; ++i) {
        const std::string heading = std::string("ZCZC \n") + tt[i] + "QZ40 QVXK " + group + " \n";
        EXPECT_EQ(text.compare(at, heading.size(), heading), 0) << tt[i] << " at " << at;
        at += heading.size();
        const size_t end = text.find("=\nNNNN \n\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "no end of part " << tt[i];
            return bodies;
        }
        bodies.push_back(text.substr(at, end - at));
        at = end + 9;
    }
    EXPECT_EQ(at, text.size());
    return bodies;
}

std::vector<std::string> Words(const std::string& body)
{
    // Words are joined by one blank, but some words hold several groups;
    // the caller compares joined runs of them, so plain groups suffice here.
    std::vector<std::string> groups;
    std::istringstream in(body);
    for (std::string g; in >> g;) groups.push_back(g);
    return groups;
}

// The words of a bulletin body joined by one blank, as the line renders them
// (a word may hold several groups; an empty word is "//").
std::string Join(const std::vector<std::string>& words)
{
    std::string body;
    for (size_t i = 0; i < words.size(); ++i) body += (i == 0 ? "" : " ") + words[i];
    return body;
}

void AddEmpty(std::vector<std::string>& words, int n)
{
    for (int i = 0; i < n; ++i) words.push_back("//");
}

// ---- The four bulletins of product_temp.txt, word by word ----------------------
//
// product_temp.txt, launched on day 10 at 23:15:30: every time group counts
// the seconds from the full hour, 15 * 60 + 30 = 930 plus the level's time
// since launch. Temperatures are tenths of a degree Celsius (K - 273.15);
// TTTa ends in an even tenth at or above 0 and an odd one below; DD is the
// depression in tenths up to 5.0 degrees, else whole degrees + 50; dd is the
// direction's tens (a units digit of 8 or 9 raises them) and fff the speed in
// m/s with 500 added for a units digit of 3 to 7. A displacement is coded in
// thousandths of a degree (5000 added south or west): lll its first three
// figures, l its last, LLLL the longitude. Each function gives every word of
// its line (index = word number; "//" for an empty one).

// Part A, 28 words, composed from the rules of the part A groups.
std::vector<std::string> PartAWords()
{
    return {
        // TTAA; YYGGId 10 23 1; IIiii 54 511;
        "TTAA", "10231", "54511",
        // surface 1013.2 hPa -> 99013, 15.2 C -> TTTa 152 with even tenth
        // and depression 7.3 -> 57 -> 15257, wind 278 deg -> 28 (8 raises
        // the tens), 6 m/s -> 28006;
        "99013", "15257", "28006",
        // standard levels 1000 .. 100 hPa as PPhhh TTTaDD dddff: 1000 hPa
        // 112 m -> 00112; 14.3 C -> 143 tenths, even tenth -> 142,
        // depression 6.8 -> 50 + 7 -> 57 -> 14257; 280 deg 7 m/s -> 28007;
        // and so on up to 100 hPa: 16600 gpm -> 1660 dam -> 10660, -64.9 C
        // -> 649 (odd tenth), no dew point -> //, 280 deg 15 m/s -> 28015;
        "00112 14257 28007 92780 10656 29009 85500 07056 30012 70110 00642 30515 50579 14341 31020",
        "40747", "25146", "31525", "30954", "40743",
        "32030 25080 485// 32032 20225 531// 31528 15411 573// 30022 10660 649// 28015",
        // tropopause at 210 hPa, -58.0 C (odd tenth 581), depression 10.0
        // -> 60, 275 deg -> 27 with 500 added to 35 -> 88210 58160 27535;
        "88210 58160 27535",
        // maximum wind at 180 hPa, 280 deg, 52 m/s -> 77180 28052;
        "77180 28052",
        // 31313, sr 2, rara 33 for type 200, sasa 08 -> 23308; 8GGgg 82315.
        "31313", "23308", "82315",
        // 18, 19: 61616 and the surface's time: 0 s is not before the launch
        // (sign 0), 930 + 0 -> 00930.
        "61616", "00930",
        // 20, 21: 62626, then PPlll lLLLL stttt of 1000 to 500 hPa. The
        // standard levels carry no displacement: lll 000, l 0, LLLL 0000.
        // Times 30, 60, 90, 120, 150 s -> 960, 990, 1020, 1050, 1080.
        "62626",
        "00000 00000 00960 92000 00000 00990 85000 00000 01020 "
        "70000 00000 01050 50000 00000 01080",
        // 22 to 24: 400 hPa, 180 s -> 1110.
        "40000", "00000", "01110",
        // 25 to 27: 300 hPa, 210 s -> 1140; word 27 goes on with 250 to
        // 100 hPa (240 .. 330 s -> 1170 .. 1260); then 63636 and the
        // tropopause at 210 hPa, 1500 s -> 2430 unpadded; then 64646 and the
        // 180 hPa maximum wind, 1800 s -> 2730. The significant levels and
        // the 60 hPa maximum wind of block 2 are not part A's (no flag of
        // part A, or above 100 hPa).
        "30000", "00000",
        "01140 25000 00000 01170 20000 00000 01200 15000 00000 01230 "
        "10000 00000 01260 63636 88000 00000 02430 64646 77000 00000 02730",
    };
}

// Part B, 78 words. A level flagged both as significant temperature and as
// significant wind level is in both lists; the first level above the 100 hPa
// surface (85 hPa) ends both lists, whatever its place in them.
std::vector<std::string> PartBWords()
{
    std::vector<std::string> words = {
        "TTBB",
        // YYGGa4: day 10, hour 23, a4 of the missing equipment type "/".
        "1023/",
        "54511",
        // Temperature level 1, 950 hPa (indicator 00): 12.0 C -> 120,
        // depression 5.0 -> 50. Level 2, 500 hPa (11): -14.2 C -> 143 (odd
        // tenth), depression 5.8 -> 56.
        "00950", "12050", "11500", "14356",
    };
    AddEmpty(words, 10);  // 7 to 16: no temperature levels 3 to 7
    words.insert(words.end(), {
        // 21212; wind level 1, 950 hPa: 295 deg -> 29, 12.4 m/s -> 12 + 500;
        // level 2, 500 hPa: 263 deg -> 26, 31 + 500.
        "21212", "00950", "29512", "11500", "26531",
    });
    AddEmpty(words, 10);  // 22 to 31: no wind levels 3 to 7
    words.insert(words.end(), {
        // 31313, sr 2 rara 33 (type 200) sasa 08, 8GGgg 82315.
        "31313", "23308", "82315",
        // 61616 with the first temperature level: 0 and 930.
        "61616", "00930",
        // 65656: temperature level 2 (11), +0.15 deg -> 150 -> 015 0,
        // +0.25 deg -> 0250, its own time 600 s -> 1530.
        "65656", "11015", "00250", "01530",
    });
    AddEmpty(words, 15);  // 41 to 55: no temperature levels 3 to 7
    // 67676: wind level 2 is the same 500 hPa level.
    words.insert(words.end(), {"67676", "11015", "00250", "01530"});
    AddEmpty(words, 18);  // 60 to 77: no wind levels 3 to 8
    return words;
}

// Part C, 15 words.
std::vector<std::string> PartCWords()
{
    return {
        "TTCC",
        // YYGGId: day 10, hour 23, Id 7 (the 70 hPa surface is the last one
        // reported with its wind). The standard surfaces end with block 1,
        // so block 2 is searched for the tropopause and the maximum winds.
        "10237",
        "54511",
        // 70 hPa: 18456 gpm -> 1846 dam -> 846; -63.0 C -> 631 (odd tenth),
        // depression 7.0 -> 57; 275 deg -> 27, 12 + 500.
        "70846", "63157", "27512",
        // No tropopause below 100 hPa (the one at 210 hPa is part A's): 88999.
        "88999",
        // The 60 hPa maximum wind, PPP from tenths of hPa 600; 250 deg -> 25,
        // 45 m/s (digit 0, no 500).
        "77600 25045",
        "31313", "23308",
        // 8GGgg: hour 23, minute 15.
        "82315",
        // 61616: 0 and 930.
        "61616", "00930",
        // 62626 70lll lLLLL stttt: +0.2 deg -> 200 -> 020 0, +1.0 deg -> 1000,
        // 360 s -> 1290; then 64646 and the 60 hPa maximum wind: +0.16 deg ->
        // 016 0, -0.25 deg -> 5250, 2700 s -> 3630 unpadded.
        "62626",
        "70020 01000 01290 64646 77016 05250 03630",
    };
}

// Part D, 15 words.
std::vector<std::string> PartDWords()
{
    return {
        "TTDD",
        "1023/",
        "54511",
        // The 85 hPa level opens both lists (it is in both): 11 and PPP 850
        // in tenths of hPa; -68.0 C -> 681, depression 10.0 -> 60.
        "11850 68160",
        // 21212: 85 hPa, 247 deg -> 24, 38 + 500; 60 hPa (22, PPP 600),
        // 250 deg -> 25, 45 m/s.
        "21212", "11850 24538 22600 25045",
        "31313", "23308", "82315",
        // 61616 with the first temperature level: 0 and 930.
        "61616", "00930",
        // 65656: 85 hPa, +0.12345 deg -> 123 -> 012 3, -0.2 deg -> 5200, its
        // own time 2400 s -> 3330.
        "65656", "11012 35200 03330",
        // 67676: the same 85 hPa level, then 60 hPa: +0.16 deg -> 016 0,
        // -0.25 deg -> 5250, its own time 2700 s -> 3630.
        "67676", "11012 35200 03330 22016 05250 03630",
    };
}

using TempEndToEnd = ProductTest;

TEST_F(TempEndToEnd, EnvelopedSoundingGivesFourBulletins)
{
    const std::string path =
        scratch.Write("Z_UPAR_I_54511_20240510231530_O_TEMP-L.BIN", FixtureBytes("product_temp.txt"));
    const Outcome o = Call(get_upar_value, path);
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.length, static_cast<int>(o.text.size()));
    // The group of the envelope as it stands.
    const std::vector<std::string> parts = Bulletins(o.text, "102315");
    ASSERT_EQ(parts.size(), 4u);
    const std::vector<std::string> wordsA = PartAWords();
    const std::vector<std::string> expectedA =
        Words(Join(std::vector<std::string>(wordsA.begin(), wordsA.begin() + 18)));
    const std::vector<std::string> a = Words(parts[0]);
    ASSERT_GE(a.size(), expectedA.size());
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + static_cast<long>(expectedA.size())),
              expectedA);
    // Parts B, C and D open with their identifiers, day and hour, station.
    EXPECT_EQ(parts[1].substr(0, 5), "TTBB ");
    EXPECT_EQ(parts[2].substr(0, 5), "TTCC ");
    EXPECT_EQ(parts[3].substr(0, 5), "TTDD ");
}

class TempBulletins : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        if (HasFatalFailure()) return;
        const Outcome o = Call(get_upar_value,
                               scratch.Write("Z_UPAR_I_54511_20240510231530_O_TEMP-L.BIN",
                                             FixtureBytes("product_temp.txt")));
        ASSERT_EQ(o.status, 0);
        parts = Bulletins(o.text, "102315");
        ASSERT_EQ(parts.size(), 4u);
    }
    std::vector<std::string> parts;
};

TEST_F(TempBulletins, PartAEndsWithItsRegionalGroups)
{
    ASSERT_EQ(PartAWords().size(), 28u);
    EXPECT_EQ(parts[0], Join(PartAWords()));
}

TEST_F(TempBulletins, PartBHoldsTheSignificantLevelsUpTo100Hectopascals)
{
    ASSERT_EQ(PartBWords().size(), 78u);
    EXPECT_EQ(parts[1], Join(PartBWords()));
}

TEST_F(TempBulletins, PartCHoldsThe70HectopascalSurfaceAndTheMaximumWindAbove100)
{
    ASSERT_EQ(PartCWords().size(), 15u);
    EXPECT_EQ(parts[2], Join(PartCWords()));
}

TEST_F(TempBulletins, PartDHoldsTheSignificantLevelsAbove100Hectopascals)
{
    ASSERT_EQ(PartDWords().size(), 15u);
    EXPECT_EQ(parts[3], Join(PartDWords()));
}

// ---- Soundings shaped otherwise: product_temp.txt edited ---------------------

class TempVariants : public ProductTest {
protected:
    // product_temp.txt as text.
    static std::string Fixture()
    {
        std::ifstream in(std::string(VORENK_SOURCE_DIR) + "/tests/data/product_temp.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // text with its one occurrence of from replaced by to.
    static std::string Edit(const std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
        if (at == std::string::npos) return text;
        return text.substr(0, at) + to + text.substr(at + from.size());
    }
    // The four bulletin bodies of the message that text describes.
    std::vector<std::string> Convert(const std::string& text)
    {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_EQ(vorenk::fixture::to_bufr(text, &bytes, &error), 0) << error;
        const Outcome o = Call(get_upar_value, scratch.Write("variant.BIN", bytes));
        EXPECT_EQ(o.status, 0);
        return Bulletins(o.text, "102315");
    }
    static void ExpectParts(const std::vector<std::string>& parts,
                            const std::vector<std::vector<std::string>>& words)
    {
        ASSERT_EQ(parts.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(parts[i], Join(words[i])) << "part " << i;
    }

    // Block 3 of the fixture: its factor and its launch point.
    static constexpr const char* kBlock3 = "\n1\n0 131072 101320 / / / / / / /\n";
};

TEST_F(TempVariants, MaximumWindBelowTheTropopause)
{
    // Walking block 2 up, the jet's maximum wind (250 hPa, 1200 s, 265 deg,
    // 45 m/s) comes before the tropopause (210 hPa): the tropopause is still
    // section 3's first group, with its 63636 triple, and no "88999".
    std::string text = Edit(Fixture(), "1800 16384 18000 / / / / / 280 52 / /\n", "");
    text = Edit(text, "1500 32768 21000", "1200 16384 25000 / / / / / 265 45 / /\n1500 32768 21000");
    std::vector<std::string> a = PartAWords();
    // 265 deg -> 26 with 500 added to 45.
    a[14] = "77250 26545";
    // The maximum wind has no displacement (000 0 0000); 930 + 1200 -> 2130.
    a[27] = "01140 25000 00000 01170 20000 00000 01200 15000 00000 01230 "
            "10000 00000 01260 63636 88000 00000 02430 64646 77000 00000 02130";
    // A plain maximum-wind level at 250 hPa belongs to none of the lists of
    // parts B and D, and to neither section of part C (not above 100 hPa),
    // as the 180 hPa one did before it.
    ExpectParts(Convert(text), {a, PartBWords(), PartCWords(), PartDWords()});
}

TEST_F(TempVariants, SoundingWithoutBlock3ClosesItsSectionsAtTheEnd)
{
    // Block 3 comes with no level: the sections of parts A and C close when
    // the message ends, so the four bulletins read as with block 3.
    ExpectParts(Convert(Edit(Fixture(), kBlock3, "\n0\n")),
                {PartAWords(), PartBWords(), PartCWords(), PartDWords()});
}

TEST_F(TempVariants, SecondSubsetWritesPartASectionsOnce)
{
    // A second subset of the same station: identification and launch again,
    // a surface as its one level of block 1, no level in block 2 and a launch
    // point in block 3. Its blocks are the message's 4th and 5th.
    const std::string subset2 =
        "subset 0 54 511 / 200 2 8 / 18 2024 5 10 23 15 30 39.8 116.4667 31.3 / / /\n"
        "1\n"
        "0 131072 101320 63 / / 288.35 281.05 278 6 / / /\n"
        "0\n"
        "1\n"
        "0 131072 101320 / / / / / / /\n";
    const std::string text = Fixture() + subset2;
    // Every line appends the identification, the 31313 section and the
    // launch groups of the second subset to the same words.
    std::vector<std::string> a = PartAWords();
    for (int w : {0, 1, 2, 15, 16, 17}) a[w] += a[w];
    // Its surface (1013.2 hPa, not a standard surface) restarts the levels:
    // 99PoPoPo, ToToTaoDoDo, dodofofofo and 61616 with time 0 again.
    for (int w : {3, 4, 5, 18, 19}) a[w] += a[w];
    // Sections 3 and 4 and the 64646 group stay as block 3 of subset 1 wrote
    // them (words 13, 14 and 27).
    std::vector<std::string> b = PartBWords();
    // Words 0 to 2, and 31313, sr rara sasa, 8GGgg (words 32 to 34); its
    // levels carry no flag of part B.
    for (int w : {0, 1, 2, 32, 33, 34}) b[w] += b[w];
    std::vector<std::string> c = PartCWords();
    // TTCC, day and hour (after the Id digit 7 of subset 1), station,
    // 31313, sr rara sasa, 8GGgg; the sections were closed by subset 1.
    c[1] = "102371023";
    for (int w : {0, 2, 8, 9, 10}) c[w] += c[w];
    std::vector<std::string> d = PartDWords();
    for (int w : {0, 1, 2, 6, 7, 8}) d[w] += d[w];
    ExpectParts(Convert(text), {a, b, c, d});
}
TEST_F(TempEndToEnd, BareSoundingTakesTheGroupFromSectionOne)
{
    // The same message without its envelope: day 10, hour 23 and minute 00
    // of section 1 make the group.
    std::ifstream in(std::string(VORENK_SOURCE_DIR) + "/tests/data/product_temp.txt");
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    text.erase(text.find("envelope "), text.find('\n', text.find("envelope ")) - text.find("envelope ") + 1);
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_EQ(vorenk::fixture::to_bufr(text, &bytes, &error), 0) << error;
    ASSERT_EQ(bytes[0], 'B');
    const Outcome bare = Call(get_upar_value, scratch.Write("bare.BIN", bytes));
    const Outcome enveloped =
        Call(get_upar_value, scratch.Write("enveloped.BIN", FixtureBytes("product_temp.txt")));
    ASSERT_EQ(bare.status, 0);
    ASSERT_EQ(enveloped.status, 0);
    const std::vector<std::string> b = Bulletins(bare.text, "102300");
    const std::vector<std::string> e = Bulletins(enveloped.text, "102315");
    // Only the headings differ.
    EXPECT_EQ(b, e);
}

// ---- PILOT -----------------------------------------------------------------------

// product_pilot.txt: PPAA; YYGGa4 day 09, hour 23, equipment 3 -> 09233;
// IIiii 12345; 55385 opens the 850 hPa section; 250 deg -> 25 (units digit 0:
// no 500), 12.0 m/s in tenths 120 -> 25120; 265 deg -> 26, digit 5 adds 500
// to 153 -> 26653; 278 deg -> 28 (digit 8 raises the tens), 216 -> 28216;
// then the 400 hPa section header 55340 and 300 deg, 330 -> 30330 in the same
// word; word 7 empty (no maximum wind); word 8 is the launch minute gg, 15,
// with no maximum-wind group after it; words 9 to 42 empty (no time or
// displacement items). The line ends with "\n" (no "="), then "NNNN \n".
TEST(PilotEndToEnd, PilotMessageGivesItsReport)
{
    ASSERT_TRUE(StartCodec());
    Scratch scratch;
    const std::string path =
        scratch.Write("Z_UPAR_I_12345_20240509231530_O_PILOT.BIN", FixtureBytes("product_pilot.txt"));
    const Outcome o = Call(get_pilot_value, path);
    ASSERT_EQ(o.status, 0);
    std::string expected = "PPAA 09233 12345 55385 25120 26653 28216 55340 30330 // 15";
    for (int i = 9; i <= 42; ++i) expected += " //";
    expected += "\nNNNN \n";
    EXPECT_EQ(o.text, expected);
    EXPECT_EQ(o.length, static_cast<int>(expected.size()));
}

}  // namespace
