// What a Table B unit says about how a value is coded, and descriptor texts
// read as numbers; shared by expansion, the plan and the table lookups.
#ifndef VORENK_UNITS_H
#define VORENK_UNITS_H

#include <string.h>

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

}  // namespace vorenk

#endif
