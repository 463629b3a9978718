// Code conversions: a text that is not a number reads as 0, a number or result
// outside the int range is missing, BitTest takes its location modulo 32, and the
// unit digit starts at 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestLine.h"

namespace {

/* One text in, one text out. */
struct TextCase {
    std::string input;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << "\"" << c.input << "\" -> \"" << c.expected << "\"";
}

/* Runs every case of a one-text conversion on a fresh line. */
template <typename Conversion>
void ExpectAll(const char* name, Conversion conversion, const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        TestLine line;
        EXPECT_EQ((line.*conversion)(c.input), c.expected) << name << " " << c;
    }
}

/* A number far outside the int range: read as a missing value. */
const std::string kHuge = "99999999999";

/* ---- int results ------------------------------------------------------------------ */

TEST(GetTempCompare, ComparesNumbers)
{
    TestLine line;
    EXPECT_EQ(line.GetTempCompare("1000", "100"), 1);
    EXPECT_EQ(line.GetTempCompare("100", "100"), 2);
    EXPECT_EQ(line.GetTempCompare("70", "100"), 3);
    // Numbers, not texts: "9" is smaller than "10".
    EXPECT_EQ(line.GetTempCompare("9", "10"), 3);
    EXPECT_EQ(line.GetTempCompare("-5", "0"), 3);
    EXPECT_EQ(line.GetTempCompare(" 0100", "100"), 2);
    EXPECT_EQ(line.GetTempCompare("+100", "100"), 2);
    EXPECT_EQ(line.GetTempCompare("100.7", "100"), 2);
    // A text that is not a number reads as 0.
    EXPECT_EQ(line.GetTempCompare("/", "100"), 3);
    EXPECT_EQ(line.GetTempCompare("", "0"), 2);
    EXPECT_EQ(line.GetTempCompare("/", "///"), 2);
    EXPECT_EQ(line.GetTempCompare("5", "/"), 1);
    // Out of the int range: still compared as numbers.
    EXPECT_EQ(line.GetTempCompare(kHuge, "100"), 1);
    EXPECT_EQ(line.GetTempCompare("-" + kHuge, "100"), 3);
}

struct WeatherCase {
    std::string ww, w1, w2, period;
    int hour;
    int expected;
};

TEST(GetWeatherFlag, IndicatesWhetherWeatherIsReported)
{
    const std::vector<WeatherCase> cases = {
        // ww present: 1 when the period is the expected one, else 3.
        {"61", "0", "0", "360", 6, 1},
        {"61", "0", "0", "180", 6, 3},
        {"61", "0", "0", "180", 9, 1},
        {"61", "0", "0", "360", 21, 3},
        {"5", "0", "0", "/", 3, 3},
        // ww absent: 1 only with the expected period and past weather present.
        {"/", "0", "0", "360", 12, 2},
        {"0", "6", "/", "180", 9, 1},
        {"0", "/", "5", "360", 18, 1},
        {"/", "6", "6", "360", 3, 2},
        {"0", "0", "0", "360", 0, 2},
        {"0", "/", "/", "360", 0, 2},
        {"", "", "", "360", 0, 2},
        {"/", "7", "0", "180", 15, 1},
        // Hours other than the main and intermediate ones give 2.
        {"61", "0", "0", "360", 1, 2},
        {"61", "6", "6", "180", 24, 2},
        {"61", "6", "6", "180", -6, 2},
        // An out-of-range ww is missing.
        {kHuge, "0", "0", "360", 0, 2},
    };
    for (const WeatherCase& c : cases) {
        TestLine line;
        EXPECT_EQ(line.GetWeatherFlag(c.ww, c.w1, c.w2, c.period, c.hour), c.expected)
            << c.ww << " " << c.w1 << " " << c.w2 << " " << c.period << " at " << c.hour;
    }
}

TEST(GetHourTime, ReadsTheHour)
{
    TestLine line;
    EXPECT_EQ(line.GetHourTime("/"), 99);
    EXPECT_EQ(line.GetHourTime("7"), 7);
    EXPECT_EQ(line.GetHourTime("23abc"), 23);
    EXPECT_EQ(line.GetHourTime("-1"), -1);
    EXPECT_EQ(line.GetHourTime(""), 0);
    EXPECT_EQ(line.GetHourTime("//"), 0);
    EXPECT_EQ(line.GetHourTime(kHuge), 99);
}

