/*
 * tolvex: helpers shared by the upper-air lines.
 */
#include "UparCommon.h"

bool UparIsMissing(const std::string& text)
{
    return text.empty() || text == "/";
}

// Takes an optional sign followed only by decimal digits; an empty text, a lone sign, any other
// character or a magnitude past 10^15 gives false and leaves out untouched.
bool UparReadInt(const std::string& text, long long& out)
{
    const long long kCap = 1000000000000000LL;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return false;
    }
    long long acc = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        acc = acc * 10 + (c - '0');
        if (acc > kCap) {
            return false;
        }
    }
    out = negative ? -acc : acc;
    return true;
}

// Gives "0" for after launch and "1" for before or unreadable; zeroIsAfter decides an offset of
// exactly 0, so "0" gives "0" only when it is true.
std::string UparTimeSign(const std::string& seconds, bool zeroIsAfter)
{
    long long t = 0;
    if (!UparReadInt(seconds, t)) {
        return "1";
    }
    const bool after = zeroIsAfter ? t >= 0 : t > 0;
    return after ? "0" : "1";
}

bool UparLevel::Empty() const
{
    return time.empty() && flags.empty() && pressure.empty() && height.empty() && temp.empty() &&
           dew.empty() && direction.empty() && speed.empty() && lat.empty() && lon.empty();
}
