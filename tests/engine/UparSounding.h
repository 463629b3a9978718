/*
 * Sounding builders for the TEMP line tests: a level of the sounding as the
 * items of the BUFR level sequence, in walk order (time since launch, flags,
 * pressure, displacements, temperature, dew point, wind), and the expected
 * rendering of a line from the texts of its non-empty words.
 */
#ifndef TOLVEX_TESTS_UPAR_SOUNDING_H
#define TOLVEX_TESTS_UPAR_SOUNDING_H

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "LineHarness.h"

namespace sounding {

/* A field whose item is not in the level at all. */
const double kAbsent = std::numeric_limits<double>::quiet_NaN();
/* A field whose item is there with the missing value. */
const double kMissing = -1.0e30;

/* 008042 flags: surface, significant temperature, significant wind level. */
const double kSurface = 131072;
const double kTempFlag = 8192;
const double kWindFlag = 2048;

struct Level {
    double flags = 0;
    double time = kAbsent; /* seconds since launch */
    double pa = kAbsent;   /* pressure in Pa */
    double lat = kAbsent;  /* displacements in degrees */
    double lon = kAbsent;
    double tK = kAbsent; /* temperature and dew point in kelvin */
    double tdK = kAbsent;
    double dir = kAbsent; /* wind direction in degrees, speed in m/s */
    double spd = kAbsent;

    Level& At(double seconds)
    {
        time = seconds;
        return *this;
    }
    Level& Shift(double latitude, double longitude)
    {
        lat = latitude;
        lon = longitude;
        return *this;
    }
    Level& Flags(double f)
    {
        flags = f;
        return *this;
    }
};

inline double Kelvin(double celsius)
{
    return celsius == kMissing || std::isnan(celsius) ? celsius : celsius + 273.15;
}

inline Level Temp(double pa, double tC, double tdC)
{
    Level l;
    l.flags = kTempFlag;
    l.pa = pa;
    l.tK = Kelvin(tC);
    l.tdK = Kelvin(tdC);
    return l;
}

inline Level Wind(double pa, double dir, double spd)
{
    Level l;
    l.flags = kWindFlag;
    l.pa = pa;
    l.dir = dir;
    l.spd = spd;
    return l;
}

inline Level Both(double pa, double tC, double tdC, double dir, double spd)
{
    Level l = Temp(pa, tC, tdC);
    l.flags = kTempFlag + kWindFlag;
    l.dir = dir;
    l.spd = spd;
    return l;
}

inline void Add(std::vector<Item>& items, const char* code, double value, double width)
{
    if (std::isnan(value)) {
        return;
    }
    items.push_back(value == kMissing ? Miss(code, width) : N(code, value, width));
}

/* The items of one level in the order of the BUFR level sequence. */
inline std::vector<Item> Items(const Level& l)
{
    std::vector<Item> items;
    Add(items, "004086", l.time, 15);
    Add(items, "008042", l.flags, 18);
    Add(items, "007004", l.pa, 14);
    Add(items, "005015", l.lat, 25);
    Add(items, "006015", l.lon, 26);
    Add(items, "012101", l.tK, 16);
    Add(items, "012103", l.tdK, 16);
    Add(items, "011001", l.dir, 9);
    Add(items, "011002", l.spd, 12);
    return items;
}

inline std::vector<Item> Items(const std::vector<Level>& levels)
{
    std::vector<Item> items;
    for (const Level& l : levels) {
        std::vector<Item> one = Items(l);
        items.insert(items.end(), one.begin(), one.end());
    }
    return items;
}

/* The items with every item of the given codes coming twice in a row. */
inline std::vector<Item> Twice(const std::vector<Item>& items, const std::vector<std::string>& codes)
{
    std::vector<Item> out;
    for (const Item& it : items) {
        out.push_back(it);
        for (const std::string& code : codes) {
            if (it.code == code) {
                out.push_back(it);
            }
        }
    }
    return out;
}

/* Launch at 23:30:15 (time base 30 * 60 + 15 = 1815): date word "23", launch
 * hour word "82330". */
inline std::vector<Item> Launch()
{
    return {N("008021", 18, 5), N("004004", 23, 5), N("004005", 30, 6), N("004006", 15, 6)};
}

/* The rendered line: the given words, "//" for every other one, one blank
 * between words and "=\n" at the end. */
inline std::string Render(const std::map<int, std::string>& words, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += " ";
        }
        const auto it = words.find(i);
        text += it == words.end() ? "//" : it->second;
    }
    return text + "=\n";
}

}  // namespace sounding

#endif /* TOLVEX_TESTS_UPAR_SOUNDING_H */
