/*
 * Header-only helpers for the codec tests: hand-built message records, a
 * recorder of the section-4 walk and temporary directories.
 * Every block hung off a record is calloc'd, because free_bufrmsg and
 * free_sec3 release them with free().
 */
#ifndef VORENK_TEST_SUPPORT_TEST_MESSAGES_H
#define VORENK_TEST_SUPPORT_TEST_MESSAGES_H

#include "bufr.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorenk {
namespace testing {

// Field values that make_item copies one by one into a DescriptorItem.
struct ItemSpec {
    const char* code;
    int power;
    int base;
    int width;
    int infrowidth;
    int newwidth;
    const char* unit;
    const char* describe;
};

inline DescriptorItem* make_item(const ItemSpec& s) {
    // calloc zeroes every field not set below, the next pointer included. snprintf cuts each
    // string to the size of its field.
    DescriptorItem* p = static_cast<DescriptorItem*>(calloc(1, sizeof(DescriptorItem)));
    snprintf(p->code, sizeof p->code, "%s", s.code);
    p->power = s.power;
    p->base = s.base;
    p->width = s.width;
    p->infrowidth = s.infrowidth;
    p->newwidth = s.newwidth;
    snprintf(p->unit, sizeof p->unit, "%s", s.unit);
    snprintf(p->describe, sizeof p->describe, "%s", s.describe);
    return p;
}

inline void set_descriptors(Section3Info* s3, const std::vector<std::string>& codes) {
    // The previous block is freed, so the record must start zeroed or hold a malloc'd block.
    free(s3->originDescriptors);
    s3->codeCount = static_cast<int>(codes.size());
    s3->originDescriptors = static_cast<char*>(calloc(codes.size() + 1, 7));
    for (size_t i = 0; i < codes.size(); ++i) {
        // At most six characters plus NUL fit in each 7-byte slot; longer codes are cut short.
        snprintf(s3->originDescriptors + 7 * i, 7, "%s", codes[i].c_str());
    }
    s3->length = 7 + 2 * s3->codeCount;
}

inline void set_items(Section3Info* s3, const std::vector<ItemSpec>& items) {
    // Items are inserted one by one, in vector order.
    for (const ItemSpec& s : items) insert_into_descriptor_list(make_item(s), s3);
}

/* values in walk order, texts in cvals order, per-subset value counts. */
inline void set_values(Section4Info* s4, const std::vector<double>& values,
                       const std::vector<std::string>& texts, const std::vector<int>& perSubset) {
    s4->valuesCount = static_cast<int>(values.size());
    // Sized as in build_message: one extra element, so a count of 0 still asks for memory, and
    // each text gets two zeroed bytes for its terminator.
    s4->values = static_cast<double*>(calloc(values.size() + 1, sizeof(double)));
    for (size_t i = 0; i < values.size(); ++i) s4->values[i] = values[i];
    s4->cvalsCount = static_cast<int>(texts.size());
    s4->cvals = static_cast<char**>(calloc(texts.size() + 1, sizeof(char*)));
    for (size_t i = 0; i < texts.size(); ++i) {
        s4->cvals[i] = static_cast<char*>(calloc(texts[i].size() + 2, 1));
        memcpy(s4->cvals[i], texts[i].data(), texts[i].size());
    }
    s4->subsetValsCount = static_cast<int*>(calloc(perSubset.size() + 1, sizeof(int)));
    for (size_t i = 0; i < perSubset.size(); ++i) s4->subsetValsCount[i] = perSubset[i];
}

inline HeadInfo* make_head(int format, int seqnum, const char* ttaaii, const char* cccc,
                           const char* yygg, const char* bbb) {
    HeadInfo* h = static_cast<HeadInfo*>(calloc(1, sizeof(HeadInfo)));
    h->format = format;
    h->seqnum = seqnum;
    // Each heading field is cut to its size by snprintf.
    snprintf(reinterpret_cast<char*>(h->ttaaii), sizeof h->ttaaii, "%s", ttaaii);
    snprintf(reinterpret_cast<char*>(h->cccc), sizeof h->cccc, "%s", cccc);
    snprintf(reinterpret_cast<char*>(h->yygg), sizeof h->yygg, "%s", yygg);
    snprintf(reinterpret_cast<char*>(h->bbb), sizeof h->bbb, "%s", bbb);
    return h;
}

/* A BufrMessage released with free_bufrmsg when it goes out of scope. */
struct OwnedMessage {
    BufrMessage m;
    // Zeroed so the destructor's free_bufrmsg sees null pointers when nothing was filled.
    OwnedMessage() { memset(&m, 0, sizeof m); }
    ~OwnedMessage() { free_bufrmsg(&m); }
    // Copying is deleted, because two copies would release the same blocks twice.
    OwnedMessage(const OwnedMessage&) = delete;
    OwnedMessage& operator=(const OwnedMessage&) = delete;
    BufrMessage* operator->() { return &m; }
    BufrMessage* get() { return &m; }
};

/* ksec0/ksec1 of an edition-4 message with a 22-octet section 1. */
inline void set_sections_ed4(BufrMessage* m, int centre, int year, int month, int day, int hour,
                             int minute, int second) {
    m->ksec0[0] = 8;
    m->ksec0[2] = 4;
    int* s = m->ksec1;
    // All 18 slots are cleared before the fixed ones are set: subcategory 2 in s[7] and master
    // version 14 in s[9].
    memset(s, 0, 18 * sizeof(int));
    s[0] = 22;
    s[2] = centre;
    s[7] = 2;
    s[9] = 14;
    s[11] = year;
    s[12] = month;
    s[13] = day;
    s[14] = hour;
    s[15] = minute;
    s[17] = second;
}

/* One callback of the section-4 walk. */
struct WalkEntry {
    int si = 0;
    std::string code;
    int n = 0;
    std::vector<double> values;
    bool hasText = false;
    std::string text;
};

// hasText is set only when the walk passes a text. A non-positive cvallen records it as empty.
inline int record_walk_cb(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                          int si, void* pother) {
    auto* out = static_cast<std::vector<WalkEntry>*>(pother);
    WalkEntry e;
    e.si = si;
    e.code = pdes->code;
    e.n = n;
    for (int i = 0; i < n; ++i) e.values.push_back(value[i]);
    if (cval != nullptr) {
        e.hasText = true;
        e.text.assign(cval, cvallen > 0 ? static_cast<size_t>(cvallen) : 0);
    }
    out->push_back(e);
    return 0;
}

inline int record_walk(BufrMessage* m, std::vector<WalkEntry>* out) {
    // Cleared first so the vector holds only this walk; the walk's status is returned.
    out->clear();
    return process_bufrsec4(&m->sec4, &m->sec3, record_walk_cb, out);
}

/* A fresh empty directory, removed with its files at scope exit. */
class TempDir {
public:
    TempDir() {
        std::string tmpl = "/tmp/vorenk_test_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // mkdtemp needs a writable buffer ending in XXXXXX, which it overwrites with the name it
        // creates.
        char* d = mkdtemp(buf.data());
        path_ = d != nullptr ? d : "/tmp";
    }
    ~TempDir() {
        // Removes the entries one level deep with unlink, then the directory itself. rmdir
        // succeeds only when every entry was removed.
        DIR* dir = opendir(path_.c_str());
        if (dir != nullptr) {
            while (dirent* e = readdir(dir)) {
                std::string name = e->d_name;
                if (name != "." && name != "..") unlink((path_ + "/" + name).c_str());
            }
            closedir(dir);
        }
        rmdir(path_.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline bool file_exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// A file that cannot be opened gives an empty string.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<unsigned char> read_bytes(const std::string& path) {
    std::string s = read_file(path);
    return std::vector<unsigned char>(s.begin(), s.end());
}

}  // namespace testing
}  // namespace vorenk

#endif
