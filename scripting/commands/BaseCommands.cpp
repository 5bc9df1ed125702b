// The base commands of the game library: tapping buildings, slots, static missions and tagged
// objects as a player would, moving the base camera to them, and questions about the player's
// buildings. A pan request is START_PANNING (the target's position, the focus distance 10, the
// seconds); the base camera raises STOP_PANNING when a pan ends.
#include <string>

#include "app/services/ScriptingTag.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "scripting/GameScriptHostTypes.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "scripting/commands/GameCommandSupport.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IStaticMissionTargets.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;

constexpr float FOCUS_VIEW_DISTANCE = 10.0f;
constexpr const char* HQ_MENU_COLLIDER_TAG = "PlayerBaseParent/HQMenuCollider";

// Null when the context has no data center. The callers take null as a player without buildings.
std::shared_ptr<PlayerBaseSharedData> BaseRecord(GameContext& pContext) {
  return pContext.DataCenter ? pContext.DataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
}

// The pointer does not own the table, so it is good only as long as GameData holds it.
const BuildingGameData* BuildingTable(GameContext& pContext) {
  return pContext.GameData ? pContext.GameData->Building().get() : nullptr;
}

// Without a target or a notification center no request goes out, and the caller is not told. A
// routine that waits by seconds therefore still waits its full time.
void RequestPan(GameContext& pContext, engine::GameObject* pTarget, float pSeconds) {
  if (pTarget == nullptr || !pContext.NotificationCenter) return;
  pContext.NotificationCenter->Notify(GameScriptNotificationKeys::START_PANNING, pTarget->transform()->position(),
                                      FOCUS_VIEW_DISTANCE, pSeconds);
}

// Sends two notices in a fixed order: the given key with the name, then STOP_FRAMING, which
// carries nothing.
void AnnounceFocus(GameContext& pContext, const library::NotificationKey<std::string>& pKey, const std::string& pName) {
  if (!pContext.NotificationCenter) return;
  pContext.NotificationCenter->Notify(pKey, pName);
  pContext.NotificationCenter->Notify(GameScriptNotificationKeys::STOP_FRAMING);
}

// The level data the next upgrade of that building type reads: the level above the building's
// when the player has the building, else the construction data.
const data::BuildingLevelData* NextLevelData(GameContext& pContext, const data::BuildingData& pRow, int64_t pInstanceId) {
  // A building at level 4 gives the data of level 5; an id the base does not know gives the
  // construction data. Both callers check the result for null before reading it.
  auto base = BaseRecord(pContext);
  auto building = base ? base->GetBuilding(pInstanceId) : nullptr;
  return building ? pRow.GetLevelData(building->BuildingLevel() + 1) : pRow.GetConstructionData();
}

// A slot type: a Lua number, or a text standing for its reference id; anything else is 0.
int32_t SlotTypeOf(const LuaRef& pValue) {
  // A number is tried first and is the slot type itself, clamped to the 32-bit range. The fallback
  // 0 makes FirstSlot find nothing.
  if (auto number = pValue.AsNumber()) return library::SaturatingCast<int32_t>(*number);
  if (auto text = pValue.AsString()) return StringUtil::GetStringHash(*text);
  return 0;
}

// The asynchronous commands of this group: a Lua value and a number (seconds).
class BaseCommandAsync : public CommandBaseAsynchronous<LuaRef, float> {
 protected:
  std::shared_ptr<IBaseCommandTargets> Targets() {
    return FindService<IBaseCommandTargets>(*gameContext, "player base command targets", GetCommandName());
  }
};

class CommandMoveCameraToBaseEntity : public BaseCommandAsync {
 protected:
  // Zero or negative seconds end the routine at once, with neither pan nor wait. Otherwise the
  // wait goes by time and does not listen for STOP_PANNING.
  engine::Routine PerformPanningToObject(engine::GameObject* pTarget, float pSeconds) {
    if (pSeconds <= 0) co_return;
    RequestPan(*gameContext, pTarget, pSeconds);
    co_await engine::WaitForSeconds{pSeconds};
  }
};

