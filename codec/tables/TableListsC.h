#pragma once
// The record lists of the slot, zone, static terrain, store, task, technology, tech tree, unit, test, key-value storage and local save tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_C(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_C(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_C(X): X(family base)
// and the enumeration rules of these tables' enumerations (EnumRule<E>).

#include "codec/engine/ValueCodec.h"
#include "data/SlotGameDataStorage.h"
#include "data/SlotZoneGameDataStorage.h"

#define VYK_TABLE_RECORDS_C(X)                                                  \
  X(::vyk::quillon::data::SlotGameDataStorage, "SlotGameDataStorage")           \
  X(::vyk::quillon::data::SlotData, "SlotData")                                 \
  X(::vyk::quillon::data::SlotZoneGameDataStorage, "SlotZoneGameDataStorage")   \
  X(::vyk::quillon::data::SlotZoneData, "SlotZoneData")                         \
  X(::vyk::quillon::data::UnlockRequirement, "UnlockRequirement")
#define VYK_TABLE_SUBTYPES_C(X)
#define VYK_TABLE_FAMILIES_C(X)
