/*
 * tolvex: entry functions, section-4 callbacks and the engine's own file
 * functions.
 *
 * Every entry function decodes with the codec, walks section 4 into one
 * MyBufr per message (or one for a group of minute files) and copies the
 * report text out. Nothing escapes an entry function: the decoded message
 * and the container are owned by scope guards, and an exception thrown by
 * the lines or the routing becomes a status (-31, -32, -33) with the
 * caller's buffer untouched.
 */
#include "tolvex.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "MyBufr.h"

namespace {

/* ---- ownership ----------------------------------------------------------------- */

/* A decoded message; its blocks are released when it goes out of scope (or
 * earlier, with Release). */
class Message {
public:
    Message() { std::memset(&m_msg, 0, sizeof m_msg); }
    ~Message() { Release(); }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    BufrMessage* get() { return &m_msg; }
    BufrMessage* operator->() { return &m_msg; }
    void Release()
    {
        free_bufrmsg(&m_msg);
        std::memset(&m_msg, 0, sizeof m_msg);
    }

private:
    BufrMessage m_msg;
};

/* A loaded collection file; released when it goes out of scope. */
class LoadedFile {
public:
    LoadedFile() { std::memset(&m_item, 0, sizeof m_item); }
    ~LoadedFile() { std::free(m_item.fileData); }
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;
    FileItem* get() { return &m_item; }
    FileItem* operator->() { return &m_item; }

private:
    FileItem m_item;
};

using Report = std::function<std::string(MyBufr&)>;

/* ---- statuses ------------------------------------------------------------------ */

bool IsFailure(int status) { return status < BUFR_SKIP; }

/* The status of the exception being handled. */
int ThrownStatus()
{
    try {
        throw;
    } catch (const SomethingWrong&) {
        return TOLVEX_E_SOMETHING_WRONG;
    } catch (const SomethingUnexpected&) {
        return TOLVEX_E_SOMETHING_UNEXPECTED;
    } catch (...) {
        return TOLVEX_E_EXCEPTION;
    }
}

bool IsThrownStatus(int status)
{
    return status == TOLVEX_E_SOMETHING_WRONG || status == TOLVEX_E_SOMETHING_UNEXPECTED ||
           status == TOLVEX_E_EXCEPTION;
}

void PrintLine(const std::string& line) { std::cout << line << std::endl; }

/* ---- the shared steps --------------------------------------------------------- */

bool ArgumentsOk(const char* pFilePath, const char* pGetedData, int iMaxLen, const int* pDataLen)
{
    return pFilePath != nullptr && pGetedData != nullptr && pDataLen != nullptr && iMaxLen >= 1;
}

/* The output contract: the full length, and at most iMaxLen - 1 bytes and
 * a NUL (iMaxLen is at least 1). */
void Deliver(const std::string& text, char* pGetedData, int iMaxLen, int* pDataLen)
{
    *pDataLen = text.size() > static_cast<size_t>(INT_MAX) ? INT_MAX
                                                            : static_cast<int>(text.size());
    const size_t room = static_cast<size_t>(iMaxLen) - 1;
    const size_t n = text.size() < room ? text.size() : room;
    std::memcpy(pGetedData, text.data(), n);
    pGetedData[n] = '\0';
}

/* bufrdec_file; a file that cannot be read gives -1. */
int DecodeFile(const std::string& path, Message& msg)
{
    const int r = bufrdec_file(path.c_str(), msg.get());
    if (r == BUFR_E_OPEN_FILE_FAIL || r == BUFR_W_NEGATIVE_CODE) return -1;
    return r;
}

/* The walk of one message into a container; an exception thrown by the
 * routing or a line ends it with its status. */
int Walk(Message& msg, ProcessSec4 callback, MyBufr& bufr)
{
    try {
        return process_bufrsec4(&msg->sec4, &msg->sec3, callback, &bufr);
    } catch (...) {
        return ThrownStatus();
    }
}

/* YYGGgg of the TEMP headings: the envelope's group as it stands, or for a
 * bare message the day, hour and minute of section 1. */
std::string UparTimeGroup(BufrMessage* msg)
{
    if (msg->phead != nullptr) {
        const unsigned char* g = msg->phead->yygg;
        return std::string(reinterpret_cast<const char*>(g), strnlen(reinterpret_cast<const char*>(g), 6));
    }
    std::string group;
    for (int i = 13; i <= 15; ++i) {
        const int v = msg->ksec1[i];
        char two[3] = {'/', '/', '\0'};
        if (v >= 0 && v <= 99) std::snprintf(two, sizeof two, "%02d", v);
        group += two;
    }
    return group;
}

/* What a single-message conversion does on failure. */
struct SingleRule {
    ProcessSec4 callback;
    int decodeFailure;      /* result when decoding fails; 0: the status */
    int walkFailure;        /* result when the walk fails; 0: the status */
    const char* decodeLine; /* printed before the status, or null */
    const char* walkLine;   /* printed on a walk failure, or null */
};

/*
 * Decode one file, walk it into a new container, and produce the text with
 * report (after the message is released). timeGroup (optional) receives the
 * TEMP heading group. Returns 0 or the failure status.
 */
int ConvertSingle(const std::string& path, const SingleRule& rule, const Report& report,
                  std::string* text, std::string* timeGroup = nullptr)
{
    auto bufr = std::make_unique<MyBufr>();
    {
        Message msg;
        const int r = DecodeFile(path, msg);
        /* bufrdec_file gives 0 for a message decoded with warnings, so any
         * negative status here is a failure (-1: the file cannot be read). */
        if (r < 0) {
            if (rule.decodeLine != nullptr) PrintLine(rule.decodeLine + std::to_string(r));
            if (r == -1) return -1;
            return rule.decodeFailure != 0 ? rule.decodeFailure : r;
        }
        if (timeGroup != nullptr) *timeGroup = UparTimeGroup(msg.get());
        const int w = Walk(msg, rule.callback, *bufr);
        if (IsFailure(w)) {
            if (rule.walkLine != nullptr) PrintLine(rule.walkLine);
            if (IsThrownStatus(w)) return w;
            return rule.walkFailure != 0 ? rule.walkFailure : w;
        }
    }
    *text = report(*bufr);
    return 0;
}

/* The whole entry function around a conversion: argument checks, the
 * conversion, and the output contract; any exception becomes its status. */
int Run(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen,
        const std::function<int(const std::string&, std::string*)>& convert)
{
    if (!ArgumentsOk(pFilePath, pGetedData, iMaxLen, pDataLen)) return -1;
    try {
        std::string text;
        const int r = convert(pFilePath, &text);
        if (r != 0) return r;
        Deliver(text, pGetedData, iMaxLen, pDataLen);
        return 0;
    } catch (...) {
        return ThrownStatus();
    }
}

int GetSingle(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen,
              const SingleRule& rule, const Report& report)
{
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [&](const std::string& path, std::string* text) {
                   return ConvertSingle(path, rule, report, text);
               });
}

