// The dump tool as a newcomer runs it: exit codes, what goes to standard
// error, and that every message of a file is printed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_env.h"

namespace {

struct DumpRun {
    int rc;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

DumpRun run_dump(const testenv::TempDir& dir, const std::string& args)
{
    const std::string out = dir.at("stdout.txt");
    const std::string err = dir.at("stderr.txt");
    const std::string cmd = "cd '" + dir.path() + "' && '" VORENK_DUMP_TOOL "' " + args + " >'" + out +
                            "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    DumpRun r;
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

int count_of(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (auto p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST(DumpTool, ExitCodesAndMessages)
{
    testenv::TempDir dir;
    const std::string golden = std::string(testenv::source_dir()) + "/tests/data/golden_small_ed4.bufr";
    const std::string bytes = slurp(golden);
    ASSERT_EQ(bytes.size(), 68u);
    dir.write("empty.bufr", "");
    dir.write("text.txt", "just some text, no message here\n");
    dir.write("trunc.bufr", bytes.substr(0, 50));
    dir.write("three.bufr", bytes + bytes + bytes);
    dir.write("good.bufr", bytes);
    dir.mkdir("folder");
    const std::string base = std::string("-b '") + testenv::source_dir() + "'";

    struct Case {
        const char* name;
        std::string args;
        int rc;
        const char* err;     // expected in standard error ("" : standard error empty)
        int messages;        // "Section0 information" headings expected on standard output
    };
    const Case cases[] = {
        {"no arguments", "", 2, "usage: vorenk_dump", 0},
        {"help", "--help", 0, "", 0},
        {"missing file", base + " nosuch.bufr", 1, "nosuch.bufr: No such file or directory", 0},
        {"folder", base + " folder", 1, "folder: is a folder, not a file", 0},
        {"empty file", base + " empty.bufr", 1, "empty.bufr: empty file", 0},
        {"text file", base + " text.txt", 1, "text.txt: no BUFR message in the file", 0},
        {"truncated file", base + " trunc.bufr", 1,
         "trunc.bufr: message 1 of 1: the message is shorter than its sections say (truncated) (status -28)", 0},
        {"three messages", base + " three.bufr", 0, "", 3},
        {"two files, one bad", base + " good.bufr nosuch.bufr", 1, "nosuch.bufr: No such file", 1},
        {"-b without folder", "-b", 2, "-b needs a folder", 0},
        {"folder without tables", "-b folder good.bufr", 2, "cannot load the tables under folder/bufrtables", 0},
        // Run from a folder without tables: the project's tables are found
        // beside the program, and the log folder is not needed in the dump.
        {"tables found without -b", "good.bufr", 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DumpRun r = run_dump(dir, c.args);
        EXPECT_EQ(r.rc, c.rc);
        if (*c.err == '\0') {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
        EXPECT_EQ(count_of(r.out, "Section0 information"), c.messages);
        // Log lines never reach the dump.
        EXPECT_EQ(r.out.find("<E>"), std::string::npos);
        EXPECT_EQ(r.out.find("OPEN_FILE_FAIL"), std::string::npos);
    }
    DumpRun help = run_dump(dir, "-h");
    EXPECT_NE(help.out.find("usage: vorenk_dump [-b BASEDIR] FILE..."), std::string::npos);
    DumpRun three = run_dump(dir, base + " three.bufr");
    EXPECT_NE(three.out.find("three.bufr: message 3 of 3"), std::string::npos);
}
