/*
 * tolvex: Line1OfRadi.
 *
 * Words: 0 IIiii, 1 date and time (year, MM, DD, HH, MM, "00"), 2 latitude
 * DDMMSS, 3 longitude DDDMMSS. The report prints word 1 at the head of the
 * following line. The quality marks of this line never change: no append
 * carries a quality code.
 */
#include "RadiLine1.h"

Line1OfRadi::Line1OfRadi(const std::string& id, unsigned count) : LineOfBufr(id, count), m_timeOk(false)
{
}

int Line1OfRadi::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* /*qc*/)
{
    Step s(*this, code, num, str, nullptr);
    s.Put("001001", Keep(), 2, 0);
    s.Put("001002", Keep(), 3, 0);
    if (!m_timeOk) {
        if (s.Is("004001")) {
            s.Append(1, s.t());
        }
        s.Put("004002", Keep(), 2, 1);
        s.Put("004003", Keep(), 2, 1);
        s.Put("004004", Keep(), 2, 1);
        s.Put("004005", Keep(), 2, 1);
        if (s.Is("004006")) {
            s.Append(1, "00");  // whatever the value
            m_timeOk = true;
        }
    }
    if (s.Is("005001")) {
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(5, 2);
    }
    if (s.Is("006001")) {
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(6, 3);
    }
    return 0;
}
