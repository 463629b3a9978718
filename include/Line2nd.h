/*
 * tolvex: Line2OfBufr.
 */
#ifndef TOLVEX_LINE2ND_H
#define TOLVEX_LINE2ND_H

#include <string>

#include "LineOfBufr.h"

class Line2OfBufr : public LineOfBufr {
public:
    Line2OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    int m_flag;      /* statistic mode: last "008023", 0 at every "002201" */
    Reaper m_maxT;   /* time of the maximum pressure */
    Reaper m_minT;   /* time of the minimum pressure */
    int m_last;      /* whose extreme came last: 0 none yet, 2 maximum,
                      * 3 minimum; the other one takes no time after it */
};

#endif /* TOLVEX_LINE2ND_H */
