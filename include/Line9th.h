/*
 * tolvex: Line9OfBufr.
 */
#ifndef TOLVEX_LINE9TH_H
#define TOLVEX_LINE9TH_H

#include <string>

#include "LineOfBufr.h"

class Line9OfBufr : public LineOfBufr {
public:
    /* count sets the number of word slots, which never changes; the words only grow by appending. */
    Line9OfBufr(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_LINE9TH_H */
