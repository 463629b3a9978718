/*
 * A concrete line for the engine tests: exposes the protected operations of
 * LineOfBufr and gives short builders for the value records.
 */
#ifndef TOLVEX_TESTS_TEST_LINE_H
#define TOLVEX_TESTS_TEST_LINE_H

#include <cmath>
#include <string>

#include "LineOfBufr.h"

class TestLine : public LineOfBufr {
public:
    explicit TestLine(const std::string& id = "", unsigned count = 4) : LineOfBufr(id, count) {}

    int FillLine(const std::string&, const MyNum&, const MyStr&, const char*) override
    {
        return 0;
    }

    using LineOfBufr::AppendWord;
    using LineOfBufr::GetCountOfWords;
    using LineOfBufr::GetWord;
    using LineOfBufr::IsCharacter;
    using LineOfBufr::IsMissing;
    using LineOfBufr::IsWordEmpty;

    using LineOfBufr::GetAcidRainLaLoValue;
    using LineOfBufr::GetAmendData;
    using LineOfBufr::GetLaLoValue;
    using LineOfBufr::GetSimilarValue;
    using LineOfBufr::GetValue;
    using LineOfBufr::GetWindDirecValue;
    using LineOfBufr::GetWindDirecValueTac;

    using LineOfBufr::BitTest;
    using LineOfBufr::GetAcidRainIndicator;
    using LineOfBufr::GetCloudAge;
    using LineOfBufr::GetCloudAgeTac;
    using LineOfBufr::GetCloudHeight;
    using LineOfBufr::GetHourTime;
    using LineOfBufr::GetHundredsAndTens;
    using LineOfBufr::GetLast12HorDrop;
    using LineOfBufr::GetLastSixHorDrop;
    using LineOfBufr::GetPilotLarLor;
    using LineOfBufr::GetRainFallNum;
    using LineOfBufr::GetRelativeTime;
    using LineOfBufr::GetStationType;
    using LineOfBufr::GetSunLightNum;
    using LineOfBufr::GetTempCompare;
    using LineOfBufr::GetTempDiff;
    using LineOfBufr::GetTemplate;
    using LineOfBufr::GetTimeBase;
    using LineOfBufr::GetTimeCycle;
    using LineOfBufr::GetVaryingValue;
    using LineOfBufr::GetVV;
    using LineOfBufr::GetWeatherFlag;
    using LineOfBufr::GetWindHeight;
    using LineOfBufr::GetWindSpeed;
    using LineOfBufr::GetWorldTime;
};

/* A numeric value of the given width (32 bits unless stated). */
inline LineOfBufr::MyNum Num(double value, double width = 32)
{
    return LineOfBufr::MyNum(value, width);
}

/* The missing value of a width: all bits set. */
inline LineOfBufr::MyNum Missing(double width)
{
    return LineOfBufr::MyNum(std::pow(2.0, width) - 1.0, width);
}

/* No character data (a numeric item). */
inline LineOfBufr::MyStr NoStr()
{
    return LineOfBufr::MyStr(nullptr, 0);
}

/* Character data: the bytes of text. */
inline LineOfBufr::MyStr Chars(const std::string& text)
{
    return LineOfBufr::MyStr(text.data(), static_cast<int>(text.size()));
}

#endif /* TOLVEX_TESTS_TEST_LINE_H */
