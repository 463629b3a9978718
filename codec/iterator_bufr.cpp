// Section-4 walk: hands every decoded value, subset by subset, to a callback
// together with the item that describes it.
#include <string.h>

#include "log.h"
#include "plan.h"
#include "units.h"

using vorenk::ItemKind;
using vorenk::Plan;
using vorenk::PlanItem;
using vorenk::PlanRef;

namespace {

// Passed to walk_items: element and factor take values from index onward, so index is the cursor
// shared by all items of a walk.
struct WalkVisitor {
    Section4Info* s4;
    ProcessSec4 process;
    void* pother;
    long long index = 0;  // next slot of values

    // Reports one item to process. An item with infrowidth gets two slots, the additional field
    // first and its own value second. The callback receives the first slot and n, and index ends
    // past both slots.
    int element(const PlanItem& it, int si) {
        const long long nv = s4->valuesCount;
        if (index < 0 || index > nv - 1) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX values %d %s\n",
                                LOG_E, si, it.des->code);
        }
        long long first = index;
        int n = 1;
        if (it.infrowidth > 0) {
            n = 2;
            index += 1;
            if (index > nv - 1) {
                return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX,
                                    "%s OUT_OF_ARRAY_INDEX Additional field %d %s\n", LOG_E, si,
                                    it.des->code);
            }
        }
        char* cval = nullptr;
        int cvallen = 0;
        // For text, text_of_slot maps the value slot to a cvals entry k and its length cvallen,
        // and a slot it cannot map ends with an error.
        if (it.kind == ItemKind::Text) {
            double v = s4->values[index];
            if (s4->cvals == nullptr) {
                return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER cvals %d %s\n", LOG_E, si,
                                    it.des->code);
            }
            int k = 0;
            if (!vorenk::text_of_slot(v, s4->cvalsCount, &k, &cvallen)) {
                return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX,
                                    "%s OUT_OF_ARRAY_INDEX cvals %d %s\n", LOG_E, si, it.des->code);
            }
            cval = s4->cvals[k];
        }
        index += 1;
        // The callback's result is returned unchanged.
        return process(&s4->values[first], n, cval, cvallen, it.des, si, pother);
    }

    // Truncates the value at index into *count as a repetition factor and reports it to process as
    // a single value; NaN fails the v >= 0.0 test.
    int factor(const PlanItem& it, int si, long long* count) {
        if (index < 0 || index > static_cast<long long>(s4->valuesCount) - 1) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX values %d %s\n",
                                LOG_E, si, it.des->code);
        }
        double v = s4->values[index];
        // A factor that is not a count the data could hold ends the walk.
        if (!(v >= 0.0) || v > 1e9) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX values %d %s\n",
                                LOG_E, si, it.des->code);
        }
        *count = static_cast<long long>(v);
        int r = process(&s4->values[index], 1, nullptr, 0, it.des, si, pother);
        index += 1;
        // Callback results below BUFR_SKIP are passed up, and any other result becomes 0.
        return r < BUFR_SKIP ? r : 0;
    }

    // Returns 0 without moving index, so it consumes no value slots.
    int skip_static(const PlanItem&, long long, int) { return 0; }
};

}  // namespace

namespace vorenk {

// Walks every subset over psec4's values with the plan from psec3 and lent. With fromSubsetCounts,
// each subset starts at the sum of the subsetValsCount entries before it; otherwise it resumes
// where the previous subset stopped.
int walk_sec4(Section4Info* psec4, Section3Info* psec3, ProcessSec4 process, void* pother,
              bool fromSubsetCounts, const Plan* lent) {
    if (psec3 == nullptr || psec4 == nullptr || process == nullptr) {
        return fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec3 or psec4\n", LOG_E);
    }
    // No subsets means success with no callbacks, even when values is null.
    if (psec3->subsetCount <= 0) return 0;
    if (psec4->values == nullptr) {
        return fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec4.values\n", LOG_E);
    }
    if (fromSubsetCounts && psec4->subsetValsCount == nullptr) {
        return fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec4.subsetValsCount\n", LOG_E);
    }
    const PlanRef plan(psec3, lent);
    if (plan.status() < BUFR_SKIP) return plan.status();
    WalkVisitor v{psec4, process, pother};
    long long start = 0;
    for (int si = 0; si < psec3->subsetCount; ++si) {
        // For example, counts 5 and 3 start subset 0 at slot 0 and subset 1 at slot 5, whatever
        // the first walk consumed.
        if (fromSubsetCounts) {
            v.index = start;
            start += psec4->subsetValsCount[si];
        }
        int r = walk_items(plan.get(), 0, plan.get().items.size(), v, si);
        // BUFR_STOP_SUBSET ends only this subset; other results below BUFR_SKIP end the walk, and
        // every other result carries on.
        if (r == BUFR_STOP_SUBSET) continue;
        if (r < BUFR_SKIP) return r;
    }
    return 0;
}

}  // namespace vorenk

extern "C" {

// Walks with no lent plan; any nonzero flag makes each subset start at its subsetValsCount offset.
int process_bufrsec4_helper(Section4Info* psec4, Section3Info* psec3, ProcessSec4 process,
                            void* pother, const int isBeginValIndFromSubsetValsCount) {
    return vorenk::walk_sec4(psec4, psec3, process, pother, isBeginValIndFromSubsetValsCount != 0,
                             nullptr);
}

int process_bufrsec4(Section4Info* psec4, Section3Info* psec3, ProcessSec4 process,
                     void* pother) {
    // The flag is always 1, so each subset always starts at its subsetValsCount offset.
    return process_bufrsec4_helper(psec4, psec3, process, pother, 1);
}

}  // extern "C"
