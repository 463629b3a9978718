// Conversion speed of the entry functions: each product's readable fixture
// (tests/data) is encoded once into a file, then converted through its entry
// function in a loop (decode + walk + report + copy per iteration).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "bufr.h"
#include "fixture.h"
#include "tolvex.h"

namespace {

using Entry = int (*)(char*, char*, int, int*);

// The lambda runs once per process, as a function-local static, so tables are loaded at most once;
// later calls return the stored result. A warning status (-1 to -5) counts as started.
bool Started()
{
    static bool ok = [] {
        const int r = bufr_init(VORENK_SOURCE_DIR);
        mkdir("log", 0755);
        set_log_path("log/BUFR_");
        return r >= -5;
    }();
    return ok;
}

// The fixture encoded into a file of the scratch folder; its path, or "".
std::string FixtureFile(const std::string& fixture, const std::string& name)
{
    // The scratch folder under the system temp directory is created once and shared by every
    // Convert case, so each case needs its own file name.
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "tolvex-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    std::vector<unsigned char> bytes;
    std::string error;
    // The fixture is encoded again and its file overwritten on each call; a failed encode gives
    // "", which Convert turns into a skip.
    if (vorenk::fixture::file_to_bufr(std::string(VORENK_SOURCE_DIR) + "/tests/data/" + fixture,
                                      &bytes, &error) != 0) {
        return std::string();
    }
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return std::string();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

void Convert(benchmark::State& state, Entry entry, const char* fixture, const char* name)
{
    if (!Started()) {
        state.SkipWithError("tables not loaded");
        return;
    }
    std::string path = FixtureFile(fixture, name);
    if (path.empty()) {
        state.SkipWithError("fixture not encoded");
        return;
    }
    // The entry functions take a non-const char*, so the path is copied into a NUL-terminated
    // writable buffer.
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    // Per the entry functions' contract, a longer report is cut to 199999 bytes plus a NUL, and
    // the call still returns 0 with the full length in length.
    std::vector<char> buffer(200000);
    int length = 0;
    // Sunshine prints a trace line per value: keep it out of the figures.
    std::ofstream sink("/dev/null");
    // std::cout is pointed at the sink only for the loop and restored below, before sink is
    // destroyed at the end of the function; otherwise std::cout would keep a buffer that no longer
    // exists.
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        const int r = entry(input.data(), buffer.data(), static_cast<int>(buffer.size()), &length);
        // Any non-zero status is a failure; break leaves the timing loop after the skip is
        // recorded.
        if (r != 0) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(length);
    }
    std::cout.rdbuf(saved);
    state.counters["reports/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

// An hour of sixty minute files (product_minute_hour.txt with the day, hour
// and minute put in) in a folder of their own; the name of minute 00, or "".
std::string MinuteHour()
{
    // The template is read once; each minute starts from a fresh copy of its text.
    std::ifstream in(std::string(VORENK_SOURCE_DIR) + "/tests/data/product_minute_hour.txt");
    std::stringstream s;
    s << in.rdbuf();
    const std::string dir = (std::filesystem::temp_directory_path() / "tolvex-bench-minutes").string();
    std::filesystem::create_directories(dir);
    std::string first;
    // For minute m the tokens get minute-dependent values: for m = 7, @M is "07", @P is 100070, @U
    // is 47 and @W is 42, while the day, hour, temperature and rainfall are the same in every
    // file.
    for (int m = 0; m < 60; ++m) {
        char mm[3];
        std::snprintf(mm, sizeof mm, "%02d", m);
        std::string t = s.str();
        const std::pair<const char*, std::string> tokens[] = {
            {"@D", "03"}, {"@H", "12"}, {"@M", mm}, {"@P", std::to_string(100000 + 10 * m)},
            {"@T", "288.2"}, {"@U", std::to_string(40 + m)}, {"@W", std::to_string(6 * m)},
            {"@R", "0.1"}};
        for (const auto& tok : tokens) {
            // Every token is two characters long. The search resumes where the replacement starts,
            // which cannot find it again because no replacement text contains '@'.
            for (size_t at = t.find(tok.first); at != std::string::npos; at = t.find(tok.first, at)) {
                t.replace(at, 2, tok.second);
            }
        }
        std::vector<unsigned char> bytes;
        std::string error;
        // A failed encode returns "" at once, leaving any files already written in the folder.
        if (vorenk::fixture::to_bufr(t, &bytes, &error) != 0) return std::string();
        // The stamp in the name carries the same day and hour as @D and @H, followed by minute mm
        // and seconds 00.
        const std::string path =
            dir + "/Z_SURF_I_54511_2024050312" + std::string(mm) + "00_O_AWS-MM_FTM_PQC.BIN";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (m == 0) first = path;
    }
    // Minute 00 of the next hour, for the hourly report of 13:00, whose
    // minutes are 12:01 .. 12:59 and 13:00.
    std::string next = first;
    // The hour digits of the stamp go from 12 to 13; the copy is the minute 00 that closes the
    // 13:00 hourly report.
    next.replace(next.rfind("2024050312"), 10, "2024050313");
    std::filesystem::copy_file(first, next, std::filesystem::copy_options::overwrite_existing);
    return first;
}

void SixtyMinutes(benchmark::State& state, Entry entry)
{
    // The minute files are written once, for all three cases; they are written only when the
    // tables are loaded, and otherwise the empty name makes every case skip.
    static const std::string first = Started() ? MinuteHour() : std::string();
    if (first.empty()) {
        state.SkipWithError("minute files not written");
        return;
    }
    // The hourly file whose minutes are those of the hour before: 13:00.
    std::string path = first;
    // Only the hourly case needs an hourly file: the stamp moves to 13:00 and the 8 characters
    // "O_AWS-MM" become "O_AWS".
    if (entry == get_sufr_hour_add_min_value) {
        path.replace(path.rfind("2024050312"), 10, "2024050313");
        path.replace(path.find("O_AWS-MM"), 8, "O_AWS");
        // The hourly fixture is encoded and written once, on the first run of this case; a failed
        // write is not reported here and shows up as "conversion failed".
        static const bool written = [&path] {
            std::vector<unsigned char> bytes;
            std::string error;
            const std::string fx = std::string(VORENK_SOURCE_DIR) + "/tests/data/product_station_header.txt";
            if (vorenk::fixture::file_to_bufr(fx, &bytes, &error) != 0) return false;
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return true;
        }();
        (void)written;
    }
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    std::vector<char> buffer(200000);
    int length = 0;
    // Unlike Convert, std::cout is not redirected here, so anything the entry prints is included
    // in the timings.
    for (auto _ : state) {
        if (entry(input.data(), buffer.data(), static_cast<int>(buffer.size()), &length) != 0) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["hours/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(Convert, upar_four_bulletins, get_upar_value, "product_temp.txt",
                  "Z_UPAR_I_54511_TEMP.BIN");
BENCHMARK_CAPTURE(Convert, pilot, get_pilot_value, "product_pilot.txt", "Z_UPAR_I_12345_PILOT.BIN");
BENCHMARK_CAPTURE(Convert, sufr_hour_tac, get_sufr_hour_tac_value, "product_synop_hour.txt",
                  "Z_SURF_I_54511_SYNOP.BIN");
BENCHMARK_CAPTURE(SixtyMinutes, sixty_minute_files, get_sufr_minute_value_60_files);
BENCHMARK_CAPTURE(SixtyMinutes, rainFall_minute, get_rainFall_minute_value);
BENCHMARK_CAPTURE(SixtyMinutes, hour_add_min_61_files, get_sufr_hour_add_min_value);
BENCHMARK_CAPTURE(Convert, acidRain, get_acidRain_value, "product_acidrain.txt",
                  "Z_QORM_I_54511_ACID.BIN");
// The "Z_QORM_C" marker in the name makes the entry function read the file as a collection of
// messages.
BENCHMARK_CAPTURE(Convert, acidRain_collection_enveloped, get_acidRain_value,
                  "product_acidrain_enveloped.txt", "Z_QORM_C_54401_ACID.BIN");
// One fixture is encoded into four files with different names, one for each entry function that
// reads it.
BENCHMARK_CAPTURE(Convert, surf_hour_simple, get_surf_hour_simple_value,
                  "product_station_header.txt", "Z_SURF_I_54511_AWS.BIN");
BENCHMARK_CAPTURE(Convert, rainFall_hour, get_rainFall_hour_value, "product_station_header.txt",
                  "Z_SURF_I_54511_RAIN.BIN");
BENCHMARK_CAPTURE(Convert, radi, get_radi_value, "product_station_header.txt",
                  "Z_RADI_I_54511_RADI.BIN");
BENCHMARK_CAPTURE(Convert, sunLight, get_sunLight_value, "product_station_header.txt",
                  "Z_SURF_I_54511_SUN.BIN");
BENCHMARK_CAPTURE(Convert, sufr_minute, get_sufr_minute_value, "product_minute.txt",
                  "Z_SURF_I_54511_MIN.BIN");
BENCHMARK_MAIN();
