// Time-of-extreme collector Reaper: every completed time is exactly its own HHMM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Reaper.h"

namespace {

struct Item {
    std::string code;
    std::string value;
    bool condition;
    bool expected; /* what Filter returns */
};

/* Offers the items in order and checks each result. */
void Feed(Reaper& reaper, const std::vector<Item>& items)
{
    // Items go in strictly in order, because what each Filter call returns depends on what came
    // before it. A failed check names the item's index, code and value, so the bad step can be
    // found in a long sequence.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        EXPECT_EQ(reaper.Filter(it.code, it.value, it.condition), it.expected)
            << "item " << i << " " << it.code << " \"" << it.value << "\"";
    }
}

/* ---- Occasion ------------------------------------------------------------------------- */

TEST(Occasion, MovesFromIdleToReadyToDone)
{
    // A fresh Occasion is not able. Prepare makes it able, and a second Prepare keeps it able.
    // Done ends it, and a later Prepare does not bring it back.
    Reaper::Occasion occasion;
    EXPECT_FALSE(occasion.able());
    occasion.Prepare();
    EXPECT_TRUE(occasion.able());
    occasion.Prepare();
    EXPECT_TRUE(occasion.able());
    occasion.Done();
    EXPECT_FALSE(occasion.able());
    occasion.Prepare();  // done is final
    EXPECT_FALSE(occasion.able());
}

TEST(Occasion, DoneBeforeReadyIsNeverAble)
{
    // Done wins even when it comes before any Prepare.
    Reaper::Occasion occasion;
    occasion.Done();
    occasion.Prepare();
    EXPECT_FALSE(occasion.able());
}

/* ---- rules 1 to 3: local hour and minute after the extreme ------------------------------ */

TEST(Reaper, StartsEmpty)
{
    // Until a time is completed or an hour is pending, GetHM gives the empty text.
    Reaper reaper("012011");
    EXPECT_EQ(reaper.GetHM(), "");
}

TEST(Reaper, LocalTimeBeforeTheExtremeIsIgnored)
{
    // A local hour ("026195") and minute ("026196") offered before the watched extreme are not
    // collected: both calls return false and the text stays empty.
    Reaper reaper("012011");
    Feed(reaper, {{"026195", "7", true, false}, {"026196", "5", true, false}});
    EXPECT_EQ(reaper.GetHM(), "");
}

TEST(Reaper, LocalTimeAfterTheExtremeIsCollected)
{
    // After the extreme "012011", local hour 7 and minute 5 become "0705", each padded to two
    // digits. Only the minute, which completes the time, returns true.
    Reaper reaper("012011");
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, true}});
    EXPECT_EQ(reaper.GetHM(), "0705");
}

TEST(Reaper, LocalTimeIsCollectedOnceForGood)
{
    // Once a local time is taken, later local times return false and leave "0705". This holds even
    // after the extreme comes again.
    Reaper reaper("012011");
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, true},
                  // Done: further local times change nothing, even after the extreme.
                  {"026195", "8", true, false},
                  {"026196", "9", true, false},
                  {"012011", "301", true, false},
                  {"026195", "8", true, false},
                  {"026196", "9", true, false}});
    EXPECT_EQ(reaper.GetHM(), "0705");
}

TEST(Reaper, LocalTimeDoesNotNeedTheCondition)
{
    // Rules 2 and 3 look at the Occasion only.
    Reaper reaper("010004");
    // The local items carry a false condition and still complete "2359" from 23 and 59. The
    // condition matters on the extreme, as the next test shows.
    Feed(reaper, {{"010004", "101325", true, false},
                  {"026195", "23", false, false},
                  {"026196", "59", false, true}});
    EXPECT_EQ(reaper.GetHM(), "2359");
}

TEST(Reaper, ExtremeWithoutConditionDoesNotPrepare)
{
    // An extreme offered with a false condition prepares nothing. The local time after it is not
    // taken, and neither is a time block whose own condition is false.
    Reaper reaper("010004");
    Feed(reaper, {{"010004", "101325", false, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, false},
                  {"004004", "7", false, false},
                  {"004005", "5", false, false}});
    EXPECT_EQ(reaper.GetHM(), "");
}

TEST(Reaper, OtherItemsChangeNothing)
{
    // Other codes leave the text empty, including other extremes ("012001", "012012") and the
    // "008023" item.
    Reaper reaper("012011");
    Feed(reaper, {{"012001", "300", true, false},
                  {"012012", "290", true, false},
                  {"004001", "2024", true, false},
                  {"008023", "2", true, false}});
    EXPECT_EQ(reaper.GetHM(), "");
}

