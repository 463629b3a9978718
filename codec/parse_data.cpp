// Section-4 decoding: a sizing pass and a decoding pass over the same
// traversal, both reading through one bounded bit reader.
#include <stdlib.h>
#include <string.h>

#include <memory>

#include "bitreader.h"
#include "bufrdec.h"
#include "log.h"
#include "plan.h"
#include "units.h"

using vorenk::BitReader;
using vorenk::ItemKind;
using vorenk::Plan;
using vorenk::PlanItem;

namespace {

// Decoding gives up when the arrays would need more than this many bytes and
// more than 64 bytes per bit of section 4: only data that repeats one value
// over very many subsets comes near it.
constexpr uint64_t kMinBudgetBytes = uint64_t(256) << 20;

// Shared base of the sizing and decoding passes: it holds the message, the parse state, a bit
// reader over section 4 and the subset count. Each pass builds its own cursor, so every pass
// starts reading at bit 0 of the same range.
struct Section4Cursor {
    BufrMessage* msg;
    ParseInfo* pi;
    BitReader in;
    int subsets;

    Section4Cursor(BufrMessage* m, ParseInfo* p) : msg(m), pi(p), subsets(m->sec3.subsetCount) {
        size_t len = 0;
        // If either bound is null or the end is not after the begin, the reader gets length 0, so
        // any read that needs bits is refused by its has() check.
        if (p->data_begin != nullptr && p->data_end != nullptr && p->data_end > p->data_begin)
            len = static_cast<size_t>(p->data_end - p->data_begin);
        in = BitReader(p->data_begin, len);
    }
    // This value is used only in log lines.
    int version() const { return msg->ksec1[9]; }
    // This is the bit position within section 4, narrowed to int. Both count and parse_data copy
    // it into curBits, even when the walk fails.
    int bits() const { return static_cast<int>(in.pos()); }

    // Logs the subset index. The compressed variant below leaves it out, because compressed data
    // is walked once for all subsets.
    int too_short(const PlanItem& it, int si) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d %d %d %d %s\n", LOG_E,
                            version(), pi->readlen, bits(), si, it.des->code);
    }
    int too_short_compressed(const PlanItem& it) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d %d %d %s\n", LOG_E,
                            version(), pi->readlen, bits(), it.des->code);
    }

    // Delayed replication factor at the cursor.
    int read_factor(const PlanItem& it, int si, long long* n) {
        // The width bits are checked before the read, so a truncated section gives
        // MSGLEN_TOO_SHORT instead of a read past the end.
        if (!in.has(static_cast<uint64_t>(it.width))) return too_short(it, si);
        uint32_t f = in.read(it.width);
        // A factor above 100000 is refused, which bounds how often the walker repeats one group
        // per subset. For example, an 8-bit factor of at most 255 passes, but a 20-bit factor of
        // 200000 fails.
        if (f > 100000u) {
            return vorenk::fail(BUFR_E_DELAY_REP_FACTOR_TOO_BIG, "%s DELAY_REP_FACTOR_TOO_BIG %s\n",
                                LOG_E, it.des->code);
        }
        *n = f;
        return 0;
    }

    // Reads the 6-bit increment width of a compressed block and checks that
    // the increments of every subset are present; nb is in bits.
    int block_header(const PlanItem& it, int r0width, bool text, uint32_t* nb) {
        // A compressed block is a reference of r0width bits, a 6-bit increment width, then one
        // increment per subset. This first check covers only the reference and the width.
        if (!in.has(static_cast<uint64_t>(r0width) + 6)) return too_short_compressed(it);
        // The reference is skipped here; the decoders seek back to read it once the block is known
        // to be complete.
        in.skip(static_cast<uint64_t>(r0width));
        uint32_t v = in.read(6);
        // Numeric increments may be at most 32 bits wide, the width of a uint32_t read. For text,
        // v counts octets, so it may be up to 63.
        if (!text && v > 32) {
            return vorenk::fail(BUFR_E_MALFORMED, "%s NBINC_OUT_OF_RANGE %s %u\n", LOG_E,
                                it.des->code, v);
        }
        uint64_t perSubset = text ? uint64_t(v) * 8 : v;
        // For example, nb 5 with 10 subsets needs 50 bits, and a text nb of 3 with 10 subsets
        // needs 240 bits. On success the reader stands at the first increment.
        if (!in.has(perSubset * static_cast<uint64_t>(subsets))) return too_short_compressed(it);
        *nb = v;
        return 0;
    }
};

