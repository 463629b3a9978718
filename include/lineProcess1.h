/*
 * tolvex: LineFirstOfBufr.
 */
#ifndef TOLVEX_LINEPROCESS1_H
#define TOLVEX_LINEPROCESS1_H

#include <string>

#include "LineOfBufr.h"

class LineFirstOfBufr : public LineOfBufr {
public:
    LineFirstOfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* The SYNOP bulletin body from the recorded values; call once. */
    std::string GetHorResult();
    /* The day and hour of the observation, for the heading. */
    std::string GetYYGGTime();
};

#endif /* TOLVEX_LINEPROCESS1_H */
