#pragma once
// SquadHeroItem: one mercenary slot of a squad row: "Locked" (with its reason), "Empty", a
// mercenary ("SelectedHero" with or without the border, "HeadShotOnly"), or "Hidden" when a
// selection state is asked without a mercenary.
//
//   - The capacity bar shows the platoon's quantity over the member's maximum troops; a maximum
//     of 0 shows an empty bar, never infinity or NaN.
//   - HeroId is the context's mercenary id (-1 without a record); SetEmpty and SetLocked keep
//     the context.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "data/core/SquadMember.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace vyk::engine

namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class StatefulObject;
class UIMercenaryModelContext;

class SquadHeroItem : public engine::Cloneable<SquadHeroItem> {
 public:
  engine::Ref<StatefulObject> stateObject;
  engine::Ref<UIMercenaryModelContext> modelContext;
  engine::Ref<engine::GameObject> BorderRoot;
  engine::Ref<engine::Text> UnitAmountLabel;
  engine::Ref<engine::Slider> CapacityBar;
  engine::Ref<engine::Text> LockedLevelLabel;
  engine::Ref<engine::Image> PositionIcon;
  std::function<void(UIMercenaryModelContext*)> ClickedCallback;

  SquadHeroItem() = default;
  SquadHeroItem(const SquadHeroItem& pOther);
  // A copy drives its own states, card, border, labels, bar and icon.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  int32_t HeroId() const;
  void SetLocked(const std::string& pLockedReason);
  void SetEmpty();
  void SetAssignedHero(const SquadMember& pHero, library::IDataCenter* pDataCenter);
  void SetHeroData(const SquadMember& pHero, library::IDataCenter* pDataCenter);
  void ShowSelectedHero(bool pShowBorder);
  void ShowHeadShot();
  void SetClickedCallback(std::function<void(UIMercenaryModelContext*)> pClickedCallback) { ClickedCallback = std::move(pClickedCallback); }
  void OnClicked();
  bool HasHero() const { return hasHero; }

 private:
  void State(const char* pState);
  bool hasHero = false;
};

}  // namespace vyk::quillon
