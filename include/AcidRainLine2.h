/*
 * tolvex: Line2OfAcidRain.
 */
#ifndef TOLVEX_ACIDRAINLINE2_H
#define TOLVEX_ACIDRAINLINE2_H

#include <string>

#include "LineOfBufr.h"

class Line2OfAcidRain : public LineOfBufr {
public:
    Line2OfAcidRain(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* True once a precipitation item ("013011") has arrived. */
    bool GetDropFlag();
};

#endif /* TOLVEX_ACIDRAINLINE2_H */
