#pragma once
// The record lists of the logistics, manufacturing, marchless mission, news, objective, privilege, probability tree, push notification and recommended action tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_B(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_B(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_B(X): X(family base)
// and the enumeration rules of these tables' enumerations (EnumRule<E>).

#include "codec/engine/ValueCodec.h"
#include "data/LogisticsGameDataStorage.h"
#include "data/ManufacturingDataStorage.h"
#include "data/MarchlessPvEData.h"
#include "data/ProbabilityData.h"

#define VYK_TABLE_RECORDS_B(X)                                                      \
  X(::vyk::quillon::data::LogisticsGameDataStorage, "LogisticsGameDataStorage")     \
  X(::vyk::quillon::data::LogisticsData, "LogisticsData")                           \
  X(::vyk::quillon::data::ManufacturingDataStorage, "ManufacturingDataStorage")     \
  X(::vyk::quillon::data::ManufacturingData, "ManufacturingData")                   \
  X(::vyk::quillon::data::ManufacturingMerchandise, "ManufacturingMerchandise")       \
  X(::vyk::quillon::data::MarchlessPvEData, "MarchlessPvEData")                     \
  X(::vyk::quillon::data::MarchlessGenerator, "MarchlessGenerator")                 \
  X(::vyk::quillon::data::MarchlessMission, "MarchlessMission")                     \
  X(::vyk::quillon::data::MarchlessTroopConfiguration, "MarchlessTroopConfiguration") \
  X(::vyk::quillon::data::MarchlessStaticMission, "MarchlessStaticMission")         \
  X(::vyk::quillon::data::MarchlessChallenge, "MarchlessChallenge")                 \
  X(::vyk::quillon::data::ProbabilityData, "ProbabilityData")
#define VYK_TABLE_SUBTYPES_B(X)
#define VYK_TABLE_FAMILIES_B(X)
