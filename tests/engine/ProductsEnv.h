// Shared set-up of the engine's product tests: the codec started once on the
// project's tables, readable fixtures turned into BUFR files in a scratch
// directory, and a call of an entry function with a guarded buffer.
#ifndef TOLVEX_TESTS_PRODUCTS_ENV_H
#define TOLVEX_TESTS_PRODUCTS_ENV_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bufr.h"
#include "fixture.h"
#include "tolvex.h"

namespace products {

using Entry = int (*)(char*, char*, int, int*);

// Starts the codec once for the whole test program; the log stays beside it.
inline bool StartCodec()
{
    static int status = [] {
        int r = bufr_init(VORENK_SOURCE_DIR);
        mkdir("log", 0755);
        set_log_path("log/BUFR_");
        return r;
    }();
    return status >= -5;
}

// BUFR bytes of a fixture description in tests/data.
inline std::vector<unsigned char> FixtureBytes(const std::string& name)
{
    std::vector<unsigned char> bytes;
    std::string error;
    const int r = vorenk::fixture::file_to_bufr(
        std::string(VORENK_SOURCE_DIR) + "/tests/data/" + name, &bytes, &error);
    EXPECT_EQ(r, 0) << name << ": " << error;
    return bytes;
}

// A scratch directory, removed with its contents.
class Scratch {
public:
    Scratch()
    {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "tolvex-test-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()) != nullptr) m_path = buf.data();
    }
    ~Scratch()
    {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& path() const { return m_path; }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        const std::string p = m_path + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return p;
    }

private:
    std::string m_path;
};

// What an entry function gave back. The buffer starts filled with '#' and
// the length with -7, so that an untouched output can be told.
struct Outcome {
    int status = 0;
    int length = -7;
    std::string text;      // the buffer up to its NUL (or whole when none)
    bool untouched = true; // buffer still all '#' and length still -7
};

inline Outcome Call(Entry entry, const std::string& path, int maxLen = 1 << 16)
{
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    std::vector<char> buffer(static_cast<size_t>(maxLen), '#');
    Outcome o;
    o.status = entry(input.data(), buffer.data(), maxLen, &o.length);
    size_t n = 0;
    while (n < buffer.size() && buffer[n] != '\0') ++n;
    o.text.assign(buffer.data(), n);
    o.untouched = o.length == -7;
    for (char c : buffer) {
        if (c != '#') o.untouched = false;
    }
    return o;
}

// n words "//" joined by blanks.
inline std::string Empty(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += i == 0 ? "//" : " //";
    return s;
}

// The quality block of the hourly and minute reports: rows of the marks of
// lines of 8, 13, 8, 16, 19, 4, 12, 10 and 60 words, '0' in Q1 and Q2 and
// '9' in Q3, the last row ending "=".
inline std::string QcBlock()
{
    const int widths[9] = {8, 13, 8, 16, 19, 4, 12, 10, 60};
    std::string s = "QC\n";
    const char marks[3] = {'0', '0', '9'};
    for (int k = 0; k < 3; ++k) {
        s += "Q" + std::to_string(k + 1) + " ";
        for (int i = 0; i < 9; ++i) {
            s += std::string(static_cast<size_t>(widths[i]), marks[k]);
            s += i < 8 ? " " : (k < 2 ? "\n" : "=\n");
        }
    }
    return s;
}

class ProductTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartCodec()); }
    Scratch scratch;
};

}  // namespace products

#endif
