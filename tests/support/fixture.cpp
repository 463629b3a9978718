/*
 * BUFR fixtures: text description to BufrMessage to BUFR bytes.
 * The description format is explained in fixture.h.
 */
#include "fixture.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorenk {
namespace fixture {
namespace {

// Status that build_message returns for every Failure thrown while parsing the description or
// laying out its values.
constexpr int kMalformed = BUFR_E_MALFORMED;

// One value from a subset line. Only the member that matches kind is meaningful, and line is kept
// so that layout errors found later can still name the line the value came from.
struct Value {
    enum Kind { Number, Text, Missing } kind = Number;
    double number = 0;
    std::string text;
    int line = 0;
};

// Parsed description. edition stays -1 until given, and parse rejects that. sec1 holds only the
// keywords that were written, and build_message supplies defaults for the rest. date is year,
// month, day, hour, minute, second. Each 'subset' statement opens one inner vector, and
// continuation lines append to the last one.
struct Description {
    int edition = -1;
    std::map<std::string, int> sec1; /* keyword -> value */
    int date[6] = {0, 0, 0, 0, 0, 0};
    int observed = 1;
    bool envelope = false;
    std::string ttaaii, cccc, yygg, bbb;
    int envFormat = 0;
    int envSequence = 1;
    std::vector<std::string> descriptors;
    std::vector<std::vector<Value>> subsets;
};

// Thrown by fail and caught only in build_message, so parsing and building stop at the first error
// and nothing after it is checked.
struct Failure {
    std::string message;
};

// The "line N: " prefix is added only for N > 0. Checks made after the whole text is read pass 0,
// so their message carries no line.
[[noreturn]] void fail(int line, const std::string& what) {
    std::ostringstream s;
    if (line > 0) s << "line " << line << ": ";
    s << what;
    throw Failure{s.str()};
}

// Returns -1 for any character that is not a hex digit; tokenize tests both digits of an \xHH
// escape before combining them.
int hexval(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Token {
    bool quoted = false;
    std::string text;
};

/* Splits a line into blank-separated words and quoted texts; drops a
 * comment. */
std::vector<Token> tokenize(const std::string& line, int lineNo) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Carriage returns count as blanks, so descriptions with CRLF line ends give the same
        // tokens.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t;
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size()) fail(lineNo, "escape at the end of the line");
                    char e = line[i++];
                    if (e == '"' || e == '\\') {
                        t.text.push_back(e);
                    } else if (e == 'x' && i + 2 <= line.size() && hexval(line[i]) >= 0 &&
                               hexval(line[i + 1]) >= 0) {
                        t.text.push_back(
                            static_cast<char>(hexval(line[i]) * 16 + hexval(line[i + 1])));
                        i += 2;
                    } else {
                        // Reached for any other escape letter, and also for \x without two hex
                        // digits after it.
                        fail(lineNo, "unknown escape in a text");
                    }
                } else {
                    t.text.push_back(d);
                }
            }
            // The line ended inside the quotes.
            if (!closed) fail(lineNo, "text without its closing quotation mark");
            out.push_back(t);
        } else {
            // A bare word stops at a blank, '#' or '"', so abc"x" gives two tokens: the word abc
            // and then the quoted text x. The first character is none of these, so a bare word is
            // never empty.
            Token t;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#' && line[i] != '"') {
                t.text.push_back(line[i++]);
            }
            out.push_back(t);
        }
    }
    return out;
}

// The whole token must convert. Trailing characters, an out-of-range value (errno set by strtod)
// and the inf or nan spellings, which strtod accepts but isfinite refuses, all return false and
// leave *v unchanged.
bool parse_number(const std::string& s, double* v) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double d = strtod(s.c_str(), &end);
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(d)) return false;
    *v = d;
    return true;
}

