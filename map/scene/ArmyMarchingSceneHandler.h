#pragma once
// ArmyMarchingSceneHandler: draws a march from its origin to its destination: the line of the
// march's colour class and an army (or rally) model that slides along it, stepped every frame on
// real time until the march is complete, without further server traffic.
//
// Guarantees:
//   - SetMarch places the object at origin + offset, shows the line state of the line type
//     (MarchLineType; an unknown type shows "NeutralMarchLine"), the short lines only for the
//     short types (< 4), and runs one step at once.
//   - Each step advances the fraction by speed x real seconds since the last step; once it
//     reaches 1 the stepping stops and the track keeps its last pose. Fractions or speeds that
//     are not finite numbers stop the stepping instead of reaching the track.
//   - Each line state has its own material copy, made at creation and released at destruction.
//   - A copy of a template takes the template's settings and refers to its own parts (track,
//     models, line states and renderers); it starts idle, with no march.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "map/model/MarchIntent.h"
#include "map/scene/ArmyMarchingTrack.h"
#include "platform/engine/Component.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "binding/views/StatefulObject.h"

namespace vyk::quillon::map {

enum class MarchLineType : int32_t {
  ShortNeutral = 0,
  ShortSelf = 1,
  ShortAlly = 2,
  ShortEnemy = 3,
  ArmyNeutral = 4,
  ArmySelf = 5,
  ArmyAlly = 6,
  ArmyEnemy = 7,
  RallyNeutral = 8,
  RallySelf = 9,
  RallyAlly = 10,
  RallyEnemy = 11,
};

class ArmyMarchingSceneHandler final : public engine::Cloneable<ArmyMarchingSceneHandler> {
 public:
  ArmyMarchingSceneHandler() = default;
  ArmyMarchingSceneHandler(const ArmyMarchingSceneHandler& pOther);
  // The line state shown for a line type.
  static const char* LineStateName(MarchLineType pLineType);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SetMarch(engine::Vector3 pOrigin, engine::Vector3 pDestination, float pPercentage, float pPercentageSpeed,
                bool pIsRally, MarchIntent pIntent, MarchLineType pLineType);
  float GetMarchRelativeLocation() const;
  void SetMarchingArmyClickedListener(std::function<void()> pAction) { armyClickedCallback = std::move(pAction); }
  void OnMarchingArmyClicked() {
    if (armyClickedCallback) armyClickedCallback();
  }
  float CurrentPercentage() const { return currentPercentage; }
  float PercentageSpeed() const { return percentageSpeed; }
  bool IsStepping() const { return enabled(); }
  engine::Material* CurrentMaterial() const;

  engine::Ref<ArmyMarchingTrack> Track;
  engine::Ref<engine::GameObject> ArmyRoot;
  engine::Ref<engine::GameObject> RallyRoot;
  engine::Ref<StatefulObject> FullLineStates;
  std::vector<engine::Ref<engine::LineRenderer>> ShortLineRenderers;
  engine::Vector3 offset{0.0F, 0.2F, 0.0F};
  float lineOffsetSpeed = 1.0F;
  float lineTextureScaleBase = 1.0F;

 private:
  void Step();
  void PrepareLineMaterials();

  float currentPercentage = 0.0F;
  float percentageSpeed = 0.0F;
  float lastRealTime = 0.0F;
  float distance = 0.0F;
  engine::Vector3 forwardVector{0.0F, 0.0F, 1.0F};
  std::map<std::string, std::shared_ptr<engine::Material>> lineMatDictionary;
  std::function<void()> armyClickedCallback;
};

}  // namespace vyk::quillon::map
