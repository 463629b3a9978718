/*
 * tolvex: Line2OfRadi.
 *
 * Words 0-5 hold the six quantities in mode 4; the five "times 100" words,
 * the "times 0.001" word, the sunshine duration and the last quantity are
 * written in any mode; the seven extremes are written in their mode and each
 * is followed by the word of its time of occurrence. The quality marks of
 * this line never change: no append carries a quality code.
 */
#include "RadiLine2.h"

namespace {

const char kModeCode[] = "008023";
const int kMaximum = 2;
const int kMinimum = 3;
const int kMean = 4;

/* The quantities of mode 4, in word order 0 to 5. */
const char* const kMeanCodes[] = {"014194", "014206", "014192", "014193", "014195", "014207"};

/* Quantities written scaled by 10^factor, whatever the mode. */
struct ScaledRow {
    const char* code;
    int factor;
    int word;
};
const ScaledRow kScaledRows[] = {
    {"014213", 2, 6},  {"014214", 2, 9},  {"014211", 2, 14},
    {"014212", 2, 17}, {"014201", 2, 20}, {"014208", -3, 23},
};

/* The extremes, in the order the line checks them; extreme k (1..7) is
 * kExtremes[k - 1] and is the value of m_radiType while its time is
 * awaited. */
struct Extreme {
    const char* code;
    int mode;
    int valueWord;
    int timeWord;
};
const Extreme kExtremes[] = {
    {"014194", kMaximum, 7, 8},   {"014206", kMaximum, 10, 11}, {"014206", kMinimum, 12, 13},
    {"014192", kMaximum, 15, 16}, {"014193", kMaximum, 18, 19}, {"014195", kMaximum, 21, 22},
    {"014207", kMaximum, 24, 25},
};
const int kExtremeCount = static_cast<int>(sizeof kExtremes / sizeof kExtremes[0]);
const int kMinimumType = 3;

/* Time word of extreme radiType, or -1 (no word) when none is awaited. */
int TimeWord(int radiType)
{
    return (radiType >= 1 && radiType <= kExtremeCount) ? kExtremes[radiType - 1].timeWord : -1;
}

}  // namespace

Line2OfRadi::Line2OfRadi(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0), m_radiType(0), m_maxTime("014194"), m_minTime("014194")
{
}

int Line2OfRadi::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* /*qc*/)
{
    TrackMode(m_flag, code, num, str, kModeCode);
    Step s(*this, code, num, str, nullptr);

    for (int w = 0; w < 6; ++w) {
        s.Put(kMeanCodes[w], Keep(), 4, w, m_flag == kMean);
    }

    // An extreme is written in its own mode and then waits for its time; an
    // hour still waiting for its minute belonged to the earlier extreme and
    // is let go.
    for (int k = 1; k <= kExtremeCount; ++k) {
        const Extreme& e = kExtremes[k - 1];
        if (s.Put(e.code, Keep(), 4, e.valueWord, m_flag == e.mode)) {
            m_radiType = k;
            m_maxTime.setHM();
            m_minTime.setHM();
        }
    }

    // A completed time belongs to the extreme that waits for it, once: an
    // hour and minute are taken only while the waiting extreme is in its
    // mode, and a local hour and minute (taken by the maxima's collector
    // once it has seen a maximum of "014194") land behind whichever extreme
    // waits; with none waiting the time has no word and is dropped.
    const bool maxWaits = m_flag == kMaximum && m_radiType != 0 && m_radiType != kMinimumType;
    const bool minWaits = m_flag == kMinimum && m_radiType == kMinimumType;
    if (s.Time(m_maxTime, maxWaits, TimeWord(m_radiType))) {
        m_maxTime.setHM();
        m_radiType = 0;
    }
    if (s.Time(m_minTime, minWaits, TimeWord(m_radiType))) {
        m_minTime.setHM();
        m_radiType = 0;
    }

    for (const ScaledRow& row : kScaledRows) {
        s.Put(row.code, Value(row.factor), 4, row.word);
    }
    if (s.Is("014031")) {
        s.SetT(GetSunLightNum(s.t()));  // minutes to tenths of an hour
        s.PutT(2, 26);
    }
    s.Put("014209", Value(0), 4, 27);
    return 0;
}
