/*
 * TEMP part A line: soundings fed in walk order, rendered text checked.
 *
 * Expected texts are worked out by hand: pressure Pa / 100 to whole hPa,
 * PP its hundreds and tens, hhh the last three figures of the height in
 * metres (1000 to 700 hPa) or decametres (500 hPa and above), TTTa the
 * temperature in tenths with an even tenth above 0 and an odd one below,
 * DD the depression in tenths up to 5.0 and whole degrees plus 50 beyond,
 * dd tens of degrees (8 and 9 round up), fff plus 500 for a direction ending
 * in 3 to 7. Displacement codes: thousandths of a degree, 5000 added for a
 * negative one; times: launch minute * 60 + second + seconds since launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineHarness.h"
#include "UparLine.h"

namespace {

const double kNone = -1.0e9; /* a missing value in the level tables below */

Item V(const std::string& code, double value, double width)
{
    return value == kNone ? Miss(code, width) : N(code, value, width);
}

/* A level as the standard-level example gives it: pressure (Pa), height
 * (gpm), temperature and dew point (K), direction (degrees), speed (m/s). */
std::vector<Item> Std(double p, double h, double t, double td, double dir, double sp)
{
    return {V("007004", p, 14), V("010009", h, 16), V("012101", t, 16),
            V("012103", td, 16), V("011001", dir, 9), V("011002", sp, 12)};
}

/* A whole level in the order of the message: time since launch (s),
 * significance flags, pressure, height, displacements (degrees),
 * temperature, dew point, direction, speed. */
struct Lvl {
    double time, flags, p, h, lat, lon, t, td, dir, sp;
};

std::vector<Item> Items(const Lvl& l)
{
    return {V("004086", l.time, 15), V("008042", l.flags, 18), V("007004", l.p, 14),
            V("010009", l.h, 16),   V("005015", l.lat, 25),   V("006015", l.lon, 26),
            V("012101", l.t, 16),   V("012103", l.td, 16),    V("011001", l.dir, 9),
            V("011002", l.sp, 12)};
}

std::vector<Item> Items(const std::vector<Lvl>& levels)
{
    std::vector<Item> all;
    for (const Lvl& l : levels) {
        std::vector<Item> one = Items(l);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

/* Identification, 31313 and launch time: station 54511, radiosonde 200,
 * sr 2, sasa 8, day 10, launch 23 h 15 min 30 s (time base 930 s). */
std::vector<Item> Header()
{
    return {N("001192", 0),  N("001001", 54), N("001002", 511), N("002011", 200),
            N("002013", 2),  N("002014", 8),  N("008021", 18),  N("004003", 10),
            N("004004", 23), N("004005", 15), N("004006", 30)};
}

/* The twelve levels of the example sounding (surface 1013.2 hPa, then
 * 1000 to 100 hPa). */
std::vector<Item> ExampleLevels()
{
    return Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                 Std(92500, 780, 283.85, 278.15, 290, 9), Std(85000, 1500, 280.15, 274.15, 300, 12),
                 Std(70000, 3110, 273.75, 269.55, 305, 15), Std(50000, 5790, 258.95, 254.85, 310, 20),
                 Std(40000, 7470, 248.05, 243.45, 315, 25), Std(30000, 9540, 232.55, 228.25, 320, 30),
                 Std(25000, 10800, 224.65, kNone, 320, 32), Std(20000, 12250, 220.05, kNone, 315, 28),
                 Std(15000, 14110, 215.85, kNone, 300, 22), Std(10000, 16600, 208.25, kNone, 280, 15)});
}

/* Words 6 to 12 of the example sounding. */
const char* const kExampleWord6 =
    "00112 14257 28007 92780 10656 29009 85500 07056 30012 70110 00642 30515 50579 14341 31020";
const char* const kExampleWords7To12 =
    "40747 25146 31525 30954 40743 32030 25080 485// 32032 20225 531// 31528 15411 573// 30022 "
    "10660 649// 28015";

/* Exposes the words of a line for the tests that look at one section. */
class ProbeA : public LineAOfUpar {
public:
    ProbeA() : LineAOfUpar("", 28) {}
    using LineOfBufr::GetWord;
};

std::string Render(const std::vector<Item>& items)
{
    LineAOfUpar line("", 28);
    Feed(line, items);
    return line.GetResult(" ", true);
}

TEST(UparLineA, WorkedExampleIdentificationAndStandardLevels)
{
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 12)}, ExampleLevels()}));
    const char* const words[] = {"TTAA", "10231", "54511", "99013", "15257", "28006", kExampleWord6,
                                 "40747", "25146", "31525", "30954", "40743"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(line.GetWord(i), words[i]) << "word " << i;
    }
    EXPECT_EQ(line.GetWord(12), "32030 25080 485// 32032 20225 531// 31528 15411 573// 30022 10660 649// 28015");
    EXPECT_EQ(line.GetWord(15), "31313");
    EXPECT_EQ(line.GetWord(16), "23308");
    EXPECT_EQ(line.GetWord(17), "82315");
}

