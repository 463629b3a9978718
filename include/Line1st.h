/*
 * tolvex: Line1OfBufr.
 */
#ifndef TOLVEX_LINE1ST_H
#define TOLVEX_LINE1ST_H

#include <string>

#include "LineOfBufr.h"

class Line1OfBufr : public LineOfBufr {
public:
    Line1OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
    /* Adds the marks of the source file name (words 7 and 8); returns 0. */
    int Attachment(const std::string& filename);

private:
    bool m_timeOk;   /* the seconds item closed the date-time word */
    int m_repeatNum; /* stage of the quality-control words, 0 to 4 */
};

#endif /* TOLVEX_LINE1ST_H */
