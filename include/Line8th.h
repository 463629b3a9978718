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
};

#endif /* TOLVEX_LINE8TH_H */
