/*
 * Shows the player's squad and its enemies as vehicles standing in lanes, and moves them as the
 * squad changes. CreateNewMercPositionUIEntry gives a mercenary a spot, a place in its lane's list
 * and a mark on the lanes it targets; removal takes these back. The driving comes later, in
 * PositionMercsInLaneWhenReady routines that wait for the navigation agents. These run on
 * MainLoopUtil and not on the panel, so ClearUI and the destructor have to stop them.
 * SelfInitialize comes first: it registers the lanes and finds out whether positions may be
 * edited.
 */
#include "heroes/deployment/SquadPositionViewerPanel.h"

#include <algorithm>
#include <set>

#include "app/runtime/GameContainer.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "binding/converters/ModelContextExtensions.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/UnitGameData.h"
#include "heroes/deployment/CloneRefs.h"
#include "heroes/deployment/SquadDisplay.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Any is not listed here. As a target it is expanded to these three rows in TargetLanesOf.
constexpr SquadPosition kRows[] = {SquadPosition::Front, SquadPosition::Middle, SquadPosition::Rear};

// Walks the whole subtree, since setting the layer on the root alone would leave the children on
// the template's layer.
void SetLayerRecursively(engine::Transform* pAt, int pLayer) {
  pAt->gameObject()->SetLayer(pLayer);
  for (int i = 0; i < pAt->childCount(); ++i) SetLayerRecursively(pAt->GetChild(i), pLayer);
}

// Keeps the three keys in step, so change them only together. Two ids give the count "2" and true;
// no ids give an empty string, not "0", and false.
void WriteTargets(UIModelContextBase* pLane, const std::vector<int32_t>& pIds) {
  auto list = std::make_shared<library::ValueList>();
  for (int32_t id : pIds) list->push_back(Value(id));
  pLane->SetValue("LaneTargettedBy", Value(list));
  pLane->SetValue("LaneTargettedByCount", Value(pIds.empty() ? std::string() : std::to_string(pIds.size())));
  pLane->SetValue("IsLaneTargettedByAny", Value(!pIds.empty()));
}

