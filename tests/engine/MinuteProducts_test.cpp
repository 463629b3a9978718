// Minute-file products: the names of the files read (previous hour across
// day, month, leap-year and year ends), failures, and the minute rainfall
// gathered from many files.
#include "ProductsEnv.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace products;

namespace {

const char* const kTail = "_O_AWS-MM_FTM_PQC.BIN";

// Name of the minute file of station 54511 at dateHour (YYYYMMDDHH), minute.
std::string MinuteName(const std::string& dateHour, int minute)
{
    char mm[3];
    std::snprintf(mm, sizeof mm, "%02d", minute);
    return "Z_SURF_I_54511_" + dateHour + mm + "00" + kTail;
}

std::string HourName(const std::string& dateHour)
{
    return "Z_SURF_I_54511_" + dateHour + "0000_O_AWS_FTM_PQC.BIN";
}

class MinuteProductTest : public ProductTest {
protected:
    // Minute files first..last of dateHour in folder, all holding
    // product_minute.txt.
    void WriteMinutes(const std::string& dateHour, int first, int last,
                      const std::string& folder = "d")
    {
        const auto bytes = FixtureBytes("product_minute.txt");
        for (int m = first; m <= last; ++m) scratch.Write(folder + "/" + MinuteName(dateHour, m), bytes);
    }
    std::string Path(const std::string& name, const std::string& folder = "d") const
    {
        return scratch.path() + "/" + folder + "/" + name;
    }
    // The minute file name holding product_minute.txt of station 54401.
    void WriteOtherStation(const std::string& name)
    {
        std::ifstream in(std::string(VORENK_SOURCE_DIR) + "/tests/data/product_minute.txt");
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        text.replace(text.find("subset 54 511"), 13, "subset 54 401");
        std::vector<unsigned char> bytes;
        std::string error;
        ASSERT_EQ(vorenk::fixture::to_bufr(text, &bytes, &error), 0) << error;
        scratch.Write("d/" + name, bytes);
    }
};

// The minute rainfall of product_minute.txt: 0.3 mm in the slot of minute 7.
const std::string kMinuteRain = std::string(14, '/') + "03" + std::string(104, '/');

struct PreviousHourCase {
    const char* report;    // date and hour of the hourly file
    const char* previous;  // date and hour of the minute files 01..59 read first
};

void PrintTo(const PreviousHourCase& c, std::ostream* os) { *os << c.report; }

class PreviousHourTest : public MinuteProductTest,
                         public ::testing::WithParamInterface<PreviousHourCase> {};

TEST_P(PreviousHourTest, ReadsTheMinutesOfTheHourBefore)
{
    WriteMinutes(GetParam().previous, 1, 59);
    WriteMinutes(GetParam().report, 0, 0);
    scratch.Write("d/" + HourName(GetParam().report), FixtureBytes("product_station_header.txt"));
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_hour_add_min_value, Path(HourName(GetParam().report)));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(o.status, 0) << out;
    // The hourly report of the station header, its MR line the minutes'
    // 120-character string (every file put 0.3 mm in minute 7's slot),
    // without a blank before the line end.
    const std::string mr = "\nMR " + kMinuteRain + "\nMW //\n";
    EXPECT_NE(o.text.find(mr), std::string::npos) << o.text;
    EXPECT_EQ(o.text.substr(0, 20), "54511 20240503120000");
}

INSTANTIATE_TEST_SUITE_P(Dates, PreviousHourTest,
                         ::testing::Values(PreviousHourCase{"2017122605", "2017122604"},
                                           PreviousHourCase{"2024030100", "2024022923"},
                                           PreviousHourCase{"2023030100", "2023022823"},
                                           PreviousHourCase{"2000030100", "2000022923"},
                                           PreviousHourCase{"1900030100", "1900022823"},
                                           PreviousHourCase{"2018010100", "2017123123"},
                                           PreviousHourCase{"2024050100", "2024043023"},
                                           PreviousHourCase{"2024081000", "2024080923"}));

TEST_F(MinuteProductTest, MissingMinuteFileEndsTheHourlyReport)
{
    WriteMinutes("2024050311", 1, 30);  // minutes 31..59 are missing
    WriteMinutes("2024050312", 0, 0);
    scratch.Write("d/" + HourName("2024050312"), FixtureBytes("product_station_header.txt"));
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_hour_add_min_value, Path(HourName("2024050312")));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(out, "enter ERROR bufrdec_file,ret=-1\nmin_file_proc ERR!\n");
}

TEST_F(MinuteProductTest, ImpossibleDateIsRefused)
{
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_hour_add_min_value, Path(HourName("2023022900")));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(out, "datatime is err:2023022900\nmin_file_proc ERR!\n");
}

