/*
 * Picks one running base timer to show and drives a slider and a button from it. Both set-up
 * entries record the selected id and lead into the three-argument SetData, which reads the shared
 * base data and fills endTimeStamp, constructTime and constructMode. Update works from those
 * stored values alone, so a timer that changes in the shared data shows only after another set-up.
 * Running out, or finding no timer, leads to End. Clicks are routed by buttonMode, and the
 * notification they send is chosen by constructMode.
 */
#include "base/scene/ConstructionBar.h"

#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "data/core/BuildingGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Button.h"

namespace vyk::quillon {

// The body runs once; without the flag a second set-up would add a second listener and handle each
// click twice. Services assigned beforehand are kept. A missing DataCenter later reads as no
// timer, a missing GameData as a duration of 0.
void ConstructionBar::Inject() {
  if (isInjected) return;
  isInjected = true;
  if (di::Container* container = library::GameContainer::Container()) {
    if (!NotificationCenter) NotificationCenter = container->TryResolve<library::INotificationCenter>();
    if (!DataCenter) DataCenter = container->TryResolve<library::IDataCenter>();
    if (!GameData) GameData = container->TryResolve<IGameData>();
  }
  if (engine::GameObject* button = Button.Get()) {
    if (auto* clickable = button->GetComponent<engine::Button>()) {
      // The listener looks the bar up at click time, so a click that comes after the bar is gone
      // does nothing.
      clickable->onClick.AddListener([self = engine::Ref<ConstructionBar>(this)] {
        if (ConstructionBar* bar = self.Get()) bar->OnButtonClicked();
      });
    }
  }
}

float ConstructionBar::Now() const { return (Time != nullptr ? *Time : library::Time::Default()).RealTime(); }

void ConstructionBar::ShowParts(bool pShow) {
  if (engine::GameObject* button = Button.Get()) button->SetActive(pShow);
  if (engine::Slider* slider = ProgressSlider.Get()) slider->gameObject()->SetActive(pShow);
}

void ConstructionBar::SetData(int64_t pUniqueBuildingID, std::function<void()> pCallback) {
  selectedEntityID = pUniqueBuildingID;
  SetData(pUniqueBuildingID, -1, std::move(pCallback));
}

void ConstructionBar::SetDataZone(int32_t pCurrentZoneID, std::function<void()> pCallback) {
  selectedEntityID = pCurrentZoneID;
  SetData(-1, pCurrentZoneID, std::move(pCallback));
}

void ConstructionBar::SetData(int64_t pUniqueBuildingID, int32_t pZoneID, std::function<void()> pCallback) {
  Inject();
  ShowParts(true);
  constructMode = ConstructMode::None;
  constructingEntityID = -1;
  const auto base = DataCenter ? DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  const auto buildings = GameData ? GameData->Building() : nullptr;
  // Null when the table, the building type or the level row is missing; the duration then falls to
  // 0 while the timer itself still runs to its end.
  const auto levelOf = [&](const IPlayerBaseBuilding& pBuilding, int32_t pLevel) -> const data::BuildingLevelData* {
    const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pBuilding.BuildingType()) : nullptr;
    return row != nullptr ? row->GetLevelData(pLevel) : nullptr;
  };
  // The three checks run in rising priority, each overwriting the fields of the one before. With
  // building 7 upgrading and zone 3 unlocking, SetData(7, ...) first gets AskHelp, then the zone
  // check turns that into Finish, id 3 and UnlockZone.
  if (base) {
    if (const auto upgrading = base->GetNextCompletedBuilding()) {
      endTimeStamp = upgrading->UpgradeTimestamp();
      // A building at level 4 is timed by the row of level 5, while the demolition below reads the
      // row of the level it has.
      const data::BuildingLevelData* next = levelOf(*upgrading, upgrading->BuildingLevel() + 1);
      constructTime = next != nullptr && next->RequirementToUpgrade ? static_cast<float>(next->RequirementToUpgrade->Duration) : 0.0F;
      SetButtonMode(upgrading->UniqueId() == pUniqueBuildingID ? ButtonMode::AskHelp : ButtonMode::Finish);
      constructingEntityID = upgrading->UniqueId();
      constructMode = ConstructMode::BuildOrUpgrade;
    }
    if (const auto demolishing = base->GetNextDemolishedBuilding()) {
      endTimeStamp = demolishing->DemolitionTimestamp();
      const data::BuildingLevelData* current = levelOf(*demolishing, demolishing->BuildingLevel());
      constructTime = current != nullptr ? static_cast<float>(current->DestructionSeconds) : 0.0F;
      SetButtonMode(demolishing->UniqueId() == pUniqueBuildingID ? ButtonMode::AskHelp : ButtonMode::Finish);
      constructingEntityID = demolishing->UniqueId();
      constructMode = ConstructMode::Demolish;
    }
  }
  const auto zones = DataCenter ? DataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY) : nullptr;
  if (const auto zone = zones ? zones->GetNextUnlockedZone() : nullptr) {
    endTimeStamp = zone->UnlockingTimestamp();
    const auto table = GameData ? GameData->SlotZone() : nullptr;
    const data::SlotZoneData* row = table ? table->GetZoneData(zone->ZoneId()) : nullptr;
    constructTime = row != nullptr ? static_cast<float>(row->UnlockDurationSeconds) : 0.0F;
    SetButtonMode(zone->ZoneId() == pZoneID ? ButtonMode::AskHelp : ButtonMode::Finish);
    constructingEntityID = zone->ZoneId();
    constructMode = ConstructMode::UnlockZone;
  }
  // Stored before End, which calls whatever CompletedCallback holds; the other way round it would
  // call the one from the previous set-up.
  CompletedCallback = std::move(pCallback);
  if (constructMode == ConstructMode::None) End();
}

