/*
 * tolvex: Line1OfRadi, the station line of the radiation report: station
 * number, observation date and time, latitude and longitude.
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

private:
    /* The seconds item closed the date-time word; later date and time
     * items are ignored. */
    bool m_timeOk;
};

#endif /* TOLVEX_RADILINE1_H */
