/*
 * tolvex: LineDOfUpar.
 */
#ifndef TOLVEX_UPARLINED_H
#define TOLVEX_UPARLINED_H

#include <string>

#include "LineOfBufr.h"

class LineDOfUpar : public LineOfBufr {
public:
    LineDOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINED_H */
