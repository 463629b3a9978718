// TEMP part C line: soundings fed in walk order (header, then blocks of
// levels, each block behind its replication count), checked on the rendered
// line. Expected words are worked out by hand from the level values; the
// arithmetic is noted next to each value.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LineHarness.h"
#include "UparLineC.h"

namespace {

const double kMiss = NAN;               // the item arrives as a missing value
const double kTrop = 32768;             // 008042 tropopause flag
const double kMaxWind = 16384;          // 008042 maximum-wind flag
const double kStandard = 65536;         // 008042 standard-level flag

/* One level of a sounding; the defaults are a plain level whose groups read
 * hhh 200 (22000 gpm), TTTDD 50140 (-50.0 C, dew point -54.0 C), ddfff 09010
 * (90 degrees, 10 m/s) and displacement 010 00200 (+0.1, +0.2 degree). */
struct Lv {
    double t = 0;
    double sig = kStandard;
    double pa = 100000;
    double gpm = 22000;
    double lat = 0.1;
    double lon = 0.2;
    double tk = 223.15;
    double tdk = 219.15;
    double dir = 90;
    double spd = 10;

    Lv Sig(double v) const { Lv l = *this; l.sig = v; return l; }
    Lv Height(double v) const { Lv l = *this; l.gpm = v; return l; }
    Lv Temp(double t, double td) const { Lv l = *this; l.tk = t; l.tdk = td; return l; }
    Lv Wind(double d, double f) const { Lv l = *this; l.dir = d; l.spd = f; return l; }
    Lv Pos(double la, double lo) const { Lv l = *this; l.lat = la; l.lon = lo; return l; }
};

/* A level at pressure pa (Pa), t seconds after launch. */
Lv At(double pa, double t)
{
    Lv l;
    l.pa = pa;
    l.t = t;
    return l;
}

Item V(const std::string& code, double value, double width)
{
    return std::isnan(value) ? Miss(code, width) : N(code, value, width);
}

std::vector<Item> Items(const Lv& l)
{
    return {V("004086", l.t, 15),  V("008042", l.sig, 18), V("007004", l.pa, 14),
            V("010009", l.gpm, 17), V("005015", l.lat, 25), V("006015", l.lon, 26),
            V("012101", l.tk, 16),  V("012103", l.tdk, 16), V("011001", l.dir, 9),
            V("011002", l.spd, 12)};
}

/* Blocks of levels, each behind its replication count (code 113000). */
std::vector<Item> Blocks(const std::vector<std::vector<Lv>>& blocks)
{
    std::vector<Item> all;
    for (const auto& block : blocks) {
        all.push_back(N("113000", static_cast<double>(block.size()), 8));
        for (const Lv& l : block) {
            const std::vector<Item> items = Items(l);
            all.insert(all.end(), items.begin(), items.end());
        }
    }
    return all;
}

/* Station 54511, radiosonde 210 (rara 32), sr 0, sasa 08, launch on day 10
 * at 11:45:30, so the time base is 45 * 60 + 30 = 2730. */
std::vector<Item> Header()
{
    return {N("001192", 0, 8),  N("001001", 54, 7),  N("001002", 511, 10), N("002011", 210, 8),
            N("002013", 0, 4),  N("002014", 8, 7),   N("008021", 18, 5),   N("004001", 2026, 12),
            N("004002", 12, 4), N("004003", 10, 6),  N("004004", 11, 5),   N("004005", 45, 6),
            N("004006", 30, 6), N("005001", 39.8, 25), N("006001", 116.47, 26)};
}

/* The rendered line from its words; a word not given is empty ("//"). */
std::string Expect(const std::map<int, std::string>& words)
{
    std::string s;
    for (int i = 0; i < 15; ++i) {
        const auto it = words.find(i);
        s += it == words.end() ? "//" : it->second;
        s += i < 14 ? " " : "=\n";
    }
    return s;
}

/* The line after a whole message of these items: the walk, then its end. */
std::string Render(const std::vector<Item>& items)
{
    LineCOfUpar line("", 15);
    Feed(line, items);
    line.EndOfMessage();
    return line.GetResult(" ", true);
}

/* Opening level of a block (launch point) and a closing block 3. */
const Lv kGround = At(100000, 0).Height(50);
const std::vector<Lv> kBlock3 = {kGround, At(85000, 600)};

TEST(UparLineC, EmptyLineRendersFifteenEmptyWords)
{
    LineCOfUpar line("", 15);
    EXPECT_EQ(line.GetResult(" ", true), Expect({}));
}

// The worked sounding: standard surfaces of block 1 up to 7 hPa, tropopause
// and two maximum winds in block 2, block 3 closing the sections.
TEST(UparLineC, WorkedSounding)
{
    const std::vector<Lv> block1 = {
        kGround,
        At(10000, 1800),
        // 70 hPa: 1846 dam; -63.0 C -> 631, depression 7.0 -> 57; 275/12 -> 27 512;
        // +0.12345 -> 012 3, -0.54321 -> 5543; 2730 + 3000 = 5730.
        At(7000, 3000).Height(18456).Temp(210.15, 203.15).Wind(275, 12).Pos(0.12345, -0.54321),
        // 50 hPa: 2063 dam; -60.0 -> 601, 6.0 -> 56; 280/15 -> 28 015; 2730 + 3600.
        At(5000, 3600).Height(20630).Temp(213.15, 207.15).Wind(280, 15).Pos(0.2, 1.0),
        // 40 hPa at position 3: skipped.
        At(4000, 3900).Height(22200).Pos(0.22, 1.1),
        // 30 hPa: 2390 dam; -51.6 -> 517, 6.9 -> 57; 300/20 -> 30 020.
        At(3000, 4200).Height(23900).Temp(221.55, 214.65).Wind(300, 20).Pos(0.25, 1.2),
        // 20 hPa: 2650 dam; -50.0 -> 501, dew point missing; 355/25 -> 35 525;
        // -0.3 -> 530 0.
        At(2000, 4800).Height(26500).Temp(223.15, kMiss).Wind(355, 25).Pos(-0.3, 1.5),
        // 15 hPa at position 6: skipped.
        At(1500, 5200).Height(29000).Pos(0.35, 1.8),
        // 10 hPa: 3106 dam; -46.8 -> 469, 5.0 -> 50; 358/30 -> 36 030 (units 8).
        At(1000, 5700).Height(31060).Temp(226.35, 221.35).Wind(358, 30).Pos(0.4, 2.0),
        // 7 hPa at position 8: PP 07; 3360 dam; -43.1 -> 431, 6.0 -> 56; 5/8 -> 00 508.
        At(700, 6300).Height(33600).Temp(230.05, 224.05).Wind(5, 8).Pos(0.45, 2.3),
    };
    const std::vector<Lv> block2 = {
        kGround,
        // Maximum wind at 200 hPa: not part C's.
        At(20000, 1500).Sig(kMaxWind).Wind(260, 50),
        // Tropopause 85.3 hPa: -62.3 C -> 623, no dew point; 255/23 -> 25 523.
        At(8530, 3000).Sig(kTrop).Temp(210.85, kMiss).Wind(255, 23).Pos(0.12345, -0.54321),
        // Slot 1: 60 hPa 250/30, +0.2 +1.0, 2730 + 3300 = 6030.
        At(6000, 3300).Sig(kMaxWind).Wind(250, 30).Pos(0.2, 1.0),
        At(4500, 3700),
        // Slot 2: 30 hPa 270/45, +0.3 +1.5, 2730 + 4500 = 7230.
        At(3000, 4500).Sig(kMaxWind).Wind(270, 45).Pos(0.3, 1.5),
    };
    const std::string line = Render(Join({Header(), Blocks({block1, block2, kBlock3})}));
    EXPECT_EQ(line, Expect({
                        {0, "TTCC"},
                        {1, "10111"},  // day 10, hour 11, Id 1 from 10 hPa
                        {2, "54511"},
                        {3, "70846"},
                        {4, "63157"},
                        {5, "27512 50063 60156 28015 30390 51757 30020 20650 501// 35525"
                            " 10106 46950 36030 07360 43156 00508"},
                        {6, "88853 623// 25523"},
                        {7, "77300 27045 77600 25030"},  // 45 m/s before 30 m/s
                        {8, "31313"},
                        {9, "03208"},
                        {10, "81145"},
                        {11, "61616"},
                        {12, "02730"},
                        {13, "62626"},
                        {14, "70012 35543 05730 50020 01000 06330 30025 01200 06930"
                             " 20530 01500 07530 10040 02000 08430 07045 02300 09030"
                             " 63636 88012 35543 05730"
                             " 64646 77030 01500 07230 77020 01000 06030"},
                    }));
}

/* Word 5 and word 14 of the accepted standard surfaces, each given as its
 * pressure digits and its time: the default level writes " PP200 50140
 * 09010" and " PP010 00200 0tttt" (launch base 0). */
struct Accepted {
    std::string pp;
    std::string time;
};

struct PositionCase {
    const char* name;
    std::vector<double> hpa;  // levels after the ground level; level k at 100 k s
    std::vector<Accepted> written;
    std::string id;
};

class UparLineCPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(UparLineCPositions, AcceptedSurfacesAndIdDigit)
{
    const PositionCase& c = GetParam();
    std::vector<Lv> block1 = {kGround};
    for (std::size_t k = 0; k < c.hpa.size(); ++k) {
        block1.push_back(At(std::isnan(c.hpa[k]) ? kMiss : c.hpa[k] * 100, 100.0 * (k + 1)));
    }
    const std::string line = Render(Blocks({block1, {kGround}, kBlock3}));

