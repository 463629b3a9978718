// End-to-end tests of the entry functions: readable fixtures of tests/data
// are encoded, written to files and converted; the expected report texts are
// composed by hand from the documented word layouts of each line (how each
// word is made is said beside it).
#include "ProductsEnv.h"

#include "MyBufr.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace products;

namespace {

// ---- expected texts ----------------------------------------------------------

// Acid rain, product_acidrain.txt.
//   line 1: 54|511 -> "54511"; 39.8 deg -> 39 deg 48 min -> "3948" + "N";
//   116.4667 deg -> 116 deg 28.002 min -> "11628" + "E"; 31.3 m -> 313
//   tenths -> "000313"; type of station -> "1".
//   line 2: first date 2024 05 03 + "000000"; sampling start 03 08 00; end
//   04 08 00; 12.5 mm -> 125 -> "00125"; 288.2 K -> 15.0 C -> "150"; pH 5.6
//   and 4.9 -> "0560" "0490" (words 5, 6); 0.025 S/m -> 2500 -> "02500"
//   (word 9); 280.7 K -> 7.5 C -> "075" (word 13); 90 deg -> "E" in 3 with
//   'P' -> "PPE" then 3.4 m/s -> "034" in word 22; weather 1 61 -> "0161"
//   left in 8 with '0' -> "01610000"; indicators "1", "1", 10 d -> 4, "2".
//   A precipitation item arrived, so line 2 is printed whole, ending "=".
const std::string kAcidRain =
    "54511 3948N 11628E 000313 1\n"
    "20240503000000 030800 040800 00125 150 0560 0490 // // 02500 // // // 075 "
    "// // // // // // // // PPE034 // // // 01610000 1142=\n"
    "NNNN";

// Acid rain of product_acidrain_enveloped.txt: 40.5 -> "4030N", 117.25 ->
// "11715E", 5.0 m -> "000050", "1"; no date and no precipitation item, so
// line 2 shows only its (empty) first word, ended as a line.
const std::string kAcidRainEnveloped = "54401 4030N 11715E 000050 1\n//=\nNNNN";

// Acid rain of the station header (product_station_header.txt): line 1
// without a type of station; line 2 gets the date 2024 05 03 + "000000" and
// no precipitation item.
const std::string kAcidRainHeader = "54511 3948N 11628E 000313 //\n20240503000000=\nNNNN";

// The hourly station line of product_station_header.txt: "54511";
// 2024 05 03 12 00 and "00" for the second; 39.8 -> 39 48 00; 116.4667 ->
// 419280.12 s -> 116 28 00; 31.3 m and 32.5 m in tenths, 5 wide; indicator
// value 1 -> "1"; no quality-control items, so words 7 and 8 stay empty.
const std::string kHourLine1 = "54511 20240503120000 394800 1162800 00313 00325 1 // //\n";

std::string HourlyEmptyLines()
{
    return "PP " + Empty(8) + "\n" + "TH " + Empty(13) + "\n" + "RE " + Empty(8) + "\n" + "WI " +
           Empty(16) + "\n" + "DT " + Empty(19) + "\n" + "VV " + Empty(4) + "\n" + "CW " +
           Empty(12) + "\n" + "SP " + Empty(10) + "\n";
}

// Simple hourly report: station line, the eight empty element lines, the
// fixed MR line (120 '0' then a blank), the empty MW line, the QC block and
// the trailer without a line end.
std::string HourlySimple(const std::string& line1)
{
    return line1 + HourlyEmptyLines() + "MR " + std::string(120, '0') + " \n" + "MW //\n" +
           QcBlock() + "NNNN";
}

// Minute report of product_minute.txt: the header line has the minute 07 and
// the "00" written with the latitude; the MR line holds 0.3 mm (3 tenths,
// "03") in the slot of minute 7 (characters 14 and 15) of 120 slashes.
std::string MinuteReport()
{
    const std::string mr = std::string(14, '/') + "03" + std::string(104, '/');
    return "54511 20240503120700 394800 1162800 00313 00325 1 // //\n" + HourlyEmptyLines() +
           "MR " + mr + "\n" + "MW //\n" + QcBlock() + "NNNN";
}

// ---- single-message products ----------------------------------------------------

struct GoldenCase {
    const char* name;
    Entry entry;
    const char* fixture;
    const char* fileName;
    std::string expected;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class GoldenTest : public ProductTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, ConvertsToTheExpectedReport)
{
    const GoldenCase& c = GetParam();
    const std::string path = scratch.Write(c.fileName, FixtureBytes(c.fixture));
    const Outcome o = Call(c.entry, path);
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.text, c.expected);
    EXPECT_EQ(o.length, static_cast<int>(c.expected.size()));
}

