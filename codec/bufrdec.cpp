// Message decoding: the bulletin envelope, sections 0 to 4, and the library's
// start and stop.
#include <pthread.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "bitreader.h"
#include "bufrdec.h"
#include "log.h"
#include "plan.h"
#include "scandir.h"
#include "section1.h"
#include "tables.h"

using vorenk::BitReader;

namespace {

// Taken only by bufr_init and bufr_end, so that setting the log path and loading the tables cannot
// interleave with closing the log and freeing the tables in another thread.
pthread_mutex_t bufrLock = PTHREAD_MUTEX_INITIALIZER;

bool is_envelope_separator(unsigned char c) { return c == 0x01 || c == '\r' || c == '\n'; }

// Copies at most 15 of the n bytes into a terminated buffer, so atoi stops inside the field
// instead of running into the digits that follow; for example "0000123405" with n 8 gives 1234.
int atoi_prefix(const unsigned char* p, int n) {
    char buf[16];
    int k = n < 15 ? n : 15;
    memcpy(buf, p, static_cast<size_t>(k));
    buf[k] = '\0';
    return atoi(buf);
}

// One line of the envelope head: from pos up to the next SOH, CR or LF.
int envelope_line(const unsigned char* buff, int len, int* pos, std::string* line) {
    while (*pos < len && is_envelope_separator(buff[*pos])) ++*pos;
    // Separators before the line are skipped; a buffer holding nothing but separators has no line.
    if (*pos >= len) return BUFR_E_MALFORMED;
    int start = *pos;
    while (*pos < len && !is_envelope_separator(buff[*pos])) {
        ++*pos;
        // A line of 50 or more bytes is refused, which keeps the heading well inside the 64-byte
        // buffer that get_head_info copies it into.
        if (*pos - start >= 50) return BUFR_E_MALFORMED;
    }
    // The line must end at a separator before len; text that runs to the end of the head is
    // refused.
    if (*pos >= len) return BUFR_E_MALFORMED;
    line->assign(reinterpret_cast<const char*>(buff + start), static_cast<size_t>(*pos - start));
    return 0;
}

// room must be at least 1: at most room - 1 bytes are copied and then terminated, so a source of
// "IUSN01" with room 7 fills all six bytes plus the NUL.
void copy_field(unsigned char* dst, size_t room, const unsigned char* src) {
    size_t n = strnlen(reinterpret_cast<const char*>(src), room - 1);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

// Reads a whole input file; logs and gives the open failure when it cannot.
int load_input(const char* fname, FileItem* file) {
    // Cleared first so the FileItem starts from zeroed fields whatever load_source_file then fills
    // in.
    memset(file, 0, sizeof *file);
    if (load_source_file(fname, file) == 0) return 0;
    return vorenk::fail(BUFR_E_OPEN_FILE_FAIL, "%s %d Load source file fail\n", LOG_E,
                        BUFR_E_OPEN_FILE_FAIL);
}

// Seeks to an octet offset and reads n octets, for n from 1 to 4, as a big-endian number. Callers
// check that the octets lie inside the reader's range before calling.
uint32_t octets_at(BitReader& r, uint64_t byte, int n) {
    r.seek(byte * 8);
    return r.read(8 * n);
}

}  // namespace

extern "C" {

// Plain forward scan for the first "BUFR". When len is below 4 the loop never runs and the result
// is -1.
int find_bufr(const unsigned char* bufr, int len) {
    if (bufr == nullptr) return -1;
    for (int i = 0; i <= len - 4; ++i) {
        if (bufr[i] == 'B' && bufr[i + 1] == 'U' && bufr[i + 2] == 'F' && bufr[i + 3] == 'R')
            return i;
    }
    return -1;
}

int check_bufr_msg(int bufrlen, const unsigned char* bufrmsg) {
    if (bufrmsg == nullptr || bufrlen < 4) return BUFR_W_END_NOT_FOUND;
    // A message is taken as complete only when its last four bytes are the ASCII end marker
    // "7777".
    return memcmp(bufrmsg + bufrlen - 4, "7777", 4) == 0 ? 0 : BUFR_W_END_NOT_FOUND;
}

// Length of the message that starts with "BUFR" at p, or 0 when the buffer
// ends before the length octets.
static long long stated_length(const unsigned char* p, long long rest) {
    if (rest < 8) return 0;
    // The 24-bit big-endian total length held in octets 4 to 6; for example 0x00 0x01 0x2C gives
    // 300.
    return (static_cast<long long>(p[4]) << 16) | (p[5] << 8) | p[6];
}

// Counts messages by jumping from each "BUFR" over its stated length, so a "BUFR" pattern inside a
// well-measured message's data is not counted. With a 300-octet message at offset 0 and a
// 200-octet one at offset 310, the steps are 300 and then 10 + 200.
int bufrmsg_num(const unsigned char* content, const int clen) {
    if (content == nullptr) return 0;
    int count = 0;
    long long offset = 0, rest = clen;
    while (rest > 0) {
        int q = find_bufr(content + offset, static_cast<int>(rest));
        if (q < 0) break;
        // L is 0 when fewer than 8 bytes remain after the match; the step below still moves past
        // the match.
        long long L = stated_length(content + offset + q, rest - q);
        count += 1;
        // A stated length of 0 would never advance: step past the "BUFR" found.
        long long step = q + (L >= 4 ? L : 4);
        offset += step;
        rest -= step;
    }
    return count;
}

void bufrmsg_scan_start(BufrMsgScan* scan, const unsigned char* content, int clen) {
    if (scan == nullptr) return;
    scan->content = content;
    scan->clen = content != nullptr && clen > 0 ? clen : 0;
    // The buffer is read as a series of bulletins only when its first 8 bytes are all digits;
    // otherwise it is scanned for "BUFR".
    scan->enveloped =
        scan->clen >= 8 && is_numeric(reinterpret_cast<const char*>(content), 8) ? 1 : 0;
    scan->pos = 0;
}

int bufrmsg_scan_next(BufrMsgScan* scan, int* pstart) {
    if (scan == nullptr || pstart == nullptr || scan->pos >= scan->clen) return 0;
    long long pos = scan->pos;
    long long rest = scan->clen - pos;
    long long unit;
    if (scan->enveloped) {
        char digits[9];
        if (rest >= 8) {
            memcpy(digits, scan->content + pos, 8);
            digits[8] = '\0';
        }
        if (rest < 8 || !is_numeric(digits, 8)) {
            return vorenk::fail(BUFR_E_HEAD_NOT_NUMERIC,
                                "%s the first 8 bytes of head is not numeric\n", LOG_W);
        }
        // The 8-digit length counts the bytes after the 10-byte prefix (8 length digits and 2
        // format digits), the same total minus 10 that bufrenc_tail writes.
        unit = atoll(digits) + 10;
    } else {
        int q = find_bufr(scan->content + pos, static_cast<int>(rest));
        if (q < 0) {
            // With no "BUFR" left, the scan is moved to its end so that every later call returns 0
            // at once.
            scan->pos = scan->clen;
            return 0;
        }
        pos += q;
        rest -= q;
        unit = stated_length(scan->content + pos, rest);
    }
    // Each unit is bounded by the bytes left and always moves on.
    if (unit > rest) unit = rest;
    // Example: a stated length of 0 with 500 bytes left gives a unit of 4; with only 3 bytes left
    // the unit is 3.
    if (unit < 4) unit = rest < 4 ? rest : 4;
    *pstart = static_cast<int>(pos);
    scan->pos = static_cast<int>(pos + unit);
    return static_cast<int>(unit);
}

// Parses the envelope in front of "BUFR": an 8-digit length, a 2-digit format, the sequence-number
// line, then the heading line split into its words.
int get_head_info(const unsigned char* buff, int len, HeadInfo* pheadinfo) {
    if (buff == nullptr || pheadinfo == nullptr || len == 0) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER bufr or pheadinfo\n", LOG_E);
    }
    if (len < 10) return BUFR_E_MALFORMED;
    pheadinfo->msglen = atoi_prefix(buff, 8);
    pheadinfo->format = atoi_prefix(buff + 8, 2);
    int pos = 10;
    std::string seq, heading;
    // envelope_line returns 0 or BUFR_E_MALFORMED; any status below BUFR_SKIP counts as failure
    // here.
    if (envelope_line(buff, len, &pos, &seq) < BUFR_SKIP) return BUFR_E_MALFORMED;
    pheadinfo->seqnum = atoi(seq.c_str());
    if (envelope_line(buff, len, &pos, &heading) < BUFR_SKIP) return BUFR_E_MALFORMED;
    char line[64];
    snprintf(line, sizeof line, "%s", heading.c_str());
    unsigned char* f[5];
    char sep[] = " ";
    // The heading is split at spaces into at most 5 words.
    int n = get_token_with_num(reinterpret_cast<unsigned char*>(line), f, sep, 5);
    // Only a heading of 3 or 4 words fills the text fields; any other count leaves them as they
    // were (zeroed when bufrdec allocates the head).
    if (n == 3 || n == 4) {
        copy_field(pheadinfo->ttaaii, sizeof pheadinfo->ttaaii, f[0]);
        copy_field(pheadinfo->cccc, sizeof pheadinfo->cccc, f[1]);
        copy_field(pheadinfo->yygg, sizeof pheadinfo->yygg, f[2]);
        if (n == 4) copy_field(pheadinfo->bbb, sizeof pheadinfo->bbb, f[3]);
    }
    return 0;
}

int get_message_info(BufrMessage* pm, ParseInfo* pi) {
    if (pm == nullptr || pi == nullptr || pi->pmsg == nullptr) return BUFR_E_NULL_POINTER;
    const int msglen = pi->msglen;
    // The reader spans the whole input buffer, so all offsets below are counted from the buffer's
    // start and not from "BUFR".
    BitReader in(pi->pmsg, static_cast<size_t>(msglen > 0 ? msglen : 0));
    const long long start = pi->readlen;  // where "BUFR" begins

    // 11 octets: the 8 of section 0 plus the 3-octet length of section 1.
    if (pi->readlen + 11 > msglen) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec0:8+3\n",
                            LOG_E, pi->readlen);
    }
    pm->ksec0[0] = 8;
    pm->ksec0[1] = static_cast<int>(octets_at(in, start + 4, 3));
    if (pm->ksec0[1] == 0) {
        return vorenk::fail(BUFR_E_SECLEN_LE0, "%s SECLEN_LE0 ksec0[1]:%d\n", LOG_E, pm->ksec0[1]);
    }
    if (pi->readlen + static_cast<long long>(pm->ksec0[1]) > msglen) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d ksec0[1]:%d\n", LOG_E,
                            pi->readlen, pm->ksec0[1]);
    }
    // Every section must also lie within the message's own stated length.
    const long long end = start + pm->ksec0[1];
    int status = 0;
    // A missing end marker is only a warning; decoding goes on and the warning becomes the result
    // when nothing later fails.
    if (pm->ksec0[1] < 4 || octets_at(in, end - 4, 4) != 0x37373737u) {
        WriteLog("%s END_NOT_FOUND\n", LOG_W);
        status = BUFR_W_END_NOT_FOUND;
    }
    pm->ksec0[2] = static_cast<int>(octets_at(in, start + 7, 1));
    const int edition = pm->ksec0[2];
    if (edition < 2 || edition > 4) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s EDITION_NOT_SUPPORTED %d\n", LOG_E, edition);
    }

    // Section 1.
    long long s1 = start + 8;
    int L1 = static_cast<int>(octets_at(in, s1, 3));
    if (L1 == 0) {
        return vorenk::fail(BUFR_E_SECLEN_LE0, "%s SECLEN_LE0 pm->ksec1[0]:%d\n", LOG_E, L1);
    }
    pi->readlen += 8;
    const vorenk::Sec1Layout layout = vorenk::sec1_layout(edition, L1);
    int need = layout.fieldOctets;
    // Edition 4 needs at least 22 octets in section 1, whatever the layout asks for.
    if (edition == 4 && L1 < 22) need = 22;
    // Section 1 must fit the buffer with three more octets to spare, lie inside the stated message
    // and hold every field the layout reads.
    if (pi->readlen + static_cast<long long>(L1) + 3 > msglen || s1 + L1 > end || L1 < need) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec1:%d+3\n",
                            LOG_E, pi->readlen, L1);
    }
    pi->readlen += L1;
    pm->ksec1[0] = L1;
    long long at = s1 + 3;
    // Fills ksec1[1..17] from the layout widths. A field of width 0 is set to 0, except ksec1[3]
    // in a layout with octet 5, which that octet fills.
    for (int i = 1; i < 18; ++i) {
        int w = layout.widths[i];
        if (w > 0) pm->ksec1[i] = static_cast<int>(octets_at(in, at, w));
        else if (!(layout.octet5 && i == 3)) pm->ksec1[i] = 0;
        at += w;
        // In layouts with octet 5 an extra octet follows ksec1[1]; it is read in both editions but
        // kept only where the edition has a sub-centre octet.
        if (i == 1 && layout.octet5) {
            // Octet 5: the sub-centre in edition 3, kept in ksec1[3].
            pm->ksec1[3] = vorenk::sec1_has_subcentre_octet(edition)
                               ? static_cast<int>(octets_at(in, at, 1)) : 0;
            at += 1;
        }
    }

    // Section 2, skipped unread.
    long long s = s1 + L1;
    // Bit 0x80 of ksec1[5] marks the optional section 2, whose length is checked but whose
    // contents are never read.
    if (pm->ksec1[5] & 0x80) {
        if (s + 3 > end) {
            return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT,
                                "%s MSGLEN_TOO_SHORT %d Length of sec2:%d+3\n", LOG_E, pi->readlen,
                                0);
        }
        int L2 = static_cast<int>(octets_at(in, s, 3));
        if (L2 == 0) {
            return vorenk::fail(BUFR_E_SECLEN_LE0, "%s SECLEN_LE0 sec2_length:%d\n", LOG_E, L2);
        }
        if (pi->readlen + static_cast<long long>(L2) + 3 > msglen || s + L2 > end) {
            return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT,
                                "%s MSGLEN_TOO_SHORT %d Length of sec2:%d+3\n", LOG_E, pi->readlen,
                                L2);
        }
        pi->readlen += L2;
        s += L2;
    }

    // Section 3.
    if (s + 7 > end) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec3:%d+3\n",
                            LOG_E, pi->readlen, 0);
    }
    // At least 7 octets: the 3-octet length, a reserved octet, the 2-octet subset count and the
    // flag octet.
    int L3 = static_cast<int>(octets_at(in, s, 3));
    pm->sec3.length = L3;
    if (L3 == 0) {
        return vorenk::fail(BUFR_E_SECLEN_LE0, "%s SECLEN_LE0 (pm->sec3).length:%d\n", LOG_E, L3);
    }
    if (pi->readlen + static_cast<long long>(L3) + 3 > msglen || s + L3 > end || L3 < 7) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec3:%d+3\n",
                            LOG_E, pi->readlen, L3);
    }
    pi->readlen += L3;
    pm->sec3.subsetCount = static_cast<int>(octets_at(in, s + 4, 2));
    // In the flag octet, 0x80 marks observed data and 0x40 compressed data.
    uint32_t flags = octets_at(in, s + 6, 1);
    pm->sec3.compress = (flags & 0x40) ? 1 : 0;
    pm->sec3.observe = (flags & 0x80) ? 1 : 0;
    if (!pm->sec3.observe) WriteLog("%s NOT_OBSERVE_DATA\n", LOG_W);
    // Descriptors start right after the 7 fixed octets; parse_code reads them from here.
    pi->codes_begin = pi->pmsg + s + 7;

    // Section 4.
    s += L3;
    if (s + 4 > end) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec4:%d\n",
                            LOG_E, pi->readlen, 0);
    }
    int L4 = static_cast<int>(octets_at(in, s, 3));
    pi->data_length = L4;
    pm->sec4.length = L4;
    if (L4 == 0) {
        return vorenk::fail(BUFR_E_SECLEN_LE0, "%s SECLEN_LE0 (pm->sec4).length:%d\n", LOG_E, L4);
    }
    if (pi->readlen + static_cast<long long>(L4) > msglen || s + L4 > end || L4 < 4) {
        return vorenk::fail(BUFR_E_MSGLEN_TOO_SHORT, "%s MSGLEN_TOO_SHORT %d Length of sec4:%d\n",
                            LOG_E, pi->readlen, L4);
    }
    // readlen moves only past the 4-octet head of section 4; the data itself is given by
    // data_begin and data_end, for example 100 data octets when L4 is 104.
    pi->readlen += 4;
    pi->data_begin = pi->pmsg + s + 4;
    pi->data_end = pi->data_begin + (L4 - 4);
    return status;
}

