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
};

#endif /* TOLVEX_LINE5TH_H */
