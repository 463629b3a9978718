/*
 * tolvex: Line2OfRadi, the data line of the radiation report: six
 * quantities in statistic mode 4, five quantities scaled by 100, six maxima
 * and one minimum with their times of occurrence, one quantity scaled by
 * 0.001, the sunshine duration and one more quantity.
 */
#ifndef TOLVEX_RADILINE2_H
#define TOLVEX_RADILINE2_H

#include <string>

#include "LineOfBufr.h"
#include "Reaper.h"

class Line2OfRadi : public LineOfBufr {
public:
    Line2OfRadi(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    int m_flag;        /* statistic mode: the last "008023" value, 0 at "002201" */
    int m_radiType;    /* the extreme waiting for its time (1..7), 0 for none */
    Reaper m_maxTime;  /* times of the maxima */
    Reaper m_minTime;  /* time of the minimum */
};

#endif /* TOLVEX_RADILINE2_H */