// Holds the tapping routines of the selection commands. The building one taps at once, while the
// static mission one pans, waits and then taps.
class AbstractBuildingSelectionCommand : public CommandMoveCameraToBaseEntity {
 protected:
  // Taps the first slot of the row's slot type holding a building of the row's type; no pan.
  engine::Routine PerformBuildingSelection(const data::BuildingData& pRow) {
    if (auto targets = Targets()) {
      for (const auto& slot : targets->GetAllSlots()) {
        auto building = slot->AttachedBuilding();
        // Both tests are needed: the slot has to be of the row's slot type, and the building on it
        // of the row's type. An empty slot fails on the null building before its type is read.
        if (slot->SlotType() == pRow.SlotType && building && building->BuildingType() == pRow.Type) {
          slot->ClickObject();
          break;
        }
      }
    }
    // One frame passes whether or not a slot was tapped.
    co_await engine::WaitForNextFrame{};
  }

  // Looks the mission up under pName first. Failing that, pName is evaluated as a condition, and
  // if it holds, the scene info of the first mission not completed is used. With missions A
  // completed, B and C not, the condition is evaluated once, for B; if it is false nothing is
  // selected and C is not tried.
  engine::Routine PerformStaticMissionSelection(std::string pName, float pSeconds) {
    auto missions = FindService<IStaticMissionTargets>(*gameContext, "static mission targets", GetCommandName());
    std::optional<StaticMissionSceneInfo> info = missions ? missions->GetSceneInfo(pName) : std::nullopt;
    const MarchlessPvEGameData* table = gameContext->GameData ? gameContext->GameData->Marchless().get() : nullptr;
    // The fallback needs both the service, which knows what is completed, and the table, which
    // gives the order of the missions.
    if (!info && missions && table != nullptr) {
      for (const data::MarchlessStaticMission* mission : table->GetAllStaticMissions()) {
        const std::string reference = mission->Reference.value_or("");
        if (missions->IsCompleted(reference)) continue;
        // Only the first mission not completed is looked at.
        if (gameContext->ConditionEvaluator && gameContext->ConditionEvaluator->EvaluateCondition(pName, nullptr)) {
          info = missions->GetSceneInfo(reference);
        }
        break;
      }
    }
    // With no mission found the routine still takes a frame, but sends no notice.
    if (!info) {
      co_await engine::WaitForNextFrame{};
      co_return;
    }
    // Unlike PerformPanningToObject, this does not test pSeconds, so a request is sent for zero
    // seconds too.
    RequestPan(*gameContext, info->target.sceneObject, pSeconds);
    AnnounceFocus(*gameContext, GameScriptNotificationKeys::ON_MISSION_FOCUS_START, info->missionRef);
    // The tap has to come after the pan time, so that the camera gets its time to reach the
    // mission first. info is a local of the routine and so outlives the wait.
    co_await engine::WaitForSeconds{pSeconds};
    // The target may come without a tap action; then the selection ends with the pan and the
    // notices.
    if (info->target.tap) info->target.tap();
    co_await engine::WaitForNextFrame{};
  }
};