TEST(UparLineA, WorkedExampleRendered)
{
    // The example's levels carry no time and no displacement, yet each
    // standard pressure opens its 62626 triple with PP (words 20 to 27);
    // with those words empty the text would be the example's line. Word 27
    // begins with the blank put before the 250 hPa PP (the 300 hPa time
    // group never came), so two blanks stand before it.
    const std::string expected = std::string("TTAA 10231 54511 99013 15257 28006 ") + kExampleWord6 +
                                 " " + kExampleWords7To12 +
                                 " // // 31313 23308 82315 // // 62626 00 92 85 70 50 40 // // 30 //  "
                                 "25 20 15 10=\n";
    EXPECT_EQ(Render(Join({Header(), {N("113000", 12)}, ExampleLevels()})), expected);
}

TEST(UparLineA, EmptyLineRendersSlashWords)
{
    std::string expected;
    for (int i = 0; i < 28; ++i) {
        expected += i == 0 ? "//" : " //";
    }
    EXPECT_EQ(Render({N("999999", 1)}), expected + "=\n");
}

/* Block 1 with times and displacements: level i (1 for 1000 hPa to 11 for
 * 100 hPa) at 60 i s, latitude 0.01 i degree (lll = i, l = 0) and longitude
 * -0.01 i degree (LLLL = 5000 + 10 i). */
std::vector<Lvl> Block1()
{
    const double p[] = {100000, 92500, 85000, 70000, 50000, 40000, 30000, 25000, 20000, 15000, 10000};
    const double h[] = {112, 780, 1500, 3110, 5790, 7470, 9540, 10800, 12250, 14110, 16600};
    const double t[] = {287.45, 283.85, 280.15, 273.75, 258.95, 248.05,
                        232.55, 224.65, 220.05, 215.85, 208.25};
    const double td[] = {280.65, 278.15, 274.15, 269.55, 254.85, 243.45,
                         228.25, kNone,  kNone,  kNone,  kNone};
    const double dir[] = {280, 290, 300, 305, 310, 315, 320, 320, 315, 300, 280};
    const double sp[] = {7, 9, 12, 15, 20, 25, 30, 32, 28, 22, 15};
    std::vector<Lvl> levels = {{0, 0, 101320, 63, 0, 0, 288.35, 281.05, 278, 6}};
    for (int i = 1; i <= 11; ++i) {
        levels.push_back({60.0 * i, 65536, p[i - 1], h[i - 1], 0.01 * i, -0.01 * i, t[i - 1],
                          td[i - 1], dir[i - 1], sp[i - 1]});
    }
    return levels;
}

/* Block 2 of the example: a surface level, a tropopause at 210 hPa
 * (2400 s, 0.12345 / -0.2 degree), a maximum wind at 180 hPa (2700 s,
 * 0.15 / -0.25 degree). */
const Lvl kSurface2 = {0, 0, 101320, 63, 0, 0, 288.35, 281.05, 278, 6};
const Lvl kTrop210 = {2400, 32768, 21000, 11500, 0.12345, -0.2, 215.15, 205.15, 275, 35};
const Lvl kMax180 = {2700, 16384, 18000, 12500, 0.15, -0.25, 213.15, kNone, 280, 52};
/* Block 3 opens with its surface level. */
const Lvl kSurface3 = {0, 0, 101320, 63, 0, 0, 288.35, 281.05, 278, 6};

TEST(UparLineA, WorkedExampleWholeSoundingWithSectionsAndRegionalGroups)
{
    // 61616: launch 930 s, surface time 0 -> 00930. 62626: PP lll, l LLLL,
    // s tttt of each level (see Block1). 88210 58160 27535: -58.0 degrees
    // (581), depression 10.0 (60), 275 degrees (27, 35 + 500). 77180 28052.
    // 63636 88012 35200 03330: 0.12345 -> 123, -0.2 -> 5200, 930 + 2400.
    // 64646 77015 05250 03630: 0.15 -> 150, -0.25 -> 5250, 930 + 2700.
    const std::vector<Item> items = Join(
        {Header(), {N("113000", 40)}, Items(Block1()), Items({kSurface2, kTrop210, kMax180, kSurface3})});
    const std::string expected =
        std::string("TTAA 10231 54511 99013 15257 28006 ") + kExampleWord6 + " " + kExampleWords7To12 +
        " 88210 58160 27535 77180 28052 31313 23308 82315 61616 00930 62626 "
        "00001 05010 00990 92002 05020 01050 85003 05030 01110 70004 05040 01170 50005 05050 01230 "
        "40006 05060 01290 30007 05070 "
        "01350 25008 05080 01410 20009 05090 01470 15010 05100 01530 10011 05110 01590 "
        "63636 88012 35200 03330 64646 77015 05250 03630=\n";
    EXPECT_EQ(Render(items), expected);
}

