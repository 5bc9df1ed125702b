#pragma once
// ConstructionBar: the progress bar and single button of the construction timer that runs in the
// base now. Set up for a building (SetData) or a zone (SetDataZone), it follows the timer that
// ends first of its kind, a zone unlock winning over a demolition over an upgrade: the end
// timestamp, the duration from the game data (the upgrade of the next level, the demolition of
// the current level, the zone's unlock), and the button "ASK_HELP_TEXT" when the timer is the
// given building's or zone's, "FINISH_IMMEDIATE_TEXT" otherwise. With no timer it ends at once.
//
//   - Each frame the slider shows 1 - (end - now) / duration (0 for a duration of 0), on the real
//     clock of Time::Default; once the end has passed the bar ends: button and slider hidden, the
//     kept callback called.
//   - The button: ask-help turns it into "SPEED_UP_TEXT"; speed-up finishes the given id, finish
//     the id of the running timer (when above 0), each by the developer speed-up key of the
//     timer's kind (DEBUG_SPEED_UP_UNLOCK_ZONE, DEBUG_SPEED_UP_UPGRADE_BUILDING,
//     DEBUG_SPEED_UP_DEMOLISH_BUILDING), which only a developer build answers.
//   Services left unset are taken from the game container at the first set-up.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class ConstructionBar final : public engine::Cloneable<ConstructionBar> {
 public:
  enum class ButtonMode : int32_t { AskHelp = 0, SpeedUp = 1, Finish = 2 };
  enum class ConstructMode : int32_t { None = 0, BuildOrUpgrade = 1, Demolish = 2, UnlockZone = 3 };

  void SetData(int64_t pUniqueBuildingID, std::function<void()> pCallback);
  void SetData(int64_t pUniqueBuildingID, int32_t pZoneID, std::function<void()> pCallback);
  void SetDataZone(int32_t pCurrentZoneID, std::function<void()> pCallback);
  void OnButtonClicked();
  void CallForHelp();
  void SpeedUpConstruction();
  void InstantFinish();
  void End();
  void DebugSpeedUpConstruction(int64_t pItemId);

  ButtonMode CurrentButtonMode() const { return buttonMode; }
  ConstructMode CurrentConstructMode() const { return constructMode; }
  float EndTimeStamp() const { return endTimeStamp; }
  float ConstructTime() const { return constructTime; }
  int64_t ConstructingEntityID() const { return constructingEntityID; }

  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::Slider> ProgressSlider;
  std::function<void()> CompletedCallback;

  std::shared_ptr<library::INotificationCenter> NotificationCenter;
  std::shared_ptr<library::IDataCenter> DataCenter;
  std::shared_ptr<IGameData> GameData;
  // The clock of the bar (the process-wide one when unset).
  library::ITime* Time = nullptr;

 protected:
  void Update() override;

 private:
  void Inject();
  void SetButtonMode(ButtonMode pMode);
  void ShowParts(bool pShow);
  float Now() const;

  ButtonMode buttonMode = ButtonMode::AskHelp;
  float endTimeStamp = 0;
  float constructTime = 0;
  int64_t selectedEntityID = -1;
  int64_t constructingEntityID = -1;
  ConstructMode constructMode = ConstructMode::None;
  bool isInjected = false;
};

}  // namespace vyk::quillon
