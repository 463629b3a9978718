// Descriptor table store: loading Table B / Table D text files into the
// per-set version lists, and looking descriptors up in them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "log.h"
#include "scandir.h"
#include "tables.h"
#include "units.h"

extern "C" {
// Slot 0 of each pair holds the WMO set and slot 1 the local set, as filled by load_bufr_tables
// and searched by lookup_in_sets.
VORENK_API RootNodes btables[2] = {{0, nullptr, nullptr}, {0, nullptr, nullptr}};
VORENK_API RootNodes dtables[2] = {{0, nullptr, nullptr}, {0, nullptr, nullptr}};
}

namespace {

// Set only after all four sets are listed, and cleared by free_bufr_tables, so repeated load or
// free calls do nothing.
int hasLoadTables = 0;

// Lookup index of one table file: (class or sequence, code) -> first leaf or
// trunk with that key, in file order. A file loaded by load_table_from_file
// gets its index at once. A version registered by load_bufr_tables is read
// from its file the first time a lookup needs it: until then its node holds
// no trunk and `ready` is false.
struct TableIndex {
    // Keyed by element_key(class, descriptor number). Because emplace keeps the first entry, a
    // duplicate later in the file is never found through the index, which matches the first-match
    // linear search.
    std::unordered_map<long long, BItem*> elements;
    std::unordered_map<int, TrunkNode*> sequences;
    std::string file;  // the file still to read (registered versions)
    int isTableD = 0;
    // Defaults to true so indexes built by load_table_from_file are usable at once;
    // register_table_file stores false.
    std::atomic<bool> ready{true};
    // Serialises make_ready so that only one thread parses a given file.
    std::mutex parsing;
};
using IndexMap = std::unordered_map<const RootNode*, std::unique_ptr<TableIndex>>;
IndexMap& indexes() {
    static IndexMap m;
    return m;
}
// Table files may be loaded or freed through the exported functions while
// other threads look descriptors up: the index map is guarded. A version read
// on first use is filled in under its own lock while the map lock is held
// shared; nothing that reads a version's trunks or index does so before
// `ready` says it is complete.
std::shared_mutex& indexes_lock() {
    static std::shared_mutex m;
    return m;
}

// The && short-circuits, so a string shorter than three characters stops at its NUL and nothing
// past it is read.
bool three_digit_numeric(const char* s) {
    return s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9' && s[2] >= '0' && s[2] <= '9';
}

// For example, class 12 with code 012101 gives 12 * 1000000 + 12101 = 12012101. A six-digit code
// stays below the multiplier, so keys from different classes cannot collide.
long long element_key(int cat, int code) { return static_cast<long long>(cat) * 1000000LL + code; }

// Table D versions index whole trunks by sequence number. Table B versions index only leaves that
// have content and a code of exactly six digits; atoi turns a code such as "012101" into 12101.
void fill_index(const RootNode* root, int isTableD, TableIndex* idx) {
    for (TrunkNode* t = root->head; t != nullptr; t = t->next) {
        if (isTableD) {
            idx->sequences.emplace(t->cat, t);
            continue;
        }
        for (LeafNode* l = t->head; l != nullptr; l = l->next) {
            if (l->pcontent != nullptr && strlen(l->code) == 6 && three_digit_numeric(l->code) &&
                three_digit_numeric(l->code + 3)) {
                idx->elements.emplace(element_key(t->cat, atoi(l->code)),
                                      static_cast<BItem*>(l->pcontent));
            }
        }
    }
}

void install_index(const RootNode* root, std::unique_ptr<TableIndex> idx) {
    // The lock is exclusive, so no lookup is reading the map meanwhile. An index already stored
    // for the same node is destroyed when it is replaced.
    std::unique_lock<std::shared_mutex> lock(indexes_lock());
    indexes()[root] = std::move(idx);
}

void build_index(const RootNode* root, int isTableD) {
    auto idx = std::make_unique<TableIndex>();
    fill_index(root, isTableD, idx.get());
    install_index(root, std::move(idx));
}

void drop_index(const RootNode* root) {
    std::unique_lock<std::shared_mutex> lock(indexes_lock());
    indexes().erase(root);
}

// Frees the trunks and leaves of a node, leaving it empty.
void free_trunks(RootNode* root) {
    // next is saved before the trunk is freed, because it cannot be read afterwards.
    TrunkNode* t = root->head;
    while (t != nullptr) {
        TrunkNode* n = t->next;
        free_trunk_node(t);
        t = n;
    }
    root->head = root->tail = nullptr;
    root->num = 0;
}

// Checks that a table file yields a version and can be opened, with the log
// lines of a failed load; 0 with the file open in *fp, -30 or -7.
int open_table_file(const char* fname, RootNode* root, FILE** fp) {
    // get_version fills in the version text and returns its number. It returns 0 for a "common"
    // file and a negative value when the name cannot be parsed.
    root->vernum = get_version(fname, root->version, sizeof root->version);
    if (root->vernum < 0) {
        return vorenk::fail(BUFR_E_MALFORMED, "%s Get version fail %s\n", LOG_E, fname);
    }
    *fp = fopen(fname, "r");
    if (*fp == nullptr) {
        return vorenk::fail(BUFR_E_OPEN_FILE_FAIL, "%s OPEN_FILE_FAIL %s\n", LOG_E, fname);
    }
    return 0;
}

// Reads a registered version's file into its node the first time it is
// needed; every other thread asking meanwhile waits for the one reading.
// A file that can no longer be read leaves the version empty.
void make_ready(RootNode* root, TableIndex* idx) {
    // Double-checked: the acquire load pairs with the release store at the end, so a thread that
    // sees true also sees the trunks and the filled index.
    if (idx->ready.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> guard(idx->parsing);
    // A relaxed load is enough here because the mutex already orders this load after any earlier
    // reader's store.
    if (idx->ready.load(std::memory_order_relaxed)) return;
    // The file is parsed into a local node because load_tableBD zeroes the node it fills. Parsing
    // straight into root would wipe its vernum, version and its link to the next version. Only
    // head, tail and num are copied over.
    RootNode parsed;
    memset(&parsed, 0, sizeof parsed);
    int r = load_tableBD(idx->file.c_str(), &parsed,
                         idx->isTableD ? get_leaf_node_d : get_leaf_node_b);
    // On failure the partial trunks are freed. The version is still marked ready with no entries,
    // so the file is not read again.
    if (r < BUFR_SKIP) {
        WriteLog("%s LOAD_TABLE_FAIL %s\n", LOG_W, idx->file.c_str());
        free_trunks(&parsed);
    }
    root->head = parsed.head;
    root->tail = parsed.tail;
    root->num = parsed.num;
    fill_index(root, idx->isTableD, idx);
    idx->ready.store(true, std::memory_order_release);
}

// Runs find(index) under the shared lock, reading a registered version first
// when it has not been read yet; nullptr index when the node has none.
template <class Find>
auto with_index(RootNode* root, Find find) {
    // The shared lock is held while find runs, so install_index and drop_index, which take it
    // exclusively, cannot replace or erase the index being read.
    std::shared_lock<std::shared_mutex> lock(indexes_lock());
    auto& m = indexes();
    auto it = m.find(root);
    TableIndex* idx = it == m.end() ? nullptr : it->second.get();
    if (idx != nullptr) make_ready(root, idx);
    // A null index makes the callers fall back to walking the tree.
    return find(idx);
}

// A new empty node for an existing table file; nullptr (with its log line)
// when the file does not exist or the node cannot be had.
RootNode* new_table_node(const char* tableFName) {
    if (!file_exist(tableFName)) {
        WriteLog("%s table file not exist: %s\n", LOG_W, tableFName ? tableFName : "");
        return nullptr;
    }
    // calloc zeroes the node, so next, head, tail and num start empty.
    RootNode* root = static_cast<RootNode*>(calloc(1, sizeof(RootNode)));
    if (root == nullptr) WriteLog("%s NULL_POINTER table %s\n", LOG_W, tableFName);
    return root;
}

// A version of a set registered for reading on first use: the same checks and
// log lines as load_table_from_file, without reading the lines.
RootNode* register_table_file(const char* tableFName, int isTableD) {
    RootNode* root = new_table_node(tableFName);
    if (root == nullptr) return nullptr;
    FILE* f = nullptr;
    // The file is opened only to check it and to set vernum and version. Its lines are read later
    // by make_ready.
    if (open_table_file(tableFName, root, &f) != 0) {
        WriteLog("%s LOAD_TABLE_FAIL %s\n", LOG_W, tableFName);
        free(root);
        return nullptr;
    }
    fclose(f);
    auto idx = std::make_unique<TableIndex>();
    idx->file = tableFName;
    idx->isTableD = isTableD;
    idx->ready.store(false, std::memory_order_relaxed);
    install_index(root, std::move(idx));
    return root;
}

// Lists the version folders of a set directory and adds a node for each,
// made by makeNode from its file name.
int list_set(const char* tablePath, RootNodes* tables, int isTableD,
             RootNode* (*makeNode)(const char*, int)) {
    if (tables == nullptr || tablePath == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER tables or tablePath\n", LOG_W);
    }
    // A set that already has versions is left as it is and counts as success. Otherwise the memset
    // clears any stale head or tail.
    if (tables->num > 0) return 0;
    memset(tables, 0, sizeof *tables);
    DirEntry ent;
    void* dir = find_first(tablePath, &ent);
    if (dir == nullptr) {
        return vorenk::fail(BUFR_E_OPEN_FILE_FAIL, "%s OPEN_FILE_FAIL %s\n", LOG_E, tablePath);
    }
    // Versions are taken in name order so that lookups never depend on the
    // order in which the file system lists the directory.
    std::vector<std::string> names;
    do {
        // is_legal_name drops every entry that is neither "common" nor three numeric parts
        // separated by underscores.
        if (is_legal_name(ent.name)) names.emplace_back(ent.name);
    } while (find_next(dir, &ent) == 0);
    close_dir(dir);
    // Plain string order: for example "10_0_0" sorts before "9_0_0".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // 256 bytes, the limit that get_table_file_name writes to.
        char fname[256];
        get_table_file_name(tablePath, name.c_str(), isTableD, fname);
        RootNode* t = makeNode(fname, isTableD);
        // Versions whose node could not be made are skipped; their own log lines report why.
        if (t != nullptr) insert_table_into_tables(t, tables);
    }
    return 0;
}

// The tree's lists all have head, tail and num, and nodes with next.
template <class List, class Node>
void list_append(List* list, Node* node) {
    // Clearing next keeps a node that was taken from another list from dragging that list's tail
    // along.
    node->next = nullptr;
    if (list->tail != nullptr) {
        list->tail->next = node;
    } else {
        list->head = node;
    }
    list->tail = node;
    list->num += 1;
}

template <class List, class Node>
void list_remove(List* list, Node* node, Node* front) {
    if (front == nullptr) {
        if (list->head != node) return;
        list->head = node->next;
    } else {
        if (front->next != node) return;
        front->next = node->next;
    }
    if (list->tail == node) list->tail = front;
    node->next = nullptr;
    list->num -= 1;
}

// Looks a key up in the version whose number is the message's, then in the
// head version of the set ("common" when there is one).
template <class Result, class Lookup>
Result* lookup_in_order(RootNodes* tables, int vernum, Lookup lookup) {
    // For example, with versions [common, 13, 14] and vernum 14, version 14 is tried and then
    // common. With vernum 15 only common is tried. When the exact match is itself the head, it is
    // not searched twice.
    RootNode* order[2] = {find_root_node(tables, vernum), tables->head};
    for (int i = 0; i < 2; ++i) {
        if (order[i] == nullptr || (i == 1 && order[i] == order[0])) continue;
        if (Result* r = lookup(order[i])) return r;
    }
    return nullptr;
}

// A descriptor whose YYY is below 192 is looked for in the WMO set first;
// every other one, and one the WMO set lacks, in the local set.
template <class Result>
Result* lookup_in_sets(RootNodes (&sets)[2], const char* code, int* vernum,
                       Result* (*inSet)(RootNodes*, const char*, int)) {
    // vernum must point to two versions: [0] for the WMO set and [1] for the local set.
    if (code == nullptr || vernum == nullptr || strnlen(code, 7) < 6) return nullptr;
    if (!three_digit_numeric(code + 3)) return nullptr;
    // For example, "001012" gives YYY 12 and is tried in WMO version vernum[0], then in the local
    // set. "001192" gives 192 and goes straight to the local set.
    if (vorenk::digits_value(code + 3, 3) < 192) {
        if (Result* r = inSet(&sets[0], code, vernum[0])) return r;
    }
    return inSet(&sets[1], code, vernum[1]);
}

// Copies at most size-1 characters and always terminates.
void copy_text(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src ? src : ""); }

