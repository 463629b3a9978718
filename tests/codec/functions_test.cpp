// Bit-field, text, line and file utilities of the codec.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "scandir.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

using testenv::TempDir;
using testenv::LogCapture;

// ---- bit fields ----------------------------------------------------------

struct BitCase {
    // The bytes to read, the field's bit offset counted from the top bit of the first byte, its
    // width in bits, and the value expected.
    std::vector<unsigned char> bytes;
    int bits;
    int n;
    int expected;
};

TEST(Functions, Nbits2intReadsFieldsAcrossBytes) {
    // Fields are read top bit first and returned as int, so a 32-bit field with its top bit set is
    // negative: 0xFFFFFFFF gives -1 and 0x80000000 gives INT_MIN. A width of 0 or less gives 0.
    // For example, offset 4 and width 8 over AB CD take 1011 then 1100, which is 0xBC. Offset 7
    // and width 25 over 01 01 01 01 give 1<<24 plus 0x010101, which is 16843009.
    const BitCase cases[] = {
        {{0xAB, 0xCD}, 4, 8, 0xBC},                  // one byte straddling two
        {{0xAB}, 2, 3, 5},                           // inside one byte: 101
        {{0xAB}, 0, 8, 0xAB},                        // exactly one whole byte
        {{0xAB, 0xCD}, 3, 5, 11},                    // ends on the byte boundary: 01011
        {{0xAB, 0xCD}, 7, 2, 3},                     // last bit of one byte, first of the next
        {{0x12, 0x34, 0x56}, 8, 8, 0x34},            // the second byte, aligned
        {{0xAB, 0xCD}, 0, 16, 0xABCD},               // two aligned bytes
        {{0xAB, 0xCD, 0xEF}, 4, 16, 0xBCDE},         // three bytes touched
        {{0x01, 0x01, 0x01, 0x01}, 7, 25, 16843009}, // 1 00000001 00000001 00000001
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 32, -1},       // 32 bits, first bit set
        {{0xFF, 0xFF, 0xFF, 0xFF}, 1, 31, 2147483647},
        {{0x80, 0x00, 0x00, 0x00}, 0, 32, INT_MIN},
        {{0x12, 0x34, 0x56, 0x78, 0x9A}, 4, 32, 0x23456789},  // 32 bits over five bytes
        {{0x7F, 0xFF, 0xFF, 0xFF, 0xF0}, 4, 32, -1},          // 1111...1 from offset 4
        {{0xFF}, 0, 0, 0},
        {{0xFF}, 3, -3, 0},
    };
    for (const BitCase& c : cases) {
        // A copy is passed, because nbits2int takes a non-const pointer.
        std::vector<unsigned char> b = c.bytes;
        EXPECT_EQ(nbits2int(b.data(), c.bits, c.n), c.expected)
            << "offset " << c.bits << " width " << c.n;
    }
}

TEST(Functions, ByteLevelPiecesOfNbits2int) {
    // nbti(pos,len,p) takes len bits from position pos, where 0 is the top bit: 0xAB at 2 for 3
    // bits is 101, or 5. lbti(pos,width,p) moves the bits from pos to the end of the byte to the
    // top of a width-bit field: the low four bits of 0xAB (1011) in 8 bits give 0xB0. rbti takes
    // the first len bits whatever the position: the top four bits of 0xCD (1100) give 0xC.
    unsigned char ab = 0xAB;  // 1010 1011
    unsigned char cd = 0xCD;  // 1100 1101
    unsigned char ff = 0xFF;
    // nbti: a field inside the byte, right-aligned.
    EXPECT_EQ(nbti(2, 3, &ab), 5);
    EXPECT_EQ(nbti(0, 8, &ab), 0xAB);
    EXPECT_EQ(nbti(7, 1, &ab), 1);
    EXPECT_EQ(nbti(4, 4, &cd), 0xD);
    // lbti: the tail of the byte placed at the top of a wider field.
    EXPECT_EQ(lbti(4, 8, &ab), 0xB0);
    EXPECT_EQ(lbti(1, 16, &ff), 0xFE00);
    EXPECT_EQ(lbti(0, 8, &cd), 0xCD);
    // The cast writes 0xFF000000 as the negative int that lbti returns for a 32-bit field.
    EXPECT_EQ(lbti(0, 32, &ff), static_cast<int>(0xFF000000u));
    // rbti: the head of the byte, right-aligned; the position is not used.
    EXPECT_EQ(rbti(0, 4, &cd), 0xC);
    EXPECT_EQ(rbti(5, 4, &cd), 0xC);
    EXPECT_EQ(rbti(0, 1, &ab), 1);
    EXPECT_EQ(rbti(0, 8, &cd), 0xCD);
    EXPECT_EQ(rbti(0, 0, &cd), 0);
}

