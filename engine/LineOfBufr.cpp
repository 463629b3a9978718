/*
 * tolvex: the line base LineOfBufr, its value conversions, code conversions
 * and debug dumps.
 *
 * Throughout: m_unitDigit starts at 0; latitudes and longitudes round to
 * whole seconds or minutes before they are split and are written as absolute
 * values; nothing overflows: out-of-range values give the missing text; the
 * radiation and single-word renderers separate and end their words as
 * GetResult does; NUL octets are dropped from appended text; a text that is
 * not a number reads as 0; BitTest takes its location modulo 32, so it never
 * looks outside the word.
 */
#include "LineOfBufr.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

/* ---- numbers --------------------------------------------------------------- */

bool FitsInt(long long v)
{
    // Checked before every narrowing to int in this file, so a cast never sees an out-of-range
    // value; for example, a wide value of 3000000000 fails here and becomes "/".
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

/* Also false for NaN. */
bool FitsInt(double v)
{
    // INT_MAX, 2147483647, converts to double exactly. Callers round or truncate before casting,
    // so a value that passes here fits an int after the cast.
    return v >= static_cast<double>(std::numeric_limits<int>::min()) &&
           v <= static_cast<double>(std::numeric_limits<int>::max());
}

/* A float as a standard output stream writes it by default (six
 * significant digits, "%g" style). */
std::string FloatText(float value)
{
    // Used by GetRelativeTime, GetTemplate and GetPilotLarLor. For example, 12.5f gives "12.5",
    // 3.0f gives "3" and 2000005.0f gives "2e+06", because only six significant digits are kept.
    std::ostringstream os;
    os << value;
    return os.str();
}

/*
 * An int read from a text the way a standard input stream extracts one:
 * blanks skipped, an optional sign, digits up to the first non-digit.
 * A text that holds no number reads as 0. A number outside the int range
 * is flagged, as the conversions treat it as missing; wide then holds it,
 * clamped far beyond the int range, for comparisons.
 */
struct IntText {
    bool fits;      /* no number, or a number within the int range */
    int value;      /* the number; 0 when there is none or it does not fit */
    long long wide; /* the number, clamped to +-2^40 */
};

// Accepts the same six characters that isspace accepts in the C locale, without consulting any
// locale.
bool IsStreamBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Example: " -12ab" skips the blank, takes the sign, then reads 1 and 2, giving {true, -12, -12}.
// Example: "2147483648" gives {false, 0, 2147483648}. The slash "/" reads as 0, so callers that
// treat "/" as missing test for it by its text.
IntText ReadInt(const std::string& text)
{
    // 2^40 is about 1.1e12, far beyond the int range, so a clamped value still compares larger
    // than any int. Because accumulation stops once the cap is reached, acc stays below 10 * 2^40
    // + 10 and cannot overflow a long long.
    const long long kCap = 1LL << 40;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsStreamBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Covers "", "-", "+x" and "abc". All of them yield fits = true with 0, so the conversions
    // treat them as the number 0, not as missing.
    if (i >= n || text[i] < '0' || text[i] > '9') {
        return {true, 0, 0};
    }
    long long acc = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits past the cap are still consumed but no longer grow acc; the clamp below then
        // brings acc back to exactly kCap.
        if (acc < kCap) {
            acc = acc * 10 + (text[i] - '0');
        }
    }
    if (acc > kCap) {
        acc = kCap;
    }
    const long long wide = negative ? -acc : acc;
    // "-2147483648" still fits, but "-2147483649" does not: value is then 0, and only wide keeps
    // the number.
    if (!FitsInt(wide)) {
        return {false, 0, wide};
    }
    return {true, static_cast<int>(wide), wide};
}

std::string IntToText(long long v)
{
    return std::to_string(v);
}

/* ---- wind direction sectors ------------------------------------------------ */

struct Sector {
    double lo;         /* included */
    double hi;         /* excluded */
    const char* name;  /* 16-point compass name */
    const char* code2; /* two-digit direction code */
    const char* code1; /* one-digit direction code */
};

// FindSector returns this row only in tac mode for an exact 0; outside tac mode, 0 falls into
// kNorth.
const Sector kExactZero = {0.0, 0.0, "N", "00", "8"};
// This row is not in kSectors, so its lo and hi are never read. FindSector tests its two ranges
// itself, including the wrap up to 360.
const Sector kNorth = {0.0, 11.25, "N", "36", "8"};
// Returned for negative values, for values above 360 and for NaN, since every comparison in
// FindSector fails for these.
const Sector kNoSector = {0.0, 0.0, "a", "a", "9"};
// The 15 rows are contiguous, each hi being the next row's lo, and together they cover 11.25 up to
// 348.75.
const Sector kSectors[] = {
    {11.25, 33.75, "NNE", "02", "9"},  {33.75, 56.25, "NE", "04", "1"},
    {56.25, 78.75, "ENE", "07", "9"},  {78.75, 101.25, "E", "09", "2"},
    {101.25, 123.75, "ESE", "11", "9"}, {123.75, 146.25, "SE", "14", "3"},
    {146.25, 168.75, "SSE", "16", "9"}, {168.75, 191.25, "S", "18", "4"},
    {191.25, 213.75, "SSW", "20", "9"}, {213.75, 236.25, "SW", "22", "5"},
    {236.25, 258.75, "WSW", "25", "9"}, {258.75, 281.25, "W", "27", "6"},
    {281.25, 303.75, "WNW", "29", "9"}, {303.75, 326.25, "NW", "32", "7"},
    {326.25, 348.75, "NNW", "34", "9"},
};