/* 24-bit big-endian section-0 length of the message at p, when the bytes
 * left (from p) hold it; else -1. */
long SectionZeroLength(const unsigned char* p, long left)
{
    if (left < 7) return -1;
    return (static_cast<long>(p[4]) << 16) | (static_cast<long>(p[5]) << 8) | p[6];
}

/*
 * A collection file: every message gets its own container; the texts are
 * joined, each followed by "\n". Every offset and length is bounded by the
 * bytes left.
 */
int ConvertCollection(const std::string& path, ProcessSec4 callback, const Report& report,
                      std::string* text)
{
    LoadedFile file;
    const int loaded = tolvex_load_source_file(path.c_str(), file.get());
    if (loaded != 0) {
        PrintLine("tolvex_load_source_file fail,err:" + std::to_string(loaded));
        return loaded;
    }
    const unsigned char* content = file->fileData;
    const long size = file->fileSize;

    char head[9] = {0};
    if (size >= 8) tolvex_bin2asc(0, 64, file->fileData, head);
    const bool enveloped = size >= 8 && tolvex_is_numeric(head, 8) == 1;

    const int count = tolvex_bufrmsg_num(content, file->fileSize);
    if (count == 0) {
        PrintLine("BUFR FILE NUM == 0");
        text->clear();
        return 0;
    }

    std::string joined;
    long position = 0;
    for (int i = 0; i < count && position < size; ++i) {
        long length = -1;
        if (enveloped) {
            char field[9] = {0};
            if (size - position >= 8) {
                tolvex_bin2asc(0, 64, file->fileData + position, field);
            }
            if (size - position < 8 || tolvex_is_numeric(field, 8) != 1) {
                PrintLine("the first 8 bytes of head is not numeric");
                return BUFR_E_HEAD_NOT_NUMERIC;
            }
            length = std::strtol(field, nullptr, 10) + 10;
        } else {
            const int b = tolvex_find_bufr(content + position, static_cast<int>(size - position));
            if (b < 0) break;
            position += b;
            length = SectionZeroLength(content + position, size - position);
        }
        if (length <= 0 || length > size - position) {
            PrintLine("[6]bufrdec ERR,ret:" + std::to_string(BUFR_E_MSGLEN_TOO_SHORT));
            return BUFR_E_MSGLEN_TOO_SHORT;
        }

        auto bufr = std::make_unique<MyBufr>();
        {
            Message msg;
            const int r = bufrdec(file->fileData + position, static_cast<int>(length), msg.get());
            if (IsFailure(r)) {
                PrintLine("[6]bufrdec ERR,ret:" + std::to_string(r));
                return r;
            }
            const int w = Walk(msg, callback, *bufr);
            if (IsFailure(w)) {
                PrintLine("[7]process_bufrsec4 ERR,ret:" + std::to_string(w));
                return w;
            }
        }
        joined += report(*bufr);
        joined += "\n";
        position += length;
    }
    *text = joined;
    return 0;
}

