// Line base: slash groups written once (PadWords) and a word kept whole and
// replaced (ReplaceWord).
#include <gtest/gtest.h>

#include <string>

#include "LineOfBufr.h"

namespace {

class SlotLine : public LineOfBufr {
public:
    SlotLine(const std::string& id, unsigned count) : LineOfBufr(id, count) {}
    int FillLine(const std::string&, const MyNum&, const MyStr&, const char*) override { return 0; }

    using LineOfBufr::AppendWord;
    using LineOfBufr::PadWords;
    using LineOfBufr::ReplaceWord;
};

TEST(LineBaseSlots, PadWordsFillsOnlyEmptyWordsWithinTheLine)
{
    SlotLine line("CW", 4);
    line.AppendWord(1, "003", "000");
    // Word 1 holds text already; widths past word 3 have no word.
    line.PadWords(0, {4, 3, 3, 24, 2}, "000");
    EXPECT_EQ(line.GetResult(" ", false), "CW //// 003 /// " + std::string(24, '/') + "\n");
    // A second pad of the same group changes nothing.
    line.PadWords(0, {4, 3, 3, 24}, "000");
    line.PadWords(-1, {5}, "000");
    EXPECT_EQ(line.GetResult(" ", false), "CW //// 003 /// " + std::string(24, '/') + "\n");
}

TEST(LineBaseSlots, ReplaceWordKeepsOneText)
{
    SlotLine line("MR", 1);
    line.ReplaceWord(0, "05////", "000");
    line.ReplaceWord(0, std::string("0501//\0", 7), "000");
    EXPECT_EQ(line.GetResult(" ", false), "MR 0501//\n");
    EXPECT_THROW(line.ReplaceWord(1, "x", "000"), SomethingWrong);
    EXPECT_THROW(line.ReplaceWord(-1, "x", nullptr), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", false), "MR 0501//\n");
    EXPECT_EQ(line.GetQ1(), "0");
}

}  // namespace
