// Descriptor expansion: Table B elements, Table D sequences, replication and
// the data description operators, the master version clamp, every failure,
// and the limits that keep hostile descriptor lists and tables bounded.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bufr.h"
#include "bufrdec.h"
#include "log.h"
#include "parse_code.h"
#include "tables.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

using testenv::LogCapture;

// One item as "code scale reference width associated-width group-items unit".
std::string show(const DescriptorItem* d) {
    // Fields are joined by single spaces with the unit last, so an item whose unit is empty (every
    // replication item below) ends in a trailing space, and the expected strings must keep it.
    return std::string(d->code) + " " + std::to_string(d->power) + " " + std::to_string(d->base) +
           " " + std::to_string(d->width) + " " + std::to_string(d->infrowidth) + " " +
           std::to_string(d->newwidth) + " " + d->unit;
}

// Expands a descriptor list the way the encoder and the template cache do,
// in a message record that frees it.
struct Expansion {
    // The whole message record is owned here and released by free_bufrmsg in the destructor, so
    // the descriptor list read by items() lives exactly as long as the Expansion.
    BufrMessage msg;
    int vernum[2];
    int status;

    // Each code goes into a 7-byte slot: at most six characters, and the zeroed allocation
    // supplies the terminator. For example, three codes take 28 bytes with the codes at offsets 0,
    // 7 and 14 and an all-zero slot after them. The master version defaults to 13 and the local
    // one to 0.
    explicit Expansion(const std::vector<std::string>& codes, int master = 13, int local = 0) {
        // Zeroing first leaves the list head, tail and counts at null and zero, so whatever
        // parse_code2 does not fill is still well defined for the tests and for free_bufrmsg.
        memset(&msg, 0, sizeof msg);
        msg.sec3.codeCount = static_cast<int>(codes.size());
        msg.sec3.originDescriptors = static_cast<char*>(calloc(codes.size() + 1, 7));
        for (size_t i = 0; i < codes.size(); ++i) {
            memcpy(msg.sec3.originDescriptors + 7 * i, codes[i].c_str(), std::min<size_t>(codes[i].size(), 6));
        }
        // vernum is a member, not a local, because parse_code2 may rewrite the master version;
        // MasterVersionIsClampedTo13Through27 reads back the version actually used.
        vernum[0] = master;
        vernum[1] = local;
        status = parse_code2(&msg.sec3, vernum);
    }
    // Copying is deleted because the destructor frees msg, and two copies would free the same
    // buffers twice.
    ~Expansion() { free_bufrmsg(&msg); }
    Expansion(const Expansion&) = delete;
    Expansion& operator=(const Expansion&) = delete;

    // Walks the next links from pdescriptorHead until null, giving the items in the order the
    // expansion produced them.
    std::vector<const DescriptorItem*> items() const {
        std::vector<const DescriptorItem*> out;
        for (const DescriptorItem* d = msg.sec3.pdescriptorHead; d != nullptr; d = d->next) {
            out.push_back(d);
        }
        return out;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const DescriptorItem* d : items()) out.push_back(show(d));
        return out;
    }
};

using Lines = std::vector<std::string>;

class Expand : public ::testing::Test {
   protected:
    // Every expected description, width and unit below comes from the project tables, so a test
    // stops at once if they cannot be loaded.
    void SetUp() override { ASSERT_TRUE(testenv::load_tables()); }
};

// ---- elements and sequences ------------------------------------------------

TEST_F(Expand, ElementsTakeTheirTableBEntry) {
    // Four element kinds: numeric with scale 1, characters (160 bits, i.e. 20 characters), a code
    // table and a flag table, none of them touched by an operator.
    Expansion e({"012001", "001015", "020003", "002002"});
    ASSERT_EQ(e.status, 0);
    EXPECT_EQ(e.shown(), (Lines{"012001 1 0 12 0 0 K", "001015 0 0 160 0 0 CCITT IA5",
                                "020003 0 0 9 0 0 Code table", "002002 0 0 4 0 0 Flag table"}));
    auto items = e.items();
    EXPECT_STREQ(items[0]->describe, "TEMPERATURE/DRY-BULB TEMPERATURE");
    EXPECT_STREQ(items[1]->describe, "STATION OR SITE NAME");
    for (const DescriptorItem* d : items) {
        EXPECT_EQ(d->basewidth, 0);
        EXPECT_EQ(d->delaywidth, 0);
    }
    // descriptorCount counts expanded items and codeCount counts input codes; they are equal here
    // only because no sequence or replication is involved.
    EXPECT_EQ(e.msg.sec3.descriptorCount, 4);
    EXPECT_EQ(e.msg.sec3.codeCount, 4);
    EXPECT_EQ(e.msg.sec3.pdescriptorTail, items.back());
    EXPECT_EQ(items.back()->next, nullptr);
}

