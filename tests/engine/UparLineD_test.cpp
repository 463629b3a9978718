// TEMP part D line: the frame words, where the significant temperature and
// wind chains start (the first level above 100 hPa), level numbering, the caps
// of 18 and 21 levels, levels with both flags, interleaved levels with their
// own times in 65656 and 67676, and missing values. Expected texts are worked
// out by hand from the level values; the comments give the arithmetic.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LineHarness.h"
#include "UparLineD.h"
#include "UparSounding.h"

using namespace sounding;

namespace {

const int kWords = 15;

std::string RunD(const std::vector<Item>& items)
{
    LineDOfUpar line("", kWords);
    Feed(line, items);
    return line.GetResult(" ", true);
}

/* Launch at 12:mm:ss: date word "12", launch hour word "812mm". */
std::vector<Item> LaunchAt(double minute, double second)
{
    return {N("008021", 18, 5), N("004004", 12, 5), N("004005", minute, 6),
            N("004006", second, 6)};
}

TEST(UparLineD, EmptyLineIsAllSlashes)
{
    EXPECT_EQ(RunD({}), "// // // // // // // // // // // // // // //=\n");
}

TEST(UparLineD, FrameWords)
{
    const std::vector<Item> items = {
        N("001192", 1, 8), N("001001", 54, 7),  N("001002", 511, 10), N("002011", 80, 8),
        N("002013", 0, 4), N("002014", 8, 7),   N("002003", 3, 4),    N("008021", 18, 5),
        N("004003", 10, 6), N("004004", 23, 5), N("004005", 15, 6),   N("004006", 7, 6),
    };
    // sr 0, rara 80 (a type below 200 is written as it is; it used to give 32
    // by a text comparison), sasa 08.
    EXPECT_EQ(RunD(items), "TTDD 10233 54511 // // // 31313 08008 82315 // // // // // //=\n");
}

TEST(UparLineD, WorkedExampleFourWindLevels)
{
    // 100.0 hPa does not start the chain; 90 hPa 273 degrees 15.4 m/s is
    // 11900 27515; 70 hPa 280 degrees 20 m/s 22700 28020; 50 hPa without wind
    // 33500 /////.
    const std::vector<Level> levels = {
        Wind(10000, 280, 20.0), Wind(9000, 273, 15.4), Wind(7000, 280, 20.0),
        Wind(5000, kMissing, kMissing),
    };
    EXPECT_EQ(RunD(Items(levels)),
              "// // // // 21212 11900 27515 22700 28020 33500 ///// // // // // // // // // //=\n");
}

TEST(UparLineD, TemperatureDisplacementExample)
{
    // Launch 12:15:30, time base 930. Level 1 at 50 hPa, -60.0 C, depression
    // 5.0 (60150); 1800 s (0 2730); +0.123 and +1.234 degrees (012 3, 1234).
    // Level 2 at 30 hPa, -55.0 C, depression 15.0 (55165); 2400 s (0 3330);
    // -0.05 and -0.123 degrees (505 0, 5123). A part B level comes first.
    const std::vector<Level> levels = {
        Temp(20000, -40.0, -45.0).At(1500).Shift(0.1, 0.1),
        Temp(5000, -60.0, -65.0).At(1800).Shift(0.123, 1.234),
        Temp(3000, -55.0, -70.0).At(2400).Shift(-0.05, -0.123),
    };
    const std::map<int, std::string> words = {
        {1, "12"},     {3, "11500 60150 22300 55165"},
        {8, "81215"},  {9, "61616"}, {10, "00930"}, {11, "65656"},
        {12, "11012 31234 02730 22505 05123 03330"},
    };
    EXPECT_EQ(RunD(Join({LaunchAt(15, 30), Items(levels)})), Render(words, kWords));
}

TEST(UparLineD, WindDisplacementExample)
{
    // Launch 12:10:30, time base 630. Wind level 1: 2400 s (0 3030), 0.12345
    // and -0.04321 degrees (012 3, 5043). Level 2: 2460 s (0 3090), 0.13001
    // and 0.00999 degrees (013 0, 0010).
    const std::vector<Level> levels = {
        Wind(8000, 250, 20).At(2400).Shift(0.12345, -0.04321),
        Wind(6000, 255, 25).At(2460).Shift(0.13001, 0.00999),
    };
    const std::map<int, std::string> words = {
        {1, "12"},
        {4, "21212"},
        {5, "11800 25020 22600 25525"},
        {8, "81210"},
        {13, "67676"},
        {14, "11012 35043 03030 22013 00010 03090"},
    };
    EXPECT_EQ(RunD(Join({LaunchAt(10, 30), Items(levels)})), Render(words, kWords));
}

struct StartCase {
    const char* name;
    std::vector<double> pa; /* pressures of the temperature levels, in order */
    const char* word3;
};

// A chain starts at its first level below 100 hPa in whole hPa and then
// takes every level; a level without a pressure is skipped (after the start
// it used to be written as nn///).
TEST(UparLineD, WhereTheTemperatureChainStarts)
{
    const std::vector<StartCase> cases = {
        {"99.4 hPa starts it", {9940}, "11994 50110"},
        {"99.5 and 100.4 hPa do not", {9950, 10040, 9000}, "11900 50110"},
        {"missing pressures are skipped", {kMissing, 9000, kMissing, 750},
         "11900 50110 22075 50110"},
        {"after the start 120.3 hPa is taken", {9000, 12030, 8500},
         "11900 50110 22203 50110 33850 50110"},
        {"part B levels only", {100000, 50000}, "//"},
    };
    for (const StartCase& c : cases) {
        std::vector<Level> levels;
        for (double pa : c.pa) {
            levels.push_back(Temp(pa, -50.0, -51.0));  // -50.0 C depression 1.0: 50110
        }
        const std::string text = RunD(Items(levels));
        EXPECT_EQ(text, "// // // " + std::string(c.word3) + " // // // // // // // // // // //=\n")
            << c.name;
    }
}

// Levels run 11 ... 99, 11 ... 99; the 19th is not reported, and levels 17
// and 18 have no displacement group.
TEST(UparLineD, TemperatureLevelNumbersAndCapsOf18And16)
{
    std::vector<Level> levels;
    for (int k = 1; k <= 19; ++k) {
        // (100 - 5k) hPa; k thousandths of a degree both ways; 60k s.
        levels.push_back(
            Temp(10000 - 500 * k, -50.0, -51.0).At(60 * k).Shift(0.001 * k, 0.001 * k));
    }
    const std::map<int, std::string> words = {
        {3, "11950 50110 22900 50110 33850 50110 44800 50110 55750 50110 66700 50110"
            " 77650 50110 88600 50110 99550 50110 11500 50110 22450 50110 33400 50110"
            " 44350 50110 55300 50110 66250 50110 77200 50110 88150 50110 99100 50110"},
        {9, "61616"},
        {10, "00000"},
        {11, "65656"},
        {12, "11000 10001 00060 22000 20002 00120 33000 30003 00180 44000 40004 00240"
             " 55000 50005 00300 66000 60006 00360 77000 70007 00420 88000 80008 00480"
             " 99000 90009 00540 11001 00010 00600 22001 10011 00660 33001 20012 00720"
             " 44001 30013 00780 55001 40014 00840 66001 50015 00900 77001 60016 00960"},
    };
    EXPECT_EQ(RunD(Items(levels)), Render(words, kWords));
}

// Levels run 11 ... 99 twice, then 11, 22, 33; the 22nd is not reported.
TEST(UparLineD, WindLevelNumbersAndCapOf21)
{
    std::vector<Level> levels;
    for (int k = 1; k <= 22; ++k) {
        levels.push_back(Wind(10000 - 400 * k, 90, k));  // (100 - 4k) hPa, 90 degrees, k m/s
    }
    const std::map<int, std::string> words = {
        {4, "21212"},
        {5, "11960 09001 22920 09002 33880 09003 44840 09004 55800 09005 66760 09006"
            " 77720 09007 88680 09008 99640 09009 11600 09010 22560 09011 33520 09012"
            " 44480 09013 55440 09014 66400 09015 77360 09016 88320 09017 99280 09018"
            " 11240 09019 22200 09020 33160 09021"},
    };
    EXPECT_EQ(RunD(Items(levels)), Render(words, kWords));
}

// A level flagged both as significant temperature and wind level is in both
// lists and both displacement sections (it used to be a wind level only).
TEST(UparLineD, LevelWithBothFlagsInBothLists)
{
    const std::vector<Level> levels = {
        Both(5000, -60.0, -65.0, 250, 20).At(1800).Shift(0.123, 1.234),
    };
    const std::map<int, std::string> words = {
        {1, "12"},     {3, "11500 60150"}, {4, "21212"},  {5, "11500 25020"},
        {8, "81215"},  {9, "61616"},       {10, "00930"}, {11, "65656"},
        {12, "11012 31234 02730"},         {13, "67676"}, {14, "11012 31234 02730"},
    };
    EXPECT_EQ(RunD(Join({LaunchAt(15, 30), Items(levels)})), Render(words, kWords));
}

// Temperature and wind levels in turn: each group carries its own level's
// time, although that level's 004086 comes while the level before (of the
// other kind) is still the current one. A level flagged as neither is passed
// over.
TEST(UparLineD, InterleavedLevelsKeepTheirOwnTimes)
{
    const std::vector<Level> levels = {
        Both(20000, -40.0, -45.0, 250, 20).At(1500),
        Temp(8000, -60.0, -65.0).At(1800).Shift(0.001, 0.002),  // 2730; 000 1, 0002
        Wind(7000, 250, 20).At(1860).Shift(0.003, 0.004),       // 2790; 000 3, 0004
        Temp(6500, -50.0, -51.0).Flags(0).At(1890).Shift(0.5, 0.5),
        Temp(6000, -55.0, -70.0).At(1920).Shift(0.005, 0.006),  // 2850; 000 5, 0006
        Wind(5000, 255, 25).At(1980).Shift(0.007, 0.008),       // 2910; 000 7, 0008
    };
    const std::map<int, std::string> words = {
        {1, "12"},
        {3, "11800 60150 22600 55165"},
        {4, "21212"},
        {5, "11700 25020 22500 25525"},
        {8, "81215"},
        {9, "61616"},
        {10, "00930"},
        {11, "65656"},
        {12, "11000 10002 02730 22000 50006 02850"},
        {13, "67676"},
        {14, "11000 30004 02790 22000 70008 02910"},
    };
    EXPECT_EQ(RunD(Join({LaunchAt(15, 30), Items(levels)})), Render(words, kWords));
}

// An item that comes twice within one level is written once: the launch-time
// group and the displacement groups (with their times) stand once.
TEST(UparLineD, RepeatedItemsOfALevelAreWrittenOnce)
{
    // Launch 12:15:30 (930). 90 hPa -60.0 C depression 5.0; 60 s (0 0990);
    // 0.01 degree both ways (001 0, 0010). Wind level 80 hPa 255 degrees 10 m/s
    // (25510); 120 s (0 1050); 0.02 degree both ways (002 0, 0020).
    const Level temp = Temp(9000, -60.0, -65.0).At(60).Shift(0.01, 0.01);
    const Level wind = Wind(8000, 255, 10).At(120).Shift(0.02, 0.02);
    const std::vector<Item> items =
        Join({LaunchAt(15, 30), Twice(Items(temp), {"005015", "006015", "012101"}),
              Twice(Items(wind), {"005015", "006015"})});
    const std::map<int, std::string> words = {
        {1, "12"},     {3, "11900 60150"}, {4, "21212"},  {5, "11800 25510"},
        {8, "81215"},  {9, "61616"},       {10, "00930"}, {11, "65656"},
        {12, "11001 00010 00990"},         {13, "67676"}, {14, "11002 00020 01050"},
    };
    EXPECT_EQ(RunD(items), Render(words, kWords));
}

// The launch hour is not a minute: without a minute item the time base is
// the second alone (0 * 60 + 15 = 15), so the launch word is 00015 and a
// level 60 s after launch has the time 0075.
TEST(UparLineD, LaunchWithoutMinute)
{
    const std::vector<Item> launch = {N("008021", 18, 5), N("004004", 23, 5), N("004006", 15, 6)};
    const Level level = Temp(9000, -60.0, -65.0).At(60).Shift(0.01, 0.01);
    const std::map<int, std::string> words = {
        {1, "23"},     {3, "11900 60150"}, {8, "823"},    {9, "61616"},
        {10, "00015"}, {11, "65656"},      {12, "11001 00010 00075"},
    };
    EXPECT_EQ(RunD(Join({launch, Items(level)})), Render(words, kWords));
}

// Odd items: empty character data is a missing value; a value beyond the
// int range is missing (a pressure so is skipped, a temperature gives
// slashes); character data where a scaled number belongs throws
// SomethingWrong and leaves the words as they were.
TEST(UparLineD, OddItemsGiveSlashesOrThrow)
{
    const std::vector<Item> items = {
        T("001001", ""), T("001002", ""), T("002011", ""), N("002013", 7, 4),
        N("008042", 8192, 18), N("007004", 1e12, 40),  // beyond the int range: skipped
        N("008042", 8192, 18), N("007004", 9000, 14), N("012101", 1e12, 40),
        N("012103", 210.15, 16),
    };
    LineDOfUpar line("", kWords);
    Feed(line, items);
    // 90 hPa, temperature missing: 11900 /////; sr 7, rara missing.
    const std::string expected =
        Render({{2, "/////"}, {3, "11900 /////"}, {6, "31313"}, {7, "7//"}}, kWords);
    EXPECT_EQ(line.GetResult(" ", true), expected);
    EXPECT_THROW(Feed(line, {N("008042", 8192, 18), T("007004", "8000")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", true), expected);
}

struct MissingCase {
    const char* name;
    Level level; /* level 2, after the level of the base below */
    std::map<int, std::string> extra; /* texts appended to the base words */
};

TEST(UparLineD, MissingValues)
{
    // Base: launch 12:15:30 (930); level 1 at 90 hPa, -60.0 C depression 5.0,
    // 255 degrees 10 m/s (25510), 60 s (0 0990), 0.01 degrees both ways
    // (001 0, 0010).
    const Level first = Both(9000, -60.0, -65.0, 255, 10).At(60).Shift(0.01, 0.01);
    const std::map<int, std::string> base = {
        {1, "12"},     {3, "11900 60150"}, {4, "21212"},  {5, "11900 25510"},
        {8, "81215"},  {9, "61616"},       {10, "00930"}, {11, "65656"},
        {12, "11001 00010 00990"},         {13, "67676"}, {14, "11001 00010 00990"},
    };
    const std::vector<MissingCase> cases = {
        // A missing temperature is not 0.0 C: TTTa and DD are slashes.
        {"missing temperature", Temp(8000, kMissing, -65.0), {{3, " 22800 /////"}}},
        {"missing dew point", Temp(8000, -60.0, kMissing), {{3, " 22800 601//"}}},
        // Level 1's direction ends in 5; level 2's speed still gets no 500.
        {"missing direction", Wind(8000, kMissing, 12), {{5, " 22800 //012"}}},
        {"no direction item", Wind(8000, kAbsent, 12), {{5, " 22800 //012"}}},
        {"missing speed", Wind(8000, 255, kMissing), {{5, " 22800 25///"}}},
        {"missing pressure: level skipped", Wind(kMissing, 255, 12).At(120).Shift(0.02, 0.02), {}},
        {"missing time", Temp(8000, -60.0, -65.0).At(kMissing).Shift(0.01, 0.01),
         {{3, " 22800 60150"}, {12, " 22001 00010 10930"}}},
        {"zero time", Temp(8000, -60.0, -65.0).At(0).Shift(0.01, 0.01),
         {{3, " 22800 60150"}, {12, " 22001 00010 10930"}}},
        {"missing displacement counts as none",
         Wind(8000, 255, 12).At(120).Shift(kMissing, kMissing),
         {{5, " 22800 25512"}, {14, " 22000 00000 01050"}}},
        {"missing flags: neither list", Both(8000, -60.0, -65.0, 255, 12).Flags(kMissing), {}},
    };
    for (const MissingCase& c : cases) {
        std::map<int, std::string> words = base;
        for (const auto& w : c.extra) {
            words[w.first] += w.second;
        }
        EXPECT_EQ(RunD(Join({LaunchAt(15, 30), Items(first), Items(c.level)})),
                  Render(words, kWords))
            << c.name;
    }
}

}  // namespace