// ---- sizing pass -------------------------------------------------------------

struct CountVisitor : Section4Cursor {
    // In compressed mode only subset 0 is walked, and count() multiplies the totals by the subset
    // count.
    bool compressed;
    // This is sec4.subsetValsCount. In compressed mode only index 0 receives element slots here.
    int* perSubset;
    // The totals are 64-bit so they can be checked against the limits in count() before they are
    // narrowed to int.
    uint64_t values = 0, texts = 0, textBytes = 0;
    int factors = 0;

    CountVisitor(BufrMessage* m, ParseInfo* p, int* ps)
        : Section4Cursor(m, p), compressed(m->sec3.compress != 0), perSubset(ps) {}

    int element(const PlanItem& it, int si) {
        // An element with an associated field takes two slots, the field first and then the value,
        // which is the order PlainDecoder writes them.
        uint64_t slots = it.infrowidth > 0 ? 2 : 1;
        values += slots;
        perSubset[si] += static_cast<int>(slots);
        if (!compressed) {
            // In uncompressed data the field and the element lie next to each other, width plus
            // infrowidth bits.
            uint64_t w = static_cast<uint64_t>(it.width + it.infrowidth);
            if (!in.has(w)) return too_short(it, si);
            in.skip(w);
            if (it.kind == ItemKind::Text) {
                texts += 1;
                // Text widths are in bits, so a text takes width / 8 octets.
                textBytes += static_cast<uint64_t>(it.width / 8);
            }
            return 0;
        }
        uint32_t nb = 0;
        // In compressed data the associated field is its own block, placed before the element's
        // block.
        if (it.infrowidth > 0) {
            int r = block_header(it, it.infrowidth, false, &nb);
            if (r < BUFR_SKIP) return r;
            // block_header has already checked that these increments are present.
            in.skip(uint64_t(nb) * static_cast<uint64_t>(subsets));
        }
        bool text = it.kind == ItemKind::Text;
        int r = block_header(it, it.width, text, &nb);
        if (r < BUFR_SKIP) return r;
        // Text increments count octets, not bits.
        uint64_t perSubsetBits = text ? uint64_t(nb) * 8 : nb;
        in.skip(perSubsetBits * static_cast<uint64_t>(subsets));
        if (text) {
            texts += 1;
            // With nb 0 every subset shares the reference text. For example, a width of 64 gives 8
            // bytes per text, while nb 3 gives 3 bytes per subset.
            textBytes += nb == 0 ? static_cast<uint64_t>(it.width / 8) : nb;
        }
        return 0;
    }

    // The factor itself takes a value slot, as it does in both decoders.
    int factor(const PlanItem& it, int si, long long* n) {
        int r = read_factor(it, si, n);
        if (r < BUFR_SKIP) return r;
        factors += 1;
        values += 1;
        // After a compressed reference factor come a 6-bit increment width and one increment per
        // subset. These are passed over, and only the reference factor drives the walk.
        if (compressed) {
            uint32_t nb = 0;
            if (!in.has(6)) return too_short_compressed(it);
            nb = in.read(6);
            uint64_t skip = uint64_t(nb) * static_cast<uint64_t>(subsets);
            if (!in.has(skip)) return too_short_compressed(it);
            in.skip(skip);
        } else {
            // In compressed mode the factor slots are added instead through v.factors in count().
            perSubset[si] += 1;
        }
        return 0;
    }