// A quoted token is refused even when it holds digits. The empty check is needed because strtol
// returns 0 for "" with end at the terminator. The range is symmetric, so -2147483648 itself is
// refused.
int parse_int(const Token& t, int lineNo) {
    if (t.quoted) fail(lineNo, "a whole number is expected, not a text");
    errno = 0;
    char* end = nullptr;
    long v = strtol(t.text.c_str(), &end, 10);
    if (t.text.empty() || errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L) {
        fail(lineNo, "a whole number is expected: " + t.text);
    }
    return static_cast<int>(v);
}

// Decides whether a line continues the current subset. A keyword is never a number, "/" or a
// quoted text, so a line whose first token is one of these holds values.
bool is_value_token(const Token& t) {
    double d;
    return t.quoted || t.text == "/" || parse_number(t.text, &d);
}

// The fail branch cannot be hit for tokens that passed is_value_token; it catches bad arguments on
// a 'subset' line.
Value to_value(const Token& t, int lineNo) {
    Value v;
    v.line = lineNo;
    if (t.quoted) {
        v.kind = Value::Text;
        v.text = t.text;
    } else if (t.text == "/") {
        v.kind = Value::Missing;
    } else if (parse_number(t.text, &v.number)) {
        v.kind = Value::Number;
    } else {
        fail(lineNo, "not a value: " + t.text);
    }
    return v;
}

// Each of these takes one whole number, stored by name in sec1. A repeated keyword overwrites the
// earlier value, and build_message maps each name to its ksec1 slot.
const char* const kSec1Keys[] = {"mastertable",      "centre",        "subcentre",
                                 "update",           "category",      "subcategory",
                                 "localsubcategory", "masterversion", "localversion"};

// Lines are numbered from 1 as they are read, so each error can name its line. Statements may come
// in any order, except that value lines need a 'subset' before them.
Description parse(const std::string& text) {
    Description d;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<Token> toks = tokenize(line, lineNo);
        if (toks.empty()) continue;
        if (is_value_token(toks[0])) {
            if (d.subsets.empty()) fail(lineNo, "values before the first 'subset'");
            for (const Token& t : toks) d.subsets.back().push_back(to_value(t, lineNo));
            continue;
        }
        // The first token is a bare word here, because a quoted first token is taken as a value
        // line above.
        const std::string key = toks[0].text;
        const size_t nargs = toks.size() - 1;
        // Checks the argument count, which excludes the keyword itself, against the inclusive
        // range lo..hi.
        auto need = [&](size_t lo, size_t hi) {
            if (nargs < lo || nargs > hi)
                fail(lineNo, "wrong number of arguments for '" + key + "'");
        };
        bool known = false;
        for (const char* k : kSec1Keys) {
            if (key == k) {
                need(1, 1);
                d.sec1[key] = parse_int(toks[1], lineNo);
                known = true;
            }
        }
        if (known) continue;
        if (key == "edition") {
            need(1, 1);
            d.edition = parse_int(toks[1], lineNo);
            if (d.edition < 2 || d.edition > 4) fail(lineNo, "edition must be 2, 3 or 4");
        } else if (key == "date") {
            need(2, 2);
            int y, mo, da, h, mi, s = 0;
            char tail;
            // sscanf counts only converted fields. The trailing %c converts only when something
            // follows the date, which makes the count 4 and fails.
            if (sscanf(toks[1].text.c_str(), "%d-%d-%d%c", &y, &mo, &da, &tail) != 3) {
                fail(lineNo, "date is YYYY-MM-DD");
            }
            // n is 2 for hh:mm and 3 for hh:mm:ss. With a trailing character after the seconds it
            // is 4 and the time is refused.
            int n = sscanf(toks[2].text.c_str(), "%d:%d:%d%c", &h, &mi, &s, &tail);
            if (n != 2 && n != 3) fail(lineNo, "time is hh:mm or hh:mm:ss");
            d.date[0] = y;
            d.date[1] = mo;
            d.date[2] = da;
            d.date[3] = h;
            d.date[4] = mi;
            // Without seconds the second is 0, since s may hold nothing read.
            d.date[5] = n == 3 ? s : 0;
        } else if (key == "observed") {
            need(1, 1);
            d.observed = parse_int(toks[1], lineNo);
        } else if (key == "envelope") {
            need(3, 4);
            d.envelope = true;
            d.ttaaii = toks[1].text;
            d.cccc = toks[2].text;
            d.yygg = toks[3].text;
            d.bbb = nargs == 4 ? toks[4].text : "";
            // The lengths are bounded here because build_message copies each field, terminator
            // included, into the HeadInfo record.
            if (d.ttaaii.size() > 6 || d.cccc.size() > 4 || d.yygg.size() > 6 || d.bbb.size() > 3) {
                fail(lineNo, "envelope heading is TTAAii CCCC YYGGgg [BBB]");
            }
        } else if (key == "envelope-format") {
            need(1, 1);
            d.envFormat = parse_int(toks[1], lineNo);
        } else if (key == "envelope-sequence") {
            need(1, 1);
            d.envSequence = parse_int(toks[1], lineNo);
        } else if (key == "descriptors") {
            // At least one code per line. Further 'descriptors' lines append to the list and do
            // not replace it.
            need(1, 100000);
            for (size_t i = 1; i < toks.size(); ++i) {
                const std::string& c = toks[i].text;
                bool ok = !toks[i].quoted && c.size() == 6;
                for (char ch : c) ok = ok && ch >= '0' && ch <= '9';
                if (!ok) fail(lineNo, "a descriptor is six digits FXXYYY: " + c);
                d.descriptors.push_back(c);
            }
        } else if (key == "subset") {
            // Opens a new subset even with no arguments; its values may then come entirely from
            // the following lines.
            d.subsets.emplace_back();
            for (size_t i = 1; i < toks.size(); ++i)
                d.subsets.back().push_back(to_value(toks[i], lineNo));
        } else {
            fail(lineNo, "unknown keyword '" + key + "'");
        }
    }
    if (d.edition < 0) fail(0, "'edition' is missing");
    if (d.descriptors.empty()) fail(0, "'descriptors' is missing");
    return d;
}