TEST(UparLineA, LaterSubsetDoesNotWriteTheSectionsAgain)
{
    // Subset 2 brings a surface (which starts the levels again) and a block
    // opened at time 0: its blocks are the message's 4th and 5th, so
    // sections 3 and 4 and the 64646 group stay as block 3 wrote them.
    const std::vector<Item> subset1 = Join(
        {Header(), {N("113000", 40)}, Items(Block1()), Items({kSurface2, kTrop210, kMax180, kSurface3})});
    const std::vector<Item> subset2 =
        Join({Header(), {N("113000", 1)}, Items({kSurface2}), Items({kSurface3})});
    ProbeA line;
    Feed(line, Join({subset1, subset2}));
    line.EndOfMessage();
    EXPECT_EQ(line.GetWord(3), "9901399013");
    EXPECT_EQ(line.GetWord(13), "88210 58160 27535");
    EXPECT_EQ(line.GetWord(14), "77180 28052");
    EXPECT_EQ(line.GetWord(27),
              "01350 25008 05080 01410 20009 05090 01470 15010 05100 01530 10011 05110 01590 "
              "63636 88012 35200 03330 64646 77015 05250 03630");
}

TEST(UparLineA, EndOfMessageWithoutBlock2WritesNothing)
{
    // Only block 1 came: nothing of sections 3 and 4 is due.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 40)}, Items(Block1())}));
    line.EndOfMessage();
    EXPECT_EQ(line.GetWord(13), "");
    EXPECT_EQ(line.GetWord(14), "");
}

TEST(UparLineA, EndOfMessageClosesOnce)
{
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 40)}, Items(Block1()), Items({kSurface2, kMax180})}));
    line.EndOfMessage();
    line.EndOfMessage();
    EXPECT_EQ(line.GetWord(13), "88999");
    EXPECT_EQ(line.GetWord(14), "77180 28052");
    EXPECT_EQ(line.GetWord(27),
              "01350 25008 05080 01410 20009 05090 01470 15010 05100 01530 10011 05110 01590 "
              "64646 77015 05250 03630");
}

/* ---- surface and standard levels ------------------------------------------ */

struct StandardCase {
    const char* name;
    std::vector<Item> levels; /* after "113000" */
    int word;
    const char* expected;
};

class StandardLevels : public ::testing::TestWithParam<StandardCase> {};

TEST_P(StandardLevels, Word)
{
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 12)}, GetParam().levels}));
    EXPECT_EQ(line.GetWord(GetParam().word), GetParam().expected) << GetParam().name;
}

const Lvl kNonStandardSurface = {0, 0, 101320, 63, 0, 0, 288.35, 281.05, 278, 6};

