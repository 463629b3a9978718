// SYNOP bulletin line: an hourly message is fed value by value, as the
// container does, and the "AAXX" body is compared with texts worked out by
// hand from the coding rules of each group (how, in the comment of each case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineHarness.h"
#include "lineProcess1.h"

namespace {

/* A value of a given section (the count of "002201" markers before it). */
struct SItem {
    int section;
    Item item;
};

/* Station block 54, station 511, manned (type 1), day 25, the given hour
 * (99: the missing hour), closed by a seconds value. */
std::vector<Item> Head(int hour, bool withType = true)
{
    std::vector<Item> head = {N("001001", 54), N("001002", 511)};
    if (withType) {
        head.push_back(N("002001", 1, 2));
    }
    head.push_back(N("004003", 25, 6));
    head.push_back(hour == 99 ? Miss("004004", 5) : N("004004", hour, 5));
    head.push_back(N("004005", 0, 6));
    head.push_back(N("004006", 0, 6));
    return head;
}

/* The head, then the body with a marker "002201" before each new section. */
std::vector<Item> Build(const std::vector<Item>& head, const std::vector<SItem>& body)
{
    std::vector<Item> items = head;
    int section = 0;
    for (const SItem& s : body) {
        while (section < s.section) {
            items.push_back(N("002201", 0, 8));
            ++section;
        }
        items.push_back(s.item);
    }
    return items;
}

std::string Bulletin(const std::vector<Item>& items)
{
    LineFirstOfBufr line("", 26);
    Feed(line, items);
    return line.GetHorResult();
}

std::string Heading(const std::vector<Item>& items)
{
    LineFirstOfBufr line("", 26);
    Feed(line, items);
    return line.GetYYGGTime();
}

/* ---- a whole bulletin ----------------------------------------------------------- */

TEST(SynopLine, WholeBulletinOfAnHourlyMessage)
{
    const std::vector<SItem> body = {
        {0, N("007030", 31.3)},             // height class 1
        {1, N("010004", 101325)},           // 10132.5 -> 10133 -> 0133
        {1, N("010051", 102010)},           // 10201 -> 0201
        {1, N("010061", -150)},             // -15: falling (7), 015
        {1, N("010062", -320)},             // not used at 06 outside the region
        {3, N("012001", 298.5)},            // 253
        {3, N("012003", 271.0)},            // -22: sign 1, 022
        {3, N("012017", 268.0)},            // -52: 333 21052
        {4, N("013021", 12.5)},             // 125 tenths -> RRR 012, iR 1 at 06
        {7, N("011001", 90)},  {7, N("011002", 3.0)},
        {7, N("011001", 180)}, {7, N("011002", 4.0)},
        {7, N("011001", 225)}, {7, N("011002", 4.6)}, // third: dd 22, ff 05
        {19, N("020001", 15000)},           // 150 hm -> 50 + 15 = 65
        {22, N("020010", 75)},              // 7 tenths -> 6 oktas
        {22, N("020011", 5)},
        {22, N("020012", 8)}, {22, N("020012", 4)}, {22, N("020012", 2)},
        {22, N("020013", 800)},             // 600..999 m: h 5
        {31, N("020003", 61)}, {31, N("004025", 360)},
        {31, N("020004", 6)},  {31, N("020005", 2)},
    };
    // iR 1, iX 1 (manned, full weather group), h 5, VV 65; N 6, dd 22, ff 05.
    EXPECT_EQ(Bulletin(Build(Head(6), body)),
              "AAXX 25061 \n"
              "54511 11565 62205 10253 21022 30133 40201 57015 60121 76162 85842 333 21052"
              "=\nNNNN\n");
    EXPECT_EQ(Heading(Build(Head(6), body)), "2506");
}

/* ---- groups of section 1 -------------------------------------------------------- */

struct GroupCase {
    const char* name;
    int hour;
    std::vector<SItem> body;
    /* The text after "54511 " and before "=". */
    const char* expected;
};

class SynopGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SynopGroups, WritesTheGroup)
{
    const GroupCase& c = GetParam();
    const std::string hh = c.hour == 99 ? "//" : (c.hour < 10 ? "0" : "") + std::to_string(c.hour);
    EXPECT_EQ(Bulletin(Build(Head(c.hour), c.body)),
              "AAXX 25" + hh + "1 \n54511 " + c.expected + "=\nNNNN\n");
}