TEST(GetStationType, ReadsTheType)
{
    TestLine line;
    EXPECT_EQ(line.GetStationType("/"), 3);
    EXPECT_EQ(line.GetStationType("1"), 1);
    EXPECT_EQ(line.GetStationType("x"), 0);
    EXPECT_EQ(line.GetStationType(""), 0);
    EXPECT_EQ(line.GetStationType(kHuge), 3);
}

TEST(BitTest, ReadsOneBit)
{
    TestLine line;
    EXPECT_TRUE(line.BitTest("32768", 15));
    EXPECT_FALSE(line.BitTest("16384", 15));
    EXPECT_TRUE(line.BitTest("16384", 14));
    EXPECT_TRUE(line.BitTest("1", 0));
    EXPECT_FALSE(line.BitTest("2", 0));
    EXPECT_TRUE(line.BitTest("2", 1));
    // An 18-bit flag table (008042): flag k is location 18 - k.
    EXPECT_TRUE(line.BitTest("65536", 18 - 2));
    EXPECT_FALSE(line.BitTest("65536", 18 - 3));
    // "/" and other non-numbers read as 0.
    EXPECT_FALSE(line.BitTest("/", 0));
    EXPECT_FALSE(line.BitTest("", 5));
    // Negative values: their two's-complement bits.
    EXPECT_TRUE(line.BitTest("-1", 31));
    EXPECT_TRUE(line.BitTest("-2147483648", 31));
    EXPECT_FALSE(line.BitTest("-2", 0));
    // The location is taken modulo 32, so no bit outside the word is read.
    EXPECT_TRUE(line.BitTest("1", 32));
    EXPECT_TRUE(line.BitTest("2", 33));
    EXPECT_TRUE(line.BitTest("1", -32));
    EXPECT_TRUE(line.BitTest("-2147483648", -1));
    EXPECT_FALSE(line.BitTest("1", -1));
    EXPECT_TRUE(line.BitTest("1", 1 << 30));
    // A value outside the int range is missing.
    EXPECT_FALSE(line.BitTest("2147483648", 31));
}

/* ---- one text in, one text out --------------------------------------------------- */

TEST(GetTimeCycle, SecondsToWholeMinutes)
{
    ExpectAll("GetTimeCycle", &TestLine::GetTimeCycle,
              {{"125", "2"}, {"59", "0"}, {"60", "1"}, {"0", "0"}, {"-125", "-2"},
               {"/", "//"}, {"", "0"}, {"//", "0"}, {kHuge, "//"}});
}

TEST(GetCloudAgeTac, PercentToOktas)
{
    ExpectAll("GetCloudAgeTac", &TestLine::GetCloudAgeTac,
              {{"0", "0"},    {"10", "1"},   {"20", "2"},   {"25", "2"},  {"29", "2"},
               {"30", "2"},   {"35", "2"},   {"40", "3"},   {"50", "4"},  {"60", "5"},
               {"70", "6"},   {"79", "6"},   {"80", "6"},   {"90", "7"},  {"95", "7"},
               {"100", "8"},  {"110", "11"}, {"-5", "0"},   {"-30", "-3"}, {"/", "9"},
               {"", "0"},     {kHuge, "9"}});
}

TEST(GetAcidRainIndicator, IndicatorDigit)
{
    ExpectAll("GetAcidRainIndicator", &TestLine::GetAcidRainIndicator,
              {{"6", "0"}, {"-3", "0"}, {"7", "1"}, {"10", "4"}, {"13", "7"}, {"14", "9"},
               {"100", "9"}, {"/", "/"}, {"", "0"}, {kHuge, "/"}});
}

TEST(GetCloudHeight, MetresToClass)
{
    ExpectAll("GetCloudHeight", &TestLine::GetCloudHeight,
              {{"-10", "0"},  {"0", "0"},    {"49", "0"},   {"50", "1"},   {"99", "1"},
               {"100", "2"},  {"199", "2"},  {"200", "3"},  {"299", "3"},  {"300", "4"},
               {"599", "4"},  {"600", "5"},  {"999", "5"},  {"1000", "6"}, {"1499", "6"},
               {"1500", "7"}, {"1999", "7"}, {"2000", "8"}, {"2499", "8"}, {"2500", "9"},
               {"30000", "9"}, {"/", "/"},   {"", "0"},     {kHuge, "/"}});
}