INSTANTIATE_TEST_SUITE_P(
    UparLineA, StandardLevels,
    ::testing::Values(
        // A surface at exactly 1000 hPa is also the first standard group,
        // followed by a blank; the next level follows without one.
        StandardCase{"surface1000_word3", Join({Std(100000, 63, 288.35, 281.05, 278, 6)}), 3, "99000"},
        StandardCase{"surface1000_word6",
                     Join({Std(100000, 63, 288.35, 281.05, 278, 6), Std(92500, 780, 283.85, 278.15, 290, 9)}),
                     6, "00063 15257 28006 92780 10656 29009"},
        // 925 hPa surface: word 6 = 92780 10656 29009 and a blank.
        StandardCase{"surface925", Std(92500, 780, 283.85, 278.15, 290, 9), 6, "92780 10656 29009 "},
        // 925.1 hPa is not a standard value: nothing in word 6.
        StandardCase{"surface92510", Join({Std(92510, 780, 283.85, 278.15, 290, 9)}), 6, ""},
        StandardCase{"surfaceMissingPressure",
                     Join({Std(kNone, 780, 283.85, 278.15, 290, 9), Std(100000, 112, 287.45, 280.65, 280, 7)}),
                     3, "99///"},
        // A missing surface temperature is "///" and its depression "//".
        StandardCase{"surfaceMissingTemperature", Std(101320, 63, kNone, 281.05, 278, 6), 4, "/////"},
        // The 1000 hPa surface below the sea level: 500 + 50 and 500 + 105.
        StandardCase{"negativeHeight50",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, -50, 287.45, 280.65, 280, 7)}),
                     6, "00550 14257 28007"},
        StandardCase{"negativeHeight105",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, -105, 287.45, 280.65, 280, 7)}),
                     6, "00605 14257 28007"},
        // 600 hPa between 700 and 500 hPa is left out; 500 hPa stays at k 6.
        StandardCase{"drop600",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                           Std(92500, 780, 283.85, 278.15, 290, 9), Std(85000, 1500, 280.15, 274.15, 300, 12),
                           Std(70000, 3110, 273.75, 269.55, 305, 15), Std(60000, 4400, 266.15, 262.15, 305, 17),
                           Std(50000, 5790, 258.95, 254.85, 310, 20), Std(40000, 7470, 248.05, 243.45, 315, 25)}),
                     6, kExampleWord6},
        StandardCase{"drop600_next",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                           Std(92500, 780, 283.85, 278.15, 290, 9), Std(85000, 1500, 280.15, 274.15, 300, 12),
                           Std(70000, 3110, 273.75, 269.55, 305, 15), Std(60000, 4400, 266.15, 262.15, 305, 17),
                           Std(50000, 5790, 258.95, 254.85, 310, 20), Std(40000, 7470, 248.05, 243.45, 315, 25)}),
                     7, "40747"},
        // A missing direction gives "//" and the speed without 500, although
        // the level's pressure (925) ends in 5.
        StandardCase{"missingDirection",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                           Std(92500, 780, 283.85, 278.15, kNone, 12)}),
                     6, "00112 14257 28007 92780 10656 //012"},
        // Only the level's own direction adds 500: 275 then a missing one.
        StandardCase{"directionOfEarlierLevel",
                     Join({Std(101320, 63, 288.35, 281.05, 275, 6), Std(100000, 112, 287.45, 280.65, kNone, 7)}),
                     6, "00112 14257 //007"},
        StandardCase{"surfaceDirection275", Std(101320, 63, 288.35, 281.05, 275, 6), 5, "27506"},
        StandardCase{"direction358", Std(101320, 63, 288.35, 281.05, 358, 6), 5, "36006"},
        StandardCase{"direction273", Std(101320, 63, 288.35, 281.05, 273, 6), 5, "27506"},
        StandardCase{"direction0", Std(101320, 63, 288.35, 281.05, 0, 6), 5, "00006"},
        StandardCase{"missingSpeed", Std(101320, 63, 288.35, 281.05, 270, kNone), 5, "27///"},
        // A missing temperature at a standard level: "///" and "//".
        StandardCase{"missingTemperature",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, kNone, 280.65, 280, 7)}),
                     6, "00112 ///// 28007"},
        // -0.5 degrees: 005; 0.6 degrees: 006 (depression 0.0 and 0.2).
        StandardCase{"temperatureMinusHalf", Std(101320, 63, 272.65, 272.65, 278, 6), 4, "00500"},
        StandardCase{"temperaturePointSix", Std(101320, 63, 273.75, 273.55, 278, 6), 4, "00602"},
        // Without 925 hPa every level moves up one place; 100 hPa at k 11
        // closes word 12.
        StandardCase{"no925_word6",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                           Std(85000, 1500, 280.15, 274.15, 300, 12), Std(70000, 3110, 273.75, 269.55, 305, 15),
                           Std(50000, 5790, 258.95, 254.85, 310, 20), Std(40000, 7470, 248.05, 243.45, 315, 25),
                           Std(30000, 9540, 232.55, 228.25, 320, 30), Std(25000, 10800, 224.65, kNone, 320, 32),
                           Std(20000, 12250, 220.05, kNone, 315, 28), Std(15000, 14110, 215.85, kNone, 300, 22),
                           Std(10000, 16600, 208.25, kNone, 280, 15), Std(7000, 18500, 205.15, kNone, 270, 10)}),
                     6,
                     "00112 14257 28007 85500 07056 30012 70110 00642 30515 50579 14341 31020 40747 25146 "
                     "31525"},
        StandardCase{"no925_word12",
                     Join({Std(101320, 63, 288.35, 281.05, 278, 6), Std(100000, 112, 287.45, 280.65, 280, 7),
                           Std(85000, 1500, 280.15, 274.15, 300, 12), Std(70000, 3110, 273.75, 269.55, 305, 15),
                           Std(50000, 5790, 258.95, 254.85, 310, 20), Std(40000, 7470, 248.05, 243.45, 315, 25),
                           Std(30000, 9540, 232.55, 228.25, 320, 30), Std(25000, 10800, 224.65, kNone, 320, 32),
                           Std(20000, 12250, 220.05, kNone, 315, 28), Std(15000, 14110, 215.85, kNone, 300, 22),
                           Std(10000, 16600, 208.25, kNone, 280, 15), Std(7000, 18500, 205.15, kNone, 270, 10)}),
                     12, "32032 20225 531// 31528 15411 573// 30022 10660 649// 28015"}),
    [](const ::testing::TestParamInfo<StandardCase>& info) { return std::string(info.param.name); });

