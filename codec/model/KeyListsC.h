#pragma once
// The key table rows of the slot, zone, static terrain, store, task, technology, tech tree, unit, test, key-value storage and local save tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_C(X):  X(key, record type)
//   VYK_KEYED_PAIRS_C(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_C(X): X(key, family base)
//   VYK_KEYED_ENUMS_C(X):    X(key, enumeration)

#include "codec/model/EntryPairs.h"

#define VYK_KEYED_RECORDS_C(X)
#define VYK_KEYED_PAIRS_C(X)
#define VYK_KEYED_FAMILIES_C(X)
#define VYK_KEYED_ENUMS_C(X)
