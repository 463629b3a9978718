/*
 * tolvex: Line2OfAcidRain.
 *
 * Words: 0 date (year, MM, DD, "000000"), 1 sampling start DDHHMM, 2
 * sampling end DDHHMM, 3 precipitation, 4 and 13 temperatures, 5-8 and 14-17
 * pH, 9-12 and 18-21 conductivity, 22-25 winds (compass name then speed), 26
 * weather codes, 27 indicator word. The quality marks of this line never
 * change: no append carries a quality code.
 */
#include "AcidRainLine2.h"

namespace {

/* Word of the k-th pH reading (1..8), or -1 past the eighth. */
int PhWord(int k)
{
    if (k >= 1 && k <= 4) {
        return 4 + k;
    }
    if (k >= 5 && k <= 8) {
        return 9 + k;
    }
    return -1;
}

/* Word of the k-th conductivity reading (1..8), or -1 past the eighth. */
int ConductivityWord(int k)
{
    if (k >= 1 && k <= 4) {
        return 8 + k;
    }
    if (k >= 5 && k <= 8) {
        return 13 + k;
    }
    return -1;
}

/* Word of the k-th wind observation (1..4), or -1 past the fourth. */
int WindWord(int k)
{
    return (k >= 1 && k <= 4) ? 21 + k : -1;
}

}  // namespace

Line2OfAcidRain::Line2OfAcidRain(const std::string& id, unsigned count)
    : LineOfBufr(id, count),
      m_flag(0),
      m_timeNum(kDate),
      m_timeOk(false),
      m_tempOk(false),
      m_dropFlag(false),
      m_PhNum(1),
      m_kNum(1),
      m_DirecNum(1),
      m_speedNum(1),
      weatherTest()
{
}

bool Line2OfAcidRain::GetDropFlag()
{
    return m_dropFlag;
}

int Line2OfAcidRain::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                              const char* /*qc*/)
{
    // A new station record starts the date stages and the winds again; the
    // readings, the weather codes and the words keep what they hold.
    if (code == "001101") {
        m_flag = 0;
        m_timeNum = kDate;
        m_tempOk = false;
        m_DirecNum = 1;
        m_speedNum = 1;
    }
    TrackMode(m_flag, code, num, str, "008023");

    Step s(*this, code, num, str, nullptr);
    FillTimes(s);
    if (s.Put("013011", Value(1), 5, 3)) {
        m_dropFlag = true;
    }
    FillReadings(s);
    return 0;
}

void Line2OfAcidRain::FillTimes(Step& s)
{
    if (m_timeNum == kDate) {
        if (s.Is("004001")) {
            s.Append(0, s.t());
        }
        s.Put("004002", Keep(), 2, 0);
        // The day closes the date, once: a later record that starts the
        // stages again finds the date complete and moves straight on,
        // without a second "000000".
        if (s.Put("004003", Keep(), 2, 0) && !m_timeOk) {
            s.Append(0, "000000");
            m_timeOk = true;
        }
        if (m_timeOk) {
            m_timeNum = kDateDone;
        }
    }
    if (m_timeNum == kDateDone && s.Is("004001")) {
        m_timeNum = kStart;
    }
    if (m_timeNum == kStart) {
        s.Put("004003", Keep(), 2, 1);
        s.Put("004004", Keep(), 2, 1);
        if (s.Put("004005", Keep(), 2, 1)) {
            m_timeNum = kStartDone;
        }
    }
    if (m_timeNum == kStartDone && s.Is("004001")) {
        m_timeNum = kEnd;
    }
    if (m_timeNum == kEnd) {
        s.Put("004003", Keep(), 2, 2);
        s.Put("004004", Keep(), 2, 2);
        s.Put("004005", Keep(), 2, 2);
    }
}

void Line2OfAcidRain::FillReadings(Step& s)
{
    // One row per reading. A counter past its words takes no row: the
    // reading is neither converted nor placed, and the counter stays.
    if (s.Is("012001")) {
        s.Put(nullptr, Similar(1, K2C), 3, m_tempOk ? 13 : 4);
        m_tempOk = !m_tempOk;
    } else if (s.Is("013080")) {
        if (s.Put(nullptr, Value(2), 4, PhWord(m_PhNum), PhWord(m_PhNum) >= 0)) {
            ++m_PhNum;
        }
    } else if (s.Is("013081")) {
        if (s.Put(nullptr, Value(5), 5, ConductivityWord(m_kNum), ConductivityWord(m_kNum) >= 0)) {
            ++m_kNum;
        }
    } else if (s.Is("011001")) {
        s.SetT(GetWindDirecValue(s.num(), s.str()));
        if (s.PutT(3, WindWord(m_DirecNum))) {
            ++m_DirecNum;
        }
    } else if (s.Is("011002")) {
        if (s.Put(nullptr, Value(1), 3, WindWord(m_speedNum), WindWord(m_speedNum) >= 0)) {
            ++m_speedNum;
        }
    } else if (s.Is("020192")) {
        weatherTest += FormatOut(s.t(), 2, '0');
    } else if (s.Is("002203")) {
        s.Append(26, FormatOutLeft(weatherTest, 8, '0'));
        s.Append(27, s.t());
    } else if (s.Is("002204")) {
        s.Append(27, "1");  // whatever the value
    } else if (s.Is("002205")) {
        s.Append(27, GetAcidRainIndicator(s.t()));
    } else if (s.Is("002206")) {
        s.Append(27, s.t());
    }
}
