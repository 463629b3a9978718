/*
 * tolvex: Line2OfRadi.
 */
#ifndef TOLVEX_RADILINE2_H
#define TOLVEX_RADILINE2_H

#include <string>

#include "LineOfBufr.h"

class Line2OfRadi : public LineOfBufr {
public:
    Line2OfRadi(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_RADILINE2_H */
