// Tests of the section-3 template files: the lines written, reading them
// back, records that cannot be saved and damaged templates.
#include <gtest/gtest.h>

#include "../support/test_messages.h"
#include "test_env.h"
#include "bufr.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace vorenk::testing;

namespace {

// load_sec3 starts the library with its own base directory (which also sets
// the log prefix) and may end it; this puts back the tests' set-up of
// test_env.cpp (tables loaded, log beside the test program) at scope exit.
struct RestoreLibrary {
    // Runs when the fixture is destroyed, after the test body and TearDown, whatever load_sec3 did
    // to the library during the test.
    ~RestoreLibrary() {
        bufr_init(VORENK_SOURCE_DIR);
        // bufr_init also sets the log prefix, so the prefix the other tests use is set again after
        // it.
        set_log_path("log/BUFR_");
    }
};

class ManageSec3 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testenv::load_tables()); }
    // Held as a member so its destructor runs for every test of the fixture, including tests that
    // stop early on a failed ASSERT.
    RestoreLibrary restore;
};

// Owns one Section3Info for the length of a scope. The record is zeroed first, so free_sec3 in the
// destructor finds no blocks on a record that was never filled (FreeFunctions checks this case).
struct Sec3Guard {
    Section3Info s3;
    Sec3Guard() { memset(&s3, 0, sizeof s3); }
    ~Sec3Guard() { free_sec3(&s3); }
};

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> descriptor_texts(const Section3Info& s3) {
    std::vector<std::string> out;
    // originDescriptors holds codeCount entries of 7 characters each: a six-digit code followed by
    // its NUL. Entry i therefore starts at 7 × i.
    for (int i = 0; i < s3.codeCount; ++i) out.push_back(std::string(s3.originDescriptors + 7 * i));
    return out;
}

// What a unit or describe reads back as from a template: an item whose code
// does not begin "0" is written with a single blank for its describe and for
// its unit (a 205 item keeps a unit it has), and reads back as written.
std::string read_back_unit(const DescriptorItem* p) {
    // Examples: 001001 keeps "Numeric"; 205004 with "CCITT IA5" keeps it; 101000 with an empty
    // unit reads back as " ".
    if (p->code[0] == '0' || (strncmp(p->code, "205", 3) == 0 && p->unit[0] != '\0')) return p->unit;
    return " ";
}
std::string read_back_describe(const DescriptorItem* p) {
    // Only element descriptors, whose code starts with "0", keep their describe text. For every
    // other item, the blank written in its place is what reads back.
    return p->code[0] == '0' ? p->describe : " ";
}

// b equals a; with readBack, b is a read back from a template of a.
void expect_same_list(const Section3Info& a, const Section3Info& b, bool readBack = false) {
    // The item count is compared here, and the two lists are then walked in step.
    EXPECT_EQ(a.descriptorCount, b.descriptorCount);
    const DescriptorItem* p = a.pdescriptorHead;
    const DescriptorItem* q = b.pdescriptorHead;
    int k = 0;
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next, ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1) + " " + p->code);
        EXPECT_STREQ(p->code, q->code);
        EXPECT_EQ(p->power, q->power);
        EXPECT_EQ(p->base, q->base);
        EXPECT_EQ(p->width, q->width);
        EXPECT_EQ(p->infrowidth, q->infrowidth);
        EXPECT_EQ(p->newwidth, q->newwidth);
        EXPECT_EQ(readBack ? read_back_unit(p) : std::string(p->unit), q->unit);
        EXPECT_EQ(readBack ? read_back_describe(p) : std::string(p->describe), q->describe);
        EXPECT_EQ(p->basewidth, q->basewidth);
        EXPECT_EQ(p->delaywidth, q->delaywidth);
    }
    // Both walks must end together, so lists of different lengths fail even when their shared
    // beginning matches.
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(q, nullptr);
}

