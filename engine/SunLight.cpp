/*
 * tolvex: Line1OfSunLight and Line2OfSunLight.
 *
 * Line 1 words: 0 IIiii, 1 latitude DDMMSS, 2 longitude DDDMMSS, 3 the
 * "002207" value as decoded. Line 2 words: 0 date (year, MM, DD, "000000"),
 * 1-24 sunshine values in tenths (2 characters), 25 the 25th value (3
 * characters). The quality marks of both lines keep their initial values:
 * no append carries a quality code.
 */
#include "SunLight.h"

namespace {

const int kLastSunWord = 25;

}  // namespace

Line1OfSunLight::Line1OfSunLight(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_flag(0)
{
}

int Line1OfSunLight::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                              const char* /*qc*/)
{
    Step s(*this, code, num, str, nullptr);
    s.Put("001001", Keep(), 2, 0);
    s.Put("001002", Keep(), 3, 0);
    if (s.Is("005001")) {
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(6, 1);
    }
    if (s.Is("006001")) {
        s.SetT(GetLaLoValue(code, num, str));
        s.PutT(7, 2);
    }
    if (s.Is("002207")) {
        s.Append(3, s.t());  // as decoded, no width
    }
    return 0;
}

Line2OfSunLight::Line2OfSunLight(const std::string& id, unsigned count)
    : LineOfBufr(id, count), m_sunLightNum(1)
{
}

int Line2OfSunLight::FillLine(const std::string& code, const MyNum& num, const MyStr& str,
                              const char* /*qc*/)
{
    Step s(*this, code, num, str, nullptr);
    if (s.Is("004001")) {
        s.Append(0, s.t());
    }
    s.Put("004002", Keep(), 2, 0);
    if (s.Put("004003", Keep(), 2, 0)) {
        s.Append(0, "000000");
    }
    // The report has room for 25 values; later ones are dropped and never
    // reach the date word.
    if (s.Is("014031")) {
        s.Convert(Value(1));
        if (m_sunLightNum <= kLastSunWord) {
            s.PutT(m_sunLightNum == kLastSunWord ? 3 : 2, m_sunLightNum);
            ++m_sunLightNum;
        }
    }
    return 0;
}
