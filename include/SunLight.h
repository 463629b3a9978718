/*
 * tolvex: Line1OfSunLight, Line2OfSunLight.
 */
#ifndef TOLVEX_SUNLIGHT_H
#define TOLVEX_SUNLIGHT_H

#include <string>

#include "LineOfBufr.h"

class Line1OfSunLight : public LineOfBufr {
public:
    Line1OfSunLight(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class Line2OfSunLight : public LineOfBufr {
public:
    Line2OfSunLight(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_SUNLIGHT_H */
