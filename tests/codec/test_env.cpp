/*
 * Supports the codec tests. While the program runs it works inside a scratch folder of its own,
 * and it loads the tables once with the log sent into that folder. It also gives temporary
 * directories, a reader for newly appended log text, whole-file reads and writes, and builders for
 * test input. pack_bits makes the section-4 bits, make_message wraps them in the other sections,
 * and envelope wraps a message in a bulletin. LogCapture calls load_tables first, so the log path
 * is set before it finds the file.
 */
#include "test_env.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "log.h"
#include <sys/stat.h>

namespace testenv {

namespace {
// Every test program works in a folder of its own under the build folder,
// so that tests run in parallel never share a log file or a scratch file.
// The folder is removed when the program ends.
struct PrivateFolder {
    std::string path;
    PrivateFolder() {
        char name[64];
        // The process id gives each concurrent test program a different folder name.
        snprintf(name, sizeof name, "run-%ld", static_cast<long>(getpid()));
        path = std::filesystem::absolute(name).string();
        std::filesystem::create_directories(path);
        // The working directory moves into the folder, so relative paths such as the log folder
        // end up inside it.
        std::filesystem::current_path(path);
    }
    ~PrivateFolder() {
        std::error_code ec;
        // The folder is left before it is removed. The error_code overloads keep the destructor
        // from throwing.
        std::filesystem::current_path(std::filesystem::path(path).parent_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
};
PrivateFolder g_folder;
}  // namespace

bool load_tables() {
    // The static lambda runs on the first call only, and later calls reuse its result.
    static int status = [] {
        int r = bufr_init(source_dir());
        // Keep the tests' log beside the test program, not in the source tree.
        mkdir("log", 0755);
        set_log_path("log/BUFR_");
        return r;
    }();
    // Any status down to -5 counts as loaded. The same stored status gives the same answer on
    // every call.
    return status >= -5;
}

TempDir::TempDir() {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // template.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vorenk-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // If mkdtemp fails, path_ stays empty and the destructor removes nothing.
    if (mkdtemp(buf.data()) != nullptr) path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempDir::mkdir(const std::string& rel) const {
    std::filesystem::create_directories(at(rel));
    return at(rel);
}

std::string TempDir::write(const std::string& rel, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(at(rel)).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(at(rel), std::ios::binary) << content;
    return at(rel);
}

LogCapture::LogCapture() {
    load_tables();
    // A line of its own makes sure the file exists and names it.
    WriteLog("%s TEST_MARK\n", "<I>");
    file_ = vorenk::current_log_file_name();
    std::error_code ec;
    // Taking the size after the mark line keeps the mark out of text().
    start_ = std::filesystem::file_size(file_, ec);
}

std::string LogCapture::text() const {
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start_));
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    std::istringstream in(text());
    std::string line;
    while (std::getline(in, line)) {
        size_t a = line.find(' ');
        // The first two space-separated fields are dropped, so "a b some text" becomes "some
        // text". A line with fewer than two spaces is kept whole.
        size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        out.push_back(b == std::string::npos ? line : line.substr(b + 1));
    }
    return out;
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> out;
    FILE* f = fopen(path.c_str(), "rb");
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    if (f == nullptr) return out;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is called even after a short write, and the result is true only when both succeed.
    return fclose(f) == 0 && ok;
}

std::vector<unsigned char> pack_bits(const std::vector<std::pair<unsigned long long, int>>& fields) {
    std::vector<unsigned char> out;
    size_t bit = 0;
    for (const auto& f : fields) {
        // Each value gives its low width bits, highest first, with no byte alignment between
        // fields. For example, {5,3},{1,2} gives 10101 and then zero padding, which is 0xA8.
        for (int i = f.second - 1; i >= 0; --i, ++bit) {
            if (bit / 8 >= out.size()) out.push_back(0);
            if ((f.first >> i) & 1ULL) out[bit / 8] |= static_cast<unsigned char>(0x80 >> (bit % 8));
        }
    }
    return out;
}

static void put24(std::vector<unsigned char>& v, size_t at, size_t n) {
    v[at] = static_cast<unsigned char>(n >> 16);
    v[at + 1] = static_cast<unsigned char>(n >> 8);
    v[at + 2] = static_cast<unsigned char>(n);
}

std::vector<unsigned char> make_message(const std::vector<int>& descriptors,
                                        const std::vector<unsigned char>& data, int subsets,
                                        int flags, int edition) {
    // Octets 4 to 6 hold the total length and are filled at the end, once "7777" is appended.
    std::vector<unsigned char> m = {'B', 'U', 'F', 'R', 0, 0, 0, static_cast<unsigned char>(edition)};
    if (edition == 4) {
        // 22 octets: master table 0, centre 98, sub-centre 0, update 0, no
        // section 2, category 0, sub-categories 0, version 13, local 0,
        // 2024-05-06 07:08:09.
        const unsigned char s1[] = {0, 0, 22, 0, 0, 98, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0x07, 0xE8, 5, 6, 7, 8, 9};
        m.insert(m.end(), s1, s1 + sizeof s1);
    } else {
        const unsigned char s1[] = {0, 0, 18, 0, 0, 98, 0, 0, 0, 0, 13, 0, 24, 5, 6, 7, 8, 0};
        m.insert(m.end(), s1, s1 + sizeof s1);
    }
    size_t s3 = m.size();
    // The 7-octet section-3 header holds the length, a zero octet, the subset count in octets 4
    // and 5, and the flags in octet 6.
    m.insert(m.end(), 7, 0);
    put24(m, s3, 7 + 2 * descriptors.size());
    m[s3 + 4] = static_cast<unsigned char>(subsets >> 8);
    m[s3 + 5] = static_cast<unsigned char>(subsets);
    m[s3 + 6] = static_cast<unsigned char>(flags);
    for (int d : descriptors) {
        // FXXYYY splits into two octets, so 301011 gives f=3, x=1, y=11, which is 0xC1 0x0B.
        int f = d / 100000, x = (d / 1000) % 100, y = d % 1000;
        m.push_back(static_cast<unsigned char>((f << 6) | x));
        m.push_back(static_cast<unsigned char>(y));
    }
    size_t s4 = m.size();
    m.insert(m.end(), 4, 0);
    put24(m, s4, 4 + data.size());
    m.insert(m.end(), data.begin(), data.end());
    m.insert(m.end(), {'7', '7', '7', '7'});
    put24(m, 4, m.size());
    return m;
}

std::vector<unsigned char> envelope(const std::string& heading,
                                    const std::vector<unsigned char>& msg, const std::string& seq) {
    // The ten leading digits are placeholders. Only the first eight are replaced by the length at
    // the end.
    std::string head = "0000000000\x01\r\r\n" + seq + "\r\r\n" + heading + "\r\r\n";
    std::vector<unsigned char> out(head.begin(), head.end());
    out.insert(out.end(), msg.begin(), msg.end());
    for (char c : std::string("\r\r\n\x03")) out.push_back(static_cast<unsigned char>(c));
    char len[16];
    // The length counts every byte after the first ten.
    snprintf(len, sizeof len, "%08zu", out.size() - 10);
    std::copy(len, len + 8, out.begin());
    return out;
}

}  // namespace testenv
