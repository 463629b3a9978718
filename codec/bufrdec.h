// Internal passes of one decode and the cursor they share.
#ifndef VORENK_BUFRDEC_H
#define VORENK_BUFRDEC_H

#include "bufr.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct parse_info {
    unsigned char* pmsg;          /* start of the input buffer */
    int msglen;                   /* bytes in the input buffer */
    int readlen;                  /* bytes accounted for so far */
    int curBits;                  /* bit cursor of section-4 decoding */
    unsigned char* bufr_begin;    /* where "BUFR" begins */
    unsigned char* codes_begin;   /* first descriptor octet of section 3 */
    unsigned char* data_begin;    /* first data octet of section 4 */
    unsigned char* data_end;      /* one past the last octet of section 4 */
    int data_length;              /* length of section 4 */
    int valIndex;                 /* next free entry of values */
    int cvalIndex;                /* next free entry of cvals */
    const void* plan;             /* the plan lent to the passes by the decode, or NULL */
} ParseInfo;

/* Per-item operation of the section-4 decoding walker. */
typedef int (*ProcessElementNode)(BufrMessage* pmsginfo, DescriptorItem* pdes, int si,
                                  ParseInfo* pparseInfo);

/* Position in a buffer of several messages, walked unit by unit as bufrdecs
 * takes them: bulletin by bulletin (8-digit length + 10 bytes) when the
 * buffer starts with 8 digits, else from each "BUFR" over its stated total
 * length. A unit never runs past the buffer and is at least 4 bytes long
 * (or what is left). */
typedef struct bufrmsg_scan {
    const unsigned char* content;
    int clen;       /* bytes in content */
    int enveloped;  /* 1 when content starts with an 8-digit bulletin length */
    int pos;        /* where the next unit is looked for */
} BufrMsgScan;

/* bufrmsg_scan_start sets *scan to the start of content. bufrmsg_scan_next
 * gives the length of the next unit to hand to bufrdec, with its offset in
 * *pstart; 0 when no message is left; -12 (logged) when a bulletin does not
 * start with its 8-digit length, after which the rest cannot be read. */
VORENK_API void bufrmsg_scan_start(BufrMsgScan* scan, const unsigned char* content, int clen);
VORENK_API int bufrmsg_scan_next(BufrMsgScan* scan, int* pstart);

VORENK_API int get_head_info(const unsigned char* buff, int len, HeadInfo* pheadinfo);
VORENK_API int bufr_decode(BufrMessage* pmsginfo, ParseInfo* pparseInfo);
VORENK_API int get_message_info(BufrMessage* pmsginfo, ParseInfo* pparseInfo);
VORENK_API int parse_code(BufrMessage* pmsginfo, ParseInfo* pparseInfo);
VORENK_API int count(BufrMessage* pmsginfo, ParseInfo* pparseInfo);
VORENK_API int parse_data(BufrMessage* pmsginfo, ParseInfo* pparseInfo);

#ifdef __cplusplus
}
#endif

#endif