// Order matters: get_message_info sets the section ranges, parse_code builds the descriptor list
// from them, and only then can the plan be made for count and parse_data.
int bufr_decode(BufrMessage* pm, ParseInfo* pi) {
    int r = get_message_info(pm, pi);
    if (r < BUFR_SKIP) return r;
    r = parse_code(pm, pi);
    if (r < BUFR_SKIP) return r;

    // Zero subsets cannot carry data.
    if (pm->sec3.subsetCount == 0) {
        // With zero subsets, section 4 may hold only zero padding octets.
        for (const unsigned char* p = pi->data_begin; p < pi->data_end; ++p) {
            if (*p != 0) {
                return vorenk::fail(BUFR_E_MALFORMED, "%s SUBSET_COUNT_ZERO\n", LOG_E);
            }
        }
    }

    // The message's plan, lent to both passes.
    const vorenk::PlanRef plan(&pm->sec3, nullptr);
    if (plan.status() < BUFR_SKIP) return plan.status();
    pi->plan = &plan.get();
    // The sizing pass reads the data exactly as decoding does, so where it
    // fails decoding would fail at the same item with the same status.
    r = count(pm, pi);
    if (r >= BUFR_SKIP) r = parse_data(pm, pi);
    // The plan is released when this function returns, so the borrowed pointer is cleared first so
    // that none outlives it.
    pi->plan = nullptr;
    return r < BUFR_SKIP ? r : 0;
}

