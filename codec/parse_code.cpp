// Descriptor expansion: turns the descriptors of section 3 into the expanded
// item list, applying the data description operators on the way.
#include <stdlib.h>
#include <string.h>

#include "bufrdec.h"
#include "log.h"
#include "parse_code.h"
#include "units.h"

namespace {

// Cursor positions are byte offsets into a descriptor array, so stepping over one descriptor adds
// 7, and a list of n descriptors ends at offset n * 7.
constexpr int kDesLen = 7;  // "FXXYYY" plus NUL

bool is_text_unit(const char* unit) { return vorenk::unit_class(unit) == vorenk::UnitClass::Text; }

// The cursor's pcur is a byte offset into plist, so this points at the current descriptor text.
// Callers must keep pcur below pend, since nothing here checks it.
const char* code_at(const code_pointer* p) { return p->plist + p->pcur; }

DescriptorItem* new_item() {
    // Zero-filled, so code, unit and describe start NUL-terminated and every numeric field not set
    // later stays 0. The caller turns a NULL result into BUFR_E_ALLOCATE_MEMORY_FAIL.
    DescriptorItem* d = static_cast<DescriptorItem*>(calloc(1, sizeof(DescriptorItem)));
    if (d == nullptr) WriteLog("%s ALLOCATE_MEMORY_FAIL pdes\n", LOG_E);
    return d;
}

// Appends an item, refusing lists that grow past what any real message needs.
int append_item(DescriptorItem* d, Section3Info* psec3) {
    // The limit is checked before inserting, so a list never holds more than MAX_EXPANDED_ITEMS. A
    // refused item is freed here, so callers must not touch d after a failing return.
    if (psec3->descriptorCount >= MAX_EXPANDED_ITEMS) {
        WriteLog("%s EXPANDED_LIST_TOO_LONG %d\n", LOG_E, psec3->descriptorCount);
        free(d);
        return BUFR_E_MALFORMED;
    }
    insert_into_descriptor_list(d, psec3);
    return 0;
}

int check_width(const DescriptorItem* d) {
    // Text units and numeric units are judged by different width rules, so the unit class decides
    // which rule applies.
    if (!vorenk::field_width_ok(is_text_unit(d->unit), d->width, d->infrowidth)) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s WIDTH_OUT_OF_RANGE %s %d %d\n", LOG_E, d->code,
                            d->width, d->infrowidth);
    }
    return 0;
}

// Enters one level of sequence or replication nesting.
int enter(ParseCodeInfo* info, const char* code) {
    // Each successful enter must be matched by a depth decrement once the nested range is done,
    // including on failure paths; otherwise later siblings would see a depth that is too high.
    if (info->depth >= MAX_DES_NESTING) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s DES_NESTING_TOO_DEEP %s\n", LOG_E, code);
    }
    info->depth += 1;
    return 0;
}

// Descriptors handled by one expansion. Sequences may hold sequences several
// times over, so a small table can ask for an exponentially long walk even
// where the walk makes no item (operators only); this bounds the walk. A real
// expansion handles a few descriptors per item it makes.
constexpr long kMaxExpansionSteps = 4L * MAX_EXPANDED_ITEMS;

int count_step(ParseCodeInfo* info, const char* code) {
    // steps is never reset during one expansion; parse_code2 zeroes it at the start. Nested
    // descriptors count too, so at most 800000 descriptors are handled in total.
    if (++info->steps > kMaxExpansionSteps) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s EXPANDED_LIST_TOO_LONG %s\n", LOG_E, code);
    }
    return 0;
}

// Keeps an operator accumulator within a range where no later sum overflows.
bool accumulator_ok(int v) { return v > -100000 && v < 100000; }

int expand_range(code_pointer* local, Section3Info* psec3, int* vernum, ParseCodeInfo* info) {
    // Each callee advances pcur itself. The loop stops at the first error and returns it.
    // Otherwise it returns the last result, so only a warning from the final descriptor reaches
    // the caller. An empty range gives 0.
    int r = 0;
    while (local->pcur < local->pend) {
        r = parse_single_code(local, psec3, vernum, info);
        if (r < BUFR_SKIP) return r;
    }
    return r;
}

}  // namespace

