/*
 * vorenk_dump: decodes BUFR files and prints every message they hold.
 *
 *   vorenk_dump [-b BASEDIR] FILE...
 *
 * BASEDIR is the codec's base directory, the one holding bufrtables/ (and
 * log/, created when missing, for the codec's daily log). Without -b the
 * tables are looked for in the current directory, its parent, and the
 * project folder the program was built in.
 *
 * Messages are decoded and printed one after another; only the file's bytes
 * and the message being printed are held at a time.
 *
 * Exit status: 0 every message of every file decoded and printed; 1 a file
 * could not be read or a message failed (each said on standard error, the
 * other messages are still printed); 2 usage error or no tables.
 */
#include "bufr.h"
#include "bufrdec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage: vorenk_dump [-b BASEDIR] FILE...\n"
    "Decodes each BUFR FILE (bare messages or WMO bulletins, one or several per file)\n"
    "and prints every message to standard output; failures go to standard error.\n"
    "  -b BASEDIR  folder holding bufrtables/ (default: ., .., or the project folder)\n"
    "  -h, --help  this text\n"
    "Exit status: 0 all decoded, 1 some file or message failed, 2 usage or tables.\n";

/* What a codec status means, in words. */
const char* StatusText(int status)
{
    switch (status) {
    case BUFR_E_OPEN_FILE_FAIL: return "the file cannot be opened or read";
    case BUFR_E_ALLOCATE_MEMORY_FAIL: return "out of memory";
    case BUFR_E_NULL_POINTER: return "missing argument";
    case BUFR_E_HEAD_NOT_NUMERIC: return "the bulletin envelope does not start with its 8-digit length";
    case BUFR_E_OUT_OF_ARRAY_INDEX: return "a value lies outside its array";
    case BUFR_E_SECLEN_LE0: return "a section length is zero or negative";
    case BUFR_E_LOAD_TABLEB_FAIL: return "Table B cannot be loaded";
    case BUFR_E_LOAD_TABLED_FAIL: return "Table D cannot be loaded";
    case BUFR_E_SETDES_NOT_FOUND: return "a sequence descriptor is not in Table D";
    case BUFR_E_ELEDES_NOT_FOUND: return "an element descriptor is not in Table B";
    case BUFR_E_DELAY_REP_FACTOR_TOO_BIG: return "a delayed replication factor is too big";
    case BUFR_E_VALUES_TOO_MANY: return "the message holds too many values";
    case BUFR_E_WRONG_DESCRIPTOR: return "a descriptor is malformed";
    case BUFR_E_DES_NUM_LE0: return "section 3 holds no descriptor";
    case BUFR_E_DES_NUM_TOO_MANY: return "section 3 holds too many descriptors";
    case BUFR_E_BUFR_NOT_FOUND: return "no \"BUFR\" start found";
    case BUFR_E_MSGLEN_TOO_SHORT: return "the message is shorter than its sections say (truncated)";
    case BUFR_E_MALFORMED: return "the message is malformed";
    default: return "decoding failed";
    }
}

bool IsDir(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

/* The folder that holds bufrtables/: ".", "..", or the project folder the
 * program was built in (the parent of the program's folder). */
std::string FindBase()
{
    if (IsDir("bufrtables")) {
        return ".";
    }
    if (IsDir("../bufrtables")) {
        return "..";
    }
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = '\0';
        std::string dir(exe);
        for (int up = 0; up < 3; ++up) {
            std::string::size_type slash = dir.rfind('/');
            if (slash == std::string::npos) {
                break;
            }
            dir.erase(slash);
            if (IsDir(dir + "/bufrtables")) {
                return dir.empty() ? "/" : dir;
            }
        }
    }
    return "";
}