// 23 section-3 descriptors (three descriptor lines of 10, 10 and 3) and a
// list with an element, a delayed replication standing second, a 205 item,
// a regular replication and an element with an associated field.
void build_template_record(Section3Info* s3) {
    std::vector<std::string> codes;
    // Even positions get 001001 and odd ones 012101, so 23 codes start and end with 001001 and
    // fill lines of 10, 10 and 3.
    for (int i = 0; i < 23; ++i) codes.push_back(i % 2 == 0 ? "001001" : "012101");
    set_descriptors(s3, codes);
    s3->subsetCount = 3;
    s3->observe = 1;
    s3->compress = 0;
    set_items(s3, {
                      {"001001", 0, 0, 7, 0, 0, "Numeric", "WMO block number"},
                      {"101000", 0, 1, 8, 0, 1, "", ""},
                      {"205004", 0, 0, 32, 0, 0, "CCITT IA5", ""},
                      {"102003", 3, 2, 0, 0, 2, "", ""},
                      {"012101", 2, 0, 16, 8, 0, "K", "Temperature, air temperature"},
                      {"001015", 0, 0, 160, 0, 0, "CCITT IA5", "Station or site name"},
                  });
}

TEST_F(ManageSec3, SaveWritesHeaderDescriptorAndItemLines) {
    TempDir tmp;
    Sec3Guard g;
    build_template_record(&g.s3);
    const int vernum[2] = {14, 1};
    std::string path = tmp.file("t.s3");
    // In the header line below, 53 is 7 + 2 × 23: seven octets of section 3 before the
    // descriptors, then two octets for each of the 23 descriptors.
    ASSERT_EQ(save_sec3(&g.s3, vernum, path.c_str()), 0);
    // Written by hand from the template layout: the header line, the
    // descriptors ten to a line, then one line per item.
    const std::string expected =
        "14,1,53,3,1,0,23,6\n"
        "001001,012101,001001,012101,001001,012101,001001,012101,001001,012101\n"
        "001001,012101,001001,012101,001001,012101,001001,012101,001001,012101\n"
        "001001,012101,001001\n"
        "1,001001,0,0,7,0,0,Numeric,WMO block number\n"
        "2,101000,0,1,8,0,1, , \n"
        "3,205004,0,0,32,0,0,CCITT IA5, \n"  // the 205 item keeps its unit
        "4,102003,3,2,0,0,2, , \n"
        "5,012101,2,0,16,8,0,K,Temperature, air temperature\n"
        "6,001015,0,0,160,0,0,CCITT IA5,Station or site name\n";
    // The file must match the expected text byte for byte, including the blank written for each
    // empty unit and describe and the unquoted comma inside the last item's describe text.
    EXPECT_EQ(read_file(path), expected);
}

TEST_F(ManageSec3, SaveThenLoadGivesTheSameList) {
    TempDir tmp;
    Sec3Guard saved;
    build_template_record(&saved.s3);
    const int vernum[2] = {14, 1};
    std::string path = tmp.file("t.s3");
    ASSERT_EQ(save_sec3(&saved.s3, vernum, path.c_str()), 0);

    Sec3Guard loaded;
    // A record read from the template gets back the length, the counts and the flags of the header
    // line.
    ASSERT_EQ(load_sec3_from_file(path.c_str(), &loaded.s3), 0);
    EXPECT_EQ(loaded.s3.length, saved.s3.length);
    EXPECT_EQ(loaded.s3.subsetCount, 3);
    EXPECT_EQ(loaded.s3.observe, 1);
    EXPECT_EQ(loaded.s3.compress, 0);
    EXPECT_EQ(loaded.s3.codeCount, 23);
    EXPECT_EQ(descriptor_texts(loaded.s3), descriptor_texts(saved.s3));
    // readBack is true because blanks written for empty fields come back as " ".
    expect_same_list(saved.s3, loaded.s3, true);
    // The third item, 205004, is a 205 item, so its unit survives the round trip.
    EXPECT_STREQ(loaded.s3.pdescriptorHead->next->next->unit, "CCITT IA5");

    // Through load_sec3: the file exists, so it is read (no tables needed),
    // and a second load_sec3 on the filled record changes nothing.
    Sec3Guard viaLoad;
    int vn[2] = {14, 1};
    // The template file exists, so load_sec3 reads it instead of expanding the descriptors.
    ASSERT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vn, &viaLoad.s3), 0);
    expect_same_list(saved.s3, viaLoad.s3, true);
    DescriptorItem* head = viaLoad.s3.pdescriptorHead;
    // Overwriting the file with garbage and getting 0 back with an unchanged head shows the second
    // call did not read the file again.
    write_text(path, "garbage\n");  // would fail if it were read again
    EXPECT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vn, &viaLoad.s3), 0);
    EXPECT_EQ(viaLoad.s3.pdescriptorHead, head);
    expect_same_list(saved.s3, viaLoad.s3, true);
}

