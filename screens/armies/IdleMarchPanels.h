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
// IdleMarchPopup: the content template "IdleMarchPopup" (the named action "OpenIdleMarch" shows
// it in the generic content window): its model context with the content component, the march's
// IdleMarchInfo on it, and the rewards view "Rewards" of the option under OPTION_KEY writing into
// the popup's context. Copies of both components point at the copies of their contexts.
//
// Main thread only.

#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "binding/context/IModelContextServices.h"
#include "binding/views/UIModelView.h"
#include "core/IDataCenter.h"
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

struct IdleMarchPopup {
  static constexpr const char* TEMPLATE_NAME = "IdleMarchPopup";
  static constexpr const char* REWARDS_NAME = "Rewards";
  // The context key of the option whose reward tiers the popup lists.
  static constexpr const char* OPTION_KEY = "IdleMarchOption";
  // The template's root (inactive), not stored.
  static engine::GameObject* BuildTemplate();
  // Stores the template where content windows load it, unless one is stored already.
  static void RegisterTemplate();
};

}  // namespace vyk::quillon
