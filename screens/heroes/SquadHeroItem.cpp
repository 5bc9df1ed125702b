/*
 * Drives the display of one squad slot by pushing member data into its linked UI parts and
 * switching a named visual state. Filling and showing are separate steps: SetHeroData fills the
 * parts and sets hasHero, then ShowSelectedHero or ShowHeadShot reads that flag to pick the state.
 * Each linked part is checked before use, so a slot built without some of them still works.
 */
#include "screens/heroes/SquadHeroItem.h"

#include "binding/views/StatefulObject.h"
#include "core/IDataCenter.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

// Neither ClickedCallback nor hasHero is carried over, so a copy ignores clicks and counts as
// unfilled until it is set up itself.
SquadHeroItem::SquadHeroItem(const SquadHeroItem& pOther)
    : Cloneable(pOther),
      stateObject(pOther.stateObject),
      modelContext(pOther.modelContext),
      BorderRoot(pOther.BorderRoot),
      UnitAmountLabel(pOther.UnitAmountLabel),
      CapacityBar(pOther.CapacityBar),
      LockedLevelLabel(pOther.LockedLevelLabel),
      PositionIcon(pOther.PositionIcon) {}

void SquadHeroItem::State(const char* pState) {
  if (StatefulObject* states = stateObject.Get()) states->SetState(pState);
}

// After SetEmpty or SetLocked this can still give the previous member's id; HasHero tells whether
// the slot is filled.
int32_t SquadHeroItem::HeroId() const {
  const UIMercenaryModelContext* context = modelContext.Get();
  return context != nullptr ? context->MercenaryID() : -1;
}

void SquadHeroItem::SetLocked(const std::string& pLockedReason) {
  if (engine::Text* label = LockedLevelLabel.Get()) label->SetText(pLockedReason);
  State("Locked");
  hasHero = false;
}

void SquadHeroItem::SetEmpty() {
  State("Empty");
  hasHero = false;
}

void SquadHeroItem::SetAssignedHero(const SquadMember& pHero, library::IDataCenter* pDataCenter) {
  SetHeroData(pHero, pDataCenter);
  ShowSelectedHero(false);
}

// Leaves the visual state alone. With a null HeroData the slot still counts as filled, but the
// context keeps its earlier record.
void SquadHeroItem::SetHeroData(const SquadMember& pHero, library::IDataCenter* pDataCenter) {
  hasHero = true;
  if (UIMercenaryModelContext* context = modelContext.Get(); context != nullptr && pHero.HeroData != nullptr) {
    const auto roster = pDataCenter ? pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
    // The member's row belongs to the game data's table, which outlives every screen.
    context->Setup(std::shared_ptr<const data::MercenaryData>(std::shared_ptr<const data::MercenaryData>(), pHero.HeroData), pHero.PlayerHero,
                   roster);
  }
  if (engine::Slider* bar = CapacityBar.Get()) {
    // Dividing as doubles keeps the fraction: 150 troops of 200 give 0.75.
    bar->SetValue(pHero.TroopMax != 0 ? static_cast<float>(static_cast<double>(pHero.Troop.Quantity) / static_cast<double>(pHero.TroopMax))
                                      : 0.0F);
  }
  if (engine::Text* label = UnitAmountLabel.Get()) {
    label->SetText(GameText::GetAmountStringOf(pHero.Troop.Quantity) + " " +
                   GameText::FormatGet("TIER_TEXT", GameText::GetRomanNumeral(pHero.TroopTier)));
  }
}

void SquadHeroItem::ShowSelectedHero(bool pShowBorder) {
  if (!hasHero) {
    State("Hidden");
    return;
  }
  State("SelectedHero");
  if (engine::GameObject* border = BorderRoot.Get()) border->SetActive(pShowBorder);
}

void SquadHeroItem::ShowHeadShot() { State(hasHero ? "HeadShotOnly" : "Hidden"); }

// Runs in any state, so the callback can receive an earlier member's context, or null when none is
// linked.
void SquadHeroItem::OnClicked() {
  if (ClickedCallback) ClickedCallback(modelContext.Get());
}

// Must list each reference the copy constructor takes over; one left out would keep pointing at
// the source item's part.
void SquadHeroItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(stateObject, pMap);
  engine::RemapToCopy(modelContext, pMap);
  engine::RemapToCopy(BorderRoot, pMap);
  engine::RemapToCopy(UnitAmountLabel, pMap);
  engine::RemapToCopy(CapacityBar, pMap);
  engine::RemapToCopy(LockedLevelLabel, pMap);
  engine::RemapToCopy(PositionIcon, pMap);
}

}  // namespace vyk::quillon