const GoldenCase kGolden[] = {
    {"AcidRain", get_acidRain_value, "product_acidrain.txt",
     "Z_QORM_I_54511_20240504080000_O_ACID.BIN", kAcidRain},
    {"AcidRainEnveloped", get_acidRain_value, "product_acidrain_enveloped.txt",
     "Z_QORM_I_54401_20240504080000_O_ACID.BIN", kAcidRainEnveloped},
    {"SurfaceHourSimple", get_surf_hour_simple_value, "product_station_header.txt",
     "Z_SURF_I_54511_20240503120000_O_AWS_FTM.BIN", HourlySimple(kHourLine1)},
    // Station line, then the empty "RE" line ending "=", then the trailer.
    {"RainFallHour", get_rainFall_hour_value, "product_station_header.txt",
     "Z_SURF_I_54511_20240503120000_O_AWS_FTM.BIN",
     kHourLine1 + "RE " + Empty(8) + "=\n" + "NNNN"},
    // Line 1 in the radiation form: words 0, 2 (39 48 00 in 5 or more) and 3,
    // then its date and time word opens the line of the 28 empty words.
    {"Radiation", get_radi_value, "product_station_header.txt",
     "Z_RADI_I_54511_20240503120000_O_RADI.BIN",
     "54511 394800 1162800\n20240503120000 " + Empty(28) + "=\n" + "NNNN"},
    // Line 1: station, latitude, longitude and the indicator as decoded;
    // line 2 empty; the QC row of line 2's 26 second marks.
    {"SunLight", get_sunLight_value, "product_station_header.txt",
     "Z_SURF_I_54511_20240503000000_O_SUN.BIN",
     "54511 394800 1162800 1\n" + Empty(26) + "\n" + "QC " + std::string(26, '0') + "=\n" +
         "NNNN"},
    {"SurfaceMinute", get_sufr_minute_value, "product_minute.txt",
     "Z_SURF_I_54511_20240503120700_O_AWS-MM_FTM.BIN", MinuteReport()},
};

INSTANTIATE_TEST_SUITE_P(Products, GoldenTest, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<GoldenCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- collections --------------------------------------------------------------

std::vector<unsigned char> Join(const std::vector<std::vector<unsigned char>>& parts)
{
    std::vector<unsigned char> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

using CollectionTest = ProductTest;

TEST_F(CollectionTest, BareMessagesWithBytesAroundThemGiveOneReportEach)
{
    const auto acid = FixtureBytes("product_acidrain.txt");
    const auto header = FixtureBytes("product_station_header.txt");
    const std::string path =
        scratch.Write("Z_QORM_C_BABJ_20240504080000_O_ACID.BIN",
                      Join({Bytes("junk"), acid, Bytes("\r\r\n"), header, acid, Bytes("tail")}));
    const Outcome o = Call(get_acidRain_value, path);
    ASSERT_EQ(o.status, 0);
    const std::string expected =
        kAcidRain + "\n" + kAcidRainHeader + "\n" + kAcidRain + "\n";
    EXPECT_EQ(o.text, expected);
    EXPECT_EQ(o.length, static_cast<int>(expected.size()));
}

TEST_F(CollectionTest, EnvelopedMessagesAreTakenAtTheirEnvelopes)
{
    const auto env = FixtureBytes("product_acidrain_enveloped.txt");
    ASSERT_GT(env.size(), 10u);
    ASSERT_NE(env[0], 'B');  // starts with the 8-digit length
    const std::string path = scratch.Write("Z_QORM_C_enveloped.BIN", Join({env, env}));
    const Outcome o = Call(get_acidRain_value, path);
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.text, kAcidRainEnveloped + "\n" + kAcidRainEnveloped + "\n");
}

TEST_F(CollectionTest, DamagedSecondEnvelopeStopsWithMinus12)
{
    const auto env = FixtureBytes("product_acidrain_enveloped.txt");
    auto second = env;
    second[0] = 'X';
    const std::string path = scratch.Write("Z_QORM_C_damaged.BIN", Join({env, second}));
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -12);
    EXPECT_TRUE(o.untouched);
    EXPECT_NE(out.find("the first 8 bytes of head is not numeric\n"), std::string::npos);
}

TEST_F(CollectionTest, NoMessageIsAnEmptyReport)
{
    // Nothing to convert is still a success: an empty report is delivered.
    const std::string path = scratch.Write("Z_QORM_C_empty.BIN", Bytes("no message in here"));
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.length, 0);
    EXPECT_EQ(o.text, "");
    EXPECT_NE(out.find("BUFR FILE NUM == 0\n"), std::string::npos);
}