TEST_F(ManageSec3, BlankFieldsReadBackAsOneBlank) {
    TempDir tmp;
    std::string path = tmp.file("blanks.s3");
    // Item lines as the template layout writes them: a replication and a 205
    // item with their blanks, and an element whose unit and name are blank.
    write_text(path,
               "14,0,13,1,1,0,3,3\n"
               "101000,205004,001001\n"
               "1,101000,0,1,8,0,1, , \n"
               "2,205004,0,0,32,0,0,CCITT IA5, \n"
               "3,001001,0,0,7,0,0, , \n");
    Sec3Guard g;
    // The comma-separated fields are read in order: the blank unit and describe of each item line
    // become " ", not empty strings.
    ASSERT_EQ(load_sec3_from_file(path.c_str(), &g.s3), 0);
    ASSERT_EQ(g.s3.descriptorCount, 3);
    const DescriptorItem* rep = g.s3.pdescriptorHead;
    const DescriptorItem* text = rep->next;
    const DescriptorItem* element = text->next;
    EXPECT_STREQ(rep->unit, " ");
    EXPECT_STREQ(rep->describe, " ");
    EXPECT_STREQ(text->unit, "CCITT IA5");
    EXPECT_STREQ(text->describe, " ");
    EXPECT_STREQ(element->unit, " ");
    EXPECT_STREQ(element->describe, " ");
}

TEST_F(ManageSec3, LoadedTemplateEncodesTheGoldenMessage) {
    TempDir tmp;
    // Section 3 of the golden message of bufrenc_test.cpp.
    Sec3Guard s;
    // The descriptors 101000 and 031001 give a single item below, 101000; the factor descriptor
    // 031001 has no item line of its own.
    set_descriptors(&s.s3, {"001001", "001002", "205003", "101000", "031001", "012101"});
    s.s3.subsetCount = 1;
    s.s3.observe = 1;
    set_items(&s.s3, {
                         {"001001", 0, 0, 7, 0, 0, "Numeric", "WMO block number"},
                         {"001002", 0, 0, 10, 0, 0, "Numeric", "WMO station number"},
                         {"205003", 0, 0, 24, 0, 0, "CCITT IA5", ""},
                         {"101000", 0, 1, 8, 0, 1, "", ""},
                         {"012101", 2, 0, 16, 0, 0, "K", "Temperature/air temperature"},
                     });
    const int vernum[2] = {14, 0};
    std::string path = tmp.file("golden.s3");
    ASSERT_EQ(save_sec3(&s.s3, vernum, path.c_str()), 0);

    Sec3Guard tmpl;
    ASSERT_EQ(load_sec3_from_file(path.c_str(), &tmpl.s3), 0);
    OwnedMessage m;
    set_sections_ed4(m.get(), 38, 2024, 5, 3, 12, 30, 15);
    // The encoder gets its section 3 only from the template that was read back, so matching the
    // golden file shows save and load kept everything the encoder uses.
    ASSERT_EQ(copy_sec3(&tmpl.s3, &m->sec3), 0);
    set_values(&m->sec4, {54, 511, 3, 2, 273.15, 65535}, {"ABC"}, {6});
    unsigned char* buf = nullptr;
    int len = 0;
    ASSERT_EQ(bufrenc(m.get(), &buf, &len), 0);
    // The encoder's buffer is copied out and freed before the comparison, so a failed EXPECT
    // cannot leave it unfreed.
    std::vector<unsigned char> out(buf, buf + len);
    free(buf);
    EXPECT_EQ(out, read_bytes(VORENK_SOURCE_DIR "/tests/data/golden_small_ed4.bufr"));
}