int GetCollectionOrSingle(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen,
                          const char* marker, const char* nullPathLine, const SingleRule& rule,
                          const Report& report)
{
    if (pFilePath == nullptr) {
        PrintLine(nullPathLine);
        return -1;
    }
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [&](const std::string& path, std::string* text) {
                   if (path.find(marker) == std::string::npos) {
                       return ConvertSingle(path, rule, report, text);
                   }
                   return ConvertCollection(path, rule.callback, report, text);
               });
}

/* ---- minute-file names -------------------------------------------------------------
 * A minute-file name has 50 characters (a longer path carries directories
 * in front): the date and hour YYYYMMDDHH start 35 characters before its
 * end, the minute MM 25 characters before its end. */

const size_t kMinuteNameLength = 50;

/* Where the file's own name starts in path: after its last "/". */
size_t OwnNameStart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

/* name with its minute field set to minute (two digits). */
std::string WithMinute(std::string name, int minute)
{
    const int m = minute % 100;
    const char two[2] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
    name.replace(name.size() - 25, 2, two, 2);
    return name;
}

bool IsLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(long long year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

/*
 * The date-hour field "YYYYMMDDHH" of the hour before the one in field;
 * false when field is not a possible date and hour.
 */
bool PreviousHour(const std::string& field, std::string* previous)
{
    if (field.size() != 10) return false;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
    }
    long long year = std::stoll(field.substr(0, 4));
    int month = std::stoi(field.substr(4, 2));
    int day = std::stoi(field.substr(6, 2));
    int hour = std::stoi(field.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23) {
        return false;
    }
    if (hour > 0) {
        --hour;
    } else {
        hour = 23;
        if (day > 1) {
            --day;
        } else if (month > 1) {
            --month;
            day = DaysInMonth(year, month);
        } else {
            if (year == 0) return false;
            --year;
            month = 12;
            day = 31;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04lld%02d%02d%02d", year, month, day, hour);
    *previous = text;
    return true;
}

/* Where walking one more file into a container stopped. */
enum class Failed { Nothing, Decoding, Walk };

/* Decodes one file and walks it into bufr with callback, its sections
 * counted afresh. 0, or the decoding status (negative) or the walk's
 * failure status, with *failed saying which. */
int FileInto(const std::string& name, ProcessSec4 callback, MyBufr& bufr, Failed* failed)
{
    *failed = Failed::Nothing;
    Message msg;
    const int r = DecodeFile(name, msg);
    if (r < 0) {
        *failed = Failed::Decoding;
        return r;
    }
    bufr.StartMessage();
    const int w = Walk(msg, callback, bufr);
    if (IsFailure(w)) {
        *failed = Failed::Walk;
        return w;
    }
    return 0;
}

/* FileInto for a minute file: a failure is said in its one line. */
int MinuteFileInto(const std::string& name, ProcessSec4 callback, MyBufr& bufr)
{
    Failed failed;
    const int r = FileInto(name, callback, bufr, &failed);
    if (failed == Failed::Decoding) {
        PrintLine("enter ERROR bufrdec_file,ret=" + std::to_string(r));
    } else if (failed == Failed::Walk) {
        PrintLine("enter ERROR process_bufrsec4");
    }
    return r;
}

MyBufr& Container(void* pother) { return *static_cast<MyBufr*>(pother); }

}  // namespace

/* ==== section-4 callbacks ======================================================== */

extern "C" {

int modify_print_sec4_pilot(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                            int si, void* pother)
{
    Container(pother).FillPilot(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_upar(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                           int si, void* pother)
{
    Container(pother).FillUpar(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_acidRain(double* value, int n, char* cval, int cvallen,
                               DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillAcidRain(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_sunLight(double* value, int n, char* cval, int cvallen,
                               DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillSunLight(value, n, cval, cvallen, pdes, si, pother);
    return 0;
}

int modify_print_sec4_radi(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                           int si, void* pother)
{
    Container(pother).FillRadi(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_rainFall_hour(double* value, int n, char* cval, int cvallen,
                                    DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillRainFallHour(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_sufr_minute_60_files(double* value, int n, char* cval, int cvallen,
                                           DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillSufrMinute60Files(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_sufr_minute(double* value, int n, char* cval, int cvallen,
                                  DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillSufrMinute(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_sufr_hour_tac(double* value, int n, char* cval, int cvallen,
                                    DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillSufrHourTac(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_sufr_hour(double* value, int n, char* cval, int cvallen,
                                DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillSufrHour(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

int modify_print_sec4_rainFall_minute(double* value, int n, char* cval, int cvallen,
                                      DescriptorItem* pdes, int si, void* pother)
{
    Container(pother).FillRainFallMinute(value, n, cval, cvallen, pdes, si, nullptr);
    return 0;
}

/* ==== the engine's file functions ================================================ */

int tolvex_load_source_file(const char* fname, FileItem* fileItem)
{
    if (fname == nullptr || fileItem == nullptr) {
        PrintLine("OPEN_FILE_FAIL");
        return -1;
    }
    FILE* f = std::fopen(fname, "rb");
    if (f == nullptr) {
        PrintLine("OPEN_FILE_FAIL");
        return -1;
    }
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size == 0) {
        PrintLine("0 == filesize");
        std::fclose(f);
        return -1;
    }
    if (size < 0 || size > INT_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
        PrintLine("OPEN_FILE_FAIL");
        std::fclose(f);
        return -1;
    }
    unsigned char* data = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(size), 1));
    if (data == nullptr) {
        PrintLine("ALLOCATE_MEMORY_FAIL fileItem->fileData");
        std::fclose(f);
        return -1;
    }
    const size_t got = std::fread(data, 1, static_cast<size_t>(size), f);
    std::fclose(f);
    if (got != static_cast<size_t>(size)) {
        PrintLine("OPEN_FILE_FAIL");
        std::free(data);
        return -1;
    }
    fileItem->fileData = data;
    fileItem->fileSize = static_cast<int>(size);
    std::snprintf(fileItem->filename, sizeof fileItem->filename, "%s", fname);
    return 0;
}

int tolvex_find_bufr(const unsigned char* buf, int len)
{
    if (buf == nullptr) return -1;
    for (int i = 0; i <= len - 4; ++i) {
        if (buf[i] == 'B' && buf[i + 1] == 'U' && buf[i + 2] == 'F' && buf[i + 3] == 'R') return i;
    }
    return -1;
}

int tolvex_bufrmsg_num(const unsigned char* content, int clen)
{
    int count = 0;
    long position = 0;
    long remaining = clen;
    while (remaining > 0) {
        const int i = tolvex_find_bufr(content + position, static_cast<int>(remaining));
        if (i < 0) break;
        ++count;
        const long length = SectionZeroLength(content + position + i, remaining - i);
        /* A length that cannot be read, 0, or past the end: the conversion
         * stops at this message with a status. */
        if (length <= 0 || length > remaining - i) break;
        position += i + length;
        remaining -= i + length;
    }
    return count;
}

int tolvex_is_numeric(const char* src, int len)
{
    if (src == nullptr) return 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!(src[0] == '-' || src[0] == '+' || digit(src[0]))) return 0;
    for (int i = 1; i < len; ++i) {
        if (!digit(src[i])) return 0;
    }
    return 1;
}

int tolvex_bin2asc(int curBits, int bitwidth, unsigned char* p, char* string)
{
    if (string == nullptr) return -1;
    const int count = bitwidth / 8;
    for (int k = 0; k < count; ++k) {
        const long bit = static_cast<long>(curBits) + 8L * k;
        const long byte = bit / 8;
        const int shift = static_cast<int>(bit % 8);
        unsigned v = static_cast<unsigned>(p[byte]) << shift;
        if (shift != 0) v |= static_cast<unsigned>(p[byte + 1]) >> (8 - shift);
        string[k] = static_cast<char>(v & 0xFF);
    }
    string[count > 0 ? count : 0] = '\0';
    return 0;
}

/* ==== single-message entry functions ============================================= */

int get_pilot_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_pilot, 0, 0, nullptr, nullptr};
    return GetSingle(pFilePath, pGetedData, iMaxLen, pDataLen, rule,
                     [](MyBufr& b) { return b.GetPilotResult(); });
}

int get_sunLight_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_sunLight, 0, 0, nullptr, nullptr};
    return GetSingle(pFilePath, pGetedData, iMaxLen, pDataLen, rule,
                     [](MyBufr& b) { return b.GetSunLightResult(); });
}

int get_rainFall_hour_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_rainFall_hour, -1, -2, nullptr, nullptr};
    return GetSingle(pFilePath, pGetedData, iMaxLen, pDataLen, rule,
                     [](MyBufr& b) { return b.GetRainFallHourResult(); });
}

int get_sufr_hour_tac_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_sufr_hour_tac, 0, 0, nullptr, nullptr};
    return GetSingle(pFilePath, pGetedData, iMaxLen, pDataLen, rule, [](MyBufr& b) {
        const std::string ddhh = b.GetSufrHorTacTime();
        const std::string hh = ddhh.size() >= 4 ? ddhh.substr(2, 2) : std::string();
        std::string tt = "SN";
        if (hh == "00" || hh == "06" || hh == "12" || hh == "18") {
            tt = "SM";
        } else if (hh == "03" || hh == "09" || hh == "15" || hh == "21") {
            tt = "SI";
        }
        const std::string heading = "ZCZC \n" + tt + "QZ40 QVXK " + ddhh + "00 \n";
        return heading + b.GetSufrHourTacResult();
    });
}

int get_upar_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_upar, 0, 0, nullptr, nullptr};
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [&](const std::string& path, std::string* text) {
                   std::string group;
                   return ConvertSingle(
                       path, rule,
                       [&group](MyBufr& b) {
                           b.EndUparMessage();
                           const auto heading = [&group](const char* tt) {
                               return std::string("ZCZC \n") + tt + "QZ40 QVXK " + group + " \n";
                           };
                           return heading("US") + b.GetUparResultSecA() + heading("UK") +
                                  b.GetUparResultSecB() + heading("UL") + b.GetUparResultSecC() +
                                  heading("UE") + b.GetUparResultSecD();
                       },
                       text, &group);
               });
}

/* ==== one message or a collection ================================================ */

int get_acidRain_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_acidRain, 0, 0, nullptr, nullptr};
    return GetCollectionOrSingle(pFilePath, pGetedData, iMaxLen, pDataLen, "Z_QORM_C",
                                 "NULL == pFilePath ", rule,
                                 [](MyBufr& b) { return b.GetAcidRainResult(); });
}

int get_radi_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_radi, 0, 0, nullptr, nullptr};
    return GetCollectionOrSingle(pFilePath, pGetedData, iMaxLen, pDataLen, "Z_RADI_C",
                                 "NULL == pFilePath ", rule,
                                 [](MyBufr& b) { return b.GetRadiResult(); });
}

int get_sufr_minute_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_sufr_minute, 0, 0, "enter ERROR bufrdec_file,ret=",
                          "enter ERROR process_bufrsec4"};
    return GetCollectionOrSingle(pFilePath, pGetedData, iMaxLen, pDataLen, "Z_SURF_C",
                                 "NULL == pFilePath ", rule,
                                 [](MyBufr& b) { return b.GetSurfMinuteResult(); });
}

