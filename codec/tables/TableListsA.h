#pragma once
// The record lists of the decoration, device, difficulty, energy, gacha, gear, leaderboard, lightmap and relic city tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_A(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_A(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_A(X): X(family base)
// and the enumeration rules of these tables' enumerations (EnumRule<E>).

#include "codec/engine/ValueCodec.h"

#define VYK_TABLE_RECORDS_A(X)
#define VYK_TABLE_SUBTYPES_A(X)
#define VYK_TABLE_FAMILIES_A(X)
