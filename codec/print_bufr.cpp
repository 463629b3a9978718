/*
 * libvorenk: readable text dump of decoded messages.
 *
 * The labels and row formats below are the fixed layout of the dump and must
 * stay as they are, character for character. Section 4 is walked with
 * process_bufrsec4 and the callback print_element_data.
 *
 * A new dump starts with cursi = -1, so the first subset printed (of a single
 * message, or of the first message of an array) is headed by the line
 * "Subset 1".
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bufr.h"
#include "log.h"
#include "units.h"

namespace {

/* Callback context of one dump, handed to print_element_data as pother. */
struct OtherArgs {
    FILE* poutput;
    int printN;  /* running number of the element within the current subset */
    int curBits; /* sum of width + infrowidth of the items printed so far */
    int cursi;   /* the subset whose elements are being printed */
};

const char* const kSec1Labels[17] = {
    "Length of section1",
    "Flag of BUFR master table",
    "Originating centre",
    "Originating sub-centre",
    "Update sequence number",
    "Flag (presence of Section 2 in the message)",
    "Bufr message type ( Bufr Table A)",
    "Bufr message sub-type (international)",
    "Bufr message sub-type (local)",
    "Version number of Master table used",
    "Version number of Master local used",
    "Year",
    "Month",
    "Day",
    "Hour",
    "Minute",
    "Second",
};

/* Bounded copy of a fixed text field (which a hand-built record may leave
 * without its NUL). */
std::string fixed_text(const char* s, size_t room) {
    if (s == nullptr) return std::string();
    return std::string(s, strnlen(s, room));
}

std::string fixed_text(const unsigned char* s, size_t room) {
    return fixed_text(reinterpret_cast<const char*>(s), room);
}