TEST(GetVV, MetresToVV)
{
    ExpectAll("GetVV", &TestLine::GetVV,
              {{"50", "0"},     {"99", "0"},      {"100", "1"},    {"150", "1"},
               {"5000", "50"},  {"5099", "50"},   {"5100", "55"},  {"10000", "60"},
               {"29999", "79"}, {"30000", "80"},  {"30100", "80"}, {"75000", "80"},
               {"-500", "-5"},  {"/", "/"},       {"", "0"},       {kHuge, "/"}});
}

TEST(GetSunLightNum, MinutesToTenthsOfAnHour)
{
    ExpectAll("GetSunLightNum", &TestLine::GetSunLightNum,
              {{"59", "9"}, {"60", "10"}, {"5", "0"}, {"6", "1"}, {"0", "0"}, {"/", "/"},
               {"", "0"}, {kHuge, "/"}});
}

TEST(GetTemplate, TemperatureToTTTa)
{
    ExpectAll("GetTemplate", &TestLine::GetTemplate,
              {// Even tenths digit for t >= 0 ...
               {"253", "252"}, {"5", "04"}, {"0", "00"}, {"1", "00"}, {"19", "18"},
               {"123", "122"}, {"52", "52"}, {"999", "998"}, {"1234", "234"}, {"47", "46"},
               {"36", "36"},
               // ... odd for t < 0.
               {"-52", "53"}, {"-5", "05"}, {"-1", "01"}, {"-10", "11"}, {"-19", "19"},
               {"-123", "123"}, {"-231", "231"}, {"-999", "999"}, {"-1234", "235"},
               {"-36", "37"}, {"-47", "47"},
               // "/" reads as 0; out of range is missing.
               {"/", "00"}, {"", "00"}, {kHuge, "/"}});
}

TEST(GetLastSixHorDrop, TenthsOfMillimetreToRRR)
{
    ExpectAll("GetLastSixHorDrop", &TestLine::GetLastSixHorDrop,
              {{"0", "/"},      {"-1", "990"},  {"1", "991"},    {"3", "993"},  {"9", "999"},
               {"10", "1"},     {"125", "12"},  {"9889", "988"}, {"9890", "989"},
               {"99999", "989"}, {"/", "/"},    {"", "/"},       {kHuge, "/"}});
}

TEST(GetLast12HorDrop, TenthsOfMillimetreToRRRR)
{
    ExpectAll("GetLast12HorDrop", &TestLine::GetLast12HorDrop,
              {{"0", "/"}, {"-1", "9999"}, {"1", "1"}, {"1500", "1500"}, {"9997", "9997"},
               {"9998", "9998"}, {"12000", "9998"}, {"/", "/"}, {"", "/"}, {kHuge, "/"}});
}

TEST(GetCloudAge, PercentToTenths)
{
    ExpectAll("GetCloudAge", &TestLine::GetCloudAge,
              {{"25", "3"}, {"100", "10"}, {"0", "0"}, {"4", "0"}, {"5", "1"}, {"15", "2"},
               {"35", "4"}, {"44", "4"}, {"-5", "-1"}, {"/", "/"}, {"", "0"}, {kHuge, "/"}});
}

TEST(GetWorldTime, BeijingToWorldHour)
{
    ExpectAll("GetWorldTime", &TestLine::GetWorldTime,
              {{"10", "2"}, {"3", "19"}, {"8", "0"}, {"0", "16"}, {"23", "15"}, {"-20", "-4"},
               {"/", "16"}, {kHuge, "/"}});
}

/* ---- texts with a flag ------------------------------------------------------------- */

TEST(GetRainFallNum, PrecipitationText)
{
    TestLine line;
    EXPECT_EQ(line.GetRainFallNum("-1", 1), ",");
    EXPECT_EQ(line.GetRainFallNum("-1", 2), ",");
    EXPECT_EQ(line.GetRainFallNum("150", 2), "99");
    EXPECT_EQ(line.GetRainFallNum("150", 1), "150");
    EXPECT_EQ(line.GetRainFallNum("100", 2), "99");
    EXPECT_EQ(line.GetRainFallNum("99", 2), "99");
    EXPECT_EQ(line.GetRainFallNum("100", 1), "100");
    EXPECT_EQ(line.GetRainFallNum("5", 2), "5");
    EXPECT_EQ(line.GetRainFallNum("0", 2), "0");
    // The input text itself, not re-printed.
    EXPECT_EQ(line.GetRainFallNum("0012", 1), "0012");
    EXPECT_EQ(line.GetRainFallNum(" 7", 1), " 7");
    EXPECT_EQ(line.GetRainFallNum("/", 1), "/");
    EXPECT_EQ(line.GetRainFallNum("/", 2), "/");
    EXPECT_EQ(line.GetRainFallNum(kHuge, 1), "/");
}

