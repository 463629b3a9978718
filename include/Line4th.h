/*
 * tolvex: Line4OfBufr.
 */
#ifndef TOLVEX_LINE4TH_H
#define TOLVEX_LINE4TH_H

#include <string>

#include "LineOfBufr.h"

class Line4OfBufr : public LineOfBufr {
public:
    Line4OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    int m_flag;      /* period mode: last "004024", 0 at every "002201" */
    bool m_isDone;   /* the first "004024" went to words 5 and 6 */
};

#endif /* TOLVEX_LINE4TH_H */