/* ---- rules 4 and 5: the hour and minute of a time block --------------------------------- */

TEST(Reaper, TimeBlockFollowsTheCondition)
{
    // No extreme needed: the caller's condition decides.
    Reaper reaper("012011");
    // A time block ("004004", "004005") with a true condition is taken without any extreme. The
    // minute "/" is written as "//", giving "23//".
    Feed(reaper, {{"004004", "23", true, false}, {"004005", "/", true, true}});
    EXPECT_EQ(reaper.GetHM(), "23//");
}

TEST(Reaper, TimeBlockIgnoredWithoutTheCondition)
{
    Reaper reaper("012011");
    // Even after the extreme, a time block offered with a false condition is not taken.
    Feed(reaper, {{"012011", "300", true, false},
                  {"004004", "7", false, false},
                  {"004005", "5", false, false}});
    EXPECT_EQ(reaper.GetHM(), "");
}

TEST(Reaper, TimeBlockCompletesAgain)
{
    Reaper reaper("010004");
    // The block 7 and 5 completes "0705". The local hour 9 still counts, because the occasion is
    // able, and starts a new time. The block minute 30 then completes that time as "0930".
    Feed(reaper, {{"010004", "1", true, false},
                  {"004004", "7", true, false},
                  {"004005", "5", true, true},
                  {"026195", "9", true, false}, // local hour while still able
                  {"004005", "30", true, true}});
    // The local hour starts a new time, the minute of the block completes it.
    EXPECT_EQ(reaper.GetHM(), "0930");
}

/* ---- every completed time is its own HHMM ------------------------------------------------ */

TEST(ReaperCompletedTime, LaterCompletionGivesOnlyItsOwnTime)
{
    // A second completion replaces the first text rather than adding to it: "23//" becomes "0830".
    Reaper reaper("012011");
    Feed(reaper, {{"004004", "23", true, false}, {"004005", "/", true, true}});
    EXPECT_EQ(reaper.GetHM(), "23//");
    Feed(reaper, {{"004004", "8", true, false}, {"004005", "30", true, true}});
    EXPECT_EQ(reaper.GetHM(), "0830");
}

TEST(ReaperCompletedTime, LocalThenBlockTimeGivesOnlyTheBlockTime)
{
    // A block time completed after a local time replaces it: "0705" becomes "1420".
    Reaper reaper("012011");
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, true},
                  {"004004", "14", true, false},
                  {"004005", "20", true, true}});
    EXPECT_EQ(reaper.GetHM(), "1420");
}

