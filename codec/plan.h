// Compact, validated form of an expanded descriptor list and the one
// traversal that section-4 sizing, decoding and walking share.
#ifndef VORENK_PLAN_H
#define VORENK_PLAN_H

#include <stdint.h>

#include <vector>

#include "bufr.h"
#include "parse_code.h"

namespace vorenk {

enum class ItemKind : uint8_t {
    Number,       // numeric element: (reference + raw) / 10^scale
    CodeFlag,     // code or flag table element: the raw number
    Text,         // CCITT IA5 element or 205YYY field
    Replication,  // regular (count fixed) or delayed (factor read from the data)
    Other,        // anything else in the list: passed over
};

struct PlanItem {
    ItemKind kind;
    bool delayed;        // replication whose factor is in the data
    bool groupHasData;   // replication: its group holds something to read
    bool groupStatic;    // replication: its group holds no delayed replication
    int width;           // element width; delayed replication: factor width
    int infrowidth;      // associated field width (0: none)
    int base;            // reference value
    int power;           // decimal scale
    int count;           // regular replication: the repetition count
    int group;           // replication: number of items in its group
    uint32_t missing;    // all ones of width bits
    // For a static group: bits, values and texts of one repetition.
    uint64_t repBits;
    uint64_t repValues;
    uint64_t repTexts;
    uint64_t repTextBytes;
    DescriptorItem* des;
};

struct Plan {
    std::vector<PlanItem> items;
};

// Builds the plan of a list; fails with a status below -5 (and one log line)
// when a replication's group runs past the list or its enclosing group.
int build_plan(const Section3Info* s3, Plan* plan);

// The one way to get the plan of a list: the plan lent by the pass that
// owns it (a decode builds one per message for its sizing and decoding
// passes; the encoder one for its sizing and writing walks), or, when none is
// lent, one built here and owned by this reference.
class PlanRef {
public:
    PlanRef(const Section3Info* s3, const Plan* lent) : plan_(lent) {
        if (plan_ == nullptr) {
            status_ = build_plan(s3, &own_);
            plan_ = &own_;
        }
    }
    PlanRef(const PlanRef&) = delete;
    PlanRef& operator=(const PlanRef&) = delete;
    // Below -5 when the list has no plan (logged).
    int status() const { return status_; }
    const Plan& get() const { return *plan_; }

private:
    Plan own_;
    const Plan* plan_;
    int status_ = 0;
};

// The section-4 walk (process_bufrsec4_helper) over a lent plan, or over one
// of its own when `lent` is null.
int walk_sec4(Section4Info* psec4, Section3Info* psec3, ProcessSec4 process, void* pother,
              bool fromSubsetCounts, const Plan* lent);

// Numeric value of a raw field, the missing value delivered as the raw
// all-ones number.
double scaled_value(const PlanItem& it, uint64_t raw);

// Walks items [begin, end) of one subset. The visitor provides:
//   int element(const PlanItem&, int si)       element, text or 205 field
//   int factor(const PlanItem&, int si, long long* count)   delayed factor
//   int skip_static(const PlanItem&, long long count, int si)
//       may consume `count` repetitions of a static group at once: returns
//       1 when done, 0 to have the walker visit them, below -5 to fail.
// A result below -5 ends the walk and is returned.
template <class Visitor>
int walk_items(const Plan& plan, size_t begin, size_t end, Visitor& v, int si) {
    const PlanItem* items = plan.items.data();
    int last = 0;
    for (size_t i = begin; i < end; ++i) {
        const PlanItem& it = items[i];
        switch (it.kind) {
            case ItemKind::Number:
            case ItemKind::CodeFlag:
            case ItemKind::Text:
                last = v.element(it, si);
                if (last < BUFR_SKIP) return last;
                break;
            case ItemKind::Replication: {
                long long n = it.count;
                if (it.delayed) {
                    last = v.factor(it, si, &n);
                    if (last < BUFR_SKIP) return last;
                }
                size_t gb = i + 1;
                size_t ge = gb + static_cast<size_t>(it.group);
                if (n > 0 && it.groupHasData) {
                    int done = it.groupStatic ? v.skip_static(it, n, si) : 0;
                    if (done < BUFR_SKIP) return done;
                    if (done == 0) {
                        for (long long k = 0; k < n; ++k) {
                            last = walk_items(plan, gb, ge, v, si);
                            if (last < BUFR_SKIP) return last;
                        }
                    }
                }
                i = ge - 1;
                break;
            }
            case ItemKind::Other:
                break;
        }
    }
    return last;
}

}  // namespace vorenk

#endif