/* Values of one subset laid out in the walk order, from the description. */
class SubsetBuilder {
public:
    // Every output is a reference to vectors owned by build_message, which passes the same ones
    // for every subset, so values, texts and the factor count accumulate across subsets.
    SubsetBuilder(const std::vector<const DescriptorItem*>& items, const std::vector<Value>& in,
                  int subsetNo, std::vector<double>& values, std::vector<std::string>& texts,
                  int& factors)
        : items_(items),
          in_(in),
          subsetNo_(subsetNo),
          values_(values),
          texts_(texts),
          factors_(factors) {}

    // One pass over the whole expanded list. Values left unconsumed afterwards mean the subset was
    // given too many values.
    void run() {
        visit(0, items_.size(), 0);
        if (next_ != in_.size()) {
            fail(in_[next_].line, "subset " + std::to_string(subsetNo_) + " has " +
                                      std::to_string(in_.size() - next_) + " values too many");
        }
    }

private:
    // Hands out the subset's values strictly in order. When they run out, the error names the line
    // of the last value, or no line if the subset had none.
    const Value& take(const DescriptorItem* p, const char* what) {
        if (next_ >= in_.size()) {
            fail(in_.empty() ? 0 : in_.back().line, "subset " + std::to_string(subsetNo_) +
                                                        " ends before the " + what + " of " +
                                                        p->code);
        }
        return in_[next_++];
    }

