// Bulletin headings: the SYNOP data type from the observation hour, and a
// fresh container's report of every product (its empty layout).
#include "ProductsEnv.h"

#include <fstream>
#include <sstream>
#include <string>

#include "MyBufr.h"

using namespace products;

namespace {

struct HourCase {
    int hour;
    const char* heading;
};

void PrintTo(const HourCase& c, std::ostream* os) { *os << "hour " << c.hour; }

class SynopHeadingTest : public ProductTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(SynopHeadingTest, DataTypeFollowsTheHour)
{
    std::ifstream in(std::string(VORENK_SOURCE_DIR) + "/tests/data/product_synop_time.txt");
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    char hour[3];
    std::snprintf(hour, sizeof hour, "%d", GetParam().hour);
    text.replace(text.rfind("HOUR"), 4, hour);
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_EQ(vorenk::fixture::to_bufr(text, &bytes, &error), 0) << error;
    const std::string path = scratch.Write("Z_SURF_I_54511_SYNOP.BIN", bytes);
    const Outcome o = Call(get_sufr_hour_tac_value, path);
    ASSERT_EQ(o.status, 0);
    // "ZCZC" and a blank, then TT "QZ40 QVXK " DDHH "00" and a blank.
    EXPECT_EQ(o.text.substr(0, 26), GetParam().heading);
}

INSTANTIATE_TEST_SUITE_P(Hours, SynopHeadingTest,
                         ::testing::Values(HourCase{0, "ZCZC \nSMQZ40 QVXK 250000 \n"},
                                           HourCase{6, "ZCZC \nSMQZ40 QVXK 250600 \n"},
                                           HourCase{18, "ZCZC \nSMQZ40 QVXK 251800 \n"},
                                           HourCase{9, "ZCZC \nSIQZ40 QVXK 250900 \n"},
                                           HourCase{21, "ZCZC \nSIQZ40 QVXK 252100 \n"},
                                           HourCase{1, "ZCZC \nSNQZ40 QVXK 250100 \n"},
                                           HourCase{13, "ZCZC \nSNQZ40 QVXK 251300 \n"}));

// Every report of a container that received nothing: each line renders its
// id (when it has one) and "//" for each of its slots (Part of the layout
// table of the container: ids and word counts), plus the report's own texts.
struct EmptyCase {
    const char* name;
    std::string (*report)(MyBufr&);
    std::string expected;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

std::string HourlyLines()
{
    return "PP " + Empty(8) + "\n" + "TH " + Empty(13) + "\n" + "RE " + Empty(8) + "\n" + "WI " +
           Empty(16) + "\n" + "DT " + Empty(19) + "\n" + "VV " + Empty(4) + "\n" + "CW " +
           Empty(12) + "\n" + "SP " + Empty(10) + "\n";
}

std::string Lines60(const char* const ids[], int n, bool lastEnds)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += std::string(ids[i]) + " " + Empty(60) + (lastEnds && i == n - 1 ? "=\n" : "\n");
    }
    return s;
}

const char* const k60Ids[] = {"PP", "TT", "RH", "WI", "RR", "GT", "DT",
                              "D1", "D2", "D3", "D4", "D5"};