/* The first matching row in table order; the N row is tested first and
 * starts again at 348.74. tac: the exact-zero row applies to 0 and the
 * N row needs v above 0. */
const Sector& FindSector(double v, bool tac)
{
    // Example: 0 in tac mode gives code2 "00" and code1 "8"; outside tac mode it gives the N row
    // with "36".
    if (tac && v == 0.0) {
        return kExactZero;
    }
    // Example: 5 and 360 both give N; 360.1 and -1 give kNoSector.
    const bool northLow = tac ? (v > 0.0 && v < 11.25) : (v >= 0.0 && v < 11.25);
    if (northLow || (v >= 348.74 && v <= 360.0)) {
        return kNorth;
    }
    // Example: 45 satisfies 33.75 <= 45 < 56.25, so it gives NE, "04", "1".
    for (const Sector& s : kSectors) {
        if (v >= s.lo && v < s.hi) {
            return s;
        }
    }
    return kNoSector;
}

}  // namespace

/* ---- records ------------------------------------------------------------------ */

LineOfBufr::MyNum::MyNum(double value, double width) : m_value(value), m_width(width) {}

// A null cval marks a numeric value, since IsCharacter tests nothing but this pointer. m_length
// only bounds the bytes that CharText copies.
LineOfBufr::MyStr::MyStr(const char* cval, int length) : m_cval(cval), m_length(length) {}

/* ---- construction, words and quality marks ------------------------------------ */

LineOfBufr::LineOfBufr(const std::string& id, unsigned count)
    : m_sectionID(id),
      m_countOfWords(count),
      m_pLine(count),
      m_unitDigit(0),
      line_words_Q1(count, '0'),
      line_words_Q2(count, '0'),
      line_words_Q3(count, '9')
{
}

LineOfBufr::~LineOfBufr() = default;

// Appends to the word rather than replacing it. When qc is given, it must hold at least three
// marks, one each for Q1, Q2 and Q3.
void LineOfBufr::AppendWord(int location, const std::string& src, const char* qc)
{
    // The unsigned cast also turns a negative location into a huge one, so negatives throw as
    // well.
    if (static_cast<unsigned>(location) >= m_countOfWords) {
        throw SomethingWrong();
    }
    std::string& word = m_pLine[static_cast<unsigned>(location)];
    for (char c : src) {
        if (c != '\0') {
            word += c;
        }
    }
    if (qc != nullptr) {
        SetQC(line_words_Q1, location, qc[0]);
        SetQC(line_words_Q2, location, qc[1]);
        SetQC(line_words_Q3, location, qc[2]);
    }
}

// Only an 'A' mark is overwritten, and the incoming mark is not checked. A digit or '/' already in
// place is kept, so the mark written first wins. The constructor seeds '0', '0' and '9', which
// this rule keeps as they are.
void LineOfBufr::SetQC(std::string& qc, int location, char src)
{
    // This function does no bounds check itself; AppendWord, its caller here, has already checked
    // location.
    char& mark = qc[static_cast<unsigned>(location)];
    if (mark == 'A') {
        mark = src;
        return;
    }
    if ((mark >= '0' && mark <= '9') || mark == '/') {
        return;
    }
    // Any other mark dumps the whole mark string, the location and the offending mark, then
    // throws.
    std::cout << "DEBUG INFO: qc is " << qc << std::endl;
    std::cout << "DEBUG INFO: location is " << location << std::endl;
    std::cout << "DEBUG INFO: val is " << mark << std::endl;
    throw SomethingWrong();
}

bool LineOfBufr::IsCharacter(const MyStr& str)
{
    return str.m_cval != nullptr;
}

bool LineOfBufr::IsMissing(const MyNum& num, const MyStr& str)
{
    if (IsCharacter(str)) {
        return false;
    }
    // Missing means the value equals 2^width - 1, the all-ones field that BUFR uses for missing
    // data. For example, width 7 makes 127 missing. Character data is never missing.
    return std::fabs(std::pow(2.0, num.m_width) - 1.0 - num.m_value) < 1e-5;
}

unsigned LineOfBufr::GetCountOfWords() const
{
    return m_countOfWords;
}

// Returns a copy, and throws for a negative or too-large location, just as AppendWord does;
// IsWordEmpty inherits this behaviour.
std::string LineOfBufr::GetWord(int location) const
{
    if (static_cast<unsigned>(location) >= m_countOfWords) {
        throw SomethingWrong();
    }
    return m_pLine[static_cast<unsigned>(location)];
}

bool LineOfBufr::IsWordEmpty(int location) const
{
    return GetWord(location).empty();
}

/* ---- rendering --------------------------------------------------------------- */

std::string LineOfBufr::RenderedWord(unsigned i) const
{
    // An empty word renders as "//" whatever its width would be.
    return m_pLine[i].empty() ? std::string("//") : m_pLine[i];
}

