// TEMP part B line: identification and 31313 groups, significant temperature
// and wind levels (numbering, caps, the 100 hPa boundary, levels with both
// flags), the regional groups 61616, 65656 and 67676 with each level's own
// time, and missing values. Expected texts are worked out by hand from the
// level values; the comments give the arithmetic.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LineHarness.h"
#include "UparLineB.h"
#include "UparSounding.h"

using namespace sounding;

namespace {

const int kWords = 78;

std::string RunB(const std::vector<Item>& items)
{
    LineBOfUpar line("", kWords);
    Feed(line, items);
    return line.GetResult(" ", true);
}

std::string Slashes(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += " //";
    }
    return s;
}

/* A run of levels: the replication factor, then the levels. */
std::vector<Item> Ascent(const std::vector<Level>& levels)
{
    return Join({{N("113000", static_cast<double>(levels.size()), 8)}, Items(levels)});
}

TEST(UparLineB, WorkedExampleTwoTemperatureLevels)
{
    const std::vector<Item> items = {
        N("001192", 1, 8),    N("001001", 54, 7),   N("001002", 511, 10), N("002011", 12, 8),
        N("002013", 7, 4),    N("002014", 8, 7),    N("002003", 3, 4),    N("008021", 18, 5),
        N("004001", 2026, 12), N("004002", 12, 4),  N("004003", 10, 6),   N("004004", 23, 5),
        N("004005", 15, 6),   N("004006", 7, 6),    N("113000", 2, 8),
        N("008042", 139264, 18), N("007004", 100500, 14), N("012101", 290.35, 16),
        N("012103", 286.15, 16),
        N("008042", 8192, 18), N("007004", 92500, 14), N("012101", 286.95, 16),
        N("012103", 283.45, 16),
    };
    // 1005 hPa 17.2 C depression 4.2; 925 hPa 13.8 C depression 3.5; sr 7,
    // rara 12, sasa 08; launch 23:15:07, time base 907.
    const std::string expected = "TTBB 10233 54511 00005 17242 11925 13835" + Slashes(25) +
                                 " 31313 71208 82315 61616 00907" + Slashes(41) + "=\n";
    EXPECT_EQ(RunB(items), expected);
}

TEST(UparLineB, EmptyLineIsAllSlashes)
{
    EXPECT_EQ(RunB({N("010009", 120, 17)}), Render({}, kWords));
}

TEST(UparLineB, WorkedExampleTenWindLevels)
{
    // The tenth level lies at 90 hPa, above the 100 hPa surface: it ends the
    // section without a group.
    const std::vector<Level> levels = {
        Wind(100500, 0, 0),     Wind(95000, 295, 12.4), Wind(90000, 298, 15.0),
        Wind(85000, 292, 20.6), Wind(70000, 275, 25.2), Wind(50000, 263, 31.0),
        Wind(30000, 250, 45.5), Wind(20000, 247, 38.0), Wind(15000, 3, 20.0),
        Wind(9000, 10, 10),
    };
    const std::map<int, std::string> words = {
        {17, "21212"}, {18, "00005"}, {19, "00000"}, {20, "11950"}, {21, "29512"},
        {22, "22900"}, {23, "30015"}, {24, "33850"}, {25, "29021"}, {26, "44700"},
        {27, "27525"}, {28, "55500"}, {29, "26531"}, {30, "66300"},
        {31, "25046 77200 24538 88150 00520"},
    };
    EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords));
}