const GroupCase kGroupCases[] = {
    // Nothing beyond the head: iR iX h VV and N dd ff all missing.
    {"Empty", 6, {}, "///// /////"},

    // Temperatures: tenths of a degree from 273.2 K, sign figure 1 below zero.
    {"AirTemperatureAndDewPoint", 6,
     {{3, N("012001", 298.5)}, {3, N("012003", 271.0)}},
     "///// ///// 10253 21022"},
    {"TemperatureGroupsInMessageOrder", 6,
     {{3, N("012003", 271.0)}, {3, N("012001", 298.5)}},
     "///// ///// 21022 10253"},
    // A missing temperature is a missing group body, never a made-up 0.
    {"MissingTemperatures", 6,
     {{3, Miss("012001", 16)}, {3, Miss("012003", 16)}},
     "///// ///// 1//// 2////"},
    // 273.17 K is -0.3 tenths, printed "-0": written as 0.
    {"RoundedMinusZero", 6, {{3, N("012001", 273.17)}}, "///// ///// 10000"},
    {"TemperatureOutsideSection3", 6, {{2, N("012001", 298.5)}}, "///// /////"},

    // Pressures: tenths of hPa, last four figures; 3PPPP for class 2 or a
    // main hour, 4PPPP for class 1 only.
    {"Class1MainHour", 6,
     {{0, N("007030", 31.3)}, {1, N("010004", 101325)}, {1, N("010051", 102010)}},
     "///// ///// 30133 40201"},
    {"Class1IntermediateHour", 3,
     {{0, N("007030", 31.3)}, {1, N("010004", 101325)}, {1, N("010051", 102010)}},
     "///// ///// 40201"},
    // 85012 Pa: 8501.2 -> 8501.
    {"Class2EveryHour", 3,
     {{0, N("007030", 1600)}, {1, N("010004", 85012)}, {1, N("010051", 102010)}},
     "///// ///// 38501"},
    {"Height1500IsClass1", 3,
     {{0, N("007030", 1500)}, {1, N("010004", 85012)}, {1, N("010051", 102010)}},
     "///// ///// 40201"},
    {"Height1501IsClass2", 3,
     {{0, N("007030", 1501)}, {1, N("010004", 85012)}, {1, N("010051", 102010)}},
     "///// ///// 38501"},
    {"NoHeightMainHour", 6,
     {{1, N("010004", 101325)}, {1, N("010051", 102010)}},
     "///// ///// 30133"},
    {"NoHeightIntermediateHour", 3,
     {{1, N("010004", 101325)}, {1, N("010051", 102010)}},
     "///// /////"},
    // A missing height reads as 0 m: class 1.
    {"MissingHeightIsClass1", 3,
     {{0, Miss("007030", 15)}, {1, N("010004", 85012)}, {1, N("010051", 102010)}},
     "///// ///// 40201"},
    // A missing station pressure fills its group with slashes as the
    // sea-level pressure does.
    {"MissingStationPressure", 6,
     {{0, N("007030", 31.3)}, {1, Miss("010004", 14)}, {1, N("010051", 102010)}},
     "///// ///// 3//// 40201"},
    {"MissingSeaLevelPressure", 6,
     {{0, N("007030", 31.3)}, {1, N("010004", 101325)}, {1, Miss("010051", 14)}},
     "///// ///// 30133 4////"},
    {"OnlyTheFirstStationPressure", 6,
     {{1, N("010004", 101325)}, {1, N("010004", 99000)}},
     "///// ///// 30133"},

    // 5appp: tenths of hPa; 2 rising, 4 steady, 7 falling, magnitude in 3.
    {"TendencyRising", 6, {{1, N("010061", 150)}}, "///// ///// 52015"},
    {"TendencySteady", 6, {{1, N("010061", 0)}}, "///// ///// 54000"},
    {"TendencyFalling", 6, {{1, N("010061", -150)}}, "///// ///// 57015"},
    // A missing change is written as missing, not as a steady 000.
    {"TendencyMissing", 6, {{1, Miss("010061", 14)}}, "///// ///// 5////"},

    // iR and 6RRR1: 12.5 mm is 125 tenths, RRR 012; 0.3 mm gives 993.
    {"SixHourRainMainHour", 6, {{4, N("013021", 12.5)}}, "1//// ///// 60121"},
    {"SixHourRainIntermediateHour", 3, {{4, N("013021", 12.5)}}, "3//// /////"},
    {"SixHourRainZero", 6, {{4, N("013021", 0)}}, "3//// /////"},
    {"SixHourRainTrace", 6, {{4, N("013021", 0.3)}}, "1//// ///// 69931"},
    {"SixHourRainMissing", 6, {{4, Miss("013021", 14)}}, "3//// /////"},
    {"SixHourRainMissingHour", 99, {{4, N("013021", 12.5)}}, "3//// /////"},

    // iX and 7wwW1W2 for a manned station (iX 1 with the group, 2 without).
    {"WeatherFull", 6,
     {{31, N("020003", 61)}, {31, N("004025", 360)}, {31, N("020004", 6)}, {31, N("020005", 2)}},
     "/1/// ///// 76162"},
    // The period does not match the hour: ww alone, W1W2 as "//".
    {"WeatherPeriodMismatch", 6,
     {{31, N("020003", 61)}, {31, N("004025", 180)}, {31, N("020004", 6)}, {31, N("020005", 2)}},
     "/1/// ///// 761//"},
    {"WeatherOnlyPastWeather", 9,
     {{31, N("020003", 0)}, {31, N("004025", 180)}, {31, N("020004", 6)}, {31, N("020005", 2)}},
     "/1/// ///// 70062"},
    {"WeatherNothingToReport", 6,
     {{31, N("020003", 0)}, {31, N("004025", 360)}, {31, N("020004", 0)}, {31, N("020005", 0)}},
     "/2/// /////"},
    {"WeatherAtAnOddHour", 1,
     {{31, N("020003", 61)}, {31, N("004025", 360)}, {31, N("020004", 6)}, {31, N("020005", 2)}},
     "/2/// /////"},
    {"WeatherMissingTypeCountsAsManned", 6,
     {{0, Miss("002001", 2)}, {31, N("020003", 61)}, {31, N("004025", 360)},
      {31, N("020004", 6)}, {31, N("020005", 2)}},
     "/1/// ///// 76162"},

    // h, VV, N, dd, ff.
    {"CloudBaseVisibilityAndCover", 6,
     {{19, N("020001", 15000)}, {22, N("020010", 75)}, {22, N("020013", 800)}},
     "//565 6////"},
    // The first cloud-base height alone is h.
    {"OnlyTheFirstCloudBase", 6,
     {{22, N("020013", 800)}, {22, N("020013", 2600)}}, "//5// /////"},
    {"OnlyTheFirstVisibility", 6,
     {{19, N("020001", 5000)}, {19, N("020001", 30000)}}, "///50 /////"},
    // Missing: h "/", VV "//", N "9" (sky not discernible).
    {"MissingCloudBaseVisibilityAndCover", 6,
     {{19, Miss("020001", 13)}, {22, Miss("020010", 7)}, {22, Miss("020013", 11)}},
     "///// 9////"},
    // Only the third direction of section 7 and the speeds that follow it.
    {"WindOfTheThirdDirection", 6,
     {{7, N("011001", 90)}, {7, N("011002", 3.0)}, {7, N("011001", 180)},
      {7, N("011002", 4.0)}, {7, N("011001", 225)}, {7, N("011002", 4.6)},
      {7, N("011001", 270)}, {7, N("011002", 9.0)}},
     "///// /2205"},
    {"WindCalm", 6, {{7, N("011001", 0)}, {7, N("011001", 0)}, {7, N("011001", 0)}, {7, N("011002", 0)}},
     "///// /0000"},
    // A missing direction keeps the two places of dd.
    {"WindMissingDirection", 6,
     {{7, N("011001", 90)}, {7, N("011001", 180)}, {7, Miss("011001", 9)}, {7, N("011002", 4.6)}},
     "///// ///05"},
    {"WindOutsideSection7", 6,
     {{6, N("011001", 90)}, {6, N("011001", 180)}, {6, N("011001", 225)}, {6, N("011002", 4.6)}},
     "///// /////"},

    // 8NhCLCMCH.
    {"CloudGroup", 6,
     {{22, N("020011", 5)}, {22, N("020012", 8)}, {22, N("020012", 4)}, {22, N("020012", 2)},
      {22, N("020012", 7)}},
     "///// ///// 85842"},
    {"CloudGroupTypesAbove9", 6,
     {{22, N("020011", 5)}, {22, N("020012", 35)}, {22, N("020012", 20)}, {22, N("020012", 11)}},
     "///// ///// 85///"},
    {"CloudGroupMissingType", 6,
     {{22, N("020011", 5)}, {22, Miss("020012", 6)}, {22, N("020012", 4)}, {22, N("020012", 2)}},
     "///// ///// 85/42"},
    {"CloudGroupNoCloud", 6,
     {{22, N("020011", 0)}, {22, N("020012", 8)}, {22, N("020012", 4)}, {22, N("020012", 2)}},
     "///// /////"},
    {"CloudGroupMissingAmount", 6,
     {{22, Miss("020011", 4)}, {22, N("020012", 8)}, {22, N("020012", 4)}, {22, N("020012", 2)}},
     "///// /////"},
    {"CloudTypesBeforeTheAmount", 6,
     {{22, N("020012", 8)}, {22, N("020012", 4)}, {22, N("020012", 2)}, {22, N("020011", 5)}},
     "///// ///// 85"},
};