// Example: ID "PP", words "1" and "", separator " ", controlFlag true gives "PP 1 //=\n". With
// zero words, the output is only the ID and a space, with no line end.
std::string LineOfBufr::GetResult(std::string separator, bool controlFlag) const
{
    std::string out;
    if (!m_sectionID.empty()) {
        out += m_sectionID + " ";
    }
    for (unsigned i = 0; i < m_countOfWords; ++i) {
        out += RenderedWord(i);
        if (i + 1 == m_countOfWords) {
            out += controlFlag ? "=\n" : "\n";
        } else {
            out += separator;
        }
    }
    return out;
}

// Example: words A, B, C give "ID A C=\nB ". Two words give "ID A=\nB ". Zero words give only "ID
// ".
std::string LineOfBufr::GetRadiSpecialResult(std::string separator, bool controlFlag) const
{
    std::string out;
    if (!m_sectionID.empty()) {
        out += m_sectionID + " ";
    }
    // The words of this line: 0, then 2 to the last; word 1 opens the next.
    std::vector<unsigned> inLine;
    if (m_countOfWords >= 1) {
        inLine.push_back(0);
    }
    for (unsigned i = 2; i < m_countOfWords; ++i) {
        inLine.push_back(i);
    }
    for (std::size_t k = 0; k < inLine.size(); ++k) {
        out += RenderedWord(inLine[k]);
        if (k + 1 == inLine.size()) {
            out += controlFlag ? "=\n" : "\n";
        } else {
            out += separator;
        }
    }
    if (m_countOfWords >= 2) {
        out += RenderedWord(1) + " ";
    }
    return out;
}

// Only word 0 is written, always ended by "=\n"; both parameters are ignored.
std::string LineOfBufr::GetQormSpecialResult(std::string /*separator*/, bool /*controlFlag*/) const
{
    std::string out;
    if (!m_sectionID.empty()) {
        out += m_sectionID + " ";
    }
    if (m_countOfWords >= 1) {
        out += RenderedWord(0) + "=\n";
    }
    return out;
}

// Each of the three strings holds one mark per word and is changed only through SetQC; the getters
// return copies.
std::string LineOfBufr::GetQ1() const
{
    return line_words_Q1;
}

std::string LineOfBufr::GetQ2() const
{
    return line_words_Q2;
}

std::string LineOfBufr::GetQ3() const
{
    return line_words_Q3;
}

/* ---- debug dumps ----------------------------------------------------------------- */

int LineOfBufr::PrintResult(std::string fileName, std::string separator, bool controlFlag) const
{
    // Any other file name writes nothing and still returns 0.
    static const char* const kNames[] = {"acidrain", "radi", "allBufr",
                                         "sufrMinute", "rainFallHour", "sunLight"};
    bool known = false;
    for (const char* name : kNames) {
        known = known || fileName == name;
    }
    if (!known) {
        return 0;
    }
    // Appends to "<name>.txt" in the working directory. A file that cannot be opened is skipped
    // silently.
    std::ofstream file(fileName + ".txt", std::ios::app);
    if (!file) {
        return 0;
    }
    if (!m_sectionID.empty()) {
        file << m_sectionID << " ";
    }
    for (unsigned i = 0; i < m_countOfWords; ++i) {
        // Unlike RenderedWord, an empty word is written here with a leading blank, as " //".
        file << (m_pLine[i].empty() ? std::string(" //") : m_pLine[i]);
        if (i + 1 == m_countOfWords) {
            // The control flag also writes an "NNNN" line after the terminating "=".
            file << (controlFlag ? "=\nNNNN\n" : "\n");
        } else {
            file << separator;
        }
    }
    return 0;
}

// Always appends to "radi.txt". Word 0 is written as stored, even when empty, and word 1 is
// written last, as in GetRadiSpecialResult.
int LineOfBufr::printRadiSpecialResult(std::string separator) const
{
    std::ofstream file("radi.txt", std::ios::app);
    if (!file) {
        return 0;
    }
    if (!m_sectionID.empty()) {
        file << m_sectionID << " ";
    }
    if (m_countOfWords >= 1) {
        file << m_pLine[0] << " ";
    }
    for (unsigned i = 2; i < m_countOfWords; ++i) {
        file << (m_pLine[i].empty() ? std::string(" //") : m_pLine[i]);
        file << (i + 1 == m_countOfWords ? std::string("\n") : separator);
    }
    if (m_countOfWords >= 2) {
        file << m_pLine[1] << " ";
    }
    return 0;
}

/* ---- value conversions ----------------------------------------------------------- */

namespace {

/* The m_length bytes of a character value, as they are. */
std::string CharText(const LineOfBufr::MyStr& str)
{
    // A length of zero or less gives an empty text. Every byte is copied, including NULs, which
    // AppendWord drops later.
    return std::string(str.m_cval, str.m_length > 0 ? static_cast<std::size_t>(str.m_length) : 0u);
}

/* x = 10^factor * (value + factor2), in double precision. */
double Scaled(const LineOfBufr::MyNum& num, int factor, double factor2)
{
    // Example: value 1013.4 with factor -1 and factor2 0 gives 101.34; value 12.3 with factor 2
    // and factor2 0.5 gives 1280.
    return std::pow(10.0, factor) * (num.m_value + factor2);
}

}  // namespace