TEST_F(Expand, NestedSequencesGiveTheirMembersDepthFirst) {
    // 301090: 301004 (001001 001002 001015 002001), 301011 (004001 004002
    // 004003), 301012 (004004 004005), 301021 (005001 006001), 007030, 007031.
    Expansion e({"301090"});
    ASSERT_EQ(e.status, 0);
    EXPECT_EQ(e.shown(),
              (Lines{"001001 0 0 7 0 0 Numeric", "001002 0 0 10 0 0 Numeric",
                     "001015 0 0 160 0 0 CCITT IA5", "002001 0 0 2 0 0 Code table",
                     "004001 0 0 12 0 0 a", "004002 0 0 4 0 0 mon", "004003 0 0 6 0 0 d",
                     "004004 0 0 5 0 0 h", "004005 0 0 6 0 0 min",
                     "005001 5 -9000000 25 0 0 deg", "006001 5 -18000000 26 0 0 deg",
                     "007030 1 -4000 17 0 0 m", "007031 1 -4000 17 0 0 m"}));
    // One input code gives 4 + 3 + 2 + 2 + 2 = 13 items, following the membership listed above.
    EXPECT_EQ(e.msg.sec3.descriptorCount, 13);
    EXPECT_EQ(e.msg.sec3.codeCount, 1);
}

// Four threads expand concurrently, each with its own master version from 13 to 16. The expected
// 15 items are 13 from 301090, one replication item for 101000 (its factor 031001 makes none) and
// 012001.
TEST_F(Expand, ExpansionsOnSeveralThreadsAtOnce) {
    std::vector<int> counts(4, 0);
    std::vector<std::thread> pool;
    for (size_t k = 0; k < counts.size(); ++k) {
        // Each thread writes only its own counts[k], and the join below comes before the
        // comparison, so the vector needs no lock.
        pool.emplace_back([k, &counts] {
            for (int i = 0; i < 50; ++i) {
                Expansion e({"301090", "101000", "031001", "012001"}, 13 + static_cast<int>(k));
                if (e.status == 0 && e.msg.sec3.descriptorCount == 15) counts[k] += 1;
            }
        });
    }
    for (std::thread& t : pool) t.join();
    EXPECT_EQ(counts, std::vector<int>(4, 50));
}

// ---- replication -------------------------------------------------------------

TEST_F(Expand, ReplicationItemPrecedesItsGroup) {
    // 104002 spans the four codes 012001, 101000, 031001 and 013003; the inner 101000 spans only
    // 013003, with 031001 folded into it as its factor width.
    Expansion e({"104002", "012001", "101000", "031001", "013003"});
    ASSERT_EQ(e.status, 0);
    // 104002: count 2, group of 4 descriptors (the factor 031001 among them),
    // 3 items; 101000: delayed, factor of 8 bits, 1 item.
    EXPECT_EQ(e.shown(), (Lines{"104002 2 4 0 0 3 ", "012001 1 0 12 0 0 K", "101000 0 1 8 0 1 ",
                                "013003 0 0 7 0 0 %"}));
    // Five codes give four items because the factor descriptor makes no item of its own.
    EXPECT_EQ(e.msg.sec3.descriptorCount, 4);
    EXPECT_STREQ(e.items()[0]->describe, "");
}

// The factor descriptor after a delayed replication only sets the factor width shown in the item's
// width field. Base 1 and item count 1 stay the same, since the group is 012001 alone.
TEST_F(Expand, DelayedFactorDescriptorSetsTheFactorWidth) {
    struct Case {
        const char* factor;
        int width;
    };
    const Case cases[] = {{"031000", 1}, {"031001", 8}, {"031002", 16}};
    for (const Case& c : cases) {
        Expansion e({"101000", c.factor, "012001"});
        ASSERT_EQ(e.status, 0) << c.factor;
        EXPECT_EQ(e.shown(), (Lines{"101000 0 1 " + std::to_string(c.width) + " 0 1 ",
                                    "012001 1 0 12 0 0 K"}))
            << c.factor;
    }
}

