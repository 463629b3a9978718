/*
 * tolvex: Line7OfBufr, the "VV" line: visibility over two averaging
 * periods, the minimum visibility and its time. Each section starts in
 * mode 0, which writes nothing; "004025" (minutes) or "008023" (statistic)
 * set the mode. The minimum's Reaper takes a time only after the minimum,
 * once: a time block before it is nobody's, and a local time after a
 * block-given time is not added to it.
 */
#include "Line7th.h"

Line7OfBufr::Line7OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_minT("020001", true)
{
}

int Line7OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    TrackMode(m_flag, code, num, str, "004025");
    TrackMode(m_flag, code, num, str, "008023");
    Step s(*this, code, num, str, qc);
    s.Put("020001", Keep(), 5, 0, m_flag == -1);
    s.Put("020001", Keep(), 5, 1, m_flag == -10);
    s.Put("020001", Keep(), 5, 2, m_flag == 3);
    s.Time(m_minT, m_flag == 3, 3);
    return 0;
}