// Bytes before the first "BUFR" are treated as the envelope head; the message record is zeroed
// first, so on every return it holds only what this call set.
int bufrdec(unsigned char* bufrContent, int bufrlen, BufrMessage* pbufrmsg) {
    if (pbufrmsg == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pbufrmsg\n", LOG_E);
    }
    memset(pbufrmsg, 0, sizeof *pbufrmsg);
    ParseInfo pi;
    memset(&pi, 0, sizeof pi);
    pi.pmsg = bufrContent;
    pi.msglen = bufrlen;
    int p = (bufrContent != nullptr && bufrlen > 0) ? find_bufr(bufrContent, bufrlen) : -1;
    if (p < 0) {
        return vorenk::fail(BUFR_E_BUFR_NOT_FOUND, "%s BUFR_NOT_FOUND\n", LOG_E);
    }
    if (p == 0) {
        WriteLog("%s No head information\n", LOG_W);
    } else {
        // The head belongs to the message and is released by free_bufrmsg, including when
        // get_head_info fails below.
        pbufrmsg->phead = static_cast<HeadInfo*>(calloc(1, sizeof(HeadInfo)));
        if (pbufrmsg->phead == nullptr) {
            return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL,
                                "%s ALLOCATE_MEMORY_FAIL pbufrmsg->phead\n", LOG_E);
        }
        pbufrmsg->phead->headlen = p;
        int r = get_head_info(bufrContent, p, pbufrmsg->phead);
        if (r < BUFR_SKIP) return r;
    }
    pi.readlen = p;
    pi.bufr_begin = bufrContent + p;
    int r = bufr_decode(pbufrmsg, &pi);
    return r < BUFR_SKIP ? r : 0;
}