TEST_F(CollectionTest, LastMessageRunningPastTheEndFails)
{
    const auto acid = FixtureBytes("product_acidrain.txt");
    auto cut = Join({acid, acid});
    cut.resize(cut.size() - 10);
    const std::string path = scratch.Write("Z_QORM_C_cut.BIN", cut);
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, BUFR_E_MSGLEN_TOO_SHORT);
    EXPECT_TRUE(o.untouched);
}

TEST_F(CollectionTest, LengthZeroEndsTheScan)
{
    // "BUFR" followed by a zero section-0 length: neither the count nor the
    // conversion may stay on it.
    std::vector<unsigned char> bytes = Bytes("BUFR");
    bytes.insert(bytes.end(), {0, 0, 0, 4, 0, 0, 0, 0});
    const std::string path = scratch.Write("Z_QORM_C_zero.BIN", bytes);
    EXPECT_EQ(tolvex_bufrmsg_num(bytes.data(), static_cast<int>(bytes.size())), 1);
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, BUFR_E_MSGLEN_TOO_SHORT);
    EXPECT_TRUE(o.untouched);
}

TEST_F(CollectionTest, EmptyCollectionFileFailsToLoad)
{
    const std::string path = scratch.Write("Z_QORM_C_zero_bytes.BIN", {});
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(out, "0 == filesize\ntolvex_load_source_file fail,err:-1\n");
}

TEST_F(CollectionTest, SurfaceHourCollection)
{
    const auto header = FixtureBytes("product_station_header.txt");
    const std::string path = scratch.Write("Z_SURF_C_BABJ_hours.BIN", Join({header, header}));
    const Outcome o = Call(get_surf_hour_simple_value, path);
    ASSERT_EQ(o.status, 0);
    const std::string one = HourlySimple(kHourLine1);
    EXPECT_EQ(o.text, one + "\n" + one + "\n");
}

// ---- failures and the output contract -------------------------------------------

using ContractTest = ProductTest;

TEST_F(ContractTest, TruncatedMessageGivesTheCodecStatus)
{
    auto acid = FixtureBytes("product_acidrain.txt");
    acid.resize(acid.size() / 2);
    std::vector<unsigned char> copy = acid;
    BufrMessage msg;
    const int codec = bufrdec(copy.data(), static_cast<int>(copy.size()), &msg);
    free_bufrmsg(&msg);
    ASSERT_LT(codec, -5);
    const std::string path = scratch.Write("Z_QORM_I_cut.BIN", acid);
    const Outcome o = Call(get_acidRain_value, path);
    EXPECT_EQ(o.status, codec);
    EXPECT_TRUE(o.untouched);
}

struct EntryCase {
    const char* name;
    Entry entry;
};

