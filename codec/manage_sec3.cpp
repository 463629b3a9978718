/*
 * libvorenk: section-3 template files.
 *
 * A template is comma-separated text holding one expanded section 3:
 *
 *   header:      mastervers,localvers,length,subsetCount,observe,compress,codeCount,items
 *   descriptors: the codeCount FXXYYY texts, ten to a line, "," between them
 *   items:       n,code,power,base,width,infrowidth,newwidth,unit,describe
 *
 * How templates are written and read:
 *
 * - Items made by operator 205 keep their unit ("CCITT IA5") in the template,
 *   so a template read back still marks them as text. Their describe, and the
 *   unit and describe of replication items, are written as one blank and read
 *   back as written: a single blank.
 * - save_sec3 with a NULL section, NULL versions or a NULL file name gives
 *   -11 and writes no file. A record that cannot be written so that it reads
 *   back the same (a descriptor that is not six digits, a code longer than six
 *   characters, a unit holding a comma or a line end, a describe holding a
 *   line end, a list longer than MAX_EXPANDED_ITEMS or looping) gives -30 and
 *   no file.
 * - Reading: a template that does not parse completely (a short or malformed
 *   header, fewer descriptors or item lines than announced, a field that is
 *   not a number, a code over 6 characters, a unit over 255, a describe over
 *   1024, a descriptor over 6, counts out of range) gives -30 with one LOG_E
 *   line and leaves the record as it was. Files that cannot be opened and
 *   failed allocations give -1. On success the old descriptors and list of
 *   the record are freed and replaced.
 * - load_sec3 frees the partial list when expansion fails, so a later call
 *   does not take a half-expanded record for a filled one.
 */
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "parse_code.h"
#include "scandir.h"
#include "units.h"