class CommandSelectBaseBuildingGivenType final : public AbstractBuildingSelectionCommand {
 public:
  std::string GetCommandName() const override { return "Base.SelectBuildingOfType"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectBaseBuildingGivenType"; }
  engine::Routine Execute(LuaRef desiredBuilding, float cameraPanTime) override {
    (void)cameraPanTime;  // a selection does not pan
    // Execute is a plain function and Select the coroutine. The value is moved into Select's
    // parameter, which lives in the coroutine's frame for as long as the routine runs.
    return Select(std::move(desiredBuilding));
  }

 private:
  engine::Routine Select(LuaRef pBuilding) {
    const BuildingGameData* table = BuildingTable(*gameContext);
    const data::BuildingData* row = nullptr;
    if (table != nullptr) {
      // A text is looked up as a building reference, a number as a building type. Any other value
      // leaves row null.
      if (auto reference = pBuilding.AsString()) {
        row = table->GetBuildingByReference(*reference);
      } else if (auto type = pBuilding.AsNumber()) {
        row = table->GetBuildingByType(library::SaturatingCast<int32_t>(*type));
      }
    }
    // Without a row the routine ends here and does not even wait the one frame of
    // PerformBuildingSelection.
    if (row != nullptr) co_await PerformBuildingSelection(*row);
  }
};

class CommandSelectBaseBuildingGivenUniqueId final : public AbstractBuildingSelectionCommand {
 public:
  std::string GetCommandName() const override { return "Base.SelectBuildingWithUniqueId"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectBaseBuildingGivenUniqueId"; }
  engine::Routine Execute(LuaRef desiredBuilding, float cameraPanTime) override {
    (void)cameraPanTime;  // a selection does not pan
    return Select(std::move(desiredBuilding));
  }

 private:
  engine::Routine Select(LuaRef pBuilding) {
    const std::optional<double> id = pBuilding.AsNumber();
    auto base = BaseRecord(*gameContext);
    // Lua numbers arrive as doubles, so the id is converted to 64 bits, clamped if out of range.
    // An id that is no number never reaches GetBuilding.
    auto building = id && base ? base->GetBuilding(library::SaturatingCast<int64_t>(*id)) : nullptr;
    const BuildingGameData* table = BuildingTable(*gameContext);
    // The player's building supplies the type, and the type leads to the table row that
    // PerformBuildingSelection works from.
    const data::BuildingData* row = building && table != nullptr ? table->GetBuildingByType(building->BuildingType()) : nullptr;
    if (row != nullptr) co_await PerformBuildingSelection(*row);
  }
};

class CommandSelectStaticMission final : public AbstractBuildingSelectionCommand {
 public:
  std::string GetCommandName() const override { return "Base.SelectStaticMission"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectStaticMission"; }
  engine::Routine Execute(LuaRef desiredStaticMission, float cameraPanTime) override {
    return Select(std::move(desiredStaticMission), cameraPanTime);
  }

 private:
  engine::Routine Select(LuaRef pMission, float pSeconds) {
    const std::optional<std::string> name = pMission.AsString();
    // A value that is not text ends the command at once, before any service is looked up.
    if (!name) co_return;
    co_await PerformStaticMissionSelection(*name, pSeconds);
  }
};

class CommandMoveCameraToBuildingGivenUniqueId final : public CommandMoveCameraToBaseEntity {
 public:
  std::string GetCommandName() const override { return "Base.MoveCameraToBuildingGivenUniqueId"; }
  std::string_view GetCommandClassName() const override { return "CommandMoveCameraToBuildingGivenUniqueId"; }
  engine::Routine Execute(LuaRef desiredBuilding, float cameraPanTime) override {
    return Move(std::move(desiredBuilding), cameraPanTime);
  }

 private:
  engine::Routine Move(LuaRef pBuilding, float pSeconds) {
    const std::optional<double> id = pBuilding.AsNumber();
    auto base = BaseRecord(*gameContext);
    // The 0 for a missing number is just a filler: the next line tests id itself, so 0 is not
    // looked up in its place.
    const int64_t uniqueId = id ? library::SaturatingCast<int64_t>(*id) : 0;
    auto building = id && base ? base->GetBuilding(uniqueId) : nullptr;
    if (!building) co_return;
    engine::GameObject* target = building->SceneObject();
    // For the building with id 1 the camera goes to the first object tagged HQ_MENU_COLLIDER_TAG.
    // If there is no such tag, the target stays the building's own scene object. The player must
    // have the building in either case, since the routine has ended otherwise.
    if (uniqueId == 1) {
      std::vector<ScriptingTag*> headquarters;
      if (ScriptingTag::TryGet(HQ_MENU_COLLIDER_TAG, headquarters)) target = headquarters.front()->gameObject();
    }
    // If the target is null no pan is requested, but the script still waits pSeconds.
    co_await PerformPanningToObject(target, pSeconds);
  }
};

class CommandMoveCameraToStaticMission final : public CommandMoveCameraToBaseEntity {
 public:
  std::string GetCommandName() const override { return "Base.MoveCameraToStaticMission"; }
  std::string_view GetCommandClassName() const override { return "CommandMoveCameraToStaticMission"; }
  engine::Routine Execute(LuaRef desiredStaticMission, float cameraPanTime) override {
    return Move(std::move(desiredStaticMission), cameraPanTime);
  }

