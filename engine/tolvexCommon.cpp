/*
 * tolvex: word formatting and the exception classes.
 */
#include "tolvexCommon.h"

#include <algorithm>

SomethingWrong::~SomethingWrong() = default;
SomethingUnexpected::~SomethingUnexpected() = default;

namespace {

/* The empty text is a missing value, like "/": it gives a run of slashes
 * of the field width, never an error. */
bool IsMissingText(const std::string& input)
{
    return input.empty() || input == "/";
}

std::string Slashes(unsigned len)
{
    return std::string(std::max(len, 1u), '/');
}

/* Field width left for the digits after a leading '-'. */
unsigned WidthAfterSign(unsigned len)
{
    return len > 0 ? len - 1 : 0;
}

std::string PadLeft(const std::string& text, unsigned len, char fill)
{
    if (text.size() >= len) {
        return text;
    }
    return std::string(len - text.size(), fill) + text;
}

std::string PadRight(const std::string& text, unsigned len, char fill)
{
    if (text.size() >= len) {
        return text;
    }
    return text + std::string(len - text.size(), fill);
}

}  // namespace

std::string FormatOut(const std::string& input, unsigned len, char fill)
{
    if (IsMissingText(input)) {
        return Slashes(len);
    }
    if (input[0] == '-') {
        return "-" + PadLeft(input.substr(1), WidthAfterSign(len), fill);
    }
    return PadLeft(input, len, fill);
}

std::string FormatOutLeft(const std::string& input, unsigned len, char fill)
{
    if (IsMissingText(input)) {
        return Slashes(len);
    }
    if (input[0] == '-') {
        return "-" + PadRight(input.substr(1), WidthAfterSign(len), fill);
    }
    return PadRight(input, len, fill);
}

std::string FormatOut3Len(const std::string& input)
{
    if (input.empty()) {
        return "/";
    }
    if (input.size() <= 3) {
        return input;
    }
    return input.substr(input.size() - 3);
}

std::string FormatOutLeftLen(const std::string& input, int bitNum)
{
    /* The result field holds 8 characters and nothing is read or written
     * outside the text: a length outside 1..8 returns the last characters
     * that field can hold. */
    const std::size_t keep = static_cast<std::size_t>(std::clamp(bitNum, 0, 8));
    const std::string text = input.empty() ? std::string("/") : input;
    if (text.size() <= keep) {
        return text;
    }
    return text.substr(text.size() - keep);
}
