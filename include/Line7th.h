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
};

#endif /* TOLVEX_LINE7TH_H */
