// The daily log: file names, line layout, the change of day and failures to
// open the file.
#include <gtest/gtest.h>

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "test_env.h"

namespace fs = std::filesystem;

namespace {

// Clock value read by fixed_clock. Each test sets it before calling WriteLog, so the file name and
// the stamp of every line are known in advance and do not depend on when the test runs.
time_t g_now = 0;
// Handed to vorenk::set_log_clock in SetUp, so the log takes its time from g_now instead of
// reading the system clock.
time_t fixed_clock() { return g_now; }

// Turns a wall-clock date into a time_t in the local time zone, the same zone the expected names
// and stamps are written in. For example, (2024, 5, 6, 10, 30, 55) is the moment the log should
// stamp "103055" in BUFR_20240506.LOG.
time_t local_time(int year, int month, int day, int hour, int minute, int second) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With -1, mktime works out for itself whether daylight saving applies, so the given hour
    // stays the local hour instead of moving by one in summer.
    t.tm_isdst = -1;
    return mktime(&t);
}

// Reads a whole file byte for byte. A file that cannot be opened reads as an empty string, so a
// missing log shows up as a mismatch in the comparison rather than as an error.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Builds the thread field the tests expect in each line: pthread_self cast to int and printed in
// decimal. It matches only on the thread that wrote the line, which is the test's own thread
// everywhere except LinesOfConcurrentThreadsNeverMix.
std::string thread_number() { return std::to_string(static_cast<int>(pthread_self())); }

