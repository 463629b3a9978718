// The descriptor table store: version directories, the Table B and Table D
// line rules, the order in which versions are searched, loading and freeing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "tables.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

using testenv::TempDir;
using testenv::LogCapture;

// Takes the project's tables out for one test and puts them back after it,
// with the test log prefix, whatever the test left loaded.
class TablesSwapped : public ::testing::Test {
   protected:
    // Loading and then freeing leaves the global sets empty at the start of every test, whatever
    // earlier tests left loaded.
    void SetUp() override {
        testenv::load_tables();
        free_bufr_tables();
    }
    // Tests may fill btables and dtables directly with load_tables_bd, so each set is freed on its
    // own as well. The project tables and the "log/BUFR_" prefix are then restored for the tests
    // that follow.
    void TearDown() override {
        free_bufr_tables();
        free_root_nodes(&btables[0]);
        free_root_nodes(&btables[1]);
        free_root_nodes(&dtables[0]);
        free_root_nodes(&dtables[1]);
        std::string base = std::string(testenv::source_dir()) + "/bufrtables";
        EXPECT_EQ(load_bufr_tables(base.c_str()), 0);
        set_log_path("log/BUFR_");
    }
};

// Header row with nine columns, in the order b_line writes its fields.
const char kHeadB[] =
    "No,FXY,BUFR_Scale,BUFR_ReferenceValue,BUFR_DataWidth_Bits,ClassNo,BUFR_Unit,ElementName_en,"
    "ElementName_cn\n";
const char kHeadD[] = "No,FXY1,FXY2\n";

// No is always 1 and the name fills both the English and the Chinese name columns.
std::string b_line(const std::string& fxy, int scale, int ref, int width, const std::string& cls,
                   const std::string& unit, const std::string& name) {
    return "1," + fxy + "," + std::to_string(scale) + "," + std::to_string(ref) + "," +
           std::to_string(width) + "," + cls + "," + unit + "," + name + "," + name + "\n";
}

std::string b_line(const std::string& fxy, int width) {
    // The class is taken from characters 1 and 2 of the code, so "012001" is filed under class
    // "12".
    return b_line(fxy, 0, 0, width, fxy.substr(1, 2), "Numeric", "E" + fxy);
}

std::string table_b_name(const std::string& set, const std::string& ver) {
    return set + "/" + ver + "/BUFR_" + ver + "_TableB.txt";
}

// A null trunk gives an empty vector, so a missing sequence compares equal to an empty expected
// list.
std::vector<std::string> members(const TrunkNode* t) {
    std::vector<std::string> out;
    for (const LeafNode* l = t ? t->head : nullptr; l != nullptr; l = l->next) out.emplace_back(l->code);
    return out;
}

int leaf_count(const RootNode* r) {
    int n = 0;
    for (const TrunkNode* t = r ? r->head : nullptr; t != nullptr; t = t->next) {
        for (const LeafNode* l = t->head; l != nullptr; l = l->next) ++n;
    }
    return n;
}

// Entries read "name:vernum" in list order, for example "common:0".
std::vector<std::string> versions(const RootNodes& set) {
    std::vector<std::string> out;
    for (const RootNode* r = set.head; r != nullptr; r = r->next) {
        out.push_back(std::string(r->version) + ":" + std::to_string(r->vernum));
    }
    return out;
}

// -1 stands for "not found" in the case tables below.
int width_of(const BItem* b) { return b ? b->width : -1; }

// ---- names and versions --------------------------------------------------