// std::round rounds halves away from zero, so 2.5 gives "3" and -2.5 gives "-3". Example: 10132
// with factor -1 is 1013.2, which gives "1013".
std::string LineOfBufr::GetValue(const MyNum& num, const MyStr& str, int factor, double factor2) const
{
    // Character data cannot be scaled, so a nonzero factor throws. factor2 is ignored for
    // character data.
    if (IsCharacter(str) && factor != 0) {
        throw SomethingWrong();
    }
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const double r = std::round(Scaled(num, factor, factor2));
    if (!FitsInt(r)) {
        return "/";
    }
    return IntToText(static_cast<int>(r));
}

// Formats with "%.f" instead of casting to int, so the result is not limited to the int range: 3e9
// gives "3000000000". A small negative such as -0.4 prints as "-0".
std::string LineOfBufr::GetSimilarValue(const MyNum& num, const MyStr& str, int factor,
                                        double factor2) const
{
    if (IsCharacter(str) && factor != 0) {
        throw SomethingWrong();
    }
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const double x = Scaled(num, factor, factor2);
    if (!std::isfinite(x)) {
        return "/";
    }
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.f", x);
    // The 64-byte buffer holds 63 characters, so only values above about 1e63 end up as "/".
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) {
        return "/";  // more digits than the 63-character field holds
    }
    return buffer;
}

// The result is 1000 - x, computed in float and then rounded. Example: x = 25.3 gives 974.7, hence
// "975"; x = -5 gives "1005". Large x loses digits in float: 123456.78 becomes -122457.
std::string LineOfBufr::GetAmendData(const MyNum& num, const MyStr& str, int factor,
                                     double factor2) const
{
    if (IsCharacter(str) && factor != 0) {
        throw SomethingWrong();
    }
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const double x = Scaled(num, factor, factor2);
    // The 1e10 bound keeps the float conversion finite and turns NaN into "/".
    if (!(std::fabs(x) < 1e10)) {
        return "/";  // far outside the int range (or not a number)
    }
    const float t = static_cast<float>(x);
    const float d = 1000.0f - t;
    const double r = std::round(static_cast<double>(d));
    if (!FitsInt(r)) {
        return "/";
    }
    return IntToText(static_cast<int>(r));
}

// Example: 39.9042 is 143655.12 s, which rounds to 143655, that is 39 degrees 54 minutes 15
// seconds, giving "395415". 39.99999 rounds up to "400000". A code other than 005001 or 006001
// yields only minutes and seconds.
std::string LineOfBufr::GetLaLoValue(const std::string& code, const MyNum& num, const MyStr& str) const
{
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const double v = std::fabs(num.m_value);
    // This bound keeps v * 3600 well within the range of llround.
    if (!(v < 1e9)) {
        return "/";
    }
    const long long seconds = std::llround(v * 3600.0);
    const long long degrees = seconds / 3600;
    const long long minutes = (seconds % 3600) / 60;
    std::string out;
    if (code == "005001") {
        if (degrees > 99) {
            return "/";
        }
        out = FormatOut(IntToText(degrees), 2, '0');
    } else if (code == "006001") {
        if (degrees > 999) {
            return "/";
        }
        out = FormatOut(IntToText(degrees), 3, '0');
    }
    out += FormatOut(IntToText(minutes), 2, '0');
    out += FormatOut(IntToText(seconds % 60), 2, '0');
    return out;
}

// Works like GetLaLoValue, but to whole minutes. Example: 116.3975 is 6983.85 minutes, which
// rounds to 6984, that is 116 degrees 24 minutes, giving "11624".
std::string LineOfBufr::GetAcidRainLaLoValue(const std::string& code, const MyNum& num,
                                             const MyStr& str) const
{
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const double v = std::fabs(num.m_value);
    if (!(v < 1e9)) {
        return "/";
    }
    const long long minutes = std::llround(v * 60.0);
    const long long degrees = minutes / 60;
    std::string out;
    if (code == "005001") {
        if (degrees > 99) {
            return "/";
        }
        out = FormatOut(IntToText(degrees), 2, '0');
    } else if (code == "006001") {
        if (degrees > 999) {
            return "/";
        }
        out = FormatOut(IntToText(degrees), 3, '0');
    }
    out += FormatOut(IntToText(minutes % 60), 2, '0');
    return out;
}

std::string LineOfBufr::GetWindDirecValue(const MyNum& num, const MyStr& str) const
{
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    // Example: 45 gives "NE" before FormatOut widens it to 3 with 'P'. Values outside the table
    // give the name "a".
    return FormatOut(FindSector(num.m_value, false).name, 3, 'P');
}

// typeFlag 2 gives the name, 1 the two-digit code and 3 the one-digit code; any other flag gives
// "". Example: 200 falls in SSW, giving "20" or "9".
std::string LineOfBufr::GetWindDirecValueTac(const MyNum& num, const MyStr& str, int typeFlag) const
{
    if (IsCharacter(str)) {
        return CharText(str);
    }
    if (IsMissing(num, str)) {
        return "/";
    }
    const Sector& sector = FindSector(num.m_value, true);
    switch (typeFlag) {
    case 2:
        return FormatOut(sector.name, 3, 'P');
    case 1:
        return FormatOut(sector.code2, 2, ' ');
    case 3:
        return sector.code1;
    default:
        return "";
    }
}

