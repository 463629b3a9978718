/*
 * libvorenk: message encoding.
 *
 * bufrenc turns a BufrMessage into the octets of one BUFR message (editions
 * 2, 3 and 4 are written; section 2 never is; section 3 always uncompressed),
 * optionally inside the WMO bulletin envelope. The values are walked with the
 * library's section-4 walk (vorenk::walk_sec4, over the one plan that the
 * sizing walk also uses) and packed MSB-first into one zero-filled buffer of
 * exactly the encoded length.
 *
 * How records are written and when they are refused:
 *
 * - Editions 2, 3 and 4 are written; any other edition, and a message of no
 *   subset, is refused.
 * - Section 1 is written in the layout the decoder reads (section1.h): the
 *   18-octet layout for editions 2 and 3 (edition 3 with its sub-centre in
 *   octet 5; octets after 17 are written as 0), for edition 4 the 22-octet
 *   layout, or the general 23-octet layout when ksec1[0] is 23 or more.
 * - Editions 2 and 3 get an even number of octets in sections 1 to 4: a
 *   section of odd length ends with one zero pad octet.
 * - A length that does not fit its field, a structural value that cannot be
 *   written (section-1 fields, subset count, observed flag, descriptors,
 *   envelope numbers and texts, replication factors), and a message record
 *   whose counts do not agree with its arrays fail with a status below -5,
 *   one LOG_E log line, *pbufr NULL and *pbufrlen 0. Data values of section 4
 *   (and associated fields) outside their field are written as missing (all
 *   ones) with a LOG_W ENC_DATA_OUT_OF_RANGE line and the message is still
 *   written; a text longer than its field is cut to the field with the same
 *   warning.
 * - Before anything is written the whole walk is checked and sized by
 *   count_len_s4, a visitor of the same traversal (plan.h) that the library
 *   walk process_bufrsec4_helper uses, with every index, count, width and
 *   cast checked. Only a record that passes is handed to the library walk for
 *   writing, and every bit write is still bounded by the buffer. A damaged
 *   record gives a status, never a crash: -11 (NULL arrays), -13 (an index
 *   past values or cvals), -24 (a descriptor that cannot be written), -25/-26
 *   (no or too many descriptors) or -30 (everything else). What C cannot
 *   check stays the caller's promise: valuesCount, cvalsCount, codeCount and
 *   subsetCount do not exceed the arrays they count, and each text holds the
 *   octets its length says.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bufr.h"
#include "log.h"
#include "plan.h"
#include "section1.h"
#include "units.h"

namespace {

constexpr int kMax24 = 0xFFFFFF;        /* largest 24-bit length */
constexpr int kFail = BUFR_E_MALFORMED; /* -30: cannot be written */
constexpr int kMaxFactor = 100000;      /* the decoder's delayed-replication limit */
constexpr int64_t kMaxSec4Bits = static_cast<int64_t>(kMax24 - 4) * 8;
constexpr double kMissingAlt = 2.7e27;

/* ------------------------------------------------------------------------ */
/* Bit writer: every write is bounded by the buffer.                         */

/* Writes the low `width` bits of `data`, most significant first, at bit
 * position `cbits` of `b` (capacity `capBits` bits) by OR-ing them into the
 * zeroed buffer. Returns false when the field would leave the buffer. */
bool put_bits(unsigned char* b, int64_t capBits, int64_t cbits, int width, uint64_t data) {
    if (b == nullptr || width < 0 || width > 64 || cbits < 0 || cbits + width > capBits) {
        return false;
    }
    for (int i = width - 1; i >= 0; --i, ++cbits) {
        if ((data >> i) & 1u) b[cbits >> 3] |= static_cast<unsigned char>(0x80u >> (cbits & 7));
    }
    return true;
}

uint64_t all_ones(int width) {
    return width >= 64 ? ~uint64_t{0} : ((uint64_t{1} << width) - 1);
}

/* filldata: `data` below 0 or above 2^width - 1 is written as all
 * ones and gives -1; a write outside the buffer gives kFail. */
int filldata(unsigned char* b, int64_t capBits, int64_t cbits, int width, int64_t data) {
    int r = 0;
    uint64_t raw;
    if (data < 0 || static_cast<uint64_t>(data) > all_ones(width)) {
        raw = all_ones(width);
        r = -1;
    } else {
        raw = static_cast<uint64_t>(data);
    }
    return put_bits(b, capBits, cbits, width, raw) ? r : kFail;
}