    // This consumes n repetitions of a static group in one step, using the per-repetition totals
    // from build_plan. In compressed mode each repetition has its own blocks whose lengths depend
    // on the data, so it returns 0 and the walker visits every item.
    int skip_static(const PlanItem& it, long long n, int si) {
        if (compressed) return 0;
        uint64_t k = static_cast<uint64_t>(n);
        // The walker calls this only with n > 0, so k is never 0. Dividing instead of multiplying
        // avoids overflow. For example, k 10, repBits 24 and 200 bits remaining give 24 > 20, so
        // the walk goes on item by item.
        if (it.repBits > in.remaining() / k) return 0;  // let the item walk report where
        in.skip(k * it.repBits);
        values += k * it.repValues;
        perSubset[si] += static_cast<int>(k * it.repValues);
        texts += k * it.repTexts;
        textBytes += k * it.repTextBytes;
        return 1;
    }
};

// ---- decoding pass -------------------------------------------------------------

struct DecodeVisitor : Section4Cursor {
    // The values array and its length come from sec4, as parse_data allocated them from count's
    // totals.
    Section4Info* s4;
    double* values;
    int nvalues;

    DecodeVisitor(BufrMessage* m, ParseInfo* p)
        : Section4Cursor(m, p), s4(&m->sec4), values(m->sec4.values), nvalues(m->sec4.valuesCount) {}

    char* new_text(size_t octets, const PlanItem& it) {
        // Two zeroed bytes past the octets keep every text NUL-terminated.
        char* t = static_cast<char*>(calloc(octets + 2, 1));
        if (t == nullptr)
            WriteLog("%s ALLOCATE_MEMORY_FAIL string %d %d %s\n", LOG_E, pi->valIndex,
                     pi->cvalIndex, it.des->code);
        return t;
    }

    // On success cvals owns t. On failure t is freed here, so callers need not free it.
    int store_text(char* t, size_t octets, int si, const PlanItem& it, double* slot) {
        if (pi->cvalIndex >= s4->cvalsCount || s4->cvals == nullptr) {
            WriteLog("%s OUT_OF_ARRAY_INDEX cvals %d %s\n", LOG_E, si, it.des->code);
            free(t);
            return BUFR_E_OUT_OF_ARRAY_INDEX;
        }
        s4->cvals[pi->cvalIndex] = t;
        *slot = vorenk::text_slot(pi->cvalIndex, octets);
        pi->cvalIndex += 1;
        return 0;
    }

    // The decoders must store every value, so they never skip repetitions in bulk.
    int skip_static(const PlanItem&, long long, int) { return 0; }
};

struct PlainDecoder : DecodeVisitor {
    using DecodeVisitor::DecodeVisitor;

    int element(const PlanItem& it, int si) {
        // The field and element bits are checked together, so neither read can run past the end.
        if (!in.has(static_cast<uint64_t>(it.width + it.infrowidth))) return too_short(it, si);
        if (it.infrowidth > 0) {
            if (pi->valIndex >= nvalues) {
                return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX,
                                    "%s OUT_OF_ARRAY_INDEX Additional field %d %s\n", LOG_E, si,
                                    it.des->code);
            }
            // The associated field is stored raw and unscaled, one slot before its element.
            values[pi->valIndex++] = in.read(it.infrowidth);
        }
        // The slot is checked again after the field has advanced valIndex.
        if (pi->valIndex >= nvalues) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX values %d %s\n",
                                LOG_E, si, it.des->code);
        }
        double* slot = &values[pi->valIndex];
        switch (it.kind) {
            case ItemKind::Number:
                *slot = vorenk::scaled_value(it, in.read(it.width));
                break;
            case ItemKind::CodeFlag:
                *slot = in.read(it.width);
                break;
            default: {
                // A text of width w bits is read as w / 8 whole octets.
                size_t octets = static_cast<size_t>(it.width / 8);
                char* t = new_text(octets, it);
                if (t == nullptr) return BUFR_E_ALLOCATE_MEMORY_FAIL;
                in.read_bytes(octets, reinterpret_cast<unsigned char*>(t));
                int r = store_text(t, octets, si, it, slot);
                if (r < BUFR_SKIP) return r;
            }
        }
        // Only the element's own slot is counted here; the field slot was counted above.
        pi->valIndex += 1;
        return 0;
    }

    int factor(const PlanItem& it, int si, long long* n) {
        int r = read_factor(it, si, n);
        if (r < BUFR_SKIP) return r;
        if (pi->valIndex >= nvalues) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX values %lld %s\n",
                                LOG_E, *n, it.des->code);
        }
        values[pi->valIndex++] = static_cast<double>(*n);
        return 0;
    }
};

