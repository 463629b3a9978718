// Value conversions: scaling and rounding, latitude and longitude, wind direction;
// out-of-range results give the missing text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestLine.h"

namespace {

// One row of the scaling tables below. The number is built as Num(value, width), and a value
// within 1e-5 of 2^width - 1 reads as missing. factor is the power of ten applied (1 gives tenths,
// -2 turns Pa into hPa). factor2 is K2C or UPARK2C for temperatures, and 0.0 where no offset
// applies.
struct ScaleCase {
    double value;
    double width;
    int factor;
    double factor2;
    std::string expected;
};

// Lets gtest print a failing row as readable fields instead of raw bytes, so the failure message
// names the case.
std::ostream& operator<<(std::ostream& os, const ScaleCase& c)
{
    return os << "value " << c.value << " width " << c.width << " factor " << c.factor
              << " factor2 " << c.factor2 << " -> \"" << c.expected << "\"";
}

/* ---- GetValue ------------------------------------------------------------------- */

class GetValueTest : public ::testing::TestWithParam<ScaleCase> {};

// Runs each row through the numeric path: NoStr() supplies no character value, so only the number,
// factor and factor2 decide the text.
TEST_P(GetValueTest, RoundsHalvesAwayFromZero)
{
    const ScaleCase& c = GetParam();
    // A fresh line per row; DoNotChangeTheLine below shows that the conversions leave a line as it
    // was.
    TestLine line;
    EXPECT_EQ(line.GetValue(Num(c.value, c.width), NoStr(), c.factor, c.factor2), c.expected);
}

// The rows pin the edges. 254.9 at width 8 lies 0.1 from 255, far outside 1e-5, so it is not
// missing and rounds to "255". 254.999995 is within 1e-5 and gives "/". Width 1 makes 1 missing
// but not 0. 2147483647.6 rounds past the int maximum and so gives "/" rather than a wrapped
// number.
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, GetValueTest,
    ::testing::Values(
        // Temperatures: 300.0 K -> 268.0000000000001, 271.0 K -> -21.999999999999886.
        ScaleCase{300.0, 16, 1, K2C, "268"}, ScaleCase{271.0, 16, 1, K2C, "-22"},
        ScaleCase{273.2, 16, 1, K2C, "0"}, ScaleCase{250.05, 16, 1, UPARK2C, "-231"},
        ScaleCase{273.15, 16, 1, UPARK2C, "0"},
        // 273.19 K is -0.1 tenths: rounds to 0, never "-0".
        ScaleCase{273.19, 16, 1, K2C, "0"},
        // Pressures: 101325 Pa -> 10132.5 tenths of hPa -> 10133; Pa -> hPa.
        ScaleCase{101325, 24, -1, 0.0, "10133"}, ScaleCase{100000, 24, -2, 0.0, "1000"},
        ScaleCase{92500, 24, -2, 0.0, "925"},
        // Factor 5: degrees to hundred-thousandths.
        ScaleCase{39.8, 25, 5, 0.0, "3980000"},
        // Halves away from zero, no "-0".
        ScaleCase{0.5, 8, 0, 0.0, "1"}, ScaleCase{-0.5, 8, 0, 0.0, "-1"},
        ScaleCase{2.5, 8, 0, 0.0, "3"}, ScaleCase{-2.5, 8, 0, 0.0, "-3"},
        ScaleCase{0.49, 8, 0, 0.0, "0"}, ScaleCase{-0.4, 8, 0, 0.0, "0"},
        ScaleCase{0, 8, 0, 0.0, "0"}, ScaleCase{7, 8, 0, 0.0, "7"}, ScaleCase{-12, 8, 0, 0.0, "-12"},
        // Missing: within 1e-5 of 2^width - 1; width 0 means 0 is missing.
        ScaleCase{255, 8, 0, 0.0, "/"}, ScaleCase{254.999995, 8, 0, 0.0, "/"},
        ScaleCase{254.9, 8, 0, 0.0, "255"}, ScaleCase{254, 8, 0, 0.0, "254"},
        ScaleCase{0, 0, 0, 0.0, "/"}, ScaleCase{1, 1, 0, 0.0, "/"}, ScaleCase{0, 1, 0, 0.0, "0"},
        ScaleCase{65535, 16, 1, K2C, "/"}, ScaleCase{4294967295.0, 32, -2, 0.0, "/"},
        // Outside the int range gives the missing text.
        ScaleCase{2147483647.0, 32, 0, 0.0, "2147483647"},
        ScaleCase{-2147483648.0, 32, 0, 0.0, "-2147483648"},
        ScaleCase{2147483647.6, 33, 0, 0.0, "/"}, ScaleCase{3e9, 33, 0, 0.0, "/"},
        ScaleCase{-3e9, 33, 0, 0.0, "/"}, ScaleCase{1e7, 32, 3, 0.0, "/"},
        ScaleCase{std::numeric_limits<double>::quiet_NaN(), 8, 0, 0.0, "/"},
        ScaleCase{std::numeric_limits<double>::infinity(), 8, 0, 0.0, "/"}));