TEST_F(Expand, GroupsHoldingSequencesAndReplications) {
    {
        // The base counts codes and the last field counts items: 301011 and 012001 are 2 codes,
        // but the sequence expands to 3 elements, giving 4 items.
        Expansion e({"102002", "301011", "012001"});
        ASSERT_EQ(e.status, 0);
        EXPECT_EQ(e.shown(), (Lines{"102002 2 2 0 0 4 ", "004001 0 0 12 0 0 a", "004002 0 0 4 0 0 mon",
                                    "004003 0 0 6 0 0 d", "012001 1 0 12 0 0 K"}));
    }
    {
        // The inner replication item and its group count in the outer group.
        Expansion e({"103000", "031002", "012001", "101003", "013003", "001001"});
        ASSERT_EQ(e.status, 0);
        // Outer 103000: base 3 codes (012001, 101003, 013003), factor width 16 from 031002, 3
        // items. Inner 101003: fixed count 3, base 1, width 0 because it has no factor. 001001
        // lies outside both groups.
        EXPECT_EQ(e.shown(), (Lines{"103000 0 3 16 0 3 ", "012001 1 0 12 0 0 K", "101003 3 1 0 0 1 ",
                                    "013003 0 0 7 0 0 %", "001001 0 0 7 0 0 Numeric"}));
    }
    {
        // An empty group makes an item with base 0 and item count 0 that still records its factor
        // width, 8 from 031001 and 1 from 031000.
        Expansion e({"100000", "031001", "100000", "031000", "012001"});  // empty groups
        ASSERT_EQ(e.status, 0);
        EXPECT_EQ(e.shown(), (Lines{"100000 0 0 8 0 0 ", "100000 0 0 1 0 0 ", "012001 1 0 12 0 0 K"}));
    }
}

// ---- operators -------------------------------------------------------------

struct OperatorCase {
    const char* what;
    std::vector<std::string> codes;
    Lines items;
};

TEST_F(Expand, OperatorsChangeTheElementsAfterThem) {
    // Worked numbers for the 207001 case: 012001 gets scale 1+1+1 = 3 and width 12 + (130-128) +
    // (10*1+2)/3 = 18; 010009 gets scale 0+1+1 = 2, reference -1000*10 = -10000 and width 17+2+4 =
    // 23. For 202126, the scale change 129-128 = 1 plus 126-128 = -2 leaves 012001 at scale 0.
    const OperatorCase cases[] = {
        {"201 adds to numeric widths and accumulates; 201000 ends it",
         {"201130", "012001", "201132", "012001", "020003", "001015", "002002", "201000", "012001"},
         {"012001 1 0 14 0 0 K", "012001 1 0 18 0 0 K", "020003 0 0 9 0 0 Code table",
          "001015 0 0 160 0 0 CCITT IA5", "002002 0 0 4 0 0 Flag table", "012001 1 0 12 0 0 K"}},
        {"202 adds to numeric scales and accumulates; 202000 ends it",
         {"202129", "012001", "013003", "020003", "202126", "012001", "202000", "012001"},
         {"012001 2 0 12 0 0 K", "013003 1 0 7 0 0 %", "020003 0 0 9 0 0 Code table",
          "012001 0 0 12 0 0 K", "012001 1 0 12 0 0 K"}},
        {"204 places an associated field before every element but 031021",
         {"204008", "012001", "031021", "020003", "205003", "204000", "012001"},
         {"012001 1 0 12 8 0 K", "031021 0 0 6 0 0 Code table", "020003 0 0 9 8 0 Code table",
          "205003 0 0 24 0 0 CCITT IA5", "012001 1 0 12 0 0 K"}},
        {"205 makes a character item",
         {"205010", "205001"},
         {"205010 0 0 80 0 0 CCITT IA5", "205001 0 0 8 0 0 CCITT IA5"}},
        {"206 sets the width of the next element only",
         {"206012", "020003", "020003", "206007", "012001", "012001"},
         {"020003 0 0 12 0 0 Code table", "020003 0 0 9 0 0 Code table", "012001 1 0 7 0 0 K",
          "012001 1 0 12 0 0 K"}},
        {"206 takes the place of a 201 width",
         {"201130", "206010", "012001", "012001"},
         {"012001 1 0 10 0 0 K", "012001 1 0 14 0 0 K"}},
        {"207 changes scale, reference and width; 207000 restores them",
         {"207002", "010009", "207000", "010009"},
         {"010009 2 -100000 24 0 0 gpm", "010009 0 -1000 17 0 0 gpm"}},
        {"207000 also ends 201 and 202",
         {"201130", "202129", "207000", "012001"},
         {"012001 1 0 12 0 0 K"}},
        {"207 adds to a 201 and a 202 in force",
         {"201130", "202129", "207001", "012001", "010009"},
         {"012001 3 0 18 0 0 K", "010009 2 -10000 23 0 0 gpm"}},
        {"208 sets every character width, over a 206 too; 208000 ends it",
         {"208010", "001015", "206016", "001015", "012001", "208000", "001015"},
         {"001015 0 0 80 0 0 CCITT IA5", "001015 0 0 80 0 0 CCITT IA5", "012001 1 0 12 0 0 K",
          "001015 0 0 160 0 0 CCITT IA5"}},
        {"operators inside a replicated group stay in force after it",
         {"102000", "031001", "201131", "012001", "012001"},
         {"102000 0 2 8 0 1 ", "012001 1 0 15 0 0 K", "012001 1 0 15 0 0 K"}},
    };
    // Failures are reported with EXPECT so that every case runs, and each message names the rule
    // that broke.
    for (const OperatorCase& c : cases) {
        Expansion e(c.codes);
        EXPECT_EQ(e.status, 0) << c.what;
        EXPECT_EQ(e.shown(), c.items) << c.what;
    }
}

