/*
 * tolvex: Line5OfBufr.
 */
#ifndef TOLVEX_LINE5TH_H
#define TOLVEX_LINE5TH_H

#include <string>

#include "LineOfBufr.h"

class Line5OfBufr : public LineOfBufr {
public:
    Line5OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    Reaper m_maxW;   /* time of the maximum wind */
    Reaper m_extW;   /* time of the extreme wind of the hour */
    int m_0M2M10M;   /* minute period: last "004025", 0 at every "002201" */
    int m_1H6H12H;   /* hour period: last "004024" (1 once the time of the
                      * maximum wind is written), 0 at every "002201" */
    int m_last;      /* whose extreme came last: 0 none (or a 6- or 12-hour
                      * one), 1 maximum wind, 2 extreme wind of the hour;
                      * hours and minutes go to it only */
};

#endif /* TOLVEX_LINE5TH_H */