/* fillchar: `len` octets of text at bit position `cbits` (octet
 * aligned or not); the rest of the `width`/8-octet field stays zero. The text
 * is cut to the field. */
int fillchar(unsigned char* b, int64_t capBits, int64_t cbits, int width,
             const unsigned char* datastring, int len) {
    int room = width / 8;
    if (len > room) len = room;
    if (len < 0 || datastring == nullptr) len = 0;
    if (cbits < 0 || cbits + width > capBits) return kFail;
    for (int i = 0; i < len; ++i) {
        if (!put_bits(b, capBits, cbits + 8 * static_cast<int64_t>(i), 8, datastring[i]))
            return kFail;
    }
    return 0;
}

/* Octet writer over the sized buffer, for sections 0 to 3, 5 and the
 * envelope. */
class OctetWriter {
public:
    OctetWriter(unsigned char* buf, size_t cap) : buf_(buf), cap_(cap) {}
    bool put(uint64_t v, int octets) {
        if (octets < 0 || pos_ + static_cast<size_t>(octets) > cap_) return false;
        for (int i = octets - 1; i >= 0; --i)
            buf_[pos_++] = static_cast<unsigned char>(v >> (8 * i));
        return true;
    }
    bool put_text(const char* s, size_t n) {
        if (pos_ + n > cap_) return false;
        memcpy(buf_ + pos_, s, n);
        pos_ += n;
        return true;
    }
    bool put_at(size_t at, uint64_t v, int octets) {
        if (at + static_cast<size_t>(octets) > cap_) return false;
        for (int i = octets - 1; i >= 0; --i) buf_[at++] = static_cast<unsigned char>(v >> (8 * i));
        return true;
    }
    bool skip_to(size_t at) {
        if (at > cap_ || at < pos_) return false;
        pos_ = at;
        return true;
    }
    size_t pos() const { return pos_; }
    unsigned char* data() const { return buf_; }

private:
    unsigned char* buf_;
    size_t cap_;
    size_t pos_ = 0;
};

/* ------------------------------------------------------------------------ */
/* Checks of the record.                                                     */

std::string safe_code(const DescriptorItem* p) {
    return std::string(p->code, strnlen(p->code, 7));
}

/* Editions 2 and 3 want an even number of octets in sections 1 to 4: the
 * length of a section with its pad octet (a zero at its end). */
int64_t padded(int edition, int64_t len) {
    return edition < 4 && (len & 1) != 0 ? len + 1 : len;
}

/* Everything of sections 0, 1 and 3 and of the envelope that must fit its
 * field; a value that does not fit fails the whole message. Logs one LOG_E
 * line and returns a failure code, or 0. */