// A lane that was never targeted has no list and reads as empty. Values that do not convert to an
// id are dropped, so the next WriteTargets removes them from the lane.
std::vector<int32_t> ReadTargets(UIModelContextBase* pLane) {
  std::vector<int32_t> ids;
  library::ValueListPtr list;
  if (!pLane->SearchWithKey("LaneTargettedBy", list, false) || !list) return ids;
  for (const Value& value : *list) {
    int32_t id = 0;
    if (UIModelContextBase::ConvertTo(value, id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

SquadPositionViewerPanel::SquadPositionViewerPanel(const SquadPositionViewerPanel& pOther)
    : engine::Cloneable<SquadPositionViewerPanel, SquadUIPanel>(pOther),
      CamPivot(pOther.CamPivot),
      PlayerPositionLanesContainer(pOther.PlayerPositionLanesContainer),
      EnemyPositionLanesContainer(pOther.EnemyPositionLanesContainer),
      PlayerMercTemplate(pOther.PlayerMercTemplate),
      EnemyMercTemplate(pOther.EnemyMercTemplate),
      DraggableObjectTemplate(pOther.DraggableObjectTemplate) {
  RemapRefsOnClone(*this, PlayerPositionLanesContainer, EnemyPositionLanesContainer, PlayerMercTemplate, EnemyMercTemplate,
                   DraggableObjectTemplate);
  // CamPivot is a transform, so its copy is found through its game object. A pivot without a copy
  // in the map keeps pointing at the original. The life token guards against the clone being
  // destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([life = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (life.expired() || CamPivot.Get() == nullptr) return;
    if (engine::GameObject* copy = pMap.CopyOf(CamPivot->gameObject())) CamPivot = copy->transform();
  });
}

// The routines use this panel's members but belong to MainLoopUtil, so one left running would
// resume on a destroyed object.
SquadPositionViewerPanel::~SquadPositionViewerPanel() { StopMainLoopRoutines(); }

// Finished handles are dropped on each start, which keeps the list from growing with every squad
// change. Without MainLoopUtil the routine is discarded and the vehicles stay where they are.
void SquadPositionViewerPanel::StartOnMainLoop(engine::Routine pRoutine) {
  if (!MainLoopUtil) return;
  std::erase_if(mainLoopRoutines, [](const engine::Coroutine& pHandle) { return pHandle.IsDone(); });
  mainLoopRoutines.push_back(MainLoopUtil->StartRoutine(std::move(pRoutine)));
}

void SquadPositionViewerPanel::StopMainLoopRoutines() {
  if (MainLoopUtil) {
    for (const auto& handle : mainLoopRoutines) MainLoopUtil->StopRoutine(handle);
  }
  mainLoopRoutines.clear();
}

// The flag is stored before the base Setup, so that it is already right if SelfInitialize runs
// from there and passes it on to the lanes.
void SquadPositionViewerPanel::Setup(std::shared_ptr<IMercenaryManager> pMercManager, std::shared_ptr<IGameData> pGameData,
                                     bool pCanViewEnemies) {
  PlayerCanViewEnemies = pCanViewEnemies;
  SquadUIPanel::Setup(std::move(pMercManager), std::move(pGameData));
}

// Gives null without game data or for an id the table does not know. Callers then treat the
// mercenary as one without targets or a preferred row.
const data::MercenaryData* SquadPositionViewerPanel::RowOf(int32_t pMercID) const {
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  return table ? table->GetMercenaryFromId(pMercID) : nullptr;
}

// Forgets the entries without despawning their vehicles; ClearUI is the method that takes vehicles
// off the field.
void SquadPositionViewerPanel::SelfInitialize() {
  di::Container* container = library::GameContainer::Container();
  const auto scripts = container != nullptr ? container->TryResolve<ISharedScriptingManager>() : nullptr;
  PlayerCanEditMercPositions = squads::CanCustomizePositions(GameData.get(), scripts.get());
  PlayerSquadUIEntries.clear();
  EnemySquadUIEntries.clear();
  InstantiatedWorldMercs.clear();
  SquadMercsByLaneContainer.clear();
  for (MercPositionLanesContainer* lanes : {PlayerPositionLanesContainer.Get(), EnemyPositionLanesContainer.Get()}) {
    if (lanes == nullptr) continue;
    for (MercPositionLane* lane : lanes->GetLanes()) {
      if (lane == nullptr) continue;
      // Each lane has its game data before Initialize runs on its container.
      lane->GameData = GameData;
      SquadMercsByLaneContainer.push_back({lane, {}});
    }
    lanes->Initialize(PlayerCanEditMercPositions, PlayerCanViewEnemies);
  }
  // Until this is set, ClearUI, OnEnable, Update and the squad targeting routine do nothing.
  initialized = true;
}

// A lane not registered yet gets an empty list here. Adding one can move the vector's storage, so
// a reference from an earlier call must not be kept across a call for another lane.
std::vector<std::shared_ptr<MercPositionUIEntry>>& SquadPositionViewerPanel::LaneList(MercPositionLane* pLane) {
  for (auto& [lane, list] : SquadMercsByLaneContainer) {
    if (lane.Get() == pLane) return list;
  }
  SquadMercsByLaneContainer.push_back({pLane, {}});
  return SquadMercsByLaneContainer.back().second;
}

// Copies are switched on after they are instantiated, so the templates themselves can stay
// inactive.
void SquadPositionViewerPanel::DeactivateTemplates() {
  if (PlayerMercTemplate.Get() != nullptr) PlayerMercTemplate->SetActive(false);
  if (EnemyMercTemplate.Get() != nullptr) EnemyMercTemplate->SetActive(false);
  if (PlayerPositionLanesContainer.Get() != nullptr) PlayerPositionLanesContainer->DeactivateTemplates();
  if (EnemyPositionLanesContainer.Get() != nullptr) EnemyPositionLanesContainer->DeactivateTemplates();
}

// ---- entries ----

std::shared_ptr<MercPositionUIEntry> SquadPositionViewerPanel::CreateNewMercPositionUIEntry(const SimMercenaryPtr& pMerc,
                                                                                           MercPositionLanesContainer* pLanes) {
  // Gives null, with no spot taken and no target marked, when the mercenary, the container, the
  // lane of its row or a needed template is missing. Callers rely on this and register only an
  // entry they get back.
  if (!pMerc || pLanes == nullptr) return nullptr;
  // The side follows from the container passed in, not from anything in the mercenary.
  const bool enemy = pLanes == EnemyPositionLanesContainer.Get();
  const auto row = static_cast<SquadPosition>(pMerc->position);
  MercPositionLane* lane = pLanes->GetLaneOfPosition(row);
  if (lane == nullptr) return nullptr;
  engine::GameObject* object = nullptr;
  bool reused = false;
  if (!enemy) {
    // Only the player's objects are kept by mercenary id, so an enemy gets a new object each time.
    // An object without a vehicle component can still be reused.
    const auto held = InstantiatedWorldMercs.find(pMerc->mercenaryId);
    // An object whose vehicle left is destroyed at the end of the frame: it is not reused.
    const auto* leaving = held != InstantiatedWorldMercs.end() && held->second.Get() != nullptr
                              ? held->second->GetComponentInChildren<PositionedMercContainer>(true)
                              : nullptr;
    if (held != InstantiatedWorldMercs.end() && held->second.Get() != nullptr && !held->second->IsDestroyed() &&
        (leaving == nullptr || !leaving->IsDisposed())) {
      object = held->second.Get();
      reused = true;
    }
  }
  if (object == nullptr) {
    engine::GameObject* source = enemy ? EnemyMercTemplate.Get() : PlayerMercTemplate.Get();
    if (source == nullptr) return nullptr;
    engine::Transform* parent = lane->GetLaneRect() != nullptr ? static_cast<engine::Transform*>(lane->GetLaneRect()) : lane->transform();
    object = engine::Instantiate(source, parent, false);
    object->SetActive(true);
  }
  // The empty spot passed here is provisional. OccupiedSpot is read again below, once the lane has
  // really assigned the mercenary.
  auto entry = std::make_shared<MercPositionUIEntry>(pMerc, object, row, lane->GetEmptySpot());
  // A reused object skips this block and keeps its layer, its context values and its model
  // listener, which would otherwise be added a second time.
  if (!reused) {
    SetLayerRecursively(object->transform(), pLanes->gameObject()->layer());
    const auto display = ModelContextExtensions::ToModelContext(*pMerc, GameData.get(), DataCenter.get(), nullptr, false);
    if (UIModelContextBase* context = entry->Context.Get()) {
      if (display) context->SetValues(*display);
      context->SetValue("MercID", Value(pMerc->mercenaryId));
      context->SetValue("Friendly", Value(!enemy));
      context->SetValue("GraphData", Value(GenerateGraphData(*pMerc)));
      context->SetValue("DoDisableWindowNavigationItems", Value(true));
    }
    if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) {
      vehicle->MercID = pMerc->mercenaryId;
      if (PositionedMercUI* card = vehicle->UIContainer.Get(); card != nullptr && card->Context.Get() != nullptr) {
        if (display) card->Context->SetValues(*display);
        card->Context->SetValue("MercID", Value(pMerc->mercenaryId));
        card->Context->SetValue("AssignedTroopAmount", Value(pMerc->unit.amount));
        const auto table = GameData ? GameData->Mercenaries() : nullptr;
        card->Context->SetValue("MaxTroopAmount",
                                Value(table ? table->GetMaxUnitCapacityForMercenary(pMerc->mercenaryId, pMerc->level) : int64_t{0}));
      }
      if (UIModelContextBase* model = vehicle->ModelContext.Get()) {
        model->SetValue("Display", Value(squads::UnitDisplay(pMerc->unit.unitId, GameData.get())));
        const auto units = GameData ? GameData->Unit() : nullptr;
        const data::UnitData* unit = units ? units->GetUnitData(pMerc->unit.unitId) : nullptr;
        // A unit the table does not know is shown with tier 0.
        const Value tier(unit != nullptr ? unit->Tier : int32_t{0});
        model->SetValue("Tier", tier);
        // The card's details button shows that tier from the start; its press takes the rest of
        // the vehicle's context.
        if (PositionedMercUI* card = vehicle->UIContainer.Get(); card != nullptr && card->buttonContext.Get() != nullptr) {
          card->buttonContext->SetValue("Tier", tier);
        }
        model->SetValue("AllegianceColor", Value(pLanes->AllegianceColor));
        model->SetValue("MercID", Value(pMerc->mercenaryId));
        model->SetValue("Friendly", Value(!enemy));
      }
      if (UIIndirectTemplate* holder = vehicle->ModelObject.Get()) {
        // The model can arrive after the mercenary or the panel has gone, so the listener holds
        // neither of them strongly. A shared pointer here would let the vehicle's own listener
        // keep a removed entry alive.
        std::weak_ptr<MercPositionUIEntry> weak = entry;
        engine::Ref<SquadPositionViewerPanel> self(this);
        holder->OnInstanceInstantiated.AddListener([weak, self, enemy] {
          SquadPositionViewerPanel* panel = self.Get();
          const auto held = weak.lock();
          if (panel == nullptr || !held) return;
          panel->SetupMercVehicleModel(held);
          if (!enemy) {
            if (UIDraggableObject* drag = held->DraggableObject.Get()) drag->Setup(panel->DraggableObjectTemplate.Get());
          }
        });
        // A model that is already there will not raise the event for the listener just added, so
        // it is set up directly.
        if (holder->ResourceInstance() != nullptr) SetupMercVehicleModel(entry);
      }
      // A friendly card can be carried from the start, whether or not its model has arrived (it
      // takes the drag template's targets again once it does).
      if (!enemy) {
        if (UIDraggableObject* drag = entry->DraggableObject.Get()) drag->Setup(DraggableObjectTemplate.Get());
      }
    }
  }
  // With editing off this is true only for a friendly mercenary in the middle lane: false for one
  // in the front lane and false for an enemy. With editing on it is true for both sides and all
  // lanes.
  const bool createSpot = (!enemy && lane == pLanes->MiddleLane.Get()) || PlayerCanEditMercPositions;
  lane->AssignMercToEmptySpot(pMerc, createSpot);
  // The lookup by id works only after the assignment above. The vehicle is switched on after that,
  // when its spot is known.
  entry->OccupiedSpot = lane->TryGetMercSpot(pMerc->mercenaryId);
  if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) vehicle->gameObject()->SetActive(true);
  LaneList(lane).push_back(entry);
  // Marks the lanes of the other side that this mercenary targets. RemoveLaneTargetsDisplayForMerc
  // has to be called once for each entry made here.
  SetLaneTargetsDisplayForMerc(*pMerc, enemy);
  return entry;
}