const EmptyCase kEmpty[] = {
    {"SurfHourSimple", [](MyBufr& b) { return b.GetSurfHourSimpleResult(); },
     Empty(9) + "\n" + HourlyLines() + "MR " + std::string(120, '0') + " \n" + "MW //\n" +
         QcBlock() + "NNNN"},
    // The MR line comes from the empty minute line: "MR //" less its id.
    {"SurfHourMin", [](MyBufr& b) { return b.GetSurfHourMinResult(); },
     Empty(9) + "\n" + HourlyLines() + "MR //\n" + "MW //\n" + QcBlock() + "NNNN"},
    {"SurfMinute", [](MyBufr& b) { return b.GetSurfMinuteResult(); },
     Empty(9) + "\n" + HourlyLines() + "MR //\n" + "MW //\n" + QcBlock() + "NNNN"},
    {"Surf60Minute", [](MyBufr& b) { return b.GetSurf60MinuteResult(); },
     Empty(9) + "\n" + Lines60(k60Ids, 12, true) + "NNNN"},
    {"RainFallHour", [](MyBufr& b) { return b.GetRainFallHourResult(); },
     Empty(9) + "\n" + "RE " + Empty(8) + "=\n" + "NNNN"},
    {"RainFallMinute", [](MyBufr& b) { return b.GetRainFallMinuteResult(); }, "MR //\n"},
    // Words 0, 2 and 3 of line 1, then its word 1 opening line 2.
    {"Radi", [](MyBufr& b) { return b.GetRadiResult(); },
     "// // //\n// " + Empty(28) + "=\n" + "NNNN"},
    {"AcidRain", [](MyBufr& b) { return b.GetAcidRainResult(); },
     Empty(5) + "\n" + "//=\n" + "NNNN"},
    {"SunLight", [](MyBufr& b) { return b.GetSunLightResult(); },
     Empty(4) + "\n" + Empty(26) + "\n" + "QC " + std::string(26, '0') + "=\n" + "NNNN"},
    {"UparA", [](MyBufr& b) { return b.GetUparResultSecA(); }, Empty(28) + "=\n" + "NNNN \n\n"},
    {"UparB", [](MyBufr& b) { return b.GetUparResultSecB(); }, Empty(78) + "=\n" + "NNNN \n\n"},
    {"UparC", [](MyBufr& b) { return b.GetUparResultSecC(); }, Empty(15) + "=\n" + "NNNN \n\n"},
    {"UparD", [](MyBufr& b) { return b.GetUparResultSecD(); }, Empty(15) + "=\n" + "NNNN \n\n"},
    {"Pilot", [](MyBufr& b) { return b.GetPilotResult(); }, Empty(43) + "\n" + "NNNN \n"},
};

class EmptyLayoutTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyLayoutTest, FreshContainerRendersItsLayout)
{
    MyBufr b;
    EXPECT_EQ(b.GetSectionsNum(), 0u);
    EXPECT_EQ(b.GetPreCode(), "");
    EXPECT_EQ(GetParam().report(b), GetParam().expected);
    // Reading changes nothing: the same text a second time.
    EXPECT_EQ(GetParam().report(b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Products, EmptyLayoutTest, ::testing::ValuesIn(kEmpty),
                         [](const ::testing::TestParamInfo<EmptyCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

namespace {

// TEMP bulletins: four headings in the order A, B, C, D, each "ZCZC" and a
// blank, then TT "QZ40 QVXK " YYGGgg and a blank. The group is the
// envelope's as it stands, or for a bare message day, hour and minute of
// section 1 (03 12 00 for product_station_header.txt).
struct UparCase {
    const char* name;
    const char* fixture;
    const char* group;
};

void PrintTo(const UparCase& c, std::ostream* os) { *os << c.name; }

class UparHeadingTest : public ProductTest, public ::testing::WithParamInterface<UparCase> {};

TEST_P(UparHeadingTest, FourBulletinsInOrder)
{
    const std::string path = scratch.Write("Z_UPAR_I_54511_TEMP.BIN", FixtureBytes(GetParam().fixture));
    const Outcome o = Call(get_upar_value, path);
    ASSERT_EQ(o.status, 0);
    size_t at = 0;
    for (const char* tt : {"US", "UK", "UL", "UE"}) {
        const std::string heading =
            std::string("ZCZC \n") + tt + "QZ40 QVXK " + GetParam().group + " \n";
        const size_t found = o.text.find(heading, at);
        ASSERT_NE(found, std::string::npos) << tt;
        EXPECT_TRUE(at == 0 ? found == 0 : found > at);
        at = found + heading.size();
        // Each part ends its line with "=" and its trailer.
        EXPECT_NE(o.text.find("=\nNNNN \n\n", at), std::string::npos);
    }
    EXPECT_EQ(o.text.substr(o.text.size() - 9), "=\nNNNN \n\n");
}

INSTANTIATE_TEST_SUITE_P(Products, UparHeadingTest,
                         ::testing::Values(UparCase{"Bare", "product_station_header.txt", "031200"},
                                           UparCase{"Enveloped", "product_acidrain_enveloped.txt",
                                                    "040800"}),
                         [](const ::testing::TestParamInfo<UparCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
