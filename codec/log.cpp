// Daily log: one file per local calendar day, every line stamped with the
// local time and the calling thread.
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "bufr.h"
#include "log.h"

extern "C" {
VORENK_API pthread_mutex_t writeLogMutex = PTHREAD_MUTEX_INITIALIZER;
VORENK_API SequenceNum seqnum = {0, 0, 0, 0};
}

namespace {
char logPath[256] = "../log/BUFR_";
FILE* g_logfile = nullptr;
char g_logname[512] = "";
time_t (*g_clock)() = [] { return time(nullptr); };

// Writes one stamped line to the day's file.
int write_log_v(const char* format, va_list ap) {
    time_t now = g_clock();
    struct tm lt;
    localtime_r(&now, &lt);

    pthread_mutex_lock(&writeLogMutex);
    char name[512];
    snprintf(name, sizeof name, "%s%4d%02d%02d.LOG", logPath, lt.tm_year + 1900, lt.tm_mon + 1,
             lt.tm_mday);
    // The open file is kept only while it is today's file and still exists, so
    // the log moves to the new day's file whoever created it, and a file that
    // was moved away is created again.
    bool reuse = g_logfile != nullptr && strcmp(name, g_logname) == 0 && access(name, F_OK) == 0;
    if (!reuse) {
        if (g_logfile != nullptr) {
            fclose(g_logfile);
            g_logfile = nullptr;
        }
        g_logfile = fopen(name, "a+");
        if (g_logfile == nullptr) {
            printf("%s OPEN_FILE_FAIL %s\n", LOG_E, name);
            g_logname[0] = '\0';
            pthread_mutex_unlock(&writeLogMutex);
            return -1;
        }
        snprintf(g_logname, sizeof g_logname, "%s", name);
    }
    fprintf(g_logfile, "%02d%02d%02d ", lt.tm_hour, lt.tm_min, lt.tm_sec);
    fprintf(g_logfile, "%d ", static_cast<int>(pthread_self()));
    int n = vfprintf(g_logfile, format, ap);
    fflush(g_logfile);
    pthread_mutex_unlock(&writeLogMutex);
    return n;
}

}  // namespace

extern "C" {

int WriteLog(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = write_log_v(format, ap);
    va_end(ap);
    return n;
}

void set_log_path(const char* path) {
    if (path == nullptr) return;
    pthread_mutex_lock(&writeLogMutex);
    snprintf(logPath, sizeof logPath, "%s", path);
    pthread_mutex_unlock(&writeLogMutex);
}

void close_log_file(void) {
    pthread_mutex_lock(&writeLogMutex);
    if (g_logfile != nullptr) fclose(g_logfile);
    g_logfile = nullptr;
    g_logname[0] = '\0';
    pthread_mutex_unlock(&writeLogMutex);
}

void lock_log(void) { pthread_mutex_lock(&writeLogMutex); }
void unlock_log(void) { pthread_mutex_unlock(&writeLogMutex); }

void set_seqnum(int* psn) {
    if (psn == nullptr) return;
    *psn += 1;
    if (*psn > 99999) *psn = 0;
}

}  // extern "C"

namespace vorenk {
int fail(int status, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    write_log_v(format, ap);
    va_end(ap);
    return status;
}

std::string current_log_file_name() {
    pthread_mutex_lock(&writeLogMutex);
    std::string s = g_logname;
    pthread_mutex_unlock(&writeLogMutex);
    return s;
}
void set_log_clock(time_t (*clock)()) {
    g_clock = clock != nullptr ? clock : [] { return time(nullptr); };
}
}  // namespace vorenk
