/*
 * tolvex: LineDOfUpar, TEMP part D.
 *
 * Words: 0 TTDD, 1 YYGGa4, 2 IIiii; 3 the significant temperature levels
 * (nnPPP TTTaDD, at most 18); 4 21212, 5 the significant wind levels (nnPPP
 * dddff, at most 21); 6 31313, 7 sr rara sasa, 8 8GGgg; 9 61616, 10 launch
 * time; 11 65656, 12 the displacement groups of temperature levels 1 to 16;
 * 13 67676, 14 those of wind levels 1 to 21. Each chain starts at its first
 * level above 100 hPa (below 100 hPa in whole hPa) and then takes every
 * level; levels are numbered 11 to 99 over and over; PPP is the pressure in
 * tenths of hPa.
 */
#include "UparLineD.h"

namespace {

const SigLevelPlan kPartD = {
    "TTDD",
    6,
    nullptr,
    SigSide::Above100,
    -1,
    false,
    {nullptr, -1, {3, 3}, 18},
    {"21212", 4, {5, 5}, 21},
    "005015",
    9,
    {"65656", 11, 1, 16, {12, 12}},
    {"67676", 13, 1, 21, {14, 14}},
    false,
};

}  // namespace

LineDOfUpar::LineDOfUpar(const std::string& id, unsigned count)
    : UparSigLevelLine(id, count, kPartD)
{
}

int LineDOfUpar::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* /*qc*/)
{
    return FillSigLevels(code, num, str);
}
