/*
 * libvorenk: BUFR codec library, public records and functions.
 *
 * Plain C records shared between the codec and its callers. Every pointer
 * inside a BufrMessage is allocated by the library and released by
 * free_bufrmsg(); the caller owns the record itself.
 *
 * Status convention: 0 success, -1..-5 warnings (the work is done),
 * below -5 failure. Callers treat only a value below -5 as failure.
 */
#ifndef VORENK_BUFR_H
#define VORENK_BUFR_H

#include <stdio.h>

#if defined(__GNUC__)
#define VORENK_API __attribute__((visibility("default")))
#else
#define VORENK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes. */
#define BUFR_OK 0
#define BUFR_W_NEGATIVE_CODE (-1)
#define BUFR_W_END_NOT_FOUND (-2)
#define BUFR_W_OPEDES_CANT_PARSE (-4)
#define BUFR_SKIP (-5)
#define BUFR_E_OPEN_FILE_FAIL (-7)
#define BUFR_E_ALLOCATE_MEMORY_FAIL (-10)
#define BUFR_E_NULL_POINTER (-11)
#define BUFR_E_HEAD_NOT_NUMERIC (-12)
#define BUFR_E_OUT_OF_ARRAY_INDEX (-13)
#define BUFR_E_SECLEN_LE0 (-14)
#define BUFR_E_LOAD_TABLEB_FAIL (-15)
#define BUFR_E_LOAD_TABLED_FAIL (-17)
#define BUFR_E_SETDES_NOT_FOUND (-18)
#define BUFR_E_ELEDES_NOT_FOUND (-19)
#define BUFR_E_DELAY_REP_FACTOR_TOO_BIG (-20)
#define BUFR_E_VALUES_TOO_MANY (-23)
#define BUFR_E_WRONG_DESCRIPTOR (-24)
#define BUFR_E_DES_NUM_LE0 (-25)
#define BUFR_E_DES_NUM_TOO_MANY (-26)
#define BUFR_E_BUFR_NOT_FOUND (-27)
#define BUFR_E_MSGLEN_TOO_SHORT (-28)
#define BUFR_E_MALFORMED (-30)
#define BUFR_STOP_SUBSET (-999)

#define MIN_VERSION_NUM 13
#define MAX_VERSION_NUM 27

/* WMO bulletin envelope found before "BUFR". */
typedef struct head_info {
    int headlen;              /* bytes before "BUFR" */
    int msglen;               /* the 8-digit length at the start */
    int format;               /* the 2-digit format indicator */
    int seqnum;               /* transmission sequence number */
    unsigned char ttaaii[7];  /* TTAAii */
    unsigned char cccc[5];    /* CCCC */
    unsigned char yygg[7];    /* YYGGgg */
    unsigned char bbb[4];     /* BBB, empty when absent */
} HeadInfo;

/* One item of an expanded descriptor list. */
typedef struct descriptor_item {
    char code[7];         /* FXXYYY */
    int power;            /* scale; replication: the count Y */
    int base;             /* reference; replication: group size X */
    char unit[256];       /* Table B unit */
    int width;            /* data width in bits; replication: factor width */
    int basewidth;        /* 0 in every expanded item */
    int infrowidth;       /* width of the associated field before the value */
    int delaywidth;       /* 0 in every expanded item */
    int newwidth;         /* replication: items expanded from its group */
    char describe[1025];  /* element name */
    struct descriptor_item* next;
} DescriptorItem;

typedef struct section3_info {
    int length;
    int subsetCount;
    int observe;
    int compress;
    int descriptorCount;      /* items of the expanded list */
    int codeCount;            /* descriptors written in section 3 */
    char* originDescriptors;  /* codeCount 7-byte texts plus one zeroed entry */
    DescriptorItem* pdescriptorHead;
    DescriptorItem* pdescriptorTail;
} Section3Info;

typedef struct section4_info {
    int length;
    int valuesCount;
    int cvalsCount;
    int* subsetValsCount;  /* values per subset */
    double* values;
    char** cvals;
    int kdlen;             /* delayed replication factors met */
} Section4Info;

typedef struct bufr_message {
    HeadInfo* phead;  /* NULL when the input starts with "BUFR" */
    int ksec0[3];
    int ksec1[18];
    Section3Info sec3;
    Section4Info sec4;
} BufrMessage;

/* Callback of the section-4 walk: one call per value and per delayed
 * replication factor. Return -999 to end the subset, below -5 to end
 * the walk, anything else to go on. */
typedef int (*ProcessSec4)(double* value, int n, char* cval, int cvallen,
                           DescriptorItem* pdes, int si, void* pother);

typedef struct sequence_num {
    short isEnc;
    short isCallSet;
    int decSeqnum;
    int encSeqnum;
} SequenceNum;

