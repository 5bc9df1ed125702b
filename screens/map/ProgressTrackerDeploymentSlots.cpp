/*
 * Mirrors the player's deployments in two outputs from the same shared records: a list with an
 * idle count in the model context, and a fixed row of slot panels. Init binds the services, caches
 * one view per panel and subscribes to four records; a change to one of them ends in Refresh,
 * which writes the list and then has OnDeploymentDataChanged fill the panels. That second step
 * also compares the marches with those of the previous refresh to announce returns. The subscribed
 * flag pairs Init with TearDown, which also runs from OnDestroy, from the destructor and at the
 * start of Init.
 */
#include "screens/map/ProgressTrackerDeploymentSlots.h"

#include <stdexcept>

#include <algorithm>
#include <limits>

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/PlayerVariableUtil.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "platform/engine/CloneRemap.h"
#include "core/IUserInfo.h"
#include "core/StringFormat.h"
#include "core/UserSharedData.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "screens/map/DeploymentSlotEntries.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "social/radar/DeploymentContext.h"
#include "social/radar/DeploymentViews.h"
#include "ui/windows/stack/WindowUI.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

using library::Value;

// Copies only what the scene sets. Services, listeners, the cached views and the subscribed flag
// start empty, so a copy follows no records until its own Init runs.
ProgressTrackerDeploymentSlots::ProgressTrackerDeploymentSlots(const ProgressTrackerDeploymentSlots& pOther)
    : Cloneable(),
      ModelContext(pOther.ModelContext),
      DeploymentSlots(pOther.DeploymentSlots),
      displayObject(pOther.displayObject),
      displayAvailableObject(pOther.displayAvailableObject),
      maxMarchNumberVariableName(pOther.maxMarchNumberVariableName) {
  // The copied references still point into the source hierarchy. The fixup swaps them for their
  // counterparts once the clone map is available, and the life token keeps it from writing into a
  // copy that was destroyed in the meantime.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    for (auto* list : {&DeploymentSlots, &displayObject, &displayAvailableObject}) {
      for (auto& entry : *list) entry = pMap.CopyOf(entry.Get());
    }
  });
}

ProgressTrackerDeploymentSlots::~ProgressTrackerDeploymentSlots() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    // Does nothing when OnDestroy has already run, since the flag is cleared by then. An exception
    // must not leave a destructor, hence the catch.
    TearDown();
  } catch (const std::logic_error&) {
  }
}

void ProgressTrackerDeploymentSlots::OnDestroy() {
  try {
    TearDown();
  } catch (const std::logic_error&) {
    // At shut-down the data centre or the bus may go first: their listeners went with them.
  }
}

void ProgressTrackerDeploymentSlots::Init(std::shared_ptr<library::IDataCenter> pDataCenter,
                                          std::shared_ptr<IGameData> pGameData, std::shared_ptr<army::IArmyManager> pArmyManager,
                                          std::shared_ptr<IRallyManager> pRallyManager) {
  // Must come before the services are replaced: TearDown unregisters from the data centre still
  // held in the member, which has to be the one that was registered with.
  TearDown();
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  armyManager = std::move(pArmyManager);
  rallyManager = std::move(pRallyManager);
  deploymentModelViewList.clear();
  for (const auto& slot : DeploymentSlots) {
    engine::GameObject* panel = slot.Get();
    // A panel that is missing or has no view still gets a null entry, so an index means the same
    // panel here and in DeploymentSlots.
    deploymentModelViewList.push_back(panel ? panel->GetComponent<UIDeploymentModelView>() : nullptr);
  }
  armyListener = decltype(armyListener)::From(this, &ProgressTrackerDeploymentSlots::OnArmyDataChanged);
  rallyListener = decltype(rallyListener)::From(this, &ProgressTrackerDeploymentSlots::OnRallyDataChanged);
  baseListener = decltype(baseListener)::From(this, &ProgressTrackerDeploymentSlots::OnBaseDataChanged);
  boostListener = decltype(boostListener)::From(this, &ProgressTrackerDeploymentSlots::OnBoostsDataChanged);
  // Without a data centre the slots stay unsubscribed, and TearDown later returns at once.
  if (!dataCenter) return;
  subscribed = true;
  dataCenter->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
  dataCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  dataCenter->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
  // Runs last because it needs the cached views and the services to be in place.
  Refresh();
}