// With factor 0, character data comes back as its bytes. The second argument of MyStr limits how
// many are taken: 3 keeps "ABC", while 0 or a negative count gives an empty text.
TEST(GetValue, CharacterValueWithFactorZeroIsItsBytes)
{
    TestLine line;
    EXPECT_EQ(line.GetValue(Num(0), Chars("AB  "), 0, 0.0), "AB  ");
    EXPECT_EQ(line.GetValue(Num(0), LineOfBufr::MyStr("ABCDEF", 3), 0, 0.0), "ABC");
    EXPECT_EQ(line.GetValue(Num(0), LineOfBufr::MyStr("ABC", 0), 0, 0.0), "");
    EXPECT_EQ(line.GetValue(Num(0), LineOfBufr::MyStr("ABC", -1), 0, 0.0), "");
    // Character data is never the missing value, whatever the number says.
    EXPECT_EQ(line.GetValue(Missing(8), Chars("54511"), 0, K2C), "54511");
}

// Any nonzero factor with character data throws SomethingWrong, even when the number is the
// missing pattern. The same rule holds in GetValue, GetSimilarValue and GetAmendData.
TEST(GetValue, CharacterValueWithNonZeroFactorThrows)
{
    TestLine line;
    EXPECT_THROW(line.GetValue(Num(0), Chars("12"), 1, 0.0), SomethingWrong);
    EXPECT_THROW(line.GetValue(Missing(8), Chars("12"), -1, 0.0), SomethingWrong);
    EXPECT_THROW(line.GetSimilarValue(Num(0), Chars("12"), -2, 0.0), SomethingWrong);
    EXPECT_THROW(line.GetAmendData(Num(0), Chars("12"), 1, K2C), SomethingWrong);
}

/* ---- GetSimilarValue ("%.f") ----------------------------------------------------- */

class GetSimilarValueTest : public ::testing::TestWithParam<ScaleCase> {};

// GetSimilarValue prints the scaled value as "%.f" does, so ties go to the even neighbour and a
// small negative prints "-0". For example, 101325 with factor -1 is 10132.5, which gives "10132"
// here but "10133" from GetValue.
TEST_P(GetSimilarValueTest, PrintsWithoutDecimals)
{
    const ScaleCase& c = GetParam();
    TestLine line;
    EXPECT_EQ(line.GetSimilarValue(Num(c.value, c.width), NoStr(), c.factor, c.factor2),
              c.expected);
}

// Unlike GetValue, there is no int limit here: 3e9 keeps all its digits. Only the 63-character
// field or a NaN turns a value into "/".
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, GetSimilarValueTest,
    ::testing::Values(
        // Exact halves go to the even neighbour.
        ScaleCase{101325, 24, -1, 0.0, "10132"}, ScaleCase{2.5, 8, 0, 0.0, "2"},
        ScaleCase{3.5, 8, 0, 0.0, "4"}, ScaleCase{0.5, 8, 0, 0.0, "0"},
        ScaleCase{-0.5, 8, 0, 0.0, "-0"}, ScaleCase{-0.4, 8, 0, 0.0, "-0"},
        ScaleCase{0.6, 8, 0, 0.0, "1"}, ScaleCase{300.0, 16, 1, K2C, "268"},
        ScaleCase{271.0, 16, 1, K2C, "-22"},
        // 273.19 K is -0.1 tenths: printed as "-0".
        ScaleCase{273.19, 16, 1, K2C, "-0"},
        // Beyond the int range all digits are kept.
        ScaleCase{3e9, 33, 0, 0.0, "3000000000"}, ScaleCase{-3e9, 33, 0, 0.0, "-3000000000"},
        // Missing.
        ScaleCase{255, 8, 0, 0.0, "/"}, ScaleCase{0, 0, 2, 0.0, "/"},
        // More digits than the 63-character field, or no number: missing.
        ScaleCase{1e70, 300, 0, 0.0, "/"},
        ScaleCase{std::numeric_limits<double>::quiet_NaN(), 8, 0, 0.0, "/"}));

