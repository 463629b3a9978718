// Writes the values of a decoded message, one line per walk callback, in the
// text layout of the reference decodes kept beside the real test messages.
#ifndef VORENK_TESTS_REFDUMP_H
#define VORENK_TESTS_REFDUMP_H

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bufr.h"

namespace refdump {

// An all-0xFF text of at least one byte prints as MISSING. Otherwise trailing blanks and NULs are
// dropped and the rest is quoted, with backslash doubled and bytes outside 0x20 to 0x7E written as
// \xHH. For example, "AB\t " becomes "AB\x09" in quotes. A zero length gives an empty quoted
// string.
inline std::string text_value(const char* cval, int len) {
    bool allFF = len > 0;
    for (int i = 0; i < len; ++i) {
        if (static_cast<unsigned char>(cval[i]) != 0xFF) allFF = false;
    }
    if (allFF) return "MISSING";
    while (len > 0 && (cval[len - 1] == ' ' || cval[len - 1] == '\0')) --len;
    std::string out = "\"";
    for (int i = 0; i < len; ++i) {
        unsigned char c = static_cast<unsigned char>(cval[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

inline std::string number_value(double v, const DescriptorItem* d) {
    // The missing value is all ones in the item's width: a width of 16 gives 2^16 - 1 = 65535.
    // Values within 1e-9 of it print as MISSING.
    double missing = ldexp(1.0, d->width) - 1.0;
    if (fabs(v - missing) < 1e-9) return "MISSING";
    char buf[400];
    // A positive scale sets the number of decimals, so a scale of 2 prints 273.15. Zero or
    // negative scales print no decimals.
    snprintf(buf, sizeof buf, "%.*f", d->power > 0 ? d->power : 0, v);
    return buf;
}

// This is the walk callback. A replication item (code starting with '1') writes its factor under
// the factor descriptor chosen by factor width: 1 bit gives 031000, 8 bits give 031001, any other
// width gives 031002. For other items, value[n - 1] is the element itself, and when n is 2,
// value[0] is its associated field.
inline int collect(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes, int si,
                   void* pother) {
    std::string& out = *static_cast<std::string*>(pother);
    char head[32];
    if (pdes->code[0] == '1') {
        const char* factor = pdes->width == 1 ? "031000" : pdes->width == 8 ? "031001" : "031002";
        snprintf(head, sizeof head, "%d\t%s\t", si, factor);
        out += head;
        out += std::to_string(static_cast<long long>(value[0]));
        out += "\n";
        return 0;
    }
    snprintf(head, sizeof head, "%d\t%s\t", si, pdes->code);
    out += head;
    double v = value[n - 1];
    out += cval != nullptr ? text_value(cval, cvallen) : number_value(v, pdes);
    if (n == 2) {
        out += "\tassoc=";
        out += std::to_string(static_cast<unsigned long long>(value[0]));
    }
    out += "\n";
    return 0;
}

// Appends the message's header line and its value lines; the walk result.
inline int dump_message(BufrMessage* m, int number, std::string* out) {
    *out += "# message " + std::to_string(number) + " subsets " +
            std::to_string(m->sec3.subsetCount) + "\n";
    // The walk's return code passes through unchanged, so a failed decode reaches the caller after
    // the header line has already been written.
    return process_bufrsec4(&m->sec4, &m->sec3, collect, out);
}

}  // namespace refdump

#endif
