#pragma once
// RewardListUI: the rewards popup (scene "RewardListUI", RewardListUIData): the obtainables the
// player has just received or saved, one list entry each (every entry of the reward's display
// package and "count", see RewardListEntries), and the window's "State" ("AwardState", or the
// window state the data carries, such as "SavedState").
//
//   - A popup without rewards closes itself at set-up (the rest of the set-up still runs).
//   - At window-in a one-shot timer of WindowTimeout seconds of real time is armed; when it fires
//     the popup closes itself. A window-out before that stops it.
//   - Each entry calls OnRewardItemDidFinishTweening when its entrance animation ends. When all
//     have, OnRewardElementsFinishedTweening is raised once: at that moment when the window is
//     showing, otherwise at its window-in.
//   - It is never pooled: every opening starts its counters from zero.
//
// The template (BuildTemplate): the model context on the root and the list "Rewards" (UIArray)
// whose item template (hidden; each shown copy is its own) carries a model context, the label
// "Count", which shows the entry's "count", and its entrance sequence "Entrance". RegisterScene
// registers it with the engine's scene manager so that the window stacks load it as any window
// scene.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "economy/production/TriggerTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class RewardListUI final : public engine::Cloneable<RewardListUI, AshveldUI<RewardListUIData>> {
 public:
  static constexpr const char* STATE_CONTEXT_KEY = RewardListUIData::STATE_CONTEXT_KEY;
  static constexpr const char* DEFAULT_STATE_VALUE = RewardListUIData::DEFAULT_STATE_VALUE;
  static constexpr const char* SAVED_STATE_VALUE = RewardListUIData::SAVED_STATE_VALUE;
  static constexpr const char* LIST_NAME = "Rewards";
  static constexpr const char* COUNT_KEY = "count";
  // Each entry's name (localised) and icon, from the reward's display package.
  static constexpr const char* NAME_LABEL = "Name";
  static constexpr const char* COUNT_LABEL = "Count";
  static constexpr const char* NAME_KEY = "LocNameReference";
  static constexpr const char* ICON_IMAGE = "Icon";
  static constexpr const char* ICON_KEY = "Icon";
  // Each entry's entrance (the sequence "Entrance" on the entry): it grows in from this scale
  // over this time, then calls OnRewardItemDidFinishTweening.
  static constexpr const char* ENTRANCE_NAME = "Entrance";
  static constexpr float ENTRY_START_SCALE = 0.6F;
  static constexpr float ENTRY_TWEEN_SECONDS = 0.5F;

  // Scene settings.
  engine::UIEvent<> OnRewardElementsFinishedTweening;
  engine::UIEvent<> OnWindowOut;
  float WindowTimeout = 10.0F;

  RewardListUI() = default;
  // A copy takes the scene settings; its timer, counters and parts are its own.
  RewardListUI(const RewardListUI& pOther);
  ~RewardListUI() override;

  void OnRewardItemDidFinishTweening();

  UIModelContextBase* Context() const { return context.Get(); }
  UIArray* ItemCollection() const { return itemCollection.Get(); }
  bool IsShowingWindow() const { return isShowingWindow; }
  bool IsTimerRunning() const { return trigger && trigger->IsRunning(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  // Registers (again) the popup's scene.
  static void RegisterScene();

 protected:
  void Setup(RewardListUIData& pData) override;
  void TearDown() override;
  void PerformWindowIn() override;
  void PerformWindowOut() override;

 private:
  void DisposeTrigger();

  engine::Ref<UIModelContextBase> context;
  engine::Ref<UIArray> itemCollection;
  std::unique_ptr<TriggerTime> trigger;
  bool isShowingWindow = false;
  int32_t rewardItemsThatFinishedTweening = 0;
  bool hasFinishedItemsTweening = false;
};

}  // namespace vyk::quillon