/* Library lifecycle. */
VORENK_API int bufr_init(const char* bufrPath);
VORENK_API void bufr_end(void);

/* Decoding. */
VORENK_API int bufrdec(unsigned char* bufrContent, int bufrlen, BufrMessage* pbufrmsg);
VORENK_API int bufrdec_file(const char* fname, BufrMessage* pbufrmsg);
VORENK_API int bufrdecs(unsigned char* bufrContent, int bufrlen, BufrMessage** pbufrmsgs,
                        int** perrs);
VORENK_API int bufrdecs_file(const char* fname, BufrMessage** pbufrmsgs, int** perrs);
VORENK_API void free_bufrmsg(BufrMessage* pmsginfo);
VORENK_API void free_bufrmsgs(BufrMessage* bufrmsgs, int* errs, int n);
VORENK_API int find_bufr(const unsigned char* bufr, int len);
VORENK_API int bufrmsg_num(const unsigned char* content, const int clen);
VORENK_API int check_bufr_msg(int bufrlen, const unsigned char* bufrmsg);

/* Section-4 walk. */
VORENK_API int process_bufrsec4(Section4Info* psec4, Section3Info* psec3, ProcessSec4 process,
                                void* pother);
VORENK_API int process_bufrsec4_helper(Section4Info* psec4, Section3Info* psec3,
                                       ProcessSec4 process, void* pother,
                                       const int isBeginValIndFromSubsetValsCount);

/* Descriptor expansion. */
VORENK_API int parse_code2(Section3Info* psec3, int* vernum);
VORENK_API void insert_into_descriptor_list(DescriptorItem* pdes, Section3Info* psec3);

/* Printing. */
VORENK_API void print_bufrmsg(BufrMessage* pmsginfo, char* outfilename);
VORENK_API void print_bufrmsgs(BufrMessage* pmsginfos, int n, char* outfilename);
VORENK_API void print_head_info(HeadInfo* pheadinfo, FILE* ofp);
VORENK_API void print_bufrsec0(const int* ksec0, FILE* ofp);
VORENK_API void print_bufrsec1(const int* ksec1, FILE* ofp);
VORENK_API void print_bufrsec3(const Section3Info* psec3, FILE* ofp);
VORENK_API int print_element_data(double* values, int n, char* cval, int cvallen,
                                  DescriptorItem* pdes, int si, void* pother);
VORENK_API int print_quality_control_code(FILE* po, int value, int infrowidth);
VORENK_API void print_expanded_list(BufrMessage* pmsginfo);

/* Encoding. */
VORENK_API int bufrenc(BufrMessage* pbufrmsg, unsigned char** pbufr, int* pbufrlen);
VORENK_API int bufrenc_file(BufrMessage* pbufrmsg, const char* output);
VORENK_API char get_A2(const double* latlon);

/* Section-3 template files. */
VORENK_API int load_sec3(const char* bufrPath, const char* s3FileName, int* vernum,
                         Section3Info* s3);
VORENK_API int save_sec3(const Section3Info* s3, const int* vernum, const char* fileName);
VORENK_API int load_sec3_from_file(const char* fileName, Section3Info* s3);
VORENK_API int copy_sec3(const Section3Info* s3src, Section3Info* s3des);
VORENK_API void free_sec3(Section3Info* s3);
VORENK_API void free_sec3_descriptor_list(Section3Info* s3);

/* Daily log. */
VORENK_API int WriteLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
VORENK_API void set_log_path(const char* path);
VORENK_API void close_log_file(void);
VORENK_API void lock_log(void);
VORENK_API void unlock_log(void);
VORENK_API void set_seqnum(int* psn);
VORENK_API extern SequenceNum seqnum;

/* Bit and text utilities. */
VORENK_API int nbits2int(unsigned char* p, int bits, int n);
VORENK_API int nbti(int bitcur, int biwith, unsigned char* p);
VORENK_API int lbti(int bitcur, int biwith, unsigned char* p);
VORENK_API int rbti(int bitcur, int biwith, unsigned char* p);
VORENK_API int bin2asc(int curBits, int bitwidth, unsigned char* p, char* string);
VORENK_API char* binstr_int(int v, int w, char* s);
VORENK_API char* binstr_char(char* v, int w, char* s);
VORENK_API void transform_code(unsigned char* pqian, char* codestr);
VORENK_API int is_numeric(const char* src, int len);
VORENK_API int begin_with(char* src, char* begin);
VORENK_API char* trim(char* src);
VORENK_API void delete_blank(char* src);
VORENK_API int csvsplit(char* src, char** fields, int max);
VORENK_API int get_token_with_num(unsigned char* source, unsigned char** pv, char* seperate,
                                  int num);
VORENK_API int is_missing_string(const unsigned char* s, int len);
VORENK_API int read_line(FILE* file, char* line, int maxN);

#ifdef __cplusplus
}
#endif

#endif
