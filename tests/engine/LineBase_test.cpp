// Line base LineOfBufr: words, quality rows, renderers (empty words and line
// ends), the unit digit starting at 0, NUL octets in character values, and the
// debug dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestLine.h"

namespace {

/* A line with the given identifier whose words hold the given texts. */
TestLine MakeLine(const std::string& id, const std::vector<std::string>& words)
{
    // Gives the line one word per text and appends each text with a null quality mark, so an empty
    // text leaves its word empty.
    TestLine line(id, static_cast<unsigned>(words.size()));
    for (std::size_t i = 0; i < words.size(); ++i) {
        line.AppendWord(static_cast<int>(i), words[i], nullptr);
    }
    return line;
}

TEST(LineBase, StartsWithEmptyWordsAndInitialMarks)
{
    // With three words each quality row holds one mark per word, so Q1 and Q2 start as "000" and
    // Q3 as "999". Each empty word renders as "//", and a true flag adds '=' before the newline.
    TestLine line("PP", 3);
    EXPECT_EQ(line.GetCountOfWords(), 3u);
    EXPECT_EQ(line.GetQ1(), "000");
    EXPECT_EQ(line.GetQ2(), "000");
    EXPECT_EQ(line.GetQ3(), "999");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(line.IsWordEmpty(i));
    }
    EXPECT_EQ(line.GetResult(" ", true), "PP // // //=\n");
}

TEST(LineBase, AppendConcatenates)
{
    TestLine line("", 2);
    // AppendWord adds to what the word already holds, so "12" then "34" gives "1234". With an
    // empty identifier the line starts directly with word 0.
    line.AppendWord(0, "12", nullptr);
    line.AppendWord(0, "34", nullptr);
    EXPECT_EQ(line.GetWord(0), "1234");
    EXPECT_EQ(line.GetResult(" ", false), "1234 //\n");
}

TEST(LineBase, AppendingEmptyTextLeavesTheWordEmpty)
{
    TestLine line("", 2);
    // Appending nothing leaves word 1 empty, so it still renders as "//".
    line.AppendWord(1, "", nullptr);
    EXPECT_TRUE(line.IsWordEmpty(1));
    EXPECT_EQ(line.GetResult(" ", true), "// //=\n");
}

TEST(LineBase, AppendOutsideTheWordsThrowsAndChangesNothing)
{
    TestLine line("PP", 3);
    line.AppendWord(0, "1", "AAA");
    const std::string before = line.GetResult(" ", true);
    // Indices 3, -1 and 1000 lie outside words 0 to 2. Each call throws SomethingWrong and leaves
    // the rendered text and the quality rows as they were.
    EXPECT_THROW(line.AppendWord(3, "x", "AAA"), SomethingWrong);
    EXPECT_THROW(line.AppendWord(-1, "x", "AAA"), SomethingWrong);
    EXPECT_THROW(line.AppendWord(1000, "x", nullptr), SomethingWrong);
    EXPECT_EQ(line.GetResult(" ", true), before);
    EXPECT_EQ(line.GetQ1(), "000");
    EXPECT_EQ(line.GetQ3(), "999");
}

TEST(LineBase, QualityCharactersNeverShow)
{
    TestLine line("", 9);
    const char* marks[] = {"123", "AAA", "///", "xyz", "900"};
    // Each of the nine words gets two appends with a mix of marks. The rows below stay all '0' and
    // all '9', so a mark passed to AppendWord never reaches GetQ1, GetQ2 or GetQ3.
    for (int i = 0; i < 9; ++i) {
        line.AppendWord(i, std::to_string(i), marks[i % 5]);
        line.AppendWord(i, "5", marks[(i + 1) % 5]);
    }
    EXPECT_EQ(line.GetQ1(), std::string(9, '0'));
    EXPECT_EQ(line.GetQ2(), std::string(9, '0'));
    EXPECT_EQ(line.GetQ3(), std::string(9, '9'));
}

TEST(LineBase, NulOctetsAreDroppedFromAppendedText)
{
    // A character value with NUL octets: they are dropped.
    TestLine line("", 1);
    // The explicit length of 6 keeps both NULs inside the value. After GetValue and AppendWord
    // only "5451" is left.
    const char raw[] = {'5', '4', '\0', '5', '1', '\0'};
    const LineOfBufr::MyStr str(raw, 6);
    line.AppendWord(0, line.GetValue(Num(0), str, 0, 0.0), nullptr);
    EXPECT_EQ(line.GetWord(0), "5451");
    EXPECT_EQ(line.GetResult(" ", true), "5451=\n");

    TestLine allNul("", 2);
    // Three NULs only: once they are dropped nothing is left, so the word counts as empty and
    // renders "//".
    allNul.AppendWord(0, std::string(3, '\0'), nullptr);
    EXPECT_TRUE(allNul.IsWordEmpty(0));
    EXPECT_EQ(allNul.GetResult(" ", true), "// //=\n");
}

