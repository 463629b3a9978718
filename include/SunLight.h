/*
 * tolvex: Line1OfSunLight and Line2OfSunLight, the two lines of the
 * sunshine report: the station (number, latitude, longitude, indicator) and
 * the day (date and up to 25 sunshine values).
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

private:
    /* Kept with the line's record; nothing reads it. */
    int m_flag;
};

class Line2OfSunLight : public LineOfBufr {
public:
    Line2OfSunLight(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;

private:
    /* The word of the next sunshine value, 1..25; 26 once all are placed. */
    int m_sunLightNum;
};

#endif /* TOLVEX_SUNLIGHT_H */