    // Walks items[begin, end) in list order and recurses once per repetition of a replicated
    // group. The depth limit of 50 bounds that recursion.
    void visit(size_t begin, size_t end, int depth) {
        if (depth > 50) fail(0, "replications nested too deep");
        size_t i = begin;
        while (i < end) {
            const DescriptorItem* p = items_[i];
            // Elements (F = 0) and 205 operators consume values; both are handled as elements.
            if (p->code[0] == '0' || strncmp(p->code, "205", 3) == 0) {
                element(p);
                ++i;
            } else if (p->code[0] == '1') {
                // Here newwidth is the number of items in the group, power is the fixed repeat
                // count, and width > 0 means the count comes from the data. For example, an item
                // at i = 4 with newwidth 2, width 0 and power 3 visits items 5 and 6 three times,
                // and i then becomes 7.
                size_t len = static_cast<size_t>(p->newwidth);
                // A group must end inside the range being walked, so a nested group cannot reach
                // past its parent.
                if (i + 1 + len > end)
                    fail(0, std::string("replication group runs past its list: ") + p->code);
                long times = p->power;
                if (p->width > 0) {
                    const Value& v = take(p, "replication factor");
                    // The factor must be a whole number in 0..65535. It is stored in values_ at
                    // its place in the walk order and counted in factors_, which build_message
                    // stores as kdlen. A factor of 0 skips the group entirely.
                    if (v.kind != Value::Number || v.number < 0 ||
                        v.number != std::floor(v.number) || v.number > 65535) {
                        fail(v.line, std::string("replication factor of ") + p->code +
                                         " must be a whole number");
                    }
                    times = static_cast<long>(v.number);
                    values_.push_back(v.number);
                    ++factors_;
                }
                for (long t = 0; t < times; ++t) visit(i + 1, i + 1 + len, depth + 1);
                i += 1 + len;
            } else {
                ++i;
            }
        }
    }

    void element(const DescriptorItem* p) {
        // The associated field comes before the element's own value. Missing sets all of its bits;
        // for example, infrowidth 8 gives 2^8 - 1 = 255.
        if (p->infrowidth > 0) {
            const Value& a = take(p, "associated field");
            if (a.kind == Value::Text)
                fail(a.line, std::string("associated field of ") + p->code + " is a number");
            values_.push_back(a.kind == Value::Missing ? std::ldexp(1.0, p->infrowidth) - 1.0
                                                       : a.number);
        }
        const Value& v = take(p, "value");
        // Only the unit decides whether an item takes text.
        const bool text = strstr(p->unit, "CCITT IA5") != nullptr;
        if (text) {
            // The field holds width/8 octets. A missing text is that many 0xFF bytes, and a
            // shorter text is padded with blanks to fill it.
            const size_t room = static_cast<size_t>(p->width / 8);
            std::string s;
            if (v.kind == Value::Missing) {
                s.assign(room, '\xFF');
            } else if (v.kind == Value::Text) {
                if (v.text.size() > room) {
                    fail(v.line, std::string("text longer than the ") + std::to_string(room) +
                                     " octets of " + p->code);
                }
                s = v.text;
                s.resize(room, ' ');
            } else {
                fail(v.line, std::string(p->code) + " takes a quoted text");
            }
            // values_ holds the text's index in texts_ times 1000 plus its octet count. For
            // example, the third text (index 2) in a 32-octet field is stored as 2032.
            values_.push_back(static_cast<double>(texts_.size()) * 1000.0 +
                              static_cast<double>(room));
            texts_.push_back(s);
        } else {
            if (v.kind == Value::Text)
                fail(v.line, std::string(p->code) + " takes a number, not a text");
            // A number is stored unscaled. Missing sets all width bits; for example, width 12
            // gives 4095.
            values_.push_back(v.kind == Value::Missing ? std::ldexp(1.0, p->width) - 1.0
                                                       : v.number);
        }
    }

    const std::vector<const DescriptorItem*>& items_;
    const std::vector<Value>& in_;
    int subsetNo_;
    std::vector<double>& values_;
    std::vector<std::string>& texts_;
    int& factors_;
    // Index of the next unconsumed value in in_.
    size_t next_ = 0;
};

int alloc_fail(std::string* error) {
    if (error != nullptr) *error = "out of memory";
    return BUFR_E_ALLOCATE_MEMORY_FAIL;
}

}  // namespace

