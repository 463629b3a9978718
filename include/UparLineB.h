/*
 * tolvex: LineBOfUpar.
 */
#ifndef TOLVEX_UPARLINEB_H
#define TOLVEX_UPARLINEB_H

#include <string>

#include "LineOfBufr.h"

class LineBOfUpar : public LineOfBufr {
public:
    LineBOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINEB_H */
