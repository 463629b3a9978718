// Descriptor table store: Table B elements and Table D sequences, loaded from
// text files into a small tree per table set (WMO and local).
#ifndef VORENK_TABLES_H
#define VORENK_TABLES_H

#include "bufr.h"

#ifdef __cplusplus
extern "C" {
#endif

// Each string field is sized one past a power of two (7, 257, 513, 1025), so a text can fill the
// power of two and still end in NUL; code has room for a six-character descriptor.
typedef struct b_item {
    char code[7];
    int power;
    int base;
    int width;
    char unit[257];
    char emean[513];
    char cmean[1025];
} BItem;

// Leaves of one trunk form a singly linked list: next points forward only, so nothing can reach
// the node before a given leaf.
typedef struct leaf_node {
    void* pcontent;  /* BItem* for Table B, NULL for Table D */
    char code[7];
    struct leaf_node* next;
} LeafNode;

// Trunks are chained through next; head and tail bound the trunk's leaf list, and the tail pointer
// lets a new leaf be appended without walking the list.
typedef struct trunk_node {
    int cat;  /* Table B: class number; Table D: sequence descriptor as a number */
    int num;
    LeafNode* head;
    LeafNode* tail;
    struct trunk_node* next;
} TrunkNode;

// A root is one table version: vernum is its number, version its text in at most nine characters,
// and head and tail bound its trunk list.
typedef struct root_node {
    int num;
    int vernum;
    char version[10];
    TrunkNode* head;
    TrunkNode* tail;
    struct root_node* next;
} RootNode;

// A list of roots with head and tail, so each new version is appended at the end.
typedef struct root_nodes {
    int num;
    RootNode* head;
    RootNode* tail;
} RootNodes;

// A line parser fills the category through pcat and hands back a new leaf; load_tableBD takes one
// of these, so the same reader serves get_leaf_node_b and get_leaf_node_d, which both have this
// signature.
typedef int (*GetLeafNode)(char* line, int* pcat, LeafNode** leaf);
// The callback process_leaf_nodes takes; it receives each leaf together with its trunk's cat.
typedef void (*PrintLeafNode)(LeafNode* leaf, int cat);

// Two root lists for Table B and two for Table D make the four sets that load_bufr_tables
// registers.
VORENK_API extern RootNodes btables[2];
VORENK_API extern RootNodes dtables[2];

/* Registers every version of the four sets; a version's file is read the
 * first time find_element_code / find_set_code (or the _in_ variants on these
 * sets) need it. The other loaders read their files at once. */
VORENK_API int load_bufr_tables(const char* bufrtablesPath);
VORENK_API void free_bufr_tables(void);
VORENK_API int load_tables_bd(const char* tablePath, RootNodes* tables, int isTableD);
VORENK_API RootNode* load_table_from_file(const char* tableFName, int isTableD);
VORENK_API int load_tableBD(const char* fname, RootNode* root, GetLeafNode getLeafNode);
VORENK_API int get_leaf_node_b(char* line, int* pcat, LeafNode** leaf);
VORENK_API int get_leaf_node_d(char* line, int* pcat, LeafNode** leaf);
VORENK_API int get_version(const char* fname, char* version, int verlen);
VORENK_API int is_legal_name(const char* name);
VORENK_API int is_wmo_regular_version_format(const char* src);
VORENK_API void get_table_file_name(const char* tablePath, const char* entName, int isTableD,
                                    char* tableFName);
VORENK_API void insert_table_into_tables(RootNode* table, RootNodes* tables);

VORENK_API BItem* find_element_code(const char* code, int* vernum);
VORENK_API TrunkNode* find_set_code(const char* code, int* vernum);
VORENK_API BItem* find_element_code_in_btables(RootNodes* btables, const char* code, int vernum);
VORENK_API TrunkNode* find_set_code_in_dtables(RootNodes* dtables, const char* code, int vernum);
VORENK_API RootNode* find_root_node(RootNodes* roots, int vernum);

VORENK_API TrunkNode* find_trunk_node(RootNode* root, int cat);
VORENK_API TrunkNode* find_trunk_node_in_roots(RootNodes* roots, int cat);
VORENK_API LeafNode* find_leaf_node_in_trunk(TrunkNode* trunk, const char* code);
VORENK_API LeafNode* find_leaf_node(RootNode* root, int cat, const char* code);
VORENK_API LeafNode* find_leaf_node_in_roots(RootNodes* roots, int cat, const char* code);
// The front out-parameter has the same type as the front argument of remove_leaf_from_trunk, which
// needs it because the list has no back links.
VORENK_API LeafNode* find_front_cur_leaf_in_trunk(TrunkNode* trunk, const char* code,
                                                  LeafNode** front);
VORENK_API LeafNode* find_front_cur_leaf_in_table(RootNode* table, int cat, const char* code,
                                                  LeafNode** front, TrunkNode** ptrunk);
// Pairs with remove_trunk_from_table in the same way, since trunks are singly linked too.
VORENK_API TrunkNode* find_front_cur_trunk_in_table(RootNode* table, int cat, TrunkNode** front);
VORENK_API int add_leaf_node(RootNode* root, int cat, LeafNode* leaf);
VORENK_API int insert_leaf_into_trunk(TrunkNode* trunk, LeafNode* leaf);
VORENK_API int insert_trunk_into_table(RootNode* table, TrunkNode* trunk);
VORENK_API int insert_leaf_into_table(RootNode* table, int cat, LeafNode* leaf);
VORENK_API void remove_leaf_from_trunk(LeafNode* leaf, LeafNode* front, TrunkNode* trunk);
VORENK_API void remove_trunk_from_table(TrunkNode* trunk, TrunkNode* front, RootNode* table);
VORENK_API void process_leaf_nodes(RootNode* root, PrintLeafNode process);
VORENK_API int is_equal_leaf_b(LeafNode* leaf1, LeafNode* leaf2);
VORENK_API int is_equal_trunk_d(TrunkNode* trunk1, TrunkNode* trunk2);
VORENK_API void free_trunk_node_not_self(TrunkNode* node);
VORENK_API void free_trunk_node(TrunkNode* node);
VORENK_API void free_root_node(RootNode* root);
VORENK_API void free_root_nodes(RootNodes* roots);

#ifdef __cplusplus
}
#endif

#endif