 private:
  // Just moves the camera: unlike the selection it has no fallback to the mission table, sends no
  // focus notice and does not tap.
  engine::Routine Move(LuaRef pMission, float pSeconds) {
    const std::optional<std::string> name = pMission.AsString();
    auto missions = name ? FindService<IStaticMissionTargets>(*gameContext, "static mission targets", GetCommandName()) : nullptr;
    std::optional<StaticMissionSceneInfo> info = missions ? missions->GetSceneInfo(*name) : std::nullopt;
    if (!info) co_return;
    co_await PerformPanningToObject(info->target.sceneObject, pSeconds);
  }
};

// The synchronous twin of CommandMoveCameraToBaseEntity: the pan is requested and the script goes on.
class CommandMoveCameraToBaseEntitySynchronous : public CommandBaseSynchronous<LuaRef, float> {
 protected:
  // Follows the same rule as the waiting version: zero or negative seconds request nothing.
  void PerformPanningToObject(engine::GameObject* pTarget, float pSeconds) {
    if (pSeconds > 0) RequestPan(*gameContext, pTarget, pSeconds);
  }
};

class CommandMoveCameraToStaticMissionSynchronous final : public CommandMoveCameraToBaseEntitySynchronous {
 public:
  std::string GetCommandName() const override { return "Base.MoveCameraToStaticMissionSynchronous"; }
  LuaRef Execute(LuaRef desiredStaticMission, float cameraPanTime) override {
    const std::optional<std::string> name = desiredStaticMission.AsString();
    auto missions = name ? FindService<IStaticMissionTargets>(*gameContext, "static mission targets", GetCommandName()) : nullptr;
    std::optional<StaticMissionSceneInfo> info = missions ? missions->GetSceneInfo(*name) : std::nullopt;
    if (info) PerformPanningToObject(info->target.sceneObject, cameraPanTime);
    // The script gets an empty result whether or not the mission was found.
    return {};
  }
};

// The two slot selections wait for the end of their pan: STOP_PANNING clears `panning`.
class SlotSelectionCommand : public BaseCommandAsync {
 public:
  // Listening starts at binding rather than in Execute, so the listener is in place before a pan
  // is requested.
  void BindToExecutor() override {
    BaseCommandAsync::BindToExecutor();
    if (gameContext && gameContext->NotificationCenter) {
      stopPanning = library::NotifyDelegate<>::From(this, &SlotSelectionCommand::OnStopPanning);
      // The center is kept here so that the listener is later removed from the very center it was
      // added to, whatever has become of gameContext by then.
      listeningCenter = gameContext->NotificationCenter;
      listeningCenter->AddListener(GameScriptNotificationKeys::STOP_PANNING, stopPanning);
    }
  }
  void Reset() override {
    // StopListening works from its own pointer to the center, so it can run after the base class
    // has reset its state.
    BaseCommandAsync::Reset();
    StopListening();
  }
  // The delegate is bound to this object. If it stayed registered, the next STOP_PANNING would
  // call into a destroyed command.
  ~SlotSelectionCommand() override { StopListening(); }

 protected:
  // The first slot of the type (an empty one when pEmpty).
  std::shared_ptr<IBaseCommandSlot> FirstSlot(int32_t pSlotType, bool pEmpty) {
    auto targets = Targets();
    // 0 is what SlotTypeOf gives for a value that is neither number nor text, so it never matches
    // a slot.
    if (!targets || pSlotType == 0) return nullptr;
    for (auto& slot : targets->GetAllSlots()) {
      // With pEmpty false, occupied and empty slots count alike; with it true, slots that hold a
      // building are passed over. For slots of one type in the order occupied, empty, the first is
      // returned for false and the second for true.
      if (slot->SlotType() == pSlotType && (!pEmpty || !slot->AttachedBuilding())) return slot;
    }
    return nullptr;
  }
  // pSlot is a reference to the caller's local. That holds during the wait because the caller is
  // itself suspended in co_await and keeps its frame.
  engine::Routine PanAndWait(const std::shared_ptr<IBaseCommandSlot>& pSlot, int32_t pSlotType, float pSeconds) {
    RequestPan(*gameContext, pSlot->SceneObject(), pSeconds);
    AnnounceFocus(*gameContext, GameScriptNotificationKeys::ON_BUILDING_FOCUS_START, std::to_string(pSlotType));
    // Set after the request has gone out and cleared by OnStopPanning alone, so it is the notice
    // and not pSeconds that ends the wait. pSeconds merely travels with the request.
    panning = true;
    while (panning) co_await engine::WaitForNextFrame{};
  }