TEST(UparLineA, SurfaceThatIsNotStandardStaysOutOfWord6ForGood)
{
    // A second "113000" restarts at the surface; the flag of the first
    // surface keeps the second (1000 hPa) out of word 6 as well.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 2)}, Std(101320, 63, 288.35, 281.05, 278, 6),
                     {N("113000", 2)}, Std(100000, 63, 288.35, 281.05, 278, 6)}));
    EXPECT_EQ(line.GetWord(3), "9901399000");
    EXPECT_EQ(line.GetWord(6), "");
}

TEST(UparLineA, SecondSequenceRestartsAtItsSurface)
{
    // A second "113000" starts again at the surface, whose time since launch
    // is 0: it is read as the surface (words 3 to 5), not as a level of the
    // sections.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 2)}, Items({kNonStandardSurface}),
                     Items({{60, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7}}),
                     {N("113000", 1)}, Items({kNonStandardSurface})}));
    EXPECT_EQ(line.GetWord(3), "9901399013");
    EXPECT_EQ(line.GetWord(4), "1525715257");
    EXPECT_EQ(line.GetWord(5), "2800628006");
    EXPECT_EQ(line.GetWord(13), "");
}

TEST(UparLineA, StandardLevelsEndWithTheirBlock)
{
    // Block 1 ends at 150 hPa: the surface of block 2 is not read as the
    // 100 hPa level, and block 2 goes to the sections.
    std::vector<Lvl> block1 = Block1();
    block1.pop_back();
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 40)}, Items(block1),
                     Items({kSurface2, kTrop210, kMax180, kSurface3})}));
    EXPECT_EQ(line.GetWord(12), "32030 25080 485// 32032 20225 531// 31528 15411 573// 30022");
    EXPECT_EQ(line.GetWord(13), "88210 58160 27535");
    EXPECT_EQ(line.GetWord(14), "77180 28052");
    EXPECT_EQ(line.GetWord(27),
              "01350 25008 05080 01410 20009 05090 01470 15010 05100 01530 "
              "63636 88012 35200 03330 64646 77015 05250 03630");
}

TEST(UparLineA, HeightUnitOfAMissingPressure)
{
    // k 2 with a missing pressure: PP "//", height in metres (063); at k 3
    // in decametres (78 dam: 078).
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 3)}, Std(101320, 63, 288.35, 281.05, 278, 6),
                     Std(kNone, 63, 287.45, 280.65, 280, 7), Std(kNone, 780, 283.85, 278.15, 290, 9)}));
    EXPECT_EQ(line.GetWord(6), "//063 14257 28007 //078 10656 29009");
}

/* ---- sections 3 and 4, 63636 and 64646 ------------------------------------- */

/* Further block-2 levels (see the worked example for the figures):
 * tropopause 150 hPa: -63.0 (631), depression 10.0 (60), 240 deg 20 m/s,
 * 3000 s, 0.2 / 0.3 degree. Maximum winds: 250 hPa 265 deg 45 m/s (26545),
 * 1800 s, 0.1 / -0.1; 400 hPa 250 deg 38 m/s, 1500 s, 0.05 / 0.05;
 * 500 hPa 300 deg 40 m/s; 600 hPa; 45 hPa. */
const Lvl kTrop150 = {3000, 32768, 15000, 13500, 0.2, 0.3, 210.15, 200.15, 240, 20};
const Lvl kMax250 = {1800, 16384, 25000, 10500, 0.1, -0.1, 225.15, kNone, 265, 45};
const Lvl kMax400 = {1500, 16384, 40000, 7400, 0.05, 0.05, 248.15, kNone, 250, 38};
const Lvl kMax500 = {1200, 16384, 50000, 5700, 0.04, 0.04, 258.15, kNone, 300, 40};
const Lvl kMax600 = {1000, 16384, 60000, 4300, 0.03, 0.03, 265.15, kNone, 300, 41};
const Lvl kMax45 = {5000, 16384, 4500, 21000, 0.3, 0.3, 210.15, kNone, 270, 60};
const Lvl kPlain150 = {3100, 0, 15000, 13500, 0.2, 0.3, 210.15, 200.15, 240, 20};

struct SectionCase {
    const char* name;
    std::vector<Lvl> block2; /* after the block's surface level */
    bool block3;
    const char* word13;
    const char* word14;
    const char* word27;
};

