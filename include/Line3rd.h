/*
 * tolvex: Line3OfBufr.
 */
#ifndef TOLVEX_LINE3RD_H
#define TOLVEX_LINE3RD_H

#include <string>

#include "LineOfBufr.h"

class Line3OfBufr : public LineOfBufr {
public:
    Line3OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    Reaper m_maxT;   /* time of the maximum temperature */
    Reaper m_minT;   /* time of the minimum temperature */
    Reaper m_minH;   /* time of the minimum relative humidity */
    int m_last;      /* whose extreme came last: 0 none, 1 maximum, 2 minimum,
                      * 3 minimum humidity; hours and minutes go to it only */
};

#endif /* TOLVEX_LINE3RD_H */