TEST(GetVaryingValue, TwoDigitCode)
{
    TestLine line;
    // Flag 2.
    EXPECT_EQ(line.GetVaryingValue("-3", 2), "53");
    EXPECT_EQ(line.GetVaryingValue("-48", 2), "98");
    EXPECT_EQ(line.GetVaryingValue("-49", 2), "99");
    EXPECT_EQ(line.GetVaryingValue("-2147483648", 2), "99");
    EXPECT_EQ(line.GetVaryingValue("0", 2), "0");
    EXPECT_EQ(line.GetVaryingValue("48", 2), "48");
    EXPECT_EQ(line.GetVaryingValue("49", 2), "49");
    EXPECT_EQ(line.GetVaryingValue("60", 2), "49");
    // Flag 1.
    EXPECT_EQ(line.GetVaryingValue("-60", 1), "110");
    EXPECT_EQ(line.GetVaryingValue("-3", 1), "53");
    EXPECT_EQ(line.GetVaryingValue("60", 1), "60");
    // Other flags keep the value.
    EXPECT_EQ(line.GetVaryingValue("-3", 0), "-3");
    EXPECT_EQ(line.GetVaryingValue("60", 3), "60");
    // Missing.
    EXPECT_EQ(line.GetVaryingValue("/", 1), "XX");
    EXPECT_EQ(line.GetVaryingValue("/", 2), "XX");
    EXPECT_EQ(line.GetVaryingValue("", 2), "0");
    // A number or a result outside the int range gives the missing "XX".
    EXPECT_EQ(line.GetVaryingValue(kHuge, 2), "XX");
    EXPECT_EQ(line.GetVaryingValue("-2147483648", 1), "XX");
}

TEST(GetWindHeight, Digit)
{
    TestLine line;
    EXPECT_EQ(line.GetWindHeight("12500", 0), "2");
    EXPECT_EQ(line.GetWindHeight("12500", 1), "5");
    EXPECT_EQ(line.GetWindHeight("55000", 0), "1");
    EXPECT_EQ(line.GetWindHeight("12500", 2), "");
    EXPECT_EQ(line.GetWindHeight("12500", -1), "");
    EXPECT_EQ(line.GetWindHeight("/", 0), "0");
    EXPECT_EQ(line.GetWindHeight(kHuge, 1), "/");
}

/* ---- two texts ------------------------------------------------------------------------ */

TEST(GetTimeBase, MinutesAndSecondsToSeconds)
{
    TestLine line;
    EXPECT_EQ(line.GetTimeBase("5", "30"), "330");
    EXPECT_EQ(line.GetTimeBase("0", "0"), "0");
    EXPECT_EQ(line.GetTimeBase("/", "30"), "30");
    EXPECT_EQ(line.GetTimeBase("2", "/"), "120");
    EXPECT_EQ(line.GetTimeBase("//", "//"), "0");
    EXPECT_EQ(line.GetTimeBase("-1", "30"), "-30");
    // A number or result outside the int range: missing.
    EXPECT_EQ(line.GetTimeBase("40000000", "0"), "/");
    EXPECT_EQ(line.GetTimeBase(kHuge, "0"), "/");
    EXPECT_EQ(line.GetTimeBase("0", kHuge), "/");
}

TEST(GetRelativeTime, BasePlusDisplacement)
{
    TestLine line;
    EXPECT_EQ(line.GetRelativeTime("30", "100"), "130");
    EXPECT_EQ(line.GetRelativeTime("-30", "100"), "130");
    EXPECT_EQ(line.GetRelativeTime("0", "100"), "100");
    EXPECT_EQ(line.GetRelativeTime("/", "100"), "100");
    EXPECT_EQ(line.GetRelativeTime("30", "/"), "30");
    // A negative displacement goes through a float written with six digits.
    EXPECT_EQ(line.GetRelativeTime("20", "1000000"), "1000020");
    EXPECT_EQ(line.GetRelativeTime("-20", "1000000"), "1.00002e+06");
    EXPECT_EQ(line.GetRelativeTime("-1", "999998"), "999999");
    EXPECT_EQ(line.GetRelativeTime("-1", "-5"), "-4");
    // A number or result outside the int range: missing.
    EXPECT_EQ(line.GetRelativeTime("2147483647", "1"), "/");
    EXPECT_EQ(line.GetRelativeTime(kHuge, "1"), "/");
    EXPECT_EQ(line.GetRelativeTime("1", kHuge), "/");
}