bool numeric_field(const char* f) { return f != nullptr && is_numeric(f, static_cast<int>(strlen(f))); }


}  // namespace

extern "C" {

// Uses only the part after the last '/'. A name containing "common" gets the version "common" and
// the number 0. Otherwise the version is the text between the first and fourth underscores. For
// example, "BUFR_14_0_0_TableB.txt" yields "14_0_0" and returns 14.
int get_version(const char* fname, char* version, int verlen) {
    if (fname == nullptr || version == nullptr || verlen < 1) return -1;
    const char* base = strrchr(fname, '/');
    base = base ? base + 1 : fname;
    if (strstr(base, "common") != nullptr) {
        // Seven bytes are needed for "common" and its NUL.
        if (verlen < 7) return -1;
        copy_text(version, static_cast<size_t>(verlen), "common");
        return 0;
    }
    const char* us[4];
    int found = 0;
    for (const char* p = base; *p != '\0' && found < 4; ++p) {
        if (*p == '_') us[found++] = p;
    }
    if (found < 4) return -1;
    size_t len = static_cast<size_t>(us[3] - us[0] - 1);
    // The version text must have 1 to 9 characters and fit in the buffer with its NUL.
    if (len == 0 || len > 9 || static_cast<int>(len) >= verlen) return -1;
    std::string text(us[0] + 1, len);
    std::string first = text.substr(0, text.find('_'));
    if (first.empty() || !is_numeric(first.c_str(), static_cast<int>(first.size()))) return -1;
    copy_text(version, static_cast<size_t>(verlen), text.c_str());
    return atoi(first.c_str());
}

// Only the first ten characters are examined. They must split on '_' into exactly three non-empty
// numeric parts. For example, "14_0_0" passes, while "14_0" and "14__0" do not.
int is_wmo_regular_version_format(const char* src) {
    if (src == nullptr) return 0;
    std::string head(src, strnlen(src, 10));
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = head.find('_', start);
        parts.push_back(head.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    if (parts.size() != 3) return 0;
    for (const std::string& s : parts) {
        if (s.empty() || !is_numeric(s.c_str(), static_cast<int>(s.size()))) return 0;
    }
    return 1;
}

int is_legal_name(const char* name) {
    if (name == nullptr) return 0;
    if (strcmp(name, "common") == 0) return 1;
    return is_wmo_regular_version_format(name);
}

void get_table_file_name(const char* tablePath, const char* entName, int isTableD,
                         char* tableFName) {
    if (tableFName == nullptr) return;
    // For example, path "/t/wmo" with entry "14_0_0" for Table B gives
    // "/t/wmo/14_0_0/BUFR_14_0_0_TableB.txt". The output is cut at 256 bytes, so tableFName must
    // hold that many.
    snprintf(tableFName, 256, isTableD ? "%s/%s/BUFR_%s_TableD.txt" : "%s/%s/BUFR_%s_TableB.txt",
             tablePath ? tablePath : "", entName ? entName : "", entName ? entName : "");
}

void insert_table_into_tables(RootNode* table, RootNodes* tables) {
    if (table == nullptr || tables == nullptr) return;
    // "common" is put at the front so that it becomes tables->head, the fallback used by
    // lookup_in_order. Other versions are appended in the order of the calls.
    if (strcmp(table->version, "common") != 0) {
        list_append(tables, table);
        return;
    }
    table->next = tables->head;
    tables->head = table;
    if (tables->tail == nullptr) tables->tail = table;
    tables->num += 1;
}

int get_leaf_node_b(char* line, int* pcat, LeafNode** leaf) {
    if (leaf == nullptr || pcat == nullptr || line == nullptr) return BUFR_SKIP;
    *leaf = nullptr;
    char* f[9];
    // Fields used: [1] FXY, [2] scale, [3] reference value, [4] width in bits, [5] class, [6]
    // unit, [7] and [8] the two descriptions. Fields [1] to [5] must be numeric, or the line is
    // skipped.
    if (csvsplit(line, f, 9) < 9) return BUFR_SKIP;
    static const char* const names[] = {"FXY", "BUFR_Scale", "BUFR_ReferenceValue",
                                        "BUFR_DataWidth_Bits", "ClassNo"};
    for (int i = 1; i <= 5; ++i) {
        if (!numeric_field(f[i])) {
            return vorenk::fail(BUFR_SKIP, "%s NULL_POINTER or NOT_NUMERIC:%s %s\n", LOG_W, f[1],
                                names[i - 1]);
        }
    }
    BItem* item = static_cast<BItem*>(calloc(1, sizeof(BItem)));
    if (item == nullptr) {
        return vorenk::fail(BUFR_E_ALLOCATE_MEMORY_FAIL, "%s ALLOCATE_MEMORY_FAIL item\n", LOG_E);
    }
    copy_text(item->code, sizeof item->code, f[1]);
    item->power = atoi(f[2]);
    item->base = atoi(f[3]);
    item->width = atoi(f[4]);
    copy_text(item->unit, sizeof item->unit, f[6]);
    copy_text(item->emean, sizeof item->emean, f[7]);
    copy_text(item->cmean, sizeof item->cmean, f[8]);
    size_t cl = strlen(item->cmean);
    // A carriage return before the line end would otherwise stay at the end of the last field.
    if (cl > 0 && item->cmean[cl - 1] == '\r') item->cmean[cl - 1] = '\0';
    LeafNode* l = static_cast<LeafNode*>(calloc(1, sizeof(LeafNode)));
    if (l == nullptr) {
        WriteLog("%s NULL_POINTER *leaf %s\n", LOG_E, f[1]);
        free(item);
        return BUFR_E_NULL_POINTER;
    }
    // The class, and so the trunk, comes from the ClassNo column, not from the FXY digits.
    l->pcontent = item;
    copy_text(l->code, sizeof l->code, f[1]);
    *pcat = atoi(f[5]);
    *leaf = l;
    return 0;
}

// Each line adds one member, field [2], to the sequence named by field [1]. For example, "301001"
// becomes trunk 301001. Members stay in file order. The leaf carries no content.
int get_leaf_node_d(char* line, int* pcat, LeafNode** leaf) {
    if (leaf == nullptr || pcat == nullptr || line == nullptr) return BUFR_SKIP;
    *leaf = nullptr;
    char* f[3];
    if (csvsplit(line, f, 3) < 3) return BUFR_SKIP;
    if (!numeric_field(f[1])) {
        return vorenk::fail(BUFR_SKIP, "%s NULL_POINTER or NOT_NUMERIC:FXY1 %s %s\n", LOG_W, f[1],
                            f[2]);
    }
    if (!numeric_field(f[2])) {
        return vorenk::fail(BUFR_SKIP, "%s NULL_POINTER or NOT_NUMERIC:FXY2 %s %s\n", LOG_W, f[1],
                            f[2]);
    }
    LeafNode* l = static_cast<LeafNode*>(calloc(1, sizeof(LeafNode)));
    if (l == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER *leaf %s %s\n", LOG_E, f[1],
                            f[2]);
    }
    copy_text(l->code, sizeof l->code, f[2]);
    *pcat = atoi(f[1]);
    *leaf = l;
    return 0;
}

int load_tableBD(const char* fname, RootNode* root, GetLeafNode getLeafNode) {
    if (fname == nullptr || root == nullptr || getLeafNode == nullptr) {
        return vorenk::fail(BUFR_E_NULL_POINTER, "%s NULL_POINTER fname or root\n", LOG_E);
    }
    // The node is zeroed before open_table_file writes its version, so a reused node keeps no old
    // trunks in its lists.
    memset(root, 0, sizeof *root);
    FILE* f = nullptr;
    int opened = open_table_file(fname, root, &f);
    if (opened != 0) return opened;
    char line[512];
    // The first line is a header and is discarded.
    read_line(f, line, sizeof line);  // header
    while (!feof(f)) {
        int n = read_line(f, line, sizeof line);
        // Lines shorter than 5 characters and lines starting with '#' are ignored.
        if (n < 5 || line[0] == '#') continue;
        int cat = 0;
        LeafNode* leaf = nullptr;
        int r = getLeafNode(line, &cat, &leaf);
        // A leaf that was made but could not be added is freed here with its content. The function
        // still returns 0 even when every line was skipped; only a failed version parse or open is
        // reported.
        if (r >= BUFR_SKIP && leaf != nullptr) {
            if (add_leaf_node(root, cat, leaf) != 0) {
                free(leaf->pcontent);
                free(leaf);
            }
        } else if (leaf != nullptr) {
            free(leaf->pcontent);
            free(leaf);
        }
    }
    fclose(f);
    return 0;
}

RootNode* load_table_from_file(const char* tableFName, int isTableD) {
    RootNode* root = new_table_node(tableFName);
    if (root == nullptr) return nullptr;
    // Unlike a registered version, the whole file is read now and its index is built right away
    // with ready set to true.
    int r = load_tableBD(tableFName, root, isTableD ? get_leaf_node_d : get_leaf_node_b);
    if (r < BUFR_SKIP) {
        WriteLog("%s LOAD_TABLE_FAIL %s\n", LOG_W, tableFName);
        // free_root_node only empties the node, so the node itself is freed separately.
        free_root_node(root);
        free(root);
        return nullptr;
    }
    build_index(root, isTableD);
    return root;
}

int load_tables_bd(const char* tablePath, RootNodes* tables, int isTableD) {
    // Reads every version file of the set at once, unlike load_bufr_tables.
    return list_set(tablePath, tables, isTableD, load_table_from_file);
}

// Only the four global sets are freed, and only after a successful load_bufr_tables.
void free_bufr_tables(void) {
    if (!hasLoadTables) return;
    free_root_nodes(&btables[0]);
    free_root_nodes(&btables[1]);
    free_root_nodes(&dtables[0]);
    free_root_nodes(&dtables[1]);
    hasLoadTables = 0;
}

// The library's tables: each version is registered now and read from its
// files the first time a lookup needs it.
int load_bufr_tables(const char* bufrtablesPath) {
    if (hasLoadTables) return 0;
    std::string base = bufrtablesPath ? bufrtablesPath : "";
    std::string path = base + "/" + "wmo";
    // Sets are listed in the order WMO B, WMO D, local B, local D. Each failure frees the sets
    // listed before it, so a failed call leaves nothing loaded. An empty path gives "/wmo" and
    // "/local".
    if (list_set(path.c_str(), &btables[0], 0, register_table_file) < BUFR_SKIP) {
        return vorenk::fail(BUFR_E_LOAD_TABLEB_FAIL, "%s LOAD_TABLEB_FAIL WMO\n", LOG_E);
    }
    if (list_set(path.c_str(), &dtables[0], 1, register_table_file) < BUFR_SKIP) {
        free_root_nodes(&btables[0]);
        return vorenk::fail(BUFR_E_LOAD_TABLED_FAIL, "%s LOAD_TABLED_FAIL WMO\n", LOG_E);
    }
    path = base + "/" + "local";
    if (list_set(path.c_str(), &btables[1], 0, register_table_file) < BUFR_SKIP) {
        free_root_nodes(&btables[0]);
        free_root_nodes(&dtables[0]);
        return vorenk::fail(BUFR_E_LOAD_TABLEB_FAIL, "%s LOAD_TABLEB_FAIL Local\n", LOG_E);
    }
    if (list_set(path.c_str(), &dtables[1], 1, register_table_file) < BUFR_SKIP) {
        free_root_nodes(&btables[0]);
        free_root_nodes(&dtables[0]);
        free_root_nodes(&btables[1]);
        return vorenk::fail(BUFR_E_LOAD_TABLED_FAIL, "%s LOAD_TABLED_FAIL Local\n", LOG_E);
    }
    hasLoadTables = 1;
    return 0;
}

// Returns the first version with that number. A "common" version has number 0, so vernum 0 finds
// it.
RootNode* find_root_node(RootNodes* roots, int vernum) {
    if (roots == nullptr || vernum < 0) return nullptr;
    for (RootNode* r = roots->head; r != nullptr; r = r->next) {
        if (r->vernum == vernum) return r;
    }
    return nullptr;
}

BItem* find_element_code_in_btables(RootNodes* tables, const char* code, int vernum) {
    if (tables == nullptr || code == nullptr || tables->num <= 0 || tables->head == nullptr)
        return nullptr;
    // The two class digits must be numeric. For example, "012101" gives class 12, and the number
    // falls back to atoi when digits_value reports a negative value.
    if (strnlen(code, 7) < 6 || !is_numeric(code + 1, 2)) return nullptr;
    int cls = (code[1] - '0') * 10 + (code[2] - '0');
    int num = vorenk::digits_value(code, 6);
    if (num < 0) num = atoi(code);
    return lookup_in_order<BItem>(tables, vernum, [&](RootNode* r) -> BItem* {
        return with_index(r, [&](const TableIndex* idx) -> BItem* {
            if (idx != nullptr) {
                auto it = idx->elements.find(element_key(cls, num));
                return it != idx->elements.end() ? it->second : nullptr;
            }
            // Without an index, the first leaf whose code string matches in that class is used.
            LeafNode* l = find_leaf_node(r, cls, code);
            return l != nullptr ? static_cast<BItem*>(l->pcontent) : nullptr;
        });
    });
}

TrunkNode* find_set_code_in_dtables(RootNodes* tables, const char* code, int vernum) {
    if (tables == nullptr || code == nullptr || tables->num <= 0 || tables->head == nullptr)
        return nullptr;
    // Only the first three characters are checked here before the whole code is converted to a
    // sequence number.
    if (strnlen(code, 7) < 6 || !three_digit_numeric(code)) return nullptr;
    int cat = vorenk::digits_value(code, 6);
    if (cat < 0) cat = atoi(code);
    return lookup_in_order<TrunkNode>(tables, vernum, [&](RootNode* r) -> TrunkNode* {
        return with_index(r, [&](const TableIndex* idx) -> TrunkNode* {
            if (idx != nullptr) {
                auto it = idx->sequences.find(cat);
                return it != idx->sequences.end() ? it->second : nullptr;
            }
            return find_trunk_node(r, cat);
        });
    });
}

// vernum must point to two versions, WMO then local.
BItem* find_element_code(const char* code, int* vernum) {
    return lookup_in_sets(btables, code, vernum, find_element_code_in_btables);
}

TrunkNode* find_set_code(const char* code, int* vernum) {
    return lookup_in_sets(dtables, code, vernum, find_set_code_in_dtables);
}

// ---- tree functions --------------------------------------------------------

TrunkNode* find_trunk_node(RootNode* root, int cat) {
    if (root == nullptr) return nullptr;
    for (TrunkNode* t = root->head; t != nullptr; t = t->next) {
        if (t->cat == cat) return t;
    }
    return nullptr;
}

TrunkNode* find_trunk_node_in_roots(RootNodes* roots, int cat) {
    if (roots == nullptr) return nullptr;
    for (RootNode* r = roots->head; r != nullptr; r = r->next) {
        if (TrunkNode* t = find_trunk_node(r, cat)) return t;
    }
    return nullptr;
}

LeafNode* find_leaf_node_in_trunk(TrunkNode* trunk, const char* code) {
    if (trunk == nullptr || code == nullptr) return nullptr;
    for (LeafNode* l = trunk->head; l != nullptr; l = l->next) {
        if (strcmp(l->code, code) == 0) return l;
    }
    return nullptr;
}

LeafNode* find_leaf_node(RootNode* root, int cat, const char* code) {
    return find_leaf_node_in_trunk(find_trunk_node(root, cat), code);
}

LeafNode* find_leaf_node_in_roots(RootNodes* roots, int cat, const char* code) {
    if (roots == nullptr) return nullptr;
    for (RootNode* r = roots->head; r != nullptr; r = r->next) {
        if (LeafNode* l = find_leaf_node(r, cat, code)) return l;
    }
    return nullptr;
}

// front is set to nullptr both when the head matches and when nothing matches, so check the
// returned leaf first. The pair feeds remove_leaf_from_trunk.
LeafNode* find_front_cur_leaf_in_trunk(TrunkNode* trunk, const char* code, LeafNode** front) {
    if (front != nullptr) *front = nullptr;
    if (trunk == nullptr || code == nullptr) return nullptr;
    LeafNode* prev = nullptr;
    for (LeafNode* l = trunk->head; l != nullptr; prev = l, l = l->next) {
        if (strcmp(l->code, code) == 0) {
            if (front != nullptr) *front = prev;
            return l;
        }
    }
    return nullptr;
}

LeafNode* find_front_cur_leaf_in_table(RootNode* table, int cat, const char* code,
                                       LeafNode** front, TrunkNode** ptrunk) {
    TrunkNode* t = find_trunk_node(table, cat);
    if (ptrunk != nullptr) *ptrunk = t;
    return find_front_cur_leaf_in_trunk(t, code, front);
}

TrunkNode* find_front_cur_trunk_in_table(RootNode* table, int cat, TrunkNode** front) {
    if (front != nullptr) *front = nullptr;
    if (table == nullptr) return nullptr;
    TrunkNode* prev = nullptr;
    for (TrunkNode* t = table->head; t != nullptr; prev = t, t = t->next) {
        if (t->cat == cat) {
            if (front != nullptr) *front = prev;
            return t;
        }
    }
    return nullptr;
}

int insert_leaf_into_trunk(TrunkNode* trunk, LeafNode* leaf) {
    if (trunk == nullptr || leaf == nullptr) return -1;
    list_append(trunk, leaf);
    return 0;
}

int insert_trunk_into_table(RootNode* table, TrunkNode* trunk) {
    if (table == nullptr || trunk == nullptr) return -1;
    list_append(table, trunk);
    return 0;
}

int add_leaf_node(RootNode* root, int cat, LeafNode* leaf) {
    if (root == nullptr || leaf == nullptr) return -1;
    // Lines of one class or sequence usually follow each other: try the last trunk first.
    TrunkNode* t = (root->tail != nullptr && root->tail->cat == cat) ? root->tail : nullptr;
    if (t == nullptr) t = find_trunk_node(root, cat);
    if (t == nullptr) {
        // A new trunk is appended, so trunks keep the order of first appearance.
        t = static_cast<TrunkNode*>(calloc(1, sizeof(TrunkNode)));
        if (t == nullptr) return -1;
        t->cat = cat;
        insert_trunk_into_table(root, t);
    }
    return insert_leaf_into_trunk(t, leaf);
}

int insert_leaf_into_table(RootNode* table, int cat, LeafNode* leaf) {
    return add_leaf_node(table, cat, leaf);
}

// The leaf is only unlinked; its memory stays with the caller.
void remove_leaf_from_trunk(LeafNode* leaf, LeafNode* front, TrunkNode* trunk) {
    if (leaf == nullptr || trunk == nullptr) return;
    list_remove(trunk, leaf, front);
}

void remove_trunk_from_table(TrunkNode* trunk, TrunkNode* front, RootNode* table) {
    if (trunk == nullptr || table == nullptr) return;
    list_remove(table, trunk, front);
}

void process_leaf_nodes(RootNode* root, PrintLeafNode process) {
    if (root == nullptr || process == nullptr) return;
    for (TrunkNode* t = root->head; t != nullptr; t = t->next) {
        for (LeafNode* l = t->head; l != nullptr; l = l->next) process(l, t->cat);
    }
}

// Only scale, reference value and width are compared; code, unit and text are ignored. Two leaves
// without content count as equal.
int is_equal_leaf_b(LeafNode* leaf1, LeafNode* leaf2) {
    if (leaf1 == nullptr && leaf2 == nullptr) return 1;
    if (leaf1 == nullptr || leaf2 == nullptr) return 0;
    const BItem* a = static_cast<const BItem*>(leaf1->pcontent);
    const BItem* b = static_cast<const BItem*>(leaf2->pcontent);
    if (a == nullptr || b == nullptr) return a == b ? 1 : 0;
    return (a->power == b->power && a->base == b->base && a->width == b->width) ? 1 : 0;
}

// Equal when the sequence numbers match and both trunks list the same member codes in the same
// order and number.
int is_equal_trunk_d(TrunkNode* trunk1, TrunkNode* trunk2) {
    if (trunk1 == nullptr && trunk2 == nullptr) return 1;
    if (trunk1 == nullptr || trunk2 == nullptr) return 0;
    if (trunk1->cat != trunk2->cat) return 0;
    LeafNode* a = trunk1->head;
    LeafNode* b = trunk2->head;
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        if (strcmp(a->code, b->code) != 0) return 0;
    }
    return (a == nullptr && b == nullptr) ? 1 : 0;
}

// Frees each leaf and its content but keeps the trunk, which is left empty.
void free_trunk_node_not_self(TrunkNode* node) {
    if (node == nullptr) return;
    LeafNode* l = node->head;
    while (l != nullptr) {
        LeafNode* n = l->next;
        free(l->pcontent);
        free(l);
        l = n;
    }
    node->head = node->tail = nullptr;
    node->num = 0;
}

void free_trunk_node(TrunkNode* node) {
    if (node == nullptr) return;
    free_trunk_node_not_self(node);
    free(node);
}

void free_root_node(RootNode* root) {
    if (root == nullptr) return;
    // The index is dropped first, so no later lookup finds entries pointing into the freed trunks.
    // The node is zeroed, including next, but not freed.
    drop_index(root);
    free_trunks(root);
    memset(root, 0, sizeof *root);
}

void free_root_nodes(RootNodes* roots) {
    if (roots == nullptr) return;
    RootNode* r = roots->head;
    while (r != nullptr) {
        // next is saved because free_root_node zeroes the node.
        RootNode* n = r->next;
        free_root_node(r);
        free(r);
        r = n;
    }
    memset(roots, 0, sizeof *roots);
}

}  // extern "C"
