/*
 * tolvex: Line11OfBufr.
 */
#ifndef TOLVEX_LINE11TH_H
#define TOLVEX_LINE11TH_H

#include <string>

#include "LineOfBufr.h"

class Line11OfBufr : public LineOfBufr {
public:
    /* count fixes the number of word slots for good; a non-empty id opens the line's text,
       followed by a blank. */
    Line11OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_LINE11TH_H */
