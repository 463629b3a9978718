// Decoding and walking speed on real messages: messages/s and values/s.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "bufr.h"

namespace {

// Reads the whole file in 64 KiB chunks; a file that cannot be opened gives an empty vector, which
// the caller treats the same as an empty file and skips.
std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

// Adds the last of the n values, cvallen and the first character of cval (0 when it is NULL) to
// the accumulator in pother, so the walk's results are used; it returns 0 so the walk goes on
// through every value.
int consume(double* value, int n, char* cval, int cvallen, DescriptorItem*, int, void* pother) {
    double* acc = static_cast<double*>(pother);
    *acc += value[n - 1] + cvallen + (cval != nullptr ? cval[0] : 0);
    return 0;
}

// Each iteration decodes the whole file as one message, walks section 4 and frees the message, so
// the timings include allocation and release.
void decode_and_walk(benchmark::State& state, const char* name) {
    std::vector<unsigned char> bytes = read_file(std::string(VORENK_CORPUS_DIR) + "/" + name);
    if (bytes.empty()) {
        state.SkipWithError("message not found (no reference corpus beside the project)");
        return;
    }
    long long values = 0;
    double acc = 0;
    for (auto _ : state) {
        BufrMessage msg;
        int r = bufrdec(bytes.data(), static_cast<int>(bytes.size()), &msg);
        // Statuses -1 to -5 are warnings and are timed like a success; the message is freed before
        // the skip so its allocations are released.
        if (r < -5) {
            free_bufrmsg(&msg);
            state.SkipWithError("decoding failed");
            return;
        }
        process_bufrsec4(&msg.sec4, &msg.sec3, consume, &acc);
        // Only valuesCount is summed; values/s is this total divided by the elapsed time.
        values += msg.sec4.valuesCount;
        free_bufrmsg(&msg);
    }
    benchmark::DoNotOptimize(acc);
    state.counters["msgs/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["values/s"] = benchmark::Counter(static_cast<double>(values),
                                                    benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(decode_and_walk, synop_uncompressed, "synop-groundtemp.bufr");
BENCHMARK_CAPTURE(decode_and_walk, temp_uncompressed, "temp-gts1.bufr");
BENCHMARK_CAPTURE(decode_and_walk, synop_200_messages, "gen-synop.bufr");
BENCHMARK_CAPTURE(decode_and_walk, ascat_compressed, "ascat1.bufr");
BENCHMARK_CAPTURE(decode_and_walk, atms_compressed, "atms1.bufr");

int main(int argc, char** argv) {
    // The status is not checked here; a failed start shows up later as "decoding failed".
    bufr_init(VORENK_SOURCE_DIR);
    // The log path is a prefix under a relative folder, so the folder is created in the working
    // directory first.
    mkdir("log", 0755);
    set_log_path("log/BUFR_");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bufr_end();
    return 0;
}
