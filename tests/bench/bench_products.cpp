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
#include <string>
#include <vector>

#include "bufr.h"
#include "fixture.h"
#include "tolvex.h"

namespace {

using Entry = int (*)(char*, char*, int, int*);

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
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "tolvex-bench").string();
        std::filesystem::create_directories(d);
        return d;
    }();
    std::vector<unsigned char> bytes;
    std::string error;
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
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    std::vector<char> buffer(200000);
    int length = 0;
    // Sunshine prints a trace line per value: keep it out of the figures.
    std::ofstream sink("/dev/null");
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    for (auto _ : state) {
        const int r = entry(input.data(), buffer.data(), static_cast<int>(buffer.size()), &length);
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

}  // namespace

BENCHMARK_CAPTURE(Convert, acidRain, get_acidRain_value, "product_acidrain.txt",
                  "Z_QORM_I_54511_ACID.BIN");
BENCHMARK_CAPTURE(Convert, acidRain_collection_enveloped, get_acidRain_value,
                  "product_acidrain_enveloped.txt", "Z_QORM_C_54401_ACID.BIN");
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