  bool panning = false;

 private:
  void OnStopPanning() { panning = false; }
  void StopListening() {
    // Dropping the pointer after the removal makes a second call do nothing, as when Reset is
    // followed by the destructor.
    if (listeningCenter) listeningCenter->RemoveListener(GameScriptNotificationKeys::STOP_PANNING, stopPanning);
    listeningCenter.reset();
  }
  std::shared_ptr<library::INotificationCenter> listeningCenter;
  library::NotifyDelegate<> stopPanning;
};

class CommandSelectBaseSlot final : public SlotSelectionCommand {
 public:
  std::string GetCommandName() const override { return "Base.SelectBaseSlotOfType"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectBaseSlot"; }
  engine::Routine Execute(LuaRef slotValue, float cameraPanTime) override {
    return Select(SlotTypeOf(slotValue), cameraPanTime);
  }

 private:
  engine::Routine Select(int32_t pSlotType, float pSeconds) {
    auto slot = FirstSlot(pSlotType, false);
    if (!slot) co_return;
    // Here the tap comes before the pan; the command for empty slots pans first and taps when the
    // pan is over.
    slot->ClickObject();
    co_await PanAndWait(slot, pSlotType, pSeconds);
  }
};

class CommandSelectEmptyBaseSlot final : public SlotSelectionCommand {
 public:
  std::string GetCommandName() const override { return "Base.SelectEmptyBaseSlotOfType"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectEmptyBaseSlot"; }
  engine::Routine Execute(LuaRef slotValue, float cameraPanTime) override {
    return Select(SlotTypeOf(slotValue), cameraPanTime);
  }

 private:
  engine::Routine Select(int32_t pSlotType, float pSeconds) {
    // Taken before the pan and held in the frame, so the result can be made after the wait without
    // asking commandExecutor again.
    auto interpreter = commandExecutor->ScriptInstance();
    auto slot = FirstSlot(pSlotType, true);
    if (!slot) {
      // The script can tell the outcomes apart: false comes at once when no slot of the type is
      // empty, true after the pan and the tap.
      co_yield interpreter->Make(false);
      co_return;
    }
    co_await PanAndWait(slot, pSlotType, pSeconds);
    // The tap goes to the slot chosen before the pan; the search is not repeated.
    slot->ClickObject();
    co_yield interpreter->Make(true);
  }
};

// The immediate form of the empty slot selection: no pan, no notices, and a slot type given as a
// number only. The result tells whether a slot was tapped.
class CommandBaseSelectEmptySlot final : public CommandBaseSynchronous<int32_t> {
 public:
  std::string GetCommandName() const override { return "Base.SelectEmptySlot"; }
  LuaRef Execute(int32_t pSlotType) override {
    bool tapped = false;
    if (auto targets = FindService<IBaseCommandTargets>(*gameContext, "player base command targets", GetCommandName())) {
      for (const auto& slot : targets->GetAllSlots()) {
        if (slot->SlotType() == pSlotType && !slot->AttachedBuilding()) {
          slot->ClickObject();
          tapped = true;
          break;
        }
      }
    }
    return commandExecutor->ScriptInstance()->Make(tapped);
  }
};

class CommandDoIHaveBuildingOfType final : public CommandBaseSynchronous<int32_t> {
 public:
  std::string GetCommandName() const override { return "Base.DoIHaveBuildingOfType"; }
  LuaRef Execute(int32_t buildingTypeID) override {
    // A building of the type standing on a slot of its row's slot type.
    const BuildingGameData* table = BuildingTable(*gameContext);
    const data::BuildingData* row = table != nullptr ? table->GetBuildingByType(buildingTypeID) : nullptr;
    // Stays false when the type has no row or the service is missing, so the script gets a boolean
    // in every case. A building the base record knows but that stands on no slot counts as not
    // owned.
    bool has = false;
    if (row != nullptr) {
      if (auto targets = FindService<IBaseCommandTargets>(*gameContext, "player base command targets", GetCommandName())) {
        for (const auto& slot : targets->GetAllSlots()) {
          auto building = slot->AttachedBuilding();
          if (slot->SlotType() == row->SlotType && building && building->BuildingType() == buildingTypeID) {
            has = true;
            break;
          }
        }
      }
    }
    return commandExecutor->ScriptInstance()->Make(has);
  }
};

class CommandGetBuildingUpgradeConditions final : public CommandBaseSynchronous<int32_t, int32_t> {
 public:
  std::string GetCommandName() const override { return "Base.GetBuildingUpgradeConditions"; }
  LuaRef Execute(int32_t pType, int32_t pInstanceId) override {
    const BuildingGameData* table = BuildingTable(*gameContext);
    const data::BuildingData* row = table != nullptr ? table->GetBuildingByType(pType) : nullptr;
    const data::BuildingLevelData* level = row != nullptr ? NextLevelData(*gameContext, *row, pInstanceId) : nullptr;
    // No row, no level data and a level without a requirement all give the script the same empty
    // result.
    if (level == nullptr || !level->RequirementToUpgrade) return {};
    // GameData needs no check here: a non-null level came from a row of the building table, and
    // BuildingTable finds that table through GameData.
    auto conditions = gameContext->GameData->Conditions();
    auto set = conditions ? conditions->GetConditionData(level->RequirementToUpgrade->Condition.value_or("")) : nullptr;
    if (!set) return {};
    return GameScriptHostTypes::Make(*commandExecutor->ScriptInstance(), std::move(set));
  }
};

class CommandGetBuildingUpgradeCost final : public CommandBaseSynchronous<int32_t, int32_t, bool> {
 public:
  std::string GetCommandName() const override { return "Base.GetBuildingUpgradeCost"; }
  LuaRef Execute(int32_t pType, int32_t pInstanceId, bool pPremium) override {
    const BuildingGameData* table = BuildingTable(*gameContext);
    const data::BuildingData* row = table != nullptr ? table->GetBuildingByType(pType) : nullptr;
    const data::BuildingLevelData* level = row != nullptr ? NextLevelData(*gameContext, *row, pInstanceId) : nullptr;
    // An empty result means that there is no next level to read, whereas a level without a
    // requirement gives an empty list of costs. For a building at level 2 the costs are those
    // stored with level 3.
    if (level == nullptr) return {};
    std::vector<data::Obtainable> costs;
    if (level->RequirementToUpgrade) {
      costs = pPremium ? level->RequirementToUpgrade->GetPremiumCosts() : level->RequirementToUpgrade->GetCosts();
    }
    return GameScriptHostTypes::Make(*commandExecutor->ScriptInstance(), costs);
  }
};

class CommandGetBuildingsIdManufacturingObtainable final : public CommandBaseSynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "Base.GetBuildingIdsManufacturingObtainable"; }
  LuaRef Execute(std::string pTypeName, std::string pSubType) override {
    // Both names are required; a missing one gives an empty result and not an empty list.
    if (pTypeName.empty() || pSubType.empty() || !gameContext->GameData) return {};
    auto types = gameContext->GameData->GlobalTypeGameData();
    if (!types) return {};
    int32_t type = 0;
    try {
      type = types->GetIdFromTypeName(pTypeName);
    } catch (const std::exception&) {
      return {};  // no global type of that name
    }
    // The subtype is hashed, not looked up, so an unknown one raises no error. It matches no
    // merchandise, and the script gets an empty table.
    const int32_t subType = StringUtil::GetStringHash(pSubType);
    const BuildingGameData* table = BuildingTable(*gameContext);
    auto shops = gameContext->GameData->Manufacturing();
    auto base = BaseRecord(*gameContext);
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
    if (base) base->GetAllBuildings(buildings);
    // Made before the loop, so a player without buildings gets an empty table too.
    LuaRef list = commandExecutor->ScriptInstance()->NewTable();
    std::vector<const data::ManufacturingMerchandise*> merchandises;
    for (const auto& building : buildings) {
      const data::BuildingData* row = building && table != nullptr ? table->GetBuildingByType(building->BuildingType()) : nullptr;
      // Reads the building's present level, not the next one as the upgrade commands do, because
      // the question is what it can make now.
      const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
      // Buildings whose level names no shop are passed over; they do not end the search.
      if (level == nullptr || !level->ManufacturingReference || !shops) continue;
      const data::ManufacturingData* shop = shops->GetShop(*level->ManufacturingReference);
      if (shop == nullptr) continue;
      // The vector is reused for each building. Without the clear, a match left by an earlier
      // building could make this one count as well.
      merchandises.clear();
      shop->GetMerchandises(type, subType, merchandises);
      // Each building adds its id once, however many merchandises match. The id becomes a double,
      // the form in which Lua numbers are passed here.
      if (!merchandises.empty()) list.Append(static_cast<double>(building->UniqueId()));
    }
    return list;
  }
};

class CommandSetInitialBaseBuilderTab final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "Base.CommandSetInitialBaseBuilderTab"; }
  LuaRef Execute(std::string pTab) override {
    if (auto targets = FindService<IBaseCommandTargets>(*gameContext, "player base command targets", GetCommandName())) {
      targets->ShowFilterTab(pTab);
    }
    return {};
  }
};

class CommandCollectBuildingGift final : public CommandBaseSynchronous<int32_t> {
 public:
  std::string GetCommandName() const override { return "CollectBuildingGift"; }
  LuaRef Execute(int32_t pSlotId) override {
    auto base = BaseRecord(*gameContext);
    const BuildingGameData* table = BuildingTable(*gameContext);
    if (!base || table == nullptr) return {};
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
    base->GetAllBuildings(all);
    for (const auto& building : all) {
      // The first building on the slot decides: every path after this test returns, so later
      // buildings are not looked at.
      if (!building || building->SlotId() != pSlotId) continue;
      const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
      const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
      // Gifts depend on the present level. Without level data or gift trees no request is made.
      if (level == nullptr || level->GetGiftTrees().empty()) return {};
      if (auto gifts = FindService<IBuildingGifts>(*gameContext, "building gifts", GetCommandName())) {
        // The script names the slot, but the request goes by the building's unique id.
        gifts->RequestGiftsForBuilding(building->UniqueId());
      }
      return {};
    }
    return {};
  }
};

class CommandSelectSceneObject final : public CommandBaseAsynchronous<std::string, float> {
 public:
  std::string GetCommandName() const override { return "SelectSceneObject"; }
  std::string_view GetCommandClassName() const override { return "CommandSelectSceneObject"; }
  engine::Routine Execute(std::string pTag, float pSeconds) override { return Select(std::move(pTag), pSeconds); }

