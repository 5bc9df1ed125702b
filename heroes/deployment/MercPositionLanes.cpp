/*
 * Keeps the mercenaries of one side in formation lanes, each a set of spot objects cloned from a
 * template. The container's Initialize fills LanesByPosition and sets up the lanes; searches by
 * position or mercenary go through that table and find nothing before then. A lane turns its empty
 * spot into a filled one on assignment, then makes the next empty spot if asked, and destroys a
 * spot when its mercenary leaves. Values reach the views through model contexts, and a new spot
 * starts with a copy of its lane's values. Hovering a lane's drop target fades its graphic in and
 * out.
 */
#include "heroes/deployment/MercPositionLanes.h"

#include <algorithm>

#include "heroes/deployment/CloneRefs.h"
#include "heroes/deployment/SquadDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace vyk::quillon {

using library::Value;

// ---- spot ----

PositionedMercSpot::PositionedMercSpot(const PositionedMercSpot& pOther)
    : engine::Cloneable<PositionedMercSpot>(pOther), Context(pOther.Context), WorldAnchor(pOther.WorldAnchor) {
  RemapRefsOnClone(*this, Context);
  // The anchor is remapped through its game object: the fixup looks up the copy of that object and
  // takes its transform. An anchor outside the copied subtree has no copy and stays as it is. The
  // life token guards the captured this, in case the spot is destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([life = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (life.expired() || WorldAnchor.Get() == nullptr) return;
    if (engine::GameObject* copy = pMap.CopyOf(WorldAnchor->gameObject())) WorldAnchor = copy->transform();
  });
}

void PositionedMercSpot::SetMerc(const SimMercenary& pMerc, const IGameData* pGameData) {
  if (UIModelContextBase* spot = Context.Get()) {
    spot->ClearValue("MercID");
    spot->ClearValue("Display");
    spot->SetValue("ContentState", Value(std::string("HasContent")));
    spot->SetValue("MercID", Value(pMerc.mercenaryId));
    spot->SetValue("Display", Value(squads::MercenaryDisplay(pMerc.mercenaryId, pGameData)));
  }
  // Set even when the spot has no context, so HasMerc follows the assignment and not what is
  // displayed.
  hasMerc = true;
}

void PositionedMercSpot::RemoveMerc() {
  if (UIModelContextBase* spot = Context.Get()) {
    spot->ClearValue("MercID");
    spot->ClearValue("Display");
    spot->SetValue("ContentState", Value(std::string("HasNoContent")));
  }
  hasMerc = false;
}

engine::Vector3 PositionedMercSpot::GetWorldPosition() const {
  return WorldAnchor.Get() != nullptr ? WorldAnchor->position() : engine::Vector3::zero();
}

void PositionedMercSpot::ToggleSelection(bool pOn) {
  if (UIModelContextBase* spot = Context.Get()) spot->SetValue("Selected", Value(pOn));
}

// ---- lane ----

MercPositionLane::MercPositionLane(const MercPositionLane& pOther)
    : engine::Cloneable<MercPositionLane>(pOther),
      LaneRect(pOther.LaneRect),
      SpotsParent(pOther.SpotsParent),
      HorizontalOffsetAmount(pOther.HorizontalOffsetAmount),
      SpotTemplate(pOther.SpotTemplate),
      LaneGraphic(pOther.LaneGraphic),
      DragTarget(pOther.DragTarget) {
  // Filled and empty spots are not copied, so a cloned lane starts without mercenaries and gets
  // its spots from its own Initialize and assignments.
  RemapRefsOnClone(*this, LaneRect, SpotsParent, SpotTemplate, LaneGraphic, DragTarget);
}

MercPositionLanesContainer* MercPositionLane::GetContainer() {
  if (container.Get() == nullptr) {
    // Walks up from the lane itself towards the root, so the nearest container wins. The result is
    // cached, and a failed search is tried again on the next call.
    for (engine::Transform* at = transform(); at != nullptr; at = at->parent()) {
      if (auto* found = at->gameObject()->GetComponent<MercPositionLanesContainer>()) {
        container = found;
        break;
      }
    }
  }
  return container.Get();
}