TEST(Tables, VersionDirectoryNames) {
    struct Case {
        const char* name;
        int legal;
    };
    // Legal names are exactly "common", or three runs of digits joined by underscores. Any suffix,
    // missing part, empty part or letter is refused.
    const Case cases[] = {
        {"common", 1},      {"13_0_0", 1},     {"27_0_0", 1},      {"13_0_12345", 1},
        {"100_10_1", 1},    {"13_0_0_test", 0}, {"13_0_0abc", 0},  {"13_0", 0},
        {"13__0", 0},       {"a_b_c", 0},      {".", 0},           {"..", 0},
        {"README.md", 0},   {"COUNTS.txt", 0}, {"common2", 0},     {"Common", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(is_legal_name(c.name), c.legal) << c.name;
    // A null name is refused rather than dereferenced.
    EXPECT_EQ(is_legal_name(nullptr), 0);
}

TEST(Tables, VersionFromTableFileName) {
    struct Case {
        const char* fname;
        int room;
        int vernum;
        const char* text;
    };
    // The version text sits between "BUFR_" and "_Table". A name ending in "common" yields
    // "common" with number 0. The room includes the terminating NUL: "13_0_0" needs 7 and fails
    // with 6, and "123_45_789" needs 11 and fails with 10.
    const Case cases[] = {
        {"wmo/13_0_0/BUFR_13_0_0_TableB.txt", 10, 13, "13_0_0"},
        {"/a_b_c_d/x_y/BUFR_14_0_0_TableD.txt", 10, 14, "14_0_0"},
        {"BUFR_100_10_1_TableB.txt", 10, 100, "100_10_1"},
        {"BUFR_12_45_789_TableB.txt", 10, 12, "12_45_789"},
        {"local/common/BUFR_common_TableB.txt", 10, 0, "common"},
        {"x/BUFR_mycommon_TableD.txt", 10, 0, "common"},
        // Too long for nine characters, no number first, too few parts.
        {"wmo/13_0_12345/BUFR_13_0_12345_TableB.txt", 10, -1, nullptr},
        {"BUFR_123_45_789_TableB.txt", 10, -1, nullptr},
        {"BUFR_ab_0_0_TableB.txt", 10, -1, nullptr},
        {"BUFR_TableB.txt", 10, -1, nullptr},
        {"BUFR_13_0_TableB.txt", 10, -1, nullptr},
        // The text must fit the room given.
        {"BUFR_13_0_0_TableB.txt", 6, -1, nullptr},
        {"BUFR_13_0_0_TableB.txt", 7, 13, "13_0_0"},
    };
    for (const Case& c : cases) {
        char text[16];
        // Zeroing the buffer lets STREQ see only what get_version wrote.
        memset(text, 0, sizeof text);
        EXPECT_EQ(get_version(c.fname, text, c.room), c.vernum) << c.fname;
        if (c.text != nullptr) {
            EXPECT_STREQ(text, c.text) << c.fname;
        }
    }
}

TEST(Tables, TableFileNames) {
    char name[256];
    // A kind of 0 names the Table B file and 1 names the Table D file.
    get_table_file_name("/t/wmo", "13_0_0", 0, name);
    EXPECT_STREQ(name, "/t/wmo/13_0_0/BUFR_13_0_0_TableB.txt");
    get_table_file_name("/t/local", "common", 1, name);
    EXPECT_STREQ(name, "/t/local/common/BUFR_common_TableD.txt");
}

// ---- loading a set -------------------------------------------------------

TEST(Tables, SetLoadsItsVersionDirectoriesOnly) {
    TempDir dir;
    std::string set = dir.mkdir("wmo");
    dir.write("wmo/14_0_0/BUFR_14_0_0_TableB.txt", kHeadB + b_line("012001", 14));
    dir.write("wmo/13_0_0/BUFR_13_0_0_TableB.txt", kHeadB + b_line("012001", 13));
    // "common" in the WMO set is loaded too, with number 0.
    dir.write("wmo/common/BUFR_common_TableB.txt", kHeadB + b_line("012001", 99));
    // Not version directories: passed over without a word.
    dir.write("wmo/13_0_0_test/BUFR_13_0_0_test_TableB.txt", kHeadB + b_line("012005", 5));
    dir.write("wmo/abc/BUFR_abc_TableB.txt", kHeadB + b_line("012006", 6));
    dir.write("wmo/README.md", "not a table\n");
    // A version directory whose version text is too long.
    std::string longName = dir.write("wmo/13_0_12345/BUFR_13_0_12345_TableB.txt",
                                     kHeadB + b_line("012007", 7));
    // A version directory without its file.
    dir.mkdir("wmo/15_0_0");

    RootNodes roots = {0, nullptr, nullptr};
    LogCapture log;
    // The list comes out with common first, then the versions by number, although 14 was written
    // before 13.
    ASSERT_EQ(load_tables_bd(set.c_str(), &roots, 0), 0);
    EXPECT_EQ(roots.num, 3);
    EXPECT_EQ(versions(roots), (std::vector<std::string>{"common:0", "13_0_0:13", "14_0_0:14"}));
    std::vector<std::string> got = log.messages();
    // Only the version directory whose text is too long and the version directory without its file
    // are logged. The other entries are passed over silently.
    std::vector<std::string> expected = {
        "<E> Get version fail " + longName,
        "<W> LOAD_TABLE_FAIL " + longName,
        "<W> table file not exist: " + table_b_name(set, "15_0_0"),
    };
    EXPECT_EQ(got, expected);
    // None of the skipped directories' entries can be found.
    EXPECT_EQ(find_element_code_in_btables(&roots, "012005", 13), nullptr);
    EXPECT_EQ(find_element_code_in_btables(&roots, "012006", 13), nullptr);
    EXPECT_EQ(find_element_code_in_btables(&roots, "012007", 13), nullptr);

    // A set that already holds a version is not loaded again.
    EXPECT_EQ(load_tables_bd((dir.path() + "/elsewhere").c_str(), &roots, 0), 0);
    EXPECT_EQ(roots.num, 3);

    // Freeing resets the count and both ends of the list.
    free_root_nodes(&roots);
    EXPECT_EQ(roots.num, 0);
    EXPECT_EQ(roots.head, nullptr);
    EXPECT_EQ(roots.tail, nullptr);
}

TEST(Tables, SetDirectoryThatCannotBeListedFails) {
    TempDir dir;
    std::string missing = dir.at("wmo");
    RootNodes roots = {0, nullptr, nullptr};
    LogCapture log;
    // -7 comes with two error lines and leaves the set empty.
    EXPECT_EQ(load_tables_bd(missing.c_str(), &roots, 1), -7);
    EXPECT_EQ(roots.num, 0);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"<E> opendir error: " + missing,
                                                        "<E> OPEN_FILE_FAIL " + missing}));
    // An empty set directory loads as an empty set.
    std::string empty = dir.mkdir("local");
    EXPECT_EQ(load_tables_bd(empty.c_str(), &roots, 0), 0);
    EXPECT_EQ(roots.num, 0);
}

// ---- Table B lines -------------------------------------------------------

TEST(Tables, TableBLinesSkippedWithTheirLogLines) {
    TempDir dir;
    // The prefix is 32 characters long, so a 511-character cut leaves 479 characters of x.
    const std::string prefix = "12,001008,0,0,5,01,Numeric,LONG,";
    const std::string longLine = prefix + std::string(600, 'x');
    // A '#' line, a two-field line, a blank line and an eight-field line are skipped without a
    // word. The next five lines each log the name of the column that fails.
    std::string content = std::string(kHeadB) +
                          "# 9,001010,0,0,5,01,Numeric,COMMENT,COMMENT\n"
                          "1,2\n"
                          "\n"
                          "2,001011,0,0,5,01,Numeric,EIGHT FIELDS\n"
                          "3,0010x1,0,0,7,01,Numeric,A,A\n"
                          "4,001002,s,0,7,01,Numeric,B,B\n"
                          "5,001003,0,1.5,7,01,Numeric,C,C\n"
                          "6,001004,0,0,,01,Numeric,D,D\n"
                          "7,001005,0,0,7,X1,Numeric,E,E\n"
                          "8,001006,-1,-1000,12,01,K,GOOD,GOOD\r\n"
                          "9,001007,0,0,7,02,Numeric,MISFILED,MISFILED\n" +
                          longLine + "\n" + "13,001009,2,+5,9,1,m,\"AFTER, LONG\",AFTER\n";
    std::string path = dir.write("13_0_0/BUFR_13_0_0_TableB.txt", content);
    LogCapture log;
    // The 0 asks for Table B; the version comes from the file name.
    RootNode* root = load_table_from_file(path.c_str(), 0);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> expected = {
        "<W> NULL_POINTER or NOT_NUMERIC:0010x1 FXY",
        "<W> NULL_POINTER or NOT_NUMERIC:001002 BUFR_Scale",
        "<W> NULL_POINTER or NOT_NUMERIC:001003 BUFR_ReferenceValue",
        "<W> NULL_POINTER or NOT_NUMERIC:001004 BUFR_DataWidth_Bits",
        "<W> NULL_POINTER or NOT_NUMERIC:001005 ClassNo",
    };
    EXPECT_EQ(log.messages(), expected);
    EXPECT_EQ(root->vernum, 13);
    EXPECT_STREQ(root->version, "13_0_0");
    // Four entries survive: 001006, 001007, 001008 and 001009.
    EXPECT_EQ(leaf_count(root), 4);
    // Trunks are kept in the order of their first lines, so class 1 comes ahead of class 2.
    ASSERT_EQ(root->num, 2);  // classes 1 and 2, in order of their first lines
    EXPECT_EQ(root->head->cat, 1);
    EXPECT_EQ(members(root->head), (std::vector<std::string>{"001006", "001008", "001009"}));
    EXPECT_EQ(root->head->next->cat, 2);
    EXPECT_EQ(members(root->head->next), std::vector<std::string>{"001007"});

    RootNodes set = {0, nullptr, nullptr};
    insert_table_into_tables(root, &set);
    // Negative scale and reference are accepted; the CR at the end is dropped.
    const BItem* good = find_element_code_in_btables(&set, "001006", 13);
    ASSERT_NE(good, nullptr);
    EXPECT_STREQ(good->code, "001006");
    EXPECT_EQ(good->power, -1);
    EXPECT_EQ(good->base, -1000);
    EXPECT_EQ(good->width, 12);
    EXPECT_STREQ(good->unit, "K");
    EXPECT_STREQ(good->emean, "GOOD");
    EXPECT_STREQ(good->cmean, "GOOD");
    // Filed under class 2 although its code says class 1: loaded, never found.
    EXPECT_EQ(find_element_code_in_btables(&set, "001007", 13), nullptr);
    EXPECT_NE(find_leaf_node(root, 2, "001007"), nullptr);
    // A line longer than 511 characters keeps its first 511.
    const BItem* cut = find_element_code_in_btables(&set, "001008", 13);
    ASSERT_NE(cut, nullptr);
    // The cut falls inside the ninth column, which keeps just the x characters that fit in 511.
    EXPECT_EQ(std::string(cut->cmean), std::string(511 - prefix.size(), 'x'));
    // The line after it is read whole; a signed number and a quoted name.
    const BItem* after = find_element_code_in_btables(&set, "001009", 13);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->power, 2);
    EXPECT_EQ(after->base, 5);
    EXPECT_EQ(after->width, 9);
    // Quotes are removed and the comma inside them stays in the name.
    EXPECT_STREQ(after->emean, "AFTER, LONG");
    free_root_nodes(&set);
}

