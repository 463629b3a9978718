// Building the compact plan of an expanded descriptor list.
#include "plan.h"

#include <string.h>

#include <utility>

#include "log.h"
#include "units.h"

namespace vorenk {

namespace {

// Each input to sat_add is at most 2^62, so the sum is at most 2^63 and cannot wrap.
constexpr uint64_t kSaturated = uint64_t(1) << 62;

uint64_t sat_add(uint64_t a, uint64_t b) { return (a + b > kSaturated) ? kSaturated : a + b; }
uint64_t sat_mul(uint64_t a, uint64_t b) {
    if (a == 0 || b == 0) return 0;
    // The division check avoids overflow. For example, 2^40 times 2^30 saturates to 2^62.
    return (a > kSaturated / b) ? kSaturated : a * b;
}

// up[i] holds 10^i for i from 0 to 99. scaled_value indexes it by power or -power, so those must
// stay below 100.
struct Pow10Table {
    double up[100];
    Pow10Table() {
        double v = 1.0;
        for (int i = 0; i < 100; ++i) {
            up[i] = v;
            v *= 10.0;
        }
    }
};
const Pow10Table kPow10;

ItemKind kind_of(const DescriptorItem* d) {
    // The kind is chosen by the first character of the code: '0' is an element classed by its
    // unit, '1' is a replication, and '2' is a 205 field when followed by "05". Everything else is
    // Other.
    switch (d->code[0]) {
        case '0':
            switch (unit_class(d->unit)) {
                case UnitClass::Text: return ItemKind::Text;
                case UnitClass::CodeFlag: return ItemKind::CodeFlag;
                default: return ItemKind::Number;
            }
        case '1':
            return ItemKind::Replication;
        case '2':
            if (d->code[1] == '0' && d->code[2] == '5') {
                // A 205 field is text when it carries the text unit, as expansion makes it.
                return unit_class(d->unit) == UnitClass::Text ? ItemKind::Text : ItemKind::Number;
            }
            return ItemKind::Other;
        default:
            return ItemKind::Other;
    }
}

bool valid_field(const PlanItem& it) {
    const bool text = it.kind == ItemKind::Text;
    // Width checks apply to all kinds, but the scale check applies only to non-text items.
    return field_width_ok(text, it.width, it.infrowidth) && (text || scale_ok(it.power));
}

}  // namespace

double scaled_value(const PlanItem& it, uint64_t raw) {
    // A missing raw value is returned unscaled, as the all-ones number.
    if (raw == it.missing) return static_cast<double>(raw);
    double t = static_cast<double>(static_cast<long long>(raw) + it.base);
    // For example, raw 1234, base -100 and power 1 give 1134 / 10 = 113.4. A power of -2
    // multiplies by 100 instead.
    return it.power >= 0 ? t / kPow10.up[it.power] : t * kPow10.up[-it.power];
}

int build_plan(const Section3Info* s3, Plan* plan) {
    // The plan is cleared first, so a failure never leaves items from an earlier list.
    plan->items.clear();
    if (s3 == nullptr) return BUFR_E_NULL_POINTER;
    plan->items.reserve(s3->descriptorCount > 0 ? static_cast<size_t>(s3->descriptorCount) : 0);
    for (DescriptorItem* d = s3->pdescriptorHead; d != nullptr; d = d->next) {
        if (plan->items.size() >= static_cast<size_t>(MAX_EXPANDED_ITEMS)) {
            return vorenk::fail(BUFR_E_MALFORMED, "%s EXPANDED_LIST_TOO_LONG %zu\n", LOG_E,
                                plan->items.size());
        }
        PlanItem it{};
        it.des = d;
        it.kind = kind_of(d);
        it.width = d->width;
        // A replication has no associated field.
        it.infrowidth = it.kind == ItemKind::Replication ? 0 : d->infrowidth;
        it.base = d->base;
        it.power = d->power;
        if (it.kind == ItemKind::Replication) {
            it.delayed = d->width != 0;
            // Width is the factor width, so a nonzero width means delayed. A regular count comes
            // from power, with negatives clamped to 0, and the group size comes from newwidth.
            it.count = it.delayed ? 0 : (d->power > 0 ? d->power : 0);
            it.group = d->newwidth;
            // A factor width of 1 to 32 keeps the shift below and the factor read within uint32_t.
            if (it.delayed && (d->width < 1 || d->width > 32)) {
                return vorenk::fail(BUFR_E_MALFORMED, "%s WIDTH_OUT_OF_RANGE %s %d %d\n", LOG_E,
                                    d->code, d->width, 0);
            }
            it.missing = it.delayed ? static_cast<uint32_t>((uint64_t(1) << d->width) - 1) : 0;
        } else if (it.kind != ItemKind::Other) {
            if (!valid_field(it)) {
                return vorenk::fail(BUFR_E_MALFORMED, "%s WIDTH_OUT_OF_RANGE %s %d %d\n", LOG_E,
                                    d->code, d->width, d->infrowidth);
            }
            // For example, an element of width 7 has missing value 127. Texts have no missing
            // value.
            it.missing = it.kind == ItemKind::Text
                             ? 0
                             : static_cast<uint32_t>((uint64_t(1) << it.width) - 1);
        }
        plan->items.push_back(it);
    }

    // Every group must lie within the list and within its enclosing group;
    // nesting is bounded as in expansion (hand-built lists too) so that walks never recurse without limit.
    std::vector<size_t> open;  // ends of the groups now open
    const size_t n = plan->items.size();
    for (size_t i = 0; i < n; ++i) {
        while (!open.empty() && open.back() <= i) open.pop_back();
        const PlanItem& it = plan->items[i];
        if (it.kind != ItemKind::Replication) continue;
        size_t limit = open.empty() ? n : open.back();
        if (it.group < 0 || i + 1 + static_cast<size_t>(it.group) > limit ||
            open.size() >= static_cast<size_t>(MAX_DES_NESTING)) {
            return vorenk::fail(BUFR_E_MALFORMED, "%s REPLICATION_OUT_OF_LIST %s\n", LOG_E,
                                it.des->code);
        }
        open.push_back(i + 1 + static_cast<size_t>(it.group));
    }

    // Group summaries, innermost first (a group's items follow its replication).
    for (size_t r = n; r-- > 0;) {
        PlanItem& rep = plan->items[r];
        if (rep.kind != ItemKind::Replication) continue;
        bool hasData = false, isStatic = true;
        uint64_t bits = 0, values = 0, texts = 0, textBytes = 0;
        size_t end = r + 1 + static_cast<size_t>(rep.group);
        for (size_t j = r + 1; j < end; ++j) {
            const PlanItem& c = plan->items[j];
            switch (c.kind) {
                case ItemKind::Number:
                case ItemKind::CodeFlag:
                case ItemKind::Text:
                    hasData = true;
                    bits = sat_add(bits, static_cast<uint64_t>(c.width + c.infrowidth));
                    values = sat_add(values, c.infrowidth > 0 ? 2 : 1);
                    if (c.kind == ItemKind::Text) {
                        texts = sat_add(texts, 1);
                        textBytes = sat_add(textBytes, static_cast<uint64_t>(c.width / 8));
                    }
                    break;
                case ItemKind::Replication:
                    // A delayed replication's count is unknown until decoding, so the enclosing
                    // group cannot be static.
                    if (c.delayed) {
                        hasData = true;
                        isStatic = false;
                    } else if (c.groupHasData) {
                        hasData = true;
                        isStatic = isStatic && c.groupStatic;
                        // A regular inner group adds k times its own per-repetition totals,
                        // saturating.
                        uint64_t k = static_cast<uint64_t>(c.count);
                        bits = sat_add(bits, sat_mul(k, c.repBits));
                        values = sat_add(values, sat_mul(k, c.repValues));
                        texts = sat_add(texts, sat_mul(k, c.repTexts));
                        textBytes = sat_add(textBytes, sat_mul(k, c.repTextBytes));
                    }
                    // The inner group's items are counted through its summary, or not at all when
                    // it is delayed, so they are skipped here.
                    j += static_cast<size_t>(c.group);
                    break;
                // Other items add no bits and no values.
                case ItemKind::Other:
                    break;
            }
        }
        rep.groupHasData = hasData;
        rep.groupStatic = isStatic;
        rep.repBits = bits;
        rep.repValues = values;
        rep.repTexts = texts;
        rep.repTextBytes = textBytes;
    }
    return 0;
}

}  // namespace vorenk
