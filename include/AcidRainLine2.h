/*
 * tolvex: Line2OfAcidRain, the sample line of the acid-rain report: the
 * observation date, start and end of sampling, precipitation, two
 * temperatures, eight pH and eight conductivity readings, four winds, the
 * weather codes and the indicator word.
 */
#ifndef TOLVEX_ACIDRAINLINE2_H
#define TOLVEX_ACIDRAINLINE2_H

#include <string>

#include "LineOfBufr.h"

class Line2OfAcidRain : public LineOfBufr {
public:
    Line2OfAcidRain(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* True once a precipitation item ("013011") has arrived. */
    bool GetDropFlag();

private:
    /* Stages of the date and time words. */
    enum TimeStage {
        kDate = 1,          /* year, month, day to word 0 */
        kStart = 2,         /* day, hour, minute of the sampling start to word 1 */
        kEnd = 3,           /* day, hour, minute of the sampling end to word 2 */
        kDateDone = 4,      /* the next "004001" opens the start */
        kStartDone = 5,     /* the next "004001" opens the end */
    };

    void FillTimes(Step& s);
    void FillReadings(Step& s);

    int m_flag;              /* last "008023" value; not read by this line */
    int m_timeNum;           /* a TimeStage */
    bool m_timeOk;           /* the day of the date was written */
    bool m_tempOk;           /* the first temperature was written */
    bool m_dropFlag;         /* a "013011" item arrived */
    int m_PhNum;             /* number of the next pH reading, 1..8 */
    int m_kNum;              /* number of the next conductivity reading, 1..8 */
    int m_DirecNum;          /* number of the next wind direction, 1..4 */
    int m_speedNum;          /* number of the next wind speed, 1..4 */
    std::string weatherTest; /* weather codes so far, two digits each */
};

#endif /* TOLVEX_ACIDRAINLINE2_H */