int get_surf_hour_simple_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    const SingleRule rule{modify_print_sec4_sufr_hour, -1, 0, nullptr, nullptr};
    return GetCollectionOrSingle(pFilePath, pGetedData, iMaxLen, pDataLen, "Z_SURF_C",
                                 "NULL == filePath!!", rule,
                                 [](MyBufr& b) { return b.GetSurfHourSimpleResult(); });
}

/* ==== minute files ============================================================= */

int get_sufr_minute_value_60_files(char* pFilePath, char* pGetedData, int iMaxLen,
                                   int* pDataLen)
{
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [](const std::string& path, std::string* text) {
                   if (path.size() < kMinuteNameLength) {
                       PrintLine("file length is change!");
                       return -1;
                   }
                   auto bufr = std::make_unique<MyBufr>();
                   for (int m = 0; m < 60; ++m) {
                       const int r = MinuteFileInto(WithMinute(path, m),
                                                    modify_print_sec4_sufr_minute_60_files, *bufr);
                       if (r != 0) return r;
                   }
                   *text = bufr->GetSurf60MinuteResult();
                   return 0;
               });
}

int get_sufr_hour_add_min_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [](const std::string& path, std::string* text) {
                   auto bufr = std::make_unique<MyBufr>();
                   /* The mark is looked for in the file's own name: a folder
                    * such as ".../O_AWS_store/" stays as it is. */
                   const size_t aws = path.find("O_AWS", OwnNameStart(path));
                   if (aws == std::string::npos) {
                       PrintLine("min_file_proc ERR!");
                       return -1;
                   }
                   std::string minuteName = path;
                   minuteName.replace(aws, 5, "O_AWS-MM");

                   const int proc = min_file_proc(minuteName, bufr.get());
                   if (proc != 0) {
                       PrintLine("min_file_proc ERR!");
                       return IsThrownStatus(proc) ? proc : -1;
                   }
                   /* Minute 00 of the report hour feeds the minute rainfall,
                    * then the hourly file the hourly lines. */
                   const std::pair<std::string, ProcessSec4> files[2] = {
                       {minuteName, modify_print_sec4_rainFall_minute},
                       {path, modify_print_sec4_sufr_hour}};
                   for (const auto& f : files) {
                       Failed failed;
                       const int r = FileInto(f.first, f.second, *bufr, &failed);
                       if (failed == Failed::Decoding) return -1;
                       if (failed == Failed::Walk) return IsThrownStatus(r) ? r : -2;
                   }
                   *text = bufr->GetSurfHourMinResult();
                   return 0;
               });
}