// Every test logs into a directory of its own under a clock it sets; the
// log of the other tests (prefix "log/BUFR_", system clock) comes back after.
class Log : public ::testing::Test {
   protected:
    void SetUp() override {
        testenv::load_tables();
        // Closes any file left open by earlier logging, so that the first WriteLog of the test
        // opens its file under the new prefix.
        close_log_file();
        // mkdtemp replaces the trailing XXXXXX in place, so the template is first copied into a
        // writable buffer that ends in a NUL.
        std::string tmpl = (fs::temp_directory_path() / "vorenk-log-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        // File names are this prefix followed by the date and ".LOG", so every file of the test
        // lands in dir_ as BUFR_YYYYMMDD.LOG.
        prefix_ = dir_ + "/BUFR_";
        set_log_path(prefix_.c_str());
        vorenk::set_log_clock(fixed_clock);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the clock first, then the open file, then the prefix. The
        // directory is removed only after nothing writes into it any more.
        vorenk::set_log_clock(nullptr);
        close_log_file();
        set_log_path("log/BUFR_");
        std::error_code ec;
        // Failures to remove the directory land in ec and are ignored, so TearDown cannot throw.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string dir_;
    std::string prefix_;
};

TEST_F(Log, FileNameAndLineLayout) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* file;
        const char* stamp;
    };
    const Case cases[] = {
        {2024, 5, 6, 10, 30, 55, "BUFR_20240506.LOG", "103055"},
        {2023, 1, 2, 3, 4, 5, "BUFR_20230102.LOG", "030405"},
        {2025, 12, 31, 23, 59, 0, "BUFR_20251231.LOG", "235900"},
    };
    for (const Case& c : cases) {
        // Each case moves the clock to a different day, so each file holds only that case's line.
        // WriteLog's return value counts only the formatted message, not the stamp and thread
        // number put in front of it.
        g_now = local_time(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // "<E> BUFR_NOT_FOUND\n" is 19 characters.
        EXPECT_EQ(WriteLog("%s BUFR_NOT_FOUND\n", "<E>"), 19);
        std::string file = dir_ + "/" + c.file;
        EXPECT_EQ(vorenk::current_log_file_name(), file);
        // Line layout: the HHMMSS stamp, a blank, the thread number, a blank, then the message
        // exactly as formatted.
        EXPECT_EQ(read_text(file),
                  std::string(c.stamp) + " " + thread_number() + " <E> BUFR_NOT_FOUND\n");
    }
}

TEST_F(Log, MessagesOfOneDayAppendToOneFile) {
    // Two messages one second apart on the same day go into one file, in the order they were
    // written, each with its own stamp.
    g_now = local_time(2024, 5, 6, 8, 0, 1);
    WriteLog("%s DEC_FILE %d %s\n", "<I>", 0, "a.bin");
    g_now = local_time(2024, 5, 6, 8, 0, 2);
    WriteLog("%s NEGATIVE_CODE %s\n", "<W>", "012001");
    std::string t = thread_number();
    EXPECT_EQ(read_text(prefix_ + "20240506.LOG"),
              "080001 " + t + " <I> DEC_FILE 0 a.bin\n080002 " + t + " <W> NEGATIVE_CODE 012001\n");
}

TEST_F(Log, NewDayGoesToTheNewDaysFileEvenWhenAnotherProcessMadeIt) {
    std::string t = thread_number();
    g_now = local_time(2024, 5, 6, 23, 59, 59);
    WriteLog("%s FIRST\n", "<I>");
    // Another process has already started the next day's file.
    std::string day2 = prefix_ + "20240507.LOG";
    // The temporary stream is destroyed at the end of the statement, so the file is closed and
    // only its contents remain for the log to find.
    std::ofstream(day2, std::ios::binary) << "other process\n";
    g_now = local_time(2024, 5, 7, 0, 0, 1);
    WriteLog("%s SECOND\n", "<I>");
    EXPECT_EQ(vorenk::current_log_file_name(), day2);
    EXPECT_EQ(read_text(prefix_ + "20240506.LOG"), "235959 " + t + " <I> FIRST\n");
    // The other process's line is still first, so the log opened the existing file for appending
    // rather than replacing it.
    EXPECT_EQ(read_text(day2), "other process\n000001 " + t + " <I> SECOND\n");

    // Nobody made the file of the day after: it is created.
    g_now = local_time(2024, 5, 8, 0, 0, 0);
    WriteLog("%s THIRD\n", "<I>");
    EXPECT_EQ(read_text(prefix_ + "20240508.LOG"), "000000 " + t + " <I> THIRD\n");
    // Once the log has moved on to the next day's file, it writes nothing more into the file it
    // left.
    EXPECT_EQ(read_text(day2), "other process\n000001 " + t + " <I> SECOND\n");

    // The turn of the year.
    g_now = local_time(2024, 12, 31, 23, 59, 58);
    WriteLog("%s FOURTH\n", "<I>");
    g_now = local_time(2025, 1, 1, 0, 0, 0);
    WriteLog("%s FIFTH\n", "<I>");
    EXPECT_EQ(read_text(prefix_ + "20241231.LOG"), "235958 " + t + " <I> FOURTH\n");
    EXPECT_EQ(read_text(prefix_ + "20250101.LOG"), "000000 " + t + " <I> FIFTH\n");
}

TEST_F(Log, FileMovedAwayIsCreatedAgain) {
    std::string t = thread_number();
    g_now = local_time(2024, 5, 6, 9, 0, 0);
    std::string file = prefix_ + "20240506.LOG";
    WriteLog("%s ONE\n", "<I>");
    // The log still holds the renamed file open under its new name.
    fs::rename(file, dir_ + "/moved.LOG");
    // The file is looked for under its name at most once a second.
    g_now += 1;
    // One second later the name is checked again, found missing, and a new file is created. The
    // line from before the rename stays only in moved.LOG.
    WriteLog("%s TWO\n", "<I>");
    EXPECT_EQ(read_text(dir_ + "/moved.LOG"), "090000 " + t + " <I> ONE\n");
    EXPECT_EQ(read_text(file), "090001 " + t + " <I> TWO\n");
}

TEST_F(Log, ClosedFileIsOpenedAgainForAppending) {
    std::string t = thread_number();
    g_now = local_time(2024, 5, 6, 9, 0, 0);
    WriteLog("%s ONE\n", "<I>");
    // After closing, no file is current. The next message opens the same day's file again and adds
    // to its end.
    close_log_file();
    EXPECT_EQ(vorenk::current_log_file_name(), "");
    WriteLog("%s TWO\n", "<I>");
    EXPECT_EQ(read_text(prefix_ + "20240506.LOG"),
              "090000 " + t + " <I> ONE\n090000 " + t + " <I> TWO\n");
}

TEST_F(Log, NewPrefixTakesEffectAtTheNextMessageAndNullIsIgnored) {
    std::string t = thread_number();
    g_now = local_time(2024, 5, 6, 9, 0, 0);
    WriteLog("%s ONE\n", "<I>");
    // A null prefix is ignored, so TWO still goes to the file under the test's prefix.
    set_log_path(nullptr);
    WriteLog("%s TWO\n", "<I>");
    EXPECT_EQ(read_text(prefix_ + "20240506.LOG"),
              "090000 " + t + " <I> ONE\n090000 " + t + " <I> TWO\n");
    std::string other = dir_ + "/OTHER_";
    // The new prefix is used from the very next message, even though the day has not changed.
    set_log_path(other.c_str());
    WriteLog("%s THREE\n", "<I>");
    EXPECT_EQ(vorenk::current_log_file_name(), other + "20240506.LOG");
    EXPECT_EQ(read_text(other + "20240506.LOG"), "090000 " + t + " <I> THREE\n");
}

TEST_F(Log, MissingDirectoryPrintsOpenFileFailAndLosesTheMessage) {
    g_now = local_time(2024, 5, 6, 10, 30, 55);
    // The directory is never created, so opening the file must fail.
    std::string prefix = dir_ + "/no-such-dir/BUFR_";
    set_log_path(prefix.c_str());
    // The failure is reported on standard output, so that is captured and compared.
    testing::internal::CaptureStdout();
    int r1 = WriteLog("%s BUFR_NOT_FOUND\n", "<E>");
    int r2 = WriteLog("%s MSGLEN_TOO_SHORT\n", "<E>");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r1, -1);
    EXPECT_EQ(r2, -1);
    std::string line = "<E> OPEN_FILE_FAIL " + prefix + "20240506.LOG\n";
    // Each message fails and reports the failure again with the full file name. Neither message
    // reaches any file, and no file stays current.
    EXPECT_EQ(out, line + line);
    EXPECT_EQ(vorenk::current_log_file_name(), "");
    // The log does not create missing directories.
    EXPECT_FALSE(fs::exists(dir_ + "/no-such-dir"));
}

