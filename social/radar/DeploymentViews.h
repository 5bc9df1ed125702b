#pragma once
// One deployment row on screen (an item of the radar's lists, a HUD march slot, a rally member):
// UIDeploymentModelView, a model context whose subject is a deployment context, works out the
// row's side, colour, title, whether it moves and which army it selects, and runs the row's
// buttons (details, profiles, go to the map). Six bound views show its values: a label, a sprite,
// a progress slider, a state switch, a list of member armies and a colour tint.
//
// Guarantees:
//   - The side is YOU for the current user's own row, ALLY for an owner the alliance record
//     names an ally, else ENEMY; its colour is "PlayerSelf", "PlayerAlly" or "PlayerEnemy".
//   - A row moves while time is left and its kind is a moving one (never while collecting,
//     encamped or gathering a rally).
//   - A rally selects the first of its armies owned by its leader, -1 when none is.
//   - The time labels, the slider and the member list refresh every 0.1 s; the time labels switch
//     the refresh on, every other label kind switches it off.
//   - Profiles open only for ids above 0 (a row without a target has id 0).
//   - Without a subject every view leaves its component as it is.
//   - A row copy (Instantiate) is a context of its own, with no subject, whose views drive the copy's
//     own label, image, slider, state object, list and graphic.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "binding/context/UIModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/IntervalUpdatedUIModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelView.h"
#include "data/text/GameTextID.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "social/radar/DeploymentContext.h"

namespace vyk::quillon {

namespace map {
class IMapManager;
}
class IWindowUIManager;

class UIDeploymentModelView final : public engine::Cloneable<UIDeploymentModelView, UIModelContext<IDeploymentContext>> {
 public:
  UIDeploymentModelView() = default;
  // A copy (a row copy) is a new, empty context with the same services; its row sets its own subject.
  UIDeploymentModelView(const UIDeploymentModelView& pOther);
  UIDeploymentModelView& operator=(const UIDeploymentModelView&) = delete;

  void Setup(std::shared_ptr<IDeploymentContext> pContext) { SetContext(std::move(pContext)); }
  template <class T>
  bool IsContext() const {
    return Context() && Context()->Is<T>();
  }

  int64_t GetOwnerID() const { return Context()->GetOwnerID(); }
  std::string GetOwnerName() const { return Context()->GetOwnerName(); }
  std::string GetOwnerAllianceTag() const { return Context()->GetOwnerAllianceTag(); }
  std::string GetTargetName() const { return Context()->GetTargetName(); }
  std::string GetTargetAllianceTag() const { return Context()->GetTargetAllianceTag(); }
  int64_t GetPower() const { return Context()->GetDeploymentPower(); }
  int64_t GetRallyMercCount() const { return Context()->GetRallyMercCount(); }
  int64_t GetEnemyMercCount() const { return Context()->GetEnemyMercCount(); }
  RadarTimeType GetRemainingTimeType() const { return Context()->GetRemainingTimeType(); }
  std::string GetOwnerAppearanceSpriteName() const { return Context()->GetOwnerAvatar(); }
  std::string GetTargetAppearanceSpriteName() const { return Context()->GetTargetAvatar(); }

  DeploymentAllegiance GetAllegiance() const;
  engine::Vector4 GetAllegianceColor() const;
  std::string GetDeploymentTextIDFromContextType() const;
  bool IsMoving() const;
  int64_t GetArmyID() const;
  // Rally rows only (none otherwise; the second also needs a target player with an alliance).
  std::optional<std::string> GetAllianceBannerSpriteName() const;
  std::optional<std::string> GetTargetAllianceBannerSpriteName() const;

  void ViewDetails();
  void ViewLeaderProfile();
  void ViewTargetProfile();
  void ViewTargetProfile(UIModelContextBase* pContext);
  void GoToMapPosition();

  // The services (the game container's when unset).
  void SetServices(std::shared_ptr<map::IMapManager> pMapManager, std::shared_ptr<IWindowUIManager> pWindows);