void ProgressTrackerDeploymentSlots::TearDown() {
  if (!subscribed || !dataCenter) return;
  // Cleared before the four calls, so a second TearDown returns at once even when one of them
  // threw.
  subscribed = false;
  dataCenter->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armyListener);
  dataCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  dataCenter->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, boostListener);
}

void ProgressTrackerDeploymentSlots::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>&) { Refresh(); }
void ProgressTrackerDeploymentSlots::OnRallyDataChanged(const std::shared_ptr<RallySharedData>&) { Refresh(); }
void ProgressTrackerDeploymentSlots::OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>&) { Refresh(); }
void ProgressTrackerDeploymentSlots::OnBoostsDataChanged(const std::shared_ptr<BoostSharedData>&) { Refresh(); }

void ProgressTrackerDeploymentSlots::Refresh() {
  UIModelContextBase* context = ModelContext ? ModelContext.Get() : GetComponent<UIModelContextBase>();
  // Without a context the panels are not refreshed either, because they are filled at the end of
  // this method.
  if (context == nullptr || !dataCenter) return;
  int32_t capacity = 0;
  if (gameData) {
    const int64_t value = PlayerVariableUtil::GetValue(PlayerVariableUtil::MAX_MARCH_NUMBER, *gameData, *dataCenter);
    // The variable is 64 bits wide and the list builder takes 32, so the value is clamped before
    // the cast: -1 becomes 0, and 5000000000 becomes 2147483647 instead of wrapping.
    capacity = static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
  }
  std::shared_ptr<IGameObjectConverters> converters;
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) converters = systems->GameObjectConverters();
  const DeploymentSlotEntries made = DeploymentSlotEntries::Build(dataCenter.get(), capacity, [converters](const Value& pRecord) {
    return converters != nullptr ? converters->ToModelContext(pRecord) : nullptr;
  });
  context->SetValue(SLOTS_KEY, Value(made.entries));
  context->SetValue(IDLE_KEY, Value(made.idle));
  OnDeploymentDataChanged();
}

