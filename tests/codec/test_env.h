// Shared set-up of the codec tests: the tables under the source tree, loaded
// once for the whole test program.
#ifndef VORENK_TESTS_TEST_ENV_H
#define VORENK_TESTS_TEST_ENV_H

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

// Captures what the codec appends to today's log file from now on.
class LogCapture {
public:
    LogCapture();
    std::string text() const;
    bool contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }

private:
    std::string path_;
    long offset_ = 0;
};

// Packs bit fields MSB first: each pair is {value, width}.
std::vector<unsigned char> pack_bits(const std::vector<std::pair<unsigned long long, int>>& fields);

}  // namespace testenv

#endif