/* ---- code conversions -------------------------------------------------------------- */
/* A number outside the int range is a missing value, so no conversion
 * overflows: it gives the result the conversion gives for "/", or "/" where
 * it has no "/" rule. */

int LineOfBufr::GetTempCompare(std::string strValue, std::string baseValue) const
{
    // Compares the wide values, so numbers beyond the int range still order correctly. Because "/"
    // reads as 0, "/" against "0" gives 2 (equal). Example: "12" against "-5" gives 1.
    const long long v = ReadInt(strValue).wide;
    const long long b = ReadInt(baseValue).wide;
    if (v > b) {
        return 1;
    }
    return v == b ? 2 : 3;
}

// Example: at hour 6, ww "60" with period "360" gives 1, while period "180" gives 3. With ww "0",
// w1 "5" and period "360", the result is 1; with no past weather, it is 2. A ww of "/" and a ww of
// "0" both count as absent.
int LineOfBufr::GetWeatherFlag(std::string wwStr, std::string w1Str, std::string w2Str,
                               std::string periodStr, int horTime) const
{
    auto present = [](const std::string& text) {
        if (text == "/") {
            return false;
        }
        const IntText parsed = ReadInt(text);
        return parsed.fits && parsed.value != 0;
    };
    const bool wwPresent = present(wwStr);
    const bool pastPresent = present(w1Str) || present(w2Str);
    // The period is compared as a plain number, so "-360" does not match 360, and "/" reads as 0.
    const long long period = ReadInt(periodStr).wide;

    long long expected = 0;
    switch (horTime) {
    case 0:
    case 6:
    case 12:
    case 18:
        expected = 360;
        break;
    case 3:
    case 9:
    case 15:
    case 21:
        expected = 180;
        break;
    default:
        return 2;
    }
    if (wwPresent) {
        return period == expected ? 1 : 3;
    }
    return (period == expected && pastPresent) ? 1 : 2;
}

// Only "/" and out-of-range numbers give 99; other non-numeric text, such as "", gives 0.
int LineOfBufr::GetHourTime(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return 99;
    }
    return v.value;
}

int LineOfBufr::GetStationType(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return 3;
    }
    return v.value;
}

// Bit 0 is the least significant bit. Negatives are tested in two's complement, so "-1" has every
// bit set. Example: "5" at location 2 gives true.
bool LineOfBufr::BitTest(std::string strValue, int location) const
{
    const IntText v = ReadInt(strValue);
    if (!v.fits) {
        return false;
    }
    const unsigned bit = static_cast<unsigned>(location) & 31u;
    return ((static_cast<unsigned>(v.value) >> bit) & 1u) != 0;
}

// Example: "-1" gives ","; "150" with flag 2 gives "99", and with flag 1 it gives "150". Any other
// value returns the input text unchanged, leading zeros included.
std::string LineOfBufr::GetRainFallNum(std::string strValue, int flag) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    if (v.value < 0) {
        return ",";
    }
    if (v.value >= 100 && flag == 2) {
        return "99";
    }
    return strValue;
}

// Integer division truncates toward zero: "90" gives "1" and "-90" gives "-1".
std::string LineOfBufr::GetTimeCycle(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "//";
    }
    return IntToText(v.value / 60);
}

// Example: "5" and "30" give "330". Since "/" reads as 0, a "/" minute with "30" seconds gives
// "30".
std::string LineOfBufr::GetTimeBase(std::string minuteStr, std::string secondStr) const
{
    const IntText m = ReadInt(minuteStr);
    const IntText s = ReadInt(secondStr);
    if (!m.fits || !s.fits) {
        return "/";
    }
    const long long r = static_cast<long long>(m.value) * 60 + s.value;
    return FitsInt(r) ? IntToText(r) : std::string("/");
}

// Depends on the unit digit that the last GetHundredsAndTens stored. Unit digits 0, 1, 2, 8 and 9
// leave the speed as it is; any other adds 500. Example: after direction "275", speed "12" gives
// "512".
std::string LineOfBufr::GetWindSpeed(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    const bool plain = m_unitDigit == 0 || m_unitDigit == 1 || m_unitDigit == 2 ||
                       m_unitDigit == 8 || m_unitDigit == 9;
    const long long r = static_cast<long long>(v.value) + (plain ? 0 : 500);
    return FitsInt(r) ? IntToText(r) : std::string("/");
}

// Example: "275" gives c = 27 and unit digit 5, hence "27"; "298" gives 29 plus 1, hence "30". A
// "/" or out-of-range text returns before the unit digit is touched, so the previous unit digit
// stays in effect.
std::string LineOfBufr::GetHundredsAndTens(std::string strValue)
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    int c = v.value / 10;
    // Example: "1234" gives c = 123, which wraps to 23.
    if (c >= 100) {
        c = c % 100;
    }
    // For negative input the remainder is negative, so such a unit digit is never one of the plain
    // digits in GetWindSpeed.
    m_unitDigit = v.value % 10;
    if (m_unitDigit == 8 || m_unitDigit == 9) {
        c = c + 1;
    }
    return IntToText(c);
}