void ProgressTrackerDeploymentSlots::OnDeploymentDataChanged() {
  if (!dataCenter) return;
  // Stays 0 when there is no user record or user info; rallies are then matched against leader id
  // 0.
  int64_t user = 0;
  if (const auto record = dataCenter->GetData<UserSharedData>(UserSharedData::KEY)) {
    if (const auto info = record->CurrentUserInfo()) user = info->Id();
  }
  // Read through the variable name set on this component, whereas Refresh uses the fixed
  // MAX_MARCH_NUMBER for the list. Without game data it is 0, so every panel past the rows is
  // locked.
  const int64_t usable = gameData ? PlayerVariableUtil::GetValue(maxMarchNumberVariableName, *gameData, *dataCenter) : 0;

  std::vector<std::shared_ptr<army::IArmyData>> marches;
  if (const auto armies = dataCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY)) {
    armies->GetPersonalOutgoing<army::IArmyData>(marches, [](const std::shared_ptr<army::IArmyData>& pMarch) {
      using Status = army::ArmyJourneyStatus;
      return pMarch->DataStatus() != army::ArmyDataStatus::Invalid && pMarch->JourneyStatus() != Status::Pending &&
             pMarch->JourneyStatus() != Status::PendingRallyStart;
    });
  }
  myRallies.clear();
  if (const auto rallies = dataCenter->GetData<RallySharedData>(RallySharedData::KEY)) rallies->GetRallies(myRallies);
  // Null entries, rallies without a leader, rallies led by others and rallies whose start time has
  // been reached are dropped. The null tests come first because the later ones dereference.
  std::erase_if(myRallies, [user](const std::shared_ptr<IRallyData>& pRally) {
    return !pRally || !pRally->Leader() || pRally->Leader()->Id() != user || pRally->StartTime().Remaining() <= 0;
  });

  // Marches that left the list since the last refresh have come home (or were dropped). Every
  // game context keeps a tracker of its own over the same records: only the one on the current
  // game stack tells the player, the others just follow the list.
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  std::shared_ptr<library::INotificationCenter> bus = systems ? systems->NotificationCenter() : nullptr;
  if (!bus) bus = library::GameContainer::Resolve<library::INotificationCenter>();
  // Dropping the bus silences this tracker but lets the loop and the assignment below run, so its
  // remembered list stays current and it announces no old returns once its stack becomes current.
  if (!IsOnTheCurrentGameStack()) bus = nullptr;
  for (const auto& previous : myDeployments) {
    // Compared by army id rather than by pointer, so a march whose data object was replaced still
    // counts as the same one. With ids 4 and 7 before and only 7 now, just 4 is announced.
    const bool stays = std::any_of(marches.begin(), marches.end(),
                                   [&previous](const auto& pMarch) { return pMarch->ArmyId() == previous->ArmyId(); });
    if (stays || !bus) continue;
    const std::string body = library::StringFormat::Format(GameText::Get(RETURNED_TEXT_ID), previous->FromLocation().ToString());
    bus->Notify(NotificationUI::NOTIFICATION_UI_NOTIFY_RAW, body, std::string(), false);
  }
  // Replaced only after the comparison, which needs the old list; holding shared pointers keeps a
  // departed march readable for its starting cell.
  myDeployments = marches;

  std::vector<std::shared_ptr<IDeploymentContext>> rows;
  for (const auto& march : marches) rows.push_back(std::make_shared<ArmyDeploymentContext>(march));
  for (const auto& rally : myRallies) rows.push_back(std::make_shared<RallyDeploymentContext>(rally));
  // Rows take panels before capacity is looked at. With 5 panels, 2 marches, 1 rally and 4 usable
  // slots, panels 0 to 2 are used, 3 is open and 4 is locked; with 2 usable slots, 0 to 2 remain
  // used and both others are locked. Rows beyond the last panel are not shown.
  for (size_t i = 0; i < DeploymentSlots.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    if (i < rows.size()) {
      SetDeploymentSlot(rows[i], SLOT_USED, index);
    } else if (static_cast<int64_t>(i) < usable) {
      SetDeploymentSlot(nullptr, SLOT_OPEN, index);
    } else {
      SetDeploymentSlot(nullptr, SLOT_LOCKED, index);
    }
  }
}

bool ProgressTrackerDeploymentSlots::IsOnTheCurrentGameStack() const {
  const auto* window = gameObject()->GetComponentInParent<WindowUIBase>(true);
  const IWindowUIStack* own = window != nullptr ? window->Stack() : nullptr;
  // Each missing piece answers true: no window, no stack, no container or no window manager. Slots
  // outside the window system therefore still announce returns.
  if (own == nullptr) return true;
  di::Container* container = library::GameContainer::Container();
  const auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  return !windows || windows->CurrentGameStack() == own;
}

void ProgressTrackerDeploymentSlots::SetDeploymentSlot(std::shared_ptr<IDeploymentContext> pContext, const std::string& pState,
                                                       int32_t pIndex) {
  // Checked against the cached views, which are empty until Init, so an earlier call does nothing.
  if (pIndex < 0 || static_cast<size_t>(pIndex) >= deploymentModelViewList.size()) return;
  UIDeploymentModelView* view = deploymentModelViewList[static_cast<size_t>(pIndex)];
  if (view == nullptr) return;
  if (pContext) view->Setup(std::move(pContext));
  view->SetValue(SLOT_STATE_KEY, Value(pState));
}

namespace {
// Flips the object's own active flag, not its visibility in the hierarchy, so a toggle under a
// hidden parent still takes effect when the parent shows. Indexes out of range and empty
// references are ignored.
void Toggle(const std::vector<engine::Ref<engine::GameObject>>& pObjects, int32_t pIndex) {
  if (pIndex < 0 || static_cast<size_t>(pIndex) >= pObjects.size()) return;
  if (engine::GameObject* object = pObjects[static_cast<size_t>(pIndex)].Get()) object->SetActive(!object->activeSelf());
}
}  // namespace

void ProgressTrackerDeploymentSlots::ToggleStateDisplay(int32_t pIndex) { Toggle(displayObject, pIndex); }

void ProgressTrackerDeploymentSlots::ToggleStateDisplayAvailable(int32_t pIndex) { Toggle(displayAvailableObject, pIndex); }

}  // namespace vyk::quillon
