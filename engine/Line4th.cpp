/*
 * tolvex: Line4OfBufr, the "RE" line: precipitation over 1, 3, 6, 12 and
 * 24 hours, the first period ("004024") and evaporation.
 */
#include "Line4th.h"

Line4OfBufr::Line4OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_isDone(false)
{
}

int Line4OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    TrackMode(m_flag, code, num, str, "004024");
    Step s(*this, code, num, str, qc);
    s.Put("013019", Value(1), 4, 0);
    // Amounts over several hours show a trace as ",".
    static const char* const kLonger[] = {"013020", "013021", "013022", "013023"};
    for (int i = 0; i < 4; ++i) {
        if (s.Is(kLonger[i])) {
            s.SetT(GetRainFallNum(s.Convert(Value(1)), 1));
            s.PutT(5, 1 + i);
        }
    }
    // The first period, as decoded and times 10.
    if (s.Is("004024") && !m_isDone) {
        s.PutT(2, 5);
        s.Put(nullptr, Value(1), 5, 6);
        m_isDone = true;
    }
    s.Put("013033", Value(1), 4, 7, m_flag == -1);
    return 0;
}