TEST_F(Expand, OperatorsWithoutDataBitsArePassedOverWithAWarning) {
    // The two 237 codes (Y 000 and 255) and the X 22 to 36 operators with Y 000 make no item and
    // change no later element; each is only passed over.
    const std::vector<std::string> neutral = {"222000", "223000", "224000", "225000", "232000",
                                              "235000", "236000", "237000", "237255"};
    std::vector<std::string> codes = {"012001"};
    codes.insert(codes.end(), neutral.begin(), neutral.end());
    codes.push_back("013003");
    LogCapture log;
    Expansion e(codes);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.shown(), (Lines{"012001 1 0 12 0 0 K", "013003 0 0 7 0 0 %"}));
    Lines expected;
    // One warning per operator, in list order, is the exact whole log; no other message may
    // appear.
    for (const std::string& n : neutral) expected.push_back("<W> OPEDES_CANT_PARSE " + n);
    EXPECT_EQ(log.messages(), expected);

    // The handler itself reports the warning.
    ParseCodeInfo info;
    memset(&info, 0, sizeof info);
    // Fourteen bytes hold two 7-byte slots: the operator code and an all-zero slot.
    char list[14] = "236000";
    code_pointer cur = {0, 7, 0, list};
    // -4 is the warning result; the whole expansion above still returned 0 for the same operators.
    // Afterwards pcur is 7, one slot further on.
    EXPECT_EQ(parse_operator_code(36, 0, &cur, &e.msg.sec3, &info), -4);
    EXPECT_EQ(cur.pcur, 7);
}

TEST_F(Expand, OperatorsThatCarryOrChangeDataBitsFail) {
    // The same operator numbers with other Y values, and the X 3, 9, 41, 43 and 0 operators, must
    // fail with -30. Only the element before them survives, and exactly one error names the code.
    const char* ops[] = {"203014", "203255", "209002", "221005", "223255", "224255",
                         "225255", "232255", "241001", "200005", "222001", "243255"};
    for (const char* op : ops) {
        LogCapture log;
        Expansion e({"012001", op, "013003"});
        EXPECT_EQ(e.status, -30) << op;
        EXPECT_EQ(e.shown(), Lines{"012001 1 0 12 0 0 K"}) << op;
        EXPECT_EQ(log.messages(), Lines{std::string("<E> OPEDES_CANT_PARSE ") + op});
    }
}

// ---- master table version ------------------------------------------------------

TEST_F(Expand, MasterVersionIsClampedTo13Through27) {
    // The master version is raised to 13 or lowered to 27 with one warning, and the local version
    // of 4 is left as given. The description then comes from the clamped version's table, which
    // names 012001 differently at 13 and 27.
    struct Case {
        int master;
        int used;
        Lines log;
        const char* describe;
    };
    const Case cases[] = {
        {5, 13, {"<W> Master table version:5 num less than MIN_VERSION_NUM:13 "},
         "TEMPERATURE/DRY-BULB TEMPERATURE"},
        {12, 13, {"<W> Master table version:12 num less than MIN_VERSION_NUM:13 "},
         "TEMPERATURE/DRY-BULB TEMPERATURE"},
        {13, 13, {}, "TEMPERATURE/DRY-BULB TEMPERATURE"},
        {27, 27, {}, "TEMPERATURE/AIR TEMPERATURE"},
        {28, 27, {"<W> Master table version:28 num more than MAX_VERSION_NUM:27 "},
         "TEMPERATURE/AIR TEMPERATURE"},
        {30, 27, {"<W> Master table version:30 num more than MAX_VERSION_NUM:27 "},
         "TEMPERATURE/AIR TEMPERATURE"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Expansion e({"012001"}, c.master, 4);
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.vernum[0], c.used) << c.master;
        EXPECT_EQ(e.vernum[1], 4);
        EXPECT_EQ(log.messages(), c.log);
        ASSERT_EQ(e.items().size(), 1u);
        EXPECT_STREQ(e.items()[0]->describe, c.describe) << c.master;
    }
}