// The record is zeroed first, so that anything not yet allocated is null when the caller releases
// the record after a failure.
int build_message(const std::string& text, BufrMessage* msg, std::string* error) {
    if (msg == nullptr) return BUFR_E_NULL_POINTER;
    memset(msg, 0, sizeof *msg);
    try {
        Description d = parse(text);

        msg->ksec0[0] = 8;
        // ksec0[2] carries the edition.
        msg->ksec0[2] = d.edition;
        int* s1 = msg->ksec1;
        // Length of section 1 in octets: 18 before edition 4 and 22 in edition 4.
        s1[0] = d.edition < 4 ? 18 : 22;
        auto get = [&d](const char* k, int def) {
            auto it = d.sec1.find(k);
            return it == d.sec1.end() ? def : it->second;
        };
        s1[1] = get("mastertable", 0);
        s1[2] = get("centre", 0);
        // The sub-centre and, below, the local sub-category are kept only in edition 4; for older
        // editions they are written as 0 even when given.
        s1[3] = d.edition < 4 ? 0 : get("subcentre", 0);
        s1[4] = get("update", 0);
        s1[5] = 0;
        s1[6] = get("category", 0);
        s1[7] = get("subcategory", 0);
        s1[8] = d.edition < 4 ? 0 : get("localsubcategory", 0);
        s1[9] = get("masterversion", 14);
        s1[10] = get("localversion", 0);
        int year = d.date[0];
        // Editions 2 and 3 store the year of the century: 2024 becomes 24 and 2000 becomes 100. A
        // year of 255 or less is stored as given.
        if (d.edition < 4 && year > 255) year = year % 100 == 0 ? 100 : year % 100;
        s1[11] = year;
        for (int i = 1; i < 5; ++i) s1[11 + i] = d.date[i];
        s1[16] = 0;
        // Seconds exist only in edition 4; older editions get 0.
        s1[17] = d.edition < 4 ? 0 : d.date[5];

        if (d.envelope) {
            // The envelope is allocated only when requested. Each copy below includes the
            // terminator, within the lengths parse allowed.
            msg->phead = static_cast<HeadInfo*>(calloc(1, sizeof(HeadInfo)));
            if (msg->phead == nullptr) return alloc_fail(error);
            HeadInfo* h = msg->phead;
            h->format = d.envFormat;
            h->seqnum = d.envSequence;
            memcpy(h->ttaaii, d.ttaaii.c_str(), d.ttaaii.size() + 1);
            memcpy(h->cccc, d.cccc.c_str(), d.cccc.size() + 1);
            memcpy(h->yygg, d.yygg.c_str(), d.yygg.size() + 1);
            memcpy(h->bbb, d.bbb.c_str(), d.bbb.size() + 1);
        }

        Section3Info& s3 = msg->sec3;
        // This may be 0 when the description has no 'subset' statement.
        s3.subsetCount = static_cast<int>(d.subsets.size());
        s3.observe = d.observed;
        s3.compress = 0;
        s3.codeCount = static_cast<int>(d.descriptors.size());
        // Section 3 length grows by 2 per descriptor; for example, 4 descriptors give 7 + 8 = 15.
        s3.length = 7 + 2 * s3.codeCount;
        // Each code takes 7 bytes, six digits and a NUL, and the memcpy of 7 includes that NUL.
        // The extra zeroed slot keeps the allocation non-empty.
        s3.originDescriptors = static_cast<char*>(calloc(d.descriptors.size() + 1, 7));
        if (s3.originDescriptors == nullptr) return alloc_fail(error);
        for (size_t i = 0; i < d.descriptors.size(); ++i) {
            memcpy(s3.originDescriptors + 7 * i, d.descriptors[i].c_str(), 7);
        }
        // Passes the master and local table versions from ksec1 to the expansion.
        int vernum[2] = {s1[9], s1[10]};
        int r = parse_code2(&s3, vernum);
        // Statuses below BUFR_SKIP are failures and are returned as they are, not as kMalformed.
        if (r < BUFR_SKIP) {
            if (error != nullptr) *error = "descriptor expansion failed with " + std::to_string(r);
            return r;
        }

        // The linked list is copied into a vector so that SubsetBuilder can index it and revisit
        // replicated ranges.
        std::vector<const DescriptorItem*> items;
        for (const DescriptorItem* p = s3.pdescriptorHead; p != nullptr; p = p->next)
            items.push_back(p);

        std::vector<double> values;
        std::vector<std::string> texts;
        std::vector<int> perSubset;
        int factors = 0;
        for (size_t s = 0; s < d.subsets.size(); ++s) {
            size_t before = values.size();
            // Subsets are numbered from 1 in error messages, and perSubset records how many values
            // each one added.
            SubsetBuilder(items, d.subsets[s], static_cast<int>(s) + 1, values, texts, factors)
                .run();
            perSubset.push_back(static_cast<int>(values.size() - before));
        }

        Section4Info& s4 = msg->sec4;
        // kdlen counts the delayed replication factors across all subsets.
        s4.kdlen = factors;
        s4.valuesCount = static_cast<int>(values.size());
        s4.cvalsCount = static_cast<int>(texts.size());
        // Each block gets one extra element, so a count of 0 still asks for memory, and a null
        // result can only mean the allocation failed.
        s4.subsetValsCount = static_cast<int*>(calloc(perSubset.size() + 1, sizeof(int)));
        s4.values = static_cast<double*>(calloc(values.size() + 1, sizeof(double)));
        s4.cvals = static_cast<char**>(calloc(texts.size() + 1, sizeof(char*)));
        if (s4.subsetValsCount == nullptr || s4.values == nullptr || s4.cvals == nullptr) {
            return alloc_fail(error);
        }
        for (size_t i = 0; i < perSubset.size(); ++i) s4.subsetValsCount[i] = perSubset[i];
        for (size_t i = 0; i < values.size(); ++i) s4.values[i] = values[i];
        for (size_t i = 0; i < texts.size(); ++i) {
            // Two extra zeroed bytes keep every text NUL-terminated.
            s4.cvals[i] = static_cast<char*>(calloc(texts[i].size() + 2, 1));
            if (s4.cvals[i] == nullptr) return alloc_fail(error);
            memcpy(s4.cvals[i], texts[i].data(), texts[i].size());
        }
        return 0;
    } catch (const Failure& f) {
        if (error != nullptr) *error = f.message;
        return kMalformed;
    }
}