TEST(GetTempDiff, DewPointDepression)
{
    TestLine line;
    struct Case {
        std::string t, td, expected;
    };
    const std::vector<Case> cases = {
        // Up to 5.0 degrees: tenths.
        {"43", "0", "43"}, {"50", "0", "50"}, {"0", "0", "0"}, {"1", "0", "1"},
        // Above: whole degrees plus 50, halves away from zero.
        {"51", "0", "55"}, {"54", "0", "55"}, {"55", "0", "56"}, {"56", "0", "56"},
        {"60", "0", "56"}, {"64", "0", "56"}, {"65", "0", "57"}, {"100", "0", "60"},
        {"123", "0", "62"}, {"-231", "-250", "19"}, {"-100", "-223", "62"},
        // A dew point above the temperature: the value of the reversed difference.
        {"-7", "0", "7"}, {"0", "60", "60"}, {"0", "51", "51"},
        // A missing dew point; a temperature that is not a number reads as 0.
        {"200", "/", "/"}, {"/", "/", "/"}, {"/", "50", "50"}, {"", "", "0"},
        // A number or result outside the int range: missing.
        {kHuge, "0", "/"}, {"2147483647", "-2147483648", "/"}};
    for (const Case& c : cases) {
        EXPECT_EQ(line.GetTempDiff(c.t, c.td), c.expected) << c.t << " " << c.td;
    }
}

TEST(GetPilotLarLor, DisplacementCodes)
{
    TestLine line;
    struct Case {
        std::string text;
        int flag;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"12345", 0, "123"},  {"12345", 1, "12"},   {"12345", 2, "3"},
        {"12345", 5, "123"},  {"12345", 3, "12"},   {"12345", 4, "3"},
        {"-12345", 0, "5123"}, {"-12345", 1, "512"}, {"-12345", 2, "3"},
        {"12350", 0, "124"},  {"-5", 0, "5000"},    {"0", 0, "0"},
        {"12345.6", 0, "123"}, {" 12345", 0, "123"}, {"49", 0, "0"}, {"50", 0, "1"},
        {"-499999", 0, "10000"}, {"499999", 0, "5000"},
        // Displacements of a sounding level in hundred-thousandths of a degree:
        // -250 is -2.5 thousandths, 5002.5, taken away from zero to 5003;
        // 1234 is 12.34, code 12; -5678 is 5056.78, 5057; 98765 is 987.65, 988;
        // -1234 is 5012.34, 5012.
        {"-250", 0, "5003"}, {"-250", 1, "500"}, {"-250", 2, "3"},
        {"1234", 0, "12"},   {"1234", 1, "1"},   {"1234", 2, "2"},
        {"-5678", 0, "5057"}, {"98765", 0, "988"}, {"-1234", 0, "5012"},
        {"-1234", 3, "501"}, {"-1234", 4, "2"},
        // Flags outside 0..5: the empty text.
        {"12345", 6, ""}, {"12345", -1, ""},
        // A text that is not a number reads as 0.
        {"/", 0, "0"}, {"/", 1, "0"}, {"/", 2, "0"}, {"abc", 0, "0"}, {"", 4, "0"},
        // No code for 5 degrees or more: missing.
        {"500000", 0, "/"}, {"-500000", 0, "/"}, {"1e50", 1, "/"}, {"-1e50", 2, "/"}};
    for (const Case& c : cases) {
        EXPECT_EQ(line.GetPilotLarLor(c.text, c.flag), c.expected) << c.text << " " << c.flag;
    }
}

/* ---- wind direction and speed (m_unitDigit) ----------------------------------------- */

