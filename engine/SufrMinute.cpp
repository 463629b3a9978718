/*
 * tolvex: the lines of the minute surface report and of the report of sixty
 * minute messages of one hour.
 *
 * Minute lines: each element goes to the word the layout gives it, whatever
 * order the elements arrive in; the slash groups that stand for elements a
 * minute message lacks are written once, by the element that carries them.
 * Sixty-minute lines: one table of rows and one body; word n holds the n-th
 * matching value, and a value past the sixtieth word is dropped.
 */
#include "SufrMinute.h"

#include <climits>

namespace {

/*
 * The rows of the twelve sixty-minute lines and the body they share. Only
 * its static members are used; it derives from the line base to reach the
 * row helpers and is never built.
 */
class SixtyMinuteRows : public LineOfBufr {
public:
    /* What a row's condition looks at. */
    enum class Mode { None, Period, Cycle };

    struct Row {
        const char* code;
        int mode;        /* the period or the cycle position the row needs */
        Conv conv;
        unsigned width;
        bool advance;    /* false: a wind direction, whose speed follows in the same word */
    };

    struct LineTable {
        Mode mode;
        unsigned rowCount;
        Row rows[2];
    };

    /* One entry per line, indexed by SixtyLine. */
    static const LineTable kTable[12];

    /* The FillLine of every sixty-minute line. */
    static int Fill(LineOfBufr& line, int index, SixtyMinuteState& st, const std::string& code,
                    const MyNum& num, const MyStr& str, const char* qc);
};

enum SixtyLine { kPP, kTT, kRH, kWI, kRR, kGT, kDT, kD1, kD2, kD3, kD4, kD5 };

/* "GT" takes the skin temperature after the second "101000" item of a cycle
 * of four, "DT" and "D1" to "D5" after the first. */
const SixtyMinuteRows::LineTable SixtyMinuteRows::kTable[12] = {
    /* PP */ {Mode::None, 1, {{"010004", 0, Value(-1), 5, true}}},
    /* TT */ {Mode::None, 1, {{"012001", 0, Amend(1, K2C), 4, true}}},
    /* RH */ {Mode::None, 1, {{"013003", 0, Keep(), 3, true}}},
    /* WI */ {Mode::Period, 2,
              {{"011001", -1, Keep(), 3, false}, {"011002", -1, Value(1), 3, true}}},
    /* RR */ {Mode::None, 1, {{"013011", 0, Value(1), 2, true}}},
    /* GT */ {Mode::Cycle, 1, {{"012061", 2, Amend(1, K2C), 4, true}}},
    /* DT */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
    /* D1 */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
    /* D2 */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
    /* D3 */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
    /* D4 */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
    /* D5 */ {Mode::Cycle, 1, {{"012061", 1, Amend(1, K2C), 4, true}}},
};

int SixtyMinuteRows::Fill(LineOfBufr& line, int index, SixtyMinuteState& st,
                          const std::string& code, const MyNum& num, const MyStr& str,
                          const char* qc)
{
    const LineTable& entry = kTable[index];
    Step s(line, code, num, str, qc);
    if (entry.mode == Mode::Cycle) {
        // Every item is converted as a tenth first: character data throws
        // here, whatever its code.
        s.Convert(Value(1));
        if (s.Is("101000")) {
            ++st.m_flag;
        }
    } else if (entry.mode == Mode::Period && s.Is("004025")) {
        st.m_timeCycle = ModeValue(s.num(), s.str());
    }
    const int mode = entry.mode == Mode::Cycle ? st.m_flag : st.m_timeCycle;

    for (unsigned i = 0; i < entry.rowCount; ++i) {
        const Row& row = entry.rows[i];
        if (!s.Is(row.code) || (entry.mode != Mode::None && row.mode != mode)) {
            continue;
        }
        // A direction whose speed never came keeps its word to itself: the
        // next message's wind starts a word of its own.
        if (!row.advance && st.m_windOpen != 0 && st.m_repeatNum < INT_MAX) {
            ++st.m_repeatNum;
        }
        s.Convert(row.conv);
        s.PutT(row.width, st.m_repeatNum);  // past the last word: dropped
        if (row.advance) {
            if (st.m_repeatNum < INT_MAX) {
                ++st.m_repeatNum;
            }
            st.m_windOpen = 0;
        } else {
            st.m_windOpen = 1;
        }
        break;
    }

    if (st.m_flag == 4) {
        st.m_flag = 0;
    }
    return 0;
}

}  // namespace

/* ---- minute report: station header ------------------------------------------ */

