/*
 * tolvex: LineCOfUpar.
 */
#ifndef TOLVEX_UPARLINEC_H
#define TOLVEX_UPARLINEC_H

#include <string>

#include "LineOfBufr.h"

class LineCOfUpar : public LineOfBufr {
public:
    LineCOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINEC_H */
