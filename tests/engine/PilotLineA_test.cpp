/*
 * PILOT part A line: items fed in walk order, rendered text checked.
 *
 * Expected texts by hand: dd tens of degrees (8 and 9 round up), fff the
 * speed in tenths of m/s plus 500 for a direction ending in 3 to 7;
 * displacement codes in thousandths of a degree with 5000 added for a
 * negative one (lll its first three figures, l the last, LLLL the
 * longitude); times launch minute * 60 + second + seconds since launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineHarness.h"
#include "UparLine.h"

namespace {

class ProbePilot : public LineAOfPilot {
public:
    ProbePilot() : LineAOfPilot("", 43) {}
    using LineOfBufr::GetWord;
};

/* Identification and launch: a4 3, station 12345, day 9, launch 23 h
 * 15 min 30 s (time base 930 s). */
std::vector<Item> Header()
{
    return {N("001192", 0),  N("002003", 3),  N("001001", 12), N("001002", 345), N("008021", 18),
            N("004003", 9),  N("004004", 23), N("004005", 15), N("004006", 30)};
}

std::vector<Item> Wind(double dir, double speed)
{
    return {N("011001", dir, 9), N("011002", speed, 12)};
}

std::vector<Item> Place(double time, double lat, double lon)
{
    return {N("004086", time, 15), N("005015", lat, 25), N("006015", lon, 26)};
}

std::string Slashes(int words)
{
    std::string s;
    for (int i = 0; i < words; ++i) {
        s += " //";
    }
    return s;
}

TEST(PilotLineA, WorkedExampleLine)
{
    // 250 deg 12.0 m/s: 25120; 265 deg 15.3: 26 and 153 + 500; 278 deg
    // 21.6: 28216; 300 deg 33.0 after the header 55340: 30330. Word 7 is
    // empty; word 8 starts with the launch minute 15.
    LineAOfPilot line("", 43);
    Feed(line, Join({Header(), {N("113000", 4)}, Wind(250, 12.0), Wind(265, 15.3), Wind(278, 21.6),
                     Wind(300, 33.0)}));
    EXPECT_EQ(line.GetResult(" ", false),
              "PPAA 09233 12345 55385 25120 26653 28216 55340 30330 // 15" + Slashes(34) + "\n");
}

TEST(PilotLineA, EmptyLine)
{
    LineAOfPilot line("", 43);
    EXPECT_EQ(line.GetResult(" ", false), "//" + Slashes(42) + "\n");
}

TEST(PilotLineA, WorkedExampleRegionalGroups)
{
    ProbePilot line;
    Feed(line, Join({Header(), {N("113000", 4)}, Place(0, 0, 0), Wind(250, 12.0), Place(60, 0.125, -0.25),
                     Wind(265, 15.3), Place(125, -0.0304, 0.4567), Wind(278, 21.6),
                     Place(190, 0.35, 0.611)}));
    // Time 0 has the sign 1 (it is not after the launch): 10930.
    const char* const words[] = {"61616", "10930", "62626", "85012", "55250", "00990",
                                 "70503", "00457", "01055", "50035", "00611", "01120"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(line.GetWord(9 + i), words[i]) << "word " << 9 + i;
    }
    // The displacement at k 4 leaves the counter for the level's wind:
    // the header 55340 and the 400 hPa wind follow.
    Feed(line, Wind(300, 33.0));
    EXPECT_EQ(line.GetWord(6), "28216 55340 30330");
}

TEST(PilotLineA, AllStandardPlacesAndHeaders)
{
    ProbePilot line;
    Feed(line, Join({Header(), {N("113000", 9)}, Wind(250, 12.0), Wind(265, 15.3), Wind(278, 21.6),
                     Wind(300, 33.0), Wind(310, 40.0), Wind(320, 45.5), Wind(330, 50.0), Wind(300, 38.2),
                     Wind(285, 25.0)}));
    EXPECT_EQ(line.GetWord(3), "55385");
    EXPECT_EQ(line.GetWord(4), "25120");
    EXPECT_EQ(line.GetWord(5), "26653");
    // 285 deg: 28 (a 5 does not round up) and 250 + 500.
    EXPECT_EQ(line.GetWord(6), "28216 55340 30330 31400 32455 55320 33500 30382 28750");
}