// The mode is stored before the label is checked, so clicks are routed correctly on a bar without
// a label.
void ConstructionBar::SetButtonMode(ButtonMode pMode) {
  buttonMode = pMode;
  engine::Text* label = ButtonText.Get();
  if (label == nullptr) return;
  switch (pMode) {
    case ButtonMode::AskHelp: label->SetText(GameText::Get(GameTextID::ASK_HELP_TEXT)); break;
    case ButtonMode::SpeedUp: label->SetText(GameText::Get(GameTextID::SPEED_UP_TEXT)); break;
    case ButtonMode::Finish: label->SetText(GameText::Get(GameTextID::FINISH_IMMEDIATE_TEXT)); break;
  }
}

void ConstructionBar::Update() {
  // End leaves 0 here, which keeps the bar idle until another set-up; otherwise the callback would
  // be called again each frame.
  if (endTimeStamp <= 0) return;
  const float now = Now();
  if (endTimeStamp <= now) {
    End();
    return;
  }
  if (engine::Slider* slider = ProgressSlider.Get()) {
    // With an end of 100, a duration of 60 and a clock at 85, the slider shows 1 - 15 / 60 = 0.75.
    slider->SetValue(constructTime == 0 ? 0.0F : 1.0F - (endTimeStamp - now) / constructTime);
  }
}

void ConstructionBar::End() {
  ShowParts(false);
  // Cleared before the callback is called, so that a set-up made inside it is not wiped
  // afterwards.
  endTimeStamp = 0;
  constructMode = ConstructMode::None;
  // The callback may set the bar up again.
  std::function<void()> callback = CompletedCallback;
  // Called through the local copy, since a set-up inside it replaces CompletedCallback while the
  // function is still running.
  if (callback) callback();
}

void ConstructionBar::OnButtonClicked() {
  switch (buttonMode) {
    case ButtonMode::AskHelp: CallForHelp(); break;
    case ButtonMode::SpeedUp: SpeedUpConstruction(); break;
    case ButtonMode::Finish: InstantFinish(); break;
  }
}

// Sends nothing itself; it is the next click that reaches SpeedUpConstruction.
void ConstructionBar::CallForHelp() { SetButtonMode(ButtonMode::SpeedUp); }

void ConstructionBar::SpeedUpConstruction() { DebugSpeedUpConstruction(selectedEntityID); }

void ConstructionBar::InstantFinish() {
  // The id is -1 after a set-up that found no timer. End leaves the old id in place, but the mode
  // None then stops the notification.
  if (constructingEntityID > 0) DebugSpeedUpConstruction(constructingEntityID);
}

void ConstructionBar::DebugSpeedUpConstruction(int64_t pItemId) {
  if (!NotificationCenter) return;
  switch (constructMode) {
    case ConstructMode::UnlockZone:
      // SetDataZone takes the zone id as int32_t and the shared field widens it; the cast brings
      // it back to that type. Building ids go out in full 64 bits.
      NotificationCenter->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE, static_cast<int32_t>(pItemId));
      break;
    case ConstructMode::BuildOrUpgrade: NotificationCenter->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_UPGRADE_BUILDING, pItemId); break;
    case ConstructMode::Demolish: NotificationCenter->Notify(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING, pItemId); break;
    case ConstructMode::None: break;
  }
}

}  // namespace vyk::quillon
