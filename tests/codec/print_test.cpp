// Tests of the message printer.
//
// The expected texts below were written by hand from the printf format of
// each row, not produced by the printer: "\t" is one TAB, "%6d" of 1 is five
// blanks and 1, "%5c" of a blank is five blanks, "%10.5lf" of 54 is
// "  54.00000", "%10s" right-aligns in ten places, "[%3d]" of 1 is "[  1]",
// "%7d" of 0 is six blanks and 0.
#include <gtest/gtest.h>

#include "../support/test_messages.h"
#include "test_env.h"
#include "bufr.h"

#include <string>

using namespace vorenk::testing;

namespace {

// Each test here needs the library's tables loaded before it prints. print_to_text sends the
// printer's output to a file in the fixture's temporary directory and returns the whole file, so a
// test can compare the complete text in one assertion.
class PrintTest : public ::testing::Test {
protected:
    // ASSERT_TRUE inside SetUp stops the test before its body when the tables cannot be loaded, so
    // no printing runs against empty tables.
    void SetUp() override { ASSERT_TRUE(testenv::load_tables()); }
    TempDir tmp;
    std::string print_to_text(BufrMessage* m) {
        std::string path = tmp.file("print.txt");
        // The printer takes a non-const char*. The path string lives until the function returns,
        // which covers the call.
        print_bufrmsg(m, const_cast<char*>(path.c_str()));
        return read_file(path);
    }
};

// Edition 4, one subset, uncompressed: block and station number, a 205003
// text, a delayed replication of the temperature with factor 2 (273.15 and a
// missing value).
void build_uncompressed(BufrMessage* m) {
    set_sections_ed4(m, 38, 2024, 5, 3, 12, 30, 15);
    // This slot is printed as "Total length of Bufr message: 68" in the expected text below.
    m->ksec0[1] = 68;
    m->sec3.subsetCount = 1;
    m->sec3.observe = 1;
    m->sec3.compress = 0;
    // Six origin descriptors expand to five items. 031001 gets no item of its own: the 8-bit
    // factor is carried by the 101000 item, which the printer lists with only its count column.
    set_descriptors(&m->sec3, {"001001", "001002", "205003", "101000", "031001", "012101"});
    set_items(&m->sec3, {
                            {"001001", 0, 0, 7, 0, 0, "Numeric", "WMO block number"},
                            {"001002", 0, 0, 10, 0, 0, "Numeric", "WMO station number"},
                            {"205003", 0, 0, 24, 0, 0, "CCITT IA5", ""},
                            {"101000", 0, 1, 8, 0, 1, "", ""},
                            {"012101", 2, 0, 16, 0, 0, "K", "Temperature/air temperature"},
                        });
    m->sec4.length = 15;
    // The six values print in walk order: 54, 511, the text ABC, the factor 2, 273.15, then 65535.
    // For the 16-bit temperature 65535 has all bits set and prints as MISSING. 511 is below 1023,
    // the all-ones value of a 10-bit field, so it prints as a number.
    set_values(&m->sec4, {54, 511, 3, 2, 273.15, 65535}, {"ABC"}, {6});
}

// Edition 3, two subsets, compressed layout (values[s * stride + k]): a block
// number, a temperature with an 8-bit associated field and a 4-octet text.
void build_compressed(BufrMessage* m) {
    // Section 0 slots: length 8, total length 60 and edition 3, as the expected rows show.
    m->ksec0[0] = 8;
    m->ksec0[1] = 60;
    m->ksec0[2] = 3;
    // The 18 Section 1 integers are copied whole. The expected text prints them in slot order:
    // length 18, centre 38, sub-type 1, master table version 13, then the time fields.
    int s1[18] = {18, 0, 38, 0, 0, 0, 0, 1, 0, 13, 0, 24, 1, 2, 3, 4, 0, 0};
    memcpy(m->ksec1, s1, sizeof s1);
    m->sec3.subsetCount = 2;
    m->sec3.observe = 1;
    m->sec3.compress = 1;
    // 204008 turns on an 8-bit associated field and 204000 turns it off. The expansion therefore
    // has three items, and only 012101 carries the 8 associated bits.
    set_descriptors(&m->sec3, {"001001", "204008", "012101", "204000", "001015"});
    m->sec3.length = 18;
    set_items(&m->sec3, {
                            {"001001", 0, 0, 7, 0, 0, "Numeric", "WMO block number"},
                            {"012101", 2, 0, 16, 8, 0, "K", "Temperature/air temperature"},
                            {"001015", 0, 0, 32, 0, 0, "CCITT IA5", "Station or site name"},
                        });
    m->sec4.length = 20;
    // Eight values over two subsets give a stride of 4. Subset 1 is 54, assoc 42, 273.15 and a
    // text slot; subset 2 is 127, assoc 6, 65535 and a text slot. 127 has all 7 bits set, so the
    // second block number prints as MISSING.
    set_values(&m->sec4, {54, 42, 273.15, 4, 127, 6, 65535, 1004}, {"ABCD", "WXYZ"}, {4, 4});
}

// Section 1 rows 2 to 7 read the same in both messages, so both golden texts share them.
const char* const kSec1Rows =
    "2\tFlag of BUFR master table: 0\t\n"
    "3\tOriginating centre: 38\t\n"
    "4\tOriginating sub-centre: 0\t\n"
    "5\tUpdate sequence number: 0\t\n"
    "6\tFlag (presence of Section 2 in the message): 0\t\n"
    "7\tBufr message type ( Bufr Table A): 0\t\n";

TEST_F(PrintTest, GoldenUncompressed) {
    OwnedMessage m;
    build_uncompressed(m.get());
    std::string expected =
        std::string(
            "\nSection0 information ------------------------\n"
            "1\tLength of section0: 8\tbytes\n"
            "2\tTotal length of Bufr message: 68\tbytes\n"
            "3\tBufr edition number: 4\t\n"
            "\nSection1 information ------------------------\n"
            "1\tLength of section1: 22\tbytes\n") +
        kSec1Rows +
        "8\tBufr message sub-type (international): 2\t\n"
        "9\tBufr message sub-type (local): 0\t\n"
        "10\tVersion number of Master table used: 14\t\n"
        "11\tVersion number of Master local used: 0\t\n"
        "12\tYear: 2024\t\n"
        "13\tMonth: 5\t\n"
        "14\tDay: 3\t\n"
        "15\tHour: 12\t\n"
        "16\tMinute: 30\t\n"
        "17\tSecond: 0\t\n"
        "\nSection3 information ------------------------\n"
        "1\tLength of section3: 19 bytes\n"
        "2\tSubset count: 1\n"
        "3\tIs observe? 1\n"
        "4\tIs compress? 0\n"
        "5\tOrigin descriptors\t6\n"
        "[1]\t001001\n"
        "[2]\t001002\n"
        "[3]\t205003\n"
        "[4]\t101000\n"
        "[5]\t031001\n"
        "[6]\t012101\n"
        "6\tExpanded descriptors\t5\n"
        "[  1]\t001001\t  0\t      0\t    7\t  0\tWMO block number\n"
        "[  2]\t001002\t  0\t      0\t   10\t  0\tWMO station number\n"
        "[  3]\t205003\t  0\t      0\t   24\t  0\t\n"
        "[  4]\t101000\t  1\n"
        "[  5]\t012101\t  2\t      0\t   16\t  0\tTemperature/air temperature\n"
        "\nSection4 information ------------------------\n"
        "Length of Section4: 15 bytes\n"
        "Subset 1\n"
        "     1\t001001\t     \t  54.00000\t   Numeric\tWMO block number\n"
        "     2\t001002\t     \t 511.00000\t   Numeric\tWMO station number\n"
        "     3\t205003\t     \t       ABC\t CCITT IA5\t\n"
        "     4\t101000\t     \t   2.00000\t1\n"
        "     5\t012101\t     \t 273.15000\t         K\tTemperature/air temperature\n"
        "     6\t012101\t     \t   MISSING\t         K\tTemperature/air temperature\n";
    // The whole file is compared, so a change in any TAB, padding or row order fails the test.
    EXPECT_EQ(print_to_text(m.get()), expected);
}

TEST_F(PrintTest, GoldenCompressedWithEnvelope) {
    OwnedMessage m;
    build_compressed(m.get());
    // The head fields print in order: format 0, sequence 1, TTAAii, CCCC, YYGGgg, and an empty
    // BBB.
    m->phead = make_head(0, 1, "ISMD01", "BABJ", "031200", "");
    // The head lengths are set after make_head because they are printed as given: 43 and 109
    // bytes.
    m->phead->headlen = 43;
    m->phead->msglen = 109;
    std::string expected =
        std::string(
            "File head information ------------------------\n"
            "Length of file head:\t43 bytes\n"
            "Length of message:\t109 bytes\n"
            "Format:\t0\n"
            "Sequence number:\t1\n"
            "TTAAii:\tISMD01\n"
            "CCCC:\tBABJ\n"
            "YYGGgg:\t031200\n"
            "BBB:\t\n"
            "\nSection0 information ------------------------\n"
            "1\tLength of section0: 8\tbytes\n"
            "2\tTotal length of Bufr message: 60\tbytes\n"
            "3\tBufr edition number: 3\t\n"
            "\nSection1 information ------------------------\n"
            "1\tLength of section1: 18\tbytes\n") +
        kSec1Rows +
        "8\tBufr message sub-type (international): 1\t\n"
        "9\tBufr message sub-type (local): 0\t\n"
        "10\tVersion number of Master table used: 13\t\n"
        "11\tVersion number of Master local used: 0\t\n"
        "12\tYear: 24\t\n"
        "13\tMonth: 1\t\n"
        "14\tDay: 2\t\n"
        "15\tHour: 3\t\n"
        "16\tMinute: 4\t\n"
        "17\tSecond: 0\t\n"
        "\nSection3 information ------------------------\n"
        "1\tLength of section3: 18 bytes\n"
        "2\tSubset count: 2\n"
        "3\tIs observe? 1\n"
        "4\tIs compress? 1\n"
        "5\tOrigin descriptors\t5\n"
        "[1]\t001001\n"
        "[2]\t204008\n"
        "[3]\t012101\n"
        "[4]\t204000\n"
        "[5]\t001015\n"
        "6\tExpanded descriptors\t3\n"
        "[  1]\t001001\t  0\t      0\t    7\t  0\tWMO block number\n"
        "[  2]\t012101\t  2\t      0\t   16\t  8\tTemperature/air temperature\n"
        "[  3]\t001015\t  0\t      0\t   32\t  0\tStation or site name\n"
        "\nSection4 information ------------------------\n"
        "Length of Section4: 20 bytes\n"
        "Subset 1\n"
        "     1\t001001\t     \t  54.00000\t   Numeric\tWMO block number\n"
        // associated field 42 = 0x2A: groups 2 and 10
        "     2\t012101\t   42\t2\t10\t 273.15000\t         K\tTemperature/air temperature\n"
        "     3\t001015\t     \t      ABCD\t CCITT IA5\tStation or site name\n"
        "Subset 2\n"
        // 127 is all ones in 7 bits
        "     1\t001001\t     \t   MISSING\t   Numeric\tWMO block number\n"
        // associated field 6: groups 0 and 6
        "     2\t012101\t    6\t0\t6\t   MISSING\t         K\tTemperature/air temperature\n"
        "     3\t001015\t     \t      WXYZ\t CCITT IA5\tStation or site name\n";
    EXPECT_EQ(print_to_text(m.get()), expected);
}

TEST_F(PrintTest, TwoMessagesCarryTheSubsetOver) {
    BufrMessage msgs[2];
    // Both messages start all-zero because the builders only set some of the fields that printing
    // and free_bufrmsg read.
    memset(msgs, 0, sizeof msgs);
    build_uncompressed(&msgs[0]);
    build_uncompressed(&msgs[1]);
    std::string path = tmp.file("two.txt");
    // Printing several messages writes one total line, then a numbered banner per message.
    print_bufrmsgs(msgs, 2, const_cast<char*>(path.c_str()));
    std::string text = read_file(path);
    // These messages are not held by OwnedMessage, so they are freed by hand before the checks.
    free_bufrmsg(&msgs[0]);
    free_bufrmsg(&msgs[1]);
    // rfind with position 0 succeeds only at the very start, so the total line must open the file.
    EXPECT_EQ(text.rfind("Total Number of BUFR Messages: 2.....................\n", 0), 0u);
    EXPECT_NE(text.find("\nBUFR Message 1.....................\n"), std::string::npos);
    EXPECT_NE(text.find("\nBUFR Message 2.....................\n"), std::string::npos);
    // The second message starts in the subset where the first ended: no
    // second "Subset 1" line.
    size_t first = text.find("Subset 1\n");
    ASSERT_NE(first, std::string::npos);
    // Searching again from first + 1 proves there is no second "Subset 1": the second message
    // continues the subset count instead of restarting it.
    EXPECT_EQ(text.find("Subset 1\n", first + 1), std::string::npos);
}

TEST_F(PrintTest, QualityControlGroups) {
    std::string path = tmp.file("qc.txt");
    FILE* fp = fopen(path.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    // The value is printed as 4-bit groups, from the top of the given bit count. 6 in 4 bits is
    // one group, 6. 0x2A in 8 bits is 2 and 10.
    print_quality_control_code(fp, 6, 4);
    fputc('|', fp);
    print_quality_control_code(fp, 0x2A, 8);
    fputc('|', fp);
    print_quality_control_code(fp, 0x2A,
                               6);  // one group: (42 >> 2) & 15; the last 2 bits are not printed
    fputc('|', fp);
    // 40 bits give ten groups. Groups drawn from bits 39 to 32 print 0 because an int has no bits
    // there; the remaining eight groups are all ones, 15.
    print_quality_control_code(fp, -1, 40);  // groups above bit 31 are 0, no undefined shift
    fclose(fp);
    // The '|' bytes mark where each call's output ends; each group is preceded by a TAB.
    EXPECT_EQ(read_file(path), "\t6|\t2\t10|\t10|\t0\t0\t15\t15\t15\t15\t15\t15\t15\t15");
}

TEST_F(PrintTest, NullMessageAndSectionsPrintTheirMarkers) {
    // With a null message and a null path nothing reaches any file. Only the log hears of it.
    print_bufrmsg(nullptr, nullptr);  // logged, nothing printed
    std::string path = tmp.file("null.txt");
    FILE* fp = fopen(path.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    // A null head prints nothing at all, while each null section prints its heading and then a
    // marker line.
    print_head_info(nullptr, fp);
    print_bufrsec0(nullptr, fp);
    print_bufrsec1(nullptr, fp);
    print_bufrsec3(nullptr, fp);
    fclose(fp);
    EXPECT_EQ(read_file(path),
              "\nSection0 information ------------------------\nksec0 is NULL\n"
              "\nSection1 information ------------------------\nksec1 is NULL\n"
              "\nSection3 information ------------------------\npsec3 is NULL\n");
}

TEST_F(PrintTest, UnwritableOutputFallsBackToStandardOutput) {
    OwnedMessage m;
    build_uncompressed(m.get());
    ::testing::internal::CaptureStdout();
    // The directory does not exist, so the output file cannot be opened and the printer writes to
    // standard output instead.
    print_bufrmsg(m.get(), const_cast<char*>("/nonexistent-dir/print.txt"));
    std::string out = ::testing::internal::GetCapturedStdout();
    // Finding one Section 4 row in the captured text is enough to show the message went to
    // standard output.
    EXPECT_NE(out.find("Length of Section4: 15 bytes\n"), std::string::npos);
}

}  // namespace