extern "C" {

void insert_into_descriptor_list(DescriptorItem* pdes, Section3Info* psec3) {
    // Null arguments are ignored without a log. next is cleared so that an item copied from
    // another list does not bring that list's followers along.
    if (pdes == nullptr || psec3 == nullptr) return;
    pdes->next = nullptr;
    // A missing head or a missing tail is treated as an empty list, and pdes becomes the head.
    if (psec3->pdescriptorHead == nullptr || psec3->pdescriptorTail == nullptr) {
        psec3->pdescriptorHead = pdes;
    } else {
        psec3->pdescriptorTail->next = pdes;
    }
    psec3->pdescriptorTail = pdes;
    psec3->descriptorCount += 1;
}

int copy_info_to_descriptor(BItem* pb, DescriptorItem* p, ParseCodeInfo* pparse) {
    if (pparse == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pparse\n", LOG_E);
    }
    if (pb == nullptr || p == nullptr) return BUFR_E_NULL_POINTER;
    // Table codes are not assumed to be terminated, so exactly six characters are copied and the
    // NUL is added here.
    memcpy(p->code, pb->code, 6);
    p->code[6] = '\0';
    size_t ul = strnlen(pb->unit, sizeof p->unit - 1);
    memcpy(p->unit, pb->unit, ul);
    p->unit[ul] = '\0';
    size_t dl = strnlen(pb->emean, sizeof pb->emean - 1);
    memcpy(p->describe, pb->emean, dl);
    p->describe[dl] = '\0';
    // Only Plain units take the 202/207 scale change and the 201/207 width change. Text and other
    // classes keep their table values, apart from the 206 and 208 overrides below.
    const vorenk::UnitClass uc = vorenk::unit_class(pb->unit);
    const bool text = uc == vorenk::UnitClass::Text;
    const bool plain = uc == vorenk::UnitClass::Plain;
    p->power = plain ? pb->power + pparse->poweradd : pb->power;
    long long base = pb->base;
    // The product is formed in long long so that the range check below can catch it. Example:
    // 207003 sets basemultiply to 1000, so a table base of -1024 becomes -1024000.
    if (pparse->flag207 == 1) base *= pparse->basemultiply;
    int width;
    // Priority: a pending 206 width wins over all else, then text units keep their table width,
    // and plain units add widthadd. Example: after 207003, widthadd is 10, so a plain width of 12
    // becomes 22.
    if (pparse->width06 != 0) {
        width = pparse->width06;
    } else if (!plain) {
        width = pb->width;
    } else {
        width = pb->width + pparse->widthadd;
    }
    if (pparse->widthCCITTIA5 != 0 && text) width = pparse->widthCCITTIA5;
    // 206 applies to one element only, so it is cleared whether or not the element used it.
    pparse->width06 = 0;
    p->width = width;
    // 031021 gets no associated field, while every other element takes the width set by 204.
    p->infrowidth = strcmp(p->code, "031021") == 0 ? 0 : pparse->infrowidth;
    if (base < -2147483647LL || base > 2147483647LL || !vorenk::scale_ok(p->power)) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s REFERENCE_OUT_OF_RANGE %s\n", LOG_E, p->code);
    }
    p->base = static_cast<int>(base);
    return check_width(p);
}

int parse_element_code(code_pointer* local, Section3Info* psec3, int* vernum,
                       ParseCodeInfo* info) {
    const char* code = code_at(local);
    // On every failure path the cursor stays on this descriptor; it advances only once the item is
    // in the list.
    BItem* b = find_element_code(code, vernum);
    if (b == nullptr) {
        return vorenk::fail(BUFR_E_ELEDES_NOT_FOUND, "%s ELEDES_NOT_FOUND %s %d %d\n", LOG_E, code,
                            vernum[0], vernum[1]);
    }
    DescriptorItem* d = new_item();
    if (d == nullptr) return BUFR_E_ALLOCATE_MEMORY_FAIL;
    int r = copy_info_to_descriptor(b, d, info);
    if (r < BUFR_SKIP) {
        free(d);
        return r;
    }
    r = append_item(d, psec3);
    // append_item has already freed d on failure, so it is not freed again here.
    if (r < BUFR_SKIP) return r;
    local->pcur += kDesLen;
    return 0;
}