struct CompressedDecoder : DecodeVisitor {
    // This is the number of values in each subset. count() set it equal for all subsets in
    // compressed mode, so the values of subset s start at s * stride.
    int stride;

    CompressedDecoder(BufrMessage* m, ParseInfo* p)
        : DecodeVisitor(m, p),
          stride(m->sec4.subsetValsCount != nullptr ? m->sec4.subsetValsCount[0] : 0) {}

    // Slot k of every subset must lie inside the array.
    bool column_fits(int slots) const {
        // For example, valIndex 3, 2 slots, stride 10 and 4 subsets give last = 3 + 1 + 30 = 34,
        // which must be below nvalues.
        long long last = static_cast<long long>(pi->valIndex) + slots - 1 +
                         static_cast<long long>(stride) * (subsets - 1);
        return pi->valIndex >= 0 && last < nvalues;
    }
    // Returns the address of slot valIndex within subset s.
    double* column(int s) { return &values[static_cast<long long>(s) * stride + pi->valIndex]; }

    int element(const PlanItem& it, int) {
        if (!column_fits(it.infrowidth > 0 ? 2 : 1)) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX %s\n", LOG_E,
                                it.des->code);
        }
        if (it.infrowidth > 0) {
            // The associated field is compressed as a block of its own before the element.
            uint64_t at = in.pos();
            uint32_t nb = 0;
            // The header is checked and read first. The reader then seeks back to read the
            // reference and returns to the first increment.
            int r = block_header(it, it.infrowidth, false, &nb);
            if (r < BUFR_SKIP) return r;
            uint64_t after = in.pos();
            in.seek(at);
            uint64_t r0 = in.read(it.infrowidth);
            in.seek(after);
            for (int s = 0; s < subsets; ++s) {
                // With nb 0 every subset gets the reference itself. The field values are raw and
                // are not checked for missing.
                uint64_t inc = nb != 0 ? in.read(static_cast<int>(nb)) : 0;
                *column(s) = static_cast<double>(r0 + inc);
            }
            pi->valIndex += 1;
        }
        // Text is handled after its associated field has been stored.
        if (it.kind == ItemKind::Text) return text_column(it);
        uint64_t at = in.pos();
        uint32_t nb = 0;
        int r = block_header(it, it.width, false, &nb);
        if (r < BUFR_SKIP) return r;
        uint64_t after = in.pos();
        in.seek(at);
        uint64_t r0 = in.read(it.width);
        in.seek(after);
        // With no increments every subset gets the same value, so an all-ones reference gives the
        // missing value everywhere.
        if (nb == 0) {
            double v = vorenk::scaled_value(it, r0);
            for (int s = 0; s < subsets; ++s) *column(s) = v;
        } else {
            // An all-ones increment marks that subset as missing. For example, with nb 3 an
            // increment of 7 is missing, while 2 gives scaled_value(r0 + 2). Since nb is at most
            // 32, the mask fits in 32 bits.
            const uint32_t incMissing = static_cast<uint32_t>((uint64_t(1) << nb) - 1);
            for (int s = 0; s < subsets; ++s) {
                uint32_t inc = in.read(static_cast<int>(nb));
                *column(s) = inc == incMissing ? static_cast<double>(it.missing)
                                               : vorenk::scaled_value(it, r0 + inc);
            }
        }
        pi->valIndex += 1;
        return 0;
    }

    int text_column(const PlanItem& it) {
        // One text per subset is needed, so all of them must fit in cvals.
        if (pi->cvalIndex + subsets > s4->cvalsCount) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX %s\n", LOG_E,
                                it.des->code);
        }
        uint64_t at = in.pos();
        uint32_t nb = 0;
        int r = block_header(it, it.width, true, &nb);
        if (r < BUFR_SKIP) return r;
        uint64_t after = in.pos();
        size_t r0len = static_cast<size_t>(it.width / 8);
        for (int s = 0; s < subsets; ++s) {
            // With no increments every subset has the reference text itself.
            size_t octets = nb == 0 ? r0len : nb;
            char* t = new_text(octets, it);
            if (t == nullptr) return BUFR_E_ALLOCATE_MEMORY_FAIL;
            // Each subset re-reads the reference octets, then returns to the end of the block,
            // which has no increments when nb is 0.
            if (nb == 0) {
                in.seek(at);
                in.read_bytes(octets, reinterpret_cast<unsigned char*>(t));
                in.seek(after);
            } else {
                in.read_bytes(octets, reinterpret_cast<unsigned char*>(t));
            }
            // cvalIndex advances once per subset, so the texts of a column are stored in subset
            // order.
            r = store_text(t, octets, s, it, column(s));
            if (r < BUFR_SKIP) return r;
        }
        pi->valIndex += 1;
        return 0;
    }

    int factor(const PlanItem& it, int si, long long* n) {
        if (!column_fits(1)) {
            return vorenk::fail(BUFR_E_OUT_OF_ARRAY_INDEX, "%s OUT_OF_ARRAY_INDEX %s\n", LOG_E,
                                it.des->code);
        }
        int r = read_factor(it, si, n);
        if (r < BUFR_SKIP) return r;
        // Every subset repeats the group by the reference factor; the
        // increments are passed over.
        if (!in.has(6)) return too_short_compressed(it);
        // The increments are passed over once the 6-bit width is known, so each subset gets the
        // reference factor.
        uint64_t skip = uint64_t(in.read(6)) * static_cast<uint64_t>(subsets);
        if (!in.has(skip)) return too_short_compressed(it);
        in.skip(skip);
        for (int s = 0; s < subsets; ++s) *column(s) = static_cast<double>(*n);
        pi->valIndex += 1;
        return 0;
    }
};

