#pragma once
// The per-kind scene handlers on map entity templates: they show an entity's labels.
//
//   MapBaseSceneHandler      level, player name, alliance tag and flag colour of a player base.
//                            SetAlliance(tag, colour): the tag label is enabled exactly when the
//                            tag is present (an empty tag still enables it); the flag object is
//                            active exactly when the tag is present and then takes the colour.
//                            SetNoAlliance() is SetAlliance(none, black).
//   MapResourceSceneHandler  the level of a resource field.
//   NpcBaseSceneHandler      the level of a neutral army camp.
//
// Every label is optional; a missing one is skipped.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::map {

class MapBaseSceneHandler final : public engine::Cloneable<MapBaseSceneHandler> {
 public:
  void SetLevel(int32_t pLevel);
  void SetName(const std::string& pName);
  void SetAlliance(const std::optional<std::string>& pTag, engine::Color pColor);
  void SetNoAlliance() { SetAlliance(std::nullopt, engine::Color{0, 0, 0, 1}); }

  engine::Ref<engine::Text> levelLabel;
  engine::Ref<engine::Text> playerNameLabel;
  engine::Ref<engine::Text> allianceTagLabel;
  engine::Ref<engine::Renderer> allianceFlag;
};

class MapResourceSceneHandler final : public engine::Cloneable<MapResourceSceneHandler> {
 public:
  void SetLevel(int32_t pLevel);
  engine::Ref<engine::Text> levelLabel;
};

class NpcBaseSceneHandler final : public engine::Cloneable<NpcBaseSceneHandler> {
 public:
  void SetLevel(int32_t pLevel);
  engine::Ref<engine::Text> levelLabel;
};

}  // namespace vyk::quillon::map