TEST_F(ManageSec3, LoadSec3ExpandsSavesAndEndsTheLibrary) {
    // The expansion needs the WMO tables; without them the test is skipped rather than failed.
    if (!file_exists(VORENK_SOURCE_DIR "/bufrtables/wmo")) {
        GTEST_SKIP() << "no WMO tables under " VORENK_SOURCE_DIR "/bufrtables";
    }
    TempDir tmp;
    std::string path = tmp.file("expanded.s3");
    Sec3Guard first;
    set_descriptors(&first.s3, {"001001", "001002", "101000", "031001", "012101"});
    first.s3.subsetCount = 1;
    first.s3.observe = 1;
    int vernum[2] = {14, 0};
    // The record has no item list and no template file exists yet, so load_sec3 expands the
    // descriptors from the tables and writes the template at path.
    ASSERT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vernum, &first.s3), 0);
    ASSERT_TRUE(file_exists(path));
    // The five codes give four items; as in the golden template above, 031001 after 101000 gets no
    // item of its own.
    EXPECT_EQ(first.s3.descriptorCount, 4);

    // The same expansion straight from the tables (load_sec3 ended the
    // library, so start it again).
    ASSERT_GE(bufr_init(VORENK_SOURCE_DIR), -5);
    Sec3Guard direct;
    set_descriptors(&direct.s3, {"001001", "001002", "101000", "031001", "012101"});
    int vn[2] = {14, 0};
    ASSERT_EQ(parse_code2(&direct.s3, vn), 0);
    // readBack is false because first came straight from the expansion, not from a file, so its
    // blanks are exact.
    expect_same_list(direct.s3, first.s3);

    // A second record now loads from the template and gets the same list.
    Sec3Guard second;
    int vn2[2] = {14, 0};
    ASSERT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vn2, &second.s3), 0);
    // second was read from the file load_sec3 wrote, so its empty fields come back as blanks.
    expect_same_list(first.s3, second.s3, true);
    EXPECT_EQ(descriptor_texts(second.s3), descriptor_texts(first.s3));
}

TEST_F(ManageSec3, LoadSec3OnAFilledRecordDoesNothing) {
    TempDir tmp;
    Sec3Guard g;
    build_template_record(&g.s3);
    DescriptorItem* head = g.s3.pdescriptorHead;
    int vernum[2] = {14, 0};
    std::string path = tmp.file("never.s3");
    // A record that already has a list is left as it is: the head is unchanged, no template is
    // written, and the result is 0. A null record also returns 0.
    EXPECT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vernum, &g.s3), 0);
    EXPECT_EQ(g.s3.pdescriptorHead, head);
    EXPECT_EQ(g.s3.descriptorCount, 6);
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vernum, nullptr), 0);
}

TEST_F(ManageSec3, FailedExpansionLeavesNoList) {
    TempDir tmp;
    std::string path = tmp.file("bad.s3");
    Sec3Guard g;
    set_descriptors(&g.s3, {"001001", "401001"});  // F = 4 cannot be expanded
    int vernum[2] = {14, 0};
    // An expansion that fails returns -1, leaves no item list on the record and writes no template
    // file.
    EXPECT_EQ(load_sec3(VORENK_SOURCE_DIR, path.c_str(), vernum, &g.s3), -1);
    EXPECT_EQ(g.s3.pdescriptorHead, nullptr);
    EXPECT_EQ(g.s3.descriptorCount, 0);
    EXPECT_FALSE(file_exists(path));
}

TEST_F(ManageSec3, CopyIsDeep) {
    Sec3Guard src;
    build_template_record(&src.s3);
    Sec3Guard des;
    ASSERT_EQ(copy_sec3(&src.s3, &des.s3), 0);
    // Different pointers for the descriptor text and the head item show that new blocks were made,
    // not shared with the source.
    EXPECT_NE(des.s3.originDescriptors, src.s3.originDescriptors);
    EXPECT_NE(des.s3.pdescriptorHead, src.s3.pdescriptorHead);
    EXPECT_EQ(descriptor_texts(des.s3), descriptor_texts(src.s3));
    expect_same_list(src.s3, des.s3);
    EXPECT_EQ(des.s3.subsetCount, 3);
    EXPECT_EQ(des.s3.length, src.s3.length);

    // Changing the source after the copy must not show in the copy.
    src.s3.pdescriptorHead->width = 99;
    src.s3.originDescriptors[0] = '3';
    EXPECT_EQ(des.s3.pdescriptorHead->width, 7);
    EXPECT_EQ(des.s3.originDescriptors[0], '0');
    // After the source is freed, the copy is still intact, down to its tail item.
    free_sec3(&src.s3);
    EXPECT_STREQ(des.s3.pdescriptorTail->code, "001015");
    EXPECT_EQ(copy_sec3(nullptr, &des.s3), BUFR_E_NULL_POINTER);
}