// The limit counts characters, sign included. 2^200 (61 digits) is kept whole, and -2^203 (62
// digits plus the sign) fills exactly 63. 2^210 needs 64 and gives "/".
TEST(GetSimilarValue, KeepsUpToSixtyThreeCharacters)
{
    TestLine line;
    // 2^200 has 61 digits, -2^203 62 digits and a sign, 2^210 64 digits.
    EXPECT_EQ(line.GetSimilarValue(Num(std::ldexp(1.0, 200), 300), NoStr(), 0, 0.0),
              "1606938044258990275541962092341162602522202993782792835301376");
    EXPECT_EQ(line.GetSimilarValue(Num(-std::ldexp(1.0, 203), 300), NoStr(), 0, 0.0).size(), 63u);
    EXPECT_EQ(line.GetSimilarValue(Num(std::ldexp(1.0, 210), 300), NoStr(), 0, 0.0), "/");
    EXPECT_EQ(line.GetSimilarValue(Num(0), Chars("X1 "), 0, 0.0), "X1 ");
}

/* ---- GetAmendData (1000 - t, single precision) ----------------------------------- */

class GetAmendDataTest : public ::testing::TestWithParam<ScaleCase> {};

// GetAmendData rounds the scaled value d, halves away from zero, and returns 1000 - d. For
// example, 298.5 K with K2C is 25.3 C, 253 tenths, so 1000 - 253 = 747. Likewise -150 with factor
// -1 is -15, giving 1015.
TEST_P(GetAmendDataTest, GivesThousandMinusTheValue)
{
    const ScaleCase& c = GetParam();
    TestLine line;
    EXPECT_EQ(line.GetAmendData(Num(c.value, c.width), NoStr(), c.factor, c.factor2),
              c.expected);
}

// The result is not clamped: 1500 with factor 0 gives "-500". Only the missing pattern, a d
// outside the int range, or NaN give "/".
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, GetAmendDataTest,
    ::testing::Values(
        // Temperatures (factor 1, K2C): 25.3 C -> 747, -5.2 C -> 1052, 0 C -> 1000.
        ScaleCase{273.2, 16, 1, K2C, "1000"}, ScaleCase{298.5, 16, 1, K2C, "747"},
        ScaleCase{268.0, 16, 1, K2C, "1052"}, ScaleCase{313.2, 16, 1, K2C, "600"},
        // "012197" (factor 1, no offset) and the pressure changes (factor -1).
        ScaleCase{1.5, 16, 1, 0.0, "985"}, ScaleCase{0, 16, 1, 0.0, "1000"},
        ScaleCase{-150, 16, -1, 0.0, "1015"}, ScaleCase{230, 16, -1, 0.0, "977"},
        // Halves of d round away from zero.
        ScaleCase{2.5, 16, 0, 0.0, "998"}, ScaleCase{-2.5, 16, 0, 0.0, "1003"},
        ScaleCase{1500, 16, 0, 0.0, "-500"},
        // Missing.
        ScaleCase{65535, 16, 1, K2C, "/"},
        // Outside the int range, or no number: missing.
        ScaleCase{1e12, 64, 0, 0.0, "/"}, ScaleCase{-3e9, 64, 0, 0.0, "/"},
        ScaleCase{std::numeric_limits<double>::quiet_NaN(), 8, 0, 0.0, "/"}));

// With factor 0, character data passes through unchanged even though K2C is given.
TEST(GetAmendData, CharacterValueWithFactorZeroIsItsBytes)
{
    TestLine line;
    EXPECT_EQ(line.GetAmendData(Num(0), Chars("abc"), 0, K2C), "abc");
}

/* ---- GetLaLoValue (whole seconds, absolute value) ---------------------------------- */