int check_structure(BufrMessage* m, int headLen) {
    const int edition = m->ksec0[2];
    if (edition < 2 || edition > 4) {
        return vorenk::fail(kFail, "%s EDITION_NOT_SUPPORTED %d\n", LOG_E, edition);
    }
    const vorenk::Sec1Layout layout = vorenk::sec1_layout(edition, m->ksec1[0]);
    if (m->ksec1[0] > kMax24 - 1 || m->ksec1[0] < layout.size) {
        return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE ksec1[0]:%d\n", LOG_E, m->ksec1[0]);
    }
    for (int i = 1; i < 18; ++i) {
        int width = layout.widths[i];
        if (i == 3 && vorenk::sec1_has_subcentre_octet(edition)) width = 1;
        if (width == 0) continue;
        int64_t top = (int64_t{1} << (8 * width)) - 1;
        if (m->ksec1[i] < 0 || m->ksec1[i] > top) {
            return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE ksec1[%d]:%d\n", LOG_E, i,
                                m->ksec1[i]);
        }
    }
    const Section3Info& s3 = m->sec3;
    if (s3.subsetCount == 0) {
        return vorenk::fail(kFail, "%s SUBSET_COUNT_ZERO\n", LOG_E);
    }
    if (s3.subsetCount < 0 || s3.subsetCount > 0xFFFF) {
        return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE psec3->subsetCount:%d\n", LOG_E,
                            s3.subsetCount);
    }
    if (s3.observe != 0 && s3.observe != 1) {
        return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE psec3->observe:%d\n", LOG_E,
                            s3.observe);
    }
    if (s3.codeCount < 1) {
        return vorenk::fail(BUFR_E_DES_NUM_LE0, "%s DES_NUM_LE0\n", LOG_E);
    }
    if (s3.codeCount > 5000) {
        return vorenk::fail(BUFR_E_DES_NUM_TOO_MANY, "%s DES_NUM_TOO_MANY\n", LOG_E);
    }
    if (s3.originDescriptors == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec3->originDescriptors\n",
                            LOG_E);
    }
    for (int i = 0; i < s3.codeCount; ++i) {
        const char* d = s3.originDescriptors + static_cast<size_t>(i) * 7;
        int v = vorenk::is_six_digits(d) ? atoi(d) : -1;
        if (v < 0 || v / 100000 > 3 || (v / 1000) % 100 > 63 || v % 1000 > 255) {
            return vorenk::fail(BUFR_E_WRONG_DESCRIPTOR, "%s WRONG_DESCRIPTOR %s\n", LOG_E,
                                std::string(d, strnlen(d, 7)).c_str());
        }
    }
    if (headLen > 0) {
        const HeadInfo* h = m->phead;
        if (h->format < 0 || h->format > 99) {
            return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE phead->format:%d\n", LOG_E,
                                h->format);
        }
        if (h->seqnum < 0 || h->seqnum > 99999) {
            return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE phead->seqnum:%d\n", LOG_E,
                                h->seqnum);
        }
        struct {
            const unsigned char* s;
            size_t room;
            const char* name;
        } texts[] = {{h->ttaaii, 6, "ttaaii"},
                     {h->cccc, 4, "cccc"},
                     {h->yygg, 6, "yygg"},
                     {h->bbb, 3, "bbb"}};
        for (const auto& t : texts) {
            if (strnlen(reinterpret_cast<const char*>(t.s), t.room + 1) > t.room) {
                return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE phead->%s\n", LOG_E, t.name);
            }
        }
    }
    return 0;
}

/* ------------------------------------------------------------------------ */
/* Sec4Sizing: the sizing walk, with every check the writing walk relies on. */

/* Checks what the shared plan does not: every item's code is six digits and
 * its unit and describe end inside their fields, so that nothing reads past
 * an item. The list is bounded against loops. */
int check_items(const Section3Info& s3) {
    size_t n = 0;
    for (const DescriptorItem* p = s3.pdescriptorHead; p != nullptr; p = p->next) {
        if (++n > static_cast<size_t>(MAX_EXPANDED_ITEMS)) {
            return vorenk::fail(kFail, "%s EXPANDED_LIST_TOO_LONG %zu\n", LOG_E, n);
        }
        if (!vorenk::is_six_digits(p->code)) {
            return vorenk::fail(BUFR_E_WRONG_DESCRIPTOR, "%s WRONG_DESCRIPTOR %s\n", LOG_E,
                                safe_code(p).c_str());
        }
        if (strnlen(p->unit, sizeof p->unit) >= sizeof p->unit ||
            strnlen(p->describe, sizeof p->describe) >= sizeof p->describe) {
            return vorenk::fail(kFail, "%s ENC_BAD_ITEM %s unit or describe\n", LOG_E, p->code);
        }
    }
    return 0;
}

/* Visitor of vorenk::walk_items (the traversal that process_bufrsec4_helper
 * also uses): follows the running value index of the writing walk, checks
 * every slot the writer will read and counts the bits it will write. */
class Sec4Sizing {
public:
    explicit Sec4Sizing(const Section4Info& s4) : s4_(s4) {}

    int element(const vorenk::PlanItem& it, int si) {
        const DescriptorItem* p = it.des;
        const int64_t count = s4_.valuesCount;
        if (vi_ < 0 || vi_ > count - 1)
            return fail_item(BUFR_E_OUT_OF_ARRAY_INDEX, "OUT_OF_ARRAY_INDEX values", p, si);
        if (it.infrowidth > 0) {
            ++vi_;
            if (vi_ > count - 1) {
                return fail_item(BUFR_E_OUT_OF_ARRAY_INDEX, "OUT_OF_ARRAY_INDEX Additional field",
                                 p, si);
            }
        }
        if (it.kind == vorenk::ItemKind::Text) {
            if (s4_.cvals == nullptr)
                return fail_item(BUFR_E_NULL_POINTER, "NULL_POINTER cvals", p, si);
            int k = 0, len = 0;
            if (!vorenk::text_of_slot(s4_.values[vi_], s4_.cvalsCount, &k, &len)) {
                return fail_item(BUFR_E_OUT_OF_ARRAY_INDEX, "OUT_OF_ARRAY_INDEX cvals", p, si);
            }
            if (s4_.cvals[k] == nullptr) {
                return fail_item(BUFR_E_NULL_POINTER, "NULL_POINTER cvals[k]", p, si);
            }
        }
        ++vi_;
        return add_bits(it.width + it.infrowidth);
    }

