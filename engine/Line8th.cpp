/*
 * tolvex: Line8OfBufr, the "CW" line: a visibility value, cloud cover and
 * amounts, cloud base, cloud types, present weather with its period, past
 * weather and the state of the ground.
 */
#include "Line8th.h"

namespace {

/* The first cloud types go side by side into one word as decoded, the
 * next ones as 3-character groups into another; the rest are dropped. */
const int kPlainCloudTypes = 3;
const int kAllCloudTypes = 11;

}  // namespace

Line8OfBufr::Line8OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_repeatNum(0), m_occa()
{
}

int Line8OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    TrackMode(m_flag, code, num, str, "004025");
    TrackMode(m_flag, code, num, str, "008023");
    Step s(*this, code, num, str, qc);
    s.Put("020001", Value(-2), 4, 0, m_flag == 0);
    if (s.Is("020010") || s.Is("020051")) {
        s.SetT(GetCloudAge(s.t()));
        s.PutT(3, s.Is("020010") ? 1 : 2);
    }
    s.Put("020011", Keep(), 3, 3);
    s.Put("020013", Keep(), 5, 4);
    if (s.Is("020012")) {
        if (m_repeatNum < kPlainCloudTypes) {
            s.Append(6, s.t());
            ++m_repeatNum;
        } else if (m_repeatNum < kAllCloudTypes) {
            s.PutT(3, 5);
            ++m_repeatNum;
        }
    }
    if (s.Put("020003", Keep(), 2, 7)) {
        m_occa.Prepare();
    }
    if (s.Is("004025") && m_occa.able()) {
        s.SetT(GetTimeCycle(s.t()));
        s.PutT(2, 8);
        m_occa.Done();
    }
    s.Put("020004", Keep(), 1, 9);
    s.Put("020005", Keep(), 1, 10);
    s.Put("020062", Keep(), 2, 11);
    return 0;
}

int Line8OfBufr::Attachment()
{
    AppendWord(6, FormatOut("/", 3, '0'), "///");
    return 0;
}