TEST_F(Expand, DecodedMessageKeepsItsOwnMasterVersion) {
    // 012001, 12 bits: 2732 (273.2 K).
    std::vector<unsigned char> m =
        testenv::make_message({12001}, testenv::pack_bits({{2732, 12}}), 1);
    // Section 0 takes 8 octets, so index 8 + 13 is octet 14 of section 1.
    m[8 + 13] = 30;  // section 1, octet 14: master table version
    LogCapture log;
    BufrMessage msg;
    int r = bufrdec(m.data(), static_cast<int>(m.size()), &msg);
    EXPECT_EQ(r, 0);
    // The decoded message keeps 30 in ksec1[9], while the lookup uses version 27. The clamp
    // warning must appear exactly once during the decode.
    EXPECT_EQ(msg.ksec1[9], 30);
    ASSERT_NE(msg.sec3.pdescriptorHead, nullptr);
    EXPECT_STREQ(msg.sec3.pdescriptorHead->describe, "TEMPERATURE/AIR TEMPERATURE");
    Lines got = log.messages();
    EXPECT_EQ(std::count(got.begin(), got.end(),
                         "<W> Master table version:30 num more than MAX_VERSION_NUM:27 "),
              1);
    // msg is not wrapped in a helper, so it is freed by hand.
    free_bufrmsg(&msg);
}

// ---- failures ------------------------------------------------------------------

struct FailCase {
    std::vector<std::string> codes;
    int status;
    Lines items;  // made before the failure
    std::string log;
};

TEST_F(Expand, FailuresStopTheExpansionAndKeepWhatWasMade) {
    // Missing sequences give -18 and missing elements -19. Descriptors with F 4 or an unreadable
    // code give -24. A delayed replication with a factor descriptor other than 031000 to 031002,
    // or a 207 whose Y is out of range, gives -30.
    const FailCase cases[] = {
        {{"012001", "301999", "013003"}, -18, {"012001 1 0 12 0 0 K"}, "<E> SETDES_NOT_FOUND 13 0 301999"},
        {{"012001", "012099"}, -19, {"012001 1 0 12 0 0 K"}, "<E> ELEDES_NOT_FOUND 012099 13 0"},
        {{"012254"}, -19, {}, "<E> ELEDES_NOT_FOUND 012254 13 0"},
        {{"012001", "401001", "013003"}, -24, {"012001 1 0 12 0 0 K"}, "<E> WRONG_DESCRIPTOR 401001"},
        {{"999999"}, -24, {}, "<E> WRONG_DESCRIPTOR 999999"},
        {{"012001", "101000", "031011", "013003"}, -30, {"012001 1 0 12 0 0 K"},
         "<E> delayed repetition factor can't be processed: 031011"},
        {{"101000", "031012", "013003"}, -30, {}, "<E> delayed repetition factor can't be processed: 031012"},
        {{"012001", "207010", "012001"}, -30, {"012001 1 0 12 0 0 K"}, "<E> OPEDES_CANT_PARSE 207010"},
    };
    for (const FailCase& c : cases) {
        LogCapture log;
        Expansion e(c.codes);
        // The log text is streamed as the message so that a failing case identifies itself.
        EXPECT_EQ(e.status, c.status) << c.log;
        EXPECT_EQ(e.shown(), c.items) << c.log;
        EXPECT_EQ(log.messages(), Lines{c.log});
    }
}

TEST_F(Expand, NullArgumentsFail) {
    LogCapture log;
    int vernum[2] = {13, 0};
    Section3Info s3;
    memset(&s3, 0, sizeof s3);
    // Three kinds of null input (no section, no originDescriptors in the zeroed section, no
    // version array) each return -11 with the same error and build no list.
    EXPECT_EQ(parse_code2(nullptr, vernum), -11);
    EXPECT_EQ(parse_code2(&s3, vernum), -11);
    char codes[14] = "012001";
    s3.originDescriptors = codes;
    s3.codeCount = 1;
    EXPECT_EQ(parse_code2(&s3, nullptr), -11);
    EXPECT_EQ(s3.pdescriptorHead, nullptr);
    BItem b;
    memset(&b, 0, sizeof b);
    DescriptorItem d;
    memset(&d, 0, sizeof d);
    // copy_info_to_descriptor checks its third argument and reports it under its own name.
    EXPECT_EQ(copy_info_to_descriptor(&b, &d, nullptr), -11);
    const std::string np = "<E> NULL_POINTER psec3 or psec3->originDescriptors or vernum";
    EXPECT_EQ(log.messages(), (Lines{np, np, np, "<E> NULL_POINTER pparse"}));
}