    int factor(const vorenk::PlanItem& it, int si, long long* count) {
        const DescriptorItem* p = it.des;
        if (vi_ < 0 || vi_ > static_cast<int64_t>(s4_.valuesCount) - 1) {
            return fail_item(BUFR_E_OUT_OF_ARRAY_INDEX, "OUT_OF_ARRAY_INDEX values", p, si);
        }
        double f = s4_.values[vi_];
        /* The factor is written in `width` bits and read back as the
         * repetition count: it must fit and be one the decoder accepts. */
        if (!(f >= 0.0 && f <= static_cast<double>(all_ones(it.width)) && f <= kMaxFactor)) {
            return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE %d %s factor %d\n", LOG_E, si,
                                safe_code(p).c_str(), vorenk::to_int_clamped(f));
        }
        *count = static_cast<long long>(f);
        ++vi_;
        return add_bits(it.width);
    }

    int skip_static(const vorenk::PlanItem&, long long, int) { return 0; }

    int64_t index() const { return vi_; }
    int64_t bits() const { return bits_; }

private:
    int add_bits(int64_t n) {
        bits_ += n;
        if (bits_ > kMaxSec4Bits) {
            return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE Length of sec4:>%d\n", LOG_E,
                                kMax24);
        }
        return 0;
    }
    int fail_item(int code, const char* what, const DescriptorItem* p, int si) {
        return vorenk::fail(code, "%s %s %d %s\n", LOG_E, what, si, safe_code(p).c_str());
    }

    const Section4Info& s4_;
    int64_t vi_ = 0;
    int64_t bits_ = 0;
};

/* count_len_s4: over the plan of the checked list (check_items), the
 * number of data bits of section 4, or a
 * failure code (logged). Also requires that each subset holds exactly
 * subsetValsCount[si] values: the writing walk runs the value index on from
 * subset to subset, every reader of the result starts each subset from
 * subsetValsCount, and they agree only then. */
int count_len_s4(const Section4Info& s4, const Section3Info& s3, const vorenk::Plan& plan,
                 int64_t* bits) {
    int r = 0;
    if (s3.subsetCount > 0) {
        if (s4.values == nullptr) {
            return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec4.values\n", LOG_E);
        }
        if (s4.subsetValsCount == nullptr) {
            return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER psec4.subsetValsCount\n",
                                LOG_E);
        }
    }
    Sec4Sizing sizing(s4);
    for (int si = 0; si < s3.subsetCount; ++si) {
        const int64_t begin = sizing.index();
        r = vorenk::walk_items(plan, 0, plan.items.size(), sizing, si);
        if (r < BUFR_SKIP) return r;
        if (sizing.index() - begin != s4.subsetValsCount[si]) {
            return vorenk::fail(kFail, "%s ENC_SUBSET_VALUES_MISMATCH %d %d %lld\n", LOG_E, si,
                                s4.subsetValsCount[si],
                                static_cast<long long>(sizing.index() - begin));
        }
    }
    *bits = sizing.bits();
    return 0;
}

/* ------------------------------------------------------------------------ */
/* Section writers.                                                          */

/* Cursor of the section-4 writer, with the room of its buffer. */
struct EncSec4Args {
    int64_t curBits;
    unsigned char* pcur;
    int64_t capBits;
    int status; /* first failure met, or 0 */
};

