/*
 * tolvex: LineAOfUpar, LineAOfPilot.
 */
#ifndef TOLVEX_UPARLINE_H
#define TOLVEX_UPARLINE_H

#include <string>

#include "LineOfBufr.h"

#include "UparLineB.h"
#include "UparLineC.h"
#include "UparLineD.h"

class LineAOfUpar : public LineOfBufr {
public:
    LineAOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

class LineAOfPilot : public LineOfBufr {
public:
    LineAOfPilot(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINE_H */