TEST(Tables, TableBWithCrLfLineEndsLoads) {
    TempDir dir;
    std::string content =
        "No,FXY,BUFR_Scale,BUFR_ReferenceValue,BUFR_DataWidth_Bits,ClassNo,BUFR_Unit,"
        "ElementName_en,ElementName_cn\r\n"
        "1,012001,1,0,12,12,K,TEMPERATURE,TEMPERATURE CN\r\n"
        "2,020003,0,0,9,20,Code table,PRESENT WEATHER,\r\n";
    std::string path = dir.write("common/BUFR_common_TableB.txt", content);
    LogCapture log;
    RootNode* root = load_table_from_file(path.c_str(), 0);
    ASSERT_NE(root, nullptr);
    // CRLF ends are accepted on the header and on every row of Table B without a log line.
    EXPECT_EQ(log.messages(), std::vector<std::string>{});
    EXPECT_EQ(root->vernum, 0);
    EXPECT_STREQ(root->version, "common");
    RootNodes set = {0, nullptr, nullptr};
    insert_table_into_tables(root, &set);
    const BItem* t = find_element_code_in_btables(&set, "012001", 13);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->power, 1);
    EXPECT_EQ(t->width, 12);
    EXPECT_STREQ(t->emean, "TEMPERATURE");
    EXPECT_STREQ(t->cmean, "TEMPERATURE CN");
    const BItem* w = find_element_code_in_btables(&set, "020003", 13);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->unit, "Code table");
    // The empty last field is read as an empty name once the CR is dropped.
    EXPECT_STREQ(w->cmean, "");
    free_root_nodes(&set);
}

// ---- Table D lines -------------------------------------------------------

TEST(Tables, TableDMembersInLineOrderAcrossNonAdjacentLines) {
    TempDir dir;
    // Members are gathered by FXY1 across non-adjacent lines. A non-numeric FXY1 and a member with
    // a leading blank are logged. The '#' line and the two-field line are skipped silently, and
    // "0040011" is kept.
    std::string content = std::string(kHeadD) +
                          "1,301001,001001\n"
                          "2,301002,001003\n"
                          "3,301001,001002\n"
                          "4,30100x,001001\n"
                          "5,301001, 004001\n"
                          "6,301002,301001\n"
                          "#7,301003,001001\n"
                          "8,301001\n"
                          "9,301001,004001\n"
                          "10,301001,0040011\n";
    std::string path = dir.write("14_0_0/BUFR_14_0_0_TableD.txt", content);
    LogCapture log;
    RootNode* root = load_table_from_file(path.c_str(), 1);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> expected = {
        "<W> NULL_POINTER or NOT_NUMERIC:FXY1 30100x 001001",
        "<W> NULL_POINTER or NOT_NUMERIC:FXY2 301001  004001",
    };
    EXPECT_EQ(log.messages(), expected);
    EXPECT_EQ(root->vernum, 14);
    ASSERT_EQ(root->num, 2);
    EXPECT_EQ(root->head->cat, 301001);
    EXPECT_EQ(root->head->num, 4);
    // Only the first six characters of a member are kept.
    EXPECT_EQ(members(root->head),
              (std::vector<std::string>{"001001", "001002", "004001", "004001"}));
    EXPECT_EQ(root->head->next->cat, 301002);
    EXPECT_EQ(members(root->head->next), (std::vector<std::string>{"001003", "301001"}));
    // The commented-out line created no 301003 sequence.
    EXPECT_EQ(find_trunk_node(root, 301003), nullptr);

    RootNodes set = {0, nullptr, nullptr};
    insert_table_into_tables(root, &set);
    EXPECT_EQ(find_set_code_in_dtables(&set, "301002", 14), root->head->next);
    EXPECT_EQ(find_set_code_in_dtables(&set, "301003", 14), nullptr);
    free_root_nodes(&set);
}

TEST(Tables, TableDWithCrLfLineEndsLoadsNoMember) {
    TempDir dir;
    // Here the CR stays on the member field, so every member fails the numeric check and logs with
    // its CR, unlike Table B, which drops it.
    std::string content = "No,FXY1,FXY2\r\n1,301001,001001\r\n2,301001,001002\r\n";
    std::string path = dir.write("13_0_0/BUFR_13_0_0_TableD.txt", content);
    LogCapture log;
    RootNode* root = load_table_from_file(path.c_str(), 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->num, 0);
    EXPECT_EQ(root->head, nullptr);
    std::vector<std::string> expected = {
        "<W> NULL_POINTER or NOT_NUMERIC:FXY2 301001 001001\r",
        "<W> NULL_POINTER or NOT_NUMERIC:FXY2 301001 001002\r",
    };
    EXPECT_EQ(log.messages(), expected);
    // The root was never put into a set, so the tree and then the root itself are freed by hand.
    free_root_node(root);
    free(root);
}

// ---- which version answers -----------------------------------------------