std::string LineOfBufr::GetCloudAgeTac(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "9";
    }
    // Example: "45" gives 4, then 3; "85" gives 8, then 6; "100" gives 8. Values 0 to 2, and
    // anything above 10, pass through unchanged.
    int c = static_cast<int>(0.1 * v.value);
    if (c >= 3 && c <= 7) {
        c = c - 1;
    } else if (c == 8 || c == 9) {
        c = c - 2;
    } else if (c == 10) {
        c = 8;
    }
    return IntToText(c);
}

std::string LineOfBufr::GetAcidRainIndicator(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    // Example: "10" gives "4". The inner range 7 to 13 maps to 1 to 7.
    if (v.value <= 6) {
        return "0";
    }
    if (v.value >= 14) {
        return "9";
    }
    return IntToText(v.value - 6);
}

std::string LineOfBufr::GetCloudHeight(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    static const int kLimits[] = {50, 100, 200, 300, 600, 1000, 1500, 2000, 2500};
    // Counts the limits that the value reaches. Example: 250 reaches 50, 100 and 200, giving "3";
    // 2500 gives "9"; 49 and negative values give "0".
    int cls = 0;
    for (int limit : kLimits) {
        if (v.value >= limit) {
            ++cls;
        }
    }
    return IntToText(cls);
}

std::string LineOfBufr::GetVV(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    // Example: 100 to 5099 give 1 to 50; 8000 gives h = 80 and k = 8, hence "58"; from 30100
    // upward the result is "80".
    const int h = v.value / 100;
    const int k = v.value / 1000;
    if (h == 0) {
        return "0";
    }
    if (h <= 50) {
        return IntToText(h);
    }
    if (h > 300) {
        return "80";
    }
    return IntToText(k + 50);
}

std::string LineOfBufr::GetSunLightNum(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    // Integer division truncates: "45" gives "7".
    return IntToText(v.value / 6);
}

std::string LineOfBufr::GetRelativeTime(std::string strValue, std::string baseValue) const
{
    const IntText d = ReadInt(strValue);
    const IntText b = ReadInt(baseValue);
    if (!d.fits || !b.fits) {
        return "/";
    }
    // Example: base "10" with displacement "3" gives "13". A negative displacement adds its
    // magnitude instead, through float text: "-3" also gives "13", but base 2000000 with "-5"
    // gives "2e+06".
    if (d.value >= 0) {
        const long long r = static_cast<long long>(b.value) + d.value;
        return FitsInt(r) ? IntToText(r) : std::string("/");
    }
    const float base = static_cast<float>(b.value);
    const float displacement = static_cast<float>(d.value);
    return FloatText(base + std::fabs(displacement));
}

std::string LineOfBufr::GetTemplate(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (!v.fits) {
        return "/";
    }
    // Example: 253 gives "25" followed by 2, that is "252"; -253 gives "25" followed by 3, that is
    // "253"; 1234 gives "234"; "/" gives "00".
    const int t = v.value;
    const int e = t % 10;
    // Always a whole number from 0 to 99, so FloatText prints it without a decimal point or
    // exponent.
    const float tens = std::fabs(static_cast<float>((t / 10) % 100));
    const int magnitude = e < 0 ? -e : e;
    // 0-1, 2-3, 4-5, 6-7, 8-9 give 0, 2, 4, 6, 8 (t >= 0) or 1, 3, 5, 7, 9.
    const int a = (magnitude / 2) * 2 + (t < 0 ? 1 : 0);
    return FloatText(tens) + IntToText(a);
}

std::string LineOfBufr::GetLastSixHorDrop(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    // Example: "3" gives "993"; "57" gives "5"; "9890" and above give "989"; any negative value
    // gives "990".
    if (strValue == "/" || !v.fits || v.value == 0) {
        return "/";
    }
    if (v.value < 0) {
        return "990";
    }
    if (v.value <= 9) {
        return IntToText(990 + v.value);
    }
    if (v.value <= 9889) {
        return IntToText(v.value / 10);
    }
    return "989";
}

std::string LineOfBufr::GetLast12HorDrop(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    // Example: 1 to 9997 are written as they are; negatives give "9999"; 9998 and above give
    // "9998"; 0 and "/" give "/".
    if (strValue == "/" || !v.fits || v.value == 0) {
        return "/";
    }
    if (v.value < 0) {
        return "9999";
    }
    if (v.value >= 9998) {
        return "9998";
    }
    return IntToText(v.value);
}

// Only the dew point is checked for "/"; a "/" temperature reads as 0. Example: "253" and "201"
// give 5.2, then 55.2, hence "55"; a difference of 45 tenths gives "45"; -12 tenths gives -12,
// written as "12".
std::string LineOfBufr::GetTempDiff(std::string strValue, std::string strDewPoint) const
{
    if (strDewPoint == "/") {
        return "/";
    }
    const IntText t = ReadInt(strValue);
    const IntText td = ReadInt(strDewPoint);
    if (!t.fits || !td.fits) {
        return "/";
    }
    const long long diff = static_cast<long long>(t.value) - td.value;
    if (!FitsInt(diff)) {
        return "/";
    }
    const float d = static_cast<float>(0.1 * static_cast<double>(diff));
    const float e = d > 5.0f ? d + 50.0f : d * 10.0f;
    long long r = std::llround(static_cast<double>(e));
    if (r < 0) {
        r = -r;
    }
    return FitsInt(r) ? IntToText(r) : std::string("/");
}

