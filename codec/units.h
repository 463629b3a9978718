// What a Table B unit says about how a value is coded, descriptor texts read
// as numbers, the width rules of a data field and the text slot of a decoded
// value; shared by expansion, the plan, decoding, the walk, the encoder, the
// printer, the templates and the table lookups.
#ifndef VORENK_UNITS_H
#define VORENK_UNITS_H

#include <math.h>
#include <string.h>

#include "bufr.h"

namespace vorenk {

enum class UnitClass { Plain, Text, CodeFlag };

// A unit containing "CCITT IA5" is text; one containing "Code table" or
// "Flag table" a code or flag table; anything else a plain number.
inline UnitClass unit_class(const char* unit) {
    // Most units ("K", "Pa", "m s-1") hold neither capital: no search needed.
    if (strchr(unit, 'C') == nullptr && strchr(unit, 'F') == nullptr) return UnitClass::Plain;
    if (strstr(unit, "CCITT IA5") != nullptr) return UnitClass::Text;
    if (strstr(unit, "Code table") != nullptr || strstr(unit, "Flag table") != nullptr)
        return UnitClass::CodeFlag;
    return UnitClass::Plain;
}

// Value of the decimal digits at s (n of them), or -1 when one is not a digit.
inline int digits_value(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return -1;
        v = v * 10 + static_cast<int>(d);
    }
    return v;
}

// A descriptor text of exactly six digits.
inline bool is_six_digits(const char* s) { return digits_value(s, 6) >= 0 && s[6] == '\0'; }

inline bool is_element(const DescriptorItem* d) { return d->code[0] == '0'; }
inline bool is_replication(const DescriptorItem* d) { return d->code[0] == '1'; }

// A double as an int without undefined behaviour: NaN gives 0, values
// outside the int range the nearest bound.
inline int to_int_clamped(double v) {
    if (isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Data fields must be readable: numbers take 1 to 32 bits, texts whole
// octets (fewer than TEXT_SLOT_STRIDE of them, the limit of the length part
// of a text slot); an associated field 0 to 32 bits. Scales stay within
// +-MAX_SCALE so that powers of ten stay exact enough and tables bounded.
constexpr int TEXT_SLOT_STRIDE = 1000;
constexpr int MAX_SCALE = 99;
inline bool field_width_ok(bool text, int width, int infrowidth) {
    if (infrowidth < 0 || infrowidth > 32) return false;
    return text ? (width > 0 && width % 8 == 0 && width / 8 < TEXT_SLOT_STRIDE)
                : (width >= 1 && width <= 32);
}
inline bool scale_ok(int power) { return power >= -MAX_SCALE && power <= MAX_SCALE; }

// The value slot of a text holds index x TEXT_SLOT_STRIDE + length, the index
// being the text's entry in cvals.
inline double text_slot(int index, size_t length) {
    return static_cast<double>(index) * TEXT_SLOT_STRIDE + static_cast<double>(length);
}
// Reads a text slot back; false when it names no entry of `texts` entries.
inline bool text_of_slot(double v, int texts, int* index, int* length) {
    if (!(v >= 0.0) || v >= 2147483647.0) return false;
    int iv = static_cast<int>(v);
    if (iv / TEXT_SLOT_STRIDE > texts - 1) return false;
    *index = iv / TEXT_SLOT_STRIDE;
    *length = iv % TEXT_SLOT_STRIDE;
    return true;
}

}  // namespace vorenk

#endif
