/*
 * tolvex: Line2OfBufr.
 */
#ifndef TOLVEX_LINE2ND_H
#define TOLVEX_LINE2ND_H

#include <string>

#include "LineOfBufr.h"

class Line2OfBufr : public LineOfBufr {
public:
    Line2OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_LINE2ND_H */