 private:
  engine::Routine Select(std::string pTag, float pSeconds) {
    auto targets = FindService<IBaseCommandTargets>(*gameContext, "player base command targets", GetCommandName());
    std::optional<BaseTapTarget> target = targets ? targets->FindTapTarget(pTag) : std::nullopt;
    if (!target) co_return;
    // Zero or negative seconds skip both the pan and the wait, and the tap follows at once. With a
    // positive time the tap waits until it has passed.
    if (pSeconds > 0) {
      RequestPan(*gameContext, target->sceneObject, pSeconds);
      co_await engine::WaitForSeconds{pSeconds};
    }
    if (target->tap) target->tap();
  }
};

}  // namespace

// The order of these calls does not set the order of the commands. A new command needs its line
// here as well as its name in GameCommandNames.
void AddBaseCommands(CommandFactories& pFactories) {
  Offer<CommandSelectStaticMission>(pFactories);
  Offer<CommandSelectBaseBuildingGivenType>(pFactories);
  Offer<CommandSelectBaseBuildingGivenUniqueId>(pFactories);
  Offer<CommandMoveCameraToBuildingGivenUniqueId>(pFactories);
  Offer<CommandMoveCameraToStaticMission>(pFactories);
  Offer<CommandSelectSceneObject>(pFactories);
  Offer<CommandSelectBaseSlot>(pFactories);
  Offer<CommandSelectEmptyBaseSlot>(pFactories);
  Offer<CommandMoveCameraToStaticMissionSynchronous>(pFactories);
  Offer<CommandGetBuildingUpgradeCost>(pFactories);
  Offer<CommandGetBuildingUpgradeConditions>(pFactories);
  Offer<CommandBaseSelectEmptySlot>(pFactories);
  Offer<CommandDoIHaveBuildingOfType>(pFactories);
  Offer<CommandGetBuildingsIdManufacturingObtainable>(pFactories);
  Offer<CommandSetInitialBaseBuilderTab>(pFactories);
  Offer<CommandCollectBuildingGift>(pFactories);
}

}  // namespace vyk::quillon::commands
