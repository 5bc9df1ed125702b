/*
 * Applies context values to visibility, animations, named states, toggles, controls and templates.
 * The base key search delivers a value to a view's handler, which runs the base handling first,
 * then resolves its target and acts, doing nothing when the target is absent. QuickSetup fills a
 * target reference only when none was set, so an explicit one is kept. The active view also
 * carries IntendedState from a hide request to the end of its exit tweens. State views check that
 * a state exists before they switch to it.
 */
#include "binding/views/UIModelStateViews.h"

#include <fmt/format.h>

#include "core/StringFormat.h"
#include "core/TypesUtil.h"
#include "core/Utf16.h"
#include "log/Debug.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

namespace {
// Missing means that the key itself was not found; a key that holds null is a different case,
// which the handlers treat through the value.
bool IsMissing(const BlackboardValueEventData& pEventData) {
  return pEventData.eventType == UpdateValueEventType::NonExistent;
}

// pFormat with pText as {0}, or pText without a format; a malformed format is logged and gives
// no name.
std::optional<std::string> FormatStateName(const std::string& pFormat, const std::string& pText,
                                           const engine::Component& pView) {
  if (pFormat.empty()) return pText;
  try {
    return library::StringFormat::Format(pFormat, pText);
  } catch (const library::FormatException& failure) {
    Debug::LogWarning("UI", fmt::format("The state view on '{}' cannot use its state name format: {}", pView.name(),
                                        failure.what()));
    return std::nullopt;
  }
}
}  // namespace

// --- active view ------------------------------------------------------------------------------

UIModelActiveView::UIModelActiveView(const UIModelActiveView& pOther)
    : Cloneable(pOther),
      Target(pOther.Target),
      KeyExistent(pOther.KeyExistent),
      CheckValue(pOther.CheckValue),
      NoValueFallback(pOther.NoValueFallback),
      Invert(pOther.Invert),
      exitTweens(pOther.exitTweens),
      playExitTweenInReverseOnEnter(pOther.playExitTweenInReverseOnEnter),
      IntendedState(pOther.IntendedState) {
  BindCopyToCopiedContext(*this, pOther);
  // Outside a running clone there is no map to translate references, so such a copy keeps the
  // original's target and tweens.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy can be destroyed before the fixups run; the captured this must not be used then.
    if (self.expired()) return;
    Target = pMap.CopyOf(Target.Get());
    exitTweens = pMap.CopyOfAs(exitTweens.Get());
  });
}

void UIModelActiveView::QuickSetup() {
  if (Target.Get() == nullptr) Target = gameObject();
}

// The order of the tests matters: absence first, then null, then the value's type. With
// KeyExistent a boolean false still counts as present, so it gives !Invert. Without it, false with
// Invert set gives false != true, which shows the target.
std::optional<bool> UIModelActiveView::RequestedActivity(const BlackboardValueEventData& pEventData) const {
  if (IsMissing(pEventData)) return KeyExistent ? Invert : NoValueFallback;
  const library::Value& value = pEventData.value;
  if (value.IsNull()) return KeyExistent ? !Invert : NoValueFallback;
  if (const bool* flag = value.GetIf<bool>()) return KeyExistent ? !Invert : (*flag != Invert);
  if (const std::string* text = value.GetIf<std::string>()) {
    // CheckValue is tested ahead of KeyExistent, so with both set an empty text still counts as
    // off: with Invert false it gives false != false, which hides the target.
    if (CheckValue) return !text->empty() != Invert;
    if (KeyExistent) return !Invert;
    // No value tells the caller to leave the target as it is, which differs from a request to hide
    // it.
    return std::nullopt;
  }
  if (KeyExistent) return !Invert;
  return std::nullopt;
}

void UIModelActiveView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (Target.Get() == nullptr) return;
  if (const std::optional<bool> active = RequestedActivity(pEventData)) SetTargetActive(*active);
}