// Section 3 of a message being decoded, descriptors as octets.
struct Section3Message {
    // The octets vector must outlive the parse_code call because info.codes_begin points into it;
    // as a member it is declared before msg and info.
    std::vector<unsigned char> octets;
    BufrMessage msg;
    ParseInfo info;
    int status;
    // Builds section 3's descriptor octets. Each descriptor FXXYYY becomes two octets: F in the
    // top two bits, X in the low six, then Y. For example, 301011 gives (3<<6)|1 = 193 and 11.
    Section3Message(const std::vector<int>& descriptors, int length, int master = 13) {
        for (int d : descriptors) {
            octets.push_back(static_cast<unsigned char>(((d / 100000) << 6) | ((d / 1000) % 100)));
            octets.push_back(static_cast<unsigned char>(d % 1000));
        }
        // Two spare zero octets keep the extra octet counted by an odd length inside the buffer.
        octets.resize(octets.size() + 2, 0);
        memset(&msg, 0, sizeof msg);
        memset(&info, 0, sizeof info);
        // ksec1[9] carries the master version into parse_code, which reads it as the section 1
        // value.
        msg.ksec1[9] = master;
        msg.sec3.length = length;
        info.codes_begin = octets.data();
        status = parse_code(&msg, &info);
    }
    ~Section3Message() { free_bufrmsg(&msg); }
};