Line1OfSufrMinute::Line1OfSufrMinute(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_repeatNum(0), m_closed(0)
{
}

int Line1OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    // The sixty-minute report hands this line every value of every minute
    // message; its header is that of the first message, which ends at the
    // first section marker.
    if (m_closed != 0) {
        return 0;
    }

    Step s(*this, code, num, str, nullptr);  // header words carry no mark
    Step marked(*this, code, num, str, qc);
    const std::string strVal = s.t();

    s.Put("001001", Keep(), 2, 0);
    s.Put("001002", Keep(), 3, 0);
    if (s.Is("004001")) {
        s.Append(1, strVal);  // the year as decoded, unpadded
    }
    for (const char* timeCode : {"004002", "004003", "004004", "004005"}) {
        s.Put(timeCode, Keep(), 2, 1);
    }
    if (s.Is("005001")) {
        s.Append(1, "00");  // seconds of the observation time
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(6, 2);
    }
    if (s.Is("006001")) {
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(7, 3);
    }
    s.Put("007030", Value(1), 5, 4);
    s.Put("007031", Value(1), 5, 5);
    if (s.Is("002001")) {
        s.Append(6, strVal == "1" ? "1" : "4");
    }

    // Quality words: the first two "033035" values, then "9" and "000" with
    // the next item of any code.
    if (code == "033035" && (m_repeatNum == 0 || m_repeatNum == 1)) {
        marked.Append(7, strVal);
        ++m_repeatNum;
    } else {
        if (m_repeatNum == 2) {
            s.Append(7, "9");
            m_repeatNum = 3;
        }
        if (m_repeatNum == 3) {
            marked.Append(8, "000");
            m_repeatNum = 4;
        }
    }

    if (code == "002201") {
        m_closed = 1;
    }
    return 0;
}

/* ---- minute report: element lines ---------------------------------------------
 * Word layouts (slash groups in brackets, written once by the element named):
 *   PP  0 pressure, 1 sea-level pressure [2-7]
 *   TH  0 temperature [1-7], 8 dew point, 9 humidity [10, 11], 12 vapour pressure
 *   RE  [0-7] by the precipitation
 *   WI  0, 1 2-minute wind, 2, 3 10-minute wind [4-8], [9] gust direction,
 *       [10-15] gust speed
 *   DT  0 first skin temperature [1-5], 6-13 soil temperatures,
 *       14 further skin temperatures [15-18]
 *   VV  0 1-minute, 1 10-minute visibility [2, 3]
 *   CW  [0] 1 cloud cover [2, 3], 4 cloud base [5-11]
 *   SP  0 snow depth [1-9]
 */

Line2OfSufrMinute::Line2OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line2OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    Step s(*this, code, num, str, qc);
    s.Put("010004", Value(-1), 5, 0);
    if (s.Put("010051", Value(-1), 5, 1)) {
        PadWords(2, {4, 4, 5, 4, 5, 4}, qc);
    }
    return 0;
}

Line3OfSufrMinute::Line3OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line3OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    Step s(*this, code, num, str, qc);
    if (s.Put("012001", Amend(1, K2C), 4, 0)) {
        PadWords(1, {4, 4, 4, 4, 4, 4, 4}, qc);
    }
    s.Put("012003", Amend(1, K2C), 4, 8);
    if (s.Put("013003", Keep(), 3, 9)) {
        PadWords(10, {3, 4}, qc);
    }
    s.Put("013004", Value(-1), 3, 12);
    return 0;
}

Line4OfSufrMinute::Line4OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line4OfSufrMinute::FillLine(const std::string& code, const MyNum& /*num*/,
                                const MyStr& /*str*/, const char* qc)
{
    // The precipitation amount itself is not shown in this line.
    if (code == "013011") {
        PadWords(0, {4, 5, 5, 5, 5, 2, 5, 4}, qc);
    }
    return 0;
}

Line5OfSufrMinute::Line5OfSufrMinute(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_timeCycle(0)
{
}

int Line5OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    if (code == "004025") {
        m_timeCycle = ModeValue(num, str);
        return 0;
    }
    Step s(*this, code, num, str, qc);
    s.Put("011001", Keep(), 3, 0, m_timeCycle == -2);
    s.Put("011002", Value(1), 3, 1, m_timeCycle == -2);
    s.Put("011001", Keep(), 3, 2, m_timeCycle == -10);
    if (s.Put("011002", Value(1), 3, 3, m_timeCycle == -10)) {
        PadWords(4, {3, 3, 4, 3, 3}, qc);
    }
    if (s.Is("011043")) {
        PadWords(9, {3}, qc);
    }
    if (s.Is("011041")) {
        PadWords(10, {3, 4, 3, 3, 3, 3}, qc);
    }
    return 0;
}

