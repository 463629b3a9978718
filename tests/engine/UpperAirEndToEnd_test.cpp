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

// Part A, words 0 to 17, composed from the rules of the part A groups:
//   TTAA; YYGGId 10 23 1; IIiii 54 511;
//   surface 1013.2 hPa -> 99013, 15.2 C -> TTTa 152 -> 152 with even tenth
//   and depression 7.3 -> 57 -> 15257, wind 278 deg -> 28 (8 raises the
//   tens), 6 m/s -> 28006;
//   standard levels 1000 .. 100 hPa as PPhhh TTTaDD dddff: 1000 hPa 112 m
//   -> 00112; 14.3 C -> 143 tenths, even tenth -> 142, depression 6.8 -> 50
//   + 7 -> 57 -> 14257; 280 deg 7 m/s -> 28007; and so on up to 100 hPa:
//   16600 gpm -> 1660 dam -> 10660, -64.9 C -> 649 (odd tenth), no dew
//   point -> //, 280 deg 15 m/s -> 28015;
//   tropopause at 210 hPa, -58.0 C (odd tenth 581), depression 10.0 -> 60,
//   275 deg -> 27 with 500 added to 35 -> 88210 58160 27535;
//   maximum wind at 180 hPa, 280 deg, 52 m/s -> 77180 28052;
//   31313, sr 2, rara 33 for type 200, sasa 08 -> 23308; 8GGgg 82315.
const char* const kPartAWords0To17 =
    "TTAA 10231 54511 99013 15257 28006 "
    "00112 14257 28007 92780 10656 29009 85500 07056 30012 70110 00642 30515 50579 14341 31020 "
    "40747 25146 31525 30954 40743 "
    "32030 25080 485// 32032 20225 531// 31528 15411 573// 30022 10660 649// 28015 "
    "88210 58160 27535 77180 28052 31313 23308 82315";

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
    const std::vector<std::string> expectedA = Words(kPartAWords0To17);
    const std::vector<std::string> a = Words(parts[0]);
    ASSERT_GE(a.size(), expectedA.size());
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + static_cast<long>(expectedA.size())),
              expectedA);
    // Parts B, C and D open with their identifiers, day and hour, station.
    EXPECT_EQ(parts[1].substr(0, 5), "TTBB ");
    EXPECT_EQ(parts[2].substr(0, 5), "TTCC ");
    EXPECT_EQ(parts[3].substr(0, 5), "TTDD ");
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