struct LaLoCase {
    // The descriptor code chooses the layout. "005001" gives two degree digits (DDMMSS), "006001"
    // gives three (DDDMMSS), and any other code gives only MMSS.
    std::string code;
    double value;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const LaLoCase& c)
{
    return os << c.code << " " << c.value << " -> \"" << c.expected << "\"";
}

class GetLaLoValueTest : public ::testing::TestWithParam<LaLoCase> {};

// Width 28 keeps every value in these rows clear of the missing pattern, so only the code and the
// value decide the text.
TEST_P(GetLaLoValueTest, GivesDegreesMinutesSeconds)
{
    const LaLoCase& c = GetParam();
    TestLine line;
    EXPECT_EQ(line.GetLaLoValue(c.code, Num(c.value, 28), NoStr()), c.expected);
}

// The value is rounded to whole seconds before the split. 39.8 deg is 143280 s, which gives 39 48
// 00. 59.99999 rounds to 216000 s, which gives "600000": 60 still fits two digits. 99.9999 rounds
// to 100 deg, which needs three digits, so "005001" gives "/".
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, GetLaLoValueTest,
    ::testing::Values(
        LaLoCase{"005001", 5.5, "053000"}, LaLoCase{"006001", 116.25, "1161500"},
        LaLoCase{"005001", 0.0, "000000"}, LaLoCase{"006001", 5.0, "0050000"},
        LaLoCase{"006001", 180.0, "1800000"},
        // Rounded to whole seconds before the split, so 39.8 gives 394800 and there are
        // never 60 seconds or minutes.
        LaLoCase{"005001", 39.8, "394800"}, LaLoCase{"005001", 39.9999, "400000"},
        LaLoCase{"005001", 59.99999, "600000"}, LaLoCase{"006001", 116.4666, "1162800"},
        LaLoCase{"005001", 10.0 + 30.6 / 3600.0, "100031"},
        LaLoCase{"005001", 10.0 + 30.4 / 3600.0, "100030"},
        // Negative values are written as their absolute value.
        LaLoCase{"005001", -33.5, "333000"}, LaLoCase{"006001", -70.25, "0701500"},
        LaLoCase{"005001", -0.0001, "000000"},
        // Other codes: minutes and seconds only.
        LaLoCase{"005002", 5.5, "3000"}, LaLoCase{"", 116.25, "1500"},
        // A degree part outside the field's digits is missing.
        LaLoCase{"005001", 120.0, "/"}, LaLoCase{"005001", 99.9999, "/"},
        LaLoCase{"006001", 1000.5, "/"}, LaLoCase{"005001", 1e300, "/"},
        LaLoCase{"006001", std::numeric_limits<double>::quiet_NaN(), "/"}));

// A missing number gives a single "/", and FormatOut repeats it across the field (width 6 gives
// "//////") instead of padding with '0'. Character data is returned unchanged.
TEST(GetLaLoValue, MissingAndCharacterValues)
{
    TestLine line;
    EXPECT_EQ(line.GetLaLoValue("005001", Missing(25), NoStr()), "/");
    EXPECT_EQ(line.GetLaLoValue("006001", Missing(26), NoStr()), "/");
    EXPECT_EQ(line.GetLaLoValue("005001", Num(0), Chars("3956N")), "3956N");
    EXPECT_EQ(FormatOut(line.GetLaLoValue("005001", Missing(25), NoStr()), 6, '0'), "//////");
}

/* ---- GetAcidRainLaLoValue (whole minutes, absolute value) -------------------------- */

class GetAcidRainLaLoValueTest : public ::testing::TestWithParam<LaLoCase> {};

// Same layouts as GetLaLoValue, but rounded to whole minutes with no seconds, and negatives
// written as their absolute value.
TEST_P(GetAcidRainLaLoValueTest, GivesDegreesMinutes)
{
    const LaLoCase& c = GetParam();
    TestLine line;
    EXPECT_EQ(line.GetAcidRainLaLoValue(c.code, Num(c.value, 28), NoStr()), c.expected);
}