class Sections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(Sections, Words13And14And27)
{
    // Block 1 is the surface alone, so word 27 holds only the sections,
    // each opened by its own blank. The end of the message follows the
    // levels: it closes the sections when block 3 did not, and changes
    // nothing when it did.
    const SectionCase& c = GetParam();
    std::vector<Lvl> block2 = {kSurface2};
    block2.insert(block2.end(), c.block2.begin(), c.block2.end());
    if (c.block3) {
        block2.push_back(kSurface3);
    }
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 9)}, Items({kNonStandardSurface}), Items(block2)}));
    line.EndOfMessage();
    EXPECT_EQ(line.GetWord(13), c.word13) << c.name;
    EXPECT_EQ(line.GetWord(14), c.word14) << c.name;
    EXPECT_EQ(line.GetWord(27), c.word27) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    UparLineA, Sections,
    ::testing::Values(
        SectionCase{"noFlaggedLevel", {kPlain150}, true, "88999", "77999", ""},
        SectionCase{"tropopauseAndMaxWind", {kTrop210, kMax180}, true, "88210 58160 27535", "77180 28052",
                    " 63636 88012 35200 03330 64646 77015 05250 03630"},
        // A maximum wind below the tropopause (met first, walking up) no
        // longer writes "88999" ahead of the tropopause: the tropopause is
        // section 3's first group and its triple follows 63636.
        SectionCase{"maxWindBeforeTropopause", {kMax250, kTrop210}, true, "88210 58160 27535",
                    "77250 26545", " 63636 88012 35200 03330 64646 77010 05100 02730"},
        // Maximum winds on both sides of the tropopause fill slots 1 and 2.
        SectionCase{"maxWindsAroundTropopause", {kMax400, kTrop210, kMax180}, true, "88210 58160 27535",
                    "77400 25038 77180 28052",
                    " 63636 88012 35200 03330 64646 77005 00050 02430 77015 05250 03630"},
        SectionCase{"twoTropopauses", {kTrop210, kTrop150}, true, "88210 58160 27535 88150 63160 24020", "77999",
                    " 63636 88012 35200 03330 88020 00300 03930"},
        SectionCase{"tropopauseAt100",
                    {{2400, 32768, 10000, 16000, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    true, "88100 58160 27535", "77999", " 63636 88012 35200 03330"},
        SectionCase{"tropopauseAt99_5",
                    {{2400, 32768, 9950, 16000, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    true, "88100 58160 27535", "77999", " 63636 88012 35200 03330"},
        // 99.49 hPa is not part A's; the rejected tropopause still leaves
        // "88999" and "77999".
        SectionCase{"tropopauseAt99_49",
                    {{2400, 32768, 9949, 16000, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    true, "88999", "77999", ""},
        SectionCase{"tropopauseMissingPressure",
                    {{2400, 32768, kNone, 16000, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    true, "88999", "77999", ""},
        SectionCase{"tropopauseMissingTemperature",
                    {{2400, 32768, 21000, 11500, 0.12345, -0.2, kNone, 205.15, 275, 35}},
                    true, "88210 ///// 27535", "77999", " 63636 88012 35200 03330"},
        // Both flags: the level is read as the tropopause; its wind is not
        // a maximum-wind slot.
        SectionCase{"bothFlags",
                    {{2400, 49152, 20000, 11800, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    true, "88200 58160 27535", "77999", " 63636 88012 35200 03330"},
        // The same after the first tropopause: a further tropopause only
        // (150 hPa, 240 deg 20 m/s; 0.2 / 0.3 degree, 930 + 3000 s).
        SectionCase{"bothFlagsAfterTropopause",
                    {kTrop210, {3000, 49152, 15000, 13500, 0.2, 0.3, 210.15, 200.15, 240, 20}},
                    true, "88210 58160 27535 88150 63160 24020", "77999",
                    " 63636 88012 35200 03330 88020 00300 03930"},
        // Two maximum winds held: a level with both flags leaves both slots
        // whole (the 400 and 250 hPa winds with their own figures) and is
        // the first tropopause (no "88999" before it: the winds are below it).
        SectionCase{"bothFlagsAfterTwoMaxWinds",
                    {kMax400, kMax250, {3000, 49152, 15000, 13500, 0.2, 0.3, 210.15, 200.15, 240, 20}},
                    true, "88150 63160 24020", "77400 25038 77250 26545",
                    " 63636 88020 00300 03930 64646 77005 00050 02430 77010 05100 02730"},
        // Three maximum winds: the first and the latest.
        SectionCase{"threeMaxWinds", {kMax400, kMax250, kMax180}, true, "88999", "77400 25038 77180 28052",
                    " 64646 77005 00050 02430 77015 05250 03630"},
        // A level that is no maximum wind does not clear the slot.
        SectionCase{"maxWindThenPlainLevel", {kMax180, kPlain150}, true, "88999", "77180 28052",
                    " 64646 77015 05250 03630"},
        // One rule for section 4 and 64646: a maximum wind above 500 hPa.
        // (A single one at 500 hPa is left out of both.)
        SectionCase{"maxWindAt500", {kMax500}, true, "88999", "77999", ""},
        SectionCase{"maxWinds500And400", {kMax500, kMax400}, true, "88999", "77400 25038",
                    " 64646 77005 00050 02430"},
        SectionCase{"maxWinds600And500", {kMax600, kMax500}, true, "88999", "77999", ""},
        SectionCase{"maxWindAt45hPa", {kMax45}, true, "88999", "77999", ""},
        SectionCase{"maxWindMissingPressure",
                    {{2700, 16384, kNone, 12500, 0.15, -0.25, 213.15, kNone, 280, 52}},
                    true, "88999", "77999", ""},
        SectionCase{"maxWindMissingDirection",
                    {{2700, 16384, 18000, 12500, 0.15, -0.25, 213.15, kNone, kNone, 52}},
                    true, "88999", "77180 //052", " 64646 77015 05250 03630"},
        // Without block 3 the end of the message closes the sections as
        // block 3 would have (they were left open before).
        SectionCase{"noBlock3", {kTrop210, kMax180}, false, "88210 58160 27535", "77180 28052",
                    " 63636 88012 35200 03330 64646 77015 05250 03630"},
        SectionCase{"noBlock3MaxWindOnly", {kMax250}, false, "88999", "77250 26545",
                    " 64646 77010 05100 02730"},
        SectionCase{"noBlock3NoFlaggedLevel", {kPlain150}, false, "88999", "77999", ""},
        // A pending tropopause rejected for its pressure, at the message's end.
        SectionCase{"noBlock3RejectedTropopause",
                    {{2400, 32768, 9949, 16000, 0.12345, -0.2, 215.15, 205.15, 275, 35}},
                    false, "88999", "77999", ""}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

/* ---- 31313, launch time and regional time figures ------------------------- */

struct RadiosondeCase {
    double type;
    const char* word16;
};

class Radiosonde : public ::testing::TestWithParam<RadiosondeCase> {};

TEST_P(Radiosonde, Word16)
{
    ProbeA line;
    Feed(line, {N("002011", GetParam().type, 8), N("002013", 2, 4), N("002014", 8, 7)});
    EXPECT_EQ(line.GetWord(15), "31313");
    EXPECT_EQ(line.GetWord(16), GetParam().word16);
}

// Types compare as numbers: above 200 gives 32, 200 gives 33, below stays.
INSTANTIATE_TEST_SUITE_P(UparLineA, Radiosonde,
                         ::testing::Values(RadiosondeCase{200, "23308"}, RadiosondeCase{201, "23208"},
                                           RadiosondeCase{87, "28708"}, RadiosondeCase{150, "215008"},
                                           RadiosondeCase{2, "20208"}, RadiosondeCase{255, "2//08"}));

TEST(UparLineA, RadiosondeTypeBeforeAnyTypeItem)
{
    ProbeA line;
    Feed(line, {N("002013", 2, 4), N("002014", 8, 7)});
    EXPECT_EQ(line.GetWord(16), "2//08");
}

TEST(UparLineA, LaunchTimeItemsOnlyAfterLaunchSignificance)
{
    ProbeA line;
    Feed(line, {N("004003", 9), N("004004", 22), N("008021", 18), N("004003", 10), N("004004", 23),
                N("004005", 15), N("004006", 30), N("004003", 11)});
    EXPECT_EQ(line.GetWord(1), "10231");
    EXPECT_EQ(line.GetWord(17), "82315");
    // A second launch significance opens the launch items again.
    Feed(line, {N("008021", 18), N("004003", 11), N("004004", 0)});
    EXPECT_EQ(line.GetWord(1), "1023111001");
}

TEST(UparLineA, MinuteBeforeHourAndMissingSecond)
{
    // 004005 before 004004: "8" + "0" + gg. A missing second counts 0:
    // time base 15 * 60, so a surface time of 0 gives 00900.
    ProbeA line;
    Feed(line, {N("008021", 18), N("004005", 15), Miss("004006", 6), N("113000", 1),
                N("004086", 0, 15)});
    EXPECT_EQ(line.GetWord(17), "8015");
    EXPECT_EQ(line.GetWord(19), "00900");
}

TEST(UparLineA, StandardLevelTimeGroups)
{
    // 930 + 1234 = 2164 with sign 0; a negative time has sign 1 and its
    // magnitude added (930 + 5); a missing time sign 1 and the launch time.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 4)}, Items({kNonStandardSurface}),
                     Items({{1234, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7},
                            {-5, 65536, 92500, 780, -0.12345, 0.5, 283.85, 278.15, 290, 9},
                            {kNone, 65536, 85000, 1500, kNone, kNone, 280.15, 274.15, 300, 12}})}));
    // -0.12345 degree: 5123 (lll 512, l 3); 0.5 degree: 0500. A missing
    // displacement reads as 0.
    EXPECT_EQ(line.GetWord(21), "00001 05010 02164 92512 30500 10935 85000 00000 10930");
}

TEST(UparLineA, TimeZeroOpensTheNextBlock)
{
    // Blocks are counted by levels at time 0: such a level after 1000 hPa
    // opens block 2, which ends the standard levels.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 4)}, Items({kNonStandardSurface}),
                     Items({{60, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7},
                            {0, 0, 92500, 780, 0.02, -0.02, 283.85, 278.15, 290, 9},
                            {0, 0, 101320, 63, 0, 0, 288.35, 281.05, 278, 6}})}));
    EXPECT_EQ(line.GetWord(6), "00112 14257 28007");
    EXPECT_EQ(line.GetWord(13), "88999");
    EXPECT_EQ(line.GetWord(14), "77999");
}

TEST(UparLineA, LevelWithoutTimeItemGetsNoOtherLevelsTime)
{
    std::vector<Item> second = Items(Lvl{60, 65536, 92500, 780, 0.02, -0.02, 283.85, 278.15, 290, 9});
    second.erase(second.begin()); /* no 004086 */
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 3)}, Items({kNonStandardSurface}),
                     Items({{30, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7}}), second}));
    EXPECT_EQ(line.GetWord(21), "00001 05010 00960 92002 05020 /////");
}