int bufrdec_file(const char* fname, BufrMessage* pbufrmsg) {
    if (pbufrmsg == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pbufrmsg\n", LOG_E);
    }
    memset(pbufrmsg, 0, sizeof *pbufrmsg);
    FileItem file;
    if (load_input(fname, &file) != 0) return BUFR_E_OPEN_FILE_FAIL;
    int r = bufrdec(file.fileData, file.fileSize, pbufrmsg);
    // The file buffer is released right after decoding.
    free(file.fileData);
    WriteLog("%s DEC_FILE %d %s\n", r >= BUFR_SKIP ? LOG_I : LOG_E, r, fname);
    return r;
}

int bufrdecs(unsigned char* bufrContent, int bufrlen, BufrMessage** pbufrmsgs, int** perrs) {
    if (pbufrmsgs == nullptr || perrs == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER pbufrmsgs or perrs\n", LOG_E);
    }
    *pbufrmsgs = nullptr;
    *perrs = nullptr;
    if (bufrContent == nullptr || bufrlen <= 0) return 0;
    // The array is sized by the "BUFR" count, while the scan below may cut the buffer into
    // bulletins; entries the scan never reaches stay zeroed and their status stays 0.
    int n = bufrmsg_num(bufrContent, bufrlen);
    if (n == 0) return 0;
    *pbufrmsgs = static_cast<BufrMessage*>(calloc(static_cast<size_t>(n), sizeof(BufrMessage)));
    if (*pbufrmsgs == nullptr) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL, "%s ALLOCATE_MEMORY_FAIL *pbufrmsgs\n",
                            LOG_E);
    }
    *perrs = static_cast<int*>(calloc(static_cast<size_t>(n), sizeof(int)));
    if (*perrs == nullptr) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL, "%s ALLOCATE_MEMORY_FAIL *perrs\n", LOG_E);
    }
    BufrMsgScan scan;
    bufrmsg_scan_start(&scan, bufrContent, bufrlen);
    // Each unit is decoded on its own, its status stored in (*perrs)[i]; one failed message does
    // not stop the rest, and the count n is returned.
    for (int i = 0; i < n; ++i) {
        int start = 0;
        int unit = bufrmsg_scan_next(&scan, &start);
        // A bulletin without its 8-digit length stops the loop; both arrays stay in *pbufrmsgs and
        // *perrs for the caller to release with free_bufrmsgs.
        if (unit < BUFR_SKIP) return unit;
        if (unit == 0) break;
        (*perrs)[i] = bufrdec(bufrContent + start, unit, &(*pbufrmsgs)[i]);
    }
    return n;
}

