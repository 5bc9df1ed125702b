#pragma once
// The key table rows of the decoration, device, difficulty, energy, gacha, gear, leaderboard, lightmap and relic city tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_A(X):  X(key, record type)
//   VYK_KEYED_PAIRS_A(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_A(X): X(key, family base)
//   VYK_KEYED_ENUMS_A(X):    X(key, enumeration)

#include "codec/model/EntryPairs.h"

#define VYK_KEYED_RECORDS_A(X)
#define VYK_KEYED_PAIRS_A(X)
#define VYK_KEYED_FAMILIES_A(X)
#define VYK_KEYED_ENUMS_A(X)