INSTANTIATE_TEST_SUITE_P(SynopLine, SynopGroups, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SynopLine, StationTypeDecidesTheWeatherIndicator)
{
    const std::vector<SItem> full = {
        {31, N("020003", 61)}, {31, N("004025", 360)}, {31, N("020004", 6)}, {31, N("020005", 2)}};
    const std::vector<SItem> none = {
        {31, N("020003", 0)}, {31, N("004025", 360)}, {31, N("020004", 0)}, {31, N("020005", 0)}};
    std::vector<Item> automatic = Head(6);
    automatic[2] = N("002001", 0, 2);
    // Automatic station: 4 with the weather group, 5 without.
    EXPECT_EQ(Bulletin(Build(automatic, full)), "AAXX 25061 \n54511 /4/// ///// 76162=\nNNNN\n");
    EXPECT_EQ(Bulletin(Build(automatic, none)), "AAXX 25061 \n54511 /5/// /////=\nNNNN\n");
    // Without a station type the station counts as automatic.
    EXPECT_EQ(Bulletin(Build(Head(6, false), full)), "AAXX 25061 \n54511 /4/// ///// 76162=\nNNNN\n");
    // Without present weather the indicator is missing.
    EXPECT_EQ(Bulletin(Build(Head(6), {{31, N("020004", 6)}})), "AAXX 25061 \n54511 ///// /////=\nNNNN\n");
}