class VersionOrder : public ::testing::Test {
   protected:
    // Widths tell which file answered: 14 and 13 come from those versions, and 10 comes from
    // common. Set a has common, set b does not.
    void SetUp() override {
        // Set with "common": 012001 everywhere, with a width per version.
        std::string a = dir_.mkdir("a");
        dir_.write("a/14_0_0/BUFR_14_0_0_TableB.txt", kHeadB + b_line("012001", 14));
        dir_.write("a/13_0_0/BUFR_13_0_0_TableB.txt",
                   kHeadB + b_line("012001", 13) + b_line("012002", 2));
        dir_.write("a/common/BUFR_common_TableB.txt",
                   kHeadB + b_line("012001", 10) + b_line("012003", 3));
        dir_.write("a/14_0_0/BUFR_14_0_0_TableD.txt", std::string(kHeadD) + "1,301001,001002\n");
        dir_.write("a/13_0_0/BUFR_13_0_0_TableD.txt",
                   std::string(kHeadD) + "1,301001,001001\n2,301001,001002\n3,301002,001001\n");
        dir_.write("a/common/BUFR_common_TableD.txt", std::string(kHeadD) + "1,301001,001003\n");
        // Set without "common".
        std::string b = dir_.mkdir("b");
        dir_.write("b/14_0_0/BUFR_14_0_0_TableB.txt",
                   kHeadB + b_line("012001", 14) + b_line("012004", 4));
        dir_.write("b/13_0_0/BUFR_13_0_0_TableB.txt", kHeadB + b_line("012001", 13));
        // Three sets: Table B of a, Table D of a, and Table B of b.
        ASSERT_EQ(load_tables_bd(a.c_str(), &bA_, 0), 0);
        ASSERT_EQ(load_tables_bd(a.c_str(), &dA_, 1), 0);
        ASSERT_EQ(load_tables_bd(b.c_str(), &bB_, 0), 0);
    }
    void TearDown() override {
        free_root_nodes(&bA_);
        free_root_nodes(&dA_);
        free_root_nodes(&bB_);
    }
    TempDir dir_;
    RootNodes bA_ = {0, nullptr, nullptr};
    RootNodes dA_ = {0, nullptr, nullptr};
    RootNodes bB_ = {0, nullptr, nullptr};
};

// A lookup tries the version equal to vernum, then the head of the list: common when present,
// otherwise the lowest version.
TEST_F(VersionOrder, OwnVersionFirstThenTheHeadVersion) {
    EXPECT_EQ(versions(bA_), (std::vector<std::string>{"common:0", "13_0_0:13", "14_0_0:14"}));
    EXPECT_EQ(versions(bB_), (std::vector<std::string>{"13_0_0:13", "14_0_0:14"}));
    struct Case {
        RootNodes* set;
        const char* code;
        int vernum;
        int width;  // -1: not found
    };
    // 012002 at 14 is not found although 13 has it, because after version 14 only the head,
    // common, is tried.
    const Case cases[] = {
        {&bA_, "012001", 14, 14},  // its own version, though common heads the list
        {&bA_, "012001", 13, 13},
        {&bA_, "012001", 20, 10},  // no such version: common
        {&bA_, "012001", -1, 10},
        {&bA_, "012003", 14, 3},   // not in 14: common
        {&bA_, "012002", 14, -1},  // only in 13, which is neither 14 nor the head
        {&bA_, "012002", 13, 2},
        {&bB_, "012001", 14, 14},
        {&bB_, "012001", 20, 13},  // no common: the first version is the head
        {&bB_, "012004", 13, -1},  // only in 14
        {&bB_, "012004", 14, 4},
        {&bB_, "012004", 20, -1},
        {&bB_, "0120", 13, -1},
        {&bB_, "0x2001", 13, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(width_of(find_element_code_in_btables(c.set, c.code, c.vernum)), c.width)
            << c.code << " version " << c.vernum;
    }
}

TEST_F(VersionOrder, SequencesFollowTheSameOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(members(find_set_code_in_dtables(&dA_, "301001", 14)), V{"001002"});
    EXPECT_EQ(members(find_set_code_in_dtables(&dA_, "301001", 13)), (V{"001001", "001002"}));
    EXPECT_EQ(members(find_set_code_in_dtables(&dA_, "301001", 27)), V{"001003"});
    EXPECT_EQ(find_set_code_in_dtables(&dA_, "301002", 14), nullptr);
    EXPECT_EQ(members(find_set_code_in_dtables(&dA_, "301002", 13)), V{"001001"});
    // find_root_node matches the number exactly, so 15 and -1 find nothing.
    EXPECT_STREQ(find_root_node(&dA_, 13)->version, "13_0_0");
    EXPECT_STREQ(find_root_node(&dA_, 0)->version, "common");
    EXPECT_EQ(find_root_node(&dA_, 15), nullptr);
    EXPECT_EQ(find_root_node(&dA_, -1), nullptr);
}

// ---- the two sets and the library's tables --------------------------------

// A base directory with a WMO set (version 13) and a local "common" set.
void write_base(const TempDir& dir) {
    // The local common table also defines 001001 (width 9) and 001192 (width 4), so the widths
    // show which set answered.
    dir.write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableB.txt",
              kHeadB + b_line("001001", 7) + b_line("001192", 3));
    dir.write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableD.txt",
              std::string(kHeadD) + "1,301001,001001\n");
    dir.write("bufrtables/local/common/BUFR_common_TableB.txt",
              kHeadB + b_line("001001", 9) + b_line("001002", 5) + b_line("001192", 4));
    dir.write("bufrtables/local/common/BUFR_common_TableD.txt",
              std::string(kHeadD) + "1,301001,001002\n2,301192,001192\n");
    dir.mkdir("log");
}

using TablesGlobal = TablesSwapped;

// vernum[0] selects the WMO version and vernum[1] the local one. Codes with YYY below 192 try WMO
// and then local. From 192 up only local is searched, so 001192 gives 4, not 3. Version 27 falls
// back to WMO's head, 13.
TEST_F(TablesGlobal, ElementsBelow192SearchWmoThenLocal) {
    TempDir dir;
    write_base(dir);
    ASSERT_EQ(load_bufr_tables(dir.at("bufrtables").c_str()), 0);
    int v13[2] = {13, 0};
    int v27[2] = {27, 5};
    EXPECT_EQ(width_of(find_element_code("001001", v13)), 7);   // WMO has it
    EXPECT_EQ(width_of(find_element_code("001002", v13)), 5);   // only local
    EXPECT_EQ(width_of(find_element_code("001192", v13)), 4);   // 192 and above: local only
    EXPECT_EQ(width_of(find_element_code("001001", v27)), 7);   // the head version answers
    EXPECT_EQ(width_of(find_element_code("001192", v27)), 4);
    EXPECT_EQ(find_element_code("001003", v13), nullptr);
    EXPECT_EQ(find_element_code("001a01", v13), nullptr);
    EXPECT_EQ(find_element_code(nullptr, v13), nullptr);
    EXPECT_EQ(members(find_set_code("301001", v13)), std::vector<std::string>{"001001"});
    EXPECT_EQ(members(find_set_code("301192", v13)), std::vector<std::string>{"001192"});
    EXPECT_EQ(find_set_code("301193", v13), nullptr);

    // Loaded once: a second load does nothing until the tables are freed.
    EXPECT_EQ(load_bufr_tables(dir.at("nowhere").c_str()), 0);
    EXPECT_EQ(width_of(find_element_code("001001", v13)), 7);
    free_bufr_tables();
    EXPECT_EQ(find_element_code("001001", v13), nullptr);
    // free_bufr_tables empties all four global sets.
    EXPECT_EQ(btables[0].num + btables[1].num + dtables[0].num + dtables[1].num, 0);
}

