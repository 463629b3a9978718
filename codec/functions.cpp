// Bit-field, text and line utilities shared by the whole codec.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bufr.h"

extern "C" {

// Reads biwith bits that start bitcur bits from the top of *p, and the pair must fit in the byte;
// for example, bitcur 2 with biwith 3 shifts right by 3 and masks with 7.
int nbti(int bitcur, int biwith, unsigned char* p) {
    if (biwith <= 0) return 0;
    return (*p >> (8 - bitcur - biwith)) & ((1 << biwith) - 1);
}

// Keeps the bits of *p below the first bitcur and lifts them to the top of a biwith-bit result,
// shifting left by the number of bits still to come from later bytes.
int lbti(int bitcur, int biwith, unsigned char* p) {
    unsigned v = static_cast<unsigned>(*p) & (0xFFu >> bitcur);
    int shift = biwith + bitcur - 8;
    return shift >= 0 ? static_cast<int>(v << shift) : static_cast<int>(v >> -shift);
}

// Returns the top biwith bits of *p, which is the tail of a value that spans bytes; bitcur is
// ignored because a tail always starts at bit 0.
int rbti(int /*bitcur*/, int biwith, unsigned char* p) {
    if (biwith <= 0) return 0;
    return *p >> (8 - biwith);
}

// Reads n bits (at most 32), most significant first, starting at bit offset bits from p. For
// example, bits 5 with n 10 takes the low 3 bits of byte 0 shifted left by 7, and then the top 7
// bits of byte 1.
int nbits2int(unsigned char* p, int bits, int n) {
    if (p == nullptr || n <= 0 || bits < 0) return 0;
    if (n > 32) n = 32;
    unsigned char* b = p + bits / 8;
    int c = bits % 8;
    if (n < 8 - c) return nbti(c, n, b);
    unsigned r = 0;
    for (;;) {
        r += static_cast<unsigned>(lbti(c, n, b));
        // n now counts the bits still needed after this byte, and while more than 7 remain the
        // next byte is taken whole.
        n = n + c - 8;
        ++b;
        if (n > 7) {
            c = 0;
        } else {
            break;
        }
    }
    // When n is 0 here, rbti returns 0 without reading b.
    r += static_cast<unsigned>(rbti(0, n, b));
    return static_cast<int>(r);
}

// Copies bitwidth/8 whole bytes, starting at bit offset curBits, into string and ends it with a
// NUL, so string needs bitwidth/8 + 1 chars; any leftover bits are dropped.
int bin2asc(int curBits, int bitwidth, unsigned char* p, char* string) {
    if (string == nullptr) return -1;
    int n = bitwidth / 8;
    if (p == nullptr || n < 0) n = 0;
    const unsigned char* b = p + (curBits / 8);
    int c = curBits % 8;
    for (int i = 0; i < n; ++i) {
        if (c == 0) {
            string[i] = static_cast<char>(b[i]);
        } else {
            // Off a byte boundary, each output byte joins the low 8-c bits of b[i] with the top c
            // bits of b[i+1], so the byte after the last one is also read.
            string[i] = static_cast<char>(((b[i] << c) | (b[i + 1] >> (8 - c))) & 0xFF);
        }
    }
    string[n] = '\0';
    return 0;
}

// Writes the low w bits of v as '0' and '1', most significant first, with w clamped to 0..32; v 5
// with w 4 gives 0101, and s needs w + 1 chars.
char* binstr_int(int v, int w, char* s) {
    if (s == nullptr) return s;
    if (w < 0) w = 0;
    if (w > 32) w = 32;
    unsigned u = static_cast<unsigned>(v);
    for (int i = 0; i < w; ++i) s[i] = ((u >> (w - 1 - i)) & 1u) ? '1' : '0';
    s[w] = '\0';
    return s;
}

// Writes each of the first w/8 bytes of v as eight digits, and ignores any bits past the last
// whole byte.
char* binstr_char(char* v, int w, char* s) {
    if (s == nullptr) return s;
    int n = (v == nullptr || w < 0) ? 0 : w / 8;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        for (int k = 0; k < 8; ++k) s[i * 8 + k] = ((c >> (7 - k)) & 1u) ? '1' : '0';
    }
    s[n * 8] = '\0';
    return s;
}

// Writes six digits: the top 2 bits of the first byte, its low 6 bits padded to two digits, and
// the second byte padded to three; 0x41 0x0C gives 101012, which with the NUL fills 7 bytes.
void transform_code(unsigned char* pqian, char* codestr) {
    snprintf(codestr, 7, "%d%02d%03d", pqian[0] >> 6, pqian[0] & 0x3F, pqian[1]);
}