TEST(PilotLineA, WindFigures)
{
    struct Case {
        double dir, speed;
        const char* word4;
    };
    const Case cases[] = {
        {5, 12.0, "00620"},   // 0 tens, 5 adds 500
        {358, 12.0, "36120"}, // 8 rounds up, no 500
        {360, 12.0, "36120"},
        {273, 101.3, "271513"}, // four figures of speed are kept whole
    };
    for (const Case& c : cases) {
        ProbePilot line;
        Feed(line, Join({{N("113000", 1)}, Wind(c.dir, c.speed)}));
        EXPECT_EQ(line.GetWord(4), c.word4) << c.dir << " " << c.speed;
    }
    ProbePilot missing;
    Feed(missing, {N("113000", 1), Miss("011001", 9), Miss("011002", 12)});
    EXPECT_EQ(missing.GetWord(4), "/////");
}

TEST(PilotLineA, SpeedTakesOnlyItsOwnLevelsDirection)
{
    // The second level's speed comes before its direction: no 500 from the
    // first level's 275; the late direction goes to the next place.
    ProbePilot line;
    Feed(line, {N("113000", 3), N("011001", 275, 9), N("011002", 10.0, 12), N("011002", 12.0, 12),
                N("011001", 250, 9)});
    EXPECT_EQ(line.GetWord(4), "27600");
    EXPECT_EQ(line.GetWord(5), "120");
    EXPECT_EQ(line.GetWord(6), "25");
}

TEST(PilotLineA, LaunchWithoutMinuteAndDeviceAfterHour)
{
    // Without 004005 the hour stands where the minute would: launch time
    // 23 * 60 + 10 = 1390 s, so a time of 60 s gives 01450. A 002003 after
    // the hour adds nothing to word 1; word 8 gets no minute.
    ProbePilot line;
    Feed(line, {N("008021", 18), N("004003", 9), N("004004", 23), N("002003", 3), N("004006", 10),
                N("113000", 1), N("004086", 60, 15)});
    EXPECT_EQ(line.GetWord(1), "0923");
    EXPECT_EQ(line.GetWord(10), "01450");
    EXPECT_EQ(line.GetWord(8), "");
}

TEST(PilotLineA, TimeItemsOnlyAfterTimeSignificance)
{
    ProbePilot line;
    Feed(line, {N("004003", 1), N("008021", 18), N("004003", 9), N("004006", 0), N("004003", 10),
                N("008021", 18), N("004003", 11)});
    EXPECT_EQ(line.GetWord(1), "0911");
}

/* Counted speeds: levels after the standard places (k 10 on). */
std::vector<Item> PastStandardPlaces()
{
    std::vector<Item> items = {N("113000", 9)};
    for (int i = 0; i < 9; ++i) {
        std::vector<Item> w = Wind(200, 5.0);
        items.insert(items.end(), w.begin(), w.end());
    }
    return items;
}

std::vector<Item> Counted(int count, double speed)
{
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(N("010009", 1000 + i, 16));
        items.push_back(N("011001", 200, 9));
        items.push_back(N("011002", speed, 12));
    }
    return items;
}

TEST(PilotLineA, MaximumWindComparesSpeedsAsNumbers)
{
    // After "110000" (3.0 m/s): 12.0, 9.5 and 30.0 m/s; 30.0 is the
    // greatest, at 9500 m and 275 degrees: 79500 and 27 with 300 + 500.
    ProbePilot line;
    Feed(line, Join({PastStandardPlaces(), {N("110000", 3)}, {N("010009", 8000, 16)}, Wind(270, 12.0),
                     {N("010009", 8500, 16)}, Wind(270, 9.5), {N("010009", 9500, 16)}, Wind(275, 30.0),
                     Counted(3466, 2.0)}));
    EXPECT_EQ(line.GetWord(7), "");
    Feed(line, Counted(1, 2.0));
    EXPECT_EQ(line.GetWord(7), "79500");
    EXPECT_EQ(line.GetWord(8), "27800");
    // Written once: later speeds change nothing.
    Feed(line, Counted(2, 60.0));
    EXPECT_EQ(line.GetWord(7), "79500");
}

TEST(PilotLineA, MaximumWindFollowsTheLaunchMinute)
{
    // Launch minute 15 in word 8, then the maximum wind: 275 deg gives 27
    // and 355 + 500, so word 8 reads 1527855; the height 9500 m gives 79500.
    ProbePilot line;
    Feed(line, Join({Header(), PastStandardPlaces(), {N("110000", 3)}, {N("010009", 9500, 16)},
                     Wind(275, 35.5), Counted(3469, 2.0)}));
    EXPECT_EQ(line.GetWord(7), "79500");
    EXPECT_EQ(line.GetWord(8), "1527855");
}

