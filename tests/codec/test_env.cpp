#include "test_env.h"

#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <sys/stat.h>
#include <time.h>

namespace testenv {

namespace {
// Every test program works in a folder of its own under the build folder,
// so that tests run in parallel never share a log file or a scratch file.
// The folder is removed when the program ends.
struct PrivateFolder {
    std::string path;
    PrivateFolder() {
        char name[64];
        snprintf(name, sizeof name, "run-%ld", static_cast<long>(getpid()));
        path = std::filesystem::absolute(name).string();
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~PrivateFolder() {
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::path(path).parent_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
};
PrivateFolder g_folder;
}  // namespace

bool load_tables() {
    static int status = [] {
        int r = bufr_init(source_dir());
        // Keep the tests' log beside the test program, not in the source tree.
        mkdir("log", 0755);
        set_log_path("log/BUFR_");
        return r;
    }();
    return status >= -5;
}

static std::string today_log() {
    time_t now = time(nullptr);
    struct tm lt;
    localtime_r(&now, &lt);
    char name[64];
    snprintf(name, sizeof name, "log/BUFR_%4d%02d%02d.LOG", lt.tm_year + 1900, lt.tm_mon + 1,
             lt.tm_mday);
    return name;
}

LogCapture::LogCapture() : path_(today_log()) {
    load_tables();
    FILE* f = fopen(path_.c_str(), "rb");
    if (f != nullptr) {
        fseek(f, 0, SEEK_END);
        offset_ = ftell(f);
        fclose(f);
    }
}

std::string LogCapture::text() const {
    std::vector<unsigned char> all = read_file(path_);
    if (static_cast<long>(all.size()) < offset_) return "";
    return std::string(all.begin() + offset_, all.end());
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> out;
    FILE* f = fopen(path.c_str(), "rb");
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
    return fclose(f) == 0 && ok;
}

std::vector<unsigned char> pack_bits(const std::vector<std::pair<unsigned long long, int>>& fields) {
    std::vector<unsigned char> out;
    size_t bit = 0;
    for (const auto& f : fields) {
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
    m.insert(m.end(), 7, 0);
    put24(m, s3, 7 + 2 * descriptors.size());
    m[s3 + 4] = static_cast<unsigned char>(subsets >> 8);
    m[s3 + 5] = static_cast<unsigned char>(subsets);
    m[s3 + 6] = static_cast<unsigned char>(flags);
    for (int d : descriptors) {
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

}  // namespace testenv