// Compressed data is walked once, as subset 0, because each block covers every subset. With no
// subsets the result is 0 and nothing is read.
template <class V>
int walk_subsets(const Plan& plan, V& v, int subsets, bool compressed) {
    int last = 0;
    int n = compressed ? (subsets > 0 ? 1 : 0) : subsets;
    for (int si = 0; si < n; ++si) {
        last = vorenk::walk_items(plan, 0, plan.items.size(), v, si);
        if (last < BUFR_SKIP) return last;
    }
    return last;
}

}  // namespace

extern "C" {

int count(BufrMessage* pmsginfo, ParseInfo* pparseInfo) {
    if (pmsginfo == nullptr || pparseInfo == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pmsginfo or pdes\n", LOG_E);
    }
    Section3Info* s3 = &pmsginfo->sec3;
    Section4Info* s4 = &pmsginfo->sec4;
    int subsets = s3->subsetCount > 0 ? s3->subsetCount : 0;
    // At least one int is allocated, so a message with no subsets still gets an array.
    s4->subsetValsCount = static_cast<int*>(calloc(subsets > 0 ? subsets : 1, sizeof(int)));
    if (s4->subsetValsCount == nullptr) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL,
                            "%s ALLOCATE_MEMORY_FAIL pmsginfo->sec4.subsetValsCount\n", LOG_E);
    }
    // The counts are zeroed first, so a failed sizing leaves zero counts behind.
    s4->valuesCount = 0;
    s4->cvalsCount = 0;
    // The plan lent in the parse info is used when there is one; otherwise one is built for this
    // call.
    const vorenk::PlanRef ref(&pmsginfo->sec3, static_cast<const Plan*>(pparseInfo->plan));
    if (ref.status() < BUFR_SKIP) return ref.status();

    bool compressed = s3->compress != 0;
    CountVisitor v(pmsginfo, pparseInfo, s4->subsetValsCount);
    int r = walk_subsets(ref.get(), v, subsets, compressed);
    pparseInfo->curBits = v.bits();
    // kdlen grows by the number of delayed factors read, even when the walk fails.
    s4->kdlen += v.factors;
    if (r < BUFR_SKIP) return r;

    uint64_t values = v.values, texts = v.texts, textBytes = v.textBytes;
    if (compressed) {
        // The compressed totals were for one subset, so they are scaled up to all subsets.
        values *= static_cast<uint64_t>(subsets);
        texts *= static_cast<uint64_t>(subsets);
        textBytes *= static_cast<uint64_t>(subsets);
        if (subsets > 0) {
            // Every subset gets subset 0's element slots plus one per factor. The cap keeps the
            // int cast in range.
            uint64_t first = static_cast<uint64_t>(s4->subsetValsCount[0]) + v.factors;
            if (first > 1000000000ULL) first = 1000000001ULL;
            for (int s = 0; s < subsets; ++s) s4->subsetValsCount[s] = static_cast<int>(first);
        }
    }
    // This estimates the bytes needed: one double per value, a pointer plus the two extra bytes
    // per text, and the text octets themselves.
    uint64_t bytes = values * sizeof(double) + texts * (sizeof(char*) + 2) + textBytes;
    // The budget is 64 bytes per bit of section 4. For example, a data_length of 1000 gives
    // 512000, which is then raised to the 256 MiB floor.
    uint64_t budget = static_cast<uint64_t>(pparseInfo->data_length > 0 ? pparseInfo->data_length : 0) * 8 * 64;
    if (budget < kMinBudgetBytes) budget = kMinBudgetBytes;
    // These limits keep valuesCount and cvalsCount within the int range.
    if (values > 1000000000ULL || texts > 1000000000ULL || bytes > budget) {
        return vorenk::fail(BUFR_E_VALUES_TOO_MANY, "%s VALUES_TOO_MANY %llu\n", LOG_E,
                            static_cast<unsigned long long>(values));
    }
    s4->valuesCount = static_cast<int>(values);
    s4->cvalsCount = static_cast<int>(texts);
    return r;
}

