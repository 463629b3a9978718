/*
 * tolvex: Line6OfBufr.
 */
#ifndef TOLVEX_LINE6TH_H
#define TOLVEX_LINE6TH_H

#include <string>

#include "LineOfBufr.h"

class Line6OfBufr : public LineOfBufr {
public:
    Line6OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    int m_flag;       /* statistic mode: last "008023", 1 at every "002201" */
    unsigned m_count; /* soil temperatures taken so far */
    unsigned m_switch; /* first word of the current set: 0, then 14 */
    Reaper m_dmaxT;   /* time of the maximum, first set */
    Reaper m_dminT;   /* time of the minimum, first set */
    Reaper m_cmaxT;   /* time of the maximum, second set */
    Reaper m_cminT;   /* time of the minimum, second set */
    int m_last;       /* whose extreme came last: 0 none, 1 to 4 the Reapers
                       * above in order; hours and minutes go to it only */
};

#endif /* TOLVEX_LINE6TH_H */