/* ProcessSec4 callback: writes one value. */
int bufrenc_s4_pro(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes, int si,
                   void* pother) {
    EncSec4Args* a = static_cast<EncSec4Args*>(pother);
    int r = 0;
    if (vorenk::is_replication(pdes)) {
        /* Delayed replication factor (checked by count_len_s4). */
        int w =
            filldata(a->pcur, a->capBits, a->curBits, pdes->width, static_cast<int64_t>(value[0]));
        if (w == kFail) {
            a->status = kFail;
            return kFail;
        }
        a->curBits += pdes->width;
        return 0;
    }
    if (n >= 2) {
        double av = value[0];
        int64_t assoc = (av >= 0.0 && av <= 4294967295.0) ? static_cast<int64_t>(av) : -1;
        int w = filldata(a->pcur, a->capBits, a->curBits, pdes->infrowidth, assoc);
        if (w == kFail) {
            a->status = kFail;
            return kFail;
        }
        if (w == -1) {
            WriteLog("%s ENC_DATA_OUT_OF_RANGE %d %s %d Additional field\n", LOG_W, si,
                     safe_code(pdes).c_str(), vorenk::to_int_clamped(av));
            r = -1;
        }
        a->curBits += pdes->infrowidth;
    }
    if (cval != nullptr) {
        int room = pdes->width / 8;
        if (cvallen > room) {
            WriteLog("%s ENC_DATA_OUT_OF_RANGE %d %s text of %d octets cut to %d\n", LOG_W, si,
                     safe_code(pdes).c_str(), cvallen, room);
            r = -1;
        }
        if (fillchar(a->pcur, a->capBits, a->curBits, pdes->width,
                     reinterpret_cast<const unsigned char*>(cval), cvallen) == kFail) {
            a->status = kFail;
            return kFail;
        }
    } else {
        double v = value[n >= 2 ? 1 : 0];
        double top = std::ldexp(1.0, pdes->width) - 1.0;
        int64_t raw;
        bool missing = std::fabs(v - top) < 1e-5 || std::fabs(v - kMissingAlt) < 1e-5;
        bool bad = false;
        if (missing) {
            raw = static_cast<int64_t>(all_ones(pdes->width));
        } else {
            double scaled = std::pow(10.0, pdes->power) * v;
            scaled = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
            if (!(std::fabs(scaled) < 9.0e15)) {
                bad = true;
                raw = -1;
            } else {
                raw = static_cast<int64_t>(scaled) - pdes->base;
            }
        }
        int w = filldata(a->pcur, a->capBits, a->curBits, pdes->width, raw);
        if (w == kFail) {
            a->status = kFail;
            return kFail;
        }
        if (w == -1) {
            if (bad) {
                WriteLog("%s ENC_DATA_OUT_OF_RANGE %d %s %g\n", LOG_W, si, safe_code(pdes).c_str(),
                         v);
            } else {
                WriteLog("%s ENC_DATA_OUT_OF_RANGE %d %s %lld\n", LOG_W, si,
                         safe_code(pdes).c_str(), static_cast<long long>(raw));
            }
            r = -1;
        }
    }
    a->curBits += pdes->width;
    return r;
}

const char* as_text(const unsigned char* s) {
    return reinterpret_cast<const char*>(s);
}

/* Envelope head; returns its length. */
int bufrenc_head(OctetWriter& w, const HeadInfo* ph) {
    char text[64];
    bool hasBbb = ph->bbb[0] != '\0';
    int n = snprintf(text, sizeof text, "%08d%02d\x01\r\r\n%05d\r\r\n", 0, ph->format, ph->seqnum);
    if (n != 22 || !w.put_text(text, 22)) return kFail;
    if (hasBbb) {
        n = snprintf(text, sizeof text, "%6s %4s %6s %3s\r\r\n", as_text(ph->ttaaii),
                     as_text(ph->cccc), as_text(ph->yygg), as_text(ph->bbb));
    } else {
        n = snprintf(text, sizeof text, "%6s %4s %6s\r\r\n", as_text(ph->ttaaii), as_text(ph->cccc),
                     as_text(ph->yygg));
    }
    int want = hasBbb ? 25 : 21;
    if (n != want || !w.put_text(text, static_cast<size_t>(n))) return kFail;
    return 22 + n;
}

int bufrenc_s0(OctetWriter& w, const int* sec0) {
    if (!w.put_text("BUFR", 4) || !w.put(0, 3) || !w.put(static_cast<uint64_t>(sec0[2]), 1)) {
        return kFail;
    }
    return 0;
}

int bufrenc_s1(OctetWriter& w, const BufrMessage* m) {
    const int edition = m->ksec0[2];
    const vorenk::Sec1Layout layout = vorenk::sec1_layout(edition, m->ksec1[0]);
    const int64_t len = padded(edition, m->ksec1[0]);
    size_t start = w.pos();
    if (!w.put(static_cast<uint64_t>(len), 3)) return kFail;
    for (int i = 1; i < 18; ++i) {
        if (layout.widths[i] > 0 &&
            !w.put(static_cast<uint64_t>(m->ksec1[i]), layout.widths[i])) {
            return kFail;
        }
        if (i == 1 && layout.octet5) {
            uint64_t octet5 = vorenk::sec1_has_subcentre_octet(edition)
                                  ? static_cast<uint64_t>(m->ksec1[3]) : 0;
            if (!w.put(octet5, 1)) return kFail;
        }
    }
    return w.skip_to(start + static_cast<size_t>(len)) ? 0 : kFail;
}