int get_rainFall_minute_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen)
{
    return Run(pFilePath, pGetedData, iMaxLen, pDataLen,
               [](const std::string& path, std::string* text) {
                   if (path.size() < kMinuteNameLength) {
                       PrintLine("file length is change!");
                       return -1;
                   }
                   auto bufr = std::make_unique<MyBufr>();
                   for (int m = 0; m < 60; ++m) {
                       Failed failed;
                       const int r = FileInto(WithMinute(path, m),
                                              modify_print_sec4_rainFall_minute, *bufr, &failed);
                       if (failed != Failed::Nothing) return r;
                   }
                   *text = bufr->GetRainFallMinuteResult();
                   return 0;
               });
}

}  // extern "C"

int min_file_proc(std::string minFilePath, void* pMyBufr)
{
    if (pMyBufr == nullptr) return -1;
    MyBufr& bufr = *static_cast<MyBufr*>(pMyBufr);
    const size_t length = minFilePath.size();
    if (length < kMinuteNameLength) {
        PrintLine("get hor time is ERR!");
        return -1;
    }
    const size_t at = length - 35;
    const std::string field = minFilePath.substr(at, 10);
    std::string previous;
    if (!PreviousHour(field, &previous)) {
        PrintLine("datatime is err:" + field);
        return -1;
    }
    minFilePath.replace(at, 10, previous);
    for (int m = 1; m < 60; ++m) {
        const int r =
            MinuteFileInto(WithMinute(minFilePath, m), modify_print_sec4_rainFall_minute, bufr);
        if (r != 0) return r;
    }
    return 0;
}
