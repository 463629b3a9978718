// Internal view of the daily log, for tests and the library itself.
#ifndef VORENK_LOG_H
#define VORENK_LOG_H

#include <ctime>
#include <string>

namespace vorenk {
// Name of the log file now open, empty when none is.
std::string current_log_file_name();
// Replaces the clock the log reads its time from (nullptr: the system clock).
void set_log_clock(time_t (*clock)());
}  // namespace vorenk

#define LOG_E "<E>"
#define LOG_W "<W>"
#define LOG_I "<I>"

#endif
