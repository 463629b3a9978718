// The test program tolvexrun, run as a user runs it: from a directory whose
// parent holds bufrtables/ and log/.
#include "ProductsEnv.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace products;

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TolvexrunTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directory_symlink(std::string(VORENK_SOURCE_DIR) + "/bufrtables",
                                     scratch.path() + "/bufrtables");
        fs::create_directories(scratch.path() + "/log");
        fs::create_directories(run());
    }
    std::string run() const { return scratch.path() + "/run"; }
    // Exit code of tolvexrun started in run() with args; its output in *out.
    int Start(const std::string& args, std::string* out) const
    {
        const std::string log = scratch.path() + "/stdout.txt";
        const std::string cmd =
            "cd '" + run() + "' && '" TOLVEXRUN_PATH "' " + args + " > '" + log + "' 2>&1";
        const int status = std::system(cmd.c_str());
        *out = ReadText(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(TolvexrunTest, WritesTheReportNamedFromTheMark)
{
    // The input lies in another folder; the report lands in the current one,
    // named from "Z_QORM" on with "BIN" made "txt", and ends with a line end.
    const std::string input = scratch.Write("in/Z_QORM_C_BABJ_20240504080000_O_ACID.BIN",
                                            FixtureBytes("product_acidrain.txt"));
    std::string out;
    ASSERT_EQ(Start("'" + input + "' extra arguments", &out), 0) << out;
    EXPECT_EQ(out, "txtName:Z_QORM_C_BABJ_20240504080000_O_ACID.txt\n");
    const std::string report = ReadText(run() + "/Z_QORM_C_BABJ_20240504080000_O_ACID.txt");
    // The acid-rain report of product_acidrain.txt (worked out in
    // Products_test.cpp), a line end after the collection's message and one
    // written by the program.
    EXPECT_EQ(report.substr(0, 28), "54511 3948N 11628E 000313 1\n");
    EXPECT_EQ(report.size() >= 6 ? report.substr(report.size() - 6) : report, "NNNN\n\n");
}

TEST_F(TolvexrunTest, WithoutArgumentsDoesNothing)
{
    std::string out;
    EXPECT_EQ(Start("", &out), 0);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::is_empty(run()));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() + "/log"));
}

TEST_F(TolvexrunTest, FailedConversionSaysSoAndExitsNonZero)
{
    const std::string input = scratch.Write("in/Z_QORM_I_two.BIN", FixtureBytes("product_two_subsets.txt"));
    std::string out;
    EXPECT_NE(Start("'" + input + "'", &out), 0);
    // The drivers' failure line: "error is ", the entry function's name and
    // a blank, nothing after it.
    EXPECT_EQ(out, "txtName:Z_QORM_I_two.txt\nerror is get_acidRain_value \n");
    EXPECT_EQ(ReadText(run() + "/Z_QORM_I_two.txt"), "\n");
}

TEST_F(TolvexrunTest, OutputThatCannotBeOpenedIsReported)
{
    // The output name is taken by a folder in the current directory.
    const std::string input = scratch.Write("in/Z_QORM_C_x.BIN", FixtureBytes("product_acidrain.txt"));
    std::filesystem::create_directories(run() + "/Z_QORM_C_x.txt");
    std::string out;
    EXPECT_NE(Start("'" + input + "'", &out), 0);
    EXPECT_NE(out.find("cannot open output file Z_QORM_C_x.txt"), std::string::npos);
}

struct OutputNameCase {
    const char* input;   // under the scratch directory
    const char* output;  // name written in the current directory; "" for none
};

void PrintTo(const OutputNameCase& c, std::ostream* os) { *os << c.input; }

class OutputNameTest : public TolvexrunTest,
                       public ::testing::WithParamInterface<OutputNameCase> {};

TEST_P(OutputNameTest, ComesFromTheFileNameOnly)
{
    const std::string input = scratch.Write(GetParam().input, FixtureBytes("product_acidrain.txt"));
    const std::string output = GetParam().output;
    std::string out;
    const int code = Start("'" + input + "'", &out);
    namespace fs = std::filesystem;
    if (output.empty()) {
        // No mark (or no "BIN" after it) in the file's own name: the
        // driver's one failure line, nothing written.
        EXPECT_NE(code, 0);
        EXPECT_EQ(out, "no output name for " + input + " (no Z_QORM ... BIN in it)\n");
        EXPECT_TRUE(fs::is_empty(run()));
        return;
    }
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out, "txtName:" + output + "\n");
    // The one file of the current directory, holding the acid-rain report.
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(run())) written.push_back(e.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{output});
    EXPECT_EQ(ReadText(run() + "/" + output).substr(0, 28), "54511 3948N 11628E 000313 1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OutputNameTest,
    ::testing::Values(
        OutputNameCase{"Z_QORM_C_in/Z_QORM_C_BABJ_20240504080000_O_ACID.BIN",
                       "Z_QORM_C_BABJ_20240504080000_O_ACID.txt"},
        OutputNameCase{"Z_QORM_C_in/BIN/a_Z_QORM_C_sample.BIN", "Z_QORM_C_sample.txt"},
        OutputNameCase{"Z_QORM_C_in/x.BIN", ""},
        OutputNameCase{"a/Z_QORM_I/b.BIN", ""},
        OutputNameCase{"in.BIN/Z_QORM_C_sample.bufr", ""}));

TEST_F(TolvexrunTest, PathWithoutTheMarkIsRefused)
{
    const std::string input = scratch.Write("in/acid.BIN", FixtureBytes("product_acidrain.txt"));
    std::string out;
    EXPECT_NE(Start("'" + input + "'", &out), 0);
    EXPECT_TRUE(std::filesystem::is_empty(run()));
}

TEST_F(TolvexrunTest, LongReportIsWrittenWhole)
{
    // A collection of 1500 messages gives a report of more than 200000 bytes,
    // the driver's buffer: it is converted again into a buffer that holds it.
    const auto one = FixtureBytes("product_acidrain.txt");
    std::vector<unsigned char> many;
    for (int i = 0; i < 1500; ++i) many.insert(many.end(), one.begin(), one.end());
    const std::string input = scratch.Write("in/Z_QORM_C_many.BIN", many);
    std::string out;
    ASSERT_EQ(Start("'" + input + "'", &out), 0) << out;
    const std::string report = ReadText(run() + "/Z_QORM_C_many.txt");
    EXPECT_GT(report.size(), 200000u);
    EXPECT_EQ(report.size() % 1500, 1u);  // 1500 equal texts and the final line end
}

TEST(BundledSample, IsTheAcidRainFixture)
{
    ASSERT_TRUE(StartCodec());
    std::ifstream in(std::string(VORENK_SOURCE_DIR) +
                         "/tests/data/Z_QORM_C_BABJ_20240504080000_O_ACID.BIN",
                     std::ios::binary);
    const std::vector<unsigned char> sample((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    EXPECT_EQ(sample, FixtureBytes("product_acidrain.txt"));
}

}  // namespace