// Does nothing until the holder has its model. It can run more than once for an entry, which does
// no harm because each step sets a fixed state and adds nothing up.
void SquadPositionViewerPanel::SetupMercVehicleModel(const std::shared_ptr<MercPositionUIEntry>& pEntry) {
  PositionedMercContainer* vehicle = pEntry->VehicleGroupContainer.Get();
  UIIndirectTemplate* holder = vehicle != nullptr ? vehicle->ModelObject.Get() : nullptr;
  engine::GameObject* model = holder != nullptr ? holder->ResourceInstance() : nullptr;
  if (model == nullptr) return;
  model->transform()->SetLocalRotation(engine::Quaternion());
  model->transform()->SetLocalScale(engine::Vector3::one());
  if (auto* controller = model->GetComponent<VehicleModelController>()) {
    controller->SetShowDriver(true);
    controller->SetMoving(true);
    controller->SetSpeed(VEHICLE_MODEL_SPEED);
    // The direction is the vehicle's forward axis turned into world space, so it follows the way
    // the vehicle faces at this moment.
    controller->SetVelocityDirection(vehicle->transform()->rotation() * engine::Vector3::forward());
  }
}

// A mercenary already shown is ignored, which lets OnAssignedMercToSquad call this even after it
// has only moved an entry.
void SquadPositionViewerPanel::CreateNewFriendlyMercPositionUIEntry(const SimMercenaryPtr& pMerc) {
  if (!pMerc || PlayerSquadUIEntries.contains(pMerc->mercenaryId)) return;
  const auto entry = CreateNewMercPositionUIEntry(pMerc, PlayerPositionLanesContainer.Get());
  if (!entry) return;
  PlayerSquadUIEntries[pMerc->mercenaryId] = entry;
  PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
  if (vehicle != nullptr) {
    // When the vehicle despawns, RemoveWorldMerc drops the object from InstantiatedWorldMercs, so
    // a later entry does not pick it up. PlayerSquadUIEntries is not touched by that.
    vehicle->DidDespawn.Subscribe(library::Delegate<void(PositionedMercContainer*)>::From(this, &SquadPositionViewerPanel::RemoveWorldMerc));
  }
  // The id can be known because the object was reused or because an earlier vehicle is still on
  // its way out. A reused vehicle with a ready agent keeps its place and drives on from there.
  const auto held = InstantiatedWorldMercs.find(pMerc->mercenaryId);
  if (held != InstantiatedWorldMercs.end()) {
    held->second = entry->UIObject.Get();
    // A new entry made while the mercenary's last vehicle is still leaving: its own vehicle starts
    // at a spawn point, on the field it drives on, as a first one does.
    if (vehicle != nullptr && !vehicle->AgentIsReady()) PlaceAtSpawnPoint(vehicle, PlayerPositionLanesContainer.Get());
  } else {
    if (vehicle != nullptr) {
      vehicle->MercID = pMerc->mercenaryId;
      PlaceAtSpawnPoint(vehicle, PlayerPositionLanesContainer.Get());
    }
    InstantiatedWorldMercs[pMerc->mercenaryId] = entry->UIObject.Get();
  }
  // Fired last, so a listener finds the entry registered and its vehicle at the starting point.
  FireOnDidCreateNewUIEntry(entry->Context.Get(), entry->DraggableObject.Get());
}

// The entry is returned but not registered; TrySetupEnemyDisplay adds it to the enemy list. That
// is a list and not a map by id, so the same mercenary can stand among the enemies more than once.
std::shared_ptr<MercPositionUIEntry> SquadPositionViewerPanel::CreateNewEnemyMercPositionUIEntry(const SimMercenaryPtr& pMerc) {
  const auto entry = CreateNewMercPositionUIEntry(pMerc, EnemyPositionLanesContainer.Get());
  if (!entry) return nullptr;
  if (UIModelContextBase* context = entry->Context.Get()) {
    context->SetValue("Friendly", Value(false));
    context->SetValue("GraphData", Value(GenerateGraphData(*pMerc)));
  }
  PlaceAtSpawnPoint(entry->VehicleGroupContainer.Get(), EnemyPositionLanesContainer.Get());
  return entry;
}

// Warp puts the agent at the point at once instead of driving it there. A vehicle without an agent
// stays where it was created.
void SquadPositionViewerPanel::PlaceAtSpawnPoint(PositionedMercContainer* pVehicle, const MercPositionLanesContainer* pLanes) {
  if (pVehicle != nullptr && pLanes != nullptr && pVehicle->NavAgent.Get() != nullptr) pVehicle->NavAgent->Warp(pLanes->GetRandomSpawnPoint());
}

// Unsubscribes with the same delegate that was subscribed when the entry was made, then frees the
// id for a new object.
void SquadPositionViewerPanel::RemoveWorldMerc(PositionedMercContainer* pContainer) {
  if (pContainer == nullptr) return;
  pContainer->DidDespawn.Unsubscribe(library::Delegate<void(PositionedMercContainer*)>::From(this, &SquadPositionViewerPanel::RemoveWorldMerc));
  InstantiatedWorldMercs.erase(pContainer->MercID);
}

// ---- squad changes ----

void SquadPositionViewerPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  // The new squad is compared with the one shown, so members that stay keep their vehicles. Null
  // members are ignored, and of two with the same id the later one decides the row of a mercenary
  // already shown.
  std::map<int32_t, SimMercenaryPtr> wanted;
  for (const auto& merc : pSquad) {
    if (merc) wanted[merc->mercenaryId] = merc;
  }
  // The ids are copied first, because RemoveMercFromSquad erases from the map that would otherwise
  // be iterated.
  std::vector<int32_t> shown;
  for (const auto& [id, entry] : PlayerSquadUIEntries) shown.push_back(id);
  std::vector<SquadPosition> rows;
  // Collects each touched row once. If one member moves from front to rear and another leaves the
  // rear, the rows are front and rear, and two routines start instead of one for each change.
  const auto note = [&rows](SquadPosition pRow) {
    if (std::find(rows.begin(), rows.end(), pRow) == rows.end()) rows.push_back(pRow);
  };
  for (int32_t id : shown) {
    const auto entry = PlayerSquadUIEntries.find(id);
    if (entry == PlayerSquadUIEntries.end()) continue;
    const auto found = wanted.find(id);
    if (found != wanted.end()) {
      const auto row = static_cast<SquadPosition>(found->second->position);
      // The entry's own Position is compared and not the position of its mercenary, which may be
      // an object the caller has already given the new row.
      if (row != entry->second->Position) {
        const SquadPosition old = entry->second->Position;
        MoveMercToPosition(id, row, false);
        note(old);
        note(row);
      }
    } else {
      // The row is noted before the removal, which erases the map element this iterator points at.
      note(entry->second->Position);
      RemoveMercFromSquad(id, false);
    }
  }
  for (const auto& merc : pSquad) {
    if (!merc || PlayerSquadUIEntries.contains(merc->mercenaryId)) continue;
    OnAssignedMercToSquad(merc, static_cast<SquadPosition>(merc->position), false);
    // The row is read after the call, because OnAssignedMercToSquad can write the row of the spot
    // being edited into the mercenary.
    note(static_cast<SquadPosition>(merc->position));
  }
  // Started after all changes, so each routine sees the final list of its row.
  for (SquadPosition row : rows) StartOnMainLoop(PositionMercsInLaneWhenReady(PlayerPositionLanesContainer, row, false));
  BeginDisplayingTargettingForSquad(SET_SQUAD_TARGETING_DELAY);
}

void SquadPositionViewerPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc, SquadPosition pDesiredPosition,
                                                     bool pPositionMercsInLane) {
  if (!pMerc) return;
  // With no row asked for, the lane of the spot being edited decides. A definite pDesiredPosition
  // only switches this off: the row used further down is pMerc->position, so the caller has to set
  // that first, as HandleMercDragEndSuccess does.
  if (pDesiredPosition == SquadPosition::Any && SpotBeingEdited.Get() != nullptr && PlayerCanEditMercPositions) {
    SquadPosition lanePosition = SquadPosition::Any;
    if (squads::ReadPosition(SpotBeingEdited->Context.Get(), "LanePosition", lanePosition)) {
      pMerc->position = static_cast<int32_t>(lanePosition);
    }
  }
  const auto shown = PlayerSquadUIEntries.find(pMerc->mercenaryId);
  // A mercenary already shown in the same row ends the call here, and the spot being edited stays
  // chosen. One in another row is moved, and the code below then only closes the editing, as no
  // second entry is made.
  if (shown != PlayerSquadUIEntries.end() && PlayerCanEditMercPositions) {
    const auto row = static_cast<SquadPosition>(pMerc->position);
    if (row == shown->second->Position || shown->second->Position == SquadPosition::Any) return;
    MoveMercToPosition(pMerc->mercenaryId, row, true);
  }
  // The chosen spot is used up by one assignment. Left set, it would also draw the next mercenary
  // without a row to its lane.
  if (PositionedMercSpot* spot = SpotBeingEdited.Get()) {
    if (PlayerCanEditMercPositions) spot->SetMerc(*pMerc, GameData.get());
    spot->ToggleSelection(false);
    SpotBeingEdited = nullptr;
  }
  CreateNewFriendlyMercPositionUIEntry(pMerc);
  // SetSquad passes false, because it positions each touched row itself when it is done.
  if (pPositionMercsInLane) {
    StartOnMainLoop(PositionMercsInLaneWhenReady(PlayerPositionLanesContainer, static_cast<SquadPosition>(pMerc->position), false));
  }
}

void SquadPositionViewerPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc, bool pRearrange) {
  if (pMerc) RemoveMercFromSquad(pMerc->mercenaryId, pRearrange);
}

void SquadPositionViewerPanel::RemoveMercFromSquad(int32_t pMercID, bool pRearrange) {
  const auto found = PlayerSquadUIEntries.find(pMercID);
  if (found == PlayerSquadUIEntries.end()) return;
  // This copy of the shared pointer keeps the entry alive after it is erased from the lane list
  // and the map below.
  const auto entry = found->second;
  PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
  // Without a vehicle or agent the entry stays registered. ClearPlayer clears such leftovers after
  // its own loop.
  if (vehicle == nullptr || vehicle->NavAgent.Get() == nullptr) return;
  MercPositionLane* lane = PlayerPositionLanesContainer->GetLaneOfPosition(entry->Position);
  if (lane != nullptr) lane->RemoveMerc(entry->OwnerMerc, PlayerCanEditMercPositions);
  // Leaving by driving to a despawn point needs a ready agent. Otherwise, or when the whole squad
  // is being replaced or cleared, the vehicle goes at once.
  if (pRearrange && vehicle->AgentIsReady()) {
    vehicle->LeaveVisualization(PlayerPositionLanesContainer->GetRandomDespawnPoint());
  } else {
    vehicle->Despawn();
  }
  RemoveLaneTargetsDisplayForMerc(*entry->OwnerMerc, false);
  if (lane != nullptr) std::erase(LaneList(lane), entry);
  PlayerSquadUIEntries.erase(pMercID);
  // The entry has left the lane's list by now, so the routine moves only the vehicles that remain
  // and does not wait for the one leaving.
  if (pRearrange && lane != nullptr && !LaneList(lane).empty()) {
    StartOnMainLoop(PositionMercsInLaneWhenReady(PlayerPositionLanesContainer, entry->Position, false));
  }
}

void SquadPositionViewerPanel::MoveMercToPosition(int32_t pMercID, SquadPosition pNewPosition, bool pRepositionLanes) {
  const auto found = PlayerSquadUIEntries.find(pMercID);
  if (found == PlayerSquadUIEntries.end() || !PlayerCanEditMercPositions) return;
  const auto entry = found->second;
  const SquadPosition old = entry->Position;
  MercPositionLane* oldLane = PlayerPositionLanesContainer->GetLaneOfPosition(old);
  MercPositionLane* newLane = PlayerPositionLanesContainer->GetLaneOfPosition(pNewPosition);
  // Checked before anything is changed, so a row without a lane leaves the mercenary fully in its
  // old one.
  if (newLane == nullptr) return;
  // The old spot is given up before the new one is taken, which also makes a move within the same
  // lane work: the entry then goes to the end of that lane's list.
  if (oldLane != nullptr) oldLane->RemoveMerc(entry->OwnerMerc, true);
  newLane->AssignMercToEmptySpot(entry->OwnerMerc, true);
  entry->OccupiedSpot = newLane->TryGetMercSpot(pMercID);
  if (oldLane != nullptr) std::erase(LaneList(oldLane), entry);
  LaneList(newLane).push_back(entry);
  // The entry and its mercenary both store the row and are updated together. Removal finds the
  // lane through the entry's Position.
  entry->Position = pNewPosition;
  entry->OwnerMerc->position = static_cast<int32_t>(pNewPosition);
  if (pRepositionLanes) {
    if (oldLane != nullptr && !LaneList(oldLane).empty()) {
      StartOnMainLoop(PositionMercsInLaneWhenReady(PlayerPositionLanesContainer, old, false));
    }
    // When the row is unchanged, the routine above already covers it, since the lane's list still
    // holds this entry. A move from front to rear starts one for the front, if anyone is left
    // there, and one for the rear.
    if (pNewPosition != old) StartOnMainLoop(PositionMercsInLaneWhenReady(PlayerPositionLanesContainer, pNewPosition, false));
  }
}