int bufrenc_s3(OctetWriter& w, const Section3Info& s3, int edition) {
    const int64_t len = padded(edition, 7 + 2 * static_cast<int64_t>(s3.codeCount));
    const size_t start = w.pos();
    if (!w.put(static_cast<uint64_t>(len), 3) || !w.put(0, 1) ||
        !w.put(static_cast<uint64_t>(s3.subsetCount), 2) || !w.put(s3.observe ? 0x80u : 0u, 1)) {
        return kFail;
    }
    for (int i = 0; i < s3.codeCount; ++i) {
        int d = atoi(s3.originDescriptors + static_cast<size_t>(i) * 7);
        int f = d / 100000, x = (d / 1000) % 100, y = d % 1000;
        if (!w.put(static_cast<uint64_t>((f << 6) | x), 1) || !w.put(static_cast<uint64_t>(y), 1)) {
            return kFail;
        }
    }
    return w.skip_to(start + static_cast<size_t>(len)) ? 0 : kFail;
}

int bufrenc_s4(OctetWriter& w, BufrMessage* m, int64_t bits, const vorenk::Plan& plan) {
    size_t start = w.pos();
    int64_t octets = (bits + 7) / 8;
    const int64_t len = padded(m->ksec0[2], octets + 4);
    if (!w.put(static_cast<uint64_t>(len), 3) || !w.put(0, 1)) return kFail;
    EncSec4Args args = {0, w.data() + w.pos(), octets * 8, 0};
    int r = vorenk::walk_sec4(&m->sec4, &m->sec3, bufrenc_s4_pro, &args, false, &plan);
    if (r < BUFR_SKIP) return r;
    if (args.status != 0) return args.status;
    if (args.curBits != bits) {
        return vorenk::fail(kFail, "%s ENC_SEC4_LENGTH_MISMATCH %lld %lld\n", LOG_E,
                            static_cast<long long>(args.curBits), static_cast<long long>(bits));
    }
    return w.skip_to(start + static_cast<size_t>(len)) ? 0 : kFail;
}

int bufrenc_s5(OctetWriter& w, size_t bufrBegin) {
    if (!w.put_text("7777", 4)) return kFail;
    size_t len = w.pos() - bufrBegin;
    return w.put_at(bufrBegin + 4, len, 3) ? 0 : kFail;
}

int bufrenc_tail(OctetWriter& w) {
    if (!w.put_text("\r\r\n\x03", 4)) return kFail;
    char digits[16];
    snprintf(digits, sizeof digits, "%08d", static_cast<int>(w.pos() - 10));
    memcpy(w.data(), digits, 8);
    return 0;
}

struct FreeDeleter {
    void operator()(unsigned char* p) const { free(p); }
};

}  // namespace

