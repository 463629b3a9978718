/*
 * tolvex: Line1OfAcidRain.
 */
#ifndef TOLVEX_ACIDRAINLINE1_H
#define TOLVEX_ACIDRAINLINE1_H

#include <string>

#include "LineOfBufr.h"

class Line1OfAcidRain : public LineOfBufr {
public:
    Line1OfAcidRain(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_ACIDRAINLINE1_H */