TEST(GetHundredsAndTens, DirectionToDd)
{
    ExpectAll("GetHundredsAndTens", &TestLine::GetHundredsAndTens,
              {{"355", "35"}, {"358", "36"}, {"359", "36"}, {"360", "36"}, {"3", "0"},
               {"7", "0"},    {"8", "1"},    {"275", "27"}, {"278", "28"}, {"925", "92"},
               {"1234", "23"}, {"998", "100"}, {"1000", "0"}, {"0", "0"}, {"-355", "-35"},
               {"-358", "-35"}, {"/", "/"},   {"", "0"},     {kHuge, "/"}});
}

TEST(GetWindSpeed, AddsFiveHundredForUnitsThreeToSeven)
{
    for (int units = 0; units <= 9; ++units) {
        TestLine line;
        line.GetHundredsAndTens(std::to_string(350 + units));
        const bool plus = units >= 3 && units <= 7;
        EXPECT_EQ(line.GetWindSpeed("12"), plus ? "512" : "12") << "direction 35" << units;
    }
}

TEST(GetWindSpeed, ReadsTheDirectionConvertedLast)
{
    TestLine line;
    // Before any direction the digit is 0.
    EXPECT_EQ(line.GetWindSpeed("12"), "12");
    EXPECT_EQ(line.GetHundredsAndTens("355"), "35");
    EXPECT_EQ(line.GetWindSpeed("12"), "512");
    EXPECT_EQ(line.GetWindSpeed("0"), "500");
    // A "/" direction (or one out of range) leaves the digit as it was.
    EXPECT_EQ(line.GetHundredsAndTens("/"), "/");
    EXPECT_EQ(line.GetWindSpeed("12"), "512");
    EXPECT_EQ(line.GetHundredsAndTens(kHuge), "/");
    EXPECT_EQ(line.GetWindSpeed("12"), "512");
    EXPECT_EQ(line.GetHundredsAndTens("358"), "36");
    EXPECT_EQ(line.GetWindSpeed("12"), "12");
    // A negative direction leaves a negative digit: +500.
    EXPECT_EQ(line.GetHundredsAndTens("-355"), "-35");
    EXPECT_EQ(line.GetWindSpeed("12"), "512");
    EXPECT_EQ(line.GetHundredsAndTens("-351"), "-35");
    EXPECT_EQ(line.GetWindSpeed("12"), "512");
    // Missing speed; an empty text reads as 0; outside the int range is missing.
    EXPECT_EQ(line.GetWindSpeed("/"), "/");
    EXPECT_EQ(line.GetWindSpeed(""), "500");
    EXPECT_EQ(line.GetWindSpeed("2147483647"), "/");
    EXPECT_EQ(line.GetWindSpeed(kHuge), "/");
}

TEST(GetWindSpeed, DigitBelongsToItsLine)
{
    TestLine first;
    TestLine second;
    first.GetHundredsAndTens("355");
    EXPECT_EQ(second.GetWindSpeed("12"), "12");
    EXPECT_EQ(first.GetWindSpeed("12"), "512");
}

TEST(TextReading, FollowsStreamExtraction)
{
    TestLine line;
    // Leading blanks, sign, digits up to the first non-digit.
    EXPECT_EQ(line.GetTimeBase(" \t 5", "0"), "300");
    EXPECT_EQ(line.GetTimeBase("+5", "0"), "300");
    EXPECT_EQ(line.GetTimeBase("0012", "0"), "720");
    EXPECT_EQ(line.GetTimeBase("12.7", "0"), "720");
    EXPECT_EQ(line.GetTimeBase("5x", "0"), "300");
    EXPECT_EQ(line.GetTimeBase("-3", "0"), "-180");
    // No number: 0.
    EXPECT_EQ(line.GetTimeBase("- 3", "1"), "1");
    EXPECT_EQ(line.GetTimeBase("+", "1"), "1");
    EXPECT_EQ(line.GetTimeBase("x5", "1"), "1");
    // Long runs of leading zeros are not an overflow.
    EXPECT_EQ(line.GetTimeBase("0000000000000000000000001", "0"), "60");
    // The int range limits.
    EXPECT_EQ(line.GetTimeBase("0", "2147483647"), "2147483647");
    EXPECT_EQ(line.GetTimeBase("0", "-2147483648"), "-2147483648");
    EXPECT_EQ(line.GetTimeBase("0", "2147483648"), "/");
    EXPECT_EQ(line.GetTimeBase("0", "-2147483649"), "/");
}

}  // namespace