TEST_F(Log, PrefixKeepsAtMost255Characters) {
    g_now = local_time(2024, 5, 6, 10, 30, 55);
    std::string prefix = dir_ + "/no-such-dir/" + std::string(300, 'p');
    set_log_path(prefix.c_str());
    testing::internal::CaptureStdout();
    WriteLog("%s X\n", "<I>");
    std::string out = testing::internal::GetCapturedStdout();
    // Only the first 255 characters of the prefix are kept; the date and ".LOG" are then appended
    // to them.
    EXPECT_EQ(out, "<E> OPEN_FILE_FAIL " + prefix.substr(0, 255) + "20240506.LOG\n");
}

TEST_F(Log, LinesOfConcurrentThreadsNeverMix) {
    // All workers write within the same second, so every line goes into one file with the same
    // stamp.
    g_now = local_time(2024, 5, 6, 11, 12, 13);
    const int threads = 4;
    const int perThread = 200;
    std::vector<std::thread> pool;
    for (int k = 0; k < threads; ++k) {
        pool.emplace_back([k] {
            for (int i = 0; i < perThread; ++i) WriteLog("%s WORKER %d %d\n", "<I>", k, i);
        });
    }
    for (std::thread& th : pool) th.join();
    std::ifstream in(prefix_ + "20240506.LOG");
    std::string line;
    std::vector<int> next(threads, 0);
    int n = 0;
    while (std::getline(in, line)) {
        // "111213 <thread> <I> WORKER <k> <i>", nothing more, nothing less.
        std::istringstream fields(line);
        std::string stamp, thread, level, keyword, extra;
        int k = -1;
        int i = -1;
        fields >> stamp >> thread >> level >> keyword >> k >> i;
        ASSERT_FALSE(fields.fail()) << line;
        ASSERT_FALSE(fields >> extra) << line;
        EXPECT_EQ(stamp, "111213");
        // The thread field may carry a minus sign, because the value is pthread_self cast to int.
        EXPECT_EQ(thread.find_first_not_of("-0123456789"), std::string::npos) << line;
        EXPECT_EQ(level, "<I>");
        EXPECT_EQ(keyword, "WORKER");
        ASSERT_TRUE(k >= 0 && k < threads) << line;
        // Each thread's messages come in its own order.
        EXPECT_EQ(i, next[k]);
        next[k] += 1;
        ++n;
    }
    // Together with the per-thread order check, this shows no line was lost, merged with another
    // or split: 4 × 200 = 800 lines.
    EXPECT_EQ(n, threads * perThread);
}

// set_seqnum adds one in place and goes from 99999 back to 0; for example, 41 becomes 42.
TEST(LogSequence, SetSeqnumWrapsAfter99999) {
    struct Case {
        int before;
        int after;
    };
    const Case cases[] = {{99999, 0}, {41, 42}, {0, 1}, {99998, 99999}};
    for (const Case& c : cases) {
        int v = c.before;
        set_seqnum(&v);
        EXPECT_EQ(v, c.after) << "from " << c.before;
    }
    set_seqnum(nullptr);  // ignored
}

}  // namespace