// An empty result means that the player's squad does not show this mercenary; enemies are not
// searched.
std::optional<SquadPosition> SquadPositionViewerPanel::GetMercPosition(int32_t pMercID) const {
  const auto found = PlayerSquadUIEntries.find(pMercID);
  if (found == PlayerSquadUIEntries.end()) return std::nullopt;
  return found->second->Position;
}

void SquadPositionViewerPanel::UpdateTroopVisualization(const std::vector<SimMercenary>& pMercs) {
  for (const SimMercenary& merc : pMercs) UpdateTroopVisualizationForMerc(merc);
}

void SquadPositionViewerPanel::UpdateTroopVisualizationForMerc(const SimMercenary& pMerc) {
  const auto found = PlayerSquadUIEntries.find(pMerc.mercenaryId);
  if (found == PlayerSquadUIEntries.end()) return;
  PositionedMercContainer* vehicle = found->second->VehicleGroupContainer.Get();
  if (vehicle == nullptr) return;
  // The conversion gets a copy, so the caller's mercenary stays as it is whatever the conversion
  // does with its argument.
  SimMercenary copy = pMerc;
  const auto display = ModelContextExtensions::ToModelContext(copy, GameData.get(), DataCenter.get(), nullptr, false);
  if (!display) return;
  if (PositionedMercUI* card = vehicle->UIContainer.Get(); card != nullptr && card->Context.Get() != nullptr) {
    card->Context->SetValues(*display);
    // Written after the general values, so the amount given by the caller is the one shown even if
    // those values hold the same key.
    card->Context->SetValue("AssignedTroopAmount", Value(pMerc.unit.amount));
  }
  if (UIModelContextBase* model = vehicle->ModelContext.Get()) model->SetValues(*display);
}

// ---- targeting ----

std::vector<MercPositionLane*> SquadPositionViewerPanel::TargetLanesOf(const SimMercenary& pMerc, bool pIsEnemy) const {
  // Targets lie on the other side: a friendly mercenary that targets the rear gives the enemy rear
  // lane, and an enemy gives a lane of the player.
  MercPositionLanesContainer* opposing = pIsEnemy ? PlayerPositionLanesContainer.Get() : EnemyPositionLanesContainer.Get();
  std::vector<MercPositionLane*> lanes;
  const data::MercenaryData* row = RowOf(pMerc.mercenaryId);
  if (opposing == nullptr || row == nullptr) return lanes;
  if (static_cast<SquadPosition>(row->TargetPosition) == SquadPosition::Any) {
    for (SquadPosition position : kRows) lanes.push_back(opposing->GetLaneOfPosition(position));
  } else {
    lanes.push_back(opposing->GetLaneOfPosition(row->TargetPosition));
  }
  // Rows without a lane are dropped here, so callers can use each pointer without a check.
  std::erase(lanes, nullptr);
  return lanes;
}

void SquadPositionViewerPanel::SetLaneTargetsDisplayForMerc(const SimMercenary& pMerc, bool pIsEnemy) {
  for (MercPositionLane* lane : TargetLanesOf(pMerc, pIsEnemy)) {
    UIModelContextBase* context = lane->GetContext();
    if (context == nullptr) continue;
    std::vector<int32_t> ids = ReadTargets(context);
    // Friendly ids are entered once, but enemy ids can repeat because several enemies may be the
    // same mercenary. Two enemies with id 7 that target the front give the list 7, 7 and the count
    // "2".
    if (pIsEnemy || std::find(ids.begin(), ids.end(), pMerc.mercenaryId) == ids.end()) ids.push_back(pMerc.mercenaryId);
    WriteTargets(context, ids);
  }
}

void SquadPositionViewerPanel::RemoveLaneTargetsDisplayForMerc(const SimMercenary& pMerc, bool pIsEnemy) {
  for (MercPositionLane* lane : TargetLanesOf(pMerc, pIsEnemy)) {
    UIModelContextBase* context = lane->GetContext();
    if (context == nullptr) continue;
    std::vector<int32_t> ids = ReadTargets(context);
    const auto found = std::find(ids.begin(), ids.end(), pMerc.mercenaryId);
    if (found == ids.end()) continue;
    // Takes out one occurrence only, to match the single one that each entry added. From 7, 7 one
    // 7 remains, for the enemy still standing.
    ids.erase(found);
    WriteTargets(context, ids);
  }
}

// The id and side come from the vehicle's model context, which is filled when the entry is made. A
// mercenary that targets any row has no single lane to point at and shows no animation.
void SquadPositionViewerPanel::BeginDisplayingTargettingForMerc(PositionedMercContainer* pContainer) {
  if (pContainer == nullptr || pContainer->ModelContext.Get() == nullptr) return;
  int32_t id = 0;
  bool friendly = false;
  if (!pContainer->ModelContext->SearchWithKey("MercID", id) || !pContainer->ModelContext->SearchWithKey("Friendly", friendly)) return;
  const data::MercenaryData* row = RowOf(id);
  if (row == nullptr || static_cast<SquadPosition>(row->TargetPosition) == SquadPosition::Any) return;
  MercPositionLanesContainer* opposing = friendly ? EnemyPositionLanesContainer.Get() : PlayerPositionLanesContainer.Get();
  MercPositionLane* lane = opposing != nullptr ? opposing->GetLaneOfPosition(row->TargetPosition) : nullptr;
  if (PositionedMercUI* card = pContainer->UIContainer.Get()) card->DisplayTargettingAnimation(lane);
}

// A running display is stopped first, so two passes over the squad do not overlap. The coroutine
// belongs to this panel and is started only while its object is active.
void SquadPositionViewerPanel::BeginDisplayingTargettingForSquad(float pDelay) {
  InterruptTargettingDisplay();
  if (gameObject()->activeInHierarchy()) SquadTargetDisplayRoutine = StartCoroutine(BeginDisplayingTargettingForSquadAfterDelay(pDelay));
}

void SquadPositionViewerPanel::InterruptTargettingDisplay() {
  if (SquadTargetDisplayRoutine) StopCoroutine(SquadTargetDisplayRoutine);
  SquadTargetDisplayRoutine = {};
}

