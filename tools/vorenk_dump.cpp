// Decodes one BUFR file and prints it.
#include <stdio.h>

#include "bufr.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE.bufr [BASE]\n", argv[0]);
        return 2;
    }
    int r = bufr_init(argc > 2 ? argv[2] : "..");
    if (r < -5) {
        fprintf(stderr, "cannot load the tables (%d)\n", r);
        return 1;
    }
    BufrMessage msg;
    r = bufrdec_file(argv[1], &msg);
    if (r < -5) {
        fprintf(stderr, "decoding failed (%d)\n", r);
        free_bufrmsg(&msg);
        bufr_end();
        return 1;
    }
    print_bufrmsg(&msg, NULL);
    free_bufrmsg(&msg);
    bufr_end();
    return 0;
}