int bufrdecs_file(const char* fname, BufrMessage** pbufrmsgs, int** perrs) {
    if (pbufrmsgs != nullptr) *pbufrmsgs = nullptr;
    if (perrs != nullptr) *perrs = nullptr;
    FileItem file;
    if (load_input(fname, &file) != 0) return BUFR_E_OPEN_FILE_FAIL;
    int r = bufrdecs(file.fileData, file.fileSize, pbufrmsgs, perrs);
    free(file.fileData);
    WriteLog("%s DEC_FILE %d %s\n", r < BUFR_SKIP ? LOG_E : LOG_I, r, fname);
    return r;
}

// Every owned pointer is freed and then nulled, so calling this again on the same record frees
// nothing twice.
void free_bufrmsg(BufrMessage* pmsginfo) {
    if (pmsginfo == nullptr) return;
    free(pmsginfo->phead);
    pmsginfo->phead = nullptr;
    free(pmsginfo->sec3.originDescriptors);
    pmsginfo->sec3.originDescriptors = nullptr;
    DescriptorItem* d = pmsginfo->sec3.pdescriptorHead;
    while (d != nullptr) {
        DescriptorItem* next = d->next;
        free(d);
        d = next;
    }
    pmsginfo->sec3.pdescriptorHead = nullptr;
    free(pmsginfo->sec4.subsetValsCount);
    pmsginfo->sec4.subsetValsCount = nullptr;
    free(pmsginfo->sec4.values);
    pmsginfo->sec4.values = nullptr;
    if (pmsginfo->sec4.cvals != nullptr) {
        // Each of the cvalsCount texts is freed before the array that holds them.
        for (int i = 0; i < pmsginfo->sec4.cvalsCount; ++i) free(pmsginfo->sec4.cvals[i]);
        free(pmsginfo->sec4.cvals);
        pmsginfo->sec4.cvals = nullptr;
    }
}