    std::map<int, std::string> words = {{1, c.id},         {6, "88999"},  {7, "77999"},
                                        {11, "61616"},     {12, "00000"}};
    if (!c.written.empty()) {
        words[3] = c.written[0].pp + "200";
        words[4] = "50140";
        words[5] = "09010";
        words[13] = "62626";
        words[14] = c.written[0].pp + "010 00200 0" + c.written[0].time;
        for (std::size_t i = 1; i < c.written.size(); ++i) {
            words[5] += " " + c.written[i].pp + "200 50140 09010";
            words[14] += " " + c.written[i].pp + "010 00200 0" + c.written[i].time;
        }
    }
    EXPECT_EQ(line, Expect(words));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UparLineCPositions,
    ::testing::Values(
        // Twelve positions: 40 and 15 hPa skipped, 7 to 1 hPa as 07 to 01, Id from 10 hPa.
        PositionCase{"FullChain",
                     {70, 50, 40, 30, 20, 15, 10, 7, 5, 3, 2, 1},
                     {{"70", "0100"}, {"50", "0200"}, {"30", "0400"}, {"20", "0500"},
                      {"10", "0700"}, {"07", "0800"}, {"05", "0900"}, {"03", "1000"},
                      {"02", "1100"}, {"01", "1200"}},
                     "1"},
        // After position 12 the chain is over: a further 1 hPa level adds nothing.
        PositionCase{"NothingAfterPosition12",
                     {70, 50, 40, 30, 20, 15, 10, 7, 5, 3, 2, 1, 1},
                     {{"70", "0100"}, {"50", "0200"}, {"30", "0400"}, {"20", "0500"},
                      {"10", "0700"}, {"07", "0800"}, {"05", "0900"}, {"03", "1000"},
                      {"02", "1100"}, {"01", "1200"}},
                     "1"},
        // 60 hPa skipped at position 2; 50 hPa at position 3 sets the Id 5.
        PositionCase{"SkippedThenAccepted", {70, 60, 50}, {{"70", "0100"}, {"50", "0300"}}, "5"},
        // 7 hPa at position 7 and 10 hPa at position 9 are not their surfaces.
        PositionCase{"WrongPositions",
                     {70, 50, 30, 20, 15, 12, 7, 5, 10, 3, 2, 1},
                     {{"70", "0100"}, {"50", "0200"}, {"30", "0300"}, {"20", "0400"},
                      {"05", "0800"}, {"03", "1000"}, {"02", "1100"}, {"01", "1200"}},
                     "2"},
        // 10 hPa at position 8 writes PP 10 and sets the Id 1.
        PositionCase{"TenAtPosition8",
                     {70, 60, 40, 35, 25, 15, 12, 10},
                     {{"70", "0100"}, {"10", "0800"}},
                     "1"},
        // A repeated surface accepted at its own position is written again.
        PositionCase{"RepeatedSurface", {70, 50, 50}, {{"70", "0100"}, {"50", "0200"}, {"50", "0300"}}, "5"},
        // A missing pressure is no surface: skipped.
        PositionCase{"MissingPressure", {70, kMiss, 30}, {{"70", "0100"}, {"30", "0300"}}, "3"},
        // The report ends at 70 or 50 hPa: the Id names that surface (70 hPa gives 7,
        // as at the later positions, instead of staying 0).
        PositionCase{"EndsAt70", {70}, {{"70", "0100"}}, "7"},
        PositionCase{"EndsAt50", {70, 50}, {{"70", "0100"}, {"50", "0200"}}, "5"},
        // No 70 hPa level in block 1: no standard surface at all, Id 0.
        PositionCase{"No70", {100, 60, 50, 30}, {}, "0"}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// Frame words with one standard level and one later block, which ends the
// message: its end closes the sections with "88999" and "77999".
std::string FrameOnly(const std::vector<Item>& header)
{
    return Render(Join({header, Blocks({{kGround, At(7000, 600)}, {kGround}})}));
}

TEST(UparLineC, DateAndTimeNeedTheLaunchSignificance)
{
    // No 008021 of 18: day, hour and 8GGgg are not taken, the time base stays 0.
    const std::string line = FrameOnly({N("008021", 3, 5), N("004003", 10, 6), N("004004", 11, 5),
                                        N("004005", 45, 6), N("004006", 30, 6)});
    // Words 6 and 7: the message ends after block 2 (they stayed empty before).
    EXPECT_EQ(line, Expect({{1, "7"}, {3, "70200"}, {4, "50140"}, {5, "09010"}, {6, "88999"},
                            {7, "77999"}, {11, "61616"}, {12, "00000"}, {13, "62626"},
                            {14, "70010 00200 00600"}}));
}

TEST(UparLineC, LaunchTimeWithoutHourLeavesTheHourMissing)
{
    // The minute without an hour: GG is unknown, "8//05" (never a made-up hour 0);
    // day 10, time base 5 * 60 + 7 = 307.
    const std::string line = FrameOnly({N("008021", 18, 5), N("004003", 10, 6), N("004005", 5, 6),
                                        N("004006", 7, 6)});
    // Words 6 and 7: the message ends after block 2 (they stayed empty before).
    EXPECT_EQ(line, Expect({{1, "107"}, {3, "70200"}, {4, "50140"}, {5, "09010"}, {6, "88999"},
                            {7, "77999"}, {10, "8//05"}, {11, "61616"}, {12, "00307"}, {13, "62626"},
                            {14, "70010 00200 00907"}}));
}

TEST(UparLineC, MissingFrameValuesGiveSlashes)
{
    const std::string line =
        FrameOnly({Miss("001001", 7), Miss("001002", 10), Miss("002011", 8), Miss("002013", 4),
                   Miss("002014", 7), N("008021", 18, 5), Miss("004003", 6), Miss("004004", 5),
                   N("004005", 0, 6), Miss("004006", 6)});
    // Words 6 and 7: the message ends after block 2 (they stayed empty before).
    EXPECT_EQ(line, Expect({{1, "////7"}, {2, "/////"}, {3, "70200"}, {4, "50140"},
                            {5, "09010"}, {6, "88999"}, {7, "77999"}, {8, "31313"}, {9, "/////"}, {10, "8//00"},
                            {11, "61616"}, {12, "00000"}, {13, "62626"},
                            {14, "70010 00200 00600"}}));
}

struct RaraCase {
    std::vector<Item> items;
    std::string word9;
};

TEST(UparLineC, RadiosondeTypeComparesNumbers)
{
    const std::vector<RaraCase> cases = {
        // 80 is below 200 as a number, so it stays 80 (a text comparison would make it 32).
        {{N("002011", 80, 8), N("002013", 1, 4), N("002014", 8, 7)}, "18008"},
        {{N("002011", 200, 8), N("002013", 1, 4), N("002014", 8, 7)}, "13308"},
        {{N("002011", 201, 8), N("002013", 1, 4), N("002014", 8, 7)}, "13208"},
        {{N("002011", 20, 8), N("002013", 1, 4), N("002014", 8, 7)}, "12008"},
        {{N("002011", 5, 8), N("002013", 1, 4), N("002014", 8, 7)}, "10508"},
        // rara is taken when sr arrives: none known yet gives //.
        {{N("002013", 1, 4), N("002011", 80, 8), N("002014", 8, 7)}, "1//08"},
    };
    for (const RaraCase& c : cases) {
        LineCOfUpar line("", 15);
        Feed(line, c.items);
        EXPECT_EQ(line.GetResult(" ", true), Expect({{8, "31313"}, {9, c.word9}})) << c.word9;
    }
}

TEST(UparLineC, TwoSubsetsAccumulateInTheSameWords)
{
    const std::vector<Item> second = {N("001192", 0, 8), N("001001", 54, 7), N("001002", 433, 10)};
    const std::string line = Render(Join({Header(), Blocks({{kGround, At(7000, 600)}}), second}));
    EXPECT_EQ(line, Expect({{0, "TTCCTTCC"}, {1, "1011"}, {2, "5451154433"}, {3, "70200"},
                            {4, "50140"}, {5, "09010"}, {8, "31313"}, {9, "03208"},
                            {10, "81145"}, {11, "61616"}, {12, "02730"}, {13, "62626"},
                            {14, "70010 00200 03330"}}));
}

// Standard surfaces with unusual values; each line is block 1 only (no Id,
// no sections), launch base 0.
struct ValueCase {
    const char* name;
    Lv level;  // the 70 hPa level
    std::string word3, word4, word5, word14;
};

TEST(UparLineC, StandardSurfaceValues)
{
    const std::vector<ValueCase> cases = {
        // 30001 gpm is 3000 dam: hhh 000.
        {"HeightCut", At(7000, 600).Height(30001), "70000", "50140", "09010", "70010 00200 00600"},
        {"HeightMissing", At(7000, 600).Height(kMiss), "70///", "50140", "09010",
         "70010 00200 00600"},
        // A negative height is 500 plus its magnitude: -30 gpm is -3 dam, 503.
        {"HeightNegative", At(7000, 600).Height(-30), "70503", "50140", "09010",
         "70010 00200 00600"},
        // A missing temperature gives TTT /// and DD //, never 0.0 degrees.
        {"TempMissing", At(7000, 600).Temp(kMiss, 219.15), "70200", "/////", "09010",
         "70010 00200 00600"},
        {"DewMissing", At(7000, 600).Temp(223.15, kMiss), "70200", "501//", "09010",
         "70010 00200 00600"},
        {"DirectionMissing", At(7000, 600).Wind(kMiss, 12), "70200", "50140", "//012",
         "70010 00200 00600"},
        {"SpeedMissing", At(7000, 600).Wind(275, kMiss), "70200", "50140", "27///",
         "70010 00200 00600"},
        // A negative time: sign 1 and the magnitude.
        {"TimeNegative", At(7000, -40), "70200", "50140", "09010", "70010 00200 10040"},
        // A missing time counts as 0 after a sign 1.
        {"TimeMissing", At(7000, kMiss), "70200", "50140", "09010", "70010 00200 10000"},
        // 10000 s and more keep all their digits.
        {"TimeLong", At(7000, 12345), "70200", "50140", "09010", "70010 00200 012345"},
        // South and west: 5000 added (-0.1 -> 5100, -1.234 -> 6234).
        {"SouthWest", At(7000, 600).Pos(-0.1, -1.234), "70200", "50140", "09010",
         "70510 06234 00600"},
        {"NoDisplacement", At(7000, 600).Pos(kMiss, kMiss), "70200", "50140", "09010",
         "70/// ///// 00600"},
        // 4.9996 degrees is 4999.6 thousandths: 5000 after rounding, 500 0.
        {"NearFive", At(7000, 600).Pos(4.9996, 0.2), "70200", "50140", "09010",
         "70500 00200 00600"},
    };
    for (const ValueCase& c : cases) {
        const std::string line = Render(Blocks({{kGround, c.level}}));
        EXPECT_EQ(line, Expect({{3, c.word3}, {4, c.word4}, {5, c.word5}, {11, "61616"},
                                {12, "00000"}, {13, "62626"}, {14, c.word14}}))
            << c.name;
    }
}

TEST(UparLineC, SpeedTakesOnlyItsOwnLevelsDirection)
{
    // 275 degrees adds 500 at 70 hPa; at 50 hPa the direction is missing, so
    // its 15 m/s stay 015.
    const std::vector<Lv> block1 = {kGround, At(7000, 600).Wind(275, 12),
                                    At(5000, 700).Wind(kMiss, 15)};
    EXPECT_EQ(Render(Blocks({block1})),
              Expect({{3, "70200"}, {4, "50140"}, {5, "27512 50200 50140 //015"}, {11, "61616"},
                      {12, "00000"}, {13, "62626"},
                      {14, "70010 00200 00600 50010 00200 00700"}}));
}

// Block 2 cases: block 1 holds the 70 hPa level only (Id 7); block 3 follows
// unless the case says otherwise. Launch base 2730.
struct SearchCase {
    const char* name;
    std::vector<Lv> block2;  // after its ground level
    std::string word6, word7, tail14;  // tail14: what follows the 70 hPa group in word 14
    bool block3 = true;
};

TEST(UparLineC, TropopauseAndMaximumWind)
{
    const Lv trop = At(8530, 3000).Sig(kTrop).Temp(210.85, kMiss).Wind(255, 23).Pos(0.12345, -0.54321);
    const Lv wind1 = At(6000, 3300).Sig(kMaxWind).Wind(250, 30).Pos(0.2, 1.0);
    const Lv wind2 = At(3000, 4500).Sig(kMaxWind).Wind(270, 45).Pos(0.3, 1.5);
    const std::string trop14 = " 63636 88012 35543 05730";
    const std::string w1 = "77600 25030", w2 = "77300 27045";
    const std::string d1 = "77020 01000 06030", d2 = "77030 01500 07230";
    const std::vector<SearchCase> cases = {
        {"Nothing", {At(5000, 3000)}, "88999", "77999", ""},
        {"TropopauseOnly", {trop}, "88853 623// 25523", "77999", trop14},
        // 9.5 hPa: 95 tenths, PPP 095.
        {"TropopauseLow", {At(950, 5000).Sig(kTrop)}, "88095 50140 09010", "77999",
         " 63636 88010 00200 07730"},
        // 100.0 hPa is not above 100 hPa.
        {"Tropopause100", {At(10000, 1700).Sig(kTrop)}, "88999", "77999", ""},
        {"TropopauseNoPressure", {At(kMiss, 1700).Sig(kTrop)}, "88999", "77999", ""},
        // Both flags at 85 hPa: the tropopause, not a maximum wind.
        {"BothFlags", {trop.Sig(kTrop + kMaxWind)}, "88853 623// 25523", "77999", trop14},
        {"TropopauseNoTemperature", {trop.Temp(kMiss, kMiss)}, "88853 ///// 25523", "77999", trop14},
        // A missing direction adds nothing to the speed: 23, not 523.
        {"TropopauseNoDirection", {trop.Wind(kMiss, 23)}, "88853 623// //023", "77999", trop14},
        // A tropopause at 200 hPa is skipped; the 60 hPa wind fills slot 1.
        {"HighTropopauseThenWind", {At(20000, 1500).Sig(kTrop), wind1}, "88999", w1, " 64646 " + d1},
        // A maximum wind before the tropopause does not hide it.
        {"WindThenTropopause", {wind1.Sig(kMaxWind), trop}, "88853 623// 25523", w1,
         trop14 + " 64646 " + d1},
        {"TwoWindsFasterLast", {wind1, wind2}, "88999", w2 + " " + w1,
         " 64646 " + d2 + " " + d1},
        {"TwoWindsFasterFirst", {wind1.Wind(250, 50), wind2}, "88999", "77600 25050 " + w2,
         " 64646 " + d1 + " " + d2},
        // Equal speeds: the first wind found stays in front, in word 7 and in 64646 alike
        // (the higher pressure is not put first).
        {"EqualSpeeds", {wind2, wind1.Wind(250, 45)}, "88999", w2 + " 77600 25045",
         " 64646 " + d2 + " " + d1},
        // Three winds: the first and the last are kept.
        {"ThreeWinds", {wind1, At(4000, 4000).Sig(kMaxWind).Wind(260, 60), wind2}, "88999",
         w2 + " " + w1, " 64646 " + d2 + " " + d1},
        // A maximum wind is taken below 100 hPa in whole hPa: 99.6 hPa rounds to
        // 100 and is not taken, 99.4 hPa is. PPP comes from tenths of hPa: 994
        // and 070 (7 hPa); 11 m/s before 10 m/s; 2730 + 6000 and 2730 + 2100.
        {"WindPressureTenths",
         {At(9960, 2000).Sig(kMaxWind).Wind(90, 12), At(9940, 2100).Sig(kMaxWind),
          At(700, 6000).Sig(kMaxWind).Wind(90, 11)},
         "88999", "77070 09011 77994 09010", " 64646 77010 00200 08730 77010 00200 04830"},
        {"Wind100", {At(10000, 1700).Sig(kMaxWind)}, "88999", "77999", ""},
        // A wind whose time is missing: sign 1 and the launch base; the other is unchanged.
        {"WindTimeMissing", {wind1, At(3000, kMiss).Sig(kMaxWind).Wind(270, 45).Pos(0.3, 1.5)},
         "88999", w2 + " " + w1, " 64646 77030 01500 12730 " + d1},
        // Two tropopauses: the second group after a blank, one 63636.
        {"TwoTropopauses", {trop, At(5000, 4000).Sig(kTrop)}, "88853 623// 25523 88500 50140 09010",
         "77999", trop14 + " 88010 00200 06730"},
        // Without block 3 the end of the message closes the sections as block
        // 3 would have (word 7 and the 64646 group were lost before).
        {"NoBlock3", {trop, wind1}, "88853 623// 25523", w1, trop14 + " 64646 " + d1, false},
        {"NoBlock3NoTropopause", {wind2, wind1}, "88999", w2 + " " + w1, " 64646 " + d2 + " " + d1,
         false},
        {"NoBlock3NothingFlagged", {At(5000, 3000)}, "88999", "77999", "", false},
    };
    for (const SearchCase& c : cases) {
        std::vector<Lv> block2 = {kGround};
        block2.insert(block2.end(), c.block2.begin(), c.block2.end());
        std::vector<std::vector<Lv>> blocks = {{kGround, At(7000, 600)}, block2};
        if (c.block3) {
            blocks.push_back(kBlock3);
        }
        const std::vector<Item> head = {N("008021", 18, 5), N("004005", 45, 6), N("004006", 30, 6)};
        const std::string line = Render(Join({head, Blocks(blocks)}));
        std::map<int, std::string> words = {
            {1, "7"},       {3, "70200"},   {4, "50140"},  {5, "09010"},
            {10, "8//45"},  {11, "61616"},  {12, "02730"}, {13, "62626"},
            {14, "70010 00200 03330" + c.tail14}};
        if (!c.word6.empty()) {
            words[6] = c.word6;
        }
        if (!c.word7.empty()) {
            words[7] = c.word7;
        }
        EXPECT_EQ(line, Expect(words)) << c.name;
    }
}

TEST(UparLineC, TropopauseFlagInBlock1DoesNotEndTheChain)
{
    // A tropopause flag before the 70 hPa level and another at 30 hPa: every
    // surface of block 1 is still written, and the flags are not tropopauses.
    const std::vector<Lv> block1 = {kGround, At(15000, 300).Sig(kTrop), At(7000, 600),
                                    At(5000, 700), At(3000, 800).Sig(kTrop + kStandard),
                                    At(2000, 900)};
    const std::string line = Render(Blocks({block1, {kGround}, kBlock3}));
    EXPECT_EQ(line, Expect({{1, "2"}, {3, "70200"}, {4, "50140"},
                            {5, "09010 50200 50140 09010 30200 50140 09010 20200 50140 09010"},
                            {6, "88999"}, {7, "77999"}, {11, "61616"}, {12, "00000"},
                            {13, "62626"},
                            {14, "70010 00200 00600 50010 00200 00700 30010 00200 00800"
                                 " 20010 00200 00900"}}));
}

TEST(UparLineC, IdDigitNeedsASecondBlock)
{
    // One block only: word 1 keeps YYGG, no sections.
    const std::string line = Render(Join({Header(), Blocks({{kGround, At(7000, 600)}})}));
    EXPECT_EQ(line, Expect({{0, "TTCC"}, {1, "1011"}, {2, "54511"}, {3, "70200"}, {4, "50140"},
                            {5, "09010"}, {8, "31313"}, {9, "03208"}, {10, "81145"},
                            {11, "61616"}, {12, "02730"}, {13, "62626"},
                            {14, "70010 00200 03330"}}));
}

TEST(UparLineC, MissingTimeOpensNoBlock)
{
    // Only a time of 0 starts a block: the 50 hPa level with a missing time
    // stays in block 1 (no Id, no sections), its group with sign 1.
    const std::vector<Lv> block1 = {kGround, At(7000, 600), At(5000, kMiss)};
    const std::string line = Render(Blocks({block1}));
    EXPECT_EQ(line, Expect({{3, "70200"}, {4, "50140"}, {5, "09010 50200 50140 09010"},
                            {11, "61616"}, {12, "00000"}, {13, "62626"},
                            {14, "70010 00200 00600 50010 00200 10000"}}));
}

TEST(UparLineC, CharacterDataWhereANumberBelongsThrows)
{
    LineCOfUpar line("", 15);
    Feed(line, Blocks({{kGround}}));
    Feed(line, {N("004086", 600, 15)});
    const std::string before = line.GetResult(" ", true);
    EXPECT_THROW(Feed(line, {T("007004", "7000")}), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", true), before);
}

}  // namespace