TEST(UparLineA, DroppedLevelWritesNoTriple)
{
    // 600 hPa at k 6 adds nothing to word 21; 500 hPa follows at k 6.
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 7)}, Items({kNonStandardSurface}),
                     Items({{60, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7},
                            {120, 65536, 92500, 780, 0.02, -0.02, 283.85, 278.15, 290, 9},
                            {180, 65536, 85000, 1500, 0.03, -0.03, 280.15, 274.15, 300, 12},
                            {240, 65536, 70000, 3110, 0.04, -0.04, 273.75, 269.55, 305, 15},
                            {270, 65536, 60000, 4400, 0.045, -0.045, 266.15, 262.15, 305, 17},
                            {300, 65536, 50000, 5790, 0.05, -0.05, 258.95, 254.85, 310, 20}})}));
    EXPECT_EQ(line.GetWord(20), "62626");
    EXPECT_EQ(line.GetWord(21),
              "00001 05010 00990 92002 05020 01050 85003 05030 01110 70004 05040 01170 50005 05050 01230");
}

TEST(UparLineA, DroppedFirstLevelLeavesHeaderToTheNext)
{
    ProbeA line;
    Feed(line, Join({Header(), {N("113000", 2)}, Items({kNonStandardSurface}),
                     Items({{30, 65536, 60000, 4400, 0.045, -0.045, 266.15, 262.15, 305, 17}})}));
    EXPECT_EQ(line.GetWord(20), "");
    EXPECT_EQ(line.GetWord(6), "");
    Feed(line, Items(Lvl{60, 65536, 100000, 112, 0.01, -0.01, 287.45, 280.65, 280, 7}));
    EXPECT_EQ(line.GetWord(20), "62626");
    EXPECT_EQ(line.GetWord(6), "00112 14257 28007");
}

