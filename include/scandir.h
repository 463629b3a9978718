/*
 * libvorenk: whole-file buffers and directory listing.
 */
#ifndef VORENK_SCANDIR_H
#define VORENK_SCANDIR_H

#include "bufr.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct dir_entry {
    char name[256];
    int size;
    int attrib;
} DirEntry;

typedef struct file_item {
    char filename[256];        /* the path that was read */
    int fileSize;              /* bytes read */
    unsigned char* fileData;   /* the whole file; freed by the caller */
} FileItem;

VORENK_API int load_source_file(const char* fname, FileItem* fileItem);
VORENK_API int file_exist(const char* fileName);
VORENK_API void* find_first(const char* inDirName, DirEntry* ent);
VORENK_API int find_next(void* dirid, DirEntry* ent);
VORENK_API int close_dir(void* dirid);

#ifdef __cplusplus
}
#endif

#endif
