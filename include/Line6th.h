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
};

#endif /* TOLVEX_LINE6TH_H */
