// Damaged input: every truncation and byte flip of real messages, and every
// input the fuzzer ever found, must end in a status, never a crash or an
// access outside a buffer (the sanitizer build checks the latter).
#include <dirent.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bufr.h"
#include "test_env.h"

namespace {

using Bytes = std::vector<unsigned char>;

int count_calls(double*, int, char*, int, DescriptorItem*, int, void* pother) {
    ++*static_cast<long*>(pother);
    return 0;
}

// Decodes a heap copy of exactly the given bytes, walks it when it decoded;
// returns the decode status and checks the walk of a decoded message.
int decode_exact(const unsigned char* data, size_t n) {
    std::unique_ptr<unsigned char[]> copy(new unsigned char[n > 0 ? n : 1]);
    if (n > 0) memcpy(copy.get(), data, n);
    BufrMessage m;
    int r = bufrdec(copy.get(), static_cast<int>(n), &m);
    if (r >= -5) {
        long calls = 0;
        EXPECT_EQ(process_bufrsec4(&m.sec4, &m.sec3, count_calls, &calls), 0);
    }
    free_bufrmsg(&m);
    free_bufrmsg(&m);
    return r;
}

const char* const kSamples[] = {
    "temp-gts1.bufr",        // uncompressed sounding
    "new-003.bufr",          // compressed, associated fields
    "ed4-compr-string.bufr", // compressed text
    "gts-envelope-3.bufr",   // enveloped, three messages
    "GPSR_work.bufr",        // compressed
    "C08032-toolong.bufr",   // bytes after 7777
    "synop-strayvs.bufr",    // edition 4 synop
};

class Damaged : public ::testing::TestWithParam<const char*> {
protected:
    Bytes load() {
        Bytes b = testenv::read_file(std::string(testenv::corpus_dir()) + "/" + GetParam());
        return b;
    }
};

TEST_P(Damaged, EveryTruncationFails) {
    Bytes full = load();
    if (full.empty()) GTEST_SKIP() << "no reference corpus at " << testenv::corpus_dir();
    ASSERT_TRUE(testenv::load_tables());
    BufrMessage m;
    ASSERT_GE(bufrdec(full.data(), static_cast<int>(full.size()), &m), -5);
    // Bytes before "BUFR" plus the message's own length: every shorter cut must fail.
    int start = find_bufr(full.data(), static_cast<int>(full.size()));
    size_t needed = static_cast<size_t>(start) + static_cast<size_t>(m.ksec0[1]);
    free_bufrmsg(&m);
    for (size_t len = 0; len < needed; ++len) {
        int r = decode_exact(full.data(), len);
        ASSERT_LT(r, -5) << "cut at " << len << " of " << needed;
    }
}

TEST_P(Damaged, EveryByteFlipEndsInAStatus) {
    Bytes full = load();
    if (full.empty()) GTEST_SKIP() << "no reference corpus at " << testenv::corpus_dir();
    ASSERT_TRUE(testenv::load_tables());
    for (size_t i = 0; i < full.size(); ++i) {
        for (unsigned char mask : {0xFF, 0x01, 0x80}) {
            Bytes b = full;
            b[i] ^= mask;
            int r = decode_exact(b.data(), b.size());
            // Either decoded (0) or one of the codec's failure codes.
            ASSERT_TRUE(r == 0 || (r <= -7 && r >= -30)) << "flip at " << i << " gave " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Real, Damaged, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             for (char& c : n) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return n;
                         });

TEST(Hostile, FuzzerFindingsStayFixed) {
    ASSERT_TRUE(testenv::load_tables());
    std::string dir = std::string(testenv::source_dir()) + "/tests/fuzz/regressions";
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    int files = 0;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        Bytes b = testenv::read_file(dir + "/" + e->d_name);
        int r = decode_exact(b.data(), b.size());
        EXPECT_TRUE(r == 0 || (r <= -7 && r >= -30)) << e->d_name << " gave " << r;
        ++files;
    }
    closedir(d);
    EXPECT_GT(files, 0) << "no inputs in " << dir;
}

}  // namespace

namespace {

TEST(Hostile, HostileDescriptorListsEndInAStatus) {
    ASSERT_TRUE(testenv::load_tables());
    // Forty replications, each of everything after it, around an operator:
    // 255^40 repetitions of nothing.
    std::vector<int> nested;
    for (int k = 0; k < 40; ++k) nested.push_back(100000 + (40 - k) * 1000 + 255);
    nested.push_back(201000);
    struct Case {
        const char* name;
        std::vector<int> des;
        int status;
    } cases[] = {
        {"nested replications of no data", nested, 0},
        {"delayed replication without its factor", {1001, 101000}, -30},
        {"group past the end of section 3", {103005, 1001}, -30},
        {"bit-carrying operator", {203014, 1001}, -30},
        {"width above 32 bits", {201160, 12001}, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes m = testenv::make_message(c.des, testenv::pack_bits({{10, 7}}), 1);
        EXPECT_EQ(decode_exact(m.data(), m.size()), c.status);
    }
}

}  // namespace