UIModelContextBase* MercPositionLane::GetContext() {
  // The context sits on the object of LaneRect, which need not be the lane's own object.
  if (context.Get() == nullptr && LaneRect.Get() != nullptr) context = LaneRect->gameObject()->GetComponent<UIModelContextBase>();
  return context.Get();
}

StatefulObject* MercPositionLane::GetStateController() {
  if (StateController.Get() == nullptr && LaneRect.Get() != nullptr) {
    StateController = LaneRect->gameObject()->GetComponent<StatefulObject>();
  }
  return StateController.Get();
}

void MercPositionLane::Initialize(bool pDoCreateNewEmptySpot) {
  FilledMercSpots.clear();
  // Both cached components are dropped so that they are looked up afresh from the current
  // LaneRect.
  StateController = nullptr;
  context = nullptr;
  GetStateController();
  if (UIModelContextBase* lane = GetContext()) {
    lane->SetValue("LaneTargettedByCount", Value(std::string()));
    lane->SetValue("IsLaneTargettedByAny", Value(false));
    // Written before the empty spot is made below, because CreateNewSpot copies the lane's values
    // and the new spot has to start as "HasNoContent".
    lane->SetValue("ContentState", Value(std::string("HasNoContent")));
  }
  // The resting alpha is read here and not in HighlightLane, so highlighting twice cannot store
  // the highlighted value as the one to return to.
  if (engine::Image* graphic = LaneGraphic.Get()) preHighlightCachedAlpha = graphic->color().w;
  if (pDoCreateNewEmptySpot && EmptySpot.Get() == nullptr) EmptySpot = CreateNewSpot();
  if (UIDraggableObjectTarget* target = DragTarget.Get()) {
    // The handlers stay with the drop target, which may outlive the lane, so they hold a checked
    // reference instead of this.
    engine::Ref<MercPositionLane> self(this);
    target->OverrideOnBeginHover([self](UIDraggableObjectTarget*) {
      if (MercPositionLane* lane = self.Get()) lane->HighlightLane();
    });
    target->OverrideOnEndHover([self](UIDraggableObjectTarget*) {
      if (MercPositionLane* lane = self.Get()) lane->HideHighlight();
    });
  }
}

PositionedMercSpot* MercPositionLane::CreateNewSpot() {
  PositionedMercSpot* source = SpotTemplate.Get();
  if (source == nullptr) return nullptr;
  engine::Transform* parent = SpotsParent.Get() != nullptr ? static_cast<engine::Transform*>(SpotsParent.Get()) : transform();
  PositionedMercSpot* spot = engine::Instantiate(source, parent, false);
  if (spot == nullptr) return nullptr;
  // DeactivateTemplates switches the template off, and a copy of an inactive object is inactive
  // too.
  spot->gameObject()->SetActive(true);
  UIModelContextBase* lane = GetContext();
  if (lane != nullptr && spot->Context.Get() != nullptr) {
    library::ValueDictionary values;
    // Copies the values as they stand now; a later write to the lane's context does not reach the
    // spot through this copy.
    lane->CopyBlackboardTo(values);
    spot->Context->SetValues(values);
  }
  return spot;
}

void MercPositionLane::DeactivateTemplates() {
  if (SpotTemplate.Get() != nullptr) SpotTemplate->gameObject()->SetActive(false);
}

void MercPositionLane::AssignMercToEmptySpot(const SimMercenaryPtr& pMerc, bool pDoCreateNewEmptySpot) {
  if (!pMerc) return;
  PositionedMercSpot* spot = EmptySpot.Get() != nullptr ? EmptySpot.Get() : CreateNewSpot();
  EmptySpot = nullptr;
  // Without a spot nothing has changed yet, so a mercenary already in the lane keeps its earlier
  // one.
  if (spot == nullptr) return;
  spot->SetMerc(*pMerc, GameData.get());
  // Drops a spot this mercenary already had in this lane, without making an empty spot there: the
  // lane's empty spot is settled just below, and one made here would be replaced by it and left
  // behind as a spot object that no lane holds.
  RemoveMerc(pMerc, false);
  // Entered only after the removal above, which would otherwise find the new spot under the same
  // key and destroy it.
  FilledMercSpots[pMerc] = spot;
  // After the fourth assignment the size is 4, so one more empty spot is made; after the fifth it
  // is 5 and none follows.
  if (pDoCreateNewEmptySpot && FilledMercSpots.size() <= MAX_MERCS - 1) EmptySpot = CreateNewSpot();
}

