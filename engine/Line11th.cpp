/*
 * tolvex: Line11OfBufr, the "MW" line: the free text of the "020212"
 * items, side by side in word 0.
 */
#include "Line11th.h"

namespace {

/* Characters kept of one text. */
const std::string::size_type kMaxText = 2048;

}  // namespace

Line11OfBufr::Line11OfBufr(const std::string& id, unsigned count) : LineOfBufr(id, count) {}

int Line11OfBufr::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                           const char* qc)
{
    if (code != "020212") {
        return 0;
    }
    Step s(*this, code, num, str, qc);
    // Only the item's own characters count (a number has none); NUL octets
    // are dropped and the rest joined.
    const std::string& t = s.t();
    const std::string::size_type length =
        str.m_length > 0 ? static_cast<std::string::size_type>(str.m_length) : 0;
    std::string kept;
    for (std::string::size_type i = 0; i < length && i < t.size() && kept.size() < kMaxText; ++i) {
        if (t[i] != '\0') {
            kept += t[i];
        }
    }
    s.Append(0, kept.empty() ? std::string("//,.") : kept);
    return 0;
}