TEST_F(ManageSec3, FreeFunctions) {
    Section3Info zero;
    memset(&zero, 0, sizeof zero);
    Section3Info s;
    memset(&s, 0, sizeof s);
    free_sec3(&s);
    // free_sec3 leaves every byte of the record zero, both on an empty record and on a filled one.
    EXPECT_EQ(memcmp(&s, &zero, sizeof s), 0);
    free_sec3(nullptr);

    build_template_record(&s);
    char* descriptors = s.originDescriptors;
    // Only the item list is freed and its head, tail and count are cleared. originDescriptors
    // keeps the same block.
    free_sec3_descriptor_list(&s);
    EXPECT_EQ(s.pdescriptorHead, nullptr);
    EXPECT_EQ(s.pdescriptorTail, nullptr);
    EXPECT_EQ(s.descriptorCount, 0);
    EXPECT_EQ(s.originDescriptors, descriptors);
    free_sec3(&s);
    EXPECT_EQ(memcmp(&s, &zero, sizeof s), 0);
}

TEST_F(ManageSec3, SaveRefusesWhatCannotBeWritten) {
    TempDir tmp;
    std::string path = tmp.file("x.s3");
    const int vernum[2] = {14, 0};
    // A null section, null version numbers or a null path are each refused with
    // BUFR_E_NULL_POINTER, before any file is opened.
    EXPECT_EQ(save_sec3(nullptr, vernum, path.c_str()), BUFR_E_NULL_POINTER);  // no section
    Sec3Guard g;
    build_template_record(&g.s3);
    EXPECT_EQ(save_sec3(&g.s3, nullptr, path.c_str()), BUFR_E_NULL_POINTER);
    EXPECT_EQ(save_sec3(&g.s3, vernum, nullptr), BUFR_E_NULL_POINTER);
    // A file that cannot be created gives -1, which is distinct from the malformed-record code.
    EXPECT_EQ(save_sec3(&g.s3, vernum, "/nonexistent-dir/x.s3"), -1);

    strcpy(g.s3.pdescriptorHead->unit, "a,b");  // would split on reading
    EXPECT_EQ(save_sec3(&g.s3, vernum, path.c_str()), BUFR_E_MALFORMED);
    // No partial file is left behind when a record is refused.
    EXPECT_FALSE(file_exists(path));
    strcpy(g.s3.pdescriptorHead->unit, "Numeric");
    memcpy(g.s3.originDescriptors, "1234567", 7);  // no NUL in the entry
    EXPECT_EQ(save_sec3(&g.s3, vernum, path.c_str()), BUFR_E_MALFORMED);
    EXPECT_FALSE(file_exists(path));
}

TEST_F(ManageSec3, MalformedTemplatesFailAndLeaveTheRecord) {
    TempDir tmp;
    const std::string good =
        "14,0,11,1,1,0,2,2\n"
        "001001,001002\n"
        "1,001001,0,0,7,0,0,Numeric,WMO block number\n"
        "2,001002,0,0,10,0,0,Numeric,WMO station number\n";
    {
        // The good template loads, so every failure below comes from the damage in its own case.
        std::string path = tmp.file("good.s3");
        write_text(path, good);
        Sec3Guard g;
        ASSERT_EQ(load_sec3_from_file(path.c_str(), &g.s3), 0);
        EXPECT_EQ(g.s3.descriptorCount, 2);
        EXPECT_STREQ(g.s3.pdescriptorTail->describe, "WMO station number");
    }
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"header of seven fields", "14,0,11,1,1,0,2\n001001,001002\n"},
        {"header field not a number", "14,0,11,1,1,0,x,2\n001001,001002\n"},
        {"negative descriptor count", "14,0,11,1,1,0,-1,2\n"},
        {"huge descriptor count", "14,0,11,1,1,0,2000000000,2\n"},
        {"huge item count", "14,0,11,1,1,0,2,2000000000\n001001,001002\n"},
        {"fewer descriptors than announced", "14,0,11,1,1,0,3,0\n001001,001002\n"},
        {"descriptor of seven characters", "14,0,11,1,1,0,2,0\n0010011,001002\n"},
        {"fewer item lines than announced",
         "14,0,11,1,1,0,2,3\n001001,001002\n1,001001,0,0,7,0,0,Numeric,x\n"},
        {"width not a number",
         "14,0,11,1,1,0,2,1\n001001,001002\n1,001001,0,0,seven,0,0,Numeric,x\n"},
        {"item line with too few fields", "14,0,11,1,1,0,2,1\n001001,001002\n1,001001,0,0,7\n"},
        {"code of seven characters",
         "14,0,11,1,1,0,2,1\n001001,001002\n1,0010011,0,0,7,0,0,Numeric,x\n"},
        {"unit of 300 characters",
         "14,0,11,1,1,0,2,1\n001001,001002\n1,001001,0,0,7,0,0," + std::string(300, 'u') + ",x\n"},
        {"describe of 2000 characters",
         "14,0,11,1,1,0,2,1\n001001,001002\n1,001001,0,0,7,0,0,Numeric," + std::string(2000, 'd') +
             "\n"},
        {"line of 100000 characters", std::string(100000, '1') + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp.file("bad.s3");
        write_text(path, c.text);
        Sec3Guard g;
        EXPECT_EQ(load_sec3_from_file(path.c_str(), &g.s3), BUFR_E_MALFORMED);
        // On failure the record stays as Sec3Guard made it, all zero, with no block left
        // allocated.
        EXPECT_EQ(g.s3.originDescriptors, nullptr);
        EXPECT_EQ(g.s3.pdescriptorHead, nullptr);
        EXPECT_EQ(g.s3.descriptorCount, 0);
        EXPECT_EQ(g.s3.codeCount, 0);
    }
    Sec3Guard g;
    // A missing file gives -1, not BUFR_E_MALFORMED.
    EXPECT_EQ(load_sec3_from_file(tmp.file("missing.s3").c_str(), &g.s3), -1);
}