void MercPositionLane::RemoveMerc(const SimMercenaryPtr& pMerc, bool pDoCreateNewEmptySpot) {
  // The key is the shared pointer, so another object with the same mercenary id is not found here;
  // TryGetMercSpot is the lookup by id.
  const auto found = FilledMercSpots.find(pMerc);
  if (found == FilledMercSpots.end()) return;
  if (PositionedMercSpot* spot = found->second.Get()) {
    spot->RemoveMerc();
    engine::Destroy(spot->gameObject());
  }
  FilledMercSpots.erase(found);
  // Made only if there is none, so a lane does not gather several empty spots.
  if (pDoCreateNewEmptySpot && EmptySpot.Get() == nullptr) EmptySpot = CreateNewSpot();
}

PositionedMercSpot* MercPositionLane::TryGetMercSpot(int32_t pMercId) const {
  for (const auto& [merc, spot] : FilledMercSpots) {
    if (merc && merc->mercenaryId == pMercId) return spot.Get();
  }
  return nullptr;
}

engine::Vector3 MercPositionLane::GetWorldPositionForMerc(const SimMercenaryPtr& pMerc, bool /*pLaneBelongsToPlayer*/) const {
  const auto found = FilledMercSpots.find(pMerc);
  if (found == FilledMercSpots.end() || found->second.Get() == nullptr) return engine::Vector3::zero();
  const PositionedMercSpot* spot = found->second.Get();
  // A spot without an anchor stands at the origin; the offset applies all the same.
  const engine::Vector3 right = spot->transform()->rotation() * engine::Vector3::right();
  // With an offset of 2, an anchor at (10, 0, 0) and an unrotated spot, whose right is (1, 0, 0),
  // the result is (8, 0, 0).
  return spot->GetWorldPosition() + right * -HorizontalOffsetAmount;
}

void MercPositionLane::FadeGraphic(float pAlpha) {
  engine::Image* graphic = LaneGraphic.Get();
  if (graphic == nullptr) return;
  // Starts from the graphic's own colour so that the fade changes only the alpha.
  engine::Vector4 target = graphic->color();
  target.w = pAlpha;
  graphic->CrossFadeColor(target, HIGHLIGHT_FADE_TIME, false, true);
}

void MercPositionLane::HighlightLane() {
  FadeGraphic(1);
  isHighlighted = true;
}

void MercPositionLane::HideHighlight() {
  // An end of hover without a highlight starts no fade.
  if (!isHighlighted) return;
  FadeGraphic(preHighlightCachedAlpha);
  isHighlighted = false;
}

void MercPositionLane::HideLane() {
  engine::Image* graphic = LaneGraphic.Get();
  if (graphic != nullptr) {
    for (engine::Image* image : graphic->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
      engine::Vector4 color = image->color();
      color.w = 0;
      image->SetColor(color);
    }
  }
  // Makes a later end of hover fade back to invisible instead of to the alpha read in Initialize.
  preHighlightCachedAlpha = 0;
}

// ---- container ----

MercPositionLanesContainer::MercPositionLanesContainer(const MercPositionLanesContainer& pOther)
    : engine::Cloneable<MercPositionLanesContainer>(pOther),
      Context(pOther.Context),
      AllegianceColor(pOther.AllegianceColor),
      FrontLane(pOther.FrontLane),
      MiddleLane(pOther.MiddleLane),
      RearLane(pOther.RearLane),
      FullLane(pOther.FullLane),
      SpawnPoints(pOther.SpawnPoints),
      DespawnPonts(pOther.DespawnPonts) {
  // LanesByPosition is not copied: it would hold the source's lanes. A copy fills it in its own
  // Initialize, from the remapped references.
  RemapRefsOnClone(*this, Context, FrontLane, MiddleLane, RearLane, FullLane, SpawnPoints, DespawnPonts);
}