TEST(LineBase, WordAccessOutsideTheWordsThrows)
{
    TestLine line("", 2);
    // With two words, index 2 is one past the last word.
    EXPECT_THROW(line.GetWord(2), SomethingWrong);
    EXPECT_THROW(line.IsWordEmpty(-1), SomethingWrong);
}

TEST(LineBase, CharacterAndMissingTests)
{
    EXPECT_TRUE(TestLine::IsCharacter(Chars("AB")));
    // A zero-length MyStr built from a real pointer still counts as character data, unlike
    // NoStr().
    EXPECT_TRUE(TestLine::IsCharacter(LineOfBufr::MyStr("", 0)));
    EXPECT_FALSE(TestLine::IsCharacter(NoStr()));
    // 255 in 8 bits has every bit set. It counts as missing only when no character data comes with
    // it, and 254 does not count.
    EXPECT_TRUE(TestLine::IsMissing(Num(255, 8), NoStr()));
    EXPECT_FALSE(TestLine::IsMissing(Num(255, 8), Chars("x")));
    EXPECT_FALSE(TestLine::IsMissing(Num(254, 8), NoStr()));
}

/* ---- GetResult ------------------------------------------------------------------- */

struct RenderCase {
    std::string id;
    std::vector<std::string> words;
    std::string separator;
    bool controlFlag;
    std::string expected;
};

// Lets gtest print a failing RenderCase readably.
std::ostream& operator<<(std::ostream& os, const RenderCase& c)
{
    os << "id \"" << c.id << "\" words";
    for (const std::string& w : c.words) {
        os << " [" << w << "]";
    }
    return os << " sep \"" << c.separator << "\" flag " << c.controlFlag;
}

class GetResultTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(GetResultTest, RendersTheLine)
{
    const RenderCase& c = GetParam();
    TestLine line = MakeLine(c.id, c.words);
    // Calling GetResult twice checks that rendering leaves the line unchanged.
    EXPECT_EQ(line.GetResult(c.separator, c.controlFlag), c.expected);
    // Rendering changes nothing and repeats.
    EXPECT_EQ(line.GetResult(c.separator, c.controlFlag), c.expected);
}

// A non-empty identifier is always followed by one space, whatever the separator. The separator
// only goes between words: with "" and id "TH", {"0747","x"} gives "TH 0747x=\n". With no words
// the result is just the identifier part, with no newline.
INSTANTIATE_TEST_SUITE_P(
    LineBase, GetResultTest,
    ::testing::Values(
        RenderCase{"PP", {"1", "", "23"}, " ", true, "PP 1 // 23=\n"},
        RenderCase{"PP", {"1", "", "23"}, " ", false, "PP 1 // 23\n"},
        RenderCase{"", {"a", "b"}, " ", true, "a b=\n"},
        RenderCase{"MR", {"0102"}, " ", false, "MR 0102\n"},
        RenderCase{"", {"", "", ""}, " ", true, "// // //=\n"},
        RenderCase{"", {"1", "", "23"}, ",", false, "1,//,23\n"},
        RenderCase{"TH", {"0747", "x"}, "", true, "TH 0747x=\n"},
        RenderCase{"", {"x"}, " ", true, "x=\n"},
        // No words: the identifier part only, no terminator.
        RenderCase{"PP", {}, " ", true, "PP "}, RenderCase{"", {}, " ", true, ""}));

/* ---- GetRadiSpecialResult (separated and ended as GetResult) ----------------------- */

class RadiSpecialTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RadiSpecialTest, RendersWordOneBehindTheLineEnd)
{
    const RenderCase& c = GetParam();
    TestLine line = MakeLine(c.id, c.words);
    EXPECT_EQ(line.GetRadiSpecialResult(c.separator, c.controlFlag), c.expected);
}

