/*
 * tolvex: the minute-rainfall lines Line10OfBufr (every value) and
 * Line10OfBufrForHour (the hour's "013011" amounts). Both append tenths of
 * a millimetre to word 0 side by side, without width or separator; both
 * convert before they look at the code, so character data is refused
 * whatever its code.
 */
#include "Line10th.h"

Line10OfBufr::Line10OfBufr(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line10OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                           const char* qc)
{
    Step s(*this, code, num, str, qc);
    s.Append(0, s.Convert(Value(1)));
    return 0;
}

Line10OfBufrForHour::Line10OfBufrForHour(const std::string& id, unsigned count)
    : LineOfBufr(id, count)
{
}

int Line10OfBufrForHour::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                  const char* qc)
{
    Step s(*this, code, num, str, qc);
    const std::string tenths = s.Convert(Value(1));
    if (s.Is("013011")) {
        s.Append(0, tenths);
    }
    return 0;
}
