/*
 * tolvex: Line1OfAcidRain.
 *
 * Words: 0 IIiii, 1 DDMM and N/S, 2 DDDMM and E/W, 3 height in tenths of a
 * metre, 4 "1". The quality marks of this line never change: no append
 * carries a quality code.
 */
#include "AcidRainLine1.h"

Line1OfAcidRain::Line1OfAcidRain(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_timeOk(false)
{
}

int Line1OfAcidRain::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                              const char* /*qc*/)
{
    Step s(*this, code, num, str, nullptr);
    s.Put("001001", Keep(), 2, 0);
    s.Put("001002", Keep(), 3, 0);
    // Degrees and minutes of the absolute value, then the hemisphere: a
    // missing value (all bits set) is positive and so gets "N" or "E"; 0
    // gets "S" or "W".
    if (s.Is("005001")) {
        s.Append(1, GetAcidRainLaLoValue(code, num, str));
        s.Append(1, num.m_value > 0 ? "N" : "S");
    }
    if (s.Is("006001")) {
        s.Append(2, GetAcidRainLaLoValue(code, num, str));
        s.Append(2, num.m_value > 0 ? "E" : "W");
    }
    s.Put("007030", Value(1), 6, 3);
    if (s.Is("002001")) {
        s.Append(4, "1");  // whatever the value
    }
    return 0;
}