TEST_F(Expand, SectionThreeOfAMessage) {
    {
        // Length 14 is 7 plus 6 descriptor octets plus one octet that is ignored, so 3 codes are
        // read. They are stored as 7-byte text slots followed by an empty slot. 301011 makes 3
        // items, 222000 none and 013003 one, so the count is 4.
        Section3Message s({301011, 222000, 13003}, 7 + 2 * 3 + 1, 30);  // odd octet ignored
        EXPECT_EQ(s.status, 0);  // the operator's warning counts as success
        EXPECT_EQ(s.msg.sec3.codeCount, 3);
        EXPECT_STREQ(s.msg.sec3.originDescriptors, "301011");
        EXPECT_STREQ(s.msg.sec3.originDescriptors + 7, "222000");
        EXPECT_STREQ(s.msg.sec3.originDescriptors + 14, "013003");
        EXPECT_STREQ(s.msg.sec3.originDescriptors + 21, "");
        EXPECT_EQ(s.msg.sec3.descriptorCount, 4);
        EXPECT_EQ(s.msg.ksec1[9], 30);
    }
    struct Case {
        std::vector<int> descriptors;
        int length;
        int status;
        Lines log;
    };
    const Case cases[] = {
        {{}, 7, -25, {"<E> DES_NUM_LE0"}},
        {{}, 8, -25, {"<E> DES_NUM_LE0"}},
        {{12001}, 3, -25, {"<E> DES_NUM_LE0"}},
        {std::vector<int>(5001, 12001), 7 + 2 * 5001, -26, {"<E> DES_NUM_TOO_MANY"}},
        {{12001, 301254}, 7 + 4, -18, {"<E> SETDES_NOT_FOUND 13 0 301254"}},
        {{12001, 12254}, 7 + 4, -19, {"<E> ELEDES_NOT_FOUND 012254 13 0"}},
        {{101000, 31011, 12001}, 7 + 6, -30, {"<E> delayed repetition factor can't be processed: 031011"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Section3Message s(c.descriptors, c.length);
        EXPECT_EQ(s.status, c.status) << c.length;
        EXPECT_EQ(log.messages(), c.log) << c.length;
    }
    // 5000 descriptors are still taken.
    Section3Message most(std::vector<int>(5000, 12001), 7 + 2 * 5000);
    EXPECT_EQ(most.status, 0);
    EXPECT_EQ(most.msg.sec3.descriptorCount, 5000);
}

// ---- limits on hostile lists ---------------------------------------------------

TEST_F(Expand, ReplicationMayNotRunPastItsList) {
    const std::vector<std::vector<std::string>> cases = {
        {"102000", "031001", "012001"},            // group of 2, 1 left
        {"012001", "101000"},                      // no factor descriptor
        {"103002", "012001", "013003"},            // group of 3, 2 left
        {"102002", "102002", "012001", "013003"},  // inner group runs past the outer one
        {"101000", "031001", "100000", "031000"},  // inner factor lies past the outer group
    };
    // Each list makes a group claim more codes than remain in its own enclosing list. Each case
    // must fail with -30 and exactly one error; rfind at position 0 tests only the message prefix.
    for (const auto& codes : cases) {
        LogCapture log;
        Expansion e(codes);
        EXPECT_EQ(e.status, -30) << codes[0];
        Lines m = log.messages();
        ASSERT_EQ(m.size(), 1u) << codes[0];
        EXPECT_EQ(m[0].rfind("<E> REPLICATION_OUT_OF_LIST", 0), 0u) << m[0];
    }
}

TEST_F(Expand, WidthsMustStayReadable) {
    struct Case {
        std::vector<std::string> codes;
        int status;
        std::string item;  // the element made when the width is good
    };
    // The 201 operator adds Y-128 to the width of 012001 (12). Y 148 gives 32 and Y 117 gives 1,
    // which pass; 149 gives 33, and 116 and 1 give 0 or less, which fail. 206 and 204 pass at 32
    // and fail at 33. Character widths of 16 and 1000 pass, and 12 fails.
    const Case cases[] = {
        {{"201148", "012001"}, 0, "012001 1 0 32 0 0 K"},
        {{"201149", "012001"}, -30, ""},
        {{"201160", "012001"}, -30, ""},
        {{"201117", "012001"}, 0, "012001 1 0 1 0 0 K"},
        {{"201116", "012001"}, -30, ""},
        {{"201001", "012001"}, -30, ""},
        {{"206032", "012001"}, 0, "012001 1 0 32 0 0 K"},
        {{"206033", "012001"}, -30, ""},
        {{"204032", "012001"}, 0, "012001 1 0 12 32 0 K"},
        {{"204033", "012001"}, -30, ""},
        {{"206016", "001015"}, 0, "001015 0 0 16 0 0 CCITT IA5"},
        {{"206012", "001015"}, -30, ""},
        {{"208125", "001015"}, 0, "001015 0 0 1000 0 0 CCITT IA5"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Expansion e(c.codes);
        EXPECT_EQ(e.status, c.status) << c.codes[0];
        // A good width must produce its item with a silent log. A bad one produces no item and one
        // error that begins with WIDTH_OUT_OF_RANGE and the element code.
        if (c.status == 0) {
            EXPECT_EQ(e.shown(), Lines{c.item}) << c.codes[0];
            EXPECT_EQ(log.messages(), Lines{});
        } else {
            EXPECT_EQ(e.shown(), Lines{}) << c.codes[0];
            Lines m = log.messages();
            ASSERT_EQ(m.size(), 1u);
            EXPECT_EQ(m[0].rfind("<E> WIDTH_OUT_OF_RANGE " + c.codes[1], 0), 0u) << m[0];
        }
    }
    // 207002 adds (10*2+2)/3 = 7 bits and 201140 adds 12: 12 + 7 + 12 = 31.
    Expansion sum({"207002", "201140", "012001"});
    EXPECT_EQ(sum.status, 0);
    EXPECT_EQ(sum.shown(), Lines{"012001 3 0 31 0 0 K"});
}

TEST_F(Expand, ReferenceTimesMultiplierMustFitAnInt) {
    // 010009 has the reference -1000: times 10^7 it no longer fits an int.
    LogCapture log;
    // The element itself is refused, so neither the operator nor 010009 leaves an item, and the
    // single error names 010009.
    Expansion e({"207007", "010009"});
    EXPECT_EQ(e.status, -30);
    EXPECT_EQ(e.shown(), Lines{});
    Lines m = log.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rfind("<E> REFERENCE_OUT_OF_RANGE 010009", 0), 0u) << m[0];
    // 207005 with 201122 (-6): -1000 * 10^5, width 17 + 17 - 6 = 28.
    Expansion ok({"207005", "201122", "010009"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.shown(), Lines{"010009 5 -100000000 28 0 0 gpm"});
}

// Tables of a directory of the test's own, in place of the project's.
class HostileTables : public ::testing::Test {
   protected:
    // Loads the project tables, then writes a private directory with a two-element Table B and a
    // Table D of hostile sequences. It frees the tables and loads that directory instead, so every
    // expansion in these tests resolves against it.
    void SetUp() override {
        ASSERT_TRUE(testenv::load_tables());
        std::string tmpl = (fs::temp_directory_path() / "vorenk-exp-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // mkdtemp needs a writable, NUL-terminated template whose trailing X characters it
        // replaces, so the path is copied into a char buffer.
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        std::string b =
            "No,FXY,BUFR_Scale,BUFR_ReferenceValue,BUFR_DataWidth_Bits,ClassNo,BUFR_Unit,"
            "ElementName_en,ElementName_cn\n"
            "1,012001,1,0,12,12,K,TEMPERATURE,TEMPERATURE\n"
            "2,013003,0,0,7,13,%,RELATIVE HUMIDITY,RELATIVE HUMIDITY\n";
        // Rows sharing the first code form one sequence in row order, so the pairs below define
        // 300001 as 012001 followed by itself.
        std::string d = "No,FXY1,FXY2\n"
                        "1,300001,012001\n"
                        "2,300001,300001\n"   // contains itself
                        "3,300002,300003\n"
                        "4,300003,300002\n"   // two sequences containing each other
                        "5,300004,102002\n"
                        "6,300004,012001\n";  // a replication running past the sequence
        // 300010 holds 300011 twice, 300011 holds 300012 twice, ... 300070
        // holds an operator: 2^60 operators and not a single item.
        for (int k = 10; k < 70; ++k) {
            for (int twice = 0; twice < 2; ++twice) {
                // Writing each row twice makes every sequence hold two copies of the next one,
                // which doubles the work at each of the 60 levels.
                d += "7,3000" + std::to_string(k) + ",3000" + std::to_string(k + 1) + "\n";
            }
        }
        d += "8,300070,204000\n";
        // 300080 .. 300085: ten times each, three elements at the bottom:
        // 300000 items.
        for (int k = 80; k < 85; ++k) {
            for (int ten = 0; ten < 10; ++ten) {
                d += "9,3000" + std::to_string(k) + ",3000" + std::to_string(k + 1) + "\n";
            }
        }
        d += "10,300085,012001\n11,300085,013003\n12,300085,012001\n";
        write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableB.txt", b);
        write("bufrtables/wmo/13_0_0/BUFR_13_0_0_TableD.txt", d);
        // The local tables contain only their header lines, so every code must come from the
        // version 13 tables above.
        write("bufrtables/local/common/BUFR_common_TableB.txt", b.substr(0, b.find('\n') + 1));
        write("bufrtables/local/common/BUFR_common_TableD.txt", "No,FXY1,FXY2\n");
        // The tables loaded for the test are freed before the test directory is loaded in their
        // place; TearDown does the same in reverse.
        free_bufr_tables();
        ASSERT_EQ(load_bufr_tables((dir_ + "/bufrtables").c_str()), 0);
    }
    // Restores the project tables from the source tree so that later tests see the real entries,
    // then removes the temporary directory and ignores any removal error.
    void TearDown() override {
        free_bufr_tables();
        std::string base = std::string(testenv::source_dir()) + "/bufrtables";
        EXPECT_EQ(load_bufr_tables(base.c_str()), 0);
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void write(const std::string& rel, const std::string& content) {
        fs::path p = fs::path(dir_) / rel;
        // Creates the nested version and local directories on demand before the file is written.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string dir_;
};

TEST_F(HostileTables, SequenceContainingItselfFails) {
    struct Case {
        const char* code;
        size_t items;  // one 012001 per level of 300001; none for 300002
    };
    // 300001 adds one 012001 per level before it recurses, so its 100 items measure the depth at
    // which DES_NESTING_TOO_DEEP stops it. 300002 and 300003 only hold each other, so they stop
    // with none.
    const Case cases[] = {{"300001", 100}, {"300002", 0}};
    for (const Case& c : cases) {
        LogCapture log;
        Expansion e({c.code});
        EXPECT_EQ(e.status, -30) << c.code;
        EXPECT_EQ(e.items().size(), c.items) << c.code;
        Lines m = log.messages();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].rfind("<E> DES_NESTING_TOO_DEEP", 0), 0u) << m[0];
    }
}

TEST_F(HostileTables, ReplicationRunningPastItsSequenceFails) {
    LogCapture log;
    // Inside 300004, 102002 claims two codes but only 012001 follows. The 013003 after the
    // sequence in the outer list must not be pulled into the group.
    Expansion e({"300004", "013003"});
    EXPECT_EQ(e.status, -30);
    Lines m = log.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "<E> REPLICATION_OUT_OF_LIST 102002");
}

TEST_F(HostileTables, ExpandedListIsBounded) {
    LogCapture log;
    // 10^5 copies of three elements would be 300000 items. The list stops at exactly
    // MAX_EXPANDED_ITEMS items, with one error.
    Expansion e({"300080"});
    EXPECT_EQ(e.status, -30);
    EXPECT_EQ(e.msg.sec3.descriptorCount, MAX_EXPANDED_ITEMS);
    Lines m = log.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rfind("<E> EXPANDED_LIST_TOO_LONG", 0), 0u) << m[0];
}

TEST_F(HostileTables, WalkWithoutItemsIsBoundedToo) {
    LogCapture log;
    // The walk reaches 2^60 copies of 204000 and makes no item. The same error still ends it, with
    // the item count at 0.
    Expansion e({"300010"});
    EXPECT_EQ(e.status, -30);
    EXPECT_EQ(e.msg.sec3.descriptorCount, 0);
    Lines m = log.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rfind("<E> EXPANDED_LIST_TOO_LONG", 0), 0u) << m[0];
    // The next expansion starts with a fresh count.
    Expansion next({"012001", "300085"});
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.msg.sec3.descriptorCount, 4);
}

}  // namespace