/* ---- section 3 by hour and region ------------------------------------------------ */

struct Section3Case {
    const char* name;
    int hour;
    double block;
    Item station; /* "001002" */
    const char* iiiii;
    /* The text after the section-1 groups and before "=". */
    const char* expected;
};

/* 24-hour pressure change -3.2 hPa -> -3 -> 53; "012197" -5 -> 55 (the 0
 * group 05355); maximum 303.4 K -> 302 (10302); minimum 268.0 K -> -52
 * (21052); ground minimum 270.2 K -> -30 (31030); 24-hour rain 30.2 mm ->
 * 302 tenths (70302). "012197" stands after the extremes in the message: the
 * 0 group takes its figures all the same. */
std::vector<SItem> Section3Body()
{
    return {
        {1, N("010062", -320)},
        {3, N("012016", 303.4)},
        {3, N("012017", 268.0)},
        {3, N("012197", -5)},
        {4, N("013023", 30.2)},
        {16, N("012013", 270.2)},
    };
}

class SynopSection3 : public ::testing::TestWithParam<Section3Case> {};

TEST_P(SynopSection3, WritesTheGroupsOfTheHour)
{
    const Section3Case& c = GetParam();
    std::vector<Item> head = Head(c.hour);
    head[0] = N("001001", c.block);
    head[1] = c.station;
    const std::string hh = c.hour == 99 ? "//" : (c.hour < 10 ? "0" : "") + std::to_string(c.hour);
    EXPECT_EQ(Bulletin(Build(head, Section3Body())),
              "AAXX 25" + hh + "1 \n" + c.iiiii + " ///// /////" + c.expected + "=\nNNNN\n");
}

