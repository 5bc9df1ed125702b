#pragma once
// The formation lanes of the squad windows' 3D view: one MercPositionLanesContainer per side with
// the Front, Middle and Rear MercPositionLane (and a FullLane whose drop target covers the side),
// each lane a row of PositionedMercSpot, one per mercenary plus one empty spot at the end.
//
// Guarantees:
//   - Initialize: the middle lane always keeps an empty spot, the others only when positions are
//     editable; without editing every lane is hidden (alpha 0; the middle keeps its empty spot).
//   - A lane holds at most five mercenaries: a new empty spot is made after an assignment only
//     when asked and while it holds at most four. A mercenary assigned again in its lane keeps one
//     spot (the earlier spot object is destroyed). Spots are keyed by the simulated mercenary
//     object, not by id.
//   - GetWorldPositionForMerc: the spot's anchor (the origin for a spot without one) moved by
//     −HorizontalOffsetAmount along the spot's right direction; the zero vector for a mercenary
//     not in the lane.
//   - Highlight fades the lane graphic's alpha to 1 in 0.2 s; un-highlighting (only when
//     highlighted) fades back to the alpha the lane had, which HideLane sets to 0 with the alpha
//     of every image below the graphic.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "heroes/deployment/SquadUIPanel.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "ui/windows/input/UIDraggableObject.h"

namespace vyk::quillon {


class MercPositionLanesContainer;

class PositionedMercSpot final : public engine::Cloneable<PositionedMercSpot> {
 public:
  PositionedMercSpot() = default;
  PositionedMercSpot(const PositionedMercSpot& pOther);

  engine::Ref<UIModelContextBase> Context;
  engine::Ref<engine::Transform> WorldAnchor;

  void SetMerc(const SimMercenary& pMerc, const IGameData* pGameData);
  void RemoveMerc();
  engine::Vector3 GetWorldPosition() const;
  void ToggleSelection(bool pOn = true);
  bool HasMerc() const { return hasMerc; }

 private:
  bool hasMerc = false;
};

class MercPositionLane final : public engine::Cloneable<MercPositionLane> {
 public:
  static constexpr size_t MAX_MERCS = 5;
  static constexpr float HIGHLIGHT_FADE_TIME = 0.2f;

  MercPositionLane() = default;
  MercPositionLane(const MercPositionLane& pOther);

  engine::Ref<engine::RectTransform> LaneRect;
  engine::Ref<engine::RectTransform> SpotsParent;
  float HorizontalOffsetAmount = 0;
  engine::Ref<PositionedMercSpot> SpotTemplate;
  engine::Ref<engine::Image> LaneGraphic;
  engine::Ref<UIDraggableObjectTarget> DragTarget;
  std::shared_ptr<IGameData> GameData;

  std::map<SimMercenaryPtr, engine::Ref<PositionedMercSpot>> FilledMercSpots;
  engine::Ref<PositionedMercSpot> EmptySpot;

  void Initialize(bool pDoCreateNewEmptySpot);
  PositionedMercSpot* CreateNewSpot();
  void DeactivateTemplates();
  PositionedMercSpot* GetEmptySpot() const { return EmptySpot.Get(); }
  void AssignMercToEmptySpot(const SimMercenaryPtr& pMerc, bool pDoCreateNewEmptySpot);
  void RemoveMerc(const SimMercenaryPtr& pMerc, bool pDoCreateNewEmptySpot = true);
  PositionedMercSpot* TryGetMercSpot(int32_t pMercId) const;
  engine::Vector3 GetWorldPositionForMerc(const SimMercenaryPtr& pMerc, bool pLaneBelongsToPlayer = true) const;
  void HighlightLane();
  void HideHighlight();
  void HideLane();
  bool IsHighlighted() const { return isHighlighted; }

  MercPositionLanesContainer* GetContainer();
  UIModelContextBase* GetContext();
  StatefulObject* GetStateController();
  engine::Image* GetLaneGraphic() const { return LaneGraphic.Get(); }
  engine::RectTransform* GetLaneRect() const { return LaneRect.Get(); }
  engine::RectTransform* GetSpotsParent() const { return SpotsParent.Get(); }

 private:
  void FadeGraphic(float pAlpha);

  engine::Ref<MercPositionLanesContainer> container;
  engine::Ref<StatefulObject> StateController;
  engine::Ref<UIModelContextBase> context;
  bool isHighlighted = false;
  float preHighlightCachedAlpha = 0;
};

class MercPositionLanesContainer final : public engine::Cloneable<MercPositionLanesContainer> {
 public:
  MercPositionLanesContainer() = default;
  MercPositionLanesContainer(const MercPositionLanesContainer& pOther);

  engine::Ref<UIModelContextBase> Context;
  std::string AllegianceColor;
  engine::Ref<MercPositionLane> FrontLane;
  engine::Ref<MercPositionLane> MiddleLane;
  engine::Ref<MercPositionLane> RearLane;
  engine::Ref<MercPositionLane> FullLane;
  std::vector<engine::Ref<engine::Transform>> SpawnPoints;
  std::vector<engine::Ref<engine::Transform>> DespawnPonts;
  std::vector<std::pair<SquadPosition, engine::Ref<MercPositionLane>>> LanesByPosition;
  bool CanEditSquadPositions = false;

  void Initialize(bool pCanEditSquadPositions, bool pPlayerCanViewEnemies);
  // Null for Any or a position without a lane.
  MercPositionLane* GetLaneOfPosition(SquadPosition pPosition) const;
  MercPositionLane* GetLaneOfPosition(int32_t pPosition) const {
    return GetLaneOfPosition(static_cast<SquadPosition>(pPosition));
  }
  std::array<MercPositionLane*, 3> GetLanes() const { return {FrontLane.Get(), MiddleLane.Get(), RearLane.Get()}; }
  engine::Vector3 GetWorldPositionOfEmptySpot(SquadPosition pPosition) const;
  PositionedMercSpot* TryGetMercSpot(int32_t pMercId) const;
  // A point drawn uniformly (the container's own position when it has none).
  engine::Vector3 GetRandomSpawnPoint() const;
  engine::Vector3 GetRandomDespawnPoint() const;
  void OnScan();
  void DeactivateTemplates();
  int32_t GetIndexOfLane(const MercPositionLane* pLane) const;
};

}  // namespace vyk::quillon
