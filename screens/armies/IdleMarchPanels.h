#pragma once
// The idle march's panel components.
//
// IdleMarchInfo: writes the published idle march (IdleMarchSharedData) into Context at start and
// at each change until destroyed: "IsIdle", "IdleState" ("Idling" / "NotIdling"); while a march
// runs also "currentIdleDisplay" (the option's package), "currentReward" {"obtainables": the
// last tier reached} and "nextReward" {"obtainables", "elapsedTime": a countdown to the next
// tier}. With every tier reached "nextReward" is cleared; with none reached "currentReward" is;
// with no tiers both are. While no march runs those keys keep their values.
//
// UIModelIdleMarchRewardsView: when its key (MarchIdleItemKey) becomes a text, the idle march
// service's reward tiers of that option go into Target under "idleRewards", one entry
// {"obtainables", "totalTime"} per tier.
//
// IdleMarchOptions: the idle march options of the game data, written into Context under
// OPTIONS_KEY when started: one entry {"ObtainableReference", "Display": the package} per general
// display package that names a reward tree ("Rewards"), its tiers' times ("Times") and itself
// ("ObtainableReference"), in ascending order of reference.
//
// IdleMarchPopup: the content template "IdleMarchPopup" (the named action "OpenIdleMarch" shows
// it in the generic content window) on its model context, with IdleMarchInfo and IdleMarchOptions
// writing into it:
//   - the march's state (STATUS_NAME) by "IdleState";
//   - while no march is out (IDLE_KEY false): the option list (OPTIONS_NAME), each option with
//     its name, its reward tiers (its own rewards view, REWARDS_NAME, on the option's reference:
//     each tier's time and obtainables) and its start control (START_BUTTON_NAME, the server
//     action "SetIdleMarchRewards" on the option's entry);
//   - while a march is out (MARCH_NAME): the option's name, the rewards earned so far, the
//     rewards earned next with the countdown to them, and the end control (END_BUTTON_NAME, the
//     server action "EndIdleMarch").
// Copies of the components point at the copies of their contexts.
//
// Main thread only.

#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "binding/context/IModelContextServices.h"
#include "binding/views/UIModelView.h"
#include "core/IDataCenter.h"
#include "app/services/IGameData.h"
#include "data/core/IdleMarchSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IdleMarchInfo final : public engine::Cloneable<IdleMarchInfo> {
 public:
  IdleMarchInfo() = default;
  IdleMarchInfo(const IdleMarchInfo& pOther);

  engine::Ref<UIModelContextBase> Context;
  // Resolved from the service container at start when not set.
  std::shared_ptr<library::IDataCenter> dataCenter;

  void OnIdleMarchChanged(const std::shared_ptr<IdleMarchSharedData>& pData);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed = false;
};

class UIModelIdleMarchRewardsView final : public engine::Cloneable<UIModelIdleMarchRewardsView, UIModelKeySearchView> {
 public:
  static constexpr const char* REWARDS_KEY = "idleRewards";

  UIModelIdleMarchRewardsView() = default;
  UIModelIdleMarchRewardsView(const UIModelIdleMarchRewardsView& pOther);

  // The key is the view's Key (MarchIdleItemKey in the panel assets).
  std::string& MarchIdleItemKey() { return Key; }
  engine::Ref<UIModelContextBase> Target;
  // The model contexts' idle march service unless set.
  std::shared_ptr<IIdleMarchManager> idleMarchManager;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

class IdleMarchOptions final : public engine::Cloneable<IdleMarchOptions> {
 public:
  static constexpr const char* OPTIONS_KEY = "idleMarchOptions";
  static constexpr const char* REFERENCE_KEY = "ObtainableReference";

  IdleMarchOptions() = default;
  IdleMarchOptions(const IdleMarchOptions& pOther);

  engine::Ref<UIModelContextBase> Context;
  // Resolved from the service container at start when not set.
  std::shared_ptr<IGameData> gameData;

  // The option entries of a display package table.
  static library::ValueListPtr Options(const DisplayPackageGameData& pPackages);

 protected:
  void Start() override;
};

struct IdleMarchPopup {
  static constexpr const char* TEMPLATE_NAME = "IdleMarchPopup";
  static constexpr const char* IDLE_KEY = "IsIdle";
  // The march's state: one object per state ("NotIdling", "Idling"), the current one shown.
  static constexpr const char* STATUS_NAME = "Status";
  // The option list, one row per option with its tiers and its start control.
  static constexpr const char* OPTIONS_NAME = "Options";
  static constexpr const char* OPTION_ROW_NAME = "Option";
  static constexpr const char* REWARDS_NAME = "Rewards";
  static constexpr const char* START_BUTTON_NAME = "StartButton";
  // The running march: its option, its rewards so far and next, and the end control.
  static constexpr const char* MARCH_NAME = "March";
  static constexpr const char* END_BUTTON_NAME = "EndButton";
  // The key of an option's reference in its entry (what its rewards view and start control read).
  static constexpr const char* OPTION_KEY = IdleMarchOptions::REFERENCE_KEY;
  // The template's root (inactive), not stored.
  static engine::GameObject* BuildTemplate();
  // Stores the template where content windows load it, unless one is stored already.
  static void RegisterTemplate();
};

}  // namespace vyk::quillon
