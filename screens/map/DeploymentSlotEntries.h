#pragma once
// DeploymentSlotEntries: the entries of the deployment slots, shared by the HUD tracker and the
// tracker window: the player's own marches under way (not invalid, not pending, completed or
// waiting for a rally start), then the rallies the player leads that are still gathering, then
// open slots, up to the capacity (marches and rallies beyond it get no entry). Each entry has
// "SlotState" ("SlotUsed" / "SlotOpen"), "SlotType" ("March" / "Rally") and, when used,
// "SlotContent" (the record's display dictionary by the converter).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/IDataCenter.h"
#include "core/Value.h"

namespace vyk::quillon {

struct DeploymentSlotEntries {
  library::ValueListPtr entries;
  int32_t idle = 0;

  using Converter = std::function<library::ValueDictionaryPtr(const library::Value&)>;
  // The army and rally records and the local user come from the data centre.
  static DeploymentSlotEntries Build(library::IDataCenter* pDataCenter, int32_t pCapacity, const Converter& pConvert);
};

}  // namespace vyk::quillon
