/*
 * tolvex: Line6OfBufr, the "DT" line: two sets of surface temperatures
 * (current, maximum and minimum with their times), the 12-hour ground
 * minimum and eight soil temperatures.
 *
 * The first set fills words 0 to 4; once the time of its minimum is written
 * the line switches to the second set (words 14 to 18). Every section starts
 * in mode 1 (current value); "008023" switches to maximum (2) or minimum (3).
 * A set's Reapers take times only while that set is being filled and only
 * after their own extreme, so the time that closes the first set never
 * reaches the second set's minimum, and a time of the second set never
 * reaches the first set's words. Hours and minutes go only to the extreme
 * that came last, so a maximum without a time does not take the minimum's.
 */
#include "Line6th.h"

namespace {

const unsigned kFirstSet = 0;
const unsigned kSecondSet = 14;
const unsigned kSoilWords = 8;
const int kFirstSoilWord = 6;

/* Whose extreme came last. */
enum { kNoExtreme, kFirstMax, kFirstMin, kSecondMax, kSecondMin };

}  // namespace

Line6OfBufr::Line6OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_count(0), m_switch(kFirstSet), m_dmaxT("012061", true),
      m_dminT("012061", true), m_cmaxT("012061", true), m_cminT("012061", true), m_last(kNoExtreme)
{
}

int Line6OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    if (TrackMode(m_flag, code, num, str, "008023") && code == "002201") {
        m_flag = 1;  // a section starts with current values
    }
    const bool first = m_switch == kFirstSet;
    if (code == "012061" && m_flag == 2) {
        m_last = first ? kFirstMax : kSecondMax;
    } else if (code == "012061" && m_flag == 3) {
        m_last = first ? kFirstMin : kSecondMin;
    }
    Step s(*this, code, num, str, qc);
    const Conv amended = Amend(1, K2C);
    const int set = static_cast<int>(m_switch);
    s.Put("012061", amended, 4, set, m_flag == 1);
    s.Put("012061", amended, 4, set + 1, m_flag == 2);
    if (m_last == kFirstMax) {
        s.Time(m_dmaxT, m_flag == 2 && first, 2);
    }
    s.Put("012061", amended, 4, set + 3, m_flag == 3);
    if (m_last == kFirstMin && s.Time(m_dminT, m_flag == 3 && first, 4)) {
        m_switch = kSecondSet;
    }
    s.Put("012013", amended, 4, 5);
    // Soil temperatures: one word each; those beyond the eighth are dropped
    // (after conversion, so character data is refused for every one).
    if (s.Is("012030")) {
        s.Convert(amended);
        if (m_count < kSoilWords) {
            s.PutT(4, kFirstSoilWord + static_cast<int>(m_count));
            ++m_count;
        }
    }
    const bool second = m_switch == kSecondSet;
    if (m_last == kSecondMax) {
        s.Time(m_cmaxT, m_flag == 2 && second, 16);
    }
    if (m_last == kSecondMin) {
        s.Time(m_cminT, m_flag == 3 && second, 18);
    }
    return 0;
}