engine::Routine SquadPositionViewerPanel::BeginDisplayingTargettingForSquadAfterDelay(float pDelay) {
  // The wait puts the body in a later frame, after the caller has stored the handle that this
  // routine clears when it ends.
  co_await engine::WaitForNextFrame{};
  if (!initialized) {
    SquadTargetDisplayRoutine = {};
    co_return;
  }
  // The entries are held by shared pointer, because the squad can change during the waits. A
  // member removed meanwhile is still valid memory here, and its vehicle is skipped once it is
  // gone or disposed.
  std::vector<std::shared_ptr<MercPositionUIEntry>> entries;
  for (const auto& [id, entry] : PlayerSquadUIEntries) entries.push_back(entry);
  if (pDelay > 0) co_await engine::WaitForSeconds{pDelay};
  for (const auto& entry : entries) {
    PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
    if (vehicle == nullptr || vehicle->IsDisposed()) continue;
    BeginDisplayingTargettingForMerc(vehicle);
    // The members show their targets one after another. With three vehicles the second follows one
    // TARGETING_STEP after the first and the third two steps after it; a skipped vehicle costs no
    // time.
    co_await engine::WaitForSeconds{TARGETING_STEP};
  }
  SquadTargetDisplayRoutine = {};
}

void SquadPositionViewerPanel::BeginDisplayingTargettingForLane(UIModelContextBase* pLaneContext) {
  SquadPosition position = SquadPosition::Any;
  library::ValueListPtr list;
  if (!squads::ReadPosition(pLaneContext, "LanePosition", position) || !pLaneContext->SearchWithKey("LaneTargettedBy", list) || !list) {
    return;
  }
  MercPositionLanesContainer* enemyLanes = EnemyPositionLanesContainer.Get();
  // The context alone does not tell its side, as both sides have a lane for the row. It is
  // compared with the context of the enemy lane in that row. GetContext is not a const method,
  // hence the cast.
  const MercPositionLane* enemyLane = enemyLanes != nullptr ? enemyLanes->GetLaneOfPosition(position) : nullptr;
  const bool onEnemyLane = enemyLane != nullptr && const_cast<MercPositionLane*>(enemyLane)->GetContext() == pLaneContext;
  InterruptTargettingDisplay();
  // An enemy lane lists ids of the player's mercenaries, and a player lane lists ids of enemies.
  // Their animations start together, without the steps used for the whole squad.
  for (int32_t id : ReadTargets(pLaneContext)) {
    if (onEnemyLane) {
      const auto found = PlayerSquadUIEntries.find(id);
      if (found != PlayerSquadUIEntries.end()) BeginDisplayingTargettingForMerc(found->second->VehicleGroupContainer.Get());
    } else {
      // The loop does not stop at the first match, because several enemies can carry the same id.
      for (const auto& entry : EnemySquadUIEntries) {
        if (entry->OwnerID == id) BeginDisplayingTargettingForMerc(entry->VehicleGroupContainer.Get());
      }
    }
  }
}

library::ValueListPtr SquadPositionViewerPanel::GenerateGraphData(const SimMercenary& pMerc) const {
  const auto ratios = library::GameContainer::Resolve<ICombatCategoryRatios>();
  if (!ratios || !GameData) return std::make_shared<library::ValueList>();
  // Only this mercenary goes into the list, so the ratios are measured against its own highest
  // points and not against those of the squad.
  const auto points = ratios->ListPoints({pMerc}, *GameData);
  if (!points) return std::make_shared<library::ValueList>();
  const auto packages = GameData->DisplayPackages();
  return UIModelViewUtils::ToCategoryRatioList(points->Ratios(points->highestPoints), packages.get());
}

// ---- enemies ----

void SquadPositionViewerPanel::SetupEnemyDisplay(std::shared_ptr<std::vector<SimMercenaryPtr>> pEnemies) {
  MercPositionLanesContainer* lanes = EnemyPositionLanesContainer.Get();
  // Nothing is shown when the player may not see enemies or while the enemy lanes are inactive.
  // The call is not remembered, so it has to be made again once they are active.
  if (!PlayerCanViewEnemies || lanes == nullptr || !lanes->gameObject()->activeInHierarchy()) return;
  StartOnMainLoop(TrySetupEnemyDisplay(std::move(pEnemies)));
}

engine::Routine SquadPositionViewerPanel::TrySetupEnemyDisplay(std::shared_ptr<std::vector<SimMercenaryPtr>> pEnemies) {
  if (EnemyPositionLanesContainer.Get() == nullptr) co_return;
  // A list from an earlier call means that enemies may be on the field, and they are cleared
  // before the new ones come.
  if (enemyList) ClearEnemies();
  // Set to an empty list before the wait, so a later call knows that a display has already begun.
  enemyList = std::make_shared<std::vector<SimMercenaryPtr>>();
  // Waits until the given list holds mercenaries (stopped with the panel).
  while (!pEnemies || pEnemies->empty()) co_await engine::WaitForNextFrame{};
  enemyList = pEnemies;
  // Checked again after each wait, since the lanes can be destroyed while the routine is
  // suspended.
  if (EnemyPositionLanesContainer.Get() == nullptr) co_return;
  EnemyPositionLanesContainer->OnScan();
  co_await engine::WaitForNextFrame{};
  for (const auto& merc : *pEnemies) {
    // Enemies without any units left get no vehicle and no mark on the lanes they target.
    if (!merc || merc->unit.amount <= 0) continue;
    if (auto entry = CreateNewEnemyMercPositionUIEntry(merc)) EnemySquadUIEntries.push_back(entry);
  }
  // The new vehicles get one frame before they are sent to their places. Unlike the player's rows,
  // these are then positioned without waiting for each agent to be ready.
  co_await engine::WaitForNextFrame{};
  if (EnemyPositionLanesContainer.Get() == nullptr) co_return;
  for (SquadPosition row : kRows) PositionMercsInLane(EnemyPositionLanesContainer.Get(), row);
}

// ---- editing ----

void SquadPositionViewerPanel::OnSelectedLane(SquadPosition pPosition) {
  // Choosing a lane means choosing its empty spot. A lane without one changes nothing.
  MercPositionLane* lane = PlayerPositionLanesContainer.Get() != nullptr ? PlayerPositionLanesContainer->GetLaneOfPosition(pPosition) : nullptr;
  PositionedMercSpot* spot = lane != nullptr ? lane->GetEmptySpot() : nullptr;
  if (spot != nullptr) OnSelectedMercSpot(spot->Context.Get());
}

void SquadPositionViewerPanel::OnSelectedMercSpot(UIModelContextBase* pSpotContext) {
  if (pSpotContext == nullptr) return;
  PositionedMercSpot* spot = nullptr;
  int32_t id = 0;
  // A context with an id belongs to an occupied spot, which is looked up in the player's lanes.
  // Without an id the context is expected to sit on the empty spot itself.
  if (pSpotContext->SearchWithKey("MercID", id)) {
    spot = PlayerPositionLanesContainer.Get() != nullptr ? PlayerPositionLanesContainer->TryGetMercSpot(id) : nullptr;
  } else {
    spot = pSpotContext->gameObject()->GetComponent<PositionedMercSpot>();
  }
  PositionedMercSpot* previous = SpotBeingEdited.Get();
  SpotBeingEdited = spot;
  if (spot == nullptr) return;
  // Only one spot is highlighted at a time, so the previous one is switched off first. Choosing
  // the same spot again turns its highlight off.
  if (spot != previous) {
    if (previous != nullptr) previous->ToggleSelection(false);
    spot->ToggleSelection(true);
  } else {
    spot->ToggleSelection(false);
  }
}

