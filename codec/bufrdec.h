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