// With flag 1, a negative v becomes -v + 50, so -3 gives 53. With flag 2, -1 to -48 give 51 to 98,
// -49 and below give 99, and any value above 48 gives 49. Other flags leave v unchanged.
std::string LineOfBufr::GetVaryingValue(std::string strValue, int flag) const
{
    const IntText parsed = ReadInt(strValue);
    if (strValue == "/" || !parsed.fits) {
        return "XX";
    }
    const long long v = parsed.value;
    long long r = v;
    if (v < 0) {
        if (flag == 1) {
            r = -v + 50;
        } else if (flag == 2) {
            r = v <= -49 ? 99 : -v + 50;
        }
    } else if (flag == 2 && v > 48) {
        r = 49;
    }
    return FitsInt(r) ? IntToText(r) : std::string("XX");
}

std::string LineOfBufr::GetCloudAge(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (strValue == "/" || !v.fits) {
        return "/";
    }
    // Rounds to the nearest tenth of v, halves away from zero: "45" gives "5" and "44" gives "4".
    const float tenths = static_cast<float>(0.1 * v.value);
    return IntToText(std::llround(static_cast<double>(tenths)));
}

// Example: "12345" scales to 123.45 and rounds to 123, so flags 0 and 5 give "123", 1 and 3 give
// "12", 2 and 4 give "3". "-12345" becomes 5123.45, hence 5123, so flag 1 gives "512".
std::string LineOfBufr::GetPilotLarLor(std::string strValue, int flag) const
{
    if (flag < 0 || flag > 5) {
        return "";
    }
    // Read as a standard input stream extracts a float; a text that holds no
    // number leaves 0, one out of range a huge value.
    float x = 0.0f;
    std::istringstream in(strValue);
    in >> x;
    x = static_cast<float>(0.01 * static_cast<double>(x));
    if (!(x > -5000.0f && x < 5000.0f)) {
        return "/";  // no code for a displacement of 5 degrees or more: missing
    }
    const float l = x >= 0.0f ? x : std::fabs(x) + 5000.0f;
    const int r = static_cast<int>(std::lround(static_cast<double>(l)));
    if (flag == 0 || flag == 5) {
        return FloatText(static_cast<float>(r));
    }
    if (flag == 1 || flag == 3) {
        return IntToText(r / 10);
    }
    return IntToText(r % 10);
}

std::string LineOfBufr::GetWorldTime(std::string strValue) const
{
    const IntText v = ReadInt(strValue);
    if (!v.fits) {
        return "/";
    }
    // Only one 24-hour wrap is applied: "3" gives "19" and "20" gives "12", but "-20" gives "-4".
    long long h = static_cast<long long>(v.value) - 8;
    if (h < 0) {
        h += 24;
    }
    return FitsInt(h) ? IntToText(h) : std::string("/");
}

std::string LineOfBufr::GetWindHeight(std::string strValue, int flag) const
{
    if (flag != 0 && flag != 1) {
        return "";
    }
    const IntText v = ReadInt(strValue);
    if (!v.fits) {
        return "/";
    }
    // Example: "12345" gives digit 2 with flag 0 and digit 4 with flag 1. Other flags give "".
    const int step = flag == 0 ? 5000 : 500;
    return IntToText((v.value / step) % 10);
}

/* ---- upper-air group figures ------------------------------------------------ */

namespace {

// Only an empty text and "/" count as absent; any other non-number reads as 0 further on.
bool IsAbsentText(const std::string& text)
{
    return text.empty() || text == "/";
}

}  // namespace

// Example: "253" becomes "252" through GetTemplate, then is widened to 3.
std::string LineOfBufr::GetUparTTT(const std::string& temp) const
{
    if (IsAbsentText(temp)) {
        return "///";
    }
    return FormatOut(GetTemplate(temp), 3, '0');
}

std::string LineOfBufr::GetUparDD(const std::string& temp, const std::string& dew) const
{
    if (IsAbsentText(temp) || IsAbsentText(dew)) {
        return "//";
    }
    return FormatOut(GetTempDiff(temp, dew), 2, '0');
}

// Not const, because GetHundredsAndTens stores the unit digit that a later GetWindSpeed uses.
std::string LineOfBufr::GetUparDir(const std::string& direction)
{
    if (IsAbsentText(direction)) {
        return "//";
    }
    return FormatOut(GetHundredsAndTens(direction), 2, '0');
}

// The direction's unit digit is set before the speed is converted, so the 500 offset matches this
// direction. Example: "12" with "275" gives "512". Without a usable direction, the speed is
// written with no offset, and any leading zeros are dropped.
std::string LineOfBufr::GetUparFFF(const std::string& speed, const std::string& direction)
{
    const IntText s = ReadInt(speed);
    if (IsAbsentText(speed) || !s.fits) {
        return "///";
    }
    if (!IsAbsentText(direction) && ReadInt(direction).fits) {
        GetHundredsAndTens(direction);
        return FormatOut(GetWindSpeed(speed), 3, '0');
    }
    return FormatOut(IntToText(s.value), 3, '0');
}

