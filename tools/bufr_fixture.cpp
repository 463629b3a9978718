/*
 * bufr_fixture: turns a fixture description (format in tests/support/fixture.h)
 * into a BUFR file through the codec's encoder.
 *
 *   bufr_fixture [-b BASEDIR] DESCRIPTION.txt OUTPUT.bufr
 *
 * BASEDIR is the codec's base directory (the one holding bufrtables/); it
 * defaults to "..", as for the other programs of the project.
 */
#include "bufr.h"
#include "fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* base = "..";
    int argi = 1;
    if (argi + 1 < argc && strcmp(argv[argi], "-b") == 0) {
        base = argv[argi + 1];
        argi += 2;
    }
    if (argc - argi != 2) {
        fprintf(stderr, "usage: %s [-b BASEDIR] DESCRIPTION.txt OUTPUT.bufr\n", argv[0]);
        return 2;
    }
    int r = bufr_init(base);
    if (r < BUFR_SKIP) {
        fprintf(stderr, "bufr_fixture: cannot load the tables under %s/bufrtables (%d)\n", base, r);
        return 1;
    }
    std::vector<unsigned char> bytes;
    std::string error;
    r = vorenk::fixture::file_to_bufr(argv[argi], &bytes, &error);
    bufr_end();
    if (r < BUFR_SKIP) {
        fprintf(stderr, "bufr_fixture: %s: %s (%d)\n", argv[argi], error.c_str(), r);
        return 1;
    }
    FILE* fp = fopen(argv[argi + 1], "wb");
    if (fp == nullptr) {
        fprintf(stderr, "bufr_fixture: cannot write %s\n", argv[argi + 1]);
        return 1;
    }
    size_t n = fwrite(bytes.data(), 1, bytes.size(), fp);
    if (fclose(fp) != 0 || n != bytes.size()) {
        fprintf(stderr, "bufr_fixture: cannot write %s\n", argv[argi + 1]);
        remove(argv[argi + 1]);
        return 1;
    }
    return 0;
}