// n must be the message count the arrays were allocated for, as returned by bufrdecs.
void free_bufrmsgs(BufrMessage* bufrmsgs, int* errs, int n) {
    if (bufrmsgs != nullptr) {
        for (int i = 0; i < n; ++i) free_bufrmsg(&bufrmsgs[i]);
    }
    free(bufrmsgs);
    free(errs);
}

int bufr_init(const char* bufrPath) {
    pthread_mutex_lock(&bufrLock);
    // Without a path the base is "..": logs go under base/log/BUFR_ and tables are loaded from
    // base/bufrtables.
    std::string base = bufrPath != nullptr ? bufrPath : "..";
    int r;
    if (base.size() > 200) {
        // No room left for the table and log file names under this base.
        WriteLog("%s BASE_PATH_TOO_LONG %s\n", LOG_E, base.c_str());
        // An overlong base is reported with the table-loading failure code, and neither the log
        // path nor the tables are set.
        r = BUFR_E_LOAD_TABLEB_FAIL;
    } else {
        set_log_path((base + "/log/BUFR_").c_str());
        r = load_bufr_tables((base + "/bufrtables").c_str());
    }
    pthread_mutex_unlock(&bufrLock);
    return r;
}

void bufr_end(void) {
    pthread_mutex_lock(&bufrLock);
    // The log is closed before the tables are freed, and both are done under the same lock as
    // bufr_init.
    close_log_file();
    free_bufr_tables();
    pthread_mutex_unlock(&bufrLock);
}

}  // extern "C"