// Without tweens the change is immediate. With them, a show activates the target at once, while a
// hide waits for the exit to play, and IntendedState records the latest request so that the finish
// callback can apply it.
void UIModelActiveView::SetTargetActive(bool pActive) {
  engine::GameObject* target = Target.Get();
  TweenGroup* tweens = exitTweens.Get();
  if (tweens == nullptr) {
    IntendedState = pActive;
    if (target != nullptr) target->SetActive(pActive);
    return;
  }
  // The old intention is read before it is overwritten, because it decides whether this show
  // follows a hide. IntendedState starts as true, so a first show plays nothing unless
  // playExitTweenInReverseOnEnter is set.
  const bool wasIntended = IntendedState;
  IntendedState = pActive;
  if (pActive) {
    if (target != nullptr) target->SetActive(true);
    // An entry animation: the exit played backwards.
    if (!wasIntended || playExitTweenInReverseOnEnter) tweens->PlayTweensReversed();
    return;
  }
  // Waiting makes sense only when the target is visible and the tween group can run; otherwise the
  // target is deactivated directly below.
  if (target != nullptr && target->activeSelf() && tweens->isActiveAndEnabled()) {
    // The target stays until the exit has played.
    tweens->PlayTweens();
    tweens->AddOnFinished(library::Delegate<void()>::From(this, &UIModelActiveView::OnExitTweenFinished));
    return;
  }
  // No exit is played on this path, so the tweens are put at their end, the point from which the
  // next show plays them backwards.
  if (playExitTweenInReverseOnEnter) tweens->SetToEnd();
  if (target != nullptr) target->SetActive(false);
}

// Applies the latest request, not a fixed hide. After a hide followed by a show before the tweens
// end, IntendedState is true and the target stays active.
void UIModelActiveView::OnExitTweenFinished() {
  // A show requested during the exit animation wins.
  if (engine::GameObject* target = Target.Get()) target->SetActive(IntendedState);
  if (TweenGroup* tweens = exitTweens.Get()) {
    // The same object and method identify the callback added in SetTargetActive. It is removed so
    // that later plays of the group do not call it until another hide adds it again.
    tweens->RemoveOnFinished(library::Delegate<void()>::From(this, &UIModelActiveView::OnExitTweenFinished));
  }
}

// --- active value view ------------------------------------------------------------------------

void UIModelActiveValueView::QuickSetup() {
  if (Target.Get() == nullptr) Target = gameObject();
}

void UIModelActiveValueView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::GameObject* target = Target.Get();
  // An empty list is treated as not configured and leaves the target alone, where matching against
  // nothing would count as a mismatch.
  if (target == nullptr || Values.empty()) return;
  // A missing key ignores HideOnMatch and follows Invert alone.
  if (IsMissing(pEventData)) {
    target->SetActive(Invert);
    return;
  }
  bool matched = false;
  // The conversion writes into the cached member, and a value that has no text form counts as a
  // mismatch.
  if (pEventData.value.TryConvertTo(cachedContextValue)) {
    for (const std::string& candidate : Values) matched = matched || candidate == cachedContextValue;
  }
  // A match shows the target when both flags are equal, and a mismatch when they differ. With
  // HideOnMatch true and Invert false, a match gives false == true, which hides it, and a mismatch
  // shows it.
  target->SetActive(matched ? Invert == HideOnMatch : Invert != HideOnMatch);
}

// --- animation views --------------------------------------------------------------------------

void UIModelActiveAnimationView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  // A missing key leaves a running clip as it is; only a present value can stop it.
  if (IsMissing(pEventData)) return;
  // This view has no QuickSetup, so the player is looked up on first need and then kept.
  if (AnimationObject.Get() == nullptr) AnimationObject = GetComponentInChildren<engine::Animation>(true);
  engine::Animation* player = AnimationObject.Get();
  UIModelContextBase* context = GetModel();
  if (player == nullptr || context == nullptr) return;
  std::string value;
  // The value is read again from the context as text, and the delivery serves only as the signal.
  // A failed read is handled like a value other than ActivatedValue.
  if (context->SearchWithKey(Key, value, true) && value == ActivatedValue) {
    player->wrapMode = engine::WrapMode::Loop;
    player->Play();
  } else if (DoHardStop || !player->isPlaying()) {
    // A player that is not playing has no cycle left to finish, so it is stopped even without
    // DoHardStop.
    player->Stop();
  } else {
    // The running loop ends after its current cycle.
    player->wrapMode = engine::WrapMode::Once;
  }
}

void UIModelAnimationView::StartView(bool pInvokedFromStart) {
  // The animator is found before the base start, so that a value delivered during that start
  // already has a target; the handler drops values while the animator is null.
  if (animator.Get() == nullptr) animator = GetComponentInChildren<engine::Animator>(true);
  UIModelKeySearchView::StartView(pInvokedFromStart);
}

void UIModelAnimationView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Animator* target = animator.Get();
  UIModelContextBase* context = GetModel();
  if (IsMissing(pEventData) || target == nullptr || context == nullptr) return;
  std::string state;
  // The text is used as the state name unchanged, without a check that the animator has such a
  // state.
  if (context->SearchWithKey(Key, state, true)) target->Play(state);
}