// x counts the descriptors that follow and are replicated, and y is the count, with 0 meaning
// delayed. The item stores x in base, y in power and the factor width in width. Once the group is
// expanded, newwidth holds the number of items the group produced.
int parse_repeat_code(int x, int y, code_pointer* local, Section3Info* psec3, int* vernum,
                      ParseCodeInfo* info) {
    DescriptorItem* d = new_item();
    if (d == nullptr) return BUFR_E_ALLOCATE_MEMORY_FAIL;
    memcpy(d->code, code_at(local), 6);
    local->pcur += kDesLen;
    int factorWidth = 0;
    if (y == 0) {
        if (local->pcur >= local->pend) {
            WriteLog("%s REPLICATION_OUT_OF_LIST %s\n", LOG_E, d->code);
            free(d);
            return BUFR_E_MALFORMED;
        }
        // The factor descriptor is not added as an item. Only its last three digits select the
        // factor width: for example, 031001 gives 1, which means 8 bits.
        int fd = atoi(code_at(local));
        switch (fd % 1000) {
            case 0: factorWidth = 1; break;
            case 1: factorWidth = 8; break;
            case 2: factorWidth = 16; break;
            default:
                WriteLog("%s delayed repetition factor can't be processed: %06d\n", LOG_E, fd);
                free(d);
                return BUFR_E_MALFORMED;
        }
        local->pcur += kDesLen;
    }
    d->width = factorWidth;
    d->base = x;
    d->power = y;
    // Example: 102000 followed by 031001 leaves pcur at the group start, and groupEnd lies 14
    // bytes further on, at the end of two descriptors.
    int groupEnd = local->pcur + kDesLen * x;
    if (groupEnd > local->pend) {
        WriteLog("%s REPLICATION_OUT_OF_LIST %s\n", LOG_E, d->code);
        free(d);
        return BUFR_E_MALFORMED;
    }
    // The replication item is appended before its members, so it comes before the group's items in
    // the list.
    int r = append_item(d, psec3);
    if (r < BUFR_SKIP) return r;
    r = enter(info, d->code);
    if (r < BUFR_SKIP) return r;
    // The fields are in the order pstart, pend, pcur, plist: the group cursor walks only the
    // replicated descriptors. The group is expanded once, whatever the count.
    code_pointer group = {local->pcur, groupEnd, local->pcur, local->plist};
    local->pcur = groupEnd;
    int before = psec3->descriptorCount;
    r = expand_range(&group, psec3, vernum, info);
    info->depth -= 1;
    // The count includes items from nested groups, and it is set even when the expansion failed.
    d->newwidth = psec3->descriptorCount - before;
    return r;
}

