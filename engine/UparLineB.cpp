/*
 * tolvex: LineBOfUpar, TEMP part B.
 *
 * Words: 0 TTBB, 1 YYGGa4, 2 IIiii; 3-16 the significant temperature levels
 * (nnPPP and TTTaDD of levels 1 to 7 in words of their own, levels 8 to 25 in
 * word 16); 17 21212, 18-31 the significant wind levels (levels 1 to 7 in
 * words of their own, levels 8 to 31 in word 31); 32 31313, 33 sr rara sasa,
 * 34 8GGgg; 35 61616, 36 launch time; 37 65656, 38-55 the displacement
 * groups of temperature levels 2 to 25; 56 67676, 57-77 those of wind levels
 * 2 to 31. Levels are numbered 00 (the first) and then 11 to 99 over and over;
 * PPP is the pressure in whole hPa. Every delayed replication 113000 starts a
 * run of levels, which ends at the first level above 100 hPa.
 */
#include "UparLineB.h"

namespace {

const SigLevelPlan kPartB = {
    "TTBB",
    32,
    "113000",
    SigSide::UpTo100,
    -2,
    true,
    {nullptr, -1, {3, 16}, 25},
    {"21212", 17, {18, 31}, 31},
    "012101",
    35,
    {"65656", 37, 2, 25, {38, 55}},
    {"67676", 56, 2, 31, {57, 77}},
    true,
};

}  // namespace

LineBOfUpar::LineBOfUpar(const std::string& id, unsigned count)
    : UparSigLevelLine(id, count, kPartB)
{
}

int LineBOfUpar::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                          const char* /*qc*/)
{
    return FillSigLevels(code, num, str);
}
