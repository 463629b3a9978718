// Decodes every real message of the reference corpus and compares the walk
// with its reference decode, or checks that a file meant to be refused fails
// cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bufr.h"
#include "refdump.h"
#include "test_env.h"

namespace {

struct Row {
    std::string file;
    std::string expected;
};

std::vector<Row> manifest() {
    std::vector<Row> rows;
    std::ifstream in(std::string(testenv::corpus_dir()) + "/MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, '\t')) cols.push_back(c);
        if (cols.size() >= 9) rows.push_back({cols[0], cols[8]});
    }
    return rows;
}

// Decodes each message found by scanning for "BUFR"; returns the dump and
// the lowest decode status met.
std::string decode_all(std::vector<unsigned char>& bytes, int* worst) {
    std::string out;
    std::string body;
    *worst = 0;
    int count = 0;
    size_t off = 0;
    while (off < bytes.size()) {
        int q = find_bufr(bytes.data() + off, static_cast<int>(bytes.size() - off));
        if (q < 0) break;
        off += static_cast<size_t>(q);
        BufrMessage m;
        int r = bufrdec(bytes.data() + off, static_cast<int>(bytes.size() - off), &m);
        ++count;
        if (r < *worst) *worst = r;
        if (r >= -5) {
            int w = refdump::dump_message(&m, count, &body);
            if (w < -5 && w < *worst) *worst = w;
        }
        size_t step = m.ksec0[1] > 4 ? static_cast<size_t>(m.ksec0[1]) : 4;
        free_bufrmsg(&m);
        off += step;
    }
    if (count == 0) {
        BufrMessage m;
        int r = bufrdec(bytes.data(), static_cast<int>(bytes.size()), &m);
        if (r < *worst) *worst = r;
        free_bufrmsg(&m);
    }
    out = "# messages " + std::to_string(count) + "\n" + body;
    return out;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.file; }

class Corpus : public ::testing::TestWithParam<Row> {};

TEST_P(Corpus, DecodesAsReferenceOrRefuses) {
    const Row& row = GetParam();
    if (row.file.empty()) GTEST_SKIP() << "no reference corpus at " << testenv::corpus_dir();
    ASSERT_TRUE(testenv::load_tables());
    std::string base = std::string(testenv::corpus_dir()) + "/" + row.file;
    std::vector<unsigned char> bytes = testenv::read_file(base);
    int worst = 0;
    std::string got = decode_all(bytes, &worst);
    if (row.expected == "refuse") {
        EXPECT_LT(worst, -5) << row.file << " decoded although it must be refused";
        return;
    }
    ASSERT_GE(worst, -5) << row.file << " failed to decode";
    std::string refPath = base.substr(0, base.size() - 5) + ".ref";
    std::vector<unsigned char> ref = testenv::read_file(refPath);
    std::string want(ref.begin(), ref.end());
    if (got != want) {
        // Point at the first differing line.
        std::istringstream a(got), b(want);
        std::string la, lb;
        int n = 0;
        while (true) {
            bool ga = static_cast<bool>(std::getline(a, la));
            bool gb = static_cast<bool>(std::getline(b, lb));
            ++n;
            if (!ga && !gb) break;
            if (!ga || !gb || la != lb) {
                ADD_FAILURE() << row.file << " line " << n << ": got '" << (ga ? la : "<end>")
                              << "' want '" << (gb ? lb : "<end>") << "'";
                break;
            }
        }
    }
}

std::vector<Row> corpus_rows() {
    std::vector<Row> rows = manifest();
    if (rows.empty()) rows.push_back({"", "absent"});
    return rows;
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
    std::string n = info.param.file.empty() ? "absent" : info.param.file;
    for (char& c : n) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
}

INSTANTIATE_TEST_SUITE_P(Real, Corpus, ::testing::ValuesIn(corpus_rows()), row_name);

}  // namespace

