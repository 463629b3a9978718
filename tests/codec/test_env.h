// Shared set-up of the codec tests: the tables under the source tree, loaded
// once for the whole test program.
#ifndef VORENK_TESTS_TEST_ENV_H
#define VORENK_TESTS_TEST_ENV_H

#include <stdint.h>

#include <string>
#include <vector>

#include "bufr.h"

namespace testenv {

inline const char* source_dir() { return VORENK_SOURCE_DIR; }
inline const char* corpus_dir() { return VORENK_CORPUS_DIR; }

// Loads the project's tables once (idempotent); false when they cannot be loaded.
bool load_tables();

std::vector<unsigned char> read_file(const std::string& path);
bool write_file(const std::string& path, const std::vector<unsigned char>& bytes);

// Builds a bare edition-4 message from section-3 descriptors and section-4
// data bits, with the given subset count and flags (0x80 observed, 0x40
// compressed). Master table version 13.
std::vector<unsigned char> make_message(const std::vector<int>& descriptors,
                                        const std::vector<unsigned char>& data, int subsets,
                                        int flags = 0x80, int edition = 4);

// msg in a WMO bulletin envelope: the 8-digit length of what follows the
// first 10 bytes, format "00", the sequence line, the heading line, and the
// closing CR CR LF ETX.
std::vector<unsigned char> envelope(const std::string& heading,
                                    const std::vector<unsigned char>& msg,
                                    const std::string& seq = "001");

// A directory of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string at(const std::string& rel) const { return path_ + "/" + rel; }
    // Creates a folder (and its parents) below the directory; its path.
    std::string mkdir(const std::string& rel) const;
    // Writes a file (creating its folders) below the directory; its path.
    std::string write(const std::string& rel, const std::string& content) const;

private:
    std::string path_;
};

// Captures what the codec appends to its log file from construction on.
class LogCapture {
public:
    LogCapture();
    // The appended text as written.
    std::string text() const;
    bool contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }
    // The appended messages, each without its time stamp and thread number.
    std::vector<std::string> messages() const;

private:
    std::string file_;
    uintmax_t start_ = 0;
};

// Packs bit fields MSB first: each pair is {value, width}.
std::vector<unsigned char> pack_bits(const std::vector<std::pair<unsigned long long, int>>& fields);

}  // namespace testenv

#endif
