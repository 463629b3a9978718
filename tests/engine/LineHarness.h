/*
 * Feeding harness for the report line tests: a line is fed a list of items
 * (code, value, width, character data, quality mark) exactly as the report
 * container hands them to FillLine, and the test compares the rendered text.
 */
#ifndef TOLVEX_TESTS_LINE_HARNESS_H
#define TOLVEX_TESTS_LINE_HARNESS_H

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LineOfBufr.h"

struct Item {
    std::string code;
    double value = 0;
    double width = 32;
    bool isText = false;
    std::string text;
    std::string qc = "000";
};

/* A number of the given data width. */
inline Item N(const std::string& code, double value, double width = 32, const std::string& qc = "000")
{
    Item it;
    it.code = code;
    it.value = value;
    it.width = width;
    it.qc = qc;
    return it;
}

/* The missing value of a width (all bits set). */
inline Item Miss(const std::string& code, double width, const std::string& qc = "000")
{
    return N(code, std::pow(2.0, width) - 1.0, width, qc);
}

/* Character data. */
inline Item T(const std::string& code, const std::string& text, const std::string& qc = "000")
{
    Item it;
    it.code = code;
    it.isText = true;
    it.text = text;
    it.width = 8.0 * static_cast<double>(text.size());
    it.qc = qc;
    return it;
}

/* Feeds every item to line.FillLine in order (FillLine must be public in
 * the line class, as the container calls it). */
template <class L>
void Feed(L& line, const std::vector<Item>& items)
{
    for (const Item& it : items) {
        LineOfBufr::MyNum num(it.value, it.width);
        LineOfBufr::MyStr str(it.isText ? it.text.data() : nullptr,
                              it.isText ? static_cast<int>(it.text.size()) : 0);
        line.FillLine(it.code, num, str, it.qc.c_str());
    }
}

/* Concatenates item lists, so a table row can be built from named pieces. */
inline std::vector<Item> Join(std::vector<std::vector<Item>> parts)
{
    std::vector<Item> all;
    for (auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

/* Every code of codes with hostile numbers (NaN, infinities, values past
 * the int range), impossible widths and odd character data (empty, NULs,
 * not a number): for tests that a line never crashes. */
inline std::vector<Item> OddItems(const std::vector<std::string>& codes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {nan, inf, -inf, 1e300, -1e300, 2147483648.0,
                                        -2147483649.0, 4294967295.0, -0.5, 59.5, 0.0, 99.0};
    const std::vector<double> widths = {0, 1, 32, 64, 1e6, -5, nan};
    const std::vector<std::string> texts = {"", std::string(3, '\0'), "abc", "/", "-",
                                            "99999999999999999999", " 7", "-2147483649"};
    std::vector<Item> items;
    for (const std::string& code : codes) {
        for (double v : values) {
            for (double w : widths) {
                items.push_back(N(code, v, w));
            }
        }
        for (const std::string& t : texts) {
            items.push_back(T(code, t));
        }
    }
    return items;
}

#endif /* TOLVEX_TESTS_LINE_HARNESS_H */