TEST(Functions, Bin2ascCopiesWholeBytesAlignedOrNot) {
    struct Case {
        std::vector<std::pair<unsigned long long, int>> fields;
        int offset;
        int width;
        std::string expected;
    };
    // bin2asc copies width/8 whole characters from the bit offset and ends them with a terminator.
    // Leftover bits short of a byte are dropped, so width 7 gives "". In the third case, 4 filler
    // bits come first, so offset 4 and width 16 yield "AB".
    const Case cases[] = {
        {{{'A', 8}, {'B', 8}, {'C', 8}}, 0, 24, "ABC"},
        {{{'A', 8}, {'B', 8}, {'C', 8}}, 8, 16, "BC"},
        {{{0xF, 4}, {'A', 8}, {'B', 8}, {0, 4}}, 4, 16, "AB"},
        {{{0x5, 3}, {'x', 8}, {'y', 8}, {'z', 8}, {0x1F, 5}}, 3, 24, "xyz"},
        {{{0x1, 1}, {'Q', 8}, {0x7F, 7}}, 1, 12, "Q"},  // the 4 extra bits are ignored
        {{{'A', 8}}, 0, 7, ""},
        {{{'A', 8}}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = testenv::pack_bits(c.fields);
        char out[16];
        // The '#' filling shows that a terminator is written after the last character copied.
        memset(out, '#', sizeof out);
        EXPECT_EQ(bin2asc(c.offset, c.width, bytes.data(), out), 0);
        EXPECT_STREQ(out, c.expected.c_str()) << "offset " << c.offset << " width " << c.width;
    }
    unsigned char b[] = {'A'};
    // A null output buffer is refused with -1.
    EXPECT_EQ(bin2asc(0, 8, b, nullptr), -1);
}

TEST(Functions, BinaryTextOfNumbersAndBytes) {
    char s[64];
    // binstr_int writes the low n bits, top bit first, so 0x1FF in 8 bits loses its ninth bit.
    // binstr_char works on whole bytes only: 15 bits print only 'A' (01000001), while 16 bits add
    // 'z' (01111010).
    EXPECT_STREQ(binstr_int(5, 4, s), "0101");
    EXPECT_STREQ(binstr_int(0x1FF, 8, s), "11111111");
    EXPECT_STREQ(binstr_int(-1, 32, s), std::string(32, '1').c_str());
    EXPECT_STREQ(binstr_int(INT_MIN, 32, s), ("1" + std::string(31, '0')).c_str());
    EXPECT_STREQ(binstr_int(7, 0, s), "");
    char v[] = "Az";
    EXPECT_STREQ(binstr_char(v, 16, s), "0100000101111010");
    EXPECT_STREQ(binstr_char(v, 15, s), "01000001");
}

TEST(Functions, TransformCodeWritesFxxyyy) {
    struct Case {
        unsigned char octets[2];
        const char* expected;
    };
    // The two octets hold F in 2 bits, X in 6 bits and Y in 8 bits, written as FXXYYY in decimal.
    // For example, 0xC1 0x01 is 11 000001 then 1, so F=3, X=1, Y=1, giving "301001". 0x8C is 10
    // 001100, so F=2 and X=12, and with 0x07 it reads "212007".
    const Case cases[] = {
        {{0x01, 0x01}, "001001"}, {{0xC1, 0x01}, "301001"}, {{0x41, 0x02}, "101002"},
        {{0x00, 0x00}, "000000"}, {{0xBF, 0xFF}, "263255"}, {{0x8C, 0x07}, "212007"},
        {{0xFF, 0xFF}, "363255"},
    };
    for (const Case& c : cases) {
        unsigned char o[2] = {c.octets[0], c.octets[1]};
        char code[7];
        // The 'x' filling shows that the sixth digit is followed by a terminator.
        memset(code, 'x', sizeof code);
        transform_code(o, code);
        EXPECT_STREQ(code, c.expected);
    }
}

// ---- text ----------------------------------------------------------------

TEST(Functions, IsNumericAcceptsSignAndDigitsOnly) {
    struct Case {
        const char* text;
        int expected;
    };
    // A lone sign counts as numeric. A decimal point, a blank, a letter, a second sign, a trailing
    // carriage return or "" does not.
    const Case cases[] = {
        {"-", 1},    {"+", 1},    {"-12", 1},  {"+7", 1},  {"007", 1},   {"301001", 1},
        {"", 0},     {"1.5", 0},  {" 12", 0},  {"12a", 0}, {"1-2", 0},   {"12 ", 0},
        {"a1", 0},   {"--1", 0},  {"\r", 0},   {"001001\r", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_numeric(c.text, static_cast<int>(strlen(c.text))), c.expected)
            << "\"" << c.text << "\"";
    }
    // Only the first len characters are looked at.
    EXPECT_EQ(is_numeric("5x", 1), 1);
    EXPECT_EQ(is_numeric("5x", 0), 1);
    EXPECT_EQ(is_numeric("12ab", 2), 1);
    EXPECT_EQ(is_numeric(" 5", 1), 0);
}

TEST(Functions, TrimAndDeleteBlank) {
    // trim removes spaces only at both ends, working in place. delete_blank removes every space.
    // begin_with returns 1 when the second string is a prefix of the first; the empty prefix
    // matches, and a null string does not.
    char a[] = "  ab c  ";
    EXPECT_STREQ(trim(a), "ab c");
    char b[] = "\tx ";
    EXPECT_STREQ(trim(b), "\tx");  // only blanks are removed
    char c[] = " a b  c ";
    delete_blank(c);
    EXPECT_STREQ(c, "abc");
    char d[] = "BUFR";
    char e[] = "BU";
    char f[] = "";
    char g[] = "BUFRX";
    EXPECT_EQ(begin_with(d, e), 1);
    EXPECT_EQ(begin_with(d, f), 1);
    EXPECT_EQ(begin_with(e, d), 0);
    EXPECT_EQ(begin_with(d, g), 0);
    EXPECT_EQ(begin_with(nullptr, e), 0);
}

TEST(Functions, CsvsplitQuotesBlanksAndLimits) {
    struct Case {
        std::string line;
        int max;
        std::vector<std::string> fields;
    };
    // csvsplit cuts the line in place, points f at each field and returns the number of fields.
    const Case cases[] = {
        // A quoted field opened directly after the comma holds a comma.
        {"a,\"b,c\",d", 9, {"a", "b,c", "d"}},
        // A blank before the quotation mark: it opens nothing.
        {"a, \"b,c\",d", 9, {"a", "\"b", "c\"", "d"}},
        {"a,,b", 9, {"a", "", "b"}},
        {"a,b,", 9, {"a", "b", ""}},
        {"", 9, {""}},
        // Blanks around inner fields go; the last field keeps its leading ones.
        {"  a , b ,  c  ", 9, {"a", "b", "  c"}},
        {"\"a,b\",c", 9, {"a,b", "c"}},
        // A quoted last field loses its marks, cut at the last one.
        {"a,\"x, y\"", 9, {"a", "x, y"}},
        {"a,\"x\"tail", 9, {"a", "x"}},
        // Quotation marks inside a quoted field that are not followed by a comma.
        {"a,\"say \"hi\" now\",b", 9, {"a", "say \"hi\" now", "b"}},
        {"a,\"\",b", 9, {"a", "", "b"}},
        // A carriage return at the end stays in the last field.
        {"1,301001,001001\r", 3, {"1", "301001", "001001\r"}},
        // At most max fields.
        {"a,b,c,d", 2, {"a", "b"}},
        {"a,b,c,d", 3, {"a", "b", "c"}},
        {"a,b,c", 3, {"a", "b", "c"}},
        {"a, b ,c", 9, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<char> buf(c.line.begin(), c.line.end());
        buf.push_back('\0');
        // Nine slots cover the largest max in the cases.
        char* f[9] = {};
        int n = csvsplit(buf.data(), f, c.max);
        ASSERT_EQ(n, static_cast<int>(c.fields.size())) << "line \"" << c.line << "\"";
        for (int i = 0; i < n; ++i) EXPECT_STREQ(f[i], c.fields[i].c_str()) << "line \"" << c.line << "\" field " << i;
    }
    char* f[3];
    // A null line gives no fields.
    EXPECT_EQ(csvsplit(nullptr, f, 3), 0);
}

TEST(Functions, GetTokenWithNumSplitsInPlace) {
    struct Case {
        std::string source;
        std::string sep;
        int num;
        std::vector<std::string> tokens;
    };
    // Tokens split on any character of sep and also on blanks, tabs, carriage returns and line
    // feeds, as the heading case and ",,x, y,z" show. Runs of separators yield no empty tokens,
    // and num caps the count.
    const Case cases[] = {
        {"SMCI01 BABJ 060000\r\r\n", " ", 9, {"SMCI01", "BABJ", "060000"}},
        {"SMCI01 BABJ 060000 CCA", " ", 3, {"SMCI01", "BABJ", "060000"}},
        {"  a\tb\nc", " ", 9, {"a", "b", "c"}},
        {",,x, y,z", ",", 9, {"x", "y", "z"}},
        {"x,,y", ",", 9, {"x", "y"}},
        {"", " ", 9, {}},
        {"   ", " ", 9, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> buf(c.source.begin(), c.source.end());
        buf.push_back('\0');
        std::vector<char> sep(c.sep.begin(), c.sep.end());
        sep.push_back('\0');
        unsigned char* pv[9] = {};
        // The tokens point into buf, which is cut in place, so pv is only valid while buf lives.
        int n = get_token_with_num(buf.data(), pv, sep.data(), c.num);
        ASSERT_EQ(n, static_cast<int>(c.tokens.size())) << "source \"" << c.source << "\"";
        for (int i = 0; i < n; ++i) {
            EXPECT_STREQ(reinterpret_cast<char*>(pv[i]), c.tokens[i].c_str());
        }
    }
}

TEST(Functions, IsMissingString) {
    // A string counts as missing when its first len bytes are all 0xFF. A length of 0 or a null
    // pointer also counts as missing.
    const unsigned char ones[] = {0xFF, 0xFF, 0xFF};
    const unsigned char mixed[] = {0xFF, 0x20, 0xFF};
    EXPECT_EQ(is_missing_string(ones, 3), 1);
    EXPECT_EQ(is_missing_string(mixed, 3), 0);
    EXPECT_EQ(is_missing_string(mixed, 1), 1);
    EXPECT_EQ(is_missing_string(mixed, 0), 1);
    EXPECT_EQ(is_missing_string(nullptr, 3), 1);
}

// ---- lines and files -----------------------------------------------------

std::vector<std::pair<int, std::string>> read_all_lines(const std::string& content, int room) {
    // Writes content to a temporary file and calls read_line until end of file, keeping each
    // return value and the stored line. The buffer has 8 bytes beyond room, filled with '#', so
    // the stored text ends where read_line put its terminator.
    std::vector<std::pair<int, std::string>> out;
    FILE* f = tmpfile();
    if (f == nullptr) return out;
    fwrite(content.data(), 1, content.size(), f);
    rewind(f);
    std::vector<char> line(static_cast<size_t>(room) + 8, '#');
    // feof turns true only after a read hits the end, so content that ends in LF gets one more
    // call, which stores "" and returns 0.
    while (!feof(f)) {
        int n = read_line(f, line.data(), room);
        out.emplace_back(n, std::string(line.data()));
    }
    fclose(f);
    return out;
}

TEST(Functions, ReadLineCutsLongLinesAndKeepsTheRest) {
    std::string longLine(600, 'a');
    longLine[510] = 'B';  // last kept character
    longLine[511] = 'C';  // first dropped one
    // With room 512, at most 511 characters are kept. The rest of the long line and its LF are
    // skipped, so the next call returns "next" and not the tail.
    auto lines = read_all_lines(longLine + "\nnext\n", 512);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, 511);
    EXPECT_EQ(lines[0].second, longLine.substr(0, 511));
    EXPECT_EQ(lines[1].first, 4);
    EXPECT_EQ(lines[1].second, "next");
    EXPECT_EQ(lines[2].first, 0);  // end of file stores nothing
    EXPECT_EQ(lines[2].second, "");
}

TEST(Functions, ReadLineEdgeLengthsAndLineEnds) {
    struct Case {
        std::string content;
        int room;
        std::vector<std::pair<int, std::string>> lines;
    };
    const std::string s511(511, 'x');
    const std::string s512(512, 'y');
    // Each case lists the return value and stored text of every call. With room 4, "abcdef" keeps
    // "abc", and an empty line between two LFs returns 0, as end of file does.
    const Case cases[] = {
        // Last line without LF: returned as it is, nothing added.
        {"one\nlast", 512, {{3, "one"}, {4, "last"}}},
        // A line of exactly the room: its LF is dropped with it.
        {s511 + "\nz\n", 512, {{511, s511}, {1, "z"}, {0, ""}}},
        {s512 + "\nz", 512, {{511, s512.substr(0, 511)}, {1, "z"}}},
        // A CR before the LF is an ordinary character.
        {"ab\r\n\ncd", 512, {{3, "ab\r"}, {0, ""}, {2, "cd"}}},
        {"abcdef\ngh\n", 4, {{3, "abc"}, {2, "gh"}, {0, ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_all_lines(c.content, c.room), c.lines) << "room " << c.room;
    }
    char line[8];
    // A null stream gives -1.
    EXPECT_EQ(read_line(nullptr, line, 8), -1);
}

TEST(Functions, LoadSourceFileReadsWholeFile) {
    TempDir dir;
    // The literal is split after "\xFF" so that "7777" is not read as more hex digits. It holds a
    // NUL and a 0xFF byte, 11 bytes in all, to show that the file is read as raw bytes.
    const std::string content("BUFR\0\x01\xFF" "7777", 11);
    std::string path = dir.write("msg.bin", content);
    FileItem item;
    memset(&item, 0, sizeof item);
    // load_source_file reads the whole file into fileData, which the caller frees, and sets
    // fileSize and filename.
    ASSERT_EQ(load_source_file(path.c_str(), &item), 0);
    ASSERT_NE(item.fileData, nullptr);
    EXPECT_EQ(item.fileSize, 11);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(item.fileData), 11), content);
    EXPECT_STREQ(item.filename, path.c_str());
    free(item.fileData);
}

TEST(Functions, LoadSourceFileFailsOnEmptyOrMissingFile) {
    TempDir dir;
    std::string empty = dir.write("empty.bin", "");
    std::string missing = dir.path() + "/missing.bin";
    LogCapture log;
    unsigned char sentinel = 0;
    FileItem item;
    memset(&item, 0, sizeof item);
    // The sentinel values show that a failed load leaves fileData and fileSize as they were.
    item.fileData = &sentinel;
    item.fileSize = 77;
    EXPECT_EQ(load_source_file(empty.c_str(), &item), -1);
    EXPECT_EQ(item.fileData, &sentinel);
    EXPECT_EQ(item.fileSize, 77);
    EXPECT_EQ(load_source_file(missing.c_str(), &item), -1);
    EXPECT_EQ(item.fileData, &sentinel);
    // Each failure logs one error line naming the path.
    std::vector<std::string> expected = {"<E> EMPTY_FILE " + empty, "<E> OPEN_FILE_FAIL " + missing};
    EXPECT_EQ(log.messages(), expected);
    // A directory opens as a stream on this platform but is not a file to read.
    EXPECT_EQ(load_source_file(dir.path().c_str(), &item), -1);
    EXPECT_EQ(item.fileData, &sentinel);
    // The directory failure adds a third log line, whose text is not checked.
    EXPECT_EQ(log.messages().size(), 3u);
}

TEST(Functions, DirectoryListingAndFileTests) {
    TempDir dir;
    dir.write("a.txt", "a");
    fs::create_directory(dir.path() + "/sub");
    DirEntry ent;
    // find_first opens the directory and stores its first entry, and find_next returns 0 for each
    // further entry. The listing order is not fixed, so the names are sorted before the check; "."
    // and ".." are included.
    void* d = find_first(dir.path().c_str(), &ent);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> names = {ent.name};
    while (find_next(d, &ent) == 0) names.emplace_back(ent.name);
    EXPECT_EQ(close_dir(d), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "sub"}));

    EXPECT_EQ(file_exist((dir.path() + "/a.txt").c_str()), 1);
    // file_exist returns 1 for a directory as well as for a file.
    EXPECT_EQ(file_exist((dir.path() + "/sub").c_str()), 1);
    EXPECT_EQ(file_exist((dir.path() + "/b.txt").c_str()), 0);

    std::string missing = dir.path() + "/nowhere";
    LogCapture log;
    // A directory that cannot be opened gives null and exactly one logged line.
    EXPECT_EQ(find_first(missing.c_str(), &ent), nullptr);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"<E> opendir error: " + missing});
}

}  // namespace