int parse_operator_code(int x, int y, code_pointer* local, Section3Info* psec3,
                        ParseCodeInfo* info) {
    const char* code = code_at(local);
    int r = 0;
    switch (x) {
        // 201 and 202 accumulate y - 128, and y = 0 resets them. Example: 201130 and then 201129
        // leave widthadd at 3.
        case 1:
            if (y == 0) {
                info->widthadd = 0;
            } else {
                info->widthadd += y - 128;
            }
            break;
        case 2:
            if (y == 0) {
                info->poweradd = 0;
            } else {
                info->poweradd += y - 128;
            }
            break;
        case 4:
            info->infrowidth = y;
            break;
        case 5: {
            DescriptorItem* d = new_item();
            if (d == nullptr) return BUFR_E_ALLOCATE_MEMORY_FAIL;
            memcpy(d->code, code, 6);
            // Each y gives one character of 8 bits. The CCITT IA5 unit marks the item as text for
            // the width check and for later readers.
            d->width = 8 * y;
            snprintf(d->unit, sizeof d->unit, "%s", "CCITT IA5");
            r = check_width(d);
            if (r < BUFR_SKIP) {
                free(d);
                return r;
            }
            r = append_item(d, psec3);
            if (r < BUFR_SKIP) return r;
            break;
        }
        case 6:
            info->width06 = y;
            break;
        case 7:
            if (y == 0) {
                info->basemultiply = 1;
                info->poweradd = 0;
                info->widthadd = 0;
                info->flag207 = 0;
            } else {
                if (y > 9) {  // 10^y no longer fits the reference arithmetic
                    return vorenk::fail(BUFR_E_MALFORMED, "%s OPEDES_CANT_PARSE %s\n", LOG_E, code);
                }
                int m = 1;
                for (int i = 0; i < y; ++i) m *= 10;
                info->poweradd += y;
                info->basemultiply = m;
                // Example: y = 2 adds 2 to the scale, multiplies the reference by 100 and adds
                // (22)/3 = 7 bits of width. These add to any 201 or 202 change already in force.
                info->widthadd += (10 * y + 2) / 3;
                info->flag207 = 1;
            }
            break;
        case 8:
            info->widthCCITTIA5 = 8 * y;
            break;
        default: {
            // Operators that carry no data bits are passed over; any other one
            // would make everything after it be misread.
            int d = x * 1000 + y;
            // x * 1000 + y forms the XXYYY value, so 37255 stands for 237255.
            bool neutral = d == 22000 || d == 23000 || d == 24000 || d == 25000 || d == 32000 ||
                           d == 35000 || d == 36000 || d == 37000 || d == 37255;
            if (neutral) {
                WriteLog("%s OPEDES_CANT_PARSE %s\n", LOG_W, code);
                // A warning does not stop expansion: parse_code2 goes on while the result is at
                // least BUFR_SKIP.
                r = BUFR_W_OPEDES_CANT_PARSE;
            } else {
                return vorenk::fail(BUFR_E_MALFORMED, "%s OPEDES_CANT_PARSE %s\n", LOG_E, code);
            }
        }
    }
    // This check runs after every operator, so a run of 201 or 207 operators cannot push the later
    // sums toward overflow.
    if (!accumulator_ok(info->widthadd) || !accumulator_ok(info->poweradd)) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s OPEDES_CANT_PARSE %s\n", LOG_E, code);
    }
    local->pcur += kDesLen;
    return r;
}

int parse_set_code(code_pointer* local, Section3Info* psec3, int* vernum, ParseCodeInfo* info) {
    const char* code = code_at(local);
    // Members are copied into a fresh array of 7-byte texts so that an ordinary cursor can walk
    // them.
    TrunkNode* t = find_set_code(code, vernum);
    if (t == nullptr) {
        return vorenk::fail(BUFR_E_SETDES_NOT_FOUND, "%s SETDES_NOT_FOUND %d %d %s\n", LOG_E,
                            vernum[0], vernum[1], code);
    }
    int r = enter(info, code);
    if (r < BUFR_SKIP) return r;
    int n = t->num > 0 ? t->num : 0;
    char* sub = static_cast<char*>(calloc(static_cast<size_t>(n) + 1, kDesLen));
    if (sub == nullptr) {
        WriteLog("%s ALLOCATE_MEMORY_FAIL psubcode\n", LOG_E);
        info->depth -= 1;
        return BUFR_E_ALLOCATE_MEMORY_FAIL;
    }
    int i = 0;
    // The copy stops at num or at the end of the member list, whichever comes first, and the range
    // ends at the number actually copied.
    for (LeafNode* l = t->head; l != nullptr && i < n; l = l->next, ++i) {
        memcpy(sub + i * kDesLen, l->code, 6);
    }
    code_pointer members = {0, i * kDesLen, 0, sub};
    r = expand_range(&members, psec3, vernum, info);
    free(sub);
    info->depth -= 1;
    if (r < BUFR_SKIP) return r;
    local->pcur += kDesLen;
    return r;
}

