// Whole-process cost of a short conversion run: starts a program many times
// and reports its wall time and peak memory (resident set) per run.
//
//   bench_startup [-n RUNS] PROGRAM [ARG...]
//
// Standard output of the program goes to /dev/null. Prints the fastest,
// median and slowest wall time in milliseconds and the largest peak memory
// in KiB, and exits 1 when a run fails.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
    bool ok = false;
};

Run run_once(char** argv) {
    Run r;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 50;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "-n") == 0) {
        runs = atoi(argv[2]);
        first = 3;
    }
    if (first >= argc || runs < 1) {
        fprintf(stderr, "usage: bench_startup [-n RUNS] PROGRAM [ARG...]\n");
        return 2;
    }
    std::vector<double> ms;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        Run r = run_once(argv + first);
        if (!r.ok) {
            fprintf(stderr, "run %d of %s failed\n", i + 1, argv[first]);
            return 1;
        }
        ms.push_back(r.ms);
        peak = std::max(peak, r.peakKb);
    }
    std::sort(ms.begin(), ms.end());
    printf("%d runs: wall min %.1f ms, median %.1f ms, max %.1f ms; peak memory %ld KiB\n", runs,
           ms.front(), ms[ms.size() / 2], ms.back(), peak);
    return 0;
}