const EntryCase kAllEntries[] = {
    {"pilot", get_pilot_value},
    {"upar", get_upar_value},
    {"sunLight", get_sunLight_value},
    {"rainFall_hour", get_rainFall_hour_value},
    {"sufr_hour_tac", get_sufr_hour_tac_value},
    {"acidRain", get_acidRain_value},
    {"radi", get_radi_value},
    {"sufr_minute", get_sufr_minute_value},
    {"surf_hour_simple", get_surf_hour_simple_value},
    {"sufr_minute_60_files", get_sufr_minute_value_60_files},
    {"sufr_hour_add_min", get_sufr_hour_add_min_value},
    {"rainFall_minute", get_rainFall_minute_value},
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EveryEntryTest : public ProductTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EveryEntryTest, NullArgumentsGiveMinusOneAndWriteNothing)
{
    // Arguments that cannot be used are refused before any file is read.
    const Entry entry = GetParam().entry;
    char path[] = "Z_SURF_I_54511_20240503120000_O_AWS-MM_FTM_PQC.BIN";
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    int length = -7;
    testing::internal::CaptureStdout();
    EXPECT_EQ(entry(nullptr, buffer, sizeof buffer, &length), -1);
    EXPECT_EQ(entry(path, nullptr, sizeof buffer, &length), -1);
    EXPECT_EQ(entry(path, buffer, sizeof buffer, nullptr), -1);
    EXPECT_EQ(entry(path, buffer, 0, &length), -1);
    EXPECT_EQ(entry(path, buffer, -5, &length), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(length, -7);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
}

TEST_P(EveryEntryTest, UnreadableFileGivesMinusOneAndWritesNothing)
{
    // A file that cannot be read is a failure, not the report of an empty
    // message.
    const Entry entry = GetParam().entry;
    // A name of the network's form (so that the minute products derive
    // their names from it) in a folder that does not exist.
    const std::string missing =
        scratch.path() + "/absent/Z_SURF_I_54511_20240503120000_O_AWS-MM_FTM_PQC.BIN";
    testing::internal::CaptureStdout();
    const Outcome o = Call(entry, missing);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
}

INSTANTIATE_TEST_SUITE_P(Products, EveryEntryTest, ::testing::ValuesIn(kAllEntries),
                         [](const ::testing::TestParamInfo<EntryCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(ContractTest, DirectoryIsUnreadable)
{
    const Outcome o = Call(get_acidRain_value, scratch.path());
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
}

TEST_F(ContractTest, SecondSubsetOfASurfaceMessageGivesMinus32)
{
    const std::string path = scratch.Write("two_subsets.BIN", FixtureBytes("product_two_subsets.txt"));
    const Entry surface[] = {get_surf_hour_simple_value, get_acidRain_value, get_radi_value,
                             get_sunLight_value,         get_rainFall_hour_value,
                             get_sufr_minute_value,      get_sufr_hour_tac_value};
    for (Entry e : surface) {
        testing::internal::CaptureStdout();
        const Outcome o = Call(e, path);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(o.status, TOLVEX_E_SOMETHING_UNEXPECTED);
        EXPECT_TRUE(o.untouched);
    }
}

TEST_F(ContractTest, SecondSubsetInACollectionPrintsTheWalkFailure)
{
    const auto two = FixtureBytes("product_two_subsets.txt");
    const auto acid = FixtureBytes("product_acidrain.txt");
    const std::string path = scratch.Write("Z_QORM_C_two.BIN", Join({acid, two}));
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_acidRain_value, path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, TOLVEX_E_SOMETHING_UNEXPECTED);
    EXPECT_TRUE(o.untouched);
    EXPECT_NE(out.find("[7]process_bufrsec4 ERR,ret:-32\n"), std::string::npos);
}

TEST_F(ContractTest, ReportLongerThanTheBufferIsCutButCountedWhole)
{
    const std::string path = scratch.Write("Z_QORM_I_long.BIN", FixtureBytes("product_acidrain.txt"));
    for (int maxLen : {1, 2, 20, static_cast<int>(kAcidRain.size()),
                       static_cast<int>(kAcidRain.size()) + 1}) {
        const Outcome o = Call(get_acidRain_value, path, maxLen);
        ASSERT_EQ(o.status, 0);
        EXPECT_EQ(o.length, static_cast<int>(kAcidRain.size()));
        EXPECT_EQ(o.text, kAcidRain.substr(0, static_cast<size_t>(maxLen) - 1)) << maxLen;
    }
}

TEST_F(ContractTest, UnreadableMinuteFilePrintsTheDecodeLine)
{
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_minute_value, scratch.path() + "/absent.BIN");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(out, "enter ERROR bufrdec_file,ret=-1\n");
}

TEST_F(ContractTest, NullPathOfACollectionFunctionPrintsItsLine)
{
    char buffer[4];
    int length = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(get_surf_hour_simple_value(nullptr, buffer, sizeof buffer, &length), -1);
    EXPECT_EQ(get_radi_value(nullptr, buffer, sizeof buffer, &length), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "NULL == filePath!!\nNULL == pFilePath \n");
}

// ---- value routing ------------------------------------------------------------

// One walked item handed to a routing operation.
struct Walked {
    const char* code;
    int n;
    double values[2];
};

DescriptorItem Item(const char* code)
{
    DescriptorItem d;
    std::memset(&d, 0, sizeof d);
    std::snprintf(d.code, sizeof d.code, "%s", code);
    d.width = 16;
    return d;
}

TEST(Routing, SunshineTraceShowsTheSectionCountAndTheChosenValue)
{
    // A run of "002201" items opens one section; an element after an
    // associated field is routed with the second value; an item that is not
    // an element keeps the first even when two come.
    const Walked walk[] = {{"001001", 1, {54, 0}},   {"002201", 1, {1, 0}},
                           {"002201", 1, {2, 0}},    {"012001", 2, {0x25, 288.15}},
                           {"002201", 1, {0, 0}},    {"101002", 2, {3, 9}},
                           {"013011", 1, {0.25, 0}}};
    MyBufr b;
    testing::internal::CaptureStdout();
    for (const Walked& w : walk) {
        DescriptorItem d = Item(w.code);
        b.FillSunLight(w.values, w.n, nullptr, 0, &d, 0, &b);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "m_sectionsNum is: 0,code:001001,the value:54\n"
              "m_sectionsNum is: 1,code:002201,the value:1\n"
              "m_sectionsNum is: 1,code:002201,the value:2\n"
              "m_sectionsNum is: 1,code:012001,the value:288.15\n"
              "m_sectionsNum is: 2,code:002201,the value:0\n"
              "m_sectionsNum is: 2,code:101002,the value:3\n"
              "m_sectionsNum is: 2,code:013011,the value:0.25\n");
    EXPECT_EQ(b.GetSectionsNum(), 2u);
    EXPECT_EQ(b.GetPreCode(), "013011");
}

TEST(Routing, SubsetCheckAndUncountedOperations)
{
    MyBufr b;
    DescriptorItem marker = Item("002201");
    const double one[1] = {1};
    b.FillSufrHour(one, 1, nullptr, 0, &marker, 0, nullptr);
    ASSERT_EQ(b.GetSectionsNum(), 1u);
    // A later subset is refused before anything changes.
    DescriptorItem other = Item("012001");
    EXPECT_THROW(b.FillSufrHour(one, 1, nullptr, 0, &other, 1, nullptr), SomethingUnexpected);
    EXPECT_THROW(b.FillRadi(one, 1, nullptr, 0, &other, 2, nullptr), SomethingUnexpected);
    EXPECT_THROW(b.FillSufrHourTac(one, 1, nullptr, 0, &other, 1, nullptr), SomethingUnexpected);
    EXPECT_EQ(b.GetSectionsNum(), 1u);
    EXPECT_EQ(b.GetPreCode(), "002201");
    // Upper air takes every subset.
    EXPECT_NO_THROW(b.FillUpar(one, 1, nullptr, 0, &other, 1, nullptr));
    EXPECT_NO_THROW(b.FillPilot(one, 1, nullptr, 0, &other, 3, nullptr));
    EXPECT_EQ(b.GetPreCode(), "012001");
    // The sixty-minute and SYNOP routings keep the code but count nothing.
    b.FillSufrMinute60Files(one, 1, nullptr, 0, &marker, 0, nullptr);
    b.FillSufrHourTac(one, 1, nullptr, 0, &other, 0, nullptr);
    b.FillSufrHourTac(one, 1, nullptr, 0, &marker, 0, nullptr);
    EXPECT_EQ(b.GetSectionsNum(), 1u);
    EXPECT_EQ(b.GetPreCode(), "002201");
    // A further message of a minute product is numbered from 0 again.
    b.StartMessage();
    EXPECT_EQ(b.GetSectionsNum(), 0u);
    EXPECT_EQ(b.GetPreCode(), "");
    b.FillSufrMinute(one, 1, nullptr, 0, &marker, 0, nullptr);
    EXPECT_EQ(b.GetSectionsNum(), 1u);
}

// ---- the engine's file functions -------------------------------------------------

TEST(FileFunctions, FindAndCount)
{
    const unsigned char s[] = "xxBUFRyy";
    EXPECT_EQ(tolvex_find_bufr(s, 8), 2);
    EXPECT_EQ(tolvex_find_bufr(s, 5), -1);  // "BUFR" would end past the length
    EXPECT_EQ(tolvex_find_bufr(s, 3), -1);
    // "BUFR" within the last bytes, its length octets missing: counted once,
    // and the scan ends.
    EXPECT_EQ(tolvex_bufrmsg_num(s, 8), 1);
    EXPECT_EQ(tolvex_bufrmsg_num(reinterpret_cast<const unsigned char*>("none"), 4), 0);
}

TEST(FileFunctions, Numeric)
{
    EXPECT_EQ(tolvex_is_numeric("00001234", 8), 1);
    EXPECT_EQ(tolvex_is_numeric("-0001234", 8), 1);
    EXPECT_EQ(tolvex_is_numeric("+0001234", 8), 1);
    EXPECT_EQ(tolvex_is_numeric("0000-234", 8), 0);
    EXPECT_EQ(tolvex_is_numeric("BUFR", 4), 0);
    EXPECT_EQ(tolvex_is_numeric("7x", 1), 1);  // only the first character for len 1
}

TEST(FileFunctions, Bin2Asc)
{
    unsigned char bytes[] = {'A', 'B', 'C', 0x00};
    char out[4];
    EXPECT_EQ(tolvex_bin2asc(0, 24, bytes, out), 0);
    EXPECT_STREQ(out, "ABC");
    // From bit 4: 0x41 0x42 -> 0x14, 0x24 ...
    EXPECT_EQ(tolvex_bin2asc(4, 16, bytes, out), 0);
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x14);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), 0x24);
    EXPECT_EQ(tolvex_bin2asc(0, 8, bytes, nullptr), -1);
}

}  // namespace
