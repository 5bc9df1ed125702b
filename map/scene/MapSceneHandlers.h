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
// DescribeLabels: what the handler of an entity object shows, for the developer run's log
// ("level 2, name \"Ada\", no alliance"; "level 3"); empty for an object without a handler.
//
// Every label is optional; a missing one is skipped. A copy of a template refers to its own labels
// and flag (those of the copied object).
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
  MapBaseSceneHandler() = default;
  MapBaseSceneHandler(const MapBaseSceneHandler& pOther);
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
  MapResourceSceneHandler() = default;
  MapResourceSceneHandler(const MapResourceSceneHandler& pOther);
  void SetLevel(int32_t pLevel);
  engine::Ref<engine::Text> levelLabel;
};

class NpcBaseSceneHandler final : public engine::Cloneable<NpcBaseSceneHandler> {
 public:
  NpcBaseSceneHandler() = default;
  NpcBaseSceneHandler(const NpcBaseSceneHandler& pOther);
  void SetLevel(int32_t pLevel);
  engine::Ref<engine::Text> levelLabel;
};

std::string DescribeLabels(engine::GameObject* pObject);

}  // namespace vyk::quillon::map