const Section3Case kSection3Cases[] = {
    {"Hour00", 0, 54, N("001002", 511), "54511", " 333 05355 31030 70302"},
    {"Hour03", 3, 52, N("001002", 511), "52511", ""},
    {"Hour06", 6, 54, N("001002", 511), "54511", " 333 21052"},
    {"Hour06Block52", 6, 52, N("001002", 511), "52511", " 333 05355 21052"},
    {"Hour09", 9, 54, N("001002", 511), "54511", ""},
    {"Hour09Block55", 9, 55, N("001002", 511), "55511", " 333 05355"},
    {"Hour12", 12, 54, N("001002", 511), "54511", ""},
    {"Hour12Block56", 12, 56, N("001002", 511), "56511", " 333 05355"},
    {"Hour15", 15, 51, N("001002", 511), "51511", ""},
    {"Hour18", 18, 54, N("001002", 511), "54511", " 333 10302"},
    {"Hour18Block52", 18, 52, N("001002", 511), "52511", " 333 05355 10302"},
    {"Hour21", 21, 54, N("001002", 511), "54511", " 333 70302"},
    {"Hour21Block51", 21, 51, N("001002", 511), "51511", " 333 05355 70302"},
    {"Hour21ListedStation", 21, 57, N("001002", 6), "57006", " 333 05355 70302"},
    {"Hour06ListedStation", 6, 53, N("001002", 68), "53068", " 333 05355 21052"},
    {"Hour21UnlistedNeighbour", 21, 57, N("001002", 7), "57007", " 333 70302"},
    // Matched on the whole number: 570061 only begins with 57006.
    {"Hour21ListedPrefixOnly", 21, 57, T("001002", "0061"), "570061", " 333 70302"},
    {"HourMissing", 99, 52, N("001002", 511), "52511", ""},
    {"Hour01", 1, 52, N("001002", 511), "52511", ""},
};

