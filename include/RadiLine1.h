/*
 * tolvex: Line1OfRadi.
 */
#ifndef TOLVEX_RADILINE1_H
#define TOLVEX_RADILINE1_H

#include <string>

#include "LineOfBufr.h"

class Line1OfRadi : public LineOfBufr {
public:
    Line1OfRadi(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_RADILINE1_H */