void MercPositionLanesContainer::Initialize(bool pCanEditSquadPositions, bool pPlayerCanViewEnemies) {
  CanEditSquadPositions = pCanEditSquadPositions;
  // FullLane is left out, so it is neither initialized nor hidden here, and the searches over this
  // table do not see it.
  LanesByPosition = {{SquadPosition::Front, FrontLane}, {SquadPosition::Middle, MiddleLane}, {SquadPosition::Rear, RearLane}};
  for (auto& [position, ref] : LanesByPosition) {
    MercPositionLane* lane = ref.Get();
    if (lane == nullptr) continue;
    if (UIModelContextBase* context = lane->GetContext()) {
      // These values go in before lane->Initialize, since the empty spot made there takes over the
      // lane's values; written later, they would be missing from that first spot.
      context->SetValue("LanePosition", squads::PositionValue(position));
      context->SetValue("CanEditSquadPositions", Value(pCanEditSquadPositions));
      context->SetValue("CanSeeEnemies", Value(pPlayerCanViewEnemies));
    }
    // Without editing only the middle lane gets an empty spot, so there is still one place to put
    // a mercenary.
    lane->Initialize(position == SquadPosition::Middle || pCanEditSquadPositions);
    if (!pCanEditSquadPositions) lane->HideLane();
  }
}

MercPositionLane* MercPositionLanesContainer::GetLaneOfPosition(SquadPosition pPosition) const {
  for (const auto& [position, lane] : LanesByPosition) {
    if (position == pPosition) return lane.Get();
  }
  return nullptr;
}

engine::Vector3 MercPositionLanesContainer::GetWorldPositionOfEmptySpot(SquadPosition pPosition) const {
  const MercPositionLane* lane = GetLaneOfPosition(pPosition);
  const PositionedMercSpot* spot = lane != nullptr ? lane->GetEmptySpot() : nullptr;
  // A lane without an empty spot, such as a full one, also gives the zero vector, so callers
  // cannot tell it from a spot at the origin.
  return spot != nullptr ? spot->GetWorldPosition() : engine::Vector3::zero();
}

PositionedMercSpot* MercPositionLanesContainer::TryGetMercSpot(int32_t pMercId) const {
  for (const auto& [position, lane] : LanesByPosition) {
    if (lane.Get() == nullptr) continue;
    if (PositionedMercSpot* spot = lane->TryGetMercSpot(pMercId)) return spot;
  }
  return nullptr;
}

namespace {
engine::Vector3 Draw(const std::vector<engine::Ref<engine::Transform>>& pPoints, const engine::Transform* pFallback) {
  if (pPoints.empty()) return pFallback->position();
  // The index is used directly, so this relies on Range leaving out its upper bound: three points
  // give 0, 1 or 2.
  const auto index = engine::Random::Range(int32_t{0}, static_cast<int32_t>(pPoints.size()));
  const engine::Transform* point = pPoints[static_cast<size_t>(index)].Get();
  // A point that no longer exists gives the fallback position; no second draw is made.
  return point != nullptr ? point->position() : pFallback->position();
}
}  // namespace

engine::Vector3 MercPositionLanesContainer::GetRandomSpawnPoint() const { return Draw(SpawnPoints, transform()); }

engine::Vector3 MercPositionLanesContainer::GetRandomDespawnPoint() const { return Draw(DespawnPonts, transform()); }

void MercPositionLanesContainer::OnScan() {
  if (UIModelContextBase* context = Context.Get()) {
    // Uses the flag stored by the last Initialize; before that it is false and gives
    // "CannotPosition".
    context->SetValue("LanesState", Value(std::string(CanEditSquadPositions ? "CanPosition" : "CannotPosition")));
  }
}

void MercPositionLanesContainer::DeactivateTemplates() {
  for (const auto& [position, lane] : LanesByPosition) {
    if (lane.Get() != nullptr) lane->DeactivateTemplates();
  }
}

int32_t MercPositionLanesContainer::GetIndexOfLane(const MercPositionLane* pLane) const {
  // Checked first because an unset lane reference also yields null, and a null argument would then
  // match it and return its index.
  if (pLane == nullptr) return -1;
  if (pLane == FrontLane.Get()) return 0;
  if (pLane == MiddleLane.Get()) return 1;
  if (pLane == RearLane.Get()) return 2;
  return -1;
}

}  // namespace vyk::quillon
