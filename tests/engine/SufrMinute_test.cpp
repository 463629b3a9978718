// Minute report lines (station header, "PP" to "MW") and the twelve lines of
// the sixty-minute report, fed item by item as the report container hands
// them over and compared as rendered text (words joined by blanks, "\n").
//
// How the expected texts are worked out:
//  - numbers: GetValue scales by 10^factor and rounds halves away from zero
//    (101325 Pa at -1 is 10132.5, so 10133); temperatures are 1000 minus
//    tenths of a degree Celsius (300.0 K is 26.8 C, so 732; 271.0 K is -2.2 C,
//    so 1022; 273.2 K is 1000); FormatOut pads with '0' to the word's width
//    and gives a run of slashes of that width for a missing value;
//  - minute lines: each element goes to its word of the layout and the slash
//    groups it carries are written once, so the text does not depend on the
//    order of arrival;
//  - sixty-minute lines: word n holds the n-th matching value.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "LineHarness.h"
#include "SufrMinute.h"

namespace {

/* The words joined by blanks, as GetResult(" ", false) joins them. */
std::string JoinWords(const std::vector<std::string>& words)
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        out += (i == 0 ? "" : " ") + words[i];
    }
    return out;
}

/* n words "//" (empty words). */
std::vector<std::string> Empty(int n)
{
    return std::vector<std::string>(static_cast<std::size_t>(n), "//");
}

std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

/* The rendered line: identifier, blank, words, line end. */
std::string LineText(const std::string& id, const std::vector<std::string>& words)
{
    return (id.empty() ? "" : id + " ") + JoinWords(words) + "\n";
}

struct Case {
    const char* name;
    std::vector<Item> items;
    std::string expected;
};

/* Feeds each case into a fresh line built as the container builds it. */
template <class L>
void CheckCases(const std::string& id, unsigned count, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L line(id, count);
        Feed(line, c.items);
        EXPECT_EQ(line.GetResult(" ", false), c.expected);
    }
}

/* ---- station header ---------------------------------------------------------- */

/* Station 54511 at 2024-03-01 08:07, 39.8 N 116.25 E, heights 31.3 m and
 * 32.5 m, station type 1, two quality values. */
std::vector<Item> Header(double station = 511, double minute = 7)
{
    return {N("001001", 54, 7),    N("001002", station, 10), N("004001", 2024, 12),
            N("004002", 3, 4),     N("004003", 1, 6),        N("004004", 8, 5),
            N("004005", minute, 6), N("005001", 39.8, 25),   N("006001", 116.25, 26),
            N("007030", 31.3, 17), N("007031", 32.5, 17),    N("002001", 1, 2)};
}

// Word 1: year, then two digits each for month, day, hour and minute, then
// the "00" written with the latitude; 39.8 degrees is 39 47' 60" and rounds
// to 394800; heights are tenths of a metre in five digits.
const std::vector<std::string> kHeaderWords = {"54511", "20240301080700", "394800", "1161500",
                                               "00313", "00325", "1"};

TEST(SufrMinuteHeader, Layout)
{
    const std::vector<Item> quality = {N("033035", 1, 4), N("033035", 2, 4)};
    CheckCases<Line1OfSufrMinute>(
        "", 9,
        {
            {"empty line", {}, LineText("", Empty(9))},
            // The item after the two quality values writes "9" and "000".
            {"complete header",
             Join({Header(), quality, {N("008010", 0, 5)}}),
             LineText("", Cat({kHeaderWords, {"129", "000"}}))},
            // One quality value: word 7 holds it alone, no "9", word 8 empty.
            {"one quality value",
             Join({Header(), {N("033035", 1, 4), N("008010", 0, 5), N("008010", 0, 5)}}),
             LineText("", Cat({kHeaderWords, {"1", "//"}}))},
            // A third quality value is not written.
            {"third quality value",
             Join({Header(), quality, {N("033035", 3, 4), N("033035", 4, 4)}}),
             LineText("", Cat({kHeaderWords, {"129", "000"}}))},
            {"missing heights, station type other than 1",
             {N("007030", 0, 0), Miss("007031", 17), N("002001", 0, 2)},
             LineText("", {"//", "//", "//", "//", "/////", "/////", "4", "//", "//"})},
            {"missing station type", {Miss("002001", 2)},
             LineText("", {"//", "//", "//", "//", "//", "//", "4", "//", "//"})},
            // The year is appended as decoded, unpadded: an empty character
            // year adds nothing, so word 1 holds the month alone.
            {"empty character year", {T("004001", ""), N("004002", 3, 4)},
             LineText("", Cat({{"//", "03"}, Empty(7)}))},
            // A repeated element shows twice in its word.
            {"repeated block number",
             {N("001001", 54, 7), N("001001", 54, 7), N("001002", 511, 10)},
             LineText("", Cat({{"5454511"}, Empty(8)}))},
        });
}