TEST_F(MinuteProductTest, HourlyNameTooShortOrWithoutTheMinuteMark)
{
    testing::internal::CaptureStdout();
    // 46 characters: the minute name has 49.
    const Outcome shortName = Call(get_sufr_hour_add_min_value, "Z_SURF_I_5451_20240503120000_O_AWS_FTM_PQC.BIN");
    const std::string out1 = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shortName.status, -1);
    EXPECT_EQ(out1, "get hor time is ERR!\nmin_file_proc ERR!\n");
    testing::internal::CaptureStdout();
    const Outcome noMark = Call(get_sufr_hour_add_min_value, Path("Z_SURF_I_54511_20240503120000_O_XYZ_FTM_PQC.BIN"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(noMark.status, -1);
    EXPECT_TRUE(noMark.untouched);
    // A mark in a folder only is no mark: the file's own name lacks it.
    testing::internal::CaptureStdout();
    const Outcome folderMark =
        Call(get_sufr_hour_add_min_value,
             Path("Z_SURF_I_54511_20240503120000_O_XYZ_FTM_PQC.BIN", "O_AWS_store"));
    const std::string out3 = testing::internal::GetCapturedStdout();
    EXPECT_EQ(folderMark.status, -1);
    EXPECT_TRUE(folderMark.untouched);
    EXPECT_EQ(out3, "min_file_proc ERR!\n");
}

// Folders whose names hold the marks and digits of a minute-file name.
class FolderNameTest : public MinuteProductTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(FolderNameTest, LeavesTheDerivedNamesAlone)
{
    // The same hour of files in a plain folder and in the folder of the
    // case: minutes 01..59 of 11 h, minutes 00..59 of 12 h and the hourly
    // file of 12 h.
    const std::string folder = GetParam();
    for (const std::string& f : {std::string("d"), folder}) {
        WriteMinutes("2024050311", 1, 59, f);
        WriteMinutes("2024050312", 0, 59, f);
        scratch.Write(f + "/" + HourName("2024050312"), FixtureBytes("product_station_header.txt"));
    }
    struct Product {
        const char* name;
        Entry entry;
        std::string file;  // the name handed to it
    };
    const Product products[] = {
        {"get_sufr_hour_add_min_value", get_sufr_hour_add_min_value, HourName("2024050312")},
        {"get_sufr_minute_value_60_files", get_sufr_minute_value_60_files,
         MinuteName("2024050312", 0)},
        {"get_rainFall_minute_value", get_rainFall_minute_value, MinuteName("2024050312", 0)},
    };
    for (const Product& p : products) {
        SCOPED_TRACE(p.name);
        testing::internal::CaptureStdout();
        const Outcome plain = Call(p.entry, Path(p.file));
        const Outcome inFolder = Call(p.entry, Path(p.file, folder));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "");
        ASSERT_EQ(plain.status, 0);
        ASSERT_EQ(inFolder.status, 0);
        EXPECT_EQ(inFolder.text, plain.text);
    }
    // The hourly report with the minute rainfall of 11:01 to 12:00, as in
    // the plain folder: every minute file put 0.3 mm in minute 7's slot.
    const Outcome o = Call(get_sufr_hour_add_min_value, Path(HourName("2024050312"), folder));
    EXPECT_NE(o.text.find("\nMR " + kMinuteRain + "\nMW //\n"), std::string::npos) << o.text;
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderNameTest,
                         ::testing::Values("O_AWS_store", "O_AWS/in_O_AWS-MM",
                                           "Z_SURF_I_54511_20240503110000_O_AWS_FTM",
                                           "O_AWS.d/2024050312"));

TEST_F(MinuteProductTest, SixtyFilesStartAtMinuteZeroWhateverMinuteIsGiven)
{
    WriteMinutes("2024050312", 1, 59);
    WriteOtherStation(MinuteName("2024050312", 0));
    const Outcome o = Call(get_sufr_minute_value_60_files, Path(MinuteName("2024050312", 37)));
    ASSERT_EQ(o.status, 0);
    // The station line is that of minute 00 (station 54401), the first file
    // read, though minute 37 was named.
    EXPECT_EQ(o.text.substr(0, 6), "54401 ");
    EXPECT_EQ(o.text.substr(o.text.size() - 4), "NNNN");
}

TEST_F(MinuteProductTest, SixtyFilesTakeTheStationHeaderFromTheFirstFileOnly)
{
    // Minute 00 is of station 54401, minutes 01..59 of 54511; none of them
    // has a section marker that would close the header line by itself.
    WriteMinutes("2024050312", 1, 59);
    WriteOtherStation(MinuteName("2024050312", 0));

    const Outcome o = Call(get_sufr_minute_value_60_files, Path(MinuteName("2024050312", 0)));
    ASSERT_EQ(o.status, 0);
    // The header of the minute report (station, 2024 05 03 12 07 and "00",
    // 39 48 00, 116 28 00, heights 313 and 325 in tenths, indicator 1, no
    // quality words) once, with the first file's station; the 59 later
    // files add nothing to it.
    EXPECT_EQ(o.text.substr(0, o.text.find('\n') + 1),
              "54401 20240503120700 394800 1162800 00313 00325 1 // //\n");
    EXPECT_EQ(o.text.find("54511"), std::string::npos);
}

TEST_F(MinuteProductTest, SixtyFilesWithOneMissing)
{
    WriteMinutes("2024050312", 0, 58);
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_minute_value_60_files, Path(MinuteName("2024050312", 0)));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(out, "enter ERROR bufrdec_file,ret=-1\n");
}

TEST_F(MinuteProductTest, SixtyFilesNameTooShort)
{
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_sufr_minute_value_60_files, std::string(49, 'x'));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(out, "file length is change!\n");
}

TEST_F(MinuteProductTest, RainFallMinuteNameTooShort)
{
    // Its names come from the given one as for the sixty-minute report, and
    // so does the refusal of a name too short to hold the fields.
    testing::internal::CaptureStdout();
    const Outcome o = Call(get_rainFall_minute_value, std::string(49, 'x'));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(o.status, -1);
    EXPECT_TRUE(o.untouched);
    EXPECT_EQ(out, "file length is change!\n");
}

TEST_F(MinuteProductTest, RainFallMinuteReadsTheSixtyFilesOfTheGivenHour)
{
    WriteMinutes("2024050312", 0, 59);
    const Outcome o = Call(get_rainFall_minute_value, Path(MinuteName("2024050312", 5)));
    ASSERT_EQ(o.status, 0);
    // One 120-character string for all sixty files: each put its 0.3 mm in
    // minute 7's slot.
    EXPECT_EQ(o.text, "MR " + kMinuteRain + "\n");
}

}  // namespace