// Words 0, 2, 3 and so on form the line, which ends with the optional '=' and a newline. Word 1
// then follows with a trailing space: {"a","b","c","d"} with flag true gives "a c d=\nb ".
INSTANTIATE_TEST_SUITE_P(
    LineBase, RadiSpecialTest,
    ::testing::Values(
        RenderCase{"", {"a", "b", "c", "d"}, " ", false, "a c d\nb "},
        RenderCase{"", {"a", "b", "c", "d"}, " ", true, "a c d=\nb "},
        RenderCase{"R", {"a", "b", "c", "d"}, " ", false, "R a c d\nb "},
        RenderCase{"", {"a", "b", "c", "d"}, "|", false, "a|c|d\nb "},
        // Empty words are "//" and separated as GetResult does.
        RenderCase{"", {"a", "b", "", "d"}, " ", false, "a // d\nb "},
        RenderCase{"", {"", "b", "c", "d"}, " ", false, "// c d\nb "},
        RenderCase{"", {"a", "", "c", "d"}, " ", false, "a c d\n// "},
        RenderCase{"", {"", "", "", ""}, " ", true, "// // //=\n// "},
        // A two-word line still ends its line.
        RenderCase{"", {"a", "b"}, " ", true, "a=\nb "},
        RenderCase{"", {"a", "b"}, " ", false, "a\nb "},
        // Fewer than two words: word 0 ends the line, and there is no word 1 to follow it.
        RenderCase{"", {"a"}, " ", true, "a=\n"}, RenderCase{"X", {}, " ", true, "X "},
        // The radiation line 1: station, date-time, latitude, longitude.
        RenderCase{"",
                   {"54511", "20240101080000", "395600", "1162800"},
                   " ",
                   false,
                   "54511 395600 1162800\n20240101080000 "}));

/* ---- GetQormSpecialResult (ended even when empty) ---------------------------------- */

class QormSpecialTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(QormSpecialTest, RendersWordZeroOnly)
{
    const RenderCase& c = GetParam();
    TestLine line = MakeLine(c.id, c.words);
    EXPECT_EQ(line.GetQormSpecialResult(c.separator, c.controlFlag), c.expected);
}

// Only word 0 is rendered, and it is always followed by "=\n", whatever the separator or flag.
// With no words only the identifier part remains.
INSTANTIATE_TEST_SUITE_P(
    LineBase, QormSpecialTest,
    ::testing::Values(RenderCase{"", {"abc", "x", "y"}, " ", true, "abc=\n"},
                      RenderCase{"Q", {"abc"}, " ", true, "Q abc=\n"},
                      // Both arguments are ignored.
                      RenderCase{"", {"abc", "x"}, ",", false, "abc=\n"},
                      // An empty word 0 is "//" and the line is still ended.
                      RenderCase{"", {"", "x"}, " ", true, "//=\n"},
                      RenderCase{"Q", {""}, " ", false, "Q //=\n"},
                      RenderCase{"Q", {}, " ", true, "Q "}));

/* ---- m_unitDigit starts at 0 ------------------------------------------------------- */

TEST(LineBase, UnitDigitStartsAtZero)
{
    // With m_unitDigit at its starting 0, GetWindSpeed returns the text unchanged.
    TestLine line;
    EXPECT_EQ(line.GetWindSpeed("12"), "12");
}

/* ---- debug dumps ------------------------------------------------------------------- */

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array.
        // Changing into the new directory makes the dump files land there, and TearDown changes
        // back and removes it.
        char pattern[] = "/tmp/tolvex_dump_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // getcwd with a null buffer and size 0 allocates the path, which is released with
        // std::free.
        char* cwd = getcwd(nullptr, 0);
        ASSERT_NE(cwd, nullptr);
        m_oldDir = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(m_dir.c_str()), 0);
    }

    void TearDown() override
    {
        ASSERT_EQ(chdir(m_oldDir.c_str()), 0);
        const std::string command = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // If the file is missing, nothing is copied and the result is an empty string.
    static std::string Slurp(const std::string& name)
    {
        std::ifstream in(name);
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    }

    static bool Exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

    std::string m_dir;
    std::string m_oldDir;
};

TEST_F(DumpTest, PrintResultAppendsTheGeneralForm)
{
    TestLine line = MakeLine("PP", {"1", "", "23"});
    EXPECT_EQ(line.PrintResult("acidrain", " ", true), 0);
    // The file form puts two spaces before an empty word's "//", unlike GetResult. With flag true
    // the call also writes an "NNNN" line, and the second call appends without it.
    EXPECT_EQ(Slurp("acidrain.txt"), "PP 1  // 23=\nNNNN\n");
    EXPECT_EQ(line.PrintResult("acidrain", " ", false), 0);
    EXPECT_EQ(Slurp("acidrain.txt"), "PP 1  // 23=\nNNNN\nPP 1  // 23\n");
}

