#pragma once
// Toggle and ToggleGroup: a UI switch with an on state and a value-changed event, and the group
// that keeps at most one of its switches on.
//
// What holds:
// - SetIsOn changes the state and raises onValueChanged with the new state when it changed.
//   Code that must raise the event without changing the state calls onValueChanged.Invoke(v).
// - In a group (SetGroup, while the group's component exists): switching one on switches every
//   other one of the group off first (each raising its event). Switching one off is refused
//   (nothing changes) when the group does not allow switching off and no other toggle of the
//   group is on.
// - A copy made by Instantiate together with its group belongs to the group's copy, and the group's
//   copy holds the copied toggles in the same order; a toggle copied without its group joins the
//   original's group.
// - ExternalToggle is what a press does: SetIsOn(!isOn()), so the group may refuse it. A
//   left-button pointer click (a tap) presses it while it is interactable.
//
// Main thread only.

#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class ToggleGroup;

class Toggle final : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;

  void OnPointerClick(const PointerEventData& pEventData) override {
    if (pEventData.button == InputButton::Left && IsInteractable()) ExternalToggle();
  }

  bool isOn() const { return isOn_; }
  void SetIsOn(bool pValue);
  void ExternalToggle() { SetIsOn(!isOn_); }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* pGroup);
  void RemapCopiedParts(const CloneRemap& pMap);

 private:
  friend class ToggleGroup;
  void SetWithoutGroup(bool pValue) {
    if (isOn_ == pValue) return;
    isOn_ = pValue;
    onValueChanged.Invoke(pValue);
  }
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;

  // The live toggles of the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  void RemapCopiedParts(const CloneRemap& pMap) {
    for (Ref<Toggle>& member : members_) member = pMap.CopyOfAs(member.Get());
  }

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> members_;
};

inline std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> live;
  for (const Ref<Toggle>& member : members_) {
    if (Toggle* toggle = member.Get(); toggle != nullptr && toggle->group() == this) live.push_back(toggle);
  }
  return live;
}

inline bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* toggle : toggles()) {
    if (toggle->isOn()) return true;
  }
  return false;
}

inline void Toggle::RemapCopiedParts(const CloneRemap& pMap) {
  ToggleGroup* original = group_.Get();
  if (original == nullptr) return;
  ToggleGroup* copy = pMap.CopyOfAs(original);
  if (copy != original) {
    group_ = copy;  // the group's copy lists this copy already
  } else {
    original->members_.push_back(Ref<Toggle>(this));
  }
}

inline void Toggle::SetGroup(ToggleGroup* pGroup) {
  group_ = pGroup;
  if (pGroup != nullptr) pGroup->members_.push_back(Ref<Toggle>(this));
}

inline void Toggle::SetIsOn(bool pValue) {
  ToggleGroup* owner = group_.Get();
  if (owner == nullptr || pValue == isOn_) {
    SetWithoutGroup(pValue);
    return;
  }
  if (pValue) {
    for (Toggle* other : owner->toggles()) {
      if (other != this) other->SetWithoutGroup(false);
    }
    SetWithoutGroup(true);
    return;
  }
  if (!owner->allowSwitchOff) {
    bool otherOn = false;
    for (Toggle* other : owner->toggles()) otherOn = otherOn || (other != this && other->isOn());
    if (!otherOn) return;
  }
  SetWithoutGroup(false);
}

}  // namespace vyk::engine