void SquadPositionViewerPanel::OnClickedTroopSlot(UIModelContextBase* pSlotContext) {
  const auto setState = [](PositionedMercSpot* pSpot, const char* pState) {
    if (pSpot == nullptr) return;
    if (auto* states = pSpot->gameObject()->GetComponent<StatefulObject>()) states->SetState(pState);
  };
  // The spot edited before is reset first, and then the spot of the clicked mercenary takes its
  // place. A slot without an id leaves SpotBeingEdited as it was.
  setState(SpotBeingEdited.Get(), "HasNoContent");
  int32_t id = 0;
  if (pSlotContext != nullptr && pSlotContext->SearchWithKey("MercID", id) && PlayerPositionLanesContainer.Get() != nullptr) {
    SpotBeingEdited = PlayerPositionLanesContainer->TryGetMercSpot(id);
    setState(SpotBeingEdited.Get(), "HasContent");
  }
}

// Removes only the highlight; SpotBeingEdited stays set until OnEndEditing or an assignment clears
// it.
void SquadPositionViewerPanel::DeselectSpot() {
  if (PositionedMercSpot* spot = SpotBeingEdited.Get()) spot->ToggleSelection(false);
}

void SquadPositionViewerPanel::OnEndEditing() {
  // This has to come before the reference is cleared, because DeselectSpot finds the spot through
  // it.
  DeselectSpot();
  SpotBeingEdited = nullptr;
  ResetCamera();
}

void SquadPositionViewerPanel::ResetCamera() {
  engine::Transform* pivot = CamPivot.Get();
  // The pivot's resting place is the position of its parent, so a pivot without a parent is not
  // moved back.
  if (pivot != nullptr && pivot->parent() != nullptr) OnFocusTarget(pivot->parent()->position());
}

void SquadPositionViewerPanel::OnFocusTarget(engine::Vector3 pPosition) {
  // An earlier movement is stopped first, otherwise two routines would pull the pivot towards
  // different targets.
  if (CamLerpRoutine) StopCoroutine(CamLerpRoutine);
  CamLerpRoutine = {};
  if (CamPivot.Get() != nullptr && gameObject()->activeInHierarchy()) CamLerpRoutine = StartCoroutine(LerpToTarget(CamPivot, pPosition));
}

engine::Routine SquadPositionViewerPanel::LerpToTarget(engine::Ref<engine::Transform> pPivot, engine::Vector3 pTarget) {
  // Each frame covers a fraction of the distance still left. If delta times the speed is 0.1, a
  // gap of 10 shrinks to 9 and then to 8.1. Such steps do not reach the target exactly, so the
  // loop ends at a small remaining distance.
  while (pPivot.Get() != nullptr && engine::Vector3::Distance(pPivot->position(), pTarget) > CAMERA_STOP_DISTANCE) {
    const float delta = gameObject()->engine().time().deltaTime();
    pPivot->SetPosition(engine::Vector3::Lerp(pPivot->position(), pTarget, delta * CAMERA_LERP_SPEED));
    co_await engine::WaitForNextFrame{};
  }
  CamLerpRoutine = {};
}

void SquadPositionViewerPanel::HandleMercDragStart(int32_t pMercID, UIDraggableObject* pDraggable) {
  if (PlayerCanEditMercPositions) StartOnMainLoop(VisualizeMercPositionData(pMercID, pDraggable));
}

engine::Routine SquadPositionViewerPanel::VisualizeMercPositionData(int32_t pMercID, engine::Ref<UIDraggableObject> pDraggable) {
  // The targeting animations are stopped, so that only the lanes that matter to the dragged
  // mercenary stand out.
  InterruptTargettingDisplay();
  const data::MercenaryData* row = RowOf(pMercID);
  if (row == nullptr) co_return;
  std::vector<engine::Ref<engine::Image>> graphics;
  // Two lanes are brightened: the player's lane in the preferred row and the enemy lane in the
  // target row. Either can be missing.
  if (MercPositionLanesContainer* mine = PlayerPositionLanesContainer.Get()) {
    if (MercPositionLane* lane = mine->GetLaneOfPosition(row->PreferredPosition)) graphics.emplace_back(lane->GetLaneGraphic());
  }
  if (MercPositionLanesContainer* theirs = EnemyPositionLanesContainer.Get()) {
    if (MercPositionLane* lane = theirs->GetLaneOfPosition(row->TargetPosition)) graphics.emplace_back(lane->GetLaneGraphic());
  }
  if (graphics.empty() || graphics.front().Get() == nullptr) co_return;
  // The alpha of the first graphic serves for both, and both are faded back to it at the end.
  const float alpha = graphics.front()->color().w;
  const auto fade = [&graphics](float pAlpha) {
    for (const auto& graphic : graphics) {
      // The graphics are held by reference and can be destroyed during the drag. The first one
      // found missing ends the fade for those after it.
      if (graphic.Get() == nullptr) return;
      engine::Vector4 color = graphic->color();
      color.w = pAlpha;
      graphic->CrossFadeColor(color, MercPositionLane::HIGHLIGHT_FADE_TIME, false, true);
    }
  };
  // With an alpha of 0.3 the lanes fade to 0.7 during the drag and back to 0.3 after it. The wait
  // also ends when the dragged object is destroyed.
  fade(alpha + 0.4f);
  while (pDraggable.Get() != nullptr && pDraggable->IsBeingDragged()) co_await engine::WaitForNextFrame{};
  fade(alpha);
}

void SquadPositionViewerPanel::HandleMercDragEndSuccess(const SimMercenaryPtr& pMerc, UIModelContextBase* pTargetContext) {
  SquadPosition position = SquadPosition::Any;
  if (!squads::ReadPosition(pTargetContext, "LanePosition", position)) return;
  // The row is written into the mercenary first, because OnAssignedMercToSquad reads it from
  // there. Passing a definite row as well keeps the spot being edited from replacing it. A null
  // mercenary is passed on and ignored there.
  if (pMerc) pMerc->position = static_cast<int32_t>(position);
  OnAssignedMercToSquad(pMerc, position, true);
}

void SquadPositionViewerPanel::HandleMercDragFail(int32_t pMercID) {
  const auto found = PlayerSquadUIEntries.find(pMercID);
  if (found == PlayerSquadUIEntries.end() || found->second->UIObject.Get() == nullptr) return;
  engine::GameObject* object = found->second->UIObject.Get();
  // Makes the card visible again where it was, by switching its object on and fading its image to
  // full alpha. Row, spot and lists were not changed by the drag, so nothing else has to be
  // restored.
  object->SetActive(true);
  if (auto* image = object->GetComponentInChildren<engine::Image>(true)) {
    engine::Vector4 color = image->color();
    color.w = 1;
    image->CrossFadeColor(color, 0.1f, false, true);
  }
}

