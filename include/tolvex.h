/*
 * tolvex: the conversion engine's entry functions.
 *
 * Each entry function converts the BUFR data named by pFilePath into one
 * report text. The codec must have been started with bufr_init before the
 * first call (and is closed with bufr_end after the last); calls keep no
 * state between them.
 *
 * Output contract, the same for every entry function:
 *   - on success (0) *pDataLen holds the full length of the report text,
 *     and pGetedData holds at most iMaxLen - 1 bytes of it and a NUL;
 *   - on failure (non-zero) neither pGetedData nor *pDataLen is written.
 *
 * Failure codes: a NULL pFilePath, pGetedData or pDataLen, or an iMaxLen
 * below 1, gives -1; an input file that cannot be read gives -1; otherwise
 * the codec's status (below -5) or the function's own code (-1, -2, -12).
 * A message that the report lines cannot take gives -31, a subset other
 * than the first where only one is expected -32, any other failure inside
 * the conversion -33.
 */
#ifndef TOLVEX_H
#define TOLVEX_H

#include "bufr.h"
#include "scandir.h"

#ifdef __cplusplus
#include <string>
#endif

/* Conversion failures that are not the codec's. */
#define TOLVEX_E_SOMETHING_WRONG (-31)
#define TOLVEX_E_SOMETHING_UNEXPECTED (-32)
#define TOLVEX_E_EXCEPTION (-33)

#ifdef __cplusplus
extern "C" {
#endif

/* ---- single message ------------------------------------------------------- */
/* PILOT part A. */
int get_pilot_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* TEMP parts A to D as four "ZCZC" bulletins of one message; the YYGGgg
 * group comes from the bulletin envelope, or from the day, hour and minute
 * of section 1 for a bare message. */
int get_upar_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Sunshine (prints one trace line per value). */
int get_sunLight_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Hourly rainfall: -1 when the message cannot be decoded, -2 when it cannot
 * be walked. */
int get_rainFall_hour_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Surface hourly SYNOP bulletin with its "ZCZC" heading. */
int get_sufr_hour_tac_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);

/* ---- one message, or a collection file when the path holds the marker ---- */
/* Marker "Z_QORM_C". */
int get_acidRain_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Marker "Z_RADI_C". */
int get_radi_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Marker "Z_SURF_C". */
int get_sufr_minute_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* Marker "Z_SURF_C". */
int get_surf_hour_simple_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);

/* ---- minute files ------------------------------------------------------------ */
/* The 60-minute report from minutes 00 to 59 of the hour of pFilePath (any
 * minute file of that hour). */
int get_sufr_minute_value_60_files(char* pFilePath, char* pGetedData, int iMaxLen,
                                   int* pDataLen);
/* The hourly report of the hourly file pFilePath with the minute rainfall of
 * the 60 minutes that end at its hour. */
int get_sufr_hour_add_min_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);
/* The minute-rainfall line of minutes 00 to 59 of the hour of pFilePath. */
int get_rainFall_minute_value(char* pFilePath, char* pGetedData, int iMaxLen, int* pDataLen);

/* ---- section-4 callbacks (pother: the MyBufr being filled) ------------------ */
int modify_print_sec4_pilot(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                            int si, void* pother);
int modify_print_sec4_upar(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                           int si, void* pother);
int modify_print_sec4_acidRain(double* value, int n, char* cval, int cvallen,
                               DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_sunLight(double* value, int n, char* cval, int cvallen,
                               DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_radi(double* value, int n, char* cval, int cvallen, DescriptorItem* pdes,
                           int si, void* pother);
int modify_print_sec4_rainFall_hour(double* value, int n, char* cval, int cvallen,
                                    DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_sufr_minute_60_files(double* value, int n, char* cval, int cvallen,
                                           DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_sufr_minute(double* value, int n, char* cval, int cvallen,
                                  DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_sufr_hour_tac(double* value, int n, char* cval, int cvallen,
                                    DescriptorItem* pdes, int si, void* pother);
int modify_print_sec4_sufr_hour(double* value, int n, char* cval, int cvallen,
                                DescriptorItem* pdes, int si, void* pother);
/* Minute files of the minute-rainfall products: feeds only the
 * minute-rainfall line. */
int modify_print_sec4_rainFall_minute(double* value, int n, char* cval, int cvallen,
                                      DescriptorItem* pdes, int si, void* pother);

/* ---- the engine's file functions (they report to standard output) --------- */
/* Reads the whole file into fileItem (fileData is the caller's to free);
 * 0, or -1 when it cannot be opened, is empty or cannot be held. */
int tolvex_load_source_file(const char* fname, FileItem* fileItem);
/* First index of "BUFR" in buf[0..len), or -1. */
int tolvex_find_bufr(const unsigned char* buf, int len);
/* Number of messages of a collection, by a forward scan for "BUFR" that
 * skips each message by its section-0 length. A message whose length cannot
 * be read, is 0 or runs past the end is counted and ends the scan. */
int tolvex_bufrmsg_num(const unsigned char* content, int clen);
/* 1 when src[0] is '-', '+' or a digit and src[1..len) are digits. */
int tolvex_is_numeric(const char* src, int len);
/* bitwidth / 8 characters from bit offset curBits of p, then a NUL; -1 when
 * string is NULL. */
int tolvex_bin2asc(int curBits, int bitwidth, unsigned char* p, char* string);

#ifdef __cplusplus
}

/* Decodes minutes 01 to 59 of the hour before the one in minFilePath (a
 * minute-file name of the report hour) into pMyBufr (a MyBufr). 0, -1, a
 * codec status or a conversion failure code. */
int min_file_proc(std::string minFilePath, void* pMyBufr);
#endif

#endif /* TOLVEX_H */