// Levels 1 to 7 have words of their own, 8 to 25 share word 16; the levels
// run 00, 11 ... 99, 11 ... 99, 11 ... 66; the 26th is not reported.
TEST(UparLineB, TemperatureLevelNumbersAndCapOf25)
{
    std::vector<Level> levels;
    for (int k = 1; k <= 26; ++k) {
        levels.push_back(Temp(101000 - 1000 * k, 0.0, -1.0));  // 1010 - 10k hPa
    }
    // 0.0 C with depression 1.0: 00010.
    const std::map<int, std::string> words = {
        {3, "00000"},  {4, "00010"},  {5, "11990"},  {6, "00010"},  {7, "22980"},
        {8, "00010"},  {9, "33970"},  {10, "00010"}, {11, "44960"}, {12, "00010"},
        {13, "55950"}, {14, "00010"}, {15, "66940"},
        {16, "00010 77930 00010 88920 00010 99910 00010 11900 00010 22890 00010 33880 00010"
             " 44870 00010 55860 00010 66850 00010 77840 00010 88830 00010 99820 00010"
             " 11810 00010 22800 00010 33790 00010 44780 00010 55770 00010 66760 00010"},
        {35, "61616"}, {36, "00000"},
    };
    EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords));
}

// Levels 1 to 7 have words of their own, 8 to 31 share word 31; the levels
// run 00, 11 ... 99 three times, then 11, 22, 33; the 32nd is not reported.
TEST(UparLineB, WindLevelNumbersAndCapOf31)
{
    std::vector<Level> levels;
    for (int k = 1; k <= 32; ++k) {
        levels.push_back(Wind(101000 - 1000 * k, 90, k));  // 1010 - 10k hPa, 90 degrees, k m/s
    }
    const std::map<int, std::string> words = {
        {17, "21212"}, {18, "00000"}, {19, "09001"}, {20, "11990"}, {21, "09002"},
        {22, "22980"}, {23, "09003"}, {24, "33970"}, {25, "09004"}, {26, "44960"},
        {27, "09005"}, {28, "55950"}, {29, "09006"}, {30, "66940"},
        {31, "09007 77930 09008 88920 09009 99910 09010 11900 09011 22890 09012 33880 09013"
             " 44870 09014 55860 09015 66850 09016 77840 09017 88830 09018 99820 09019"
             " 11810 09020 22800 09021 33790 09022 44780 09023 55770 09024 66760 09025"
             " 77750 09026 88740 09027 99730 09028 11720 09029 22710 09030 33700 09031"},
    };
    EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords));
}

struct BoundaryCase {
    const char* name;
    std::vector<double> pa; /* pressures of the temperature levels 1, 2, ... */
    std::map<int, std::string> words;
};

// Every level is compared with 100 hPa, the first level included: the first
// level above it ends the chain; a level without a pressure is skipped and
// the chain goes on. (Levels 1 to 10 used to be written whatever their
// pressure and a missing pressure used to end the chain from level 11 on.)
TEST(UparLineB, TemperatureChainAt100hPa)
{
    const std::vector<BoundaryCase> cases = {
        {"third level at 85 hPa ends the chain",
         {100000, 92500, 8500, 7000},
         {{3, "00000"}, {4, "00010"}, {5, "11925"}, {6, "00010"}}},
        {"exactly 100 hPa is reported",
         {100000, 10000, 9000},
         {{3, "00000"}, {4, "00010"}, {5, "11100"}, {6, "00010"}}},
        {"9950 Pa rounds to 100 hPa, 9949 Pa to 99",
         {100000, 9950, 9949},
         {{3, "00000"}, {4, "00010"}, {5, "11100"}, {6, "00010"}}},
        {"a missing pressure is skipped",
         {100000, kMissing, 92500},
         {{3, "00000"}, {4, "00010"}, {5, "11925"}, {6, "00010"}}},
        {"a later level below 100 hPa does not come back",
         {100000, 9000, 92500},
         {{3, "00000"}, {4, "00010"}}},
        {"a first level above 100 hPa leaves nothing", {8500, 100000}, {}},
    };
    for (const BoundaryCase& c : cases) {
        std::vector<Level> levels;
        for (double pa : c.pa) {
            levels.push_back(Temp(pa, 0.0, -1.0));
        }
        std::map<int, std::string> words = c.words;
        if (!words.empty()) {
            words[35] = "61616";
            words[36] = "00000";
        }
        EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords)) << c.name;
    }
}

