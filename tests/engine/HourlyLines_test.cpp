// Hourly surface report lines: the station line, PP, TH, RE, WI, DT, VV,
// CW, SP, MR and MW. Each line is fed (code, value, width, text, quality)
// items as the report container hands them over, and its rendered text is
// compared with the text worked out by hand from the line's rules.
//
// Conventions of the worked texts: temperatures are given in kelvin and
// written as 1000 minus tenths of a degree Celsius (K - 273.2), four
// digits; pressures in Pa are written in tenths of a hPa; numbers are
// zero-padded to their field width, a missing value is a run of slashes of
// that width, and an empty word renders as "//".
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Line10th.h"
#include "Line11th.h"
#include "Line1st.h"
#include "Line2nd.h"
#include "Line3rd.h"
#include "Line4th.h"
#include "Line5th.h"
#include "Line6th.h"
#include "Line7th.h"
#include "Line8th.h"
#include "Line9th.h"
#include "LineHarness.h"

namespace {

/* The text of a line of count words whose words are given by index;
 * the others are empty ("//"). */
std::string Words(const std::string& id, unsigned count, const std::map<unsigned, std::string>& words)
{
    std::string out = id.empty() ? "" : id + " ";
    for (unsigned i = 0; i < count; ++i) {
        auto it = words.find(i);
        out += (it == words.end() || it->second.empty()) ? "//" : it->second;
        out += (i + 1 == count) ? "=\n" : " ";
    }
    return out;
}

struct LineCase {
    std::string name;
    std::vector<Item> items;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c)
{
    return os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<LineCase>& info)
{
    return info.param.name;
}

template <class L>
std::string Render(const std::vector<Item>& items, const std::string& id, unsigned count)
{
    L line(id, count);
    Feed(line, items);
    return line.GetResult(" ", true);
}

/* One table-driven suite per line class, built with the section id and
 * word count that the report container gives it. */
#define HOURLY_LINE_TABLE(Suite, Class, Id, Count, Cases)                         \
    class Suite : public ::testing::TestWithParam<LineCase> {};                  \
    TEST_P(Suite, RendersTheWorkedText)                                          \
    {                                                                             \
        EXPECT_EQ(Render<Class>(GetParam().items, Id, Count), GetParam().expected); \
    }                                                                             \
    INSTANTIATE_TEST_SUITE_P(HourlyLines, Suite, ::testing::ValuesIn(Cases), CaseName)

const Item kSection = N("002201", 1);

/* ======================================================================
 * Station line (no identifier, 9 words)
 * ====================================================================== */

const std::vector<LineCase> kStationCases = {
    // 54 + 511 = IIiii; date 2026-07-05 08:00 closed by the seconds ("00");
    // 39.8 N rounds to whole seconds before it is split: 39 48 00 (not the
    // 394760 of a truncated split); 116.25 E = 116 15 00; heights in tenths;
    // 002207 of 1 is "1"; three QC values; then "000".
    {"FullStationBlock",
     {N("001001", 54), N("001002", 511), N("004001", 2026), N("004002", 7), N("004003", 5),
      N("004004", 8), N("004005", 0), N("004006", 0), N("005001", 39.8), N("006001", 116.25),
      N("007030", 31.3), N("007031", 32.5), N("002207", 1), N("033035", 1), N("033035", 2),
      N("033035", 3)},
     "54511 20260705080000 394800 1161500 00313 00325 1 123 000=\n"},
    // Single-digit block and station numbers are zero-padded: 05 + 001.
    {"StationNumberPadded", {N("001001", 5), N("001002", 1)}, Words("", 9, {{0, "05001"}})},
    {"MissingStationNumber", {Miss("001001", 7), Miss("001002", 10)}, Words("", 9, {{0, "/////"}})},
    // An empty character value is a missing one: slashes of the width.
    {"EmptyCharacterStationIsMissing", {T("001001", ""), T("001002", "")},
     Words("", 9, {{0, "/////"}})},
    {"IndicatorZeroGivesFour", {N("002207", 0)}, Words("", 9, {{6, "4"}})},
    {"IndicatorFourGivesFour", {N("002207", 4)}, Words("", 9, {{6, "4"}})},
    {"IndicatorMissingGivesFour", {Miss("002207", 4)}, Words("", 9, {{6, "4"}})},
    {"MissingPosition", {Miss("005001", 15), Miss("006001", 16)},
     Words("", 9, {{2, "//////"}, {3, "///////"}})},
    // Southern and western positions are written as their absolute values.
    {"SouthWestPositionAbsolute", {N("005001", -33.5), N("006001", -70.75)},
     Words("", 9, {{2, "333000"}, {3, "0704500"}})},
    {"MissingHeights", {Miss("007030", 17), Miss("007031", 17)},
     Words("", 9, {{4, "/////"}, {5, "/////"}})},
    // Two QC values, then any other item: "9" closes word 7, word 8 "000".
    {"TwoQcThenOtherItem", {N("033035", 0), N("033035", 1), N("001001", 54)},
     Words("", 9, {{0, "54"}, {7, "019"}, {8, "000"}})},
    // The section ends right after the second QC value: two characters only.
    {"SectionEndsAfterSecondQc", {N("033035", 0), N("033035", 1)}, Words("", 9, {{7, "01"}})},
    // A fourth QC value finds the words closed.
    {"FourthQcIgnored",
     {N("033035", 0), N("033035", 1), N("033035", 2), N("033035", 3)},
     Words("", 9, {{7, "012"}, {8, "000"}})},
    // After the seconds item later date and time items add nothing.
    {"DateAfterSecondsIgnored",
     {N("004001", 2026), N("004002", 7), N("004003", 5), N("004004", 8), N("004005", 30),
      N("004006", 12), N("004004", 9), N("004006", 0)},
     Words("", 9, {{1, "20260705083000"}})},
    // Without a seconds item the word stays open.
    {"NoSecondsKeepsWordOpen", {N("004004", 8), N("004005", 30), N("004004", 9)},
     Words("", 9, {{1, "083009"}})},
    {"MissingMonth", {N("004001", 2026), Miss("004002", 4), N("004003", 5)},
     Words("", 9, {{1, "2026//05"}})},
};
HOURLY_LINE_TABLE(StationLine, Line1OfBufr, "", 9, kStationCases);

TEST(StationLine, RefusesCharacterHeights)
{
    Line1OfBufr line("", 9);
    EXPECT_THROW(Feed(line, {T("007030", "313")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("007031", "313")}), SomethingWrong);
}

struct AttachmentCase {
    std::string name;
    std::vector<Item> items;
    std::string filename;
    std::string expected;
};

class StationAttachment : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(StationAttachment, MarksTheFileName)
{
    const AttachmentCase& c = GetParam();
    Line1OfBufr line("", 9);
    Feed(line, c.items);
    EXPECT_EQ(line.Attachment(c.filename), 0);
    EXPECT_EQ(line.GetResult(" ", true), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HourlyLines, StationAttachment,
    ::testing::Values(
        // "/" always; "FTM" before the last '.' adds "000".
        AttachmentCase{"Ftm", {}, "Z_SURF_I_54511_20260705080000_O_AWS_FTM.BIN",
                       Words("", 9, {{7, "/"}, {8, "000"}})},
        // A correction "CCA" is copied.
        AttachmentCase{"Correction", {}, "Z_SURF_I_54511_20260705080000_O_AWS_CCA.BIN",
                       Words("", 9, {{7, "/"}, {8, "CCA"}})},
        // Neither FTM nor CC..: only the slash.
        AttachmentCase{"OtherMark", {}, "Z_SURF_I_54511_O_AWS_RRA.BIN", Words("", 9, {{7, "/"}})},
        // The last '.' at position 3: only the slash.
        AttachmentCase{"DotAtThree", {}, "FTM.BIN", Words("", 9, {{7, "/"}})},
        AttachmentCase{"NoDot", {}, "Z_SURF_FTM", Words("", 9, {{7, "/"}})},
        // Behind closed QC words: 019 + "/", 000 + 000.
        AttachmentCase{"BehindQcWords",
                       {N("033035", 0), N("033035", 1), N("001001", 54)},
                       "x_FTM.BIN",
                       Words("", 9, {{0, "54"}, {7, "019/"}, {8, "000000"}})}),
    [](const ::testing::TestParamInfo<AttachmentCase>& info) { return info.param.name; });

/* ======================================================================
 * PP line (8 words)
 * ====================================================================== */

const std::vector<LineCase> kPpCases = {
    // 101325 Pa = 10132.5 tenths -> 10133 (halves away from zero);
    // 100890 -> 10089; 3-hour change +150 Pa = 15 tenths -> 1000-15 = 0985;
    // 24-hour change -230 Pa -> 1000+23 = 1023; maximum (mode 2) 102000 ->
    // 10200 at 09:15; minimum (mode 3) 100100 -> 10010 at 16:40.
    {"FullLine",
     {kSection, N("010004", 101325), N("010051", 100890), N("010061", 150), N("010062", -230),
      N("008023", 2), N("010004", 102000), N("004004", 9), N("004005", 15), N("008023", 3),
      N("010004", 100100), N("004004", 16), N("004005", 40)},
     "PP 10133 10089 0985 1023 10200 0915 10010 1640=\n"},
    {"MissingStationPressure", {Miss("010004", 14)}, Words("PP", 8, {{0, "/////"}})},
    {"TwoStationPressuresSideBySide", {N("010004", 101325), N("010004", 101000)},
     Words("PP", 8, {{0, "1013310100"}})},
    // A statistic other than 0, 2 and 3 writes no pressure and no time.
    {"OtherStatisticWritesNothing",
     {N("008023", 4), N("010004", 101000), N("004004", 9), N("004005", 15)}, Words("PP", 8, {})},
    // The section marker brings the mode back to plain values.
    {"SectionMarkerResetsMode", {N("008023", 2), kSection, N("010004", 101325)},
     Words("PP", 8, {{0, "10133"}})},
    // Local hour and minute after each extreme.
    {"LocalTimes",
     {N("008023", 2), N("010004", 102000), N("026195", 9), N("026196", 5), N("008023", 3),
      N("010004", 100100), N("026195", 16), N("026196", 40)},
     Words("PP", 8, {{4, "10200"}, {5, "0905"}, {6, "10010"}, {7, "1640"}})},
    // A second time of the maximum is written as its own HHMM only
    // (not with the first one carried on in front of it).
    // Second maximum 102500 Pa -> 10250 added: a block after a written time follows no extreme.
    {"SecondCompletionOwnTimeOnly",
     {N("008023", 2), N("010004", 102000), N("004004", 9), N("004005", 15), N("010004", 102500),
      N("004004", 10), N("004005", 20)},
     Words("PP", 8, {{4, "1020010250"}, {5, "09151020"}})},
    // A second time block after the maximum's time belongs to no extreme:
    // word 5 keeps 09:15 alone.
    {"SecondTimeBlockNotWritten",
     {N("008023", 2), N("010004", 102000), N("004004", 9), N("004005", 15), N("004004", 10),
      N("004005", 20)},
     Words("PP", 8, {{4, "10200"}, {5, "0915"}})},
    // A time block before its extreme (mode 2 before the maximum, mode 3
    // before the minimum) is nobody's time: words 5 and 7 stay empty.
    {"TimeBlocksBeforeTheirExtremes",
     {N("008023", 2), N("004004", 9), N("004005", 0), N("010004", 102000), N("008023", 3),
      N("004004", 16), N("004005", 40), N("010004", 100100)},
     Words("PP", 8, {{4, "10200"}, {6, "10010"}})},
    // The maximum's time came in a time block; a local time after it is
    // not the maximum's (no 09151020), and no minimum came to take it.
    {"LocalTimeAfterBlockTimeNotAdded",
     {N("008023", 2), N("010004", 102000), N("004004", 9), N("004005", 15), N("026195", 10),
      N("026196", 20)},
     Words("PP", 8, {{4, "10200"}, {5, "0915"}})},
    // The maximum's time in a time block, the minimum's as local hour and
    // minute: each extreme gets its own time.
    {"BlockTimeThenLocalTime",
     {N("008023", 2), N("010004", 102000), N("004004", 9), N("004005", 15), N("008023", 3),
      N("010004", 100100), N("026195", 16), N("026196", 40)},
     Words("PP", 8, {{4, "10200"}, {5, "0915"}, {6, "10010"}, {7, "1640"}})},
    // And the other way round: local time of the maximum, block time of
    // the minimum.
    {"LocalTimeThenBlockTime",
     {N("008023", 2), N("010004", 102000), N("026195", 9), N("026196", 15), N("008023", 3),
      N("010004", 100100), N("004004", 16), N("004005", 40)},
     Words("PP", 8, {{4, "10200"}, {5, "0915"}, {6, "10010"}, {7, "1640"}})},
    // A missing hour gives "//"; a minute without any hour gives "//" too.
    {"MissingHourOfMaximum",
     {N("008023", 2), N("010004", 102000), Miss("004004", 5), N("004005", 15)},
     Words("PP", 8, {{4, "10200"}, {5, "//15"}})},
    {"MinuteWithoutHour", {N("008023", 3), N("010004", 100100), N("004005", 40)},
     Words("PP", 8, {{6, "10010"}, {7, "//40"}})},
    // Pressure changes are amended: a fall of 1.2 hPa is 1012, none 1000.
    {"ChangesAmended", {N("010061", -120), N("010062", 0)},
     Words("PP", 8, {{2, "1012"}, {3, "1000"}})},
    // A maximum that came without a time, then the minimum with its local
    // time: 16:40 follows the minimum and is its time only (word 7); the
    // maximum's time word stays empty.
    {"LocalTimeOnlyForTheLastExtreme",
     {N("008023", 2), N("010004", 102000), N("008023", 3), N("010004", 100100), N("026195", 16),
      N("026196", 40)},
     Words("PP", 8, {{4, "10200"}, {6, "10010"}, {7, "1640"}})},
};
HOURLY_LINE_TABLE(PpLine, Line2OfBufr, "PP", 8, kPpCases);

TEST(PpLine, RefusesCharacterData)
{
    Line2OfBufr line("PP", 8);
    EXPECT_THROW(Feed(line, {T("008023", "2")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("010004", "101325")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("010061", "15")}), SomethingWrong);
}

/* ======================================================================
 * TH line (13 words)
 * ====================================================================== */

const std::vector<LineCase> kThCases = {
    // 298.5 K = 25.3 C -> 747; max 303.7 K = 30.5 C -> 695 at 14:05;
    // min 290.0 K = 16.8 C -> 832 at 05:50; 012197 12.3 (no offset) -> 877;
    // 295.0 K = 21.8 C -> 782; 268.0 K = -5.2 C -> 1052; dew point
    // 285.2 K = 12.0 C -> 880; humidity 65 -> 065; minimum 5 -> 005 at
    // 15:00; vapour pressure 1234 Pa -> 123 tenths of a hPa.
    {"FullLine",
     {N("012001", 298.5), N("012011", 303.7), N("004004", 14), N("004005", 5),
      N("012012", 290.0), N("004004", 5), N("004005", 50), N("012197", 12.3),
      N("012016", 295.0), N("012017", 268.0), N("012003", 285.2), N("013003", 65),
      N("013007", 5), N("004004", 15), N("004005", 0), N("013004", 1234)},
     "TH 0747 0695 1405 0832 0550 0877 0782 1052 0880 065 005 1500 123=\n"},
    // A time block lands only behind the extreme before it (the maximum),
    // not in the words of the minimum temperature and humidity as well.
    {"TimeOnlyForItsOwnExtreme", {N("012011", 303.7), N("004004", 14), N("004005", 5)},
     Words("TH", 13, {{1, "0695"}, {2, "1405"}})},
    // A time block before any extreme belongs to none of them.
    {"TimeBeforeAnyExtreme", {N("004004", 1), N("004005", 1), N("012001", 298.5)},
     Words("TH", 13, {{0, "0747"}})},
    {"LocalTimes",
     {N("012011", 303.7), N("026195", 14), N("026196", 5), N("012012", 290.0), N("026195", 5),
      N("026196", 50)},
     Words("TH", 13, {{1, "0695"}, {2, "1405"}, {3, "0832"}, {4, "0550"}})},
    // The maximum's time came in a time block; the minimum's local time
    // then goes to the minimum alone.
    {"BlockTimeThenLocalTime",
     {N("012011", 303.7), N("004004", 14), N("004005", 5), N("012012", 290.0), N("026195", 5),
      N("026196", 50)},
     Words("TH", 13, {{1, "0695"}, {2, "1405"}, {3, "0832"}, {4, "0550"}})},
    // A second minimum humidity with its time: each time once, as HHMM.
    {"RepeatedExtremeOwnTimes",
     {N("013007", 5), N("004004", 15), N("004005", 0), N("013007", 4), N("004004", 16),
      N("004005", 10)},
     Words("TH", 13, {{10, "005004"}, {11, "15001610"}})},
    {"MissingTemperatures", {Miss("012001", 16), Miss("012011", 16), Miss("013003", 7)},
     Words("TH", 13, {{0, "////"}, {1, "////"}, {9, "///"}})},
    // 0 C is 1000; 273.2 K exactly.
    {"ZeroDegrees", {N("012001", 273.2)}, Words("TH", 13, {{0, "1000"}})},
    // A missing time block: slashes for hour and minute.
    {"MissingTimeOfMinimum", {N("012012", 290.0), Miss("004004", 5), Miss("004005", 6)},
     Words("TH", 13, {{3, "0832"}, {4, "////"}})},
    // Humidity is an integer percentage; a character humidity is kept as
    // its text (no conversion factor).
    {"CharacterHumidityKept", {T("013003", "65")}, Words("TH", 13, {{9, "065"}})},
    // The maximum came without a time: the time block after the minimum is
    // the minimum's alone (word 4), not the maximum's as well (word 2).
    {"BlockTimeOnlyForTheLastExtreme",
     {N("012011", 303.7), N("012012", 290.0), N("004004", 5), N("004005", 50)},
     Words("TH", 13, {{1, "0695"}, {3, "0832"}, {4, "0550"}})},
    // The same with a local time: 05:50 goes to the minimum only.
    {"LocalTimeOnlyForTheLastExtreme",
     {N("012011", 303.7), N("012012", 290.0), N("026195", 5), N("026196", 50)},
     Words("TH", 13, {{1, "0695"}, {3, "0832"}, {4, "0550"}})},
};
HOURLY_LINE_TABLE(ThLine, Line3OfBufr, "TH", 13, kThCases);

TEST(ThLine, RefusesCharacterTemperatures)
{
    Line3OfBufr line("TH", 13);
    EXPECT_THROW(Feed(line, {T("012001", "298")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("013004", "12")}), SomethingWrong);
}

/* ======================================================================
 * RE line (8 words)
 * ====================================================================== */

const std::vector<LineCase> kReCases = {
    // Tenths of a millimetre: 1.5 -> 0015; 3.2 -> 00032; 6.0 -> 00060;
    // 12.7 -> 00127; 25.4 -> 00254; first period -1 h -> "-1" and -10 as
    // "-0010"; evaporation in period -1: 2.3 -> 0023.
    {"FullLine",
     {kSection, N("013019", 1.5), N("013020", 3.2), N("013021", 6.0), N("013022", 12.7),
      N("013023", 25.4), N("004024", -1), N("013033", 2.3)},
     "RE 0015 00032 00060 00127 00254 -1 -0010 0023=\n"},
    // A trace (-0.1 mm): "," over 3 hours (padded 0000,), -001 over 1 hour.
    {"Trace", {N("013019", -0.1), N("013020", -0.1), N("013023", -0.1)},
     Words("RE", 8, {{0, "-001"}, {1, "0000,"}, {4, "0000,"}})},
    // Only the first period is written; later ones only set the mode.
    {"LaterPeriodOnlyMode", {N("004024", -6), N("004024", -1), N("013033", 1.0)},
     Words("RE", 8, {{5, "-6"}, {6, "-0060"}, {7, "0010"}})},
    // Evaporation before its period, and after the section marker, is not
    // written.
    {"EvaporationNeedsPeriod",
     {N("013033", 2.3), N("004024", -1), kSection, N("013033", 1.0)},
     Words("RE", 8, {{5, "-1"}, {6, "-0010"}})},
    {"MissingAmounts", {Miss("013019", 14), Miss("013020", 14), Miss("013023", 14)},
     Words("RE", 8, {{0, "////"}, {1, "/////"}, {4, "/////"}})},
    // A missing first period fills its words with slashes and sets a mode
    // that no row uses.
    {"MissingFirstPeriod", {Miss("004024", 12), N("013033", 2.3), N("004024", -1), N("013033", 1.0)},
     Words("RE", 8, {{5, "//"}, {6, "/////"}, {7, "0010"}})},
    // The missing value of a 32-bit period lies outside the int range: it
    // selects no row (it does not read as period -1).
    {"OutOfRangePeriodSelectsNoRow", {Miss("004024", 32), N("013033", 2.3)},
     Words("RE", 8, {{5, "//"}, {6, "/////"}})},
    {"ZeroAmounts", {N("013019", 0), N("013020", 0)}, Words("RE", 8, {{0, "0000"}, {1, "00000"}})},
};
HOURLY_LINE_TABLE(ReLine, Line4OfBufr, "RE", 8, kReCases);

TEST(ReLine, RefusesCharacterData)
{
    Line4OfBufr line("RE", 8);
    EXPECT_THROW(Feed(line, {T("004024", "1")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("013019", "15")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("013020", "15")}), SomethingWrong);
}

/* ======================================================================
 * WI line (16 words)
 * ====================================================================== */

const std::vector<LineCase> kWiCases = {
    // 2-minute wind 355 deg 3.4 m/s -> 355 034; 10-minute 350 3.1 -> 350 031;
    // maximum (hour period -1) 10 deg 12.3 -> 010 123 at 14:20, which opens
    // the extreme wind of the hour: 20 deg 15.6 -> 020 156 at 14:25;
    // instantaneous (minute period 0) 5 deg 2.0 -> 005 020; 6-hour extreme
    // 18.0 from 270 -> 180 270; 12-hour 20.5 from 280 -> 205 280.
    // Each time goes to its own extreme only (not both times to both words).
    {"FullLine",
     {kSection, N("004025", -2), N("011001", 355), N("011002", 3.4), N("004025", -10),
      N("011001", 350), N("011002", 3.1), N("004024", -1), N("011010", 10), N("011042", 12.3),
      N("004004", 14), N("004005", 20), N("011010", 20), N("011046", 15.6), N("004004", 14),
      N("004005", 25), N("004025", 0), N("011001", 5), N("011002", 2.0), N("004024", -6),
      N("011046", 18.0), N("011010", 270), N("004024", -12), N("011046", 20.5),
      N("011010", 280)},
     "WI 355 034 350 031 010 123 1420 005 020 020 156 1425 180 270 205 280=\n"},
    {"LocalTimes",
     {N("004024", -1), N("011042", 12.3), N("026195", 14), N("026196", 20), N("011046", 15.6),
      N("026195", 14), N("026196", 25)},
     Words("WI", 16, {{5, "123"}, {6, "1420"}, {10, "156"}, {11, "1425"}})},
    // The time of a 6-hour extreme is not the time of the hour's extreme.
    {"SixHourExtremeTimeNotInHourWord",
     {N("004024", -6), N("011046", 18.0), N("004004", 3), N("004005", 10)},
     Words("WI", 16, {{12, "180"}})},
    // Period 1 given directly opens the extreme wind of the hour.
    {"HourPeriodOneGiven",
     {N("004024", 1), N("011010", 90), N("011046", 9.5), N("004004", 7), N("004005", 0)},
     Words("WI", 16, {{9, "090"}, {10, "095"}, {11, "0700"}})},
    // A minute period of -1 is none of the line's.
    {"OtherMinutePeriodNotWritten", {N("004025", -1), N("011001", 100), N("011002", 5.0)},
     Words("WI", 16, {})},
    {"MissingWind", {N("004025", -2), Miss("011001", 9), Miss("011002", 12)},
     Words("WI", 16, {{0, "///"}, {1, "///"}})},
    // The section marker brings both periods back to 0: an 011001 is then
    // instantaneous wind, an 011010 belongs to no word.
    {"SectionMarkerResetsPeriods",
     {N("004025", -2), N("004024", -1), kSection, N("011001", 100), N("011010", 100)},
     Words("WI", 16, {{7, "100"}})},
    // Without the time of the maximum wind the hour's extreme is not opened.
    {"ExtremeNeedsMaximumTime",
     {N("004024", -1), N("011042", 12.3), N("011010", 20), N("011046", 15.6)},
     Words("WI", 16, {{4, "020"}, {5, "123"}})},
    // The maximum wind came without a time and period 1 opened the
    // extreme wind directly: 14:25 follows the extreme wind and is its time
    // only (word 11), not the maximum's too (word 6).
    {"TimeOnlyForTheLastExtreme",
     {N("004024", -1), N("011042", 12.3), N("004024", 1), N("011046", 15.6), N("004004", 14),
      N("004005", 25)},
     Words("WI", 16, {{5, "123"}, {10, "156"}, {11, "1425"}})},
};
HOURLY_LINE_TABLE(WiLine, Line5OfBufr, "WI", 16, kWiCases);

TEST(WiLine, RefusesCharacterData)
{
    Line5OfBufr line("WI", 16);
    EXPECT_THROW(Feed(line, {T("004025", "-2")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("004024", "-1")}), SomethingWrong);
    Line5OfBufr speeds("WI", 16);
    EXPECT_THROW(Feed(speeds, {N("004025", -2), T("011002", "34")}), SomethingWrong);
}

/* ======================================================================
 * DT line (19 words)
 * ====================================================================== */

const std::vector<Item> kSoilTen = {
    // 280.2 .. 289.2 K = 7.0 .. 16.0 C -> 0930 down to 0840.
    N("012030", 280.2), N("012030", 281.2), N("012030", 282.2), N("012030", 283.2),
    N("012030", 284.2), N("012030", 285.2), N("012030", 286.2), N("012030", 287.2),
    N("012030", 288.2), N("012030", 289.2)};

const std::vector<LineCase> kDtCases = {
    // First set: current 290.2 K = 17.0 C -> 0830; max 300.2 K = 27.0 C ->
    // 0730 at 13:45; min 285.2 K = 12.0 C -> 0880 at 05:30, which switches
    // to the second set. 12-hour ground minimum 280.2 K -> 0930; three soil
    // temperatures 15, 14, 13 C -> 0850 0860 0870. Second set: 291.2 K ->
    // 0820; max 301.2 K -> 0720 at 14:00; min 286.2 K -> 0870 at 06:10.
    // The minute that closes the first set does not reach word 18, and the
    // second set's times do not reach words 2 and 4.
    {"FullLine",
     {kSection, N("012061", 290.2), N("008023", 2), N("012061", 300.2), N("004004", 13),
      N("004005", 45), N("008023", 3), N("012061", 285.2), N("004004", 5), N("004005", 30),
      N("012013", 280.2), N("012030", 288.2), N("012030", 287.2), N("012030", 286.2), kSection,
      N("012061", 291.2), N("008023", 2), N("012061", 301.2), N("004004", 14), N("004005", 0),
      N("008023", 3), N("012061", 286.2), N("004004", 6), N("004005", 10)},
     "DT 0830 0730 1345 0880 0530 0930 0850 0860 0870 // // // // // 0820 0720 1400 0870 0610=\n"},
    // Ten soil temperatures: eight words; the ninth and tenth are dropped
    // (not written into the second set's words).
    {"SoilBeyondEighthDropped", kSoilTen,
     Words("DT", 19,
           {{6, "0930"}, {7, "0920"}, {8, "0910"}, {9, "0900"}, {10, "0890"}, {11, "0880"},
            {12, "0870"}, {13, "0860"}})},
    // Without a completed first minimum the second set's values go behind
    // the first set's.
    {"NoFirstMinimumTimeNoSwitch",
     {kSection, N("012061", 290.2), N("008023", 3), N("012061", 285.2), kSection,
      N("012061", 291.2)},
     Words("DT", 19, {{0, "08300820"}, {3, "0880"}})},
    {"OtherStatisticNotWritten", {N("008023", 4), N("012061", 290.2)}, Words("DT", 19, {})},
    // Before the first section marker the mode is 0, which writes nothing.
    {"NoModeBeforeMarker", {N("012061", 290.2)}, Words("DT", 19, {})},
    // A local time closes the first minimum; the second set's minimum then
    // takes its own local time.
    {"LocalTimes",
     {N("008023", 3), N("012061", 285.2), N("026195", 5), N("026196", 30), kSection,
      N("008023", 3), N("012061", 286.2), N("026195", 6), N("026196", 10)},
     Words("DT", 19, {{3, "0880"}, {4, "0530"}, {17, "0870"}, {18, "0610"}})},
    {"MissingTemperatures", {kSection, Miss("012061", 16), Miss("012013", 16), Miss("012030", 16)},
     Words("DT", 19, {{0, "////"}, {5, "////"}, {6, "////"}})},
    // A time block in mode 2 before any maximum belongs to no maximum.
    {"TimeBeforeMaximum", {N("008023", 2), N("004004", 9), N("004005", 0), N("012061", 300.2)},
     Words("DT", 19, {{1, "0730"}})},
    // A first maximum without a time, then the first minimum with its local
    // time: 05:30 is the minimum's only (word 4), not the maximum's too
    // (word 2).
    {"LocalTimeOnlyForTheLastExtreme",
     {kSection, N("008023", 2), N("012061", 300.2), N("008023", 3), N("012061", 285.2),
      N("026195", 5), N("026196", 30)},
     Words("DT", 19, {{1, "0730"}, {3, "0880"}, {4, "0530"}})},
};
HOURLY_LINE_TABLE(DtLine, Line6OfBufr, "DT", 19, kDtCases);

TEST(DtLine, RefusesCharacterData)
{
    Line6OfBufr line("DT", 19);
    EXPECT_THROW(Feed(line, {T("008023", "2")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("012013", "280")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("012030", "280")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {kSection, T("012061", "280")}), SomethingWrong);
}

TEST(DtLine, RefusesCharacterSoilTemperatureBeyondTheEighth)
{
    // A soil temperature beyond the eighth has no word, but character data
    // for it is still refused, as for the first eight.
    Line6OfBufr line("DT", 19);
    Feed(line, kSoilTen);
    EXPECT_THROW(Feed(line, {T("012030", "280")}), SomethingWrong);
}

TEST(DtLine, FourteenSoilTemperaturesDoNotFail)
{
    // Fourteen soil temperatures: the line keeps the eight it can show.
    Line6OfBufr line("DT", 19);
    std::vector<Item> items = kSoilTen;
    for (int i = 0; i < 4; ++i) {
        items.push_back(N("012030", 290.2));
    }
    EXPECT_NO_THROW(Feed(line, items));
    EXPECT_EQ(line.GetResult(" ", true),
              "DT // // // // // // 0930 0920 0910 0900 0890 0880 0870 0860 // // // // //=\n");
}

/* ======================================================================
 * VV line (4 words)
 * ====================================================================== */

const std::vector<LineCase> kVvCases = {
    // 1-minute 850 m -> 00850; 10-minute 12000 m; minimum (statistic 3)
    // 300 m at 06:12.
    {"FullLine",
     {kSection, N("004025", -1), N("020001", 850), N("004025", -10), N("020001", 12000),
      N("008023", 3), N("020001", 300), N("004004", 6), N("004005", 12)},
     "VV 00850 12000 00300 0612=\n"},
    // Mode 0, at the start and after every marker, writes nothing.
    {"ModeZeroNotWritten", {N("020001", 5000), N("004025", -1), kSection, N("020001", 5000)},
     Words("VV", 4, {})},
    {"MissingVisibility", {N("004025", -1), Miss("020001", 18)}, Words("VV", 4, {{0, "/////"}})},
    {"LocalTime", {N("008023", 3), N("020001", 300), N("026195", 6), N("026196", 12)},
     Words("VV", 4, {{2, "00300"}, {3, "0612"}})},
    // A 100 km visibility keeps all its digits.
    {"WideValueKept", {N("004025", -10), N("020001", 100000)}, Words("VV", 4, {{1, "100000"}})},
    // A time block in mode 3 before the minimum is nobody's time.
    {"TimeBlockBeforeMinimum", {N("008023", 3), N("004004", 6), N("004005", 12), N("020001", 300)},
     Words("VV", 4, {{2, "00300"}})},
    // After the minimum's time came in a time block, neither a second block
    // nor a local time is added to word 3.
    {"LaterTimesAfterBlockTimeNotAdded",
     {N("008023", 3), N("020001", 300), N("004004", 6), N("004005", 12), N("004004", 7),
      N("004005", 30), N("026195", 8), N("026196", 45)},
     Words("VV", 4, {{2, "00300"}, {3, "0612"}})},
    // A second minimum with its own time: both values and both times, each
    // time as its own HHMM.
    {"RepeatedMinimumOwnTimes",
     {N("008023", 3), N("020001", 300), N("004004", 6), N("004005", 12), N("020001", 250),
      N("004004", 7), N("004005", 30)},
     Words("VV", 4, {{2, "0030000250"}, {3, "06120730"}})},
};
HOURLY_LINE_TABLE(VvLine, Line7OfBufr, "VV", 4, kVvCases);

TEST(VvLine, RefusesCharacterModes)
{
    Line7OfBufr line("VV", 4);
    EXPECT_THROW(Feed(line, {T("004025", "-1")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("008023", "3")}), SomethingWrong);
}

/* ======================================================================
 * CW line (12 words)
 * ====================================================================== */

const std::vector<LineCase> kCwCases = {
    // 020001 15000 m in mode 0 -> 150 -> 0150; cover 80 % -> 8 tenths ->
    // 008; low cloud 25 % -> 2.5 -> 3 -> 003; amount 6 -> 006; base 600 m ->
    // 00600; cloud types 30, 35, 38 side by side, the fourth (22) as 022;
    // present weather 2 -> 02; its period -180 -> -3; past weather 6 and 2;
    // state of the ground 12.
    {"FullLine",
     {kSection, N("020001", 15000), N("020010", 80), N("020051", 25), N("020011", 6),
      N("020013", 600), N("020012", 30), N("020012", 35), N("020012", 38), N("020012", 22),
      N("020003", 2), N("004025", -180), N("020004", 6), N("020005", 2), N("020062", 12)},
     "CW 0150 008 003 006 00600 022 303538 02 -3 6 2 12=\n"},
    // Eleven cloud types: 1 2 3 side by side, 4..11 as 3-character groups
    // (24 characters); the twelfth is dropped.
    {"ElevenCloudTypesThenDropped",
     {N("020012", 1), N("020012", 2), N("020012", 3), N("020012", 4), N("020012", 5),
      N("020012", 6), N("020012", 7), N("020012", 8), N("020012", 9), N("020012", 10),
      N("020012", 11), N("020012", 12)},
     Words("CW", 12, {{5, "004005006007008009010011"}, {6, "123"}})},
    // A period before the present weather only sets the mode (020001 not
    // written); word 8 takes the first period after it, once.
    {"PeriodFollowsPresentWeather",
     {N("004025", -10), N("020001", 5000), N("020003", 61), N("004025", 360), N("020003", 2),
      N("004025", 120)},
     Words("CW", 12, {{7, "6102"}, {8, "06"}})},
    // After "008023" the visibility is not written; after the marker it is.
    {"StatisticStopsVisibility", {N("008023", 1), N("020001", 5000), kSection, N("020001", 5000)},
     Words("CW", 12, {{0, "0050"}})},
    {"MissingWeatherAndPeriod", {Miss("020003", 8), Miss("004025", 12)},
     Words("CW", 12, {{7, "//"}, {8, "//"}})},
    {"MissingCover", {Miss("020010", 7), Miss("020051", 7), Miss("020013", 16)},
     Words("CW", 12, {{1, "///"}, {2, "///"}, {4, "/////"}})},
    // Full cover 100 % -> 10 tenths.
    {"FullCover", {N("020010", 100)}, Words("CW", 12, {{1, "010"}})},
    // A missing first cloud type is kept as decoded ("/").
    {"MissingCloudTypeAsDecoded", {Miss("020012", 6), N("020012", 35)},
     Words("CW", 12, {{6, "/35"}})},
};
HOURLY_LINE_TABLE(CwLine, Line8OfBufr, "CW", 12, kCwCases);

TEST(CwLine, AttachmentAddsSlashesToTheCloudTypes)
{
    Line8OfBufr line("CW", 12);
    Feed(line, {N("020012", 30)});
    EXPECT_EQ(line.Attachment(), 0);
    EXPECT_EQ(line.GetResult(" ", true), Words("CW", 12, {{6, "30///"}}));
    EXPECT_EQ(line.GetQ1(), std::string(12, '0'));
}

TEST(CwLine, RefusesCharacterData)
{
    Line8OfBufr line("CW", 12);
    EXPECT_THROW(Feed(line, {T("004025", "60")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("008023", "1")}), SomethingWrong);
    Line8OfBufr vis("CW", 12);
    EXPECT_THROW(Feed(vis, {T("020001", "5000")}), SomethingWrong);
}

/* ======================================================================
 * SP line (10 words)
 * ====================================================================== */

const std::vector<LineCase> kSpCases = {
    // Snow depth 12.0 x10 -> 0120; 013195 1.5 x10 -> 015; 020193..020196
    // x100: 0.12 -> 012, 0.05 -> 005, 1.5 -> 150, 0.3 -> 030; 020197 1;
    // 020054 8; 020067 25 -> 025; 020066 5 -> 005.
    {"FullLine",
     {N("013013", 12.0), N("013195", 1.5), N("020193", 0.12), N("020194", 0.05),
      N("020195", 1.5), N("020196", 0.3), N("020197", 1), N("020054", 8), N("020067", 25),
      N("020066", 5)},
     "SP 0120 015 012 005 150 030 1 8 025 005=\n"},
    {"Missing", {Miss("013013", 16), Miss("020193", 10), Miss("020197", 4), Miss("020066", 9)},
     Words("SP", 10, {{0, "////"}, {2, "///"}, {6, "/"}, {9, "///"}})},
    {"OtherCodesIgnored", {N("012001", 300), N("020012", 30)}, Words("SP", 10, {})},
    // An empty character value is a missing one.
    {"EmptyCharacterIsMissing", {T("020067", "")}, Words("SP", 10, {{8, "///"}})},
};
HOURLY_LINE_TABLE(SpLine, Line9OfBufr, "SP", 10, kSpCases);

TEST(SpLine, RefusesCharacterData)
{
    Line9OfBufr line("SP", 10);
    EXPECT_THROW(Feed(line, {T("013013", "12")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("020196", "1")}), SomethingWrong);
}

/* ======================================================================
 * MR lines
 * ====================================================================== */

const std::vector<LineCase> kMrCases = {
    // Every value in tenths, whatever its code: 0.2 -> 2, missing -> /,
    // 1.5 -> 15, a marker of 1 -> 10.
    {"EveryValue",
     {N("013011", 0.2), Miss("013011", 14), N("013011", 1.5), N("002201", 1)},
     "MR 2/1510=\n"},
};
HOURLY_LINE_TABLE(MrLine, Line10OfBufr, "MR", 1, kMrCases);

TEST(MrLine, RefusesCharacterData)
{
    Line10OfBufr line("MR", 1);
    EXPECT_THROW(Feed(line, {T("013011", "2")}), SomethingWrong);
}

/* The hourly MR line: 60 words, only word 0 is ever written. */
std::string HourMr(const std::string& word0)
{
    return Words("MR", 60, {{0, word0}});
}

const std::vector<LineCase> kMrHourCases = {
    // 0.2, missing and 1.5 mm run together as 2 / 15; other codes add
    // nothing.
    {"AmountsRunTogether",
     {kSection, N("013011", 0.2), Miss("013011", 14), N("004025", 1), N("013011", 1.5)},
     HourMr("2/15")},
    {"NothingWithoutAmounts", {kSection, N("004025", -1)}, HourMr("")},
};
HOURLY_LINE_TABLE(MrHourLine, Line10OfBufrForHour, "MR", 60, kMrHourCases);

TEST(MrHourLine, RefusesCharacterDataWhateverItsCode)
{
    Line10OfBufrForHour line("MR", 60);
    EXPECT_THROW(Feed(line, {T("001015", "STATION")}), SomethingWrong);
    EXPECT_THROW(Feed(line, {T("013011", "2")}), SomethingWrong);
}

/* ======================================================================
 * MW line (1 word)
 * ====================================================================== */

const std::vector<LineCase> kMwCases = {
    {"OneText", {T("020212", "RAIN")}, "MW RAIN=\n"},
    {"TwoTextsSideBySide", {T("020212", "RAIN"), T("020212", " SNOW")}, "MW RAIN SNOW=\n"},
    {"OnlyNulGivesPlaceholder", {T("020212", std::string(4, '\0'))}, "MW //,.=\n"},
    {"NumericGivesPlaceholder", {N("020212", 5)}, "MW //,.=\n"},
    {"EmptyTextGivesPlaceholder", {T("020212", "")}, "MW //,.=\n"},
    // NUL octets inside are dropped, the two sides joined.
    {"NulInsideJoined", {T("020212", std::string("AB\0\0CD", 6))}, "MW ABCD=\n"},
    {"OtherCodesIgnored", {T("020211", "FOG"), N("013011", 1)}, "MW //=\n"},
};
HOURLY_LINE_TABLE(MwLine, Line11OfBufr, "MW", 1, kMwCases);

TEST(MwLine, KeepsTheFirst2048Characters)
{
    // 3000 characters with NULs spread in: 2048 non-NUL characters are kept.
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += (i % 10 == 9) ? '\0' : static_cast<char>('a' + i % 9);
    }
    std::string expected;
    for (char c : text) {
        if (c != '\0' && expected.size() < 2048) {
            expected += c;
        }
    }
    Line11OfBufr line("MW", 1);
    Feed(line, {T("020212", text)});
    EXPECT_EQ(line.GetResult(" ", true), "MW " + expected + "=\n");
}

/* ======================================================================
 * Quality marks: whatever marks the items carry, the rows keep their
 * initial '0', '0' and '9' for every word.
 * ====================================================================== */

template <class L>
void ExpectInitialMarks(const std::string& id, unsigned count, const std::vector<Item>& items)
{
    L line(id, count);
    Feed(line, items);
    EXPECT_EQ(line.GetQ1(), std::string(count, '0')) << id;
    EXPECT_EQ(line.GetQ2(), std::string(count, '0')) << id;
    EXPECT_EQ(line.GetQ3(), std::string(count, '9')) << id;
}

TEST(HourlyLineMarks, QualityCharactersNeverShow)
{
    const std::string q = "1A/";
    ExpectInitialMarks<Line1OfBufr>(
        "", 9, {N("001001", 54, 7, q), N("001002", 511, 10, q), N("033035", 1, 4, q),
                N("033035", 2, 4, q), N("004006", 0, 6, q)});
    ExpectInitialMarks<Line2OfBufr>("PP", 8,
                                    {N("010004", 101325, 14, q), N("008023", 2, 6, q),
                                     N("010004", 102000, 14, q), N("004004", 9, 5, q),
                                     N("004005", 15, 6, q)});
    ExpectInitialMarks<Line3OfBufr>("TH", 13,
                                    {N("012001", 298.5, 16, q), N("013007", 5, 7, q),
                                     N("004004", 15, 5, q), N("004005", 0, 6, q)});
    ExpectInitialMarks<Line4OfBufr>("RE", 8, {N("013019", 1.5, 14, q), N("004024", -1, 12, q)});
    ExpectInitialMarks<Line5OfBufr>("WI", 16, {N("004025", -2, 12, q), N("011001", 355, 9, q)});
    ExpectInitialMarks<Line6OfBufr>("DT", 19, {kSection, N("012061", 290.2, 16, q)});
    ExpectInitialMarks<Line7OfBufr>("VV", 4, {N("004025", -1, 12, q), N("020001", 850, 18, q)});
    ExpectInitialMarks<Line8OfBufr>("CW", 12, {N("020012", 30, 6, q), N("020003", 2, 8, q)});
    ExpectInitialMarks<Line9OfBufr>("SP", 10, {N("013013", 12.0, 16, q)});
    ExpectInitialMarks<Line10OfBufr>("MR", 1, {N("013011", 0.2, 14, q)});
    ExpectInitialMarks<Line10OfBufrForHour>("MR", 60, {N("013011", 0.2, 14, q)});
    ExpectInitialMarks<Line11OfBufr>("MW", 1, {T("020212", "RAIN", q)});
}

/* ======================================================================
 * Odd input: a line never crashes; it may only refuse an item with
 * SomethingWrong. Every code the hourly lines know is offered with
 * hostile numbers, widths and character data, in one long stream per line.
 * ====================================================================== */


const std::vector<std::string> kHourlyCodes = {
    "002201", "001001", "001002", "004001", "004002", "004003", "004004", "004005", "004006",
    "005001", "006001", "007030", "007031", "002207", "033035", "008023", "010004", "010051",
    "010061", "010062", "026195", "026196", "012001", "012011", "012012", "012197", "012016",
    "012017", "012003", "013003", "013007", "013004", "004024", "013019", "013020", "013021",
    "013022", "013023", "013033", "004025", "011001", "011002", "011010", "011042", "011046",
    "012061", "012013", "012030", "020001", "020010", "020051", "020011", "020013", "020012",
    "020003", "020004", "020005", "020062", "013013", "013195", "020193", "020194", "020195",
    "020196", "020197", "020054", "020067", "020066", "013011", "020212"};

/* Feeds the items one by one; only SomethingWrong may leave FillLine. The
 * line still renders afterwards. */
template <class L>
void ExpectNoCrash(const std::string& id, unsigned count)
{
    L line(id, count);
    for (const Item& item : OddItems(kHourlyCodes)) {
        try {
            Feed(line, {item});
        } catch (const SomethingWrong&) {
            // refusing malformed input is allowed
        }
    }
    const std::string text = line.GetResult(" ", true);
    EXPECT_EQ(text.substr(0, id.size()), id);
    EXPECT_EQ(text.substr(text.size() - 2), "=\n");
}

TEST(HourlyLineOddInput, NeverCrashes)
{
    ExpectNoCrash<Line1OfBufr>("", 9);
    ExpectNoCrash<Line2OfBufr>("PP", 8);
    ExpectNoCrash<Line3OfBufr>("TH", 13);
    ExpectNoCrash<Line4OfBufr>("RE", 8);
    ExpectNoCrash<Line5OfBufr>("WI", 16);
    ExpectNoCrash<Line6OfBufr>("DT", 19);
    ExpectNoCrash<Line7OfBufr>("VV", 4);
    ExpectNoCrash<Line8OfBufr>("CW", 12);
    ExpectNoCrash<Line9OfBufr>("SP", 10);
    ExpectNoCrash<Line10OfBufr>("MR", 1);
    ExpectNoCrash<Line10OfBufrForHour>("MR", 60);
    ExpectNoCrash<Line11OfBufr>("MW", 1);
}

}  // namespace
