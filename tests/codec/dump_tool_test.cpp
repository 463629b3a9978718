// The dump tool as a newcomer runs it: exit codes, what goes to standard
// error, and that every message of a file is printed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bufr.h"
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

// Standard output of the dump as it was made when a whole file was decoded
// at once: bufrdecs on the file's bytes, then every message that decoded
// printed with print_bufrmsg, after a line "==== NAME: message I of N" when
// the file holds several ("BUFR" starts counted by bufrmsg_num). The status
// of each message goes to *statuses, that of bufrdecs to *whole.
std::string dump_decoded_at_once(const testenv::TempDir& dir, const std::string& name,
                                 std::vector<int>* statuses, int* whole)
{
    std::vector<unsigned char> bytes = testenv::read_file(dir.at(name));
    const int len = static_cast<int>(bytes.size());
    const int count = bufrmsg_num(bytes.data(), len);
    BufrMessage* msgs = nullptr;
    int* errs = nullptr;
    *whole = bufrdecs(bytes.data(), len, &msgs, &errs);
    std::string out;
    const std::string one = dir.at("one-message.txt");
    for (int i = 0; msgs != nullptr && i < count; ++i) {
        statuses->push_back(errs[i]);
        if (errs[i] < BUFR_SKIP || msgs[i].ksec0[0] == 0) continue;  // failed or not reached
        if (count > 1) {
            out += "==== " + name + ": message " + std::to_string(i + 1) + " of " +
                   std::to_string(count) + "\n";
        }
        std::vector<char> file(one.begin(), one.end());
        file.push_back('\0');
        print_bufrmsg(&msgs[i], file.data());
        out += slurp(one);
    }
    free_bufrmsgs(msgs, errs, count);
    return out;
}

}  // namespace

TEST(DumpTool, ManyMessagesPrintAsWhenDecodedAtOnce)
{
    const std::string corpus = std::string(testenv::corpus_dir()) + "/gen-synop.bufr";
    const std::vector<unsigned char> bytes = testenv::read_file(corpus);
    if (bytes.empty()) GTEST_SKIP() << "no reference corpus at " << testenv::corpus_dir();
    ASSERT_TRUE(testenv::load_tables());
    testenv::TempDir dir;
    ASSERT_TRUE(testenv::write_file(dir.at("synop.bufr"), bytes));
    std::vector<int> statuses;
    int whole = 0;
    const std::string expected = dump_decoded_at_once(dir, "synop.bufr", &statuses, &whole);
    ASSERT_EQ(whole, 200);
    EXPECT_EQ(statuses, std::vector<int>(200, 0));

    DumpRun r = run_dump(dir, std::string("-b '") + testenv::source_dir() + "' synop.bufr");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(count_of(r.out, "==== synop.bufr: message "), 200);
    EXPECT_NE(r.out.find("==== synop.bufr: message 200 of 200\n"), std::string::npos);
    EXPECT_TRUE(r.out == expected) << "the dump differs from the one decoded at once";
}

TEST(DumpTool, FailedMessagesAreNamedAsWhenDecodedAtOnce)
{
    ASSERT_TRUE(testenv::load_tables());
    testenv::TempDir dir;
    const std::string golden = slurp(std::string(testenv::source_dir()) + "/tests/data/golden_small_ed4.bufr");
    ASSERT_EQ(golden.size(), 68u);
    const std::vector<unsigned char> g(golden.begin(), golden.end());
    // A message whose descriptor 0 01 250 is in no table.
    const std::vector<unsigned char> unknown =
        testenv::make_message({1250}, testenv::pack_bits({{1, 8}}), 1);
    // Bare: sound, unknown descriptor, sound, cut to 50 of its 68 bytes.
    std::vector<unsigned char> mixed = g;
    mixed.insert(mixed.end(), unknown.begin(), unknown.end());
    mixed.insert(mixed.end(), g.begin(), g.end());
    mixed.insert(mixed.end(), g.begin(), g.begin() + 50);
    // Bulletins: two sound ones, then one whose length is not digits, then
    // one more that is never reached.
    const std::vector<unsigned char> e = testenv::envelope("ISMD01 EDZW 031200", g);
    std::vector<unsigned char> broken = e;
    broken[2] = 'x';
    std::vector<unsigned char> bulletins = e;
    bulletins.insert(bulletins.end(), e.begin(), e.end());
    bulletins.insert(bulletins.end(), broken.begin(), broken.end());
    bulletins.insert(bulletins.end(), e.begin(), e.end());
    ASSERT_TRUE(testenv::write_file(dir.at("mixed.bufr"), mixed));
    ASSERT_TRUE(testenv::write_file(dir.at("bulletins.bufr"), bulletins));

    struct Case {
        const char* name;
        std::vector<int> statuses;  // of each message, decoded at once
        int whole;                  // result of bufrdecs
        const char* err;
    } cases[] = {
        {"mixed.bufr", {0, -19, 0, -28}, 4,
         "vorenk_dump: mixed.bufr: message 2 of 4: an element descriptor is not in Table B (status -19)\n"
         "vorenk_dump: mixed.bufr: message 4 of 4: the message is shorter than its sections say "
         "(truncated) (status -28)\n"},
        {"bulletins.bufr", {0, 0, 0, 0}, -12,
         "vorenk_dump: bulletins.bufr: the bulletin envelope does not start with its 8-digit length "
         "(status -12); the messages after it are not read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> statuses;
        int whole = 0;
        const std::string expected = dump_decoded_at_once(dir, c.name, &statuses, &whole);
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(count_of(expected, "Section0 information"), 2);
        DumpRun r = run_dump(dir, std::string("-b '") + testenv::source_dir() + "' " + c.name);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out == expected) << r.out;
    }
}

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
