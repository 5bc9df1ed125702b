#pragma once
// The key table rows of the logistics, manufacturing, marchless mission, news, objective, privilege, probability tree, push notification and recommended action tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_B(X):  X(key, record type)
//   VYK_KEYED_PAIRS_B(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_B(X): X(key, family base)
//   VYK_KEYED_ENUMS_B(X):    X(key, enumeration)

#include "codec/model/EntryPairs.h"

#define VYK_KEYED_RECORDS_B(X)
#define VYK_KEYED_PAIRS_B(X)
#define VYK_KEYED_FAMILIES_B(X)
#define VYK_KEYED_ENUMS_B(X)