int parse_single_code(code_pointer* local, Section3Info* psec3, int* vernum,
                      ParseCodeInfo* info) {
    // The step is counted before dispatch, so every descriptor, including those inside sequences
    // and replications, uses up the budget.
    if (count_step(info, code_at(local)) < BUFR_SKIP) return BUFR_E_MALFORMED;
    int d = vorenk::digits_value(code_at(local), 6);
    if (d < 0) d = atoi(code_at(local));
    // Example: "302004" gives f = 3, x = 2, y = 4 and goes to sequence expansion.
    int f = d / 100000;
    int x = (d / 1000) % 100;
    int y = d % 1000;
    switch (f) {
        case 0: return parse_element_code(local, psec3, vernum, info);
        case 1: return parse_repeat_code(x, y, local, psec3, vernum, info);
        case 2: return parse_operator_code(x, y, local, psec3, info);
        case 3: return parse_set_code(local, psec3, vernum, info);
        default:
            return vorenk::fail(BUFR_E_WRONG_DESCRIPTOR, "%s WRONG_DESCRIPTOR %06d\n", LOG_E, d);
    }
}

int parse_code2(Section3Info* psec3, int* vernum) {
    if (psec3 == nullptr || psec3->originDescriptors == nullptr || vernum == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER,
                            "%s NULL_POINTER psec3 or psec3->originDescriptors or vernum\n", LOG_E);
    }
    if (vernum[0] < MIN_VERSION_NUM) {
        WriteLog("%s Master table version:%d num less than MIN_VERSION_NUM:%d \n", LOG_W,
                 vernum[0], MIN_VERSION_NUM);
        // The version is clamped in the caller's array, so later lookups through vernum see the
        // clamped value.
        vernum[0] = MIN_VERSION_NUM;
    } else if (vernum[0] > MAX_VERSION_NUM) {
        WriteLog("%s Master table version:%d num more than MAX_VERSION_NUM:%d \n", LOG_W,
                 vernum[0], MAX_VERSION_NUM);
        vernum[0] = MAX_VERSION_NUM;
    }
    ParseCodeInfo info;
    // Zeroing leaves basemultiply at 0, which is read only while flag207 is 1.
    memset(&info, 0, sizeof info);
    int n = psec3->codeCount > 0 ? psec3->codeCount : 0;
    code_pointer top = {0, n * kDesLen, 0, psec3->originDescriptors};
    int r = 0;
    while (top.pcur < top.pend && r >= BUFR_SKIP) r = parse_single_code(&top, psec3, vernum, &info);
    return r < BUFR_SKIP ? r : 0;
}

int parse_code(BufrMessage* pmsginfo, ParseInfo* pparseInfo) {
    if (pmsginfo == nullptr || pparseInfo == nullptr) return BUFR_E_NULL_POINTER;
    Section3Info* s3 = &pmsginfo->sec3;
    // Section 3 has 7 header bytes and 2 bytes per descriptor. Example: a length of 27 gives (27 -
    // 7) / 2 = 10 descriptors.
    int n = (s3->length - 7) / 2;
    if (n < 1) {
        return vorenk::fail(BUFR_E_DES_NUM_LE0, "%s DES_NUM_LE0\n", LOG_E);
    }
    if (n > 5000) {
        return vorenk::fail(BUFR_E_DES_NUM_TOO_MANY, "%s DES_NUM_TOO_MANY\n", LOG_E);
    }
    s3->codeCount = n;
    s3->originDescriptors = static_cast<char*>(calloc(static_cast<size_t>(n) + 1, kDesLen));
    if (s3->originDescriptors == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER,
                            "%s NULL_POINTER (pmsginfo->sec3).originDescriptors\n", LOG_E);
    }
    for (int i = 0; i < n; ++i) {
        transform_code(pparseInfo->codes_begin + 2 * i, s3->originDescriptors + i * kDesLen);
    }
    // A local copy, so any clamping by parse_code2 does not change ksec1.
    int vernum[2] = {pmsginfo->ksec1[9], pmsginfo->ksec1[10]};
    int r = parse_code2(s3, vernum);
    // Warnings are reported as 0, and only errors pass through.
    return r < BUFR_SKIP ? r : 0;
}

}  // extern "C"