int parse_data(BufrMessage* pmsginfo, ParseInfo* pparseInfo) {
    if (pmsginfo == nullptr || pparseInfo == nullptr) return BUFR_E_NULL_POINTER;
    Section3Info* s3 = &pmsginfo->sec3;
    Section4Info* s4 = &pmsginfo->sec4;
    // The indexes restart at 0, since parse_data runs after count and fills the arrays sized from
    // count's totals.
    pparseInfo->valIndex = pparseInfo->cvalIndex = pparseInfo->curBits = 0;
    if (s4->valuesCount > 1000000000 || s4->valuesCount < 0 || s4->cvalsCount < 0) {
        return vorenk::fail(BUFR_E_VALUES_TOO_MANY, "%s VALUES_TOO_MANY %d\n", LOG_E,
                            s4->valuesCount);
    }
    // At least one double is allocated, even for a message with no values.
    s4->values = static_cast<double*>(calloc(s4->valuesCount > 0 ? s4->valuesCount : 1, sizeof(double)));
    if (s4->values == nullptr) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL,
                            "%s ALLOCATE_MEMORY_FAIL pmsginfo->sec4.values\n", LOG_E);
    }
    // When there is no text, cvals is left as it is; store_text refuses a null cvals.
    if (s4->cvalsCount >= 1) {
        s4->cvals = static_cast<char**>(calloc(s4->cvalsCount, sizeof(char*)));
        if (s4->cvals == nullptr) {
            return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL,
                                "%s ALLOCATE_MEMORY_FAIL pmsginfo->sec4.cvals\n", LOG_E);
        }
    }
    const vorenk::PlanRef ref(&pmsginfo->sec3, static_cast<const Plan*>(pparseInfo->plan));
    if (ref.status() < BUFR_SKIP) return ref.status();
    int subsets = s3->subsetCount > 0 ? s3->subsetCount : 0;
    int r;
    // The decoder is chosen by the compress flag. In both cases curBits gets the bits consumed.
    if (s3->compress == 0) {
        PlainDecoder d(pmsginfo, pparseInfo);
        r = walk_subsets(ref.get(), d, subsets, false);
        pparseInfo->curBits = d.bits();
    } else {
        CompressedDecoder d(pmsginfo, pparseInfo);
        r = walk_subsets(ref.get(), d, subsets, true);
        pparseInfo->curBits = d.bits();
    }
    return r;
}

}  // extern "C"