// --- state views ------------------------------------------------------------------------------

UIModelStateView::UIModelStateView(const UIModelStateView& pOther)
    : Cloneable(pOther), StateComponent(pOther.StateComponent), StateNameFormat(pOther.StateNameFormat) {
  BindCopyToCopiedContext(*this, pOther);
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) StateComponent = pMap.CopyOfAs(StateComponent.Get());
  });
}

void UIModelStateView::QuickSetup() {
  if (StateComponent.Get() == nullptr) StateComponent = GetComponent<StatefulObject>();
}

void UIModelStateView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  StatefulObject* states = StateComponent.Get();
  if (states == nullptr) return;
  std::string text;
  // A missing key, a value without a text form and an empty text all lead to the default state, so
  // an old state does not outlive its value.
  if (IsMissing(pEventData) || !pEventData.value.TryConvertTo(text) || text.empty()) {
    states->SetToDefaultState();
    return;
  }
  const std::optional<std::string> name = FormatStateName(StateNameFormat, text, *this);
  // With the format "Tier_{0}" the text "3" asks for "Tier_3". A malformed format yields no name
  // and takes the same default path as an unknown state.
  if (name && states->HasState(*name)) {
    states->SetState(*name, true);
  } else {
    states->SetToDefaultState();
  }
}

void UIModelStateValueView::QuickSetup() {
  if (StateComponent.Get() == nullptr) StateComponent = GetComponent<StatefulObject>();
}

// Equality works on text and order on numbers, so the two can disagree: "1.0" and "1" are not
// EqualTo, yet LessThanOrEqualTo holds for them. As numbers "10" is more than "9", though it sorts
// before it as text.
bool UIModelStateValueView::Compare(const std::string& pValue, const std::string& pReference,
                                    ComparisonOperators pOperation) {
  if (pOperation == ComparisonOperators::EqualTo) return pValue == pReference;
  if (pOperation == ComparisonOperators::NotEqualTo) return pValue != pReference;
  const std::optional<double> v = library::TryParseDouble(pValue);
  const std::optional<double> r = library::TryParseDouble(pReference);
  if (!v || !r) return false;
  switch (pOperation) {
    case ComparisonOperators::LessThan:
      return *v < *r;
    case ComparisonOperators::MoreThan:
      return *v > *r;
    case ComparisonOperators::LessThanOrEqualTo:
      return *v <= *r;
    case ComparisonOperators::MoreThanOrEqualTo:
      return *v >= *r;
    // The equality operators returned above, so only a number outside the enumeration arrives
    // here.
    default:
      return false;
  }
}

void UIModelStateValueView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  StatefulObject* states = StateComponent.Get();
  // Unlike UIModelStateView, a missing key keeps the current state, even with
  // SetDefaultStateOnMismatch.
  if (states == nullptr || IsMissing(pEventData)) return;
  std::string text;
  if (!pEventData.value.TryConvertTo(text)) return;
  if (!text.empty()) {
    // The format is filled with the configured StateName, not with the value: "Rank_{0}" and
    // "Gold" give "Rank_Gold". The value only takes part in the comparison.
    const std::optional<std::string> name = FormatStateName(StateNameFormat, StateName, *this);
    if (name && states->HasState(*name) && Compare(text, Value, ComparisonOperation)) {
      states->SetState(*name, true);
      return;
    }
  }
  // Reached on an empty text, an unusable format, an unknown state or a failed comparison. Without
  // the flag the previous state remains.
  if (SetDefaultStateOnMismatch) states->SetToDefaultState();
}

// --- state from type --------------------------------------------------------------------------

void UIModelStateFromTypeView::QuickSetup() {
  if (StateComponent.Get() == nullptr) StateComponent = GetComponent<StatefulObject>();
}

// Primitive kinds get fixed names in the .NET style, so their states are named "Int32" or
// "String". Records, structs and enumerations carry their declared name with them.
std::string UIModelStateFromTypeView::TypeNameOfValue(const library::Value& pValue) {
  using Kind = library::Value::Kind;
  switch (pValue.GetKind()) {
    case Kind::Boolean:
      return "System.Boolean";
    case Kind::Int32:
      return "System.Int32";
    case Kind::Int64:
      return "System.Int64";
    case Kind::Single:
      return "System.Single";
    case Kind::Double:
      return "System.Double";
    case Kind::String:
      return "System.String";
    default:
      break;
  }
  if (const auto* record = pValue.GetIf<library::RecordValue>()) return std::string(record->type.name);
  if (const auto* boxed = pValue.GetIf<library::StructValue>()) return std::string(boxed->type.name);
  if (const auto* member = pValue.GetIf<library::EnumValue>()) return std::string(member->type.name);
  return {};
}