// The wind chain is compared from its first level on as well (level 5 at
// 50 hPa used to be written as 44050).
TEST(UparLineB, WindChainAt100hPa)
{
    const std::vector<Level> levels = {
        Wind(100000, 90, 5), Wind(kMissing, 90, 6), Wind(85000, 90, 7),
        Wind(5000, 90, 8),   Wind(20000, 90, 9),
    };
    const std::map<int, std::string> words = {
        {17, "21212"}, {18, "00000"}, {19, "09005"}, {20, "11850"}, {21, "09007"},
    };
    EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords));
}

TEST(UparLineB, NewRunStartsAgainAtLevelOne)
{
    const std::vector<Item> items =
        Join({Ascent({Temp(100000, 0.0, -1.0), Temp(5000, 0.0, -1.0)}), Ascent({Temp(99000, 1.0, 0.0)})});
    // Second run: 990 hPa 1.0 C depression 1.0 appended to words 3 and 4.
    const std::map<int, std::string> words = {
        {3, "0000000990"}, {4, "0001001010"}, {35, "6161661616"}, {36, "0000000000"},
    };
    EXPECT_EQ(RunB(items), Render(words, kWords));
}

// A level flagged both as significant temperature and wind level is in both
// lists and both displacement sections (it used to be a wind level only).
TEST(UparLineB, LevelWithBothFlagsInBothLists)
{
    const std::vector<Level> levels = {
        // 1000 hPa 15.0 C depression 5.0; 180 degrees 3 m/s.
        Both(100000, 15.0, 10.0, 180, 3).Flags(kSurface + kTempFlag + kWindFlag).At(0),
        // 850 hPa 5.0 C depression 2.0; 275 degrees 12 m/s; 300 s after launch
        // (1815 + 300 = 2115); latitude code 12 (001 and 2), longitude
        // -56.78 thousandths: 5057.
        Both(85000, 5.0, 3.0, 275, 12).At(300).Shift(0.01234, -0.05678),
        // -5.0 C: TTTa 051; depression exactly 5.0: 50; latitude -123.45
        // thousandths: 5123; longitude 100 thousandths: 0100; 1815 + 600 = 2415.
        Temp(70000, -5.0, -10.0).At(600).Shift(-0.12345, 0.1),
    };
    const std::map<int, std::string> words = {
        {1, "23"},     {3, "00000"},  {4, "15050"},  {5, "11850"},  {6, "05020"},
        {7, "22700"},  {8, "05150"},  {17, "21212"}, {18, "00000"}, {19, "18003"},
        {20, "11850"}, {21, "27512"}, {34, "82330"}, {35, "61616"}, {36, "01815"},
        {37, "65656"}, {38, "11001"}, {39, "25057"}, {40, "02115"}, {41, "22512"},
        {42, "30100"}, {43, "02415"}, {56, "67676"}, {57, "11001"}, {58, "25057"},
        {59, "02115"},
    };
    EXPECT_EQ(RunB(Join({Launch(), Ascent(levels)})), Render(words, kWords));
}

// Temperature and wind levels in turn: each displacement group carries the
// time of its own level, although that level's 004086 comes while the level
// before (of the other kind) is still the current one. A level flagged as
// neither is passed over by both chains.
TEST(UparLineB, InterleavedLevelsKeepTheirOwnTimes)
{
    const std::vector<Level> levels = {
        Both(100000, 0.0, -1.0, 90, 5).At(0),
        Wind(95000, 90, 5).At(120).Shift(0.001, 0.002),       // 1935; 000 1, 0002
        Temp(94000, 3.0, 2.0).Flags(0).At(150).Shift(0.5, 0.5),
        Temp(92500, 0.0, -1.0).At(180).Shift(0.003, 0.004),   // 1995; 000 3, 0004
        Wind(90000, 90, 5).At(240).Shift(0.005, 0.006),       // 2055; 000 5, 0006
        Temp(85000, 0.0, -1.0).At(300).Shift(0.007, 0.008),   // 2115; 000 7, 0008
    };
    const std::map<int, std::string> words = {
        {1, "23"},     {3, "00000"},  {4, "00010"},  {5, "11925"},  {6, "00010"},
        {7, "22850"},  {8, "00010"},  {17, "21212"}, {18, "00000"}, {19, "09005"},
        {20, "11950"}, {21, "09005"}, {22, "22900"}, {23, "09005"}, {34, "82330"},
        {35, "61616"}, {36, "01815"}, {37, "65656"}, {38, "11000"}, {39, "30004"},
        {40, "01995"}, {41, "22000"}, {42, "70008"}, {43, "02115"}, {56, "67676"},
        {57, "11000"}, {58, "10002"}, {59, "01935"}, {60, "22000"}, {61, "50006"},
        {62, "02055"},
    };
    EXPECT_EQ(RunB(Join({Launch(), Ascent(levels)})), Render(words, kWords));
}

