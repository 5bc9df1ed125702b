#pragma once
// The key table rows of the slot, zone, static terrain, store, task, technology, tech tree, unit, test, key-value storage and local save tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_C(X):  X(key, record type)
//   VYK_KEYED_PAIRS_C(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_C(X): X(key, family base)
//   VYK_KEYED_ENUMS_C(X):    X(key, enumeration)

#include "codec/model/EntryPairs.h"
#include "data/SlotGameDataStorage.h"
#include "data/SlotZoneGameDataStorage.h"

#define VYK_KEYED_RECORDS_C(X)                      \
  X(162, ::vyk::quillon::data::SlotData)            \
  X(163, ::vyk::quillon::data::SlotGameDataStorage) \
  X(164, ::vyk::quillon::data::SlotZoneData)        \
  X(165, ::vyk::quillon::data::UnlockRequirement)   \
  X(166, ::vyk::quillon::data::SlotZoneGameDataStorage)
#define VYK_KEYED_PAIRS_C(X)
#define VYK_KEYED_FAMILIES_C(X)
#define VYK_KEYED_ENUMS_C(X)