void UIModelStateFromTypeView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  StatefulObject* states = StateComponent.Get();
  if (states == nullptr) return;
  const std::string fullName = IsMissing(pEventData) ? std::string() : TypeNameOfValue(pEventData.value);
  if (fullName.empty()) {
    states->SetToDefaultState();
    return;
  }
  // The name is split at its last dot: "System.Int32" gives the own name "Int32" and the namespace
  // "System".
  const size_t dot = fullName.rfind('.');
  const std::string ownName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
  const std::string space = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
  if (states->HasState(ownName)) {
    states->SetState(ownName, true);
    return;
  }
  // Only records go through the search for a base; other kinds without a state of their own name
  // fall to the default state.
  const auto* record = pEventData.value.GetIf<library::RecordValue>();
  if (record != nullptr) {
    const library::TypeRegistry& registry = library::TypeRegistry::Instance();
    const std::vector<const library::RegisteredType*> known = registry.All();
    for (const StatefulObject::StateEntry& entry : states->StateEntries()) {
      // A state name carries no namespace, so the value's own is put before it: for a value of
      // type "Zoo.Dog" the state "Animal" stands for "Zoo.Animal". A base in another namespace is
      // therefore not found.
      const std::string candidate = space + "." + entry.StateName;
      for (const library::RegisteredType* type : known) {
        if (type->id.name != candidate) continue;
        // Either proof is enough: the registry's derivation data, or the record's own asBase
        // conversion returning an object for that type.
        const bool derives = registry.DerivesFrom(record->type, type->id) ||
                             (record->asBase != nullptr && record->asBase(record->object, type->id) != nullptr);
        if (!derives) continue;
        states->SetState(entry.StateName, true);
        return;
      }
    }
  }
  states->SetToDefaultState();
}

// --- toggle, interactive, template ------------------------------------------------------------

void UIModelToggleButtonView::QuickSetup() {
  if (TargetToggle.Get() == nullptr) TargetToggle = GetComponent<engine::Toggle>();
}

void UIModelToggleButtonView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Toggle* toggle = TargetToggle.Get();
  if (toggle == nullptr || IsMissing(pEventData)) return;
  const std::string* text = pEventData.value.GetIf<std::string>();
  // Only text values count, so a number is not converted to match. The isOn test keeps a repeated
  // delivery from toggling again, and a value that does not match never switches the toggle off.
  if (text != nullptr && library::EqualsIgnoreCaseAscii(*text, ExpectedValue) && !toggle->isOn()) toggle->ExternalToggle();
}

void UIModelInteractiveView::QuickSetup() {
  if (Target.Get() == nullptr) Target = GetComponent<engine::Selectable>();
}

void UIModelInteractiveView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  engine::Selectable* target = Target.Get();
  UIModelContextBase* context = GetModel();
  if (target == nullptr || context == nullptr || Key.empty()) return;
  library::Value value;
  // A missing key gives Invert, so the control is locked by default. A present value that is not a
  // boolean changes nothing unless KeyExistent is set.
  if (!context->SearchWithKey(Key, value, true)) {
    target->SetInteractable(Invert);
  } else if (KeyExistent) {
    target->SetInteractable(!Invert);
  } else if (const bool* flag = value.GetIf<bool>()) {
    // With Invert set, a false flag gives false != true and makes the control interactable.
    target->SetInteractable(*flag != Invert);
  }
}

void UIModelTemplateView::QuickSetup() {
  if (TemplateComponent.Get() == nullptr) TemplateComponent = GetComponent<UIIndirectTemplate>();
}

void UIModelTemplateView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIIndirectTemplate* component = TemplateComponent.Get();
  if (component == nullptr) return;
  if (IsMissing(pEventData)) {
    if (disableIfKeyNonExist) component->SetEnabled(false);
    return;
  }
  std::string path;
  // A value without a text form returns before the component is enabled, so both its enabled state
  // and its path stay as they were.
  if (!pEventData.value.TryConvertTo(path)) return;
  // Undoes the disabling that an earlier missing key may have caused.
  component->SetEnabled(true);
  // The parts are joined without a separator, so ResourcePath has to bring its own: "cards/" and
  // "small" give "cards/small".
  component->SetTemplateReferencePath(ResourcePath + path);
}

}  // namespace vyk::quillon