 private:
  void OpenProfile(int64_t pPlayerId);
  void ResolveServices();

  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
};

class UIDeploymentLabelView final
    : public engine::Cloneable<UIDeploymentLabelView, IntervalUpdatedUIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentLabelView() = default;
  UIDeploymentLabelView(const UIDeploymentLabelView& pOther);
  UIDeploymentLabelView& operator=(const UIDeploymentLabelView&) = delete;
  enum class TextType : int32_t {
    DeploymentName = 1, OwnerHeader = 2, PowerAmount = 3, TimeLeft = 4, TimeLeftAmountOnly = 5,
    DeploymentNameNoPrefix = 6, MemberTitle = 7, RallyMercCount = 8, EnemyMercCount = 9, TargetHeader = 10
  };
  engine::Ref<engine::Text> TextComponent;
  TextType Type = TextType::DeploymentName;

  void QuickSetup() override;
  void HandleContextChanged() override;
  // The label's text for the row (empty for an unknown kind).
  std::string TextFor(const UIDeploymentModelView& pRow) const;
};

class UIDeploymentSpriteView final : public engine::Cloneable<UIDeploymentSpriteView, UIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentSpriteView() = default;
  UIDeploymentSpriteView(const UIDeploymentSpriteView& pOther);
  UIDeploymentSpriteView& operator=(const UIDeploymentSpriteView&) = delete;
  enum class SpriteType : int32_t { OwnerIcon = 1, TargetIcon = 2, OwnerBanner = 3, TargetBanner = 4 };
  engine::Ref<engine::Image> ImageComponent;
  SpriteType Type = SpriteType::OwnerIcon;

  void QuickSetup() override;
  void HandleContextChanged() override;
};

class UIDeploymentSliderView final
    : public engine::Cloneable<UIDeploymentSliderView, IntervalUpdatedUIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentSliderView() = default;
  UIDeploymentSliderView(const UIDeploymentSliderView& pOther);
  UIDeploymentSliderView& operator=(const UIDeploymentSliderView&) = delete;
  enum class EndState : int32_t { ShowFullSlider = 0, HideSlider = 1 };
  engine::Ref<engine::Slider> SliderComponent;
  EndState EndStateType = EndState::ShowFullSlider;

  void QuickSetup() override;
  void HandleContextChanged() override;

 protected:
  void Awake() override;
};

class UIDeploymentStateView final : public engine::Cloneable<UIDeploymentStateView, UIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentStateView() = default;
  UIDeploymentStateView(const UIDeploymentStateView& pOther);
  UIDeploymentStateView& operator=(const UIDeploymentStateView&) = delete;
  enum class StateType : int32_t { RallyOrMarch = 1 };
  static constexpr const char* ARMY_STATE = "Army";
  static constexpr const char* RALLY_STATE = "Rally";
  engine::Ref<StatefulObject> StatefulObjectComponent;
  StateType Type = StateType::RallyOrMarch;

  void QuickSetup() override;
  void HandleContextChanged() override;
};

class UIDeploymentArrayView final
    : public engine::Cloneable<UIDeploymentArrayView, IntervalUpdatedUIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentArrayView() = default;
  UIDeploymentArrayView(const UIDeploymentArrayView& pOther);
  UIDeploymentArrayView& operator=(const UIDeploymentArrayView&) = delete;
  enum class CollectionType : int32_t { RallyArmies = 1, EnemyArmies = 2 };
  using Mapper = std::function<void(UIModelContextBase*, const std::shared_ptr<IRallyDetailedArmyData>&, int32_t)>;
  engine::Ref<UIArray> UIArrayComponent;
  CollectionType Type = CollectionType::RallyArmies;

  void QuickSetup() override;
  void HandleContextChanged() override;
  // Writes "Index", "PlayerID" and "Avatar" of one member army into its item's context.
  virtual void DeploymentArrayMapData(UIModelContextBase* pItem, const std::shared_ptr<IRallyDetailedArmyData>& pData,
                                      int32_t pIndex);

 protected:
  void Awake() override;

 private:
  Mapper MapArrayDataProxy;
};

class UIDeploymentAllegianceColorView final
    : public engine::Cloneable<UIDeploymentAllegianceColorView, UIModelView<UIDeploymentModelView>> {
 public:
  UIDeploymentAllegianceColorView() = default;
  UIDeploymentAllegianceColorView(const UIDeploymentAllegianceColorView& pOther);
  UIDeploymentAllegianceColorView& operator=(const UIDeploymentAllegianceColorView&) = delete;
  engine::Ref<engine::Graphic> MaskableGraphicComponent;

  void QuickSetup() override;
  void HandleContextChanged() override;
};

}  // namespace vyk::quillon