Line6OfSufrMinute::Line6OfSufrMinute(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_tempFlag(0), m_soilCount(0)
{
}

int Line6OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    Step s(*this, code, num, str, qc);
    s.Convert(Value(1));  // character data throws here, whatever its code

    const int kFirstSoilWord = 6;
    const int kSoilWords = 8;
    if (s.Is("012061") && m_tempFlag == 0) {
        s.Put("012061", Amend(1, K2C), 4, 0);
        PadWords(1, {4, 4, 4, 4, 4}, qc);
        m_tempFlag = 1;
    } else if (s.Is("012030")) {
        // Soil temperatures beyond the eighth have no word: dropped.
        if (m_soilCount < kSoilWords) {
            s.Put("012030", Amend(1, K2C), 4, kFirstSoilWord + m_soilCount);
            ++m_soilCount;
        }
    } else if (s.Is("012061")) {
        s.Put("012061", Amend(1, K2C), 4, kFirstSoilWord + kSoilWords);
        PadWords(kFirstSoilWord + kSoilWords + 1, {4, 4, 4, 4}, qc);
    }
    return 0;
}

Line7OfSufrMinute::Line7OfSufrMinute(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0)
{
}

int Line7OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    if (code == "004025") {
        m_flag = ModeValue(num, str);
        return 0;
    }
    Step s(*this, code, num, str, qc);
    s.Put("020001", Keep(), 5, 0, m_flag == -1);
    if (s.Put("020001", Keep(), 5, 1, m_flag == -10)) {
        PadWords(2, {5, 4}, qc);
    }
    return 0;
}

Line8OfSufrMinute::Line8OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line8OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    Step s(*this, code, num, str, qc);
    if (s.Is("020010")) {
        PadWords(0, {4}, qc);
        s.SetT(GetCloudAge(s.t()));  // percent to tenths
        s.PutT(3, 1);
        PadWords(2, {3, 3}, qc);
    }
    if (s.Put("020013", Keep(), 5, 4)) {
        PadWords(5, {24, 3, 2, 2, 1, 1, 2}, qc);
    }
    return 0;
}

Line9OfSufrMinute::Line9OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line9OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    Step s(*this, code, num, str, qc);
    if (s.Is("013013")) {
        s.SetT(GetRainFallNum(s.Convert(Value(3)), 3));  // metres to millimetres
        s.PutT(4, 0);
        PadWords(1, {3, 3, 3, 3, 3, 1, 1, 3, 3}, qc);
    }
    return 0;
}

/* ---- minute report: minute precipitation and fixed word ------------------------- */

Line10OfSufrMinute::Line10OfSufrMinute(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_minuteValue(0), m_minuteMissing(0), m_minutes(120, '/')
{
}

int Line10OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                 const char* qc)
{
    Step s(*this, code, num, str, qc);
    if (s.Is("004005")) {
        m_minuteMissing = s.t() == "/" ? 1 : 0;
        m_minuteValue = GetHourTime(s.t());
        return 0;
    }
    if (!s.Is("013011") || m_minuteMissing != 0) {
        return 0;
    }
    if (m_minuteValue < 0 || m_minuteValue > 59) {
        throw SomethingWrong();  // the hour has no slot for this minute
    }
    // Tenths of a millimetre in two characters: "99" from 9.9 mm on, "0,"
    // for a trace, "//" when missing.
    const std::string amount = FormatOut(GetRainFallNum(s.Convert(Value(1)), 2), 2, '0');
    m_minutes.replace(static_cast<std::size_t>(2 * m_minuteValue), 2, amount, 0, 2);
    ReplaceWord(0, m_minutes, qc);
    return 0;
}

Line11OfSufrMinute::Line11OfSufrMinute(const std::string& id, unsigned count) : LineOfBufr(id, count)
{
}

int Line11OfSufrMinute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                 const char* qc)
{
    Step s(*this, code, num, str, qc);
    if (s.Is("020211")) {
        s.Append(0, "//,.");  // the value is not read
    }
    return 0;
}

/* ---- sixty-minute report --------------------------------------------------------- */

Line2OfSufr60Minute::Line2OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line2OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kPP, m_state, code, num, str, qc);
}

Line3OfSufr60Minute::Line3OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line3OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kTT, m_state, code, num, str, qc);
}

Line4OfSufr60Minute::Line4OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line4OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kRH, m_state, code, num, str, qc);
}

Line5OfSufr60Minute::Line5OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line5OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kWI, m_state, code, num, str, qc);
}

Line6OfSufr60Minute::Line6OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line6OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kRR, m_state, code, num, str, qc);
}

Line7OfSufr60Minute::Line7OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line7OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kGT, m_state, code, num, str, qc);
}

Line8OfSufr60Minute::Line8OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line8OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kDT, m_state, code, num, str, qc);
}

Line9OfSufr60Minute::Line9OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line9OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                               const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kD1, m_state, code, num, str, qc);
}

Line10OfSufr60Minute::Line10OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line10OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kD2, m_state, code, num, str, qc);
}

Line11OfSufr60Minute::Line11OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line11OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kD3, m_state, code, num, str, qc);
}

Line12OfSufr60Minute::Line12OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line12OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kD4, m_state, code, num, str, qc);
}

Line13OfSufr60Minute::Line13OfSufr60Minute(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line13OfSufr60Minute::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                                const char* qc)
{
    return SixtyMinuteRows::Fill(*this, kD5, m_state, code, num, str, qc);
}
