/*
 * tolvex: Line7OfBufr.
 */
#ifndef TOLVEX_LINE7TH_H
#define TOLVEX_LINE7TH_H

#include <string>

#include "LineOfBufr.h"

class Line7OfBufr : public LineOfBufr {
public:
    Line7OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    int m_flag;      /* period or statistic mode: last "004025" or "008023",
                      * 0 at every "002201" */
    Reaper m_minT;   /* time of the minimum visibility */
};

#endif /* TOLVEX_LINE7TH_H */
