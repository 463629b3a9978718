/*
 * tolvex: shared helpers of the conversion engine.
 *
 * Word formatting, the kelvin offsets and the two exception classes that
 * the line classes and the report container throw.
 */
#ifndef TOLVEX_COMMON_H
#define TOLVEX_COMMON_H

#include <exception>
#include <string>

/* Offset from kelvin to degrees Celsius used by the surface lines. */
const double K2C = -273.2;
/* The same offset as used by the upper-air lines. */
const double UPARK2C = -273.15;

/* Malformed input found by the line base or a line class. No data of its
 * own; what() is the one std::exception gives. */
class SomethingWrong : public std::exception {
public:
    SomethingWrong() noexcept = default;
    ~SomethingWrong() override;
};

/* Malformed input found by the report container (value routing). */
class SomethingUnexpected : public std::exception {
public:
    SomethingUnexpected() noexcept = default;
    ~SomethingUnexpected() override;
};

/*
 * input right-aligned in a field of len characters filled with fill.
 * "/" (the missing text of the conversions) and the empty text give len
 * slashes (one slash for len 0 or 1). A leading '-' stays in front of the
 * padding. Never cuts: a longer input comes back whole.
 */
std::string FormatOut(const std::string& input, unsigned len, char fill);

/* Left-aligned twin of FormatOut: the padding goes to the right. */
std::string FormatOutLeft(const std::string& input, unsigned len, char fill);

/* The last three characters of a text longer than three; a shorter text
 * unchanged. The empty text counts as missing and gives "/". */
std::string FormatOut3Len(const std::string& input);

/* The last bitNum characters of a text longer than bitNum; a shorter text
 * unchanged. At most 8 characters are ever returned (bitNum above 8 acts as
 * 8, bitNum below 1 as 0). The empty text counts as missing ("/"). */
std::string FormatOutLeftLen(const std::string& input, int bitNum);

#endif /* TOLVEX_COMMON_H */
