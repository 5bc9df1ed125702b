#pragma once
// RallyStartUI: the world-space window over a rally target (RallyStartUIData, scene
// "RallyTimeUI", layer "RadialMenu") offering one button per gathering time.
//
//   - Setup writes "Allegiance", "AllegianceColor" (self, ally, no allegiance, else enemy) and
//     "Location" ("COORD_TEXT" with three-digit coordinates) into MainContext; button k shows
//     "Time" and "Text" of TempRallyTimes[k] and is hidden without a time.
//   - A button whose context holds "Time" opens the deployment window in rally mode for the
//     target on the current game stack and closes this window; without "Time" nothing happens.
//   - The map selection's reset closes the window; a switch between map and base closes every
//     window of the layer. Back closes the window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "logic/actions/MapWindowUIData.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon {

class RallyStartUI final : public engine::Cloneable<RallyStartUI, AshveldWorldUI<RallyStartUIData>> {
 public:
  // The labels of the window's scene: on each time button its duration; the target's allegiance and cell.
  static constexpr const char* TIME_LABEL = "TimeText";
  static constexpr const char* ALLEGIANCE_LABEL = "Allegiance";
  static constexpr const char* LOCATION_LABEL = "Location";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(RallyStartUIData& pData) override;
  void TearDown() override;

  // A copy (the window made from its scene) fills and listens to its own buttons.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void TimeButtonPressed(UIModelContextBase* pContext);
  void Back() { CloseWindow(); }
  void OnSwitchMapBaseContext();

  std::vector<engine::Ref<UIModelContextBase>> TimeButtonContexts;
  std::vector<int32_t> TempRallyTimes{300, 900, 3600};
  engine::Ref<engine::Canvas> ScreenSpaceCanvas;
  engine::Ref<UIModelContextBase> MainContext;

 private:
  void Listen(bool pOn);
  void OnResetSelection() { CloseWindow(); }

  int32_t realmId = 0;
  library::Point2D coord;
  std::shared_ptr<IRadialMenuTarget> mapEntity;
  std::shared_ptr<library::INotificationCenter> listenedBus;
};

}  // namespace vyk::quillon
