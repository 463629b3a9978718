/*
 * tolvex: Line2OfBufr, the "PP" line: station and sea-level pressure, the
 * 3- and 24-hour changes, and the maximum and minimum pressure with their
 * times. The statistic mode ("008023") decides which pressure word an
 * "010004" value belongs to and which time a time block gives. Each Reaper
 * takes a time only after its own extreme, once: a time block before any
 * maximum is nobody's, and a local time after a block-given time is not
 * added to it. Hours and minutes go only to the extreme that came last, so
 * a maximum without a time does not take the minimum's.
 */
#include "Line2nd.h"

Line2OfBufr::Line2OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_maxT("010004", true), m_minT("010004", true), m_last(0)
{
}

int Line2OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    TrackMode(m_flag, code, num, str, "008023");
    if (code == "010004" && (m_flag == 2 || m_flag == 3)) {
        m_last = m_flag;
    }
    Step s(*this, code, num, str, qc);
    s.Put("010004", Value(-1), 5, 0, m_flag == 0);
    s.Put("010051", Value(-1), 5, 1);
    s.Put("010061", Amend(-1), 4, 2);
    s.Put("010062", Amend(-1), 4, 3);
    s.Put("010004", Value(-1), 5, 4, m_flag == 2);
    if (m_last != 3) {
        s.Time(m_maxT, m_flag == 2, 5);
    }
    s.Put("010004", Value(-1), 5, 6, m_flag == 3);
    if (m_last != 2) {
        s.Time(m_minT, m_flag == 3, 7);
    }
    return 0;
}
