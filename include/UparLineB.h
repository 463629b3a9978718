/*
 * tolvex: LineBOfUpar, TEMP part B: the significant temperature and wind
 * levels from the ground up to 100 hPa, the 31313 section and the regional
 * groups 61616, 65656 and 67676 (78 words).
 */
#ifndef TOLVEX_UPARLINEB_H
#define TOLVEX_UPARLINEB_H

#include <string>

#include "UparSigLevels.h"

class LineBOfUpar : public UparSigLevelLine {
public:
    LineBOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINEB_H */
