/*
 * tolvex: Line1OfBufr, the station line of the hourly surface and hourly
 * rainfall reports: station number, date and time, position, heights, the
 * "002207" indicator and the quality-control words.
 */
#include "Line1st.h"

Line1OfBufr::Line1OfBufr(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_timeOk(false), m_repeatNum(0)
{
}

int Line1OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    Step s(*this, code, num, str, qc);
    const std::string t = s.t();

    // Station number IIiii: the block number carries no quality mark.
    if (s.Is("001001")) {
        AppendWord(0, FormatOut(t, 2, '0'), nullptr);
    }
    s.Put("001002", Keep(), 3, 0);

    // Date and time, closed by the seconds item; later ones are ignored.
    if (!m_timeOk) {
        if (s.Is("004001")) {
            AppendWord(1, t, nullptr);
        }
        if (s.Is("004002") || s.Is("004003") || s.Is("004004") || s.Is("004005")) {
            AppendWord(1, FormatOut(t, 2, '0'), nullptr);
        }
        if (s.Is("004006")) {
            s.Append(1, "00");
            m_timeOk = true;
        }
    }

    if (s.Is("005001")) {
        s.Append(2, FormatOut(GetLaLoValue(code, num, str), 6, '0'));
    }
    if (s.Is("006001")) {
        s.Append(3, FormatOut(GetLaLoValue(code, num, str), 7, '0'));
    }
    s.Put("007030", Value(1), 5, 4);
    s.Put("007031", Value(1), 5, 5);
    if (s.Is("002207")) {
        s.Append(6, t == "1" ? "1" : "4");
    }

    // Quality-control words: two "033035" values, then a third character
    // (a third value, or "9" when another item follows), then "000".
    if (s.Is("033035") && m_repeatNum < 2) {
        s.Append(7, t);
        ++m_repeatNum;
    } else if (m_repeatNum == 2) {
        AppendWord(7, s.Is("033035") ? t : std::string("9"), nullptr);
        m_repeatNum = 3;
    }
    if (m_repeatNum == 3) {
        s.Append(8, "000");
        m_repeatNum = 4;
    }
    return 0;
}

int Line1OfBufr::Attachment(const std::string& filename)
{
    AppendWord(7, "/", nullptr);
    const std::string::size_type p = filename.rfind('.');
    if (p == std::string::npos || p <= 3) {
        return 0;
    }
    const std::string g = filename.substr(p - 3, 3);
    if (g == "FTM") {
        AppendWord(8, "000", nullptr);
    } else if (g.compare(0, 2, "CC") == 0) {
        AppendWord(8, g, nullptr);
    }
    return 0;
}