/* Odd values for every item the line reads: empty text, characters, values
 * beyond the int range. */
std::vector<Item> OddValues(const std::string& code)
{
    return {T(code, ""), T(code, "ab/"), N(code, 1.0e15, 52), N(code, -1.0e12, 52)};
}

TEST(UparLineA, OddItemsNeverCrash)
{
    // At each place of a sounding (launch items, surface, standard levels,
    // block 2, after the sections) an odd item either adds what it can or
    // stops with SomethingWrong (a scaled item with characters); the line
    // still renders its 28 words.
    const char* const codes[] = {"001192", "001001", "001002", "002011", "002013", "002014",
                                 "008021", "004003", "004004", "004005", "004006", "004086",
                                 "008042", "007004", "010009", "005015", "006015", "012101",
                                 "012103", "011001", "011002", "113000"};
    const std::vector<std::vector<Item>> places = {
        {},
        Join({Header(), {N("113000", 40)}}),
        Join({Header(), {N("113000", 40)}, Items({kNonStandardSurface})}),
        Join({Header(), {N("113000", 40)}, Items(Block1())}),
        Join({Header(), {N("113000", 40)}, Items(Block1()), Items({kSurface2, kTrop210})}),
        Join({Header(), {N("113000", 40)}, Items(Block1()), Items({kSurface2, kTrop210, kSurface3})})};
    for (const std::vector<Item>& place : places) {
        for (const char* code : codes) {
            for (const Item& odd : OddValues(code)) {
                LineAOfUpar line("", 28);
                Feed(line, place);
                try {
                    Feed(line, {odd});
                    Feed(line, Items({kMax180, kSurface3}));
                } catch (const SomethingWrong&) {
                }
                EXPECT_EQ(line.GetResult(" ", true).back(), '\n') << code;
            }
        }
    }
}

TEST(UparLineA, CharacterValueForAScaledItemThrows)
{
    LineAOfUpar line("", 28);
    EXPECT_THROW(Feed(line, {N("113000", 1), T("007004", "abc")}), SomethingWrong);
}

}  // namespace