// Half a minute is the cutoff. 30.0084 deg has 0.504 min over 30, which rounds up to "3001";
// 30.0082 has 0.492 min and stays at "3000". 39.9999 rounds to 40 deg 00 min. An unknown code such
// as "000000" keeps only the minutes.
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, GetAcidRainLaLoValueTest,
    ::testing::Values(LaLoCase{"005001", 39.9999, "4000"}, LaLoCase{"005001", 39.8, "3948"},
                      LaLoCase{"006001", 116.25, "11615"}, LaLoCase{"005001", 5.5, "0530"},
                      LaLoCase{"006001", 5.0, "00500"},
                      // Half a minute rounds up, less rounds down.
                      LaLoCase{"005001", 30.0084, "3001"}, LaLoCase{"005001", 30.0082, "3000"},
                      LaLoCase{"005001", -39.8, "3948"}, LaLoCase{"006001", -116.25, "11615"},
                      LaLoCase{"000000", 5.5, "30"}, LaLoCase{"005001", 100.0, "/"},
                      LaLoCase{"006001", 999.999, "/"}));

// The missing pattern gives "/", and character data passes through whether or not the code is a
// latitude one.
TEST(GetAcidRainLaLoValue, MissingAndCharacterValues)
{
    TestLine line;
    EXPECT_EQ(line.GetAcidRainLaLoValue("005001", Missing(25), NoStr()), "/");
    EXPECT_EQ(line.GetAcidRainLaLoValue("006001", Num(0), Chars("abc")), "abc");
}

/* ---- wind direction: the 16 sectors ------------------------------------------------- */

struct DirCase {
    // Given to Num with width 9, so none of the listed directions is read as missing.
    double degrees;
    std::string name;  /* GetWindDirecValue and typeFlag 2 */
    std::string code2; /* typeFlag 1 */
    std::string code1; /* typeFlag 3 */
};

std::ostream& operator<<(std::ostream& os, const DirCase& c)
{
    return os << c.degrees << " -> " << c.name << " " << c.code2 << " " << c.code1;
}

class WindDirectionTest : public ::testing::TestWithParam<DirCase> {};

// Every row checks four forms of the same sector. Any typeFlag other than 1, 2 or 3 gives an empty
// text for a present value, though a missing one still gives "/" (see MissingAndCharacterValues).
TEST_P(WindDirectionTest, NamesAndCodesTheSector)
{
    const DirCase& c = GetParam();
    TestLine line;
    const LineOfBufr::MyNum num = Num(c.degrees, 9);
    EXPECT_EQ(line.GetWindDirecValue(num, NoStr()), c.name);
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), 2), c.name);
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), 1), c.code2);
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), 3), c.code1);
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), 0), "");
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), 4), "");
    EXPECT_EQ(line.GetWindDirecValueTac(num, NoStr(), -1), "");
}

// Sectors are 22.5 degrees wide, bounded at odd multiples of 11.25. Code1 is "9" for every
// three-letter intermediate sector and a digit 1 to 8 for the eight named ones. The N lower bound
// is pinned by two rows: 348.74 gives N while 348.7 gives NNW. Any value outside 0 to 360 gives
// "PPa", " a" and "9".
INSTANTIATE_TEST_SUITE_P(
    ValueConversions, WindDirectionTest,
    ::testing::Values(
        // N: from 0 (not 0 itself for the TAC form) below 11.25, and 348.74 to 360.
        DirCase{0.5, "PPN", "36", "8"}, DirCase{11.24, "PPN", "36", "8"},
        DirCase{348.74, "PPN", "36", "8"}, DirCase{348.745, "PPN", "36", "8"},
        DirCase{360.0, "PPN", "36", "8"},
        // Every sector at its lower bound, its centre and just below its upper bound.
        DirCase{11.25, "NNE", "02", "9"}, DirCase{22.5, "NNE", "02", "9"},
        DirCase{33.74, "NNE", "02", "9"}, DirCase{33.75, "PNE", "04", "1"},
        DirCase{45.0, "PNE", "04", "1"}, DirCase{56.24, "PNE", "04", "1"},
        DirCase{56.25, "ENE", "07", "9"}, DirCase{67.5, "ENE", "07", "9"},
        DirCase{78.74, "ENE", "07", "9"}, DirCase{78.75, "PPE", "09", "2"},
        DirCase{90.0, "PPE", "09", "2"}, DirCase{101.24, "PPE", "09", "2"},
        DirCase{101.25, "ESE", "11", "9"}, DirCase{112.5, "ESE", "11", "9"},
        DirCase{123.74, "ESE", "11", "9"}, DirCase{123.75, "PSE", "14", "3"},
        DirCase{135.0, "PSE", "14", "3"}, DirCase{146.24, "PSE", "14", "3"},
        DirCase{146.25, "SSE", "16", "9"}, DirCase{157.5, "SSE", "16", "9"},
        DirCase{168.74, "SSE", "16", "9"}, DirCase{168.75, "PPS", "18", "4"},
        DirCase{180.0, "PPS", "18", "4"}, DirCase{191.24, "PPS", "18", "4"},
        DirCase{191.25, "SSW", "20", "9"}, DirCase{202.5, "SSW", "20", "9"},
        DirCase{213.74, "SSW", "20", "9"}, DirCase{213.75, "PSW", "22", "5"},
        DirCase{225.0, "PSW", "22", "5"}, DirCase{236.24, "PSW", "22", "5"},
        DirCase{236.25, "WSW", "25", "9"}, DirCase{247.5, "WSW", "25", "9"},
        DirCase{258.74, "WSW", "25", "9"}, DirCase{258.75, "PPW", "27", "6"},
        DirCase{270.0, "PPW", "27", "6"}, DirCase{281.24, "PPW", "27", "6"},
        DirCase{281.25, "WNW", "29", "9"}, DirCase{292.5, "WNW", "29", "9"},
        DirCase{303.74, "WNW", "29", "9"}, DirCase{303.75, "PNW", "32", "7"},
        DirCase{315.0, "PNW", "32", "7"}, DirCase{326.24, "PNW", "32", "7"},
        DirCase{326.25, "NNW", "34", "9"}, DirCase{337.5, "NNW", "34", "9"},
        DirCase{348.7, "NNW", "34", "9"},
        // Outside 0-360: "a".
        DirCase{361.0, "PPa", " a", "9"}, DirCase{360.0001, "PPa", " a", "9"},
        DirCase{400.0, "PPa", " a", "9"}, DirCase{-1.0, "PPa", " a", "9"},
        DirCase{-0.001, "PPa", " a", "9"}));