extern "C" {

VORENK_API int bufrenc(BufrMessage* pbufrmsg, unsigned char** pbufr, int* pbufrlen) {
    if (pbufr != nullptr) *pbufr = nullptr;
    if (pbufrlen != nullptr) *pbufrlen = 0;
    if (pbufrmsg == nullptr || pbufr == nullptr || pbufrlen == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pbufrmsg or pbufr or pbufrlen\n",
                            LOG_E);
    }
    BufrMessage* m = pbufrmsg;
    const int headLen = m->phead == nullptr ? 0 : (m->phead->bbb[0] != '\0' ? 47 : 43);

    m->ksec1[5] = 0; /* section 2 is never written */
    m->sec3.compress = 0;
    int r = check_structure(m, headLen);
    if (r != 0) return r;

    if (m->sec3.pdescriptorHead == nullptr) {
        r = parse_code2(&m->sec3, &m->ksec1[9]);
        if (r < BUFR_SKIP) return r;
    }

    r = check_items(m->sec3);
    if (r != 0) return r;
    /* One plan for the sizing and the writing walk. */
    const vorenk::PlanRef plan(&m->sec3, nullptr);
    if (plan.status() < BUFR_SKIP) return plan.status();
    int64_t bits = 0;
    r = count_len_s4(m->sec4, m->sec3, plan.get(), &bits);
    if (r != 0) return r;

    const int edition = m->ksec0[2];
    const int64_t sec4Len = padded(edition, (bits + 7) / 8 + 4);
    const int64_t bufrLen = 8 + padded(edition, m->ksec1[0]) +
                            padded(edition, 7 + 2 * static_cast<int64_t>(m->sec3.codeCount)) +
                            sec4Len + 4;
    if (bufrLen > kMax24) {
        return vorenk::fail(kFail, "%s ENC_DATA_OUT_OF_RANGE Length of BUFR:%lld\n", LOG_E,
                            static_cast<long long>(bufrLen));
    }
    const int64_t total = bufrLen + (headLen > 0 ? headLen + 4 : 0);

    std::unique_ptr<unsigned char, FreeDeleter> buf(
        static_cast<unsigned char*>(calloc(static_cast<size_t>(total), 1)));
    if (!buf) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL, "%s ALLOCATE_MEMORY_FAIL *pbufr\n", LOG_W);
    }
    OctetWriter w(buf.get(), static_cast<size_t>(total));
    if (headLen > 0 && bufrenc_head(w, m->phead) != headLen) return kFail;
    const size_t bufrBegin = w.pos();
    if ((r = bufrenc_s0(w, m->ksec0)) != 0) return r;
    if ((r = bufrenc_s1(w, m)) != 0) return r;
    if ((r = bufrenc_s3(w, m->sec3, m->ksec0[2])) != 0) return r;
    if ((r = bufrenc_s4(w, m, bits, plan.get())) != 0) return r;
    if ((r = bufrenc_s5(w, bufrBegin)) != 0) return r;
    if (headLen > 0 && (r = bufrenc_tail(w)) != 0) return r;
    if (w.pos() != static_cast<size_t>(total)) {
        return vorenk::fail(kFail, "%s ENC_LENGTH_MISMATCH %lld %lld\n", LOG_E,
                            static_cast<long long>(w.pos()), static_cast<long long>(total));
    }
    *pbufrlen = static_cast<int>(total);
    *pbufr = buf.release();
    return 0;
}

VORENK_API int bufrenc_file(BufrMessage* pbufrmsg, const char* output) {
    if (output == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER output\n", LOG_E);
    }
    unsigned char* raw = nullptr;
    int len = 0;
    int r = bufrenc(pbufrmsg, &raw, &len);
    std::unique_ptr<unsigned char, FreeDeleter> buf(raw);
    if (r < BUFR_SKIP) {
        WriteLog("%s ENC_FILE %s\n", LOG_E, output);
        return r;
    }
    FILE* fp = fopen(output, "wb");
    if (fp == nullptr) {
        return vorenk::fail(BUFR_E_OPEN_FILE_FAIL, "%s OPEN_FILE_FAIL %s\n", LOG_E, output);
    }
    size_t written = fwrite(buf.get(), 1, static_cast<size_t>(len), fp);
    int closed = fclose(fp);
    if (written != static_cast<size_t>(len) || closed != 0) {
        remove(output);
        return vorenk::fail(BUFR_E_OPEN_FILE_FAIL, "%s WRITE_FILE_FAIL %s\n", LOG_E, output);
    }
    WriteLog("%s ENC_FILE %s\n", LOG_I, output);
    return r;
}

VORENK_API char get_A2(const double* latlon) {
    if (latlon == nullptr) return '\0';
    const double s = latlon[0], n = latlon[1], w = latlon[2], e = latlon[3];
    auto in = [w, e](double a, double b) { return w > a && e <= b; };
    if (s > 0 && n <= 90) {
        if (in(-90, 0)) return 'A';
        if (in(-180, -90)) return 'B';
        if (in(90, 180)) return 'C';
        if (in(0, 90)) return 'D';
        if (in(-180, -45)) return 'T';
        return 'N';
    }
    if (s >= -90 && n <= 0) {
        if (in(-90, 0)) return 'I';
        if (in(-180, -90)) return 'J';
        if (in(90, 180)) return 'K';
        if (in(0, 90)) return 'L';
        return 'S';
    }
    if (s >= -23.5 && n <= 23.5) {
        if (in(-90, 0)) return 'E';
        if (in(-180, -90)) return 'F';
        if (in(90, 180)) return 'G';
        if (in(0, 90)) return 'H';
        return 'X';
    }
    return 'X';
}

}  // extern "C"
