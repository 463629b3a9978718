/*
 * tolvex: Line3OfBufr, the "TH" line: air temperature, the maximum and
 * minimum temperature with their times, further temperatures, humidity,
 * the minimum humidity with its time, and vapour pressure.
 *
 * The line keeps no mode, so nothing but the order of the items tells which
 * extreme a time block belongs to: each Reaper takes a time only after its
 * own extreme, so a time lands once, in the word of the extreme before it;
 * an extreme that came without a time does not take the time of the next.
 */
#include "Line3rd.h"

namespace {

/* Whose extreme came last. */
enum { kNone, kMax, kMin, kMinHumidity };

}  // namespace

Line3OfBufr::Line3OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_maxT("012011", true), m_minT("012012", true), m_minH("013007", true),
      m_last(kNone)
{
}

int Line3OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    if (code == "012011") {
        m_last = kMax;
    } else if (code == "012012") {
        m_last = kMin;
    } else if (code == "013007") {
        m_last = kMinHumidity;
    }
    Step s(*this, code, num, str, qc);
    s.Put("012001", Amend(1, K2C), 4, 0);
    s.Put("012011", Amend(1, K2C), 4, 1);
    if (m_last == kMax) {
        s.Time(m_maxT, true, 2);
    }
    s.Put("012012", Amend(1, K2C), 4, 3);
    if (m_last == kMin) {
        s.Time(m_minT, true, 4);
    }
    s.Put("012197", Amend(1), 4, 5);
    s.Put("012016", Amend(1, K2C), 4, 6);
    s.Put("012017", Amend(1, K2C), 4, 7);
    s.Put("012003", Amend(1, K2C), 4, 8);
    s.Put("013003", Keep(), 3, 9);
    s.Put("013007", Keep(), 3, 10);
    if (m_last == kMinHumidity) {
        s.Time(m_minH, true, 11);
    }
    s.Put("013004", Value(-1), 3, 12);
    return 0;
}
