/*
 * tolvexrun: the test program of the conversion engine.
 *
 *   tolvexrun PATH
 *
 * starts the codec with the tables and log of the parent directory
 * (bufr_init("..")), converts the acid-rain file PATH and writes the report
 * to the file named by the part of PATH's file name (after its last "/")
 * from "Z_QORM" on, with its first "BIN" made "txt", in the current
 * directory; the folders of PATH play no part in the name. Without an
 * argument it does nothing. The exit code is 0 when the report was
 * written; a failed conversion or an output file that cannot be written
 * prints one line and gives a non-zero code.
 *
 * One driver per product; main reaches the acid-rain one, the others serve
 * the other products in the same way.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bufr.h"
#include "tolvex.h"

namespace {

using EntryFunction = int (*)(char*, char*, int, int*);

/* Converts path with entry into a buffer of bufferSize bytes; a report that
 * does not fit is converted again into a buffer that holds it whole. The
 * text is left in *text (empty after a failure). */
int Convert(EntryFunction entry, const std::string& path, int bufferSize, std::string* text)
{
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
    int length = 0;
    int r = entry(input.data(), buffer.data(), bufferSize, &length);
    if (r == 0 && length > bufferSize - 1) {
        buffer.assign(static_cast<size_t>(length) + 1, '\0');
        r = entry(input.data(), buffer.data(), length + 1, &length);
    }
    text->assign(r == 0 ? buffer.data() : "");
    return r;
}

/* The output name: the input's file name (the part after the last "/")
 * from its first mark on, its first "BIN" made "txt"; empty when the file
 * name holds no mark or no "BIN" after it. A mark in a folder only does not
 * count. */
std::string OutputName(const std::string& path, const char* mark)
{
    const size_t slash = path.rfind('/');
    const size_t at = path.find(mark, slash == std::string::npos ? 0 : slash + 1);
    if (at == std::string::npos) return std::string();
    std::string name = path.substr(at);
    const size_t bin = name.find("BIN");
    if (bin == std::string::npos) return std::string();
    name.replace(bin, 3, "txt");
    return name;
}

/* A file-writing driver: converts path and writes the text and a line end
 * to the output file, also after a failed conversion (an empty line).
 * 0 on success, else the conversion's status or 1 for an output problem. */
int WriteReport(const char* path, const char* mark, int bufferSize, EntryFunction entry,
                const char* entryName)
{
    if (path == nullptr) return 1;
    const std::string txtName = OutputName(path, mark);
    if (txtName.empty()) {
        std::cout << "no output name for " << path << " (no " << mark << " ... BIN in it)"
                  << std::endl;
        return 1;
    }
    std::cout << "txtName:" << txtName << std::endl;
    std::ofstream out(txtName, std::ios::out | std::ios::trunc);
    if (!out) {
        std::cout << "cannot open output file " << txtName << std::endl;
        return 1;
    }
    std::string text;
    const int r = Convert(entry, path, bufferSize, &text);
    if (r != 0) std::cout << "error is " << entryName << " " << std::endl;
    out << text << "\n";
    out.close();
    if (!out) {
        std::cout << "cannot write output file " << txtName << std::endl;
        return r != 0 ? r : 1;
    }
    return r;
}

/* Development locations of the fixed-path drivers. */
const char* const kPilotPath = "../data/upar/Z_UPAR_I_54511_20240503120000_O_PILOT_FTM.BIN";
const char* const kMinutePath = "../data/surf/Z_SURF_I_54511_20240503120000_O_AWS-MM_FTM_PQC.BIN";
const char* const kHourPath = "../data/surf/Z_SURF_I_54511_20240503120000_O_AWS_FTM_PQC.BIN";

}  // namespace

int Get_Process_acidRain_data(char* path)
{
    return WriteReport(path, "Z_QORM", 200000, get_acidRain_value, "get_acidRain_value");
}

int Get_Process_radi_data(char* path)
{
    return WriteReport(path, "Z_RADI", 200000, get_radi_value, "get_radi_value");
}

int Get_Process_upar_data(char* path)
{
    return WriteReport(path, "Z_UPAR", 12048, get_upar_value, "get_upar_value");
}

int Get_Process_sunLight_data(char* path)
{
    return WriteReport(path, "Z_SURF", 12048, get_sunLight_value, "get_sunLight_value");
}

int Get_Process_sufr_minute_data(char* path)
{
    return WriteReport(path, "Z_SURF", 250000, get_sufr_minute_value, "get_sufr_minute_value");
}

int Get_Process_surf_hour_data(char* path)
{
    return WriteReport(path, "Z_SURF", 200000, get_surf_hour_simple_value,
                       "get_surf_hour_simple_value");
}

int Get_Process_surf_hour_add_min_data(char* path)
{
    return WriteReport(path, "Z_SURF", 12048, get_sufr_hour_add_min_value,
                       "get_sufr_hour_add_min_value");
}

int Get_tac_sufr_hour_data(char* path)
{
    return WriteReport(path, "Z_SURF", 12048, get_sufr_hour_tac_value, "get_sufr_hour_tac_value");
}

int Get_Process_pilot_data(void*)
{
    std::string text;
    const int r = Convert(get_pilot_value, kPilotPath, 12048, &text);
    if (r != 0) std::cout << "error is get_pilot_value " << std::endl;
    return r;
}

int Get_Process_rainFall_minute_data(void*)
{
    std::string text;
    const int r = Convert(get_rainFall_minute_value, kMinutePath, 10240, &text);
    if (r != 0) {
        std::cout << "error is get_rainFall_minute_value " << std::endl;
    } else {
        std::printf("the rainFall_minute dataValue is: %s \n", text.c_str());
    }
    return r;
}

int Get_Process_rainFall_hour_data(void*)
{
    std::string text;
    const int r = Convert(get_rainFall_hour_value, kHourPath, 10240, &text);
    if (r != 0) {
        std::cout << "error is get_rainFall_hour_value " << std::endl;
    } else {
        std::printf("the rainFall_hour dataValue is: %s \n", text.c_str());
    }
    return r;
}

int main(int argc, char** argv)
{
    if (argc <= 1) return 0;
    std::string path = argv[1];
    if (bufr_init("..") < BUFR_SKIP) {
        std::cout << "bufr_init failed: no tables under ../bufrtables" << std::endl;
        return -1;
    }
    std::vector<char> input(path.begin(), path.end());
    input.push_back('\0');
    const int r = Get_Process_acidRain_data(input.data());
    bufr_end();
    return r == 0 ? 0 : 1;
}