// Damaged templates end in a status, never in a crash (sanitizer build).
TEST_F(ManageSec3, RandomlyDamagedTemplatesNeverCrash) {
    TempDir tmp;
    Sec3Guard saved;
    build_template_record(&saved.s3);
    const int vernum[2] = {14, 1};
    std::string path = tmp.file("t.s3");
    ASSERT_EQ(save_sec3(&saved.s3, vernum, path.c_str()), 0);
    const std::string good = read_file(path);
    // A fixed seed makes every run damage the template in the same way, so a failure can be
    // repeated. The three shifts form an xorshift step.
    uint64_t state = 88172645463325252ull;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // sizeof − 1 leaves out the terminating NUL. The set mixes separators, digits, a minus sign, a
    // letter and a non-ASCII byte.
    const char alphabet[] = ",\n\r 0123456789-x\xFF";
    int ok = 0, bad = 0;
    for (int iter = 0; iter < 2000; ++iter) {
        std::string text = good;
        // One to four changes per round. Each change either replaces a character, removes one to
        // eight characters, or inserts one character at a random place.
        int changes = 1 + static_cast<int>(next() % 4);
        for (int c = 0; c < changes; ++c) {
            size_t at = next() % text.size();
            switch (next() % 3) {
                case 0:
                    text[at] = alphabet[next() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + next() % 8);
                    break;
                case 2:
                    text.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]);
                    break;
            }
            // Keeping the text non-empty means next() % text.size() never divides by zero in the
            // next change.
            if (text.empty()) text = "\n";
        }
        write_text(path, text);
        Sec3Guard g;
        int r = load_sec3_from_file(path.c_str(), &g.s3);
        // Some changes still leave a valid template, for example a changed letter in a describe
        // text. An accepted load must still keep codeCount within bounds.
        if (r == 0) {
            ++ok;
            EXPECT_GE(g.s3.codeCount, 0);
            EXPECT_LE(g.s3.codeCount, 5000);
        } else {
            ++bad;
            // Any refusal must be BUFR_E_MALFORMED and must leave no allocated blocks on the
            // record.
            EXPECT_EQ(r, BUFR_E_MALFORMED);
            EXPECT_EQ(g.s3.pdescriptorHead, nullptr);
            EXPECT_EQ(g.s3.originDescriptors, nullptr);
        }
    }
    // Both outcomes must occur, which shows the damage reaches the parsed fields as well as text
    // that is only copied.
    EXPECT_GT(ok, 0);
    EXPECT_GT(bad, 0);
}

TEST_F(ManageSec3, ReloadingReplacesTheOldBlocks) {
    TempDir tmp;
    std::string path = tmp.file("t.s3");
    Sec3Guard saved;
    build_template_record(&saved.s3);
    const int vernum[2] = {14, 0};
    ASSERT_EQ(save_sec3(&saved.s3, vernum, path.c_str()), 0);
    Sec3Guard g;
    ASSERT_EQ(load_sec3_from_file(path.c_str(), &g.s3), 0);
    // Unlike load_sec3, load_sec3_from_file reads into a record that is already filled, replacing
    // its blocks; the list read the second time must equal the one saved.
    ASSERT_EQ(load_sec3_from_file(path.c_str(), &g.s3), 0);  // no leak (sanitizer build)
    expect_same_list(saved.s3, g.s3, true);
}

}  // namespace