INSTANTIATE_TEST_SUITE_P(SynopLine, SynopSection3, ::testing::ValuesIn(kSection3Cases),
                         [](const ::testing::TestParamInfo<Section3Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(SynopLine, Section3IsAlwaysOpenedBy333)
{
    // Without a 24-hour pressure change the 0 group is missing; the groups
    // that follow still open section 3.
    const std::vector<SItem> body = {
        {3, N("012197", -5)}, {4, N("013023", 30.2)}, {16, N("012013", 270.2)}};
    EXPECT_EQ(Bulletin(Build(Head(0), body)), "AAXX 25001 \n54511 ///// ///// 333 31030 70302=\nNNNN\n");

    std::vector<Item> regional = Head(18);
    regional[0] = N("001001", 52);
    EXPECT_EQ(Bulletin(Build(regional, {{3, N("012016", 303.4)}})),
              "AAXX 25181 \n52511 ///// ///// 333 10302=\nNNNN\n");
}

TEST(SynopLine, Section3MissingValues)
{
    // Missing pressure and temperature changes give XX; a missing extreme
    // gives slashes; a missing or zero 24-hour rain gives no group.
    const std::vector<SItem> body = {
        {1, Miss("010062", 10)}, {3, Miss("012197", 8)}, {4, Miss("013023", 14)},
        {4, N("013023", 0)}, {16, Miss("012013", 16)}};
    EXPECT_EQ(Bulletin(Build(Head(0), body)), "AAXX 25001 \n54511 ///// ///// 333 0XXXX 3////=\nNNNN\n");
    EXPECT_EQ(Bulletin(Build(Head(18), {{3, Miss("012016", 16)}})),
              "AAXX 25181 \n54511 ///// ///// 333 1////=\nNNNN\n");
}

TEST(SynopLine, Section3CodingOfChanges)
{
    // +12.6 hPa -> 13; +60 hPa caps at 49; -60 hPa -> 99; every 0 group
    // carries the first "012197" figures, +3 -> 03.
    const std::vector<SItem> body = {
        {1, N("010062", 1260)}, {1, N("010062", 6000)}, {1, N("010062", -6000)},
        {3, N("012197", 3)}, {3, N("012197", -60)}};
    EXPECT_EQ(Bulletin(Build(Head(0), body)),
              "AAXX 25001 \n54511 ///// ///// 333 01303 04903 09903=\nNNNN\n");
}

/* ---- heading, station number and recording ----------------------------------------- */

TEST(SynopLine, HeadingTakesTheFirstDayAndHour)
{
    // A second time group without a closing seconds value changes nothing.
    std::vector<Item> head = {N("001001", 54), N("001002", 511), N("004003", 5, 6), N("004004", 6, 5)};
    const std::vector<SItem> body = {{3, N("004003", 24, 6)}, {3, N("004004", 23, 5)},
                                     {3, N("012017", 268.0)}};
    EXPECT_EQ(Bulletin(Build(head, body)), "AAXX 05061 \n54511 ///// ///// 333 21052=\nNNNN\n");
    EXPECT_EQ(Heading(Build(head, body)), "0506");

    // Times after the seconds value are not recorded.
    head.push_back(N("004006", 0, 6));
    EXPECT_EQ(Heading(Build(head, body)), "0506");
}

TEST(SynopLine, MissingHourIs99)
{
    EXPECT_EQ(Heading(Head(99)), "2599");
    // At hour 99 a class-2 station still reports its pressure.
    EXPECT_EQ(Bulletin(Build(Head(99), {{0, N("007030", 1600)}, {1, N("010004", 85012)}})),
              "AAXX 25//1 \n54511 ///// ///// 38501=\nNNNN\n");
}

TEST(SynopLine, MessageWithoutObservationTimeIsWrong)
{
    const std::vector<std::vector<Item>> cases = {
        {},
        {N("001001", 54), N("001002", 511)},
        {N("001001", 54), N("004003", 25, 6)},
        {N("001001", 54), N("004004", 6, 5)},
        // The only day comes after the seconds value closed the time.
        {N("004006", 0, 6), N("004003", 25, 6), N("004004", 6, 5)},
    };
    for (const auto& items : cases) {
        LineFirstOfBufr line("", 26);
        Feed(line, items);
        EXPECT_THROW(line.GetHorResult(), SomethingWrong);
        EXPECT_THROW(line.GetYYGGTime(), SomethingWrong);
    }
}

TEST(SynopLine, StationNumberPieces)
{
    std::vector<Item> noStation = Head(6);
    noStation.erase(noStation.begin() + 1);
    EXPECT_EQ(Bulletin(noStation), "AAXX 25061 \n54 ///// /////=\nNNNN\n");

    // Without a block the station number stands alone; its block "05" is not
    // in the region, so at 18 the maximum opens section 3 itself.
    std::vector<Item> noBlock = Head(18);
    noBlock.erase(noBlock.begin());
    EXPECT_EQ(Bulletin(Build(noBlock, {{1, N("010062", -320)}, {3, N("012016", 303.4)}})),
              "AAXX 25181 \n511 ///// ///// 333 10302=\nNNNN\n");
}

TEST(SynopLine, WithoutMarkersOnlyTheHeadIsRecorded)
{
    // Every value stands in section 0: none of the section rows takes it.
    std::vector<Item> items = Head(6);
    for (const Item& it : {N("007030", 31.3), N("010004", 101325), N("012001", 298.5),
                           N("013021", 12.5), N("011001", 225), N("020001", 15000),
                           N("020003", 61), N("012017", 268.0)}) {
        items.push_back(it);
    }
    EXPECT_EQ(Bulletin(items), "AAXX 25061 \n54511 ///// /////=\nNNNN\n");
}

TEST(SynopLine, CharacterDataWhereANumberIsScaledIsWrong)
{
    LineFirstOfBufr line("", 26);
    Feed(line, Head(6));
    Feed(line, {N("002201", 0, 8), N("002201", 0, 8), N("002201", 0, 8)});
    const std::vector<Item> text = {T("012001", "abc")};
    EXPECT_THROW(Feed(line, text), SomethingWrong);
    // What was recorded before stays.
    EXPECT_EQ(line.GetHorResult(), "AAXX 25061 \n54511 ///// /////=\nNNNN\n");
}

} // namespace
