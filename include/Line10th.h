/*
 * tolvex: Line10OfBufr, Line10OfBufrForHour.
 */
#ifndef TOLVEX_LINE10TH_H
#define TOLVEX_LINE10TH_H

#include <string>

#include "LineOfBufr.h"

/* A sibling of Line10OfBufrForHour, not its base; MyBufr keeps one of each as a separate value
   member. */
class Line10OfBufr : public LineOfBufr {
public:
    Line10OfBufr(const std::string& id, unsigned count);
    /* Takes one walked item at a time and overrides the base's pure virtual, so this class can be
       built. */
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

/* Never deleted through a LineOfBufr pointer, since the base destructor is not virtual. */
class Line10OfBufrForHour : public LineOfBufr {
public:
    Line10OfBufrForHour(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_LINE10TH_H */