TEST(PilotLineA, NoSpeedAboveTheThreshold)
{
    ProbePilot line;
    Feed(line, Join({PastStandardPlaces(), {N("110000", 3)}, Counted(3470, 2.0)}));
    EXPECT_EQ(line.GetWord(7), "77999");
    EXPECT_EQ(line.GetWord(8), "");
}

TEST(PilotLineA, MissingSpeedIsNeverTheMaximum)
{
    // Before any "110000" the first speed that is known is the maximum; the
    // missing one before it is not. Its level has no height: 7////.
    ProbePilot line;
    Feed(line, Join({PastStandardPlaces(), {Miss("011002", 12)}, Wind(250, 2.0), Counted(3468, 1.0)}));
    EXPECT_EQ(line.GetWord(7), "7////");
    EXPECT_EQ(line.GetWord(8), "25020");
}

TEST(PilotLineA, LastPlacesAndSection63636)
{
    // After the nine standard winds: k 10 labels "10", its longitude moves
    // k on; k 11 labels "7/" behind "63636" in word 39.
    ProbePilot line;
    Feed(line, Join({Header(), PastStandardPlaces(), Place(600, 0.5, 0.5), Place(-20, -0.001, 0.001),
                     Place(700, 0.6, 0.6)}));
    EXPECT_EQ(line.GetWord(36), "10050");
    EXPECT_EQ(line.GetWord(37), "00500");
    EXPECT_EQ(line.GetWord(38), "01530");
    EXPECT_EQ(line.GetWord(39), "63636");
    // -0.001 degree: 5001 (lll 500, l 1); -20 s: sign 1, 930 + 20.
    EXPECT_EQ(line.GetWord(40), "7/500");
    EXPECT_EQ(line.GetWord(41), "10001");
    EXPECT_EQ(line.GetWord(42), "10950");
}

TEST(PilotLineA, LaunchWordOncePerSequence)
{
    ProbePilot line;
    Feed(line, {N("113000", 1), N("004086", 0, 15), N("004086", 0, 15), N("113000", 1),
                N("112000", 1), N("004086", 5, 15), N("113000", 1), Miss("004086", 15)});
    // A "112000" before the first time suppresses it; a missing time gives
    // sign 1 and the launch time (0 here).
    EXPECT_EQ(line.GetWord(9), "6161661616");
    EXPECT_EQ(line.GetWord(10), "1000010000");
}

TEST(PilotLineA, MissingDisplacementReadsAsZero)
{
    ProbePilot line;
    Feed(line, Join({{N("113000", 2)}, Wind(250, 12.0),
                     {N("004086", 60, 15), Miss("005015", 25), Miss("006015", 26)}}));
    EXPECT_EQ(line.GetWord(12), "85000");
    EXPECT_EQ(line.GetWord(13), "00000");
}

TEST(PilotLineA, OddItemsNeverCrash)
{
    // Empty text, characters and values beyond the int range, at every
    // place of a sounding: the item adds what it can or stops with
    // SomethingWrong (a speed or displacement with characters).
    const char* const codes[] = {"001192", "002003", "001001", "001002", "008021", "004003",
                                 "004004", "004005", "004006", "004086", "005015", "006015",
                                 "010009", "011001", "011002", "110000", "112000", "113000"};
    const std::vector<std::vector<Item>> places = {
        {}, Join({Header(), {N("113000", 9)}}), Join({Header(), PastStandardPlaces()}),
        Join({Header(), PastStandardPlaces(), Place(600, 0.5, 0.5)}),
        Join({Header(), PastStandardPlaces(), Place(600, 0.5, 0.5), Place(700, 0.6, 0.6),
              Counted(3, 2.0)})};
    const std::vector<std::string> texts = {"", "ab/"};
    for (const std::vector<Item>& place : places) {
        for (const char* code : codes) {
            std::vector<Item> odd = {N(code, 1.0e15, 52), N(code, -1.0e12, 52)};
            for (const std::string& t : texts) {
                odd.push_back(T(code, t));
            }
            for (const Item& item : odd) {
                ProbePilot line;
                Feed(line, place);
                try {
                    Feed(line, {item});
                    Feed(line, Join({Place(800, 0.1, 0.1), Wind(250, 12.0)}));
                } catch (const SomethingWrong&) {
                }
                EXPECT_EQ(line.GetResult(" ", false).back(), '\n') << code;
            }
        }
    }
}

TEST(PilotLineA, CharacterSpeedThrows)
{
    LineAOfPilot line("", 43);
    EXPECT_THROW(Feed(line, {N("113000", 1), T("011002", "ab")}), SomethingWrong);
}

}  // namespace
