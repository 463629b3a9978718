// Descriptor expansion: section-3 descriptors into the expanded item list.
#ifndef VORENK_PARSE_CODE_H
#define VORENK_PARSE_CODE_H

#include "bufr.h"
#include "tables.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Cursor over an array of 7-byte descriptor texts; positions in bytes. */
typedef struct code_pointer {
    int pstart;
    int pend;
    int pcur;
    const char* plist;
} code_pointer;

/* Operator state of one expansion. */
typedef struct parse_code_info {
    int widthadd;       /* 201, 207 */
    int poweradd;       /* 202, 207 */
    int basemultiply;   /* 207 */
    int flag207;        /* 207YYY with YYY > 0 in force */
    int infrowidth;     /* 204 */
    int width06;        /* 206: width of the next element only */
    int widthCCITTIA5;  /* 208 */
    int depth;          /* nesting of sequences and replications now open */
    long steps;         /* descriptors handled so far */
} ParseCodeInfo;

/* Limits that keep a hostile descriptor list or table bounded. */
#define MAX_DES_NESTING 100
#define MAX_EXPANDED_ITEMS 200000

VORENK_API int parse_single_code(code_pointer* local, Section3Info* psec3, int* vernum,
                                 ParseCodeInfo* pparseCodeInfo);
VORENK_API int parse_element_code(code_pointer* local, Section3Info* psec3, int* vernum,
                                  ParseCodeInfo* pparseCodeInfo);
VORENK_API int parse_repeat_code(int x, int y, code_pointer* local, Section3Info* psec3,
                                 int* vernum, ParseCodeInfo* pparseCodeInfo);
VORENK_API int parse_operator_code(int x, int y, code_pointer* local, Section3Info* psec3,
                                   ParseCodeInfo* pparseCodeInfo);
VORENK_API int parse_set_code(code_pointer* local, Section3Info* psec3, int* vernum,
                              ParseCodeInfo* pparseCodeInfo);
VORENK_API int copy_info_to_descriptor(BItem* pb, DescriptorItem* p, ParseCodeInfo* pparse);

#ifdef __cplusplus
}
#endif

#endif