/* Decodes and prints one file; returns 0 when every message decoded. */
int DumpFile(const char* path)
{
    struct stat st;
    if (stat(path, &st) != 0) {
        fprintf(stderr, "vorenk_dump: %s: %s\n", path, strerror(errno));
        return 1;
    }
    if (S_ISDIR(st.st_mode)) {
        fprintf(stderr, "vorenk_dump: %s: is a folder, not a file\n", path);
        return 1;
    }
    if (st.st_size == 0) {
        fprintf(stderr, "vorenk_dump: %s: empty file\n", path);
        return 1;
    }
    std::vector<unsigned char> content(static_cast<size_t>(st.st_size));
    FILE* fp = fopen(path, "rb");
    size_t got = fp != nullptr ? fread(content.data(), 1, content.size(), fp) : 0;
    if (fp != nullptr) {
        fclose(fp);
    }
    if (fp == nullptr || got != content.size()) {
        fprintf(stderr, "vorenk_dump: %s: the file cannot be opened or read\n", path);
        return 1;
    }
    const int len = static_cast<int>(content.size());
    const int count = bufrmsg_num(content.data(), len);
    if (count <= 0) {
        fprintf(stderr, "vorenk_dump: %s: no BUFR message in the file\n", path);
        return 1;
    }
    /* One message at a time: decoded, printed and freed before the next is
     * read, so that only the file's bytes and one message are held. */
    BufrMsgScan scan;
    bufrmsg_scan_start(&scan, content.data(), len);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        int start = 0;
        const int unit = bufrmsg_scan_next(&scan, &start);
        if (unit < BUFR_SKIP) {
            fprintf(stderr,
                    "vorenk_dump: %s: %s (status %d); the messages after it are not read\n",
                    path, StatusText(unit), unit);
            ++failed;
            break;
        }
        if (unit == 0) {
            /* The scan ends before the count of "BUFR" starts does. */
            break;
        }
        BufrMessage msg;
        const int r = bufrdec(content.data() + start, unit, &msg);
        if (r < BUFR_SKIP) {
            fprintf(stderr, "vorenk_dump: %s: message %d of %d: %s (status %d)\n", path, i + 1,
                    count, StatusText(r), r);
            ++failed;
        } else {
            if (count > 1) {
                printf("==== %s: message %d of %d\n", path, i + 1, count);
            }
            fflush(stdout);
            print_bufrmsg(&msg, nullptr);
            fflush(stdout);
        }
        free_bufrmsg(&msg);
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string base;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
            fputs(kUsage, stdout);
            return 0;
        }
        if (strcmp(argv[i], "-b") == 0) {
            if (i + 1 >= argc) {
                fputs("vorenk_dump: -b needs a folder\n", stderr);
                fputs(kUsage, stderr);
                return 2;
            }
            base = argv[++i];
            continue;
        }
        files.push_back(argv[i]);
    }
    if (files.empty()) {
        fputs(kUsage, stderr);
        return 2;
    }
    if (base.empty()) {
        base = FindBase();
        if (base.empty()) {
            fputs("vorenk_dump: cannot find bufrtables/ here, in the parent folder or in the "
                  "project folder; give the folder that holds it with -b\n",
                  stderr);
            return 2;
        }
    }
    /* The codec keeps its daily log in BASEDIR/log; without that folder its
     * log lines would go to standard output, into the dump. */
    std::string logDir = base + "/log";
    if (!IsDir(logDir) && mkdir(logDir.c_str(), 0777) != 0 && !IsDir(logDir)) {
        fprintf(stderr, "vorenk_dump: cannot create the log folder %s: %s\n", logDir.c_str(),
                strerror(errno));
        return 2;
    }
    int r = bufr_init(base.c_str());
    if (r < BUFR_SKIP) {
        fprintf(stderr, "vorenk_dump: cannot load the tables under %s/bufrtables: %s (status %d)\n",
                base.c_str(), StatusText(r), r);
        return 2;
    }
    int status = 0;
    for (const char* f : files) {
        if (DumpFile(f) != 0) {
            status = 1;
        }
    }
    bufr_end();
    return status;
}
