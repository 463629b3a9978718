/*
 * tolvex: helpers shared by the upper-air lines (TEMP parts A to D, PILOT).
 *
 * Value texts here are those of LineOfBufr::GetValue: a decimal integer,
 * "/" for a missing value, or "" where the item never came. Figures that
 * need the line's conversions (TTTa, DD, dd, fff) are members of the line
 * base (LineOfBufr::GetUpar*); what is here works on texts alone.
 */
#ifndef TOLVEX_UPARCOMMON_H
#define TOLVEX_UPARCOMMON_H

#include <string>

/* The text stands for no value: "/" (missing) or "" (no item). */
bool UparIsMissing(const std::string& text);

/* The whole number a value text holds: an optional sign and decimal digits,
 * nothing else. False for a missing text, a text with other characters or a
 * number beyond +-10^15. */
bool UparReadInt(const std::string& text, long long& out);

/* Sign figure of a displacement time group, from the level's time since
 * launch in seconds: "0" for a time after the launch, "1" for a time before
 * it or a missing one. zeroIsAfter says whether a time of exactly 0 counts
 * as after the launch ("0") or not ("1"). */
std::string UparTimeSign(const std::string& seconds, bool zeroIsAfter);

/* One sounding level gathered from its items, as value texts ("" for an
 * item that has not come). Pressure in whole hPa, temperatures in tenths of
 * a degree Celsius, displacements in hundred-thousandths of a degree. A line
 * fills it while a level is read and uses it once the level is complete, so
 * every group built from it takes all its fields from this one level. */
struct UparLevel {
    std::string time;      /* 004086: seconds since launch */
    std::string flags;     /* 008042: level significance */
    std::string pressure;  /* 007004 */
    std::string height;    /* 010009 */
    std::string temp;      /* 012101 */
    std::string dew;       /* 012103 */
    std::string direction; /* 011001 */
    std::string speed;     /* 011002 */
    std::string lat;       /* 005015 */
    std::string lon;       /* 006015 */

    /* Nothing of the level has come yet. */
    bool Empty() const;
};

#endif /* TOLVEX_UPARCOMMON_H */
