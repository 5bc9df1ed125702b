#pragma once
// SquadIconSelectionWidget: a squad's emblem picker. The collapsed view (SelectedContext) shows
// the chosen emblem; the options (OptionsArray, filled by Backpack) show every emblem, those of
// the player's other squads locked. Each option item carries, as its context data, an Obtainable
// whose SubType is the emblem id; 0 means no emblem.
//
// Guarantees:
//   - A squad's own emblem is never locked for it; a new squad (none) sees every listed emblem
//     locked. Without a locked list nothing is locked.
//   - Setup before the options exist only stores the squad; Init (run at each population of the
//     backpack, once the options have an item) then sets it up.
//   - SetIcon of an emblem no option carries clears the selection and raises nothing; selecting
//     the selected emblem again does nothing.
//   - OnDidSelectIcon is raised for every emblem selected by SetIcon.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class IPlayerSquad;

class SquadIconSelectionWidget final : public engine::Cloneable<SquadIconSelectionWidget> {
 public:
  SquadIconSelectionWidget() = default;
  SquadIconSelectionWidget(const SquadIconSelectionWidget& pOther);

  engine::Ref<UIModelContextBase> SelectedContext;
  engine::Ref<engine::CanvasGroup> OptionsCanvasGroup;
  engine::Ref<UIArray> OptionsArray;
  engine::Ref<BackpackBase> Backpack;
  library::MulticastDelegate<int32_t> OnDidSelectIcon;
  engine::UIEvent<> OnExpandWidget;
  engine::UIEvent<> OnCollapseWidget;
  std::map<int32_t, engine::Ref<UIModelContextBase>> IconSubTypeToContextMap;

  bool IsEditing() const { return isEditing; }
  bool HasInitialized() const { return hasInitialized; }
  int32_t CurrentSelectedIcon() const { return currentSelectedIcon; }

  void Setup(const std::shared_ptr<IPlayerSquad>& pSquad);
  void SetLockedSquadIcons(const std::vector<std::shared_ptr<IPlayerSquad>>& pSquads);
  void Toggle() { Toggle(!isEditing); }
  void Toggle(bool pDoShow);
  void SetIcon(int32_t pIcon);
  void DeselectIcon();
  void SelectFirstAvailable();
  void LockIcons();
  void BuildIconCollection();
  void OnSelectIcon(UIModelContextBase* pOption);
  void Init();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsLocked(int32_t pIcon) const;
  static std::optional<int32_t> IconOf(UIModelContextBase* pOption);
  engine::Routine WaitForOptions();

  std::shared_ptr<IPlayerSquad> currentSquad;
  std::optional<std::vector<int32_t>> lockedOptions;
  int32_t currentSelectedIcon = 0;
  bool isEditing = false;
  bool hasInitialized = false;
  engine::UIEvent<>::ListenerId populatedListener = 0;
};

}  // namespace vyk::quillon
