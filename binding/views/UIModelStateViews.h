#pragma once
// The bound views that turn context values into on/off decisions and named states:
//   UIModelActiveView          shows or hides Target by the table below (SetTargetActive)
//   UIModelActiveValueView     shows or hides Target when the value is one of Values
//   UIModelActiveAnimationView loops a clip player while the value is ActivatedValue
//   UIModelAnimationView       plays the animator state named by the value
//   UIModelStateView           switches a state object to the value's state (StateNameFormat)
//   UIModelStateValueView      switches to StateName when the value compares with Value
//   UIModelStateFromTypeView   switches to the state named after the value's type or a base
//   UIModelToggleButtonView    switches a toggle on when the value is ExpectedValue (any case)
//   UIModelInteractiveView     makes a control interactable by its key, at whole-context changes
//   UIModelTemplateView        shows the template at ResourcePath + value
//
// With exit tweens, UIModelActiveView hides its target only once the tweens have played
// forwards (a show requested meanwhile wins when they finish) and plays them backwards when it
// shows a target it had hidden (or always, with playExitTweenInReverseOnEnter).
//
// Every key handler first runs the base key handling. UIModelActiveView's table (missing key,
// null, a boolean b, a text s with CheckValue, a text without it, anything else):
//   KeyExistent true:  Invert, !Invert, !Invert, s non-empty ^ Invert, !Invert, !Invert
//   KeyExistent false: NoValueFallback, NoValueFallback, b ^ Invert, s non-empty ^ Invert,
//                      no change, no change
// The state value view's four order tests read both texts as 64-bit floats (invariant culture)
// and fail when either is not a number; EqualTo and NotEqualTo compare the texts (ordinal).
// The state-from-type view reads a value's type by its declared full name (VYK_TYPE_NAME):
// a state named after the type's own name wins; otherwise the first state S, in order, such that
// the type namespace + "." + S names a registered type (library::TypeRegistry) the value's type
// derives from; otherwise, and for a missing key, the default state.
//
// A window or row copy (Instantiate) of every view here drives the copy's own target, tweens,
// clip player, animator, state object, toggle, control and template component, and listens to the
// copied context; the active value view's copy starts without the original's last value.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/bundles/UIIndirectTemplate.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/TweenGroup.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Toggle.h"

namespace vyk::quillon {

class UIModelActiveView final : public engine::Cloneable<UIModelActiveView, UIModelKeySearchView> {
 public:
  UIModelActiveView() = default;
  // A copy shows or hides the copied target and plays the copied tweens when they were copied
  // with it.
  UIModelActiveView(const UIModelActiveView& pOther);
  UIModelActiveView& operator=(const UIModelActiveView&) = delete;

  engine::Ref<engine::GameObject> Target;
  bool KeyExistent = false;
  bool CheckValue = false;
  bool NoValueFallback = false;
  bool Invert = false;
  engine::Ref<TweenGroup> exitTweens;
  bool playExitTweenInReverseOnEnter = false;
  bool IntendedState = true;

  engine::GameObject* GetTarget() const { return Target.Get(); }
  // The activity the table gives for a delivery; none for no change.
  std::optional<bool> RequestedActivity(const BlackboardValueEventData& pEventData) const;
  void SetTargetActive(bool pActive);
  void OnExitTweenFinished();
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelActiveValueView : public engine::Cloneable<UIModelActiveValueView, UIModelKeySearchView> {
 public:
  std::vector<std::string> Values;
  engine::Ref<engine::GameObject> Target;
  bool Invert = false;
  bool HideOnMatch = false;
  std::string cachedContextValue;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Target, pMap);
    cachedContextValue.clear();
  }

  engine::GameObject* GetTarget() const { return Target.Get(); }
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelActiveAnimationView : public engine::Cloneable<UIModelActiveAnimationView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Animation> AnimationObject;
  std::string ActivatedValue;
  bool DoHardStop = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(AnimationObject, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

class UIModelAnimationView : public engine::Cloneable<UIModelAnimationView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Animator> animator;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(animator, pMap); }

  void StartView(bool pInvokedFromStart) override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
};

class UIModelStateView final : public engine::Cloneable<UIModelStateView, UIModelKeySearchView> {
 public:
  UIModelStateView() = default;
  // A copy switches the copied state object when it was copied with it.
  UIModelStateView(const UIModelStateView& pOther);
  UIModelStateView& operator=(const UIModelStateView&) = delete;

  engine::Ref<StatefulObject> StateComponent;
  std::string StateNameFormat;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelStateValueView : public engine::Cloneable<UIModelStateValueView, UIModelKeySearchView> {
 public:
  enum class ComparisonOperators : int32_t {
    LessThan = 0,
    MoreThan = 1,
    EqualTo = 2,
    LessThanOrEqualTo = 3,
    MoreThanOrEqualTo = 4,
    NotEqualTo = 5,
  };

  engine::Ref<StatefulObject> StateComponent;
  std::string StateNameFormat;
  std::string StateName;
  std::string Value;
  ComparisonOperators ComparisonOperation = ComparisonOperators::LessThan;
  bool SetDefaultStateOnMismatch = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(StateComponent, pMap); }

  static bool Compare(const std::string& pValue, const std::string& pReference, ComparisonOperators pOperation);
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelStateFromTypeView : public engine::Cloneable<UIModelStateFromTypeView, UIModelKeySearchView> {
 public:
  engine::Ref<StatefulObject> StateComponent;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(StateComponent, pMap); }

  // The declared full name of a value's run-time type ("System.Int32", "VYK.Quillon.X"), empty
  // for null and for kinds without one.
  static std::string TypeNameOfValue(const library::Value& pValue);
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelToggleButtonView : public engine::Cloneable<UIModelToggleButtonView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Toggle> TargetToggle;
  std::string ExpectedValue;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TargetToggle, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelInteractiveView : public engine::Cloneable<UIModelInteractiveView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Selectable> Target;
  bool KeyExistent = false;
  bool Invert = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Target, pMap); }

  void HandleContextChanged() override;
  void QuickSetup() override;
};

class UIModelTemplateView : public engine::Cloneable<UIModelTemplateView, UIModelKeySearchView> {
 public:
  engine::Ref<UIIndirectTemplate> TemplateComponent;
  std::string ResourcePath;
  bool disableIfKeyNonExist = true;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TemplateComponent, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
