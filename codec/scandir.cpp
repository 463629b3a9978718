// Whole-file loading and directory listing.
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "log.h"
#include "scandir.h"

namespace {
// Names longer than the name field are cut to fit, and the result is always NUL-terminated.
void copy_name(DirEntry* ent, const char* name) {
    snprintf(ent->name, sizeof ent->name, "%s", name);
}
}  // namespace

extern "C" {

// Sizes the file by seeking to its end and reading the position. It then reads the whole file into
// a new zeroed buffer. It returns 0 only after the full read succeeds. On every -1 path, fileItem
// is left unchanged and no buffer stays allocated.
int load_source_file(const char* fname, FileItem* fileItem) {
    if (fname == nullptr || fileItem == nullptr) return -1;
    FILE* f = fopen(fname, "rb");
    if (f == nullptr) {
        WriteLog("%s OPEN_FILE_FAIL %s\n", LOG_E, fname);
        return -1;
    }
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (size < 0 || size > 0x7FFFFFFFL) {
        // Not a regular file we can size, or larger than the int byte counts hold.
        WriteLog("%s OPEN_FILE_FAIL %s\n", LOG_E, fname);
        fclose(f);
        return -1;
    }
    if (size == 0) {
        WriteLog("%s EMPTY_FILE %s\n", LOG_E, fname);
        fclose(f);
        return -1;
    }
    unsigned char* data = static_cast<unsigned char*>(calloc(static_cast<size_t>(size), 1));
    if (data == nullptr) {
        WriteLog("%s ALLOCATE_MEMORY_FAIL fileItem->fileData\n", LOG_E);
        fclose(f);
        return -1;
    }
    // The size probe left the position at the end of the file, so without the rewind fread would
    // get 0 bytes and the load would fail.
    rewind(f);
    size_t got = fread(data, 1, static_cast<size_t>(size), f);
    fclose(f);
    // A short read counts as a failure, so a file that shrinks after it was sized is not returned
    // truncated.
    if (got != static_cast<size_t>(size)) {
        WriteLog("%s OPEN_FILE_FAIL %s\n", LOG_E, fname);
        free(data);
        return -1;
    }
    // From here fileItem holds the buffer; nothing in this function frees it.
    fileItem->fileData = data;
    fileItem->fileSize = static_cast<int>(size);
    snprintf(fileItem->filename, sizeof fileItem->filename, "%s", fname);
    return 0;
}

int file_exist(const char* fileName) {
    if (fileName == nullptr) return 0;
    return access(fileName, F_OK) == 0 ? 1 : 0;
}

// Returns the open DIR as an opaque handle, with the first entry already copied into ent. The
// caller reads the rest with find_next until it returns -1, then passes the handle to close_dir. A
// directory that yields no first entry is closed here, and nullptr is returned.
void* find_first(const char* inDirName, DirEntry* ent) {
    if (inDirName == nullptr || ent == nullptr) return nullptr;
    DIR* d = opendir(inDirName);
    if (d == nullptr) {
        WriteLog("%s opendir error: %s\n", LOG_E, inDirName);
        return nullptr;
    }
    struct dirent* e = readdir(d);
    if (e == nullptr) {
        WriteLog("%s readdir error: %s\n", LOG_E, inDirName);
        closedir(d);
        return nullptr;
    }
    copy_name(ent, e->d_name);
    return d;
}

int find_next(void* dirid, DirEntry* ent) {
    if (dirid == nullptr || ent == nullptr) return -1;
    struct dirent* e = readdir(static_cast<DIR*>(dirid));
    // Returns -1 both at the end of the listing and on a read error.
    if (e == nullptr) return -1;
    copy_name(ent, e->d_name);
    return 0;
}

int close_dir(void* dirid) {
    if (dirid == nullptr) return -1;
    return closedir(static_cast<DIR*>(dirid));
}

}  // extern "C"
