/*
 * tolvex: LineDOfUpar, TEMP part D: the significant temperature and wind
 * levels above 100 hPa, the 31313 section and the regional groups 61616,
 * 65656 and 67676 (15 words).
 */
#ifndef TOLVEX_UPARLINED_H
#define TOLVEX_UPARLINED_H

#include <string>

#include "UparSigLevels.h"

class LineDOfUpar : public UparSigLevelLine {
public:
    LineDOfUpar(const std::string& id, unsigned count);
    int FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                 const char* qc) override;
};

#endif /* TOLVEX_UPARLINED_H */