TEST(SufrMinuteHeader, SixtyMessagesKeepTheFirstHeader)
{
    // The sixty-minute report hands the header line every item of every
    // message: the header stays that of the first message, which ends at its
    // first section marker (the marker item still completes the quality
    // words).
    Line1OfSufrMinute line("", 9);
    const std::vector<Item> rest = {N("002201", 0, 1), N("010004", 101325, 14),
                                    N("002201", 0, 1), N("033035", 5, 4)};
    Feed(line, Join({Header(511, 0), {N("033035", 1, 4), N("033035", 2, 4)}, rest}));
    const std::string first =
        LineText("", {"54511", "20240301080000", "394800", "1161500", "00313", "00325", "1",
                      "129", "000"});
    EXPECT_EQ(line.GetResult(" ", false), first);
    for (int m = 1; m < 60; ++m) {
        Feed(line, Join({Header(512, m), {N("033035", 7, 4), N("033035", 8, 4)}, rest}));
    }
    EXPECT_EQ(line.GetResult(" ", false), first);
}

TEST(SufrMinuteHeader, HeaderElementsBeforeAnyMarkerAllShow)
{
    // The minute report gives the line only the items before the first
    // marker: two headers in a row show one after the other.
    Line1OfSufrMinute line("", 9);
    Feed(line, Join({{N("001001", 54, 7), N("001002", 511, 10)},
                     {N("001001", 54, 7), N("001002", 512, 10)}}));
    EXPECT_EQ(line.GetResult(" ", false), LineText("", Cat({{"5451154512"}, Empty(8)})));
}

/* ---- PP, TH, RE -------------------------------------------------------------------- */

TEST(SufrMinutePP, Cases)
{
    const std::vector<std::string> slashes = {"////", "////", "/////", "////", "/////", "////"};
    // 101325 Pa is 10132.5 tenths of hPa, rounded 10133; 102000 Pa is 10200.
    const Item p = N("010004", 101325, 14);
    const Item p0 = N("010051", 102000, 14);
    CheckCases<Line2OfSufrMinute>(
        "PP", 8,
        {
            {"empty line", {}, LineText("PP", Empty(8))},
            {"pressure, then sea level", {p, p0}, LineText("PP", Cat({{"10133", "10200"}, slashes}))},
            // The sea-level pressure keeps word 1 whatever comes first.
            {"sea level, then pressure", {p0, p}, LineText("PP", Cat({{"10133", "10200"}, slashes}))},
            {"sea level only", {p0}, LineText("PP", Cat({{"//", "10200"}, slashes}))},
            {"pressure only", {p}, LineText("PP", Cat({{"10133"}, Empty(7)}))},
            {"missing pressure", {Miss("010004", 14), p0},
             LineText("PP", Cat({{"/////", "10200"}, slashes}))},
            // 95000 Pa: 9500, five digits 09500. A repeated element shows in
            // its own word; the slash group stands once.
            {"repeated elements", {p, N("010004", 95000, 14), p0, p0},
             LineText("PP", Cat({{"1013309500", "1020010200"}, slashes}))},
            {"other codes", {N("010009", 120, 17), N("012001", 300, 16)}, LineText("PP", Empty(8))},
        });
}

TEST(SufrMinuteTH, Cases)
{
    const std::vector<std::string> seven(7, "////");
    const Item t = N("012001", 300.0, 16);   // 26.8 C: 1000 - 268 = 732
    const Item td = N("012003", 271.0, 16);  // -2.2 C: 1000 + 22 = 1022
    const Item rh = N("013003", 85, 7);
    const Item e = N("013004", 1234, 14);    // 123.4 tenths of hPa, rounded 123
    const std::vector<std::string> full =
        Cat({{"0732"}, seven, {"1022", "085", "///", "////", "123"}});
    CheckCases<Line3OfSufrMinute>(
        "TH", 13,
        {
            {"empty line", {}, LineText("TH", Empty(13))},
            {"layout order", {t, td, rh, e}, LineText("TH", full)},
            // Each element keeps its own word in any order: the dew point no
            // longer lands in the temperature's or the vapour pressure's word.
            {"reversed order", {e, rh, td, t}, LineText("TH", full)},
            {"vapour pressure before dew point", {t, rh, e, td}, LineText("TH", full)},
            {"no temperature, no dew point", {rh, e},
             LineText("TH", Cat({Empty(9), {"085", "///", "////", "123"}}))},
            {"missing values",
             {Miss("012001", 16), Miss("012003", 16), Miss("013003", 7), Miss("013004", 14)},
             LineText("TH", Cat({{"////"}, seven, {"////", "///", "///", "////", "///"}}))},
            {"temperature at 273.2 K", {N("012001", 273.2, 16)},
             LineText("TH", Cat({{"1000"}, seven, Empty(5)}))},
            {"repeated vapour pressure", {t, td, rh, e, e},
             LineText("TH", Cat({{"0732"}, seven, {"1022", "085", "///", "////", "123123"}}))},
        });
}

