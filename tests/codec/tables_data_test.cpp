// The table files installed with the codec: every WMO version loads whole,
// with the counts its generator wrote down, and the local table holds the
// network's own descriptors.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "tables.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

using testenv::LogCapture;

// Holds one line of COUNTS.txt: the version name, then the Table B entries, Table D sequences and
// Table D members that the loaded tables must show.
struct Counts {
    std::string version;
    int entries;
    int sequences;
    int members;
};

std::string tables_dir() { return std::string(testenv::source_dir()) + "/bufrtables"; }

// Reads comma-separated lines and skips blank ones. A missing file yields an empty vector, which
// the callers catch with a size or emptiness assertion. A non-numeric count makes stoi throw.
std::vector<Counts> read_counts() {
    std::vector<Counts> out;
    std::ifstream in(tables_dir() + "/wmo/COUNTS.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream ss(line);
        Counts c;
        std::string f;
        std::getline(ss, c.version, ',');
        std::getline(ss, f, ',');
        c.entries = std::stoi(f);
        std::getline(ss, f, ',');
        c.sequences = std::stoi(f);
        std::getline(ss, f, ',');
        c.members = std::stoi(f);
        out.push_back(c);
    }
    return out;
}

// Counts the leaves of every trunk. In Table B that is the entries; in Table D it is the members
// of all sequences.
int leaf_count(const RootNode* r) {
    int n = 0;
    for (const TrunkNode* t = r->head; t != nullptr; t = t->next) {
        for (const LeafNode* l = t->head; l != nullptr; l = l->next) ++n;
    }
    return n;
}

// Table files lie at set/version/BUFR_version_TableB.txt or _TableD.txt, under the project's
// bufrtables directory.
std::string table_file(const std::string& set, const std::string& v, const char* kind) {
    return tables_dir() + "/" + set + "/" + v + "/BUFR_" + v + "_Table" + kind + ".txt";
}

TEST(TablesData, CountsCoverMasterVersions13To27) {
    std::vector<Counts> counts = read_counts();
    // Fifteen lines, named 13_0_0 up to 27_0_0 in order.
    ASSERT_EQ(counts.size(), 15u);
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].version, std::to_string(13 + i) + "_0_0");
    }
    // The WMO set is exactly these versions, in this order, without "common".
    RootNodes set = {0, nullptr, nullptr};
    LogCapture log;
    // The third argument, 1, loads Table D. An empty log shows that no directory or line was
    // passed over.
    ASSERT_EQ(load_tables_bd((tables_dir() + "/wmo").c_str(), &set, 1), 0);
    EXPECT_EQ(log.messages(), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const RootNode* r = set.head; r != nullptr; r = r->next) names.emplace_back(r->version);
    std::vector<std::string> expected;
    for (const Counts& c : counts) expected.push_back(c.version);
    EXPECT_EQ(names, expected);
    // Freeing the set also frees every root node it holds.
    free_root_nodes(&set);
}

TEST(TablesData, EveryWmoVersionLoadsWholeWithItsCounts) {
    std::vector<Counts> counts = read_counts();
    ASSERT_FALSE(counts.empty());
    for (const Counts& c : counts) {
        SCOPED_TRACE(c.version);
        // stoi stops at the first underscore, so "13_0_0" gives 13.
        const int vernum = std::stoi(c.version);
        LogCapture log;
        RootNode* b = load_table_from_file(table_file("wmo", c.version, "B").c_str(), 0);
        RootNode* d = load_table_from_file(table_file("wmo", c.version, "D").c_str(), 1);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(d, nullptr);
        // No line was skipped, with or without a word in the log.
        EXPECT_EQ(log.messages(), std::vector<std::string>{});
        EXPECT_EQ(b->vernum, vernum);
        EXPECT_EQ(d->vernum, vernum);
        EXPECT_STREQ(b->version, c.version.c_str());
        EXPECT_EQ(leaf_count(b), c.entries);
        // num on a Table D root counts its sequences (trunks), while leaf_count counts their
        // members.
        EXPECT_EQ(d->num, c.sequences);
        EXPECT_EQ(leaf_count(d), c.members);

        RootNodes bset = {0, nullptr, nullptr};
        RootNodes dset = {0, nullptr, nullptr};
        // Each root goes into a one-version set so the set lookups can be used on it.
        insert_table_into_tables(b, &bset);
        insert_table_into_tables(d, &dset);
        // Every entry is filed under the class of its code, once, and is
        // found as itself.
        int lost = 0;
        for (const TrunkNode* t = b->head; t != nullptr; t = t->next) {
            for (const LeafNode* l = t->head; l != nullptr; l = l->next) {
                // The lookup must return the very same content pointer. An entry filed under
                // another class than its code names, or a duplicate code, would return another
                // pointer or none.
                if (find_element_code_in_btables(&bset, l->code, vernum) != l->pcontent) {
                    ADD_FAILURE() << "entry " << l->code << " of class " << t->cat << " is not found";
                    ++lost;
                }
            }
        }
        EXPECT_EQ(lost, 0);
        for (const TrunkNode* t = d->head; t != nullptr; t = t->next) {
            char code[8];
            // The sequence code is rebuilt from its numeric class as six digits, for example
            // 301001 from 301001.
            snprintf(code, sizeof code, "%06d", t->cat);
            EXPECT_EQ(find_set_code_in_dtables(&dset, code, vernum), t) << code;
        }
        free_root_nodes(&bset);
        free_root_nodes(&dset);
    }
}

TEST(TablesData, LocalCommonTableHoldsTheNetworkDescriptors) {
    LogCapture log;
    RootNode* b = load_table_from_file(table_file("local", "common", "B").c_str(), 0);
    RootNode* d = load_table_from_file(table_file("local", "common", "D").c_str(), 1);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(log.messages(), std::vector<std::string>{});
    // The local "common" table has version number 0 and holds 32 elements and no sequences.
    EXPECT_EQ(b->vernum, 0);
    EXPECT_STREQ(b->version, "common");
    EXPECT_EQ(leaf_count(b), 32);
    EXPECT_EQ(d->num, 0);
    // free_root_node releases the tree but not the root itself, which is freed separately here
    // because it was never put into a set.
    free_root_node(b);
    free(b);
    free_root_node(d);
    free(d);

    // Through the library's tables, whatever master and local versions a
    // message states.
    ASSERT_TRUE(testenv::load_tables());
    struct Case {
        const char* code;
        const char* unit;
        int scale;
        int reference;
        int width;
    };
    const Case cases[] = {
        {"002201", "Numeric", 0, 0, 8},       // the section marker
        {"020212", "CCITT IA5", 0, 0, 800},   // the hour's weather text
        {"001192", "Code table", 0, 0, 8},
        {"012197", "K", 1, -1000, 11},
        {"014214", "MJ m-2", 2, -4096, 13},
    };
    // Every pairing of master and local version must reach the same local entries, because the
    // network descriptors answer whatever versions a message states.
    for (int master : {13, 20, 27}) {
        for (int local : {0, 1, 9}) {
            int vernum[2] = {master, local};
            for (const Case& c : cases) {
                const BItem* item = find_element_code(c.code, vernum);
                ASSERT_NE(item, nullptr) << c.code << " " << master << " " << local;
                EXPECT_STREQ(item->unit, c.unit) << c.code;
                EXPECT_EQ(item->power, c.scale) << c.code;
                EXPECT_EQ(item->base, c.reference) << c.code;
                EXPECT_EQ(item->width, c.width) << c.code;
            }
        }
    }
}

}  // namespace
