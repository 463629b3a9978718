/*
 * tolvex: Line8OfBufr.
 */
#ifndef TOLVEX_LINE8TH_H
#define TOLVEX_LINE8TH_H

#include <string>

#include "LineOfBufr.h"

class Line8OfBufr : public LineOfBufr {
public:
    Line8OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* Appends three slashes to word 6 with the marks "///"; returns 0. */
    int Attachment();

private:
    int m_flag;               /* period or statistic mode, 0 at every "002201" */
    int m_repeatNum;          /* cloud-type items taken so far */
    Reaper::Occasion m_occa;  /* waits for the period after the present weather */
};

#endif /* TOLVEX_LINE8TH_H */