TEST_F(TablesGlobal, MissingSetDirectoryFailsTheLoad) {
    TempDir dir;
    write_base(dir);
    std::string base = dir.at("bufrtables");
    // No WMO directory at all.
    std::string noWmo = dir.mkdir("empty");
    {
        LogCapture log;
        // With no WMO directory the load fails with -15 on Table B of WMO, after the listing error
        // lines.
        EXPECT_EQ(load_bufr_tables(noWmo.c_str()), -15);
        std::string set = noWmo + "/wmo";
        EXPECT_EQ(log.messages(),
                  (std::vector<std::string>{"<E> opendir error: " + set, "<E> OPEN_FILE_FAIL " + set,
                                            "<E> LOAD_TABLEB_FAIL WMO"}));
    }
    // WMO present, local missing: the WMO sets are freed again.
    fs::create_directories(dir.at("wmoonly"));
    fs::copy(dir.at("bufrtables/wmo"), dir.at("wmoonly/wmo"), fs::copy_options::recursive);
    {
        LogCapture log;
        // WMO loads, local Table B fails, and the WMO sets already loaded are emptied again.
        EXPECT_EQ(load_bufr_tables(dir.at("wmoonly").c_str()), -15);
        std::vector<std::string> m = log.messages();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.back(), "<E> LOAD_TABLEB_FAIL Local");
        EXPECT_EQ(btables[0].num, 0);
        EXPECT_EQ(dtables[0].num, 0);
    }
    // A failed load leaves the tables unloaded, so the next load reads them.
    ASSERT_EQ(load_bufr_tables(base.c_str()), 0);
    int v13[2] = {13, 0};
    EXPECT_EQ(width_of(find_element_code("001001", v13)), 7);
}

TEST_F(TablesGlobal, TableDFailuresFreeWhatWasLoaded) {
    TempDir dir;
    write_base(dir);
    // Table B of a set that is already loaded is kept, so only the listing
    // for Table D meets the missing directory.
    ASSERT_EQ(load_tables_bd(dir.at("bufrtables/wmo").c_str(), &btables[0], 0), 0);
    ASSERT_EQ(btables[0].num, 1);
    {
        LogCapture log;
        EXPECT_EQ(load_bufr_tables(dir.at("missing").c_str()), -17);
        std::vector<std::string> m = log.messages();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.back(), "<E> LOAD_TABLED_FAIL WMO");
        EXPECT_EQ(btables[0].num, 0);
    }
    fs::create_directories(dir.at("wmoonly"));
    fs::copy(dir.at("bufrtables/wmo"), dir.at("wmoonly/wmo"), fs::copy_options::recursive);
    // Local Table B is filled ahead of time, so with both WMO tables present the load fails on
    // local Table D, and all four sets end empty.
    ASSERT_EQ(load_tables_bd(dir.at("bufrtables/local").c_str(), &btables[1], 0), 0);
    {
        LogCapture log;
        EXPECT_EQ(load_bufr_tables(dir.at("wmoonly").c_str()), -17);
        std::vector<std::string> m = log.messages();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.back(), "<E> LOAD_TABLED_FAIL Local");
        EXPECT_EQ(btables[0].num + btables[1].num + dtables[0].num + dtables[1].num, 0);
    }
}

TEST_F(TablesGlobal, InitAfterEndLoadsAgain) {
    TempDir dir;
    write_base(dir);
    int v13[2] = {13, 0};
    // bufr_init takes the base directory that holds bufrtables and log, and loads the tables from
    // it.
    ASSERT_EQ(bufr_init(dir.path().c_str()), 0);
    EXPECT_EQ(width_of(find_element_code("001001", v13)), 7);
    // bufr_end frees the tables, so lookups find nothing until the next bufr_init.
    bufr_end();
    EXPECT_EQ(find_element_code("001001", v13), nullptr);
    EXPECT_EQ(find_set_code("301001", v13), nullptr);
    ASSERT_EQ(bufr_init(dir.path().c_str()), 0);
    EXPECT_EQ(width_of(find_element_code("001001", v13)), 7);
    EXPECT_EQ(members(find_set_code("301192", v13)), std::vector<std::string>{"001192"});
    // The log now lies under the base directory.
    WriteLog("%s TEST_MARK\n", "<I>");
    EXPECT_EQ(vorenk::current_log_file_name().rfind(dir.path() + "/log/BUFR_", 0), 0u);
    bufr_end();
}

// ---- the library's tables are read version by version, on first use --------

// Same entry: both missing, or equal in every field.
bool same_item(const BItem* a, const BItem* b) {
    // Two nulls are equal; a null and an entry are not.
    if (a == nullptr || b == nullptr) return a == b;
    return strcmp(a->code, b->code) == 0 && a->power == b->power && a->base == b->base &&
           a->width == b->width && strcmp(a->unit, b->unit) == 0 &&
           strcmp(a->emean, b->emean) == 0 && strcmp(a->cmean, b->cmean) == 0;
}

bool same_sequence(const TrunkNode* a, const TrunkNode* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // Sequences are equal when their class and member codes match in order.
    return a->cat == b->cat && members(a) == members(b);
}

// Names of the versions of a set that have been read so far.
std::vector<std::string> read_versions(const RootNodes& set) {
    std::vector<std::string> out;
    for (const RootNode* r = set.head; r != nullptr; r = r->next) {
        // A registered version that has not been read yet has no trunks, so it is left out.
        if (r->head != nullptr) out.emplace_back(r->version);
    }
    return out;
}

// The four sets of a base directory, loaded whole by the exported set loader.
struct EagerSets {
    // The reference sets are loaded whole with load_tables_bd, apart from the global sets, and
    // freed by the destructor.
    RootNodes b[2] = {{0, nullptr, nullptr}, {0, nullptr, nullptr}};
    RootNodes d[2] = {{0, nullptr, nullptr}, {0, nullptr, nullptr}};
    // The constructor fills both sets of each kind, WMO then local, and expects each load to
    // return 0.
    explicit EagerSets(const std::string& tablesDir) {
        EXPECT_EQ(load_tables_bd((tablesDir + "/wmo").c_str(), &b[0], 0), 0);
        EXPECT_EQ(load_tables_bd((tablesDir + "/wmo").c_str(), &d[0], 1), 0);
        EXPECT_EQ(load_tables_bd((tablesDir + "/local").c_str(), &b[1], 0), 0);
        EXPECT_EQ(load_tables_bd((tablesDir + "/local").c_str(), &d[1], 1), 0);
    }
    ~EagerSets() {
        for (int i = 0; i < 2; ++i) {
            free_root_nodes(&b[i]);
            free_root_nodes(&d[i]);
        }
    }
};

