/*
 * tolvex: Line1OfAcidRain, the station line of the acid-rain report:
 * station number, latitude and longitude in degrees and minutes with their
 * hemisphere letters, station height and a fixed indicator.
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

private:
    /* Kept with the line's record; nothing reads it. */
    bool m_timeOk;
};

#endif /* TOLVEX_ACIDRAINLINE1_H */