// A level without a 004086 of its own shows no time, never the time of the
// level before it.
TEST(UparLineB, LevelWithoutTimeShowsNone)
{
    const std::vector<Level> levels = {
        Temp(100000, 0.0, -1.0).At(0),
        Temp(92500, 0.0, -1.0).At(300).Shift(0.01, 0.01),  // 11001 00010 02115
        Temp(85000, 0.0, -1.0).Shift(0.02, 0.02),          // 22002 00020, no time
    };
    const std::map<int, std::string> words = {
        {1, "23"},     {3, "00000"},  {4, "00010"},  {5, "11925"},  {6, "00010"},
        {7, "22850"},  {8, "00010"},  {34, "82330"}, {35, "61616"}, {36, "01815"},
        {37, "65656"}, {38, "11001"}, {39, "00010"}, {40, "02115"}, {41, "22002"},
        {42, "00020"},
    };
    EXPECT_EQ(RunB(Join({Launch(), Ascent(levels)})), Render(words, kWords));
}

// Temperature levels 2 and 8 with displacements: levels 3 to 7 have none, so
// word 55 (the time word of level 7) begins with the blank of level 8.
TEST(UparLineB, TemperatureDisplacementsOfLevelsTwoAndEight)
{
    std::vector<Level> levels = {Temp(100000, 0.0, -1.0)};
    // 1234 and -5678 hundred-thousandths, 300 s: 11001 25057 02115.
    levels.push_back(Temp(95000, 0.0, -1.0).At(300).Shift(0.01234, -0.05678));
    for (int k = 3; k <= 7; ++k) {
        levels.push_back(Temp(100000 - 5000 * (k - 1), 0.0, -1.0));
    }
    // -1234 and 98765 hundred-thousandths, 1500 s: 77501 20988 03315.
    levels.push_back(Temp(60000, 0.0, -1.0).At(1500).Shift(-0.01234, 0.98765));
    const std::vector<Item> items = Join({Launch(), Ascent(levels)});

    LineBOfUpar line("", kWords);
    Feed(line, items);
    const std::string text = line.GetResult(" ", true);
    EXPECT_NE(text.find(" 61616 01815 65656 11001 25057 02115 // // //"), std::string::npos) << text;
    // Words 53 and 54 empty, then word 55 holding level 8's groups; word 56
    // empty.
    EXPECT_NE(text.find(" // //  77501 20988 03315 //"), std::string::npos) << text;
}