// Exact 0 is its own case: the two-digit code becomes "00", while 0.5 gives "36". The name and the
// one-digit code are the same as for the rest of N.
TEST(WindDirection, ExactZero)
{
    TestLine line;
    EXPECT_EQ(line.GetWindDirecValue(Num(0, 9), NoStr()), "PPN");
    EXPECT_EQ(line.GetWindDirecValueTac(Num(0, 9), NoStr(), 1), "00");
    EXPECT_EQ(line.GetWindDirecValueTac(Num(0, 9), NoStr(), 3), "8");
    EXPECT_EQ(line.GetWindDirecValueTac(Num(0, 9), NoStr(), 2), "PPN");
}

// A missing number gives "/" for every typeFlag, including 0. NaN is not treated as missing: it
// falls out of the 0 to 360 range and gives "PPa".
TEST(WindDirection, MissingAndCharacterValues)
{
    TestLine line;
    EXPECT_EQ(line.GetWindDirecValue(Missing(9), NoStr()), "/");
    EXPECT_EQ(line.GetWindDirecValueTac(Missing(9), NoStr(), 1), "/");
    EXPECT_EQ(line.GetWindDirecValueTac(Missing(9), NoStr(), 0), "/");
    EXPECT_EQ(line.GetWindDirecValue(Num(0), Chars("NE")), "NE");
    EXPECT_EQ(line.GetWindDirecValueTac(Num(0), Chars("x"), 3), "x");
    EXPECT_EQ(line.GetWindDirecValue(Num(std::numeric_limits<double>::quiet_NaN(), 9), NoStr()),
              "PPa");
    EXPECT_EQ(FormatOut(line.GetWindDirecValueTac(Missing(9), NoStr(), 1), 2, '0'), "//");
}

// After each conversion is called on it, the line made with "PP" and 2 still renders its two words
// as empty "//". GetWindSpeed then passes "12" through unchanged.
TEST(ValueConversions, DoNotChangeTheLine)
{
    TestLine line("PP", 2);
    line.GetValue(Num(5), NoStr(), 0, 0.0);
    line.GetAmendData(Num(5), NoStr(), 0, 0.0);
    line.GetLaLoValue("005001", Num(5), NoStr());
    line.GetWindDirecValueTac(Num(5), NoStr(), 1);
    EXPECT_EQ(line.GetResult(" ", true), "PP // //=\n");
    EXPECT_EQ(line.GetWindSpeed("12"), "12");
}

}  // namespace
