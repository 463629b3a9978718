// Internal view of the daily log, for tests and the library itself.
#ifndef VORENK_LOG_H
#define VORENK_LOG_H

#include <cstdarg>
#include <ctime>
#include <string>

namespace vorenk {
// Name of the log file now open, empty when none is.
std::string current_log_file_name();
// Replaces the clock the log reads its time from (nullptr: the system clock).
void set_log_clock(time_t (*clock)());

// Writes one log line (format as WriteLog: the level first, as "%s" with
// LOG_E, LOG_W or LOG_I, and the line end) and gives `status`: the one way a
// failure path says what went wrong and returns its status.
int fail(int status, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
}  // namespace vorenk

#define LOG_E "<E>"
#define LOG_W "<W>"
#define LOG_I "<I>"

#endif