TEST_F(DumpTest, PrintResultChoosesItsFileByExactName)
{
    TestLine line = MakeLine("", {"7"});
    const char* names[] = {"radi", "allBufr", "sufrMinute", "rainFallHour", "sunLight"};
    for (const char* name : names) {
        EXPECT_EQ(line.PrintResult(name, " ", false), 0);
        EXPECT_EQ(Slurp(std::string(name) + ".txt"), "7\n") << name;
    }
    // Only the five exact names above get a file named after them. "Radi" differs only in case,
    // yet it still returns 0 without writing a file, as does "other".
    EXPECT_EQ(line.PrintResult("Radi", " ", false), 0);
    EXPECT_EQ(line.PrintResult("other", " ", false), 0);
    EXPECT_FALSE(Exists("Radi.txt"));
    EXPECT_FALSE(Exists("other.txt"));
    EXPECT_FALSE(Exists("acidrain.txt"));
}

TEST_F(DumpTest, PrintRadiSpecialResultAppendsTheRadiationForm)
{
    TestLine line = MakeLine("", {"a", "b", "", "d"});
    EXPECT_EQ(line.printRadiSpecialResult(" "), 0);
    EXPECT_EQ(Slurp("radi.txt"), "a  // d\nb ");
    TestLine empty0 = MakeLine("", {"", "b", "c"});
    EXPECT_EQ(empty0.printRadiSpecialResult(" "), 0);
    // Each call appends to radi.txt, so the second line starts right after the first call's
    // trailing "b ".
    EXPECT_EQ(Slurp("radi.txt"), "a  // d\nb  c\nb ");
}

}  // namespace

/* ---- rows: Step and TrackMode ------------------------------------------------ */

namespace {

/* A two-word line in the shape of the hourly lines: mode from "008023",
 * word 0 the value in mode 0 (tenths), word 1 its time through a Reaper. */
class StepLine : public LineOfBufr {
public:
    // Two words, so word indices 0 and 1 are the only slots.
    StepLine() : LineOfBufr("XX", 2), m_max("010004", true) {}
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str, const char* qc) override
    {
        // Every call first lets TrackMode update m_mode. The rows below then run in order, and a
        // row whose condition is false does nothing.
        TrackMode(m_mode, code, num, str, "008023");
        Step s(*this, code, num, str, qc);
        // In mode 0, 101325 is scaled by one tenth (10132.5), rounded to 10133 and written into
        // word 0, five characters wide.
        s.Put("010004", Value(-1), 5, 0, m_mode == 0);
        s.Put("010004", Value(-1), 5, 1, m_mode == 2);
        // In mode 2, m_max gathers the 004004 and 004005 values and then appends them, here
        // "0705", to word 1 after "10200".
        s.Time(m_max, m_mode == 2, 1);
        // Word 7 does not exist on this two-word line; the row neither throws nor changes
        // anything, unlike AppendWord.
        s.Put("099999", Keep(), 3, 7);  /* a word past the slots: dropped */
        return 0;
    }
    static bool TrackModeFor(int& mode, const std::string& code, const MyNum& num, const MyStr& str)
    {
        return TrackMode(mode, code, num, str, "008023");
    }
    int m_mode = 0;
    Reaper m_max;
};

}  // namespace

TEST(LineSteps, RowsApplyInOrderWithModesTimesAndDroppedWords)
{
    StepLine line;
    const char* qc = "123";
    // Each feed passes a null, zero-length string, so every value is numeric, and uses a width of
    // 32 unless another is given.
    auto feed = [&](const char* code, double v, double w = 32) {
        line.FillLine(code, LineOfBufr::MyNum(v, w), LineOfBufr::MyStr(nullptr, 0), qc);
    };
    feed("010004", 101325);   /* mode 0: 10133 to word 0 */
    feed("008023", 2);
    EXPECT_EQ(line.m_mode, 2);
    feed("010004", 102000);   /* mode 2: 10200 to word 1, Reaper waits */
    feed("004004", 7);
    feed("004005", 5);        /* completes 0705 into word 1 */
    feed("099999", 1);        /* word 7 does not exist: nothing happens */
    feed("002201", 1);        /* back to mode 0 */
    EXPECT_EQ(line.m_mode, 0);
    // 131071 is every bit set in 17 bits, so it counts as missing and word 0 gets five slashes
    // after "10133".
    feed("010004", 131071, 17);  /* missing: five slashes */
    EXPECT_EQ(line.GetResult(" ", true), "XX 10133///// 102000705=\n");
}

TEST(LineSteps, TrackModeRejectsCharacterData)
{
    int mode = 5;
    LineOfBufr::MyNum num(0, 24);
    const char text[] = "ABC";
    // Character data on the mode code throws, and mode keeps its earlier value of 5.
    EXPECT_THROW(StepLine::TrackModeFor(mode, "008023", num, LineOfBufr::MyStr(text, 3)),
                 SomethingWrong);
    EXPECT_EQ(mode, 5);
}