/* Closes the output on scope exit when it is a file of our own. */
class Output {
public:
    explicit Output(const char* name) {
        if (name == nullptr) return;
        fp_ = fopen(name, "w");
        if (fp_ == nullptr) WriteLog("%s OPEN_FILE_FAIL %s\n", LOG_W, name);
    }
    ~Output() {
        if (fp_ != nullptr) fclose(fp_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    FILE* get() const { return fp_ != nullptr ? fp_ : stdout; }

private:
    FILE* fp_ = nullptr;
};

/* One message: the file head, sections 0, 1 and 3, then section 4 item by
 * item. */
void print_one(BufrMessage* pmsginfo, OtherArgs* args) {
    FILE* fp = args->poutput;
    print_head_info(pmsginfo->phead, fp);
    print_bufrsec0(pmsginfo->ksec0, fp);
    print_bufrsec1(pmsginfo->ksec1, fp);
    print_bufrsec3(&pmsginfo->sec3, fp);
    fprintf(fp, "\nSection4 information ------------------------\n");
    fprintf(fp, "Length of Section4: %d bytes\n", pmsginfo->sec4.length);
    args->printN = 0;
    args->curBits = 0;
    process_bufrsec4(&pmsginfo->sec4, &pmsginfo->sec3, print_element_data, args);
}

}  // namespace

extern "C" {

VORENK_API void print_bufrmsg(BufrMessage* pmsginfo, char* outfilename) {
    if (pmsginfo == nullptr) {
        WriteLog("%s NULL_POINTER pmsginfo\n", LOG_W);
        return;
    }
    Output out(outfilename);
    OtherArgs args = {out.get(), 0, 0, -1};
    print_one(pmsginfo, &args);
    fflush(out.get());
}

VORENK_API void print_bufrmsgs(BufrMessage* pmsginfos, int n, char* outfilename) {
    if (pmsginfos == nullptr) {
        WriteLog("%s NULL_POINTER pmsginfos\n", LOG_W);
        return;
    }
    Output out(outfilename);
    FILE* fp = out.get();
    fprintf(fp, "Total Number of BUFR Messages: %d.....................\n", n);
    /* One context for all messages: cursi carries over from one message to
     * the next, so a "Subset" line is printed only when the subset changes. */
    OtherArgs args = {fp, 0, 0, -1};
    for (int i = 1; i <= n; ++i) {
        fprintf(fp, "\nBUFR Message %d.....................\n", i);
        print_one(&pmsginfos[i - 1], &args);
    }
    fflush(fp);
}

VORENK_API void print_head_info(HeadInfo* pheadinfo, FILE* ofp) {
    if (pheadinfo == nullptr) return;
    FILE* fp = ofp != nullptr ? ofp : stdout;
    fprintf(fp, "File head information ------------------------\n");
    fprintf(fp, "Length of file head:\t%d bytes\n", pheadinfo->headlen);
    fprintf(fp, "Length of message:\t%d bytes\n", pheadinfo->msglen);
    fprintf(fp, "Format:\t%d\n", pheadinfo->format);
    fprintf(fp, "Sequence number:\t%d\n", pheadinfo->seqnum);
    fprintf(fp, "TTAAii:\t%s\n", fixed_text(pheadinfo->ttaaii, sizeof pheadinfo->ttaaii).c_str());
    fprintf(fp, "CCCC:\t%s\n", fixed_text(pheadinfo->cccc, sizeof pheadinfo->cccc).c_str());
    fprintf(fp, "YYGGgg:\t%s\n", fixed_text(pheadinfo->yygg, sizeof pheadinfo->yygg).c_str());
    fprintf(fp, "BBB:\t%s\n", fixed_text(pheadinfo->bbb, sizeof pheadinfo->bbb).c_str());
}

VORENK_API void print_bufrsec0(const int* ksec0, FILE* ofp) {
    FILE* fp = ofp != nullptr ? ofp : stdout;
    fprintf(fp, "\nSection0 information ------------------------\n");
    if (ksec0 == nullptr) {
        fprintf(fp, "ksec0 is NULL\n");
        return;
    }
    fprintf(fp, "%d%s%s: %d%s%s\n", 1, "\t", "Length of section0", ksec0[0], "\t", "bytes");
    fprintf(fp, "%d%s%s: %d%s%s\n", 2, "\t", "Total length of Bufr message", ksec0[1], "\t",
            "bytes");
    fprintf(fp, "%d%s%s: %d%s%s\n", 3, "\t", "Bufr edition number", ksec0[2], "\t", "");
}

VORENK_API void print_bufrsec1(const int* ksec1, FILE* ofp) {
    FILE* fp = ofp != nullptr ? ofp : stdout;
    fprintf(fp, "\nSection1 information ------------------------\n");
    if (ksec1 == nullptr) {
        fprintf(fp, "ksec1 is NULL\n");
        return;
    }
    for (int i = 0; i < 17; ++i) {
        fprintf(fp, "%d%s%s: %d%s%s\n", i + 1, "\t", kSec1Labels[i], ksec1[i], "\t",
                i == 0 ? "bytes" : "");
    }
}

VORENK_API void print_bufrsec3(const Section3Info* psec3, FILE* ofp) {
    FILE* fp = ofp != nullptr ? ofp : stdout;
    fprintf(fp, "\nSection3 information ------------------------\n");
    if (psec3 == nullptr) {
        fprintf(fp, "psec3 is NULL\n");
        return;
    }
    fprintf(fp, "%d%sLength of section3: %d bytes\n", 1, "\t", psec3->length);
    fprintf(fp, "%d%sSubset count: %d\n", 2, "\t", psec3->subsetCount);
    fprintf(fp, "%d%sIs observe? %d\n", 3, "\t", psec3->observe);
    fprintf(fp, "%d%sIs compress? %d\n", 4, "\t", psec3->compress);

    fprintf(fp, "%d%sOrigin descriptors%s%d\n", 5, "\t", "\t", psec3->codeCount);
    if (psec3->originDescriptors != nullptr) {
        /* A section 3 holds at most 5000 descriptors; no more are printed. */
        const int n = psec3->codeCount < 5000 ? psec3->codeCount : 5000;
        for (int i = 0; i < n; ++i) {
            const char* d = psec3->originDescriptors + static_cast<size_t>(i) * 7;
            fprintf(fp, "[%d]%s%s\n", i + 1, "\t", fixed_text(d, 7).c_str());
        }
    }

    fprintf(fp, "%d%sExpanded descriptors%s%d\n", 6, "\t", "\t", psec3->descriptorCount);
    int number = 0;
    for (const DescriptorItem* p = psec3->pdescriptorHead; p != nullptr; p = p->next) {
        ++number;
        std::string code = fixed_text(p->code, sizeof p->code);
        fprintf(fp, "[%3d]%s%s", number, "\t", code.c_str());
        if (vorenk::is_replication(p)) {
            fprintf(fp, "%s%3d\n", "\t", p->newwidth);
        } else {
            fprintf(fp, "%s%3d%s%7d%s%5d%s%3d%s%s\n", "\t", p->power, "\t", p->base, "\t", p->width,
                    "\t", p->infrowidth, "\t", fixed_text(p->describe, sizeof p->describe).c_str());
        }
    }
}

VORENK_API int print_element_data(double* values, int n, char* cval, int cvallen,
                                  DescriptorItem* pdes, int si, void* pother) {
    OtherArgs* args = static_cast<OtherArgs*>(pother);
    if (args == nullptr || pdes == nullptr || values == nullptr) return 0;
    FILE* fp = args->poutput != nullptr ? args->poutput : stdout;

    if (si != args->cursi) {
        fprintf(fp, "Subset %d\n", si + 1);
        args->printN = 0;
        args->cursi = si;
    }
    args->printN += 1;
    std::string code = fixed_text(pdes->code, sizeof pdes->code);
    fprintf(fp, "%6d%s%s", args->printN, "\t", code.c_str());

    double value;
    if (n >= 2) {
        fprintf(fp, "%s%5.0lf", "\t", values[0]);
        print_quality_control_code(fp, vorenk::to_int_clamped(values[0]), pdes->infrowidth);
        value = values[1];
    } else {
        fprintf(fp, "%s%5c", "\t", ' ');
        value = values[0];
    }

    if (cval != nullptr) {
        /* The text is cvallen octets long; it stops at an inner NUL as %s does. */
        size_t len = cvallen > 0 ? strnlen(cval, static_cast<size_t>(cvallen)) : 0;
        fprintf(fp, "%s%10s", "\t", std::string(cval, len).c_str());
    } else if (vorenk::is_element(pdes) && pdes->width >= 0 && pdes->width <= 64 &&
               std::fabs(value - (std::ldexp(1.0, pdes->width) - 1.0)) < 1e-5) {
        fprintf(fp, "%s%10s", "\t", "MISSING");
    } else {
        fprintf(fp, "%s%10.5lf", "\t", value);
    }

    if (vorenk::is_replication(pdes)) {
        fprintf(fp, "%s%d\n", "\t", pdes->newwidth);
    } else {
        fprintf(fp, "%s%10s%s%s\n", "\t", fixed_text(pdes->unit, sizeof pdes->unit).c_str(), "\t",
                fixed_text(pdes->describe, sizeof pdes->describe).c_str());
    }
    /* Kept within the int range whatever widths a hand-built item holds. */
    long long bits = static_cast<long long>(args->curBits) + pdes->width + pdes->infrowidth;
    args->curBits = bits > 2147483647LL
                        ? 2147483647
                        : (bits < -2147483647LL ? -2147483647 : static_cast<int>(bits));
    return 0;
}

VORENK_API int print_quality_control_code(FILE* po, int value, int infrowidth) {
    FILE* fp = po != nullptr ? po : stdout;
    /* The bits are taken from the unsigned pattern of the int; groups that
     * lie above bit 31 are 0 (a shift of 32 or more would be undefined). */
    const uint64_t bits = static_cast<uint32_t>(value);
    for (int k = 1; k <= infrowidth / 4; ++k) {
        int shift = infrowidth - 4 * k;
        unsigned group = shift < 64 ? static_cast<unsigned>((bits >> shift) & 15u) : 0u;
        fprintf(fp, "%s%d", "\t", static_cast<int>(group));
    }
    return 0;
}

VORENK_API void print_expanded_list(BufrMessage* pmsginfo) {
    if (pmsginfo == nullptr) return;
    int offset = 0;
    int number = 0;
    for (const DescriptorItem* p = pmsginfo->sec3.pdescriptorHead; p != nullptr; p = p->next) {
        ++number;
        printf("%4d,%7d,%s,%3d,%10d,%3d,%s", number, offset,
               fixed_text(p->code, sizeof p->code).c_str(), p->power, p->base, p->width,
               fixed_text(p->unit, sizeof p->unit).c_str());
        if (vorenk::is_element(p)) {
            printf(",%3d", p->infrowidth);
            offset += p->infrowidth + p->width;
        } else if (vorenk::is_replication(p)) {
            printf(",%3d", p->newwidth);
            offset += p->width;
        }
        printf(",%s\n", fixed_text(p->describe, sizeof p->describe).c_str());
    }
}

}  // extern "C"