TEST(ReaperCompletedTime, MinuteWithoutHourGivesSlashes)
{
    // A minute with no hour before it gives "//" plus the minute. Each lone minute gives only its
    // own time, and the same holds after setHM.
    Reaper reaper("014194");
    Feed(reaper, {{"004005", "5", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//05");
    // A second minute alone: its own time, again without an hour.
    Feed(reaper, {{"004005", "10", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//10");
    // After setHM too.
    reaper.setHM();
    Feed(reaper, {{"004005", "7", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//07");
}

TEST(ReaperCompletedTime, LocalMinuteWithoutHourGivesSlashes)
{
    Reaper reaper("012011");
    // A local minute with no local hour before it gives "//45".
    Feed(reaper, {{"012011", "300", true, false}, {"026196", "45", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//45");
}

TEST(ReaperCompletedTime, RepeatedHourIsTakenOnce)
{
    // The radiation line asks one Reaper six times per item: the hour is
    // not written six times.
    Reaper reaper("014194");
    // The hour is offered six times, with the condition true only at the first point. Every call
    // returns false, and GetHM shows one "09", not six. Only the first minute returns true, and
    // later repeats leave "0905".
    Feed(reaper, {{"014194", "500", true, false}});
    for (int point = 0; point < 6; ++point) {
        EXPECT_FALSE(reaper.Filter("026195", "9", point == 0));
    }
    EXPECT_EQ(reaper.GetHM(), "09");
    EXPECT_TRUE(reaper.Filter("026196", "5", true));
    // The same minute offered at the other points: written once.
    for (int point = 1; point < 6; ++point) {
        EXPECT_FALSE(reaper.Filter("026196", "5", false));
    }
    EXPECT_EQ(reaper.GetHM(), "0905");
}

TEST(ReaperCompletedTime, LaterHourReplacesAnEarlierOne)
{
    // A second hour before the minute replaces the first, so 7 then 8 with minute 15 gives "0815".
    Reaper reaper("012011");
    Feed(reaper, {{"004004", "7", true, false},
                  {"004004", "8", true, false},
                  {"004005", "15", true, true}});
    EXPECT_EQ(reaper.GetHM(), "0815");
}

TEST(ReaperCompletedTime, TimeFieldsAreTwoCharacters)
{
    // Each field must be exactly two characters once padded. An empty hour and "123" become "//".
    // "-5" fits and is kept, "0" pads to "00", and "100" becomes "//".
    Reaper reaper("012011");
    Feed(reaper, {{"004004", "", true, false}, {"004005", "7", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//07");
    // A text that does not fit two characters is missing.
    Feed(reaper, {{"004004", "123", true, false}, {"004005", "-5", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//-5");
    Feed(reaper, {{"004004", "0", true, false}, {"004005", "100", true, true}});
    EXPECT_EQ(reaper.GetHM(), "00//");
}

/* ---- GetHM and setHM --------------------------------------------------------------------- */

TEST(Reaper, GetHMShowsAnHourWaitingForItsMinute)
{
    // An hour waiting for its minute is already visible through GetHM as "07".
    Reaper reaper("012011");
    Feed(reaper, {{"004004", "7", true, false}});
    EXPECT_EQ(reaper.GetHM(), "07");
}

TEST(Reaper, SetHMEmptiesTheTextButDoneStaysDone)
{
    // setHM clears the text but not the done local-time occasion. A new extreme followed by a
    // local time is then ignored and the text stays empty.
    Reaper reaper("012011");
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, true}});
    reaper.setHM();
    EXPECT_EQ(reaper.GetHM(), "");
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "8", true, false},
                  {"026196", "6", true, false}});
    EXPECT_EQ(reaper.GetHM(), "");
}

TEST(Reaper, SetHMStartsOver)
{
    // setHM also drops a pending hour, so the hour 9 is lost and minute 5 alone gives "//05".
    Reaper reaper("014194");
    Feed(reaper, {{"004004", "9", true, false}});
    reaper.setHM();
    Feed(reaper, {{"004005", "5", true, true}});
    EXPECT_EQ(reaper.GetHM(), "//05");
}

/* ---- how the lines use it ------------------------------------------------------------------ */

TEST(ReaperUse, PressureLineModes)
{
    // "PP" line: both Reapers on "010004", conditions mode 2 and mode 3.
    Reaper maxT("010004");
    // Both Reapers watch "010004", and the mode read from "008023" picks whose condition is true.
    // In mode 2, only maxT is prepared and takes the block 9 15 as "0915". In mode 3, only minT
    // takes 16 40 as "1640".
    Reaper minT("010004");
    std::vector<std::string> word5, word7;
    int mode = 0;
    // The mode is updated before the two Filter calls, so the "008023" item itself is already
    // judged under its new mode.
    auto offer = [&](const std::string& code, const std::string& value) {
        if (code == "008023") {
            mode = std::stoi(value);
        }
        if (maxT.Filter(code, value, mode == 2)) {
            word5.push_back(maxT.GetHM());
        }
        if (minT.Filter(code, value, mode == 3)) {
            word7.push_back(minT.GetHM());
        }
    };
    offer("008023", "2");
    offer("010004", "102000");
    offer("004004", "9");
    offer("004005", "15");
    offer("008023", "3");
    offer("010004", "100100");
    offer("004004", "16");
    offer("004005", "40");
    EXPECT_EQ(word5, std::vector<std::string>{"0915"});
    EXPECT_EQ(word7, std::vector<std::string>{"1640"});
}

TEST(ReaperUse, RadiationLineTypes)
{
    // Line2OfRadi: one Reaper on "014194" serves several maxima through its
    // condition; setHM after each time.
    Reaper maxTime("014194");
    // One Reaper is asked twice per item, with conditions for type 1 and type 2. After each
    // completion, setHM clears the text and radiType goes back to 0, so the second call on the
    // same item sees a false condition. For "014206", which is not the watched code, the block 12
    // 30 is still taken on the type-2 call, because block rules follow the condition alone.
    int radiType = 0;
    std::vector<std::string> word8, word11;
    auto offer = [&](const std::string& code, const std::string& value) {
        if (code == "014194") {
            radiType = 1;
        }
        if (code == "014206") {
            radiType = 2;
        }
        if (maxTime.Filter(code, value, radiType == 1)) {
            word8.push_back(maxTime.GetHM());
            maxTime.setHM();
            radiType = 0;
        }
        if (maxTime.Filter(code, value, radiType == 2)) {
            word11.push_back(maxTime.GetHM());
            maxTime.setHM();
            radiType = 0;
        }
    };
    offer("014194", "900");
    offer("004004", "9");
    offer("004005", "5");
    offer("014206", "300");
    offer("004004", "12");
    offer("004005", "30");
    EXPECT_EQ(word8, std::vector<std::string>{"0905"});
    EXPECT_EQ(word11, std::vector<std::string>{"1230"});
}

TEST(ReaperUse, OwnExtremeOnlyGivesEachTimeToTheExtremeBeforeIt)
{
    // "TH" line whose conditions are always true: with ownExtremeOnly each
    // time block lands only behind the extreme that precedes it.
    Reaper maxT("012011", true);
    // All conditions are true and ownExtremeOnly is set, so each block goes only to the Reaper
    // whose extreme came just before it. 14 05 goes to maxT, 5 50 to minT and 15 00 to minH. The
    // block before any extreme goes to none.
    Reaper minT("012012", true);
    Reaper minH("013007", true);
    std::vector<std::string> word2, word4, word11;
    auto offer = [&](const std::string& code, const std::string& value) {
        if (maxT.Filter(code, value, true)) {
            word2.push_back(maxT.GetHM());
        }
        if (minT.Filter(code, value, true)) {
            word4.push_back(minT.GetHM());
        }
        if (minH.Filter(code, value, true)) {
            word11.push_back(minH.GetHM());
        }
    };
    offer("004004", "1"); // before any extreme: nobody's
    offer("004005", "1");
    offer("012011", "305");
    offer("004004", "14");
    offer("004005", "5");
    offer("012012", "280");
    offer("004004", "5");
    offer("004005", "50");
    offer("013007", "20");
    offer("004004", "15");
    offer("004005", "0");
    EXPECT_EQ(word2, std::vector<std::string>{"1405"});
    EXPECT_EQ(word4, std::vector<std::string>{"0550"});
    EXPECT_EQ(word11, std::vector<std::string>{"1500"});
}

TEST(ReaperUse, OwnExtremeOnlyWaitsAgainAfterItsExtremeReturns)
{
    // After its time is written, the Reaper stops waiting: the block 8 6 returns false and "0705"
    // stays. Its extreme arriving again makes it wait once more, and 9 7 gives "0907".
    Reaper reaper("012011", true);
    Feed(reaper, {{"012011", "300", true, false},
                  {"004004", "7", true, false},
                  {"004005", "5", true, true},
                  {"004004", "8", true, false},  // its time is written: not waiting
                  {"004005", "6", true, false},
                  {"012011", "301", true, false},
                  {"004004", "9", true, false},
                  {"004005", "7", true, true}});
    EXPECT_EQ(reaper.GetHM(), "0907");
}

TEST(ReaperUse, OwnExtremeOnlyKeepsTheLocalTimeRules)
{
    // The local-time rules still apply with the flag set. The lone block minute 6 after the
    // completed local time returns false and leaves "0705".
    Reaper reaper("012011", true);
    Feed(reaper, {{"012011", "300", true, false},
                  {"026195", "7", true, false},
                  {"026196", "5", true, true},
                  {"004005", "6", true, false}});
    EXPECT_EQ(reaper.GetHM(), "0705");
}

TEST(ReaperUse, OwnExtremeOnlyTakesNoLocalTimeAfterATimeBlock)
{
    // The extreme's time came from a time block; a later local time belongs
    // to some other extreme and is not taken. The plain Reaper still takes
    // it, once.
    Reaper own("012011", true);
    // With the flag set, a time taken from a block blocks a later local time: the local time
    // returns false and "0705" stays. The plain Reaper takes that local time once, replacing the
    // text with "0901".
    Feed(own, {{"012011", "300", true, false},
               {"004004", "7", true, false},
               {"004005", "5", true, true},
               {"026195", "9", true, false},
               {"026196", "1", true, false}});
    EXPECT_EQ(own.GetHM(), "0705");
    Reaper plain("012011");
    Feed(plain, {{"012011", "300", true, false},
                 {"004004", "7", true, false},
                 {"004005", "5", true, true},
                 {"026195", "9", true, false},
                 {"026196", "1", true, true}});
    EXPECT_EQ(plain.GetHM(), "0901");
}

}  // namespace
