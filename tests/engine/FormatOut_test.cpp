// Word formatting: padding, missing and empty texts, cutting to the last characters.
#include <gtest/gtest.h>

#include <string>

#include "tolvexCommon.h"

namespace {

// One table row: the text, the field width, the fill character and the field expected back. The
// width is unsigned, so rows with width 0 check the smallest field.
struct PadCase {
    std::string input;
    unsigned len;
    char fill;
    std::string expected;
};

// Lets gtest print a failing row readably, for example ("-5", 4, '0') -> "-005", instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const PadCase& c)
{
    return os << "(\"" << c.input << "\", " << c.len << ", '" << c.fill << "') -> \"" << c.expected
              << "\"";
}

class FormatOutTest : public ::testing::TestWithParam<PadCase> {};

// Each row pins one rule of FormatOut. "/" or an empty text gives slashes of the width, but at
// least one. Other text is right-aligned with the fill and never cut. A leading '-' stays in
// front, so "-5" at width 4 becomes "-", then "00", then "5".
TEST_P(FormatOutTest, GivesTheField)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(FormatOut(c.input, c.len, c.fill), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formatting, FormatOutTest,
    ::testing::Values(
        // "/" is a run of slashes of the width, whatever the fill.
        PadCase{"/", 4, '0', "////"}, PadCase{"/", 4, '9', "////"}, PadCase{"/", 3, '0', "///"},
        PadCase{"/", 1, '0', "/"}, PadCase{"/", 0, '0', "/"},
        // The empty text is missing too.
        PadCase{"", 3, '0', "///"}, PadCase{"", 5, 'P', "/////"}, PadCase{"", 0, '0', "/"},
        PadCase{"", 1, '0', "/"},
        // Right-aligned with the fill.
        PadCase{"12", 4, '0', "0012"}, PadCase{"253", 3, '0', "253"}, PadCase{"7", 2, '0', "07"},
        PadCase{"N", 3, 'P', "PPN"}, PadCase{"NE", 3, 'P', "PNE"}, PadCase{"a", 2, ' ', " a"},
        PadCase{"0", 60, '0', std::string(60, '0')}, PadCase{"9", 60, '9', std::string(60, '9')},
        PadCase{"0", 60, '9', std::string(59, '9') + "0"},
        // Never cut.
        PadCase{"12345", 3, '0', "12345"}, PadCase{"12", 0, '0', "12"},
        // Only "/" is missing: "//" is padded like other text.
        PadCase{"//", 3, '0', "0//"}, PadCase{"//", 2, '0', "//"},
        // The sign stays in front of the padding.
        PadCase{"-5", 4, '0', "-005"}, PadCase{"-5", 3, '0', "-05"}, PadCase{"-0", 3, '0', "-00"},
        PadCase{"-123", 3, '0', "-123"}, PadCase{"-5", 2, '0', "-5"}, PadCase{"-5", 1, '0', "-5"},
        PadCase{"-5", 0, '0', "-5"}, PadCase{"-", 3, '0', "-00"}, PadCase{"-52", 4, '0', "-052"}));

class FormatOutLeftTest : public ::testing::TestWithParam<PadCase> {};

// FormatOutLeft pads on the right and keeps the same rules for missing text. The '-' counts toward
// the width, so "-5" at width 3 with 'X' gives "-5X".
TEST_P(FormatOutLeftTest, GivesTheField)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(FormatOutLeft(c.input, c.len, c.fill), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formatting, FormatOutLeftTest,
    ::testing::Values(
        PadCase{"/", 3, '0', "///"}, PadCase{"/", 1, '0', "/"}, PadCase{"/", 0, '0', "/"},
        PadCase{"", 2, '0', "//"}, PadCase{"", 0, '0', "/"},
        PadCase{"5", 2, '0', "50"}, PadCase{"12", 2, '0', "12"}, PadCase{"123", 2, '0', "123"},
        PadCase{"7", 4, '0', "7000"},
        // The fill argument is used (not always '0').
        PadCase{"5", 3, 'X', "5XX"}, PadCase{"-5", 3, 'X', "-5X"},
        PadCase{"-5", 3, '0', "-50"}, PadCase{"-12", 4, '0', "-120"}, PadCase{"-5", 1, '0', "-5"},
        PadCase{"-5", 0, '0', "-5"}, PadCase{"-123", 2, '0', "-123"}, PadCase{"//", 3, '0', "//0"}));

// bitNum is the number of trailing characters to keep. The FormatOut3Len suite ignores it, and all
// its rows carry 3.
struct CutCase {
    std::string input;
    int bitNum;
    std::string expected;
};

// Printer for failing cut rows, for example ("1234", 2) -> "34".
std::ostream& operator<<(std::ostream& os, const CutCase& c)
{
    return os << "(\"" << c.input << "\", " << c.bitNum << ") -> \"" << c.expected << "\"";
}

class FormatOut3LenTest : public ::testing::TestWithParam<CutCase> {};

// FormatOut3Len keeps the last three characters. A '-' survives only when the whole text fits in
// three: "-15" stays as it is, but "-123" gives "123".
TEST_P(FormatOut3LenTest, KeepsTheLastThree)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(FormatOut3Len(c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Formatting, FormatOut3LenTest,
                         ::testing::Values(CutCase{"10", 3, "10"}, CutCase{"925", 3, "925"},
                                           CutCase{"1000", 3, "000"}, CutCase{"12345", 3, "345"},
                                           CutCase{"-15", 3, "-15"}, CutCase{"-123", 3, "123"},
                                           CutCase{"-1234", 3, "234"}, CutCase{"92", 3, "92"},
                                           CutCase{"1", 3, "1"}, CutCase{"/", 3, "/"},
                                           // The empty text is the missing "/".
                                           CutCase{"", 3, "/"}));

class FormatOutLeftLenTest : public ::testing::TestWithParam<CutCase> {};

// The rows cap the kept count at 8, so ("123456789012", 12) gives "56789012". A count of 0 or
// below gives "", even for empty input, while empty input with a positive count gives "/".
TEST_P(FormatOutLeftLenTest, KeepsTheLastCharacters)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(FormatOutLeftLen(c.input, c.bitNum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formatting, FormatOutLeftLenTest,
    ::testing::Values(CutCase{"123456", 4, "3456"}, CutCase{"1234", 4, "1234"},
                      CutCase{"1234", 2, "34"}, CutCase{"123", 4, "123"}, CutCase{"12", 1, "2"},
                      CutCase{"10133", 4, "0133"}, CutCase{"-1013", 4, "1013"},
                      CutCase{"/", 4, "/"}, CutCase{"12345678", 8, "12345678"},
                      CutCase{"123456789", 8, "23456789"},
                      // Empty is missing.
                      CutCase{"", 4, "/"},
                      // Outside 1..8 the last characters the 8-character field can hold.
                      CutCase{"123456789", 9, "23456789"},
                      CutCase{"123456789012", 12, "56789012"}, CutCase{"12345", 12, "12345"},
                      CutCase{"1234", 0, ""}, CutCase{"1234", -3, ""}, CutCase{"", 0, ""}));

// Both calls take the same named string. The last check shows that neither call writes back into
// it, for example by inserting the fill.
TEST(FormatOut, LeavesItsInputUnchanged)
{
    const std::string input = "-5";
    EXPECT_EQ(FormatOut(input, 4, '0'), "-005");
    EXPECT_EQ(FormatOutLeft(input, 4, '0'), "-500");
    EXPECT_EQ(input, "-5");
}

// Two Kelvin offsets with different rounding are pinned so that a change to either is caught.
// EXPECT_DOUBLE_EQ allows a difference of up to four units in the last place.
TEST(KelvinOffsets, HaveTheirValues)
{
    EXPECT_DOUBLE_EQ(K2C, -273.2);
    EXPECT_DOUBLE_EQ(UPARK2C, -273.15);
}

// EXPECT_THROW with std::exception passes only if each type can be caught through that base. The
// last check compares the default message with the base class's own what().
TEST(Exceptions, DeriveFromStdException)
{
    EXPECT_THROW(throw SomethingWrong(), std::exception);
    EXPECT_THROW(throw SomethingUnexpected(), std::exception);
    const SomethingWrong wrong;
    EXPECT_STREQ(wrong.what(), std::exception().what());
}

}  // namespace