using TablesLazy = TablesSwapped;

TEST_F(TablesLazy, LookupsGiveWhatAWholeLoadGives) {
    // WMO set with "common", 13 and 14; local set with 13 and 14 only, so
    // that its first version is its head.
    TempDir dir;
    dir.write("bufrtables/wmo/14_0_0/BUFR_14_0_0_TableB.txt", kHeadB + b_line("012001", 14));
    dir.write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableB.txt",
              kHeadB + b_line("012001", 13) + b_line("012002", 2));
    dir.write("bufrtables/wmo/common/BUFR_common_TableB.txt",
              kHeadB + b_line("012001", 10) + b_line("012003", 3));
    dir.write("bufrtables/wmo/14_0_0/BUFR_14_0_0_TableD.txt", std::string(kHeadD) + "1,301001,001002\n");
    dir.write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableD.txt",
              std::string(kHeadD) + "1,301001,001001\n2,301001,001002\n3,301002,001001\n");
    dir.write("bufrtables/wmo/common/BUFR_common_TableD.txt", std::string(kHeadD) + "1,301001,001003\n");
    dir.write("bufrtables/local/14_0_0/BUFR_14_0_0_TableB.txt",
              kHeadB + b_line("012001", 24) + b_line("012004", 4) + b_line("012200", 20));
    dir.write("bufrtables/local/13_0_0/BUFR_13_0_0_TableB.txt",
              kHeadB + b_line("012001", 23) + b_line("012005", 5));
    dir.write("bufrtables/local/13_0_0/BUFR_13_0_0_TableD.txt",
              std::string(kHeadD) + "1,301003,012005\n2,301200,012001\n");
    dir.write("bufrtables/local/14_0_0/BUFR_14_0_0_TableD.txt", std::string(kHeadD) + "1,301200,012004\n");
    dir.mkdir("log");
    EagerSets eager(dir.at("bufrtables"));
    // At start-up every version is registered, but no version's file is read yet.
    ASSERT_EQ(load_bufr_tables(dir.at("bufrtables").c_str()), 0);
    // Registered, not read: every version is listed and none holds a class yet.
    EXPECT_EQ(versions(btables[0]), versions(eager.b[0]));
    EXPECT_EQ(versions(dtables[1]), versions(eager.d[1]));
    for (RootNodes* set : {&btables[0], &btables[1], &dtables[0], &dtables[1]}) {
        EXPECT_EQ(read_versions(*set), std::vector<std::string>{});
    }

    // Widths worked out from the files: own version first, then the head
    // version ("common" in the WMO set, 13_0_0 in the local one); an element
    // with YYY below 192 that the WMO set lacks comes from the local set.
    struct Case {
        const char* code;
        int master;
        int local;
        int width;  // -1: not found
    };
    // Traces: 012001 at 20/14 finds no WMO 20 and falls to common, width 10. 012004 at 13/14 is
    // missing from WMO and found in local 14, width 4. 012005 at 13/20 finds no local 20 and falls
    // to the local head 13, width 5. 012200 has YYY 200, so only local is searched and only
    // version 14 has it.
    const Case cases[] = {
        {"012001", 14, 14, 14}, {"012001", 13, 13, 13}, {"012001", 20, 14, 10},
        {"012001", -1, 13, 10}, {"012003", 14, 14, 3},  {"012002", 14, 14, -1},
        {"012002", 13, 13, 2},  {"012004", 13, 14, 4},  {"012004", 13, 13, -1},
        {"012005", 13, 14, 5},  {"012005", 13, 20, 5},  {"012200", 13, 14, 20},
        {"012200", 13, 13, -1}, {"0120", 13, 13, -1},   {"0x2001", 13, 13, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " versions " + std::to_string(c.master) + "/" +
                     std::to_string(c.local));
        int vernum[2] = {c.master, c.local};
        const BItem* got = find_element_code(c.code, vernum);
        EXPECT_EQ(width_of(got), c.width);
        for (int set = 0; set < 2; ++set) {
            // Each set is compared with its whole-load twin under that set's own version number.
            EXPECT_TRUE(same_item(find_element_code_in_btables(&btables[set], c.code, vernum[set]),
                                  find_element_code_in_btables(&eager.b[set], c.code, vernum[set])));
        }
    }
    using V = std::vector<std::string>;
    struct SeqCase {
        const char* code;
        int master;
        int local;
        V members;  // empty: not found
    };
    // 301003 is absent from WMO, and local 14 lacks it, so the local head 13 gives 012005. 301200
    // at local 20 also falls to the head 13, giving 012001.
    const SeqCase seqs[] = {
        {"301001", 14, 14, V{"001002"}},
        {"301001", 13, 13, V{"001001", "001002"}},
        {"301001", 27, 14, V{"001003"}},
        {"301002", 14, 14, V{}},
        {"301003", 14, 14, V{"012005"}},  // not in WMO: local head version
        {"301200", 13, 14, V{"012004"}},
        {"301200", 13, 20, V{"012001"}},
    };
    for (const SeqCase& c : seqs) {
        SCOPED_TRACE(std::string(c.code) + " versions " + std::to_string(c.master) + "/" +
                     std::to_string(c.local));
        int vernum[2] = {c.master, c.local};
        EXPECT_EQ(members(find_set_code(c.code, vernum)), c.members);
        for (int set = 0; set < 2; ++set) {
            EXPECT_TRUE(same_sequence(find_set_code_in_dtables(&dtables[set], c.code, vernum[set]),
                                      find_set_code_in_dtables(&eager.d[set], c.code, vernum[set])));
        }
    }
}

