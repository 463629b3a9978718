// Acid-rain, radiation and sunshine report lines, fed item by item as the
// report container hands them over, and checked on their rendered text.
//
// Expected texts are worked out by hand: each value goes through the
// line's conversion (GetValue rounds 10^factor * value; a missing value is
// all bits set and gives slashes of the word's width) and is padded with '0'
// to the word's width. Where a comment says "mended", the line deliberately
// differs from the plain row-by-row reading: it never writes a value or a
// time into a word that is not its own, and never writes one twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AcidRainLine1.h"
#include "AcidRainLine2.h"
#include "LineHarness.h"
#include "RadiLine1.h"
#include "RadiLine2.h"
#include "SunLight.h"

namespace {

/* A line of count words with no identifier, as GetResult renders it: the
 * given words, "//" for every other, joined by blanks, then "=\n" or "\n". */
std::string Line(unsigned count, const std::map<unsigned, std::string>& words, bool end)
{
    std::string out;
    for (unsigned i = 0; i < count; ++i) {
        auto it = words.find(i);
        out += it == words.end() ? std::string("//") : it->second;
        out += i + 1 < count ? " " : (end ? "=\n" : "\n");
    }
    return out;
}

/* A table row: a feeding sequence and the words it must leave. */
struct LineCase {
    std::string name;
    std::vector<Item> items;
    std::map<unsigned, std::string> words;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c)
{
    return os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.name;
}

/* The container builds these lines with an empty identifier and these word
 * counts. */
const unsigned kAcid1Words = 5;
const unsigned kAcid2Words = 28;
const unsigned kRadi1Words = 4;
const unsigned kRadi2Words = 28;
const unsigned kSun1Words = 4;
const unsigned kSun2Words = 26;

/* Every item carries quality characters that must never show: the marks of
 * these lines keep their initial '0', '0' and '9'. */
template <class L>
void ExpectInitialMarks(const L& line, unsigned count)
{
    EXPECT_EQ(line.GetQ1(), std::string(count, '0'));
    EXPECT_EQ(line.GetQ2(), std::string(count, '0'));
    EXPECT_EQ(line.GetQ3(), std::string(count, '9'));
}

/* Items with quality characters that an 'A' mark would take. */
std::vector<Item> WithMarks(std::vector<Item> items)
{
    for (Item& it : items) {
        it.qc = "123";
    }
    return items;
}

/* ======================================================================
 * Acid rain, line 1: IIiii, DDMM+N/S, DDDMM+E/W, height (6), "1"
 * ==================================================================== */

class AcidRainLine1Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(AcidRainLine1Test, Words)
{
    const LineCase& c = GetParam();
    Line1OfAcidRain line("", kAcid1Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", false), Line(kAcid1Words, c.words, false));
    ExpectInitialMarks(line, kAcid1Words);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, AcidRainLine1Test,
    ::testing::Values(
        // 54 and 511 in 2 and 3 digits; 39.8 is 39 degrees 48 minutes; 116.4667
        // is 116 degrees 28.002 minutes; 31.2 m is 312 tenths in 6; "002001"
        // writes "1" whatever its value.
        LineCase{"Station",
                 {N("001001", 54), N("001002", 511), N("005001", 39.8), N("006001", 116.4667),
                  N("007030", 31.2), N("002001", 0)},
                 {{0, "54511"}, {1, "3948N"}, {2, "11628E"}, {3, "000312"}, {4, "1"}}},
        // Southern and western values are written as their absolute values.
        LineCase{"SouthWest",
                 {N("005001", -33.5), N("006001", -70.25)},
                 {{1, "3330S"}, {2, "07015W"}}},
        // 0 is not greater than 0: "S" and "W".
        LineCase{"Zero", {N("005001", 0), N("006001", 0)}, {{1, "0000S"}, {2, "00000W"}}},
        // A missing value is all bits set, a positive number: "N" and "E"
        // behind the bare "/"; the height is six slashes; "002001" still "1".
        LineCase{"Missing",
                 {Miss("005001", 15), Miss("006001", 16), Miss("007030", 17), Miss("002001", 4)},
                 {{1, "/N"}, {2, "/E"}, {3, "//////"}, {4, "1"}}},
        // 39.9999 degrees is 2399.994 minutes, which rounds to 40 degrees 0
        // minutes (mended: never a minute field of 60).
        LineCase{"MinutesCarryIntoDegrees", {N("005001", 39.9999)}, {{1, "4000N"}}},
        // Repeated items append: two heights side by side.
        LineCase{"RepeatedHeight",
                 {N("007030", 31.2), N("007030", 45)},
                 {{3, "000312000450"}}}),
    CaseName);

TEST(SpecialLines, AcidRainLine1RefusesCharacterHeight)
{
    Line1OfAcidRain line("", kAcid1Words);
    EXPECT_THROW(Feed(line, {T("007030", "12")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), Line(kAcid1Words, {}, false));
}

/* ======================================================================
 * Acid rain, line 2
 * ==================================================================== */

/* Date 2026-07-05; sampling from the 4th 08:00 to the 5th 08:00. */
std::vector<Item> AcidDate()
{
    return {N("004001", 2026), N("004002", 7), N("004003", 5)};
}
std::vector<Item> AcidStart()
{
    return {N("004001", 2026), N("004002", 7), N("004003", 4), N("004004", 8), N("004005", 0)};
}
std::vector<Item> AcidEnd()
{
    return {N("004001", 2026), N("004002", 7), N("004003", 5), N("004004", 8), N("004005", 0)};
}

TEST(SpecialLines, AcidRainLine2FullSample)
{
    Line2OfAcidRain line("", kAcid2Words);
    Feed(line, WithMarks(Join({
        AcidDate(), AcidStart(), AcidEnd(),
        {N("013011", 12.3)},                      // 123 tenths in 5: 00123
        {N("012001", 300.0)},                     // 10 * (300 - 273.2) = 268
        // Nine pH readings (times 100, width 4): the ninth has no word.
        {N("013080", 5.6), N("013080", 5.7), N("013080", 6.1), N("013080", 4.8),
         N("013080", 5.2), N("013080", 5.3), N("013080", 5.4), N("013080", 5.5),
         N("013080", 7.0)},
        // Nine conductivity readings (times 10^5, width 5): the ninth is dropped.
        {N("013081", 0.00123), N("013081", 0.00045), N("013081", 0.0001), N("013081", 0.00999),
         N("013081", 0.0002), N("013081", 0.0003), N("013081", 0.0004), N("013081", 0.0005),
         N("013081", 0.0009)},
        {N("012001", 271.0)},                     // 10 * (271 - 273.2) = -22
        // Winds: compass name (3, 'P'-filled) then speed in tenths (3); the
        // fourth speed comes before its direction; a fifth has no word.
        {N("011001", 0), N("011002", 2.5), N("011001", 45), N("011002", 10.4),
         N("011001", 200), N("011002", 0.3), N("011002", 1.2), N("011001", 90),
         N("011001", 180), N("011002", 9.9)},
        // Weather 1, 61, 2 as 01 61 02, left-aligned in 8 with '0'.
        {N("020192", 1), N("020192", 61), N("020192", 2)},
        // Indicator: 3, "1" whatever 7 is, class of 9 is 3, then 2.
        {N("002203", 3), N("002204", 7), N("002205", 9), N("002206", 2)},
    })));
    EXPECT_EQ(line.GetResult(" ", true),
              "20260705000000 040800 050800 00123 268 0560 0570 0610 0480 "
              "00123 00045 00010 00999 -22 0520 0530 0540 0550 00020 00030 00040 00050 "
              "PPN025 PNE104 SSW003 012PPE 01610200 3132=\n");
    EXPECT_TRUE(line.GetDropFlag());
    EXPECT_EQ(line.GetQormSpecialResult(" ", true), "20260705000000=\n");
    ExpectInitialMarks(line, kAcid2Words);
}

class AcidRainLine2Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(AcidRainLine2Test, Words)
{
    const LineCase& c = GetParam();
    Line2OfAcidRain line("", kAcid2Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", true), Line(kAcid2Words, c.words, true));
    ExpectInitialMarks(line, kAcid2Words);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, AcidRainLine2Test,
    ::testing::Values(
        // Year as decoded, month and day in 2, then "000000"; an hour before
        // the day is not part of the date.
        LineCase{"DateOnly",
                 {N("004001", 2026), N("004002", 7), N("004004", 10), N("004003", 5)},
                 {{0, "20260705000000"}}},
        // A missing month is two slashes inside the date.
        LineCase{"DateMissingMonth",
                 {N("004001", 2026), Miss("004002", 4), N("004003", 5)},
                 {{0, "2026//05000000"}}},
        // Start and end take day, hour and minute; their year and month add
        // nothing. The end stage keeps taking times until a new record.
        LineCase{"StartEndAndLaterTimes",
                 Join({AcidDate(), AcidStart(), AcidEnd(), {N("004004", 9)}}),
                 {{0, "20260705000000"}, {1, "040800"}, {2, "05080009"}}},
        // A new record ("001101") starts the stages again: the date is
        // already complete, so the next date group opens the start and the
        // one after it the end. Mended: the date is not closed a second time
        // (word 0 gets no second "000000").
        LineCase{"NewRecordAfterFullRecord",
                 Join({AcidDate(), AcidStart(), AcidEnd(), {N("001101", 1)},
                       {N("004001", 2026), N("004002", 7), N("004003", 6), N("004004", 9),
                        N("004005", 30)},
                       {N("004001", 2026), N("004003", 7), N("004004", 10), N("004005", 0)}}),
                 {{0, "20260705000000"}, {1, "040800060930"}, {2, "050800071000"}}},
        // A reset item alone right after the date: still a single "000000".
        LineCase{"NewRecordRightAfterDate",
                 Join({AcidDate(), {N("001101", 1), N("001101", 2)}}),
                 {{0, "20260705000000"}}},
        // A new record sets the temperature and wind counters back; the pH
        // and conductivity counters run on.
        LineCase{"NewRecordCounters",
                 {N("012001", 300.0), N("013080", 5.6), N("013081", 0.00123), N("011001", 0),
                  N("011002", 2.5), N("001101", 1), N("012001", 271.0), N("013080", 5.7),
                  N("013081", 0.00045), N("011001", 90), N("011002", 1)},
                 {{4, "268-22"}, {5, "0560"}, {6, "0570"}, {9, "00123"}, {10, "00045"},
                  {22, "PPN025PPE010"}}},
        // Missing readings are slashes of their widths; a missing direction
        // is three slashes before its speed.
        LineCase{"MissingReadings",
                 {Miss("013011", 14), Miss("012001", 16), Miss("013080", 10),
                  Miss("013081", 14), Miss("011001", 9), Miss("011002", 12)},
                 {{3, "/////"}, {4, "///"}, {5, "////"}, {9, "/////"}, {22, "//////"}}},
        // No weather code before "002203": the weather word is eight
        // slashes, as for a missing value.
        LineCase{"IndicatorWithoutWeather", {N("002203", 0)}, {{26, "////////"}, {27, "0"}}},
        // A missing code is "//" among the digits; more than four codes
        // come back whole.
        LineCase{"WeatherMissingCode",
                 {Miss("020192", 9), N("020192", 61), N("002203", 1)},
                 {{26, "//610000"}, {27, "1"}}},
        LineCase{"WeatherFiveCodes",
                 {N("020192", 1), N("020192", 2), N("020192", 3), N("020192", 4), N("020192", 5),
                  N("002203", 2)},
                 {{26, "0102030405"}, {27, "2"}}},
        // Indicator classes: 6 or less 0, 7..13 less 6, 14 or more 9,
        // missing "/"; a missing "002206" is "/".
        LineCase{"IndicatorClasses",
                 {N("002205", 6), N("002205", 7), N("002205", 13), N("002205", 14),
                  Miss("002205", 4), Miss("002206", 4)},
                 {{27, "0179//"}}}),
    CaseName);

TEST(SpecialLines, AcidRainLine2DropFlagChoosesTheRendering)
{
    // Without precipitation only word 0 is printed, ended as a line.
    Line2OfAcidRain dry("", kAcid2Words);
    Feed(dry, AcidDate());
    EXPECT_FALSE(dry.GetDropFlag());
    EXPECT_EQ(dry.GetQormSpecialResult(" ", true), "20260705000000=\n");

    // An empty word 0 still ends its line.
    Line2OfAcidRain empty("", kAcid2Words);
    EXPECT_EQ(empty.GetQormSpecialResult(" ", true), "//=\n");

    // A missing precipitation value still counts as precipitation.
    Line2OfAcidRain wet("", kAcid2Words);
    Feed(wet, {Miss("013011", 14)});
    EXPECT_TRUE(wet.GetDropFlag());
    EXPECT_EQ(wet.GetResult(" ", true), Line(kAcid2Words, {{3, "/////"}}, true));
}

TEST(SpecialLines, AcidRainLine2RefusesCharacterData)
{
    for (const char* code : {"008023", "013011", "012001", "013080", "013081", "011002"}) {
        Line2OfAcidRain line("", kAcid2Words);
        EXPECT_THROW(Feed(line, {T(code, "12")}), SomethingWrong) << code;
    }
    // Past the last reading word no row takes the value, so it is not
    // converted: a ninth pH or conductivity reading and a fifth wind speed
    // place nothing and refuse nothing, and the line keeps its words.
    Line2OfAcidRain full("", kAcid2Words);
    for (int i = 0; i < 8; ++i) {
        Feed(full, {N("013080", 5.0), N("013081", 0.0001)});
    }
    for (int i = 0; i < 4; ++i) {
        Feed(full, {N("011002", 1.0)});
    }
    const std::string before = full.GetResult(" ", true);
    EXPECT_NO_THROW(Feed(full, {T("013080", "5"), T("013081", "5"), T("011002", "5")}));
    EXPECT_EQ(full.GetResult(" ", true), before);
    // A failed temperature does not switch to the second temperature word.
    Line2OfAcidRain temp("", kAcid2Words);
    EXPECT_THROW(Feed(temp, {T("012001", "x")}), SomethingWrong);
    Feed(temp, {N("012001", 300.0)});
    EXPECT_EQ(temp.GetResult(" ", true), Line(kAcid2Words, {{4, "268"}}, true));
}

/* ======================================================================
 * Radiation, line 1: IIiii, date-time, DDMMSS, DDDMMSS
 * ==================================================================== */

class RadiLine1Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(RadiLine1Test, Words)
{
    const LineCase& c = GetParam();
    Line1OfRadi line("", kRadi1Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", false), Line(kRadi1Words, c.words, false));
    ExpectInitialMarks(line, kRadi1Words);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, RadiLine1Test,
    ::testing::Values(
        // 2026-07-05 08:00 and "00" for the seconds whatever their value;
        // later times are ignored. 39.8 is 39 48 00 (mended: rounded to
        // whole seconds, never 39 47 60); 116.4667 is 116 28 00.12.
        LineCase{"Station",
                 {N("001001", 54), N("001002", 511), N("004001", 2026), N("004002", 7),
                  N("004003", 5), N("004004", 8), N("004005", 0), N("004006", 37),
                  N("004004", 9), N("004001", 2027), N("005001", 39.8), N("006001", 116.4667)},
                 {{0, "54511"}, {1, "20260705080000"}, {2, "394800"}, {3, "1162800"}}},
        // Missing positions are slashes of widths 5 and 6; a missing minute
        // is "//".
        LineCase{"Missing",
                 {Miss("005001", 15), Miss("006001", 16), N("004004", 8), Miss("004005", 6)},
                 {{1, "08//"}, {2, "/////"}, {3, "//////"}}},
        // Southern and western positions as their absolute values.
        LineCase{"SouthWest",
                 {N("005001", -5.5), N("006001", -116.25)},
                 {{2, "053000"}, {3, "1161500"}}}),
    CaseName);

TEST(SpecialLines, RadiLine1RendersDateAtHeadOfNextLine)
{
    // Words 0, 2 and 3 end the line; word 1 and a blank open the next.
    Line1OfRadi line("", kRadi1Words);
    Feed(line, {N("001001", 54), N("001002", 511), N("004001", 2026), N("004002", 7),
                N("004003", 5), N("004004", 8), N("004005", 0), N("004006", 0),
                N("005001", 39.8), N("006001", 116.4667)});
    EXPECT_EQ(line.GetRadiSpecialResult(" ", false), "54511 394800 1162800\n20260705080000 ");

    // Empty words are "//" in their places, joined and ended as usual.
    Line1OfRadi empty("", kRadi1Words);
    EXPECT_EQ(empty.GetRadiSpecialResult(" ", false), "// // //\n// ");
    Line1OfRadi stationOnly("", kRadi1Words);
    Feed(stationOnly, {N("001001", 54), N("001002", 511)});
    EXPECT_EQ(stationOnly.GetRadiSpecialResult(" ", false), "54511 // //\n// ");
}

/* ======================================================================
 * Radiation, line 2
 * ==================================================================== */

TEST(SpecialLines, RadiLine2FullSection)
{
    Line2OfRadi line("", kRadi2Words);
    Feed(line, WithMarks({
        N("002201", 9),
        // Mode 4: six quantities to words 0-5, width 4.
        N("008023", 4), N("014194", 1500), N("014206", 12), N("014192", 800),
        N("014193", 700), N("014195", 300), N("014207", 5),
        N("014213", 0.45),                                   // 45 to word 6
        // Mode 2: each maximum then its hour and minute.
        N("008023", 2), N("014194", 1020), N("004004", 12), N("004005", 30),
        N("014214", 0.5),                                    // 50 to word 9
        N("014206", 3), N("004004", 11), N("004005", 5),
        // Mode 3: the minimum of "014206" and its time.
        N("008023", 3), N("014206", 1), N("004004", 6), N("004005", 0),
        N("014211", 0.12),                                   // 12 to word 14
        N("008023", 2), N("014192", 900), N("004004", 12), N("004005", 0),
        N("014212", 0.3),                                    // 30 to word 17
        N("014193", 850), N("004004", 13), N("004005", 15),
        N("014201", 0.07),                                   // 7 to word 20
        N("014195", 400), N("004004", 12), N("004005", 45),
        N("014208", 12345),                                  // 12.345, 12 to word 23
        N("014207", 9), N("004004", 10), N("004005", 10),
        N("014031", 125),                                    // 125 min: 20 tenths of an hour
        N("014209", 77),
    }));
    EXPECT_EQ(line.GetResult(" ", true),
              "1500 0012 0800 0700 0300 0005 0045 1020 1230 0050 0003 1105 0001 0600 "
              "0012 0900 1200 0030 0850 1315 0007 0400 1245 0012 0009 1010 20 0077=\n");
    ExpectInitialMarks(line, kRadi2Words);
}

class RadiLine2Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(RadiLine2Test, Words)
{
    const LineCase& c = GetParam();
    Line2OfRadi line("", kRadi2Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", true), Line(kRadi2Words, c.words, true));
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, RadiLine2Test,
    ::testing::Values(
        // Moded quantities are written only in their modes; the scaled ones
        // in any mode.
        LineCase{"OtherModesWriteNothing",
                 {N("014194", 100), N("014206", 5), N("008023", 1), N("014194", 100),
                  N("014213", 0.45), N("004004", 9), N("004005", 5)},
                 {{6, "0045"}}},
        // The section marker sets the mode back to 0.
        LineCase{"MarkerEndsTheMode",
                 {N("008023", 4), N("002201", 1), N("014194", 100), N("008023", 2),
                  N("002201", 1), N("014192", 100)},
                 {}},
        // A maximum whose time never comes: a later maximum takes the next
        // time and the earlier time word stays empty.
        LineCase{"TimeNeverArrives",
                 {N("008023", 2), N("014194", 1020), N("014192", 900), N("004004", 12),
                  N("004005", 0)},
                 {{7, "1020"}, {15, "0900"}, {16, "1200"}}},
        // A minute without its hour: mended, "//" for the hour, the same in
        // every time word (not a zero-filled or bare minute).
        LineCase{"MinuteWithoutHour",
                 {N("008023", 2), N("014194", 1020), N("004005", 5), N("014206", 3),
                  N("004005", 7)},
                 {{7, "1020"}, {8, "//05"}, {10, "0003"}, {11, "//07"}}},
        // An hour that came after the first maximum is not the second
        // maximum's: mended, the second gets its minute with "//".
        LineCase{"HourOfEarlierExtremeNotCarried",
                 {N("008023", 2), N("014194", 1020), N("004004", 12), N("014192", 900),
                  N("004005", 0)},
                 {{7, "1020"}, {15, "0900"}, {16, "//00"}}},
        // A second time with no maximum waiting has no word: word 8 keeps
        // its one time.
        LineCase{"TimeWithNothingWaiting",
                 {N("008023", 2), N("014194", 1020), N("004004", 12), N("004005", 30),
                  N("004004", 14), N("004005", 0)},
                 {{7, "1020"}, {8, "1230"}}},
        // Local hour and minute after the "014194" maximum: its time. They
        // are taken once; a later local pair is not collected.
        LineCase{"LocalTimeOnce",
                 {N("008023", 2), N("014194", 1020), N("026195", 7), N("026196", 5),
                  N("014206", 3), N("026195", 8), N("026196", 10)},
                 {{7, "1020"}, {8, "0705"}, {10, "0003"}}},
        // Mended: a local time after another maximum is that maximum's
        // time, and word 8 keeps only its own time (not a second one).
        LineCase{"LocalTimeGoesToTheWaitingMaximum",
                 {N("008023", 2), N("014194", 1020), N("004004", 12), N("004005", 30),
                  N("014192", 900), N("026195", 13), N("026196", 20)},
                 {{7, "1020"}, {8, "1230"}, {15, "0900"}, {16, "1320"}}},
        // Mended: a local time with no extreme waiting is dropped, not
        // written to word 8 a second time.
        LineCase{"LocalTimeWithNothingWaiting",
                 {N("008023", 2), N("014194", 1020), N("004004", 12), N("004005", 30),
                  N("026195", 13), N("026196", 20)},
                 {{7, "1020"}, {8, "1230"}}},
        // The minimum takes a time only in mode 3; a time in mode 2 is not
        // its time.
        LineCase{"MinimumTimeOnlyInItsMode",
                 {N("008023", 3), N("014206", 1), N("008023", 2), N("004004", 6),
                  N("004005", 0), N("008023", 3), N("004004", 7), N("004005", 15)},
                 {{12, "0001"}, {13, "0715"}}},
        // Missing values: slashes of their widths; sunshine minutes 59 and
        // 60 are 9 and 10 tenths of an hour.
        LineCase{"MissingAndSunshine",
                 {N("008023", 4), Miss("014194", 14), Miss("014213", 14), Miss("014208", 14),
                  Miss("014209", 14), N("014031", 59), N("014031", 60), Miss("014031", 11)},
                 {{0, "////"}, {6, "////"}, {23, "////"}, {26, "0910//"}, {27, "////"}}}),
    CaseName);

TEST(SpecialLines, RadiLine2RefusesCharacterData)
{
    for (const char* code : {"008023", "014213", "014214", "014211", "014212", "014201", "014208"}) {
        Line2OfRadi line("", kRadi2Words);
        EXPECT_THROW(Feed(line, {T(code, "12")}), SomethingWrong) << code;
    }
}

/* ======================================================================
 * Sunshine, line 1: IIiii, DDMMSS, DDDMMSS, "002207" as decoded
 * ==================================================================== */

class SunLightLine1Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(SunLightLine1Test, Words)
{
    const LineCase& c = GetParam();
    Line1OfSunLight line("", kSun1Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", false), Line(kSun1Words, c.words, false));
    ExpectInitialMarks(line, kSun1Words);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, SunLightLine1Test,
    ::testing::Values(
        // 39.8 is 39 48 00 (mended: rounded to whole seconds); the indicator
        // as decoded, without width.
        LineCase{"Station",
                 {N("001001", 54), N("001002", 511), N("005001", 39.8), N("006001", 116.4667),
                  N("002207", 4)},
                 {{0, "54511"}, {1, "394800"}, {2, "1162800"}, {3, "4"}}},
        // Missing positions: six and seven slashes; a missing indicator "/".
        LineCase{"Missing",
                 {Miss("005001", 15), Miss("006001", 16), Miss("002207", 4)},
                 {{1, "//////"}, {2, "///////"}, {3, "/"}}},
        // No hemisphere letter here: the absolute values.
        LineCase{"SouthWest", {N("005001", -33.5), N("006001", -70.25)},
                 {{1, "333000"}, {2, "0701500"}}},
        // Character data keeps its bytes, without its NUL octets.
        LineCase{"CharacterIndicator", {T("002207", std::string("4\0\0", 3))}, {{3, "4"}}}),
    CaseName);

/* ======================================================================
 * Sunshine, line 2: date, 24 values in 2, the 25th in 3
 * ==================================================================== */

/* n sunshine values 0.1, 0.2, ... hours: 1, 2, ... tenths. */
std::vector<Item> SunValues(int n)
{
    std::vector<Item> items;
    for (int i = 1; i <= n; ++i) {
        items.push_back(N("014031", 0.1 * i));
    }
    return items;
}

/* Words 1..24 as 01..24 and word 25 as 025, after the given word 0. */
std::map<unsigned, std::string> SunWords(const std::string& date)
{
    std::map<unsigned, std::string> words{{0, date}};
    const char* const twoDigit[] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                    "09", "10", "11", "12", "13", "14", "15", "16",
                                    "17", "18", "19", "20", "21", "22", "23", "24"};
    for (unsigned i = 1; i <= 24; ++i) {
        words[i] = twoDigit[i - 1];
    }
    words[25] = "025";
    return words;
}

class SunLightLine2Test : public ::testing::TestWithParam<LineCase> {};

TEST_P(SunLightLine2Test, Words)
{
    const LineCase& c = GetParam();
    Line2OfSunLight line("", kSun2Words);
    Feed(line, WithMarks(c.items));
    EXPECT_EQ(line.GetResult(" ", false), Line(kSun2Words, c.words, false));
    // The report's QC row is built from these marks.
    ExpectInitialMarks(line, kSun2Words);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialLines, SunLightLine2Test,
    ::testing::Values(
        LineCase{"DayOf25Values",
                 Join({{N("004001", 2026), N("004002", 7), N("004003", 5)}, SunValues(25)}),
                 SunWords("20260705000000")},
        // Mended: the report has 25 value words; a 26th and 27th value are
        // dropped instead of landing behind the date and the first value.
        LineCase{"ValuesPastThe25thDropped",
                 Join({{N("004001", 2026), N("004002", 7), N("004003", 5)}, SunValues(25),
                       {N("014031", 1.0), N("014031", 1.1)}}),
                 SunWords("20260705000000")},
        // 0.6 h is 06 in words 1-24 and 006 in word 25; missing is two
        // slashes, three in word 25.
        LineCase{"WidthsAndMissing",
                 Join({{N("014031", 0.6), Miss("014031", 11)}, SunValues(22),
                       {N("014031", 0.6)}}),
                 [] {
                     std::map<unsigned, std::string> w = SunWords("");
                     w.erase(0);
                     w[1] = "06";
                     w[2] = "//";
                     for (unsigned i = 3; i <= 24; ++i) {
                         w[i] = SunWords("")[i - 2];
                     }
                     w[25] = "006";
                     return w;
                 }()},
        LineCase{"MissingLastValue",
                 Join({SunValues(24), {Miss("014031", 11)}}),
                 [] {
                     std::map<unsigned, std::string> w = SunWords("");
                     w.erase(0);
                     w[25] = "///";
                     return w;
                 }()},
        // A date item after the values still goes to word 0.
        LineCase{"DateAfterValues",
                 {N("014031", 0.1), N("004001", 2026), N("004002", 12), N("004003", 31)},
                 {{0, "20261231000000"}, {1, "01"}}}),
    CaseName);

TEST(SpecialLines, SunLightLine2RefusesCharacterValues)
{
    Line2OfSunLight line("", kSun2Words);
    EXPECT_THROW(Feed(line, {T("014031", "6")}), SomethingWrong);
    // Even once the 25 words are full: the value is malformed all the same.
    Line2OfSunLight full("", kSun2Words);
    Feed(full, SunValues(25));
    EXPECT_THROW(Feed(full, {T("014031", "6")}), SomethingWrong);
    EXPECT_EQ(full.GetResult(" ", false), Line(kSun2Words, [] {
                  std::map<unsigned, std::string> w = SunWords("");
                  w.erase(0);
                  return w;
              }(), false));
}

}  // namespace