TEST(SufrMinuteRE, Cases)
{
    const std::string slashes =
        LineText("RE", {"////", "/////", "/////", "/////", "/////", "//", "/////", "////"});
    CheckCases<Line4OfSufrMinute>(
        "RE", 8,
        {
            {"empty line", {}, LineText("RE", Empty(8))},
            // The amount itself is not shown: only the slash group.
            {"precipitation", {N("013011", 1.5, 14)}, slashes},
            {"missing precipitation", {Miss("013011", 14)}, slashes},
            // A second amount no longer spills past the last word.
            {"two amounts", {N("013011", 1.5, 14), N("013011", 0.2, 14)}, slashes},
            {"character amount", {T("013011", "12")}, slashes},
            {"other codes", {N("013019", 1.5, 14)}, LineText("RE", Empty(8))},
        });
}

/* ---- WI ---------------------------------------------------------------------------- */

TEST(SufrMinuteWI, Cases)
{
    // 2-minute wind 225 degrees 3.4 m/s (034), 10-minute 230 degrees
    // 12.6 m/s (126), then the gust groups as slashes.
    const std::vector<Item> two = {N("004025", -2, 12), N("011001", 225, 9), N("011002", 3.4, 12)};
    const std::vector<Item> ten = {N("004025", -10, 12), N("011001", 230, 9),
                                   N("011002", 12.6, 12)};
    const std::vector<Item> gusts = {N("011043", 250, 9), N("011041", 20.5, 12)};
    const std::vector<std::string> afterTen = {"///", "///", "////", "///", "///"};
    const std::vector<std::string> gustWords = {"///", "///", "////", "///", "///", "///", "///"};
    const std::string full =
        LineText("WI", Cat({{"225", "034", "230", "126"}, afterTen, gustWords}));
    CheckCases<Line5OfSufrMinute>(
        "WI", 16,
        {
            {"empty line", {}, LineText("WI", Empty(16))},
            {"layout order", Join({two, ten, gusts}), full},
            // The gust direction no longer adds its slashes to the 2-minute
            // direction's word when it comes before the 10-minute speed.
            {"gust direction early",
             Join({{N("004025", -2, 12), N("011001", 225, 9), N("011043", 250, 9),
                    N("011002", 3.4, 12)},
                   ten,
                   {N("011041", 20.5, 12)}}),
             full},
            {"gusts first", Join({gusts, ten, two}), full},
            {"2-minute wind only", two, LineText("WI", Cat({{"225", "034"}, Empty(14)}))},
            {"other periods ignored",
             {N("004025", -1, 12), N("011001", 90, 9), N("011002", 5, 12), N("004025", -60, 12),
              N("011001", 90, 9)},
             LineText("WI", Empty(16))},
            {"no period yet", {N("011001", 90, 9), N("011002", 5, 12)}, LineText("WI", Empty(16))},
            {"missing direction and speed",
             {N("004025", -2, 12), Miss("011001", 9), Miss("011002", 12)},
             LineText("WI", Cat({{"///", "///"}, Empty(14)}))},
            {"repeated 2-minute direction",
             {N("004025", -2, 12), N("011001", 225, 9), N("011001", 5, 9)},
             LineText("WI", Cat({{"225005"}, Empty(15)}))},
        });
}

