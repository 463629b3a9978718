/*
 * tolvex: Line5OfBufr, the "WI" line: 2-minute, 10-minute and instantaneous
 * wind, the maximum and the extreme wind of the hour with their times, and
 * the extreme winds over 6 and 12 hours.
 *
 * The minute period ("004025") and the hour period ("004024") choose the
 * words; writing the time of the maximum wind opens the words of the
 * extreme wind of the hour (hour period 1). Each Reaper takes a time only
 * after its own extreme, and the extreme wind's only in hour period 1, so
 * the time of a 6- or 12-hour extreme never lands in the hour's time word;
 * hours and minutes go only to the extreme that came last.
 */
#include "Line5th.h"

Line5OfBufr::Line5OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_maxW("011042", true), m_extW("011046", true), m_0M2M10M(0),
      m_1H6H12H(0), m_last(0)
{
}

int Line5OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    TrackMode(m_0M2M10M, code, num, str, "004025");
    TrackMode(m_1H6H12H, code, num, str, "004024");
    if (code == "011042") {
        m_last = 1;
    } else if (code == "011046") {
        m_last = m_1H6H12H == 1 ? 2 : 0;
    }
    Step s(*this, code, num, str, qc);
    s.Put("011001", Keep(), 3, 0, m_0M2M10M == -2);
    s.Put("011002", Value(1), 3, 1, m_0M2M10M == -2);
    s.Put("011001", Keep(), 3, 2, m_0M2M10M == -10);
    s.Put("011002", Value(1), 3, 3, m_0M2M10M == -10);
    s.Put("011010", Keep(), 3, 4, m_1H6H12H == -1);
    s.Put("011042", Value(1), 3, 5, m_1H6H12H == -1);
    if (m_last == 1 && s.Time(m_maxW, true, 6)) {
        m_1H6H12H = 1;
    }
    s.Put("011001", Keep(), 3, 7, m_0M2M10M == 0);
    s.Put("011002", Value(1), 3, 8, m_0M2M10M == 0);
    s.Put("011010", Keep(), 3, 9, m_1H6H12H == 1);
    s.Put("011046", Value(1), 3, 10, m_1H6H12H == 1);
    if (m_last == 2) {
        s.Time(m_extW, m_1H6H12H == 1, 11);
    }
    s.Put("011046", Value(1), 3, 12, m_1H6H12H == -6);
    s.Put("011010", Keep(), 3, 13, m_1H6H12H == -6);
    s.Put("011046", Value(1), 3, 14, m_1H6H12H == -12);
    s.Put("011010", Keep(), 3, 15, m_1H6H12H == -12);
    return 0;
}