// Wind levels 2 and 9 with displacements: word 77 (level 8's time word)
// holds level 9's groups only.
TEST(UparLineB, WindDisplacementsOfLevelsTwoAndNine)
{
    std::vector<Level> levels = {Wind(100000, 90, 5)};
    levels.push_back(Wind(95000, 90, 5).At(300).Shift(0.01234, -0.05678));
    for (int k = 3; k <= 8; ++k) {
        levels.push_back(Wind(100000 - 5000 * (k - 1), 90, 5));
    }
    // -250 hundred-thousandths: 5002.5 rounds to 5003 (500 and 3); -45 s:
    // sign 1, 1815 + 45 = 1860.
    levels.push_back(Wind(50000, 90, 5).At(-45).Shift(-0.0025, 0));
    const std::string text = RunB(Join({Launch(), Ascent(levels)}));
    EXPECT_NE(text.find(" 67676 11001 25057 02115 // //"), std::string::npos) << text;
    const std::string tail = "// //  88500 30000 11860=\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

struct MissingCase {
    const char* name;
    Level level; /* level 2, after 1000 hPa 0.0 C depression 1.0, 275 degrees 10 m/s */
    std::map<int, std::string> words;
};

TEST(UparLineB, MissingValues)
{
    const std::vector<MissingCase> cases = {
        // A missing temperature is not 0.0 C: TTTa and DD are slashes.
        {"missing temperature", Temp(92500, kMissing, -1.0), {{5, "11925"}, {6, "/////"}}},
        {"missing dew point", Temp(92500, 15.0, kMissing), {{5, "11925"}, {6, "150//"}}},
        // The direction of level 1 ends in 5: level 2's speed still gets no 500.
        {"missing direction", Wind(92500, kMissing, 12), {{20, "11925"}, {21, "//012"}}},
        {"no direction item", Wind(92500, kAbsent, 12), {{20, "11925"}, {21, "//012"}}},
        {"missing speed", Wind(92500, 275, kMissing), {{20, "11925"}, {21, "27///"}}},
        {"missing wind", Wind(92500, kMissing, kMissing), {{20, "11925"}, {21, "/////"}}},
        {"missing time", Temp(92500, 0.0, -1.0).At(kMissing).Shift(0.01, 0.01),
         {{5, "11925"}, {6, "00010"}, {37, "65656"}, {38, "11001"}, {39, "00010"},
          {40, "11815"}}},
        {"zero time", Temp(92500, 0.0, -1.0).At(0).Shift(0.01, 0.01),
         {{5, "11925"}, {6, "00010"}, {37, "65656"}, {38, "11001"}, {39, "00010"},
          {40, "11815"}}},
        {"missing displacement counts as none",
         Wind(92500, 275, 12).At(60).Shift(kMissing, kMissing),
         {{20, "11925"}, {21, "27512"}, {56, "67676"}, {57, "11000"}, {58, "00000"},
          {59, "01875"}}},
        {"missing flags: neither list", Temp(92500, 0.0, -1.0).Flags(kMissing), {}},
    };
    for (const MissingCase& c : cases) {
        const Level first = Both(100000, 0.0, -1.0, 275, 10);
        std::map<int, std::string> words = {
            {1, "23"},     {3, "00000"},  {4, "00010"},  {17, "21212"}, {18, "00000"},
            {19, "27510"}, {34, "82330"}, {35, "61616"}, {36, "01815"},
        };
        for (const auto& w : c.words) {
            words[w.first] = w.second;
        }
        EXPECT_EQ(RunB(Join({Launch(), Ascent({first, c.level})})), Render(words, kWords)) << c.name;
    }
}

// A level whose last item never came is closed by the next level's flags:
// slashes for what is missing, and the next level gets the next number.
TEST(UparLineB, LevelWithoutItsLastItemIsClosed)
{
    Level noDewPoint = Temp(92500, 15.0, 0.0);
    noDewPoint.tdK = kAbsent;
    Level noSpeed = Wind(95000, 275, 0);
    noSpeed.spd = kAbsent;
    const std::vector<Level> levels = {
        Both(100000, 0.0, -1.0, 90, 5), noSpeed, noDewPoint,
        Both(85000, 0.0, -1.0, 90, 6),
    };
    const std::map<int, std::string> words = {
        {3, "00000"},  {4, "00010"},  {5, "11925"},  {6, "150//"},  {7, "22850"},
        {8, "00010"},  {17, "21212"}, {18, "00000"}, {19, "09005"}, {20, "11950"},
        {21, "27///"}, {22, "22850"}, {23, "09006"}, {35, "61616"}, {36, "00000"},
    };
    EXPECT_EQ(RunB(Ascent(levels)), Render(words, kWords));
}

// An item that comes twice within one level is written once: the launch-time
// group of level 1 and the displacement groups of level 2 (with its time)
// stand once in their words.
TEST(UparLineB, RepeatedItemsOfALevelAreWrittenOnce)
{
    const Level first = Temp(100000, 0.0, -1.0).At(0);
    // 1234 and -5678 hundred-thousandths, 300 s: 11001 25057, 1815 + 300 = 2115.
    const Level second = Temp(92500, 0.0, -1.0).At(300).Shift(0.01234, -0.05678);
    const std::vector<Item> items =
        Join({Launch(), {N("113000", 2, 8)}, Twice(Items(first), {"012101"}),
              Twice(Items(second), {"005015", "006015"})});
    const std::map<int, std::string> words = {
        {1, "23"},     {3, "00000"},  {4, "00010"},  {5, "11925"},  {6, "00010"},
        {34, "82330"}, {35, "61616"}, {36, "01815"}, {37, "65656"}, {38, "11001"},
        {39, "25057"}, {40, "02115"},
    };
    EXPECT_EQ(RunB(items), Render(words, kWords));
}

// Odd items: empty character data is a missing value; a value beyond the
// int range is missing (a pressure so is skipped, a temperature gives
// slashes); character data where a scaled number belongs throws
// SomethingWrong and leaves the words as they were.
TEST(UparLineB, OddItemsGiveSlashesOrThrow)
{
    const std::vector<Item> items = {
        T("001001", ""), T("001002", ""), T("002011", ""), N("002013", 7, 4), N("113000", 2, 8),
        N("008042", 8192, 18), N("007004", 1e12, 40),  // beyond the int range: skipped
        N("008042", 8192, 18), N("007004", 100000, 14), N("012101", 1e12, 40),
        N("012103", 272.15, 16),
    };
    LineBOfUpar line("", kWords);
    Feed(line, items);
    // 1000 hPa, temperature missing: 00000 /////; sr 7, rara missing.
    const std::string expected = Render({{2, "/////"}, {3, "00000"}, {4, "/////"},
                                         {32, "31313"}, {33, "7//"}, {35, "61616"},
                                         {36, "00000"}},
                                        kWords);
    EXPECT_EQ(line.GetResult(" ", true), expected);
    EXPECT_THROW(Feed(line, {N("008042", 8192, 18), T("007004", "92500")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", true), expected);
}

struct RaraCase {
    double type;
    const char* word33; /* sr 7, rara, sasa 08 */
};

// rara compares the radiosonde type as a number: above 200 gives 32, 200
// gives 33, anything else is written as it is (30 and 5 used to give 32 by
// a text comparison).
TEST(UparLineB, RadiosondeTypeRara)
{
    const std::vector<RaraCase> cases = {
        {12, "71208"}, {200, "73308"}, {201, "73208"}, {254, "73208"},
        {30, "73008"}, {5, "70508"},   {150, "715008"}, {kMissing, "7//08"},
        {kAbsent, "70008"},
    };
    for (const RaraCase& c : cases) {
        std::vector<Item> items;
        Add(items, "002011", c.type, 8);
        items.push_back(N("002013", 7, 4));
        items.push_back(N("002014", 8, 7));
        EXPECT_EQ(RunB(items), Render({{32, "31313"}, {33, c.word33}}, kWords)) << c.type;
    }
}

TEST(UparLineB, LaunchTimeOnlyAfterLaunchFlag)
{
    // Date and time items before the launch flag are ignored; a missing
    // equipment type is a4 "/".
    const std::vector<Item> items = {
        N("004003", 9, 6),  N("004004", 22, 5), N("004005", 1, 6),  N("004006", 2, 6),
        Miss("002003", 4),  N("008021", 17, 5), N("004004", 22, 5), N("008021", 18, 5),
        N("004003", 10, 6), N("004004", 23, 5), N("004005", 15, 6), N("004006", 7, 6),
        N("004004", 1, 5),  N("113000", 1, 8),
        N("008042", 8192, 18), N("007004", 100000, 14), N("012101", 273.15, 16),
    };
    EXPECT_EQ(RunB(items), Render({{1, "1023/"}, {3, "00000"}, {4, "000"}, {34, "82315"},
                                   {35, "61616"}, {36, "00907"}},
                                  kWords));
}

}  // namespace