TEST_F(TablesLazy, InstalledTablesReadOnlyTheVersionsAskedFor) {
    const std::string tables = std::string(testenv::source_dir()) + "/bufrtables";
    EagerSets eager(tables);
    ASSERT_EQ(load_bufr_tables(tables.c_str()), 0);
    EXPECT_EQ(versions(btables[0]), versions(eager.b[0]));
    EXPECT_EQ(read_versions(btables[0]), std::vector<std::string>{});

    // Temperature (012101) is in every version: a message of version 20 reads
    // version 20 of Table B and nothing else.
    int v20[2] = {20, 0};
    // One lookup reads version 20 of Table B, and no other version or Table D is touched.
    const BItem* t = find_element_code("012101", v20);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 16);
    EXPECT_EQ(read_versions(btables[0]), std::vector<std::string>{"20_0_0"});
    EXPECT_EQ(read_versions(dtables[0]), std::vector<std::string>{});

    // Every entry and sequence of every version is found as in a whole load.
    for (RootNode* r = eager.b[0].head; r != nullptr; r = r->next) {
        int differ = 0;
        for (TrunkNode* tr = r->head; tr != nullptr; tr = tr->next) {
            for (LeafNode* l = tr->head; l != nullptr; l = l->next) {
                if (!same_item(find_element_code_in_btables(&btables[0], l->code, r->vernum),
                               find_element_code_in_btables(&eager.b[0], l->code, r->vernum))) {
                    ++differ;
                }
            }
        }
        EXPECT_EQ(differ, 0) << "Table B " << r->version;
    }
    for (RootNode* r = eager.d[0].head; r != nullptr; r = r->next) {
        int differ = 0;
        for (TrunkNode* tr = r->head; tr != nullptr; tr = tr->next) {
            char code[8];
            snprintf(code, sizeof code, "%06d", tr->cat);
            // The lazily read sequence must match the eager trunk in class and members.
            if (!same_sequence(find_set_code_in_dtables(&dtables[0], code, r->vernum), tr)) ++differ;
        }
        EXPECT_EQ(differ, 0) << "Table D " << r->version;
    }
    EXPECT_EQ(read_versions(btables[0]).size(), 15u);
    // The local table answers for the network's own section marker.
    int v13[2] = {13, 0};
    // 002201 is answered by the local common table, the same entry a whole load gives.
    EXPECT_TRUE(same_item(find_element_code("002201", v13),
                          find_element_code_in_btables(&eager.b[1], "002201", 0)));
    EXPECT_NE(find_element_code("002201", v13), nullptr);
}

TEST_F(TablesLazy, AVersionIsReadOnceWhenManyThreadsAskAtOnce) {
    TempDir dir;
    write_base(dir);
    // One unusable line: its warning is written each time the file is read.
    dir.write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableB.txt",
              kHeadB + b_line("001001", 7) + "2,001009,s,0,7,01,Numeric,B,B\n" + b_line("001192", 3));
    LogCapture log;
    ASSERT_EQ(load_bufr_tables(dir.at("bufrtables").c_str()), 0);
    // Nothing is read at start-up, so nothing is said about its lines yet.
    EXPECT_EQ(log.messages(), std::vector<std::string>{});

    constexpr int kThreads = 8;
    std::atomic<int> waiting{kThreads};
    std::vector<const BItem*> items(kThreads, nullptr);
    std::vector<const TrunkNode*> seqs(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Each thread decrements the counter and spins until it reaches zero, so all lookups start
        // close together.
        threads.emplace_back([&, i] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
            }
            int v13[2] = {13, 0};
            items[i] = find_element_code("001001", v13);
            seqs[i] = find_set_code("301001", v13);
        });
    }
    for (std::thread& t : threads) t.join();
    ASSERT_NE(items[0], nullptr);
    EXPECT_EQ(items[0]->width, 7);
    EXPECT_EQ(members(seqs[0]), std::vector<std::string>{"001001"});
    // Every thread got the same pointers, so there is one shared copy of the version.
    for (int i = 1; i < kThreads; ++i) {
        EXPECT_EQ(items[i], items[0]);
        EXPECT_EQ(seqs[i], seqs[0]);
    }
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"<W> NULL_POINTER or NOT_NUMERIC:001009 BUFR_Scale"});
}

TEST_F(TablesLazy, StartUpSaysWhatAWholeLoadSays) {
    TempDir dir;
    write_base(dir);
    std::string wmo = dir.at("bufrtables/wmo");
    // A version whose text is too long, and one without its files.
    std::string longName = dir.write("bufrtables/wmo/13_0_12345/BUFR_13_0_12345_TableB.txt",
                                     kHeadB + b_line("012007", 7));
    dir.mkdir("bufrtables/wmo/15_0_0");
    std::vector<std::string> whole;
    {
        LogCapture log;
        EagerSets eager(dir.at("bufrtables"));
        whole = log.messages();
    }
    LogCapture log;
    ASSERT_EQ(load_bufr_tables(dir.at("bufrtables").c_str()), 0);
    // Start-up logs the same lines as loading the four sets whole, including the missing Table D
    // files of both bad directories.
    EXPECT_EQ(log.messages(), whole);
    const std::vector<std::string> expected = {
        "<E> Get version fail " + longName,
        "<W> LOAD_TABLE_FAIL " + longName,
        "<W> table file not exist: " + table_b_name(wmo, "15_0_0"),
        "<W> table file not exist: " + wmo + "/13_0_12345/BUFR_13_0_12345_TableD.txt",
        "<W> table file not exist: " + wmo + "/15_0_0/BUFR_15_0_0_TableD.txt",
    };
    EXPECT_EQ(whole, expected);
    // The directory whose text is too long and the directory without files are not registered,
    // leaving only 13_0_0.
    EXPECT_EQ(versions(btables[0]), std::vector<std::string>{"13_0_0:13"});
}

TEST_F(TablesLazy, SetFolderThatIsAFileFailsTheLoad) {
    TempDir dir;
    std::string base = dir.mkdir("bufrtables");
    std::string wmo = dir.write("bufrtables/wmo", "not a folder\n");
    dir.mkdir("log");
    LogCapture log;
    // A file where the WMO set directory should be fails the listing and the load with -15, and
    // all sets stay empty.
    EXPECT_EQ(load_bufr_tables(base.c_str()), -15);
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"<E> opendir error: " + wmo, "<E> OPEN_FILE_FAIL " + wmo,
                                        "<E> LOAD_TABLEB_FAIL WMO"}));
    EXPECT_EQ(btables[0].num + btables[1].num + dtables[0].num + dtables[1].num, 0);
}

// ---- tree functions ------------------------------------------------------

LeafNode* leaf(const char* code, int width = -1) {
    // A width of 0 or more attaches a Table B content with that width. The default of -1 leaves
    // the leaf without content, as a Table D member.
    LeafNode* l = static_cast<LeafNode*>(calloc(1, sizeof(LeafNode)));
    snprintf(l->code, sizeof l->code, "%s", code);
    if (width >= 0) {
        BItem* b = static_cast<BItem*>(calloc(1, sizeof(BItem)));
        b->width = width;
        l->pcontent = b;
    }
    return l;
}