// src[0] is checked even when len is 0 or 1, so a lone sign counts as numeric.
int is_numeric(const char* src, int len) {
    if (src == nullptr) return 0;
    char c = src[0];
    if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) return 0;
    for (int i = 1; i < len; ++i) {
        if (src[i] < '0' || src[i] > '9') return 0;
    }
    return 1;
}

// An empty begin matches any src, because strncmp over 0 chars returns 0.
int begin_with(char* src, char* begin) {
    if (src == nullptr || begin == nullptr) return 0;
    size_t n = strlen(begin);
    return strncmp(src, begin, n) == 0 ? 1 : 0;
}

// Cuts trailing spaces in place by writing NULs and returns a pointer past the leading spaces;
// only ' ' is stripped, not tabs.
char* trim(char* src) {
    if (src == nullptr) return src;
    size_t n = strlen(src);
    while (n > 0 && src[n - 1] == ' ') src[--n] = '\0';
    while (*src == ' ') ++src;
    return src;
}

void delete_blank(char* src) {
    if (src == nullptr) return;
    char* d = src;
    for (char* s = src; *s != '\0'; ++s) {
        if (*s != ' ') *d++ = *s;
    }
    *d = '\0';
}

// Splits src in place at commas into at most max fields and returns their count. A field is quoted
// only when its quote directly follows a comma, and it then runs to the next quote-comma pair, so
// a,"b,c",d yields a, b,c and d.
int csvsplit(char* src, char** fields, int max) {
    if (src == nullptr || fields == nullptr) return 0;
    char* cur = trim(src);
    int n = 0;
    for (;;) {
        char* sep;
        char* start = cur;
        if (*cur == '"') {
            sep = strstr(cur + 1, "\",");
            if (sep == nullptr) break;
            *sep = '\0';
            start = cur + 1;
            sep += 1;  // the comma after the closing quotation mark
        } else {
            sep = strchr(cur, ',');
            if (sep == nullptr) break;
        }
        *sep = '\0';
        // Once max fields are stored, max is returned and the rest of the line is dropped.
        if (n >= max) return max;
        fields[n++] = trim(start);
        cur = sep + 1;
    }
    // The rest of the line is the last field.
    if (*cur == '"') {
        // A quoted last field loses its opening quote and its final quote.
        ++cur;
        char* last = strrchr(cur, '"');
        if (last != nullptr) *last = '\0';
    }
    if (n >= max) return n;
    // This field is not trimmed at its start, and empty input or a trailing comma still yields one
    // empty last field.
    fields[n++] = cur;
    return n;
}

// Splits source in place into at most num tokens at any char of seperate, stores them in pv and
// returns the count; tabs, CRs and newlines become spaces first, and each token loses leading
// spaces but not trailing ones.
int get_token_with_num(unsigned char* source, unsigned char** pv, char* seperate, int num) {
    if (source == nullptr || pv == nullptr || seperate == nullptr || num <= 0) return 0;
    for (unsigned char* s = source; *s != '\0'; ++s) {
        if (*s == '\t' || *s == '\n' || *s == '\r') *s = ' ';
    }
    char* s = reinterpret_cast<char*>(source);
    if (seperate[0] != '\0') {
        while (*s == seperate[0]) ++s;
    }
    int n = 0;
    char* save = nullptr;
    for (char* tok = strtok_r(s, seperate, &save); tok != nullptr && n < num;
         tok = strtok_r(nullptr, seperate, &save)) {
        while (*tok == ' ') ++tok;
        pv[n++] = reinterpret_cast<unsigned char*>(tok);
    }
    return n;
}

int is_missing_string(const unsigned char* s, int len) {
    if (s == nullptr || len < 1) return 1;
    for (int i = 0; i < len; ++i) {
        if (s[i] != 0xFF) return 0;
    }
    return 1;
}

// Stores one line without its newline, at most maxN-1 chars plus a NUL, and returns its length; an
// empty line and end of file both give 0.
int read_line(FILE* file, char* line, int maxN) {
    if (file == nullptr || line == nullptr) return -1;
    if (maxN < 1) return 0;
    int n = 0;
    int c = 0;
    while (n < maxN - 1 && (c = fgetc(file)) != EOF && c != '\n') line[n++] = static_cast<char>(c);
    // This also holds for a line of exactly maxN-1 chars, whose newline the drain then reads; with
    // maxN 1 a whole line is skipped.
    if (n == maxN - 1 && c != '\n' && c != EOF) {
        // The line was cut: drop the rest of it.
        while ((c = fgetc(file)) != EOF && c != '\n') {
        }
    }
    line[n] = '\0';
    return n;
}

}  // extern "C"