TEST(SufrMinuteWI, CharacterPeriodThrowsAndKeepsEarlierWords)
{
    Line5OfSufrMinute line("WI", 16);
    Feed(line, {N("004025", -2, 12), N("011001", 225, 9)});
    EXPECT_THROW(Feed(line, {T("004025", "-10")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), LineText("WI", Cat({{"225"}, Empty(15)})));
}

/* ---- DT ---------------------------------------------------------------------------- */

/* Eight soil temperatures 280.0 K to 287.0 K: 6.8 C to 13.8 C, so 932 down
 * to 862. */
std::vector<Item> Soil()
{
    std::vector<Item> items;
    for (int k = 0; k < 8; ++k) {
        items.push_back(N("012030", 280.0 + k, 16));
    }
    return items;
}
const std::vector<std::string> kSoilWords = {"0932", "0922", "0912", "0902",
                                             "0892", "0882", "0872", "0862"};

TEST(SufrMinuteDT, Cases)
{
    const Item first = N("012061", 300.0, 16);   // 732
    const Item second = N("012061", 271.0, 16);  // 1022
    const std::vector<std::string> five(5, "////");
    const std::vector<std::string> four(4, "////");
    CheckCases<Line6OfSufrMinute>(
        "DT", 19,
        {
            {"empty line", {}, LineText("DT", Empty(19))},
            {"layout order", Join({{first}, Soil(), {second}}),
             LineText("DT", Cat({{"0732"}, five, kSoilWords, {"1022"}, four}))},
            // The second skin temperature keeps word 14 without soil values
            // (it no longer lands in the first soil word).
            {"two skin temperatures only", {first, second},
             LineText("DT", Cat({{"0732"}, five, Empty(8), {"1022"}, four}))},
            // Soil values before the first skin temperature keep their words.
            {"soil first", Join({Soil(), {first, second}}),
             LineText("DT", Cat({{"0732"}, five, kSoilWords, {"1022"}, four}))},
            // A ninth soil value has no word: dropped, not written over the
            // second skin temperature.
            {"nine soil values", Join({{first}, Soil(), {N("012030", 290.0, 16), second}}),
             LineText("DT", Cat({{"0732"}, five, kSoilWords, {"1022"}, four}))},
            // Every further skin temperature follows the second one, in its
            // word; the slash group stands once.
            {"third skin temperature", Join({{first}, Soil(), {second, first}}),
             LineText("DT", Cat({{"0732"}, five, kSoilWords, {"10220732"}, four}))},
            {"missing values", {Miss("012061", 16), Miss("012030", 16)},
             LineText("DT", Cat({{"////"}, five, {"////"}, Empty(12)}))},
            {"other codes", {N("012001", 300.0, 16)}, LineText("DT", Empty(19))},
        });
}

TEST(SufrMinuteDT, CharacterValueThrowsWhateverItsCode)
{
    Line6OfSufrMinute line("DT", 19);
    EXPECT_THROW(Feed(line, {T("012030", "12")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("001015", "station")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), LineText("DT", Empty(19)));
}

/* ---- VV, CW, SP ---------------------------------------------------------------------- */

TEST(SufrMinuteVV, Cases)
{
    const std::vector<Item> one = {N("004025", -1, 12), N("020001", 15000, 13)};
    const std::vector<Item> ten = {N("004025", -10, 12), N("020001", 9800, 13)};
    const std::string full = LineText("VV", {"15000", "09800", "/////", "////"});
    CheckCases<Line7OfSufrMinute>(
        "VV", 4,
        {
            {"empty line", {}, LineText("VV", Empty(4))},
            {"1-minute, then 10-minute", Join({one, ten}), full},
            // The 10-minute value keeps word 1 whatever comes first.
            {"10-minute, then 1-minute", Join({ten, one}), full},
            {"10-minute only", ten, LineText("VV", {"//", "09800", "/////", "////"})},
            {"1-minute only", one, LineText("VV", {"15000", "//", "//", "//"})},
            {"other period ignored", {N("004025", -60, 12), N("020001", 5000, 13)},
             LineText("VV", Empty(4))},
            {"missing visibility", {N("004025", -1, 12), Miss("020001", 13)},
             LineText("VV", {"/////", "//", "//", "//"})},
            {"repeated 1-minute value", Join({one, {N("020001", 14000, 13)}}),
             LineText("VV", {"1500014000", "//", "//", "//"})},
        });
}

TEST(SufrMinuteVV, CharacterPeriodThrows)
{
    Line7OfSufrMinute line("VV", 4);
    EXPECT_THROW(Feed(line, {T("004025", "-1")}), SomethingWrong);
}

TEST(SufrMinuteCW, Cases)
{
    // 25 % is 2.5 tenths, rounded 3, three digits 003; cloud base 800 m.
    const Item cover = N("020010", 25, 7);
    const Item base = N("020013", 800, 11);
    const std::vector<std::string> baseGroup = {std::string(24, '/'), "///", "//", "//", "/", "/",
                                                "//"};
    CheckCases<Line8OfSufrMinute>(
        "CW", 12,
        {
            {"empty line", {}, LineText("CW", Empty(12))},
            {"cover, then base", {cover, base},
             LineText("CW", Cat({{"////", "003", "///", "///", "00800"}, baseGroup}))},
            {"base, then cover", {base, cover},
             LineText("CW", Cat({{"////", "003", "///", "///", "00800"}, baseGroup}))},
            {"missing cover and base", {Miss("020010", 7), Miss("020013", 11)},
             LineText("CW", Cat({{"////", "///", "///", "///", "/////"}, baseGroup}))},
            // 100 % is 10 tenths, 010.
            {"repeated cover", {cover, N("020010", 100, 7)},
             LineText("CW", Cat({{"////", "003010", "///", "///"}, Empty(8)}))},
        });
}

TEST(SufrMinuteSP, Cases)
{
    const std::vector<std::string> group = {"///", "///", "///", "///", "///", "/", "/", "///",
                                            "///"};
    CheckCases<Line9OfSufrMinute>(
        "SP", 10,
        {
            {"empty line", {}, LineText("SP", Empty(10))},
            // 0.25 m is 250 mm.
            {"snow depth", {N("013013", 0.25, 16)}, LineText("SP", Cat({{"0250"}, group}))},
            // A negative code value (trace) becomes ",".
            {"trace", {N("013013", -0.01, 16)}, LineText("SP", Cat({{"000,"}, group}))},
            {"missing", {Miss("013013", 16)}, LineText("SP", Cat({{"////"}, group}))},
            {"repeated", {N("013013", 0.25, 16), N("013013", 0.3, 16)},
             LineText("SP", Cat({{"02500300"}, group}))},
        });
}

/* ---- MR, MW ---------------------------------------------------------------------------- */

/* 120 slashes with the given two-character slots set: minute m at 2m. */
std::string Slots(const std::vector<std::pair<int, std::string>>& slots)
{
    std::string s(120, '/');
    for (const auto& slot : slots) {
        s.replace(static_cast<std::size_t>(2 * slot.first), 2, slot.second);
    }
    return s;
}

std::vector<Item> Minute(int m, double amount)
{
    return {N("004005", m, 6), N("013011", amount, 14)};
}

TEST(SufrMinuteMR, Cases)
{
    CheckCases<Line10OfSufrMinute>(
        "MR", 1,
        {
            {"empty line", {}, "MR //\n"},
            // 0.5 mm is 5 tenths, two characters 05.
            {"minute 0", Minute(0, 0.5), "MR " + Slots({{0, "05"}}) + "\n"},
            {"minute 59", Minute(59, 1.2), "MR " + Slots({{59, "12"}}) + "\n"},
            // One 120-character string holds every minute in its slot.
            {"three minutes", Join({Minute(0, 0.5), Minute(1, 0.0), Minute(59, 1.2)}),
             "MR " + Slots({{0, "05"}, {1, "00"}, {59, "12"}}) + "\n"},
            {"trace", Minute(30, -0.1), "MR " + Slots({{30, "0,"}}) + "\n"},
            // 15.0 mm is 150 tenths: the slot shows 99.
            {"ten millimetres and more", Minute(3, 15.0), "MR " + Slots({{3, "99"}}) + "\n"},
            {"missing amount", {N("004005", 7, 6), Miss("013011", 14)}, "MR " + Slots({}) + "\n"},
            {"missing minute", {Miss("004005", 6), N("013011", 0.5, 14)}, "MR //\n"},
            {"missing minute, then a valid one",
             Join({{Miss("004005", 6), N("013011", 0.5, 14)}, Minute(4, 0.2)}),
             "MR " + Slots({{4, "02"}}) + "\n"},
            {"no minute yet", {N("013011", 0.7, 14)}, "MR " + Slots({{0, "07"}}) + "\n"},
            // A later amount of the same minute takes its slot.
            {"same minute twice", Join({Minute(5, 0.3), Minute(5, 0.4)}),
             "MR " + Slots({{5, "04"}}) + "\n"},
            {"other codes", {N("004005", 5, 6), N("013019", 0.5, 14)}, "MR //\n"},
        });
}

TEST(SufrMinuteMR, SixtyMinuteFilesFillOneString)
{
    // Minute m brings m tenths of a millimetre, two digits in slot m.
    Line10OfSufrMinute line("MR", 1);
    std::string expected;
    for (int m = 0; m < 60; ++m) {
        Feed(line, Minute(m, m / 10.0));
        expected += m < 10 ? "0" + std::to_string(m) : std::to_string(m);
    }
    EXPECT_EQ(line.GetResult("", false), "MR " + expected + "\n");
}

TEST(SufrMinuteMR, MinuteOutsideTheHourThrows)
{
    // A present minute of 99 is no missing minute: it throws as well.
    for (int minute : {60, 99, -1}) {
        SCOPED_TRACE(minute);
        Line10OfSufrMinute line("MR", 1);
        Feed(line, Minute(2, 0.1));
        EXPECT_THROW(Feed(line, Minute(minute, 0.5)), SomethingWrong);
        EXPECT_EQ(line.GetResult(" ", false), "MR " + Slots({{2, "01"}}) + "\n");
    }
}

TEST(SufrMinuteMR, CharacterAmountThrows)
{
    Line10OfSufrMinute line("MR", 1);
    EXPECT_THROW(Feed(line, {N("004005", 1, 6), T("013011", "5")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), "MR //\n");
}

TEST(SufrMinuteMW, Cases)
{
    CheckCases<Line11OfSufrMinute>(
        "MW", 1,
        {
            {"empty line", {}, "MW //\n"},
            {"one value", {N("020211", 3, 8)}, "MW //,.\n"},
            {"two values", {N("020211", 3, 8), Miss("020211", 8)}, "MW //,.//,.\n"},
            {"other code", {N("020003", 3, 9)}, "MW //\n"},
        });
}

/* ---- sixty-minute lines ---------------------------------------------------------- */

/* The sixty words of a line: word(n) for word n. */
template <class F>
std::vector<std::string> Sixty(F word)
{
    std::vector<std::string> words;
    for (int n = 0; n < 60; ++n) {
        words.push_back(word(n));
    }
    return words;
}

std::string Pad(int value, unsigned width)
{
    return FormatOut(std::to_string(value), width, '0');
}

/* One minute message for the lines PP, TT, RH and RR: pressure
 * 100000 + 10 m Pa (10000 + m tenths of hPa), temperature 273.2 K + m/10
 * (1000 - m), humidity 40 + m, precipitation m/10 mm (m tenths), between
 * items the lines do not take. */
std::vector<Item> PlainMessage(int m)
{
    return {N("001001", 54, 7),           N("010004", 100000 + 10 * m, 14),
            N("010051", 102000, 14),      N("012001", 273.2 + m / 10.0, 16),
            N("012003", 271.0, 16),       N("013003", 40 + m, 7),
            N("013011", m / 10.0, 14),    N("013019", 1.0, 14)};
}

struct PlainLine {
    const char* id;
    std::string (*word)(int m);
};

const PlainLine kPlain[] = {
    {"PP", [](int m) { return Pad(10000 + m, 5); }},
    {"TT", [](int m) { return Pad(1000 - m, 4); }},
    {"RH", [](int m) { return Pad(40 + m, 3); }},
    {"RR", [](int m) { return Pad(m, 2); }},
};

/* The four plain lines, fed as the container feeds them. */
struct PlainLines {
    Line2OfSufr60Minute pp{"PP", 60};
    Line3OfSufr60Minute tt{"TT", 60};
    Line4OfSufr60Minute rh{"RH", 60};
    Line6OfSufr60Minute rr{"RR", 60};

    void Take(const std::vector<Item>& items)
    {
        Feed(pp, items);
        Feed(tt, items);
        Feed(rh, items);
        Feed(rr, items);
    }
    std::vector<std::string> Texts() const
    {
        return {pp.GetResult(" ", false), tt.GetResult(" ", false), rh.GetResult(" ", false),
                rr.GetResult(" ", false)};
    }
};

/* Expected texts of the four lines when word n holds minute minuteOf(n),
 * or is empty for a negative minute. */
template <class F>
std::vector<std::string> PlainTexts(F minuteOf)
{
    std::vector<std::string> texts;
    for (const PlainLine& line : kPlain) {
        texts.push_back(LineText(line.id, Sixty([&](int n) {
                                     const int m = minuteOf(n);
                                     return m < 0 ? std::string("//") : line.word(m);
                                 })));
    }
    return texts;
}

TEST(Sufr60MinutePlain, SixtyMessagesFillSixtyWords)
{
    PlainLines lines;
    EXPECT_EQ(lines.Texts(), PlainTexts([](int) { return -1; }));  // sixty "//" words
    for (int m = 0; m < 60; ++m) {
        lines.Take(PlainMessage(m));
    }
    const std::vector<std::string> full = PlainTexts([](int n) { return n; });
    EXPECT_EQ(lines.Texts(), full);
    // A 61st value has no word: the line keeps the sixty it shows.
    EXPECT_NO_THROW(lines.Take(PlainMessage(7)));
    EXPECT_EQ(lines.Texts(), full);
}

TEST(Sufr60MinutePlain, MissingMessageShiftsTheLaterWords)
{
    // Without minute 10 the words follow the order of arrival: word 10
    // holds minute 11, and the last word stays empty.
    PlainLines lines;
    for (int m = 0; m < 60; ++m) {
        if (m != 10) {
            lines.Take(PlainMessage(m));
        }
    }
    EXPECT_EQ(lines.Texts(), PlainTexts([](int n) { return n == 59 ? -1 : (n < 10 ? n : n + 1); }));
}

TEST(Sufr60MinutePlain, MissingValuesAndTraceTakeTheirWords)
{
    PlainLines lines;
    lines.Take({Miss("010004", 14), Miss("012001", 16), Miss("013003", 7), Miss("013011", 14)});
    // A trace (negative amount) is -1 tenth.
    lines.Take({N("013011", -0.1, 14)});
    const std::vector<std::string> texts = lines.Texts();
    EXPECT_EQ(texts[0], LineText("PP", Cat({{"/////"}, Empty(59)})));
    EXPECT_EQ(texts[1], LineText("TT", Cat({{"////"}, Empty(59)})));
    EXPECT_EQ(texts[2], LineText("RH", Cat({{"///"}, Empty(59)})));
    EXPECT_EQ(texts[3], LineText("RR", Cat({{"//", "-1"}, Empty(58)})));
}

/* One minute message for "WI": a 2-minute wind (not taken), then the
 * 1-minute wind 100 + m degrees and m/10 m/s (m tenths). */
std::vector<Item> WindMessage(int m)
{
    return {N("004025", -2, 12), N("011001", 200, 9),     N("011002", 3.0, 12),
            N("004025", -1, 12), N("011001", 100 + m, 9), N("011002", m / 10.0, 12),
            N("004025", -10, 12), N("011001", 210, 9),    N("011002", 4.0, 12)};
}

TEST(Sufr60MinuteWI, SixtyMessagesFillSixtyWords)
{
    Line5OfSufr60Minute line("WI", 60);
    for (int m = 0; m < 60; ++m) {
        Feed(line, WindMessage(m));
    }
    // Each word: direction and speed of one message, three digits each.
    const std::string full =
        LineText("WI", Sixty([](int n) { return Pad(100 + n, 3) + Pad(n, 3); }));
    EXPECT_EQ(line.GetResult(" ", false), full);
    EXPECT_NO_THROW(Feed(line, WindMessage(3)));
    EXPECT_EQ(line.GetResult(" ", false), full);
}

TEST(Sufr60MinuteWI, IncompleteWinds)
{
    const std::vector<Item> oneMinute = {N("004025", -1, 12)};
    CheckCases<Line5OfSufr60Minute>(
        "WI", 60,
        {
            {"missing direction", Join({oneMinute, {Miss("011001", 9), N("011002", 2.5, 12)}}),
             LineText("WI", Cat({{"///025"}, Empty(59)}))},
            {"speed without direction", Join({oneMinute, {N("011002", 2.5, 12)}, WindMessage(1)}),
             LineText("WI", Cat({{"025", "101001"}, Empty(58)}))},
            // A direction whose speed never came keeps its own word: the next
            // message's wind is not joined to it.
            {"direction without speed",
             Join({oneMinute, {N("011001", 90, 9)}, WindMessage(1)}),
             LineText("WI", Cat({{"090", "101001"}, Empty(58)}))},
            // The period carries over from one message to the next.
            {"period from the previous message",
             Join({oneMinute, {N("011001", 90, 9), N("011002", 1.0, 12)},
                   {N("011001", 95, 9), N("011002", 1.5, 12)}}),
             LineText("WI", Cat({{"090010", "095015"}, Empty(58)}))},
            {"no 1-minute period", {N("011001", 90, 9), N("011002", 1.0, 12)},
             LineText("WI", Empty(60))},
        });
}

TEST(Sufr60MinuteWI, CharacterPeriodThrows)
{
    Line5OfSufr60Minute line("WI", 60);
    Feed(line, WindMessage(0));
    EXPECT_THROW(Feed(line, {T("004025", "-1")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), LineText("WI", Cat({{"100000"}, Empty(59)})));
}

/* The seven lines of the "101000" cycle, fed in the container's order. */
struct CycleLines {
    Line7OfSufr60Minute gt{"GT", 60};
    Line8OfSufr60Minute dt{"DT", 60};
    Line9OfSufr60Minute d1{"D1", 60};
    Line10OfSufr60Minute d2{"D2", 60};
    Line11OfSufr60Minute d3{"D3", 60};
    Line12OfSufr60Minute d4{"D4", 60};
    Line13OfSufr60Minute d5{"D5", 60};

    void Take(const std::vector<Item>& items)
    {
        for (const Item& item : items) {
            Feed(gt, {item});
            Feed(dt, {item});
            Feed(d1, {item});
            Feed(d2, {item});
            Feed(d3, {item});
            Feed(d4, {item});
            Feed(d5, {item});
        }
    }
    std::string GT() const { return gt.GetResult(" ", false); }
    /* "DT" and "D1" to "D5" carry the same words: their texts without the
     * identifier, checked equal. */
    std::string DT() const
    {
        const std::string body = dt.GetResult(" ", false).substr(3);
        for (const LineOfBufr* line :
             std::vector<const LineOfBufr*>{&d1, &d2, &d3, &d4, &d5}) {
            EXPECT_EQ(line->GetResult(" ", false).substr(3), body);
        }
        return "DT " + body;
    }
};

const Item kRep = N("101000", 8, 8);

/* One minute message: a skin temperature before any "101000" item, then a
 * cycle of four; 273.2 K + m/10 (1000 - m) after the first item and
 * 283.2 K + m/10 (900 - m) after the second. */
std::vector<Item> CycleMessage(int m)
{
    return {N("012061", 250.0, 16), kRep, N("012061", 273.2 + m / 10.0, 16),
            kRep, N("012061", 283.2 + m / 10.0, 16), kRep, N("012061", 260.0, 16),
            kRep, N("012061", 261.0, 16)};
}

TEST(Sufr60MinuteCycle, SixtyMessagesFillSixtyWords)
{
    CycleLines lines;
    for (int m = 0; m < 60; ++m) {
        lines.Take(CycleMessage(m));
    }
    const std::string gt = LineText("GT", Sixty([](int n) { return Pad(900 - n, 4); }));
    const std::string dt = LineText("DT", Sixty([](int n) { return Pad(1000 - n, 4); }));
    EXPECT_EQ(lines.GT(), gt);
    EXPECT_EQ(lines.DT(), dt);
    EXPECT_NO_THROW(lines.Take(CycleMessage(5)));
    EXPECT_EQ(lines.GT(), gt);
    EXPECT_EQ(lines.DT(), dt);
}

TEST(Sufr60MinuteCycle, ThreeItemsShiftTheNextMessage)
{
    // Message 1: items 1, 2, 3 take a (DT), b (GT), c (ignored). Message 2:
    // its first item closes the old cycle, so d is ignored, e goes to DT,
    // f to GT and g is ignored.
    CycleLines lines;
    lines.Take({kRep, N("012061", 300.0, 16), kRep, N("012061", 271.0, 16), kRep,
                N("012061", 280.0, 16)});
    lines.Take({kRep, N("012061", 281.0, 16), kRep, N("012061", 282.0, 16), kRep,
                N("012061", 283.0, 16), kRep, N("012061", 284.0, 16)});
    EXPECT_EQ(lines.DT(), LineText("DT", Cat({{"0732", "0912"}, Empty(58)})));
    EXPECT_EQ(lines.GT(), LineText("GT", Cat({{"1022", "0902"}, Empty(58)})));
}

TEST(Sufr60MinuteCycle, ValuesBeforeTheFirstItemAndOtherCodesAreIgnored)
{
    CycleLines lines;
    lines.Take({N("012061", 300.0, 16), N("012030", 280.0, 16), kRep, N("012030", 280.0, 16)});
    EXPECT_EQ(lines.DT(), LineText("DT", Empty(60)));
    EXPECT_EQ(lines.GT(), LineText("GT", Empty(60)));
    lines.Take({Miss("012061", 16)});
    EXPECT_EQ(lines.DT(), LineText("DT", Cat({{"////"}, Empty(59)})));
}

TEST(Sufr60MinuteCycle, CharacterValueThrowsWhateverItsCode)
{
    Line8OfSufr60Minute dt("DT", 60);
    Line7OfSufr60Minute gt("GT", 60);
    EXPECT_THROW(Feed(dt, {T("012061", "12")}), SomethingWrong);
    EXPECT_THROW(Feed(gt, {T("101000", "1")}), SomethingWrong);
    EXPECT_EQ(dt.GetResult(" ", false), LineText("DT", Empty(60)));
}

/* ---- odd input ------------------------------------------------------------------- */

/* Every code the minute and sixty-minute lines know, each with hostile
 * numbers, widths and character data. */
const std::vector<std::string> kMinuteCodes = {
    "002201", "001001", "001002", "004001", "004002", "004003", "004004", "004005",
    "005001", "006001", "007030", "007031", "002001", "033035", "010004", "010051",
    "012001", "012003", "013003", "013004", "013011", "004025", "011001", "011002",
    "011043", "011041", "012061", "012030", "020001", "020010", "020013", "013013",
    "020211", "101000"};

/* Feeds the items one by one (several times over, as sixty files would);
 * only SomethingWrong may leave FillLine, and the line still renders. */
template <class L>
void ExpectNoCrash(const std::string& id, unsigned count)
{
    L line(id, count);
    const std::vector<Item> items = OddItems(kMinuteCodes);
    for (int round = 0; round < 3; ++round) {
        for (const Item& item : items) {
            try {
                Feed(line, {item});
            } catch (const SomethingWrong&) {
                // refusing malformed input is allowed
            }
        }
    }
    const std::string text = line.GetResult(" ", false);
    EXPECT_EQ(text.substr(0, id.size()), id);
    EXPECT_EQ(text.back(), '\n');
}

TEST(SufrMinuteOddInput, NeverCrashes)
{
    ExpectNoCrash<Line1OfSufrMinute>("", 9);
    ExpectNoCrash<Line2OfSufrMinute>("PP", 8);
    ExpectNoCrash<Line3OfSufrMinute>("TH", 13);
    ExpectNoCrash<Line4OfSufrMinute>("RE", 8);
    ExpectNoCrash<Line5OfSufrMinute>("WI", 16);
    ExpectNoCrash<Line6OfSufrMinute>("DT", 19);
    ExpectNoCrash<Line7OfSufrMinute>("VV", 4);
    ExpectNoCrash<Line8OfSufrMinute>("CW", 12);
    ExpectNoCrash<Line9OfSufrMinute>("SP", 10);
    ExpectNoCrash<Line10OfSufrMinute>("MR", 1);
    ExpectNoCrash<Line11OfSufrMinute>("MW", 1);
    ExpectNoCrash<Line2OfSufr60Minute>("PP", 60);
    ExpectNoCrash<Line3OfSufr60Minute>("TT", 60);
    ExpectNoCrash<Line4OfSufr60Minute>("RH", 60);
    ExpectNoCrash<Line5OfSufr60Minute>("WI", 60);
    ExpectNoCrash<Line6OfSufr60Minute>("RR", 60);
    ExpectNoCrash<Line7OfSufr60Minute>("GT", 60);
    ExpectNoCrash<Line8OfSufr60Minute>("DT", 60);
    ExpectNoCrash<Line13OfSufr60Minute>("D5", 60);
}

}  // namespace