TEST(TablesTree, AddFindAndRemove) {
    RootNode root;
    memset(&root, 0, sizeof root);
    // Adding to a new class creates its trunk. Later leaves of class 1 are appended in the order
    // they are added.
    ASSERT_EQ(add_leaf_node(&root, 1, leaf("001001", 7)), 0);
    ASSERT_EQ(add_leaf_node(&root, 2, leaf("002001", 2)), 0);
    ASSERT_EQ(add_leaf_node(&root, 1, leaf("001002", 10)), 0);
    ASSERT_EQ(add_leaf_node(&root, 1, leaf("001003", 5)), 0);
    // A null root or leaf returns -1 without adding anything.
    EXPECT_EQ(add_leaf_node(nullptr, 1, nullptr), -1);
    EXPECT_EQ(add_leaf_node(&root, 1, nullptr), -1);
    EXPECT_EQ(root.num, 2);
    TrunkNode* t1 = find_trunk_node(&root, 1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->num, 3);
    EXPECT_EQ(members(t1), (std::vector<std::string>{"001001", "001002", "001003"}));

    // front starts at a dummy so the checks show it is overwritten: it is set to the leaf's
    // predecessor and trunk to the leaf's trunk.
    LeafNode dummy;
    LeafNode* front = &dummy;
    TrunkNode* trunk = nullptr;
    LeafNode* mid = find_front_cur_leaf_in_table(&root, 1, "001002", &front, &trunk);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(trunk, t1);
    EXPECT_STREQ(front->code, "001001");
    // For the head leaf, and when the code is not found, front comes back null.
    EXPECT_EQ(find_front_cur_leaf_in_trunk(t1, "001001", &front), t1->head);
    EXPECT_EQ(front, nullptr);
    EXPECT_EQ(find_front_cur_leaf_in_trunk(t1, "009999", &front), nullptr);
    EXPECT_EQ(front, nullptr);

    // Removing the middle, then the tail, then the head leaf.
    find_front_cur_leaf_in_trunk(t1, "001002", &front);
    // The predecessor relinks past the middle leaf. The caller still owns the removed leaf and its
    // content.
    remove_leaf_from_trunk(mid, front, t1);
    free(mid->pcontent);
    free(mid);
    EXPECT_EQ(members(t1), (std::vector<std::string>{"001001", "001003"}));
    LeafNode* tail = t1->tail;
    find_front_cur_leaf_in_trunk(t1, "001003", &front);
    remove_leaf_from_trunk(tail, front, t1);
    EXPECT_EQ(t1->tail, t1->head);
    EXPECT_EQ(t1->num, 1);
    LeafNode* head = t1->head;
    // Removing the last leaf with a null front empties the trunk and resets head, tail and count.
    remove_leaf_from_trunk(head, nullptr, t1);
    EXPECT_EQ(t1->head, nullptr);
    EXPECT_EQ(t1->tail, nullptr);
    EXPECT_EQ(t1->num, 0);
    // Leaves are compared by their content, and widths 7 and 5 differ. Two nulls compare equal, a
    // leaf and a null do not.
    EXPECT_EQ(is_equal_leaf_b(head, tail), 0);  // widths 7 and 5
    EXPECT_EQ(is_equal_leaf_b(nullptr, nullptr), 1);
    EXPECT_EQ(is_equal_leaf_b(head, nullptr), 0);
    free(head->pcontent);
    free(head);
    free(tail->pcontent);
    free(tail);

    TrunkNode* tfront = nullptr;
    TrunkNode* t2 = find_front_cur_trunk_in_table(&root, 2, &tfront);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(tfront, t1);
    // Removing the tail trunk moves the root's tail to its predecessor, t1.
    remove_trunk_from_table(t2, tfront, &root);
    EXPECT_EQ(root.num, 1);
    EXPECT_EQ(root.tail, t1);
    // The detached trunk is freed alone, then free_root_node frees what is left and clears the
    // root, which itself lives on the stack.
    free_trunk_node(t2);
    free_root_node(&root);
    EXPECT_EQ(root.num, 0);
    EXPECT_EQ(root.head, nullptr);
}

TEST(TablesTree, EqualSequencesAndVisitOrder) {
    RootNode a;
    RootNode b;
    memset(&a, 0, sizeof a);
    memset(&b, 0, sizeof b);
    add_leaf_node(&a, 301001, leaf("001001"));
    add_leaf_node(&a, 301001, leaf("001002"));
    add_leaf_node(&a, 301011, leaf("004001"));
    add_leaf_node(&b, 301001, leaf("001001"));
    add_leaf_node(&b, 301001, leaf("001002"));
    add_leaf_node(&b, 301011, leaf("004001"));
    add_leaf_node(&b, 301011, leaf("004002"));
    // Sequences are equal only when class and every member match. A different member count, a
    // different class, or a null against a trunk gives 0.
    EXPECT_EQ(is_equal_trunk_d(find_trunk_node(&a, 301001), find_trunk_node(&b, 301001)), 1);
    EXPECT_EQ(is_equal_trunk_d(find_trunk_node(&a, 301011), find_trunk_node(&b, 301011)), 0);
    EXPECT_EQ(is_equal_trunk_d(find_trunk_node(&a, 301001), find_trunk_node(&b, 301011)), 0);
    EXPECT_EQ(is_equal_trunk_d(nullptr, nullptr), 1);
    EXPECT_EQ(is_equal_trunk_d(find_trunk_node(&a, 301001), nullptr), 0);

    // static so the lambda, which captures nothing, can still append to it. It is cleared first in
    // case the test body runs more than once.
    static std::vector<std::string> seen;
    seen.clear();
    process_leaf_nodes(&b, [](LeafNode* l, int cat) {
        seen.push_back(std::to_string(cat) + ":" + l->code);
    });
    // Leaves are visited trunk by trunk, in list order, with each leaf's class.
    EXPECT_EQ(seen, (std::vector<std::string>{"301001:001001", "301001:001002", "301011:004001",
                                              "301011:004002"}));
    RootNodes set = {0, nullptr, nullptr};
    // Heap copies go into the set, which frees them with their trees. a and b are not freed on
    // their own because their trees now belong to the copies.
    RootNode* ra = static_cast<RootNode*>(calloc(1, sizeof(RootNode)));
    *ra = a;
    RootNode* rb = static_cast<RootNode*>(calloc(1, sizeof(RootNode)));
    *rb = b;
    insert_table_into_tables(ra, &set);
    insert_table_into_tables(rb, &set);
    EXPECT_EQ(set.num, 2);
    // Roots are searched in order, so a answers 301011 with its one member. 004002 exists only in
    // b, so the search goes on to the next root when the first lacks the leaf.
    EXPECT_EQ(members(find_trunk_node_in_roots(&set, 301011)), std::vector<std::string>{"004001"});
    EXPECT_STREQ(find_leaf_node_in_roots(&set, 301011, "004002")->code, "004002");
    EXPECT_EQ(find_leaf_node_in_roots(&set, 301011, "004003"), nullptr);
    free_root_nodes(&set);
    EXPECT_EQ(set.num, 0);
}

}  // namespace