// *out is cleared first, so every failure leaves it empty.
int to_bufr(const std::string& text, std::vector<unsigned char>* out, std::string* error) {
    if (out == nullptr) return BUFR_E_NULL_POINTER;
    out->clear();
    BufrMessage msg;
    int r = build_message(text, &msg, error);
    if (r >= BUFR_SKIP) {
        unsigned char* buf = nullptr;
        int len = 0;
        // bufrenc allocates buf, which is released here with free whatever the status.
        r = bufrenc(&msg, &buf, &len);
        if (r >= BUFR_SKIP && buf != nullptr) {
            out->assign(buf, buf + len);
        } else if (error != nullptr) {
            *error = "bufrenc failed with " + std::to_string(r);
        }
        free(buf);
    }
    // The record is released on every path, including a failed build_message, because it was
    // zeroed at the start of that call.
    free_bufrmsg(&msg);
    // Every status at or above BUFR_SKIP becomes 0.
    return r < BUFR_SKIP ? r : 0;
}

// The file is read whole, in binary. If it cannot be opened, *out is left untouched.
int file_to_bufr(const std::string& path, std::vector<unsigned char>* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot read " + path;
        return BUFR_E_OPEN_FILE_FAIL;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return to_bufr(s.str(), out, error);
}

}  // namespace fixture
}  // namespace vorenk