namespace {

constexpr int kMalformed = BUFR_E_MALFORMED;
constexpr int kTemplateFail = -1; /* a template file or block that cannot be had */
constexpr int kMaxCodes = 5000;
constexpr size_t kMaxLine = 4096;

/* Reads one line without its LF (and without a CR before it). Returns false
 * at end of file with nothing read, or when the line exceeds kMaxLine (then
 * *tooLong is set). */
bool get_line(FILE* fp, std::string& line, bool* tooLong) {
    line.clear();
    *tooLong = false;
    int c;
    bool any = false;
    while ((c = fgetc(fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() >= kMaxLine) {
            *tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

/* With rest NULL: splits the whole line at every comma and requires exactly
 * `n` fields. With rest: splits off the first `n` fields and puts the text
 * after the n-th comma into *rest. Returns false when the line does not have
 * that shape. */
bool split_fields(const std::string& line, size_t n, std::vector<std::string>& fields,
                  std::string* rest) {
    fields.clear();
    size_t pos = 0;
    for (;;) {
        if (rest != nullptr && fields.size() == n) {
            *rest = line.substr(pos);
            return true;
        }
        size_t comma = line.find(',', pos);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(pos));
            return rest == nullptr && fields.size() == n;
        }
        fields.push_back(line.substr(pos, comma - pos));
        pos = comma + 1;
    }
}

std::string strip_blanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

/* A whole field as an int (blanks around it allowed). */
bool to_int(const std::string& field, int* out) {
    std::string s = strip_blanks(field);
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

void free_items(DescriptorItem* p) {
    while (p != nullptr) {
        DescriptorItem* next = p->next;
        free(p);
        p = next;
    }
}

/* The items of a list, bounded against loops and absurd lengths; false when
 * the list is longer than MAX_EXPANDED_ITEMS. */
bool list_items(const Section3Info* s3, std::vector<const DescriptorItem*>& items) {
    items.clear();
    for (const DescriptorItem* p = s3->pdescriptorHead; p != nullptr; p = p->next) {
        if (items.size() >= static_cast<size_t>(MAX_EXPANDED_ITEMS)) return false;
        items.push_back(p);
    }
    return true;
}

/* Releases a template record that this file filled on a failure path. */
struct TempSec3 {
    Section3Info s3{};
    ~TempSec3() {
        free(s3.originDescriptors);
        free_items(s3.pdescriptorHead);
    }
    void release_into(Section3Info* des) {
        *des = s3;
        s3 = Section3Info{};
    }
};

int malformed(const char* fileName, const char* what) {
    return vorenk::fail(kMalformed, "%s MALFORMED_TEMPLATE %s %s\n", LOG_E, fileName, what);
}

}  // namespace

extern "C" {

VORENK_API int save_sec3(const Section3Info* s3, const int* vernum, const char* fileName) {
    if (s3 == nullptr || vernum == nullptr || fileName == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER s3 or vernum or fileName\n",
                            LOG_E);
    }
    if (s3->codeCount < 0 || s3->codeCount > kMaxCodes) {
        return vorenk::fail(kMalformed, "%s ENC_DATA_OUT_OF_RANGE codeCount:%d\n", LOG_E,
                            s3->codeCount);
    }
    if (s3->codeCount > 0 && s3->originDescriptors == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER s3->originDescriptors\n", LOG_E);
    }
    for (int i = 0; i < s3->codeCount; ++i) {
        const char* d = s3->originDescriptors + static_cast<size_t>(i) * 7;
        if (!vorenk::is_six_digits(d)) {
            return vorenk::fail(kMalformed, "%s WRONG_DESCRIPTOR %s\n", LOG_E,
                                std::string(d, strnlen(d, 7)).c_str());
        }
    }
    std::vector<const DescriptorItem*> items;
    if (!list_items(s3, items)) {
        return vorenk::fail(kMalformed, "%s DESCRIPTOR_LIST_TOO_LONG\n", LOG_E);
    }
    for (const DescriptorItem* p : items) {
        size_t codeLen = strnlen(p->code, sizeof p->code);
        size_t unitLen = strnlen(p->unit, sizeof p->unit);
        size_t descLen = strnlen(p->describe, sizeof p->describe);
        if (codeLen == 0 || codeLen > 6 ||
            strpbrk(std::string(p->code, codeLen).c_str(), ",\r\n") || unitLen >= sizeof p->unit ||
            descLen >= sizeof p->describe || strpbrk(p->unit, ",\r\n") != nullptr ||
            strpbrk(p->describe, "\r\n") != nullptr) {
            return vorenk::fail(kMalformed, "%s ITEM_CANT_BE_SAVED %s\n", LOG_E,
                                std::string(p->code, codeLen).c_str());
        }
    }

    FILE* fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return vorenk::fail(kTemplateFail, "%s open file error: %s\n", LOG_E, fileName);
    }
    fprintf(fp, "%d,%d,%d,%d,%d,%d,%d,%d\n", vernum[0], vernum[1], s3->length, s3->subsetCount,
            s3->observe, s3->compress, s3->codeCount, static_cast<int>(items.size()));
    for (int i = 0; i < s3->codeCount; ++i) {
        bool lineEnd = (i + 1) % 10 == 0 || i + 1 == s3->codeCount;
        fprintf(fp, "%s%s", s3->originDescriptors + static_cast<size_t>(i) * 7,
                lineEnd ? "\n" : ",");
    }
    int number = 0;
    for (const DescriptorItem* p : items) {
        ++number;
        fprintf(fp, "%d,%s,%d,%d,%d,%d,%d", number, p->code, p->power, p->base, p->width,
                p->infrowidth, p->newwidth);
        if (p->code[0] == '0') {
            fprintf(fp, ",%s,%s\n", p->unit, p->describe);
        } else if (strncmp(p->code, "205", 3) == 0) {
            fprintf(fp, ",%s,%s\n", p->unit[0] != '\0' ? p->unit : " ", " ");
        } else {
            fprintf(fp, ",%s,%s\n", " ", " ");
        }
    }
    bool failed = ferror(fp) != 0;
    if (fclose(fp) != 0 || failed) {
        remove(fileName);
        return vorenk::fail(kTemplateFail, "%s write file error: %s\n", LOG_E, fileName);
    }
    return 0;
}

VORENK_API int load_sec3_from_file(const char* fileName, Section3Info* s3) {
    if (fileName == nullptr || s3 == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER fileName or s3\n", LOG_E);
    }
    FILE* fp = fopen(fileName, "r");
    if (fp == nullptr) {
        return vorenk::fail(kTemplateFail, "%s open file error: %s\n", LOG_E, fileName);
    }
    struct Closer {
        FILE* f;
        ~Closer() { fclose(f); }
    } closer{fp};

    std::string line;
    std::vector<std::string> fields;
    bool tooLong = false;

    /* 1. Header. */
    int header[8];
    if (!get_line(fp, line, &tooLong) || !split_fields(line, 8, fields, nullptr)) {
        return malformed(fileName, "header");
    }
    for (int i = 0; i < 8; ++i) {
        if (!to_int(fields[i], &header[i])) return malformed(fileName, "header");
    }
    const int codeCount = header[6];
    const int itemCount = header[7];
    if (codeCount < 0 || codeCount > kMaxCodes) return malformed(fileName, "codeCount");
    if (itemCount < 0 || itemCount > MAX_EXPANDED_ITEMS) return malformed(fileName, "item count");

    TempSec3 tmp;
    tmp.s3.length = header[2];
    tmp.s3.subsetCount = header[3];
    tmp.s3.observe = header[4];
    tmp.s3.compress = header[5];
    tmp.s3.codeCount = codeCount;

    /* 2. Descriptors, ten to a line. */
    tmp.s3.originDescriptors = static_cast<char*>(calloc(static_cast<size_t>(codeCount) + 1, 7));
    if (tmp.s3.originDescriptors == nullptr) {
        return vorenk::fail(kTemplateFail, "%s alloc for s3->originDescriptors error\n", LOG_E);
    }
    int got = 0;
    while (got < codeCount) {
        if (!get_line(fp, line, &tooLong)) return malformed(fileName, "descriptors");
        size_t pos = 0;
        for (;;) {
            size_t comma = line.find(',', pos);
            std::string d = strip_blanks(
                line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            if (got >= codeCount || d.size() != 6 || !vorenk::is_six_digits(d.c_str())) {
                return malformed(fileName, "descriptor");
            }
            memcpy(tmp.s3.originDescriptors + static_cast<size_t>(got) * 7, d.c_str(), 7);
            ++got;
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
    }

    /* 3. Items. */
    for (int k = 0; k < itemCount; ++k) {
        std::string rest;
        if (!get_line(fp, line, &tooLong) || !split_fields(line, 8, fields, &rest)) {
            return malformed(fileName, "item line");
        }
        int number = 0, power = 0, base = 0, width = 0, infro = 0, newwidth = 0;
        const std::string& code = fields[1];
        const std::string& unit = fields[7];
        if (!to_int(fields[0], &number) || !to_int(fields[2], &power) ||
            !to_int(fields[3], &base) || !to_int(fields[4], &width) || !to_int(fields[5], &infro) ||
            !to_int(fields[6], &newwidth)) {
            return malformed(fileName, "item number");
        }
        if (code.empty() || code.size() > 6 || unit.size() > 255 || rest.size() > 1024) {
            return malformed(fileName, "item text too long");
        }
        DescriptorItem* p = static_cast<DescriptorItem*>(calloc(1, sizeof(DescriptorItem)));
        if (p == nullptr) {
            return vorenk::fail(kTemplateFail, "%s  alloc for pdes error\n", LOG_E);
        }
        memcpy(p->code, code.c_str(), code.size() + 1);
        p->power = power;
        p->base = base;
        p->width = width;
        p->infrowidth = infro;
        p->newwidth = newwidth;
        memcpy(p->unit, unit.c_str(), unit.size() + 1);
        memcpy(p->describe, rest.c_str(), rest.size() + 1);
        insert_into_descriptor_list(p, &tmp.s3);
    }

    /* Success: the record's old blocks are replaced. */
    free(s3->originDescriptors);
    free_items(s3->pdescriptorHead);
    tmp.release_into(s3);
    return 0;
}

VORENK_API int load_sec3(const char* bufrPath, const char* s3FileName, int* vernum,
                         Section3Info* s3) {
    if (s3 == nullptr) return 0;
    if (s3->pdescriptorHead != nullptr) return 0; /* a filled record is never refreshed */
    if (s3FileName == nullptr) {
        return vorenk::fail(kTemplateFail, "%s NULL_POINTER s3FileName\n", LOG_E);
    }
    if (file_exist(s3FileName)) {
        int r = load_sec3_from_file(s3FileName, s3);
        WriteLog("%s Load section3 from file:%s %d\n", LOG_I, s3FileName, r);
        return r;
    }
    bufr_init(bufrPath);
    int r = parse_code2(s3, vernum);
    WriteLog("%s Load section3 from bufrtables: %d\n", LOG_I, r);
    if (r < BUFR_SKIP) {
        free_sec3_descriptor_list(s3);
        return -1;
    }
    int saved = save_sec3(s3, vernum, s3FileName);
    WriteLog("%s Save section3 in file: %s\n", LOG_I, s3FileName);
    bufr_end();
    return saved;
}

VORENK_API int copy_sec3(const Section3Info* s3src, Section3Info* s3des) {
    if (s3src == nullptr || s3des == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER s3src or s3des\n", LOG_E);
    }
    if (s3src == s3des) return 0;
    if (s3src->codeCount < 0 || s3src->codeCount > kMaxCodes) {
        return vorenk::fail(kMalformed, "%s ENC_DATA_OUT_OF_RANGE codeCount:%d\n", LOG_E,
                            s3src->codeCount);
    }
    if (s3src->codeCount > 0 && s3src->originDescriptors == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER s3src->originDescriptors\n",
                            LOG_E);
    }
    std::vector<const DescriptorItem*> items;
    if (!list_items(s3src, items)) {
        return vorenk::fail(kMalformed, "%s DESCRIPTOR_LIST_TOO_LONG\n", LOG_E);
    }

    TempSec3 tmp;
    tmp.s3 = *s3src;
    tmp.s3.originDescriptors = nullptr;
    tmp.s3.pdescriptorHead = nullptr;
    tmp.s3.pdescriptorTail = nullptr;
    tmp.s3.descriptorCount = 0;

    const size_t codeCount = static_cast<size_t>(s3src->codeCount);
    tmp.s3.originDescriptors = static_cast<char*>(calloc(codeCount + 1, 7));
    if (tmp.s3.originDescriptors == nullptr) {
        WriteLog("%s alloc for s3des->originDescriptors error\n", LOG_E);
        *s3des = tmp.s3;
        s3des->originDescriptors = nullptr;
        tmp.s3 = Section3Info{};
        return -1;
    }
    if (codeCount > 0) memcpy(tmp.s3.originDescriptors, s3src->originDescriptors, codeCount * 7);

    for (const DescriptorItem* src : items) {
        DescriptorItem* p = static_cast<DescriptorItem*>(malloc(sizeof(DescriptorItem)));
        if (p == nullptr) {
            WriteLog("%s alloc for pdesDes error\n", LOG_E);
            free(tmp.s3.originDescriptors);
            free_items(tmp.s3.pdescriptorHead);
            *s3des = tmp.s3;
            s3des->originDescriptors = nullptr;
            s3des->pdescriptorHead = s3des->pdescriptorTail = nullptr;
            s3des->descriptorCount = 0;
            tmp.s3 = Section3Info{};
            return -1;
        }
        *p = *src;
        p->next = nullptr;
        insert_into_descriptor_list(p, &tmp.s3);
    }
    tmp.release_into(s3des);
    return 0;
}

VORENK_API void free_sec3(Section3Info* s3) {
    if (s3 == nullptr) return;
    free(s3->originDescriptors);
    free_items(s3->pdescriptorHead);
    *s3 = Section3Info{};
}

VORENK_API void free_sec3_descriptor_list(Section3Info* s3) {
    if (s3 == nullptr) return;
    free_items(s3->pdescriptorHead);
    s3->pdescriptorHead = nullptr;
    s3->pdescriptorTail = nullptr;
    s3->descriptorCount = 0;
}

}  // extern "C"