// Only an empty text gives slashes; "/" reaches GetPilotLarLor and reads as 0. The same holds for
// GetUparL and GetUparLLLL.
std::string LineOfBufr::GetUparLll(const std::string& lat) const
{
    return lat.empty() ? std::string("///") : FormatOut(GetPilotLarLor(lat, 1), 3, '0');
}

std::string LineOfBufr::GetUparL(const std::string& lat) const
{
    return lat.empty() ? std::string("/") : GetPilotLarLor(lat, 2);
}

std::string LineOfBufr::GetUparLLLL(const std::string& lon) const
{
    return lon.empty() ? std::string("////") : FormatOut(GetPilotLarLor(lon, 0), 4, '0');
}

/* ---- rows ------------------------------------------------------------------ */

LineOfBufr::Step::Step(LineOfBufr& line, const std::string& code, const MyNum& num,
                       const MyStr& str, const char* qc)
    : m_line(line), m_code(code), m_num(num), m_str(str), m_qc(qc),
      m_t(line.GetValue(num, str, 0, 0))
{
}

// Keep leaves the unscaled text set by the constructor. The other kinds recompute it from the
// record, and may throw for character data with a nonzero factor. The returned reference is valid
// while the Step lives.
const std::string& LineOfBufr::Step::Convert(Conv conv)
{
    switch (conv.kind) {
    case ConvKind::Keep:
        break;
    case ConvKind::Value:
        m_t = m_line.GetValue(m_num, m_str, conv.factor, conv.factor2);
        break;
    case ConvKind::Amend:
        m_t = m_line.GetAmendData(m_num, m_str, conv.factor, conv.factor2);
        break;
    case ConvKind::Similar:
        m_t = m_line.GetSimilarValue(m_num, m_str, conv.factor, conv.factor2);
        break;
    }
    return m_t;
}

bool LineOfBufr::Step::Put(const char* code, Conv conv, unsigned width, int word, bool when)
{
    // A null code matches every record. When the code matches and when is true, the method returns
    // true even if the word was out of range and Append refused it.
    if ((code != nullptr && m_code != code) || !when) {
        return false;
    }
    Convert(conv);
    PutT(width, word);
    return true;
}

bool LineOfBufr::Step::Append(int word, const std::string& text)
{
    // Unlike AppendWord, an out-of-range word is refused silently rather than thrown.
    if (word < 0 || static_cast<unsigned>(word) >= m_line.m_countOfWords) {
        return false;
    }
    m_line.AppendWord(word, text, m_qc);
    return true;
}

bool LineOfBufr::Step::PutT(unsigned width, int word)
{
    return Append(word, FormatOut(m_t, width, '0'));
}

// The line classes use the return value to switch state, as Line5 and Line6 do. It is true
// whenever Filter accepts, even if the word was refused.
bool LineOfBufr::Step::Time(Reaper& reaper, bool condition, int word)
{
    if (!reaper.Filter(m_code, m_t, condition)) {
        return false;
    }
    Append(word, reaper.GetHM());
    return true;
}

bool LineOfBufr::TrackMode(int& mode, const std::string& code, const MyNum& num, const MyStr& str,
                           const char* modeCode)
{
    // The section code resets every tracker and returns true for it, so a caller such as Line6
    // must check the code itself to tell a reset from a mode change. Lines that track two mode
    // codes in one variable keep whichever came last.
    if (code == "002201") {
        mode = 0;
        return true;
    }
    if (code != modeCode) {
        return false;
    }
    mode = ModeValue(num, str);
    return true;
}

int LineOfBufr::ModeValue(const MyNum& num, const MyStr& str)
{
    if (IsCharacter(str)) {
        throw SomethingWrong();
    }
    // Truncates toward zero, so 2.0 gives 2 and -10 gives -10. NaN and out-of-range values give
    // INT_MIN, which no shown line tests for.
    return FitsInt(num.m_value) ? static_cast<int>(num.m_value) : std::numeric_limits<int>::min();
}

/* ---- fixed slash groups and whole-word slots ------------------------------- */

void LineOfBufr::PadWords(int first, std::initializer_list<unsigned> widths, const char* qc)
{
    // Word first takes the first width, the next word the next width, and so on; only empty words
    // are padded. Out-of-range words, including negative ones, are skipped. Example: first 3 with
    // widths {2, 4} pads words 3 and 4.
    long long word = first;
    for (unsigned width : widths) {
        if (word >= 0 && word < static_cast<long long>(m_countOfWords) &&
            m_pLine[static_cast<unsigned>(word)].empty()) {
            AppendWord(static_cast<int>(word), FormatOut("/", width, '0'), qc);
        }
        ++word;
    }
}

void LineOfBufr::ReplaceWord(int location, const std::string& src, const char* qc)
{
    if (static_cast<unsigned>(location) >= m_countOfWords) {
        throw SomethingWrong();
    }
    // The text is replaced, but the quality marks still merge through SetQC, so a digit mark
    // already in place stays.
    m_pLine[static_cast<unsigned>(location)].clear();
    AppendWord(location, src, qc);
}