// ---- lanes ----

engine::Routine SquadPositionViewerPanel::PositionMercsInLaneWhenReady(engine::Ref<MercPositionLanesContainer> pLanes,
                                                                        SquadPosition pRow, bool pHardReset) {
  co_await engine::WaitForNextFrame{};
  // The lane and its list are looked up again on each check, so a mercenary added during the wait
  // is waited for as well. A container or lane that has gone counts as ready, which ends the loop.
  const auto ready = [&] {
    MercPositionLanesContainer* lanes = pLanes.Get();
    MercPositionLane* lane = lanes != nullptr ? lanes->GetLaneOfPosition(pRow) : nullptr;
    if (lane == nullptr) return true;
    for (const auto& entry : LaneList(lane)) {
      PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
      if (vehicle == nullptr || !vehicle->AgentIsReady()) return false;
    }
    return true;
  };
  while (!ready()) co_await engine::WaitForNextFrame{};
  MercPositionLanesContainer* lanes = pLanes.Get();
  if (lanes == nullptr) co_return;
  // A hard reset sends the vehicles back to random spawn points so that they drive in again.
  // Without it they start from where they stand.
  if (pHardReset) {
    if (MercPositionLane* lane = lanes->GetLaneOfPosition(pRow)) {
      for (const auto& entry : LaneList(lane)) {
        if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) vehicle->NavAgent->Warp(lanes->GetRandomSpawnPoint());
      }
    }
  }
  PositionMercsInLane(lanes, pRow);
}

void SquadPositionViewerPanel::PositionMercsInLane(MercPositionLanesContainer* pLanes, SquadPosition pRow) {
  MercPositionLane* lane = pLanes != nullptr ? pLanes->GetLaneOfPosition(pRow) : nullptr;
  if (lane == nullptr) return;
  const bool player = pLanes == PlayerPositionLanesContainer.Get();
  for (const auto& entry : LaneList(lane)) {
    if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) {
      // The lane is asked again for the place of each entry, so vehicles that were already in the
      // row also follow a change in it.
      vehicle->GoToLocation(lane->GetWorldPositionForMerc(entry->OwnerMerc, player));
    }
  }
}

void SquadPositionViewerPanel::RepositionAllMercs() {
  for (MercPositionLanesContainer* lanes : {PlayerPositionLanesContainer.Get(), EnemyPositionLanesContainer.Get()}) {
    if (lanes == nullptr || !gameObject()->activeInHierarchy()) continue;
    // These coroutines run on the panel and are not kept in mainLoopRoutines, so
    // StopMainLoopRoutines does not end them. Starting them requires an active object, which is
    // checked above.
    for (SquadPosition row : kRows) StartCoroutine(PositionMercsInLaneWhenReady(lanes, row, true));
  }
}

void SquadPositionViewerPanel::Update() {
  // The space key makes the vehicles of both sides drive in anew, once the lanes are registered.
  if (initialized && engine::Input::GetKeyDown(engine::KeyCode::Space)) RepositionAllMercs();
}

// Sends the vehicles to their places again each time the panel is enabled, starting from where
// they are.
void SquadPositionViewerPanel::OnEnable() {
  if (!initialized) return;
  for (auto& [lane, list] : SquadMercsByLaneContainer) {
    if (list.empty() || lane.Get() == nullptr) continue;
    // The entries of one lane share its row, so the first one tells the row for the whole list.
    StartOnMainLoop(PositionMercsInLaneWhenReady(lane->GetContainer(), list.front()->Position, false));
  }
}

// ---- send-off and clearing ----

void SquadPositionViewerPanel::OnDeploy() {
  // Both sides drive off together. The entries stay registered, so the vehicles are still removed
  // by ClearUI afterwards.
  std::vector<std::shared_ptr<MercPositionUIEntry>> entries;
  for (const auto& [id, entry] : PlayerSquadUIEntries) entries.push_back(entry);
  entries.insert(entries.end(), EnemySquadUIEntries.begin(), EnemySquadUIEntries.end());
  for (const auto& entry : entries) {
    PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get();
    if (vehicle == nullptr) continue;
    // The vehicle's own routines are stopped first, so that none of them changes the speed or
    // destination set below.
    vehicle->StopAllRoutines();
    engine::NavMeshAgent* agent = vehicle->NavAgent.Get();
    if (agent == nullptr) continue;
    const engine::Vector3 forward = vehicle->transform()->rotation() * engine::Vector3::forward();
    agent->speed = SEND_OFF_SPEED;
    agent->acceleration = SEND_OFF_ACCELERATION;
    // The start velocity points backwards, so the vehicle rolls back a little before it
    // accelerates to its destination ahead. A vehicle at (2, 0, 5) that faces (0, 0, 1) would head
    // for (2, 0, 15) if the distance were 10.
    agent->SetVelocity(forward * -SEND_OFF_REVERSE_SPEED);
    agent->SetDestination(vehicle->transform()->position() + forward * SEND_OFF_DISTANCE);
  }
}

void SquadPositionViewerPanel::ClearPlayer() {
  // The ids are copied because each removal erases from the map.
  std::vector<int32_t> ids;
  for (const auto& [id, entry] : PlayerSquadUIEntries) ids.push_back(id);
  for (int32_t id : ids) RemoveMercFromSquad(id, false);
  // What is left here are entries that RemoveMercFromSquad passed over for want of an agent. Their
  // vehicles are despawned directly, if there are any.
  for (const auto& [id, entry] : PlayerSquadUIEntries) {
    if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) vehicle->Despawn();
  }
  PlayerSquadUIEntries.clear();
}

void SquadPositionViewerPanel::ClearEnemies() {
  for (auto it = EnemySquadUIEntries.rbegin(); it != EnemySquadUIEntries.rend(); ++it) {
    const auto& entry = *it;
    // Done for each entry separately, since every enemy added its own occurrence of its id to the
    // lanes.
    RemoveLaneTargetsDisplayForMerc(*entry->OwnerMerc, true);
    MercPositionLane* lane = EnemyPositionLanesContainer.Get() != nullptr ? EnemyPositionLanesContainer->GetLaneOfPosition(entry->Position) : nullptr;
    if (lane != nullptr) {
      lane->RemoveMerc(entry->OwnerMerc, false);
      std::erase(LaneList(lane), entry);
    }
    if (PositionedMercContainer* vehicle = entry->VehicleGroupContainer.Get()) vehicle->Despawn();
  }
  // Emptied only after the loop, because erasing inside it would invalidate the iterators.
  EnemySquadUIEntries.clear();
}

void SquadPositionViewerPanel::ClearUI() {
  if (!initialized) return;
  // The routines are stopped before the entries go, so none of them wakes up to position a cleared
  // lane. This also ends an enemy display that is still waiting for its list to fill.
  StopMainLoopRoutines();
  InterruptTargettingDisplay();
  ClearPlayer();
  ClearEnemies();
}

}  // namespace vyk::quillon
