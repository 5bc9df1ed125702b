/*
 * Turns the player's shared records into slot lists on a model context, and slides the panel
 * showing them open and shut. Init subscribes to the records, whose handlers rebuild whole lists
 * and write them with idle counts; base, research and march handlers also call one another, so one
 * change can refresh several lists. Two timers rebuild a list when running work becomes free to
 * finish. The click handlers work from the context they are given, reading back the keys the lists
 * wrote. Services come from Awake, which has to precede Init, and TearDown undoes what Init made.
 */
#include "screens/map/ProgressTracker.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "base/IPlayerBaseManager.h"
#include "core/IUserInfo.h"
#include "logic/actions/BaseWindowUIData.h"
#include "binding/context/IModelContextServices.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/views/TweenGroup.h"
#include "core/UserSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/ITechManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/map/DeploymentSlotEntries.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;
using library::ValueListPtr;

namespace {

// Fills only an empty pointer, so a service set beforehand is kept. Without a container, or when
// TryResolve finds nothing, the pointer stays null, which is why the methods below test their
// services before use.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}

// Makes the part that construction and research slots have in common, state and type. A used slot
// gets its SLOT_CONTENT_KEY from the caller; an open slot goes into the list without one.
ValueDictionaryPtr Entry(const char* pState, const char* pType) {
  auto entry = std::make_shared<ValueDictionary>();
  entry->insert_or_assign(ProgressTracker::SLOT_STATE_KEY, Value(std::string(pState)));
  entry->insert_or_assign(ProgressTracker::SLOT_TYPE_KEY, Value(std::string(pType)));
  return entry;
}

// Completion times have this value subtracted from them and trigger stamps are compared with it,
// so all of them must be on the same clock.
float Now() { return library::Time::Default().RealTime(); }

}  // namespace

// A copy takes the settings, the two references and an event object of its own. Services,
// subscriptions, triggers and the showing state are not taken over: the copy has to go through
// Awake and Init itself.
ProgressTracker::ProgressTracker(const ProgressTracker& pOther)
    : Cloneable(), Setup(pOther.Setup), Context(pOther.Context), MenuTween(pOther.MenuTween),
      OnTrackerDidClose(std::make_shared<engine::UIEvent<>>(*pOther.OnTrackerDidClose)) {
  // References inside the copied subtree become the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs later than the constructor and holds a bare this, so the life token tells it
    // whether the copy still exists.
    if (self.expired()) return;
    Context = pMap.CopyOfAs(Context.Get());
    MenuTween = pMap.CopyOfAs(MenuTween.Get());
  });
}

ProgressTracker::~ProgressTracker() { TearDown(); }

// Must run before Init. Without a data centre Init subscribes to no record and still sets didInit,
// so a later enabling would not make up for it.
void ProgressTracker::Awake() {
  Resolve(services.dataCenter);
  Resolve(services.gameData);
  Resolve(services.notificationCenter);
  Resolve(services.windowUIManager);
  Resolve(services.playerBaseManager);
  Resolve(services.buildingCommands);
  Resolve(services.techManager);
  Resolve(services.conditionEvaluator);
  Resolve(services.converters);
  Resolve(services.mainLoop);
}

// Enabling again is harmless: didInit makes Init return until TearDown clears it.
void ProgressTracker::OnEnable() { Init(); }
void ProgressTracker::OnDestroy() { TearDown(); }

// The context set in the template wins over a component on the same object. The result can be
// null, so each writer tests it and then leaves its values unwritten.
UIModelContextBase* ProgressTracker::ModelContext() {
  if (Context) return Context.Get();
  return GetComponent<UIModelContextBase>();
}

// Subscribes and records the matching undo step. The step holds the container itself, so the
// removal reaches the container subscribed to, whatever the data centre returns for the key by
// then. A key without a container is skipped.
template <class T>
void ProgressTracker::Listen(library::IDataCenter& pCenter, std::string_view pKey,
                             const typename library::DataContainer<T>::Callback& pCallback, bool pCallNow) {
  std::shared_ptr<library::DataContainer<T>> container = pCenter.GetDataContainer<T>(pKey);
  if (!container) return;
  container->SubscribeOnDataChanged(pCallback);
  subscriptions.emplace_back([container, pCallback] { container->UnsubscribeOnDataChanged(pCallback); });
  // Comes after the undo step is stored, so a callback that throws still leaves its subscription
  // removable.
  if (pCallNow) pCallback(container->Data());
}

void ProgressTracker::DropSubscriptions() {
  // The steps are moved out before they run, so anything that reaches this method again from
  // inside a step finds an empty list and runs no step twice. The clear gives the moved-from
  // vector a definite state.
  auto undo = std::move(subscriptions);
  subscriptions.clear();
  for (auto& step : undo) step();
}

void ProgressTracker::Init() {
  // An enabling from inside this one's first callbacks adds nothing; one that stopped half-way is
  // undone before it runs again.
  if (didInit || initializing) return;
  DropSubscriptions();
  initializing = true;
  // Clears the flag on every way out, an exception included; otherwise one failed Init would block
  // all later ones.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{initializing};
  // The triggers have to exist before the subscriptions below, since the first callbacks already
  // arm them. After a TearDown this also replaces the disposed ones.
  ResearchBecameFreeFinishableTrigger = std::make_unique<TriggerTime>([this] { OnResearchBecameFreeFinishable(); }, services.mainLoop);
  ConstructionBecameFreeFinishableTrigger =
      std::make_unique<TriggerTime>([this] { OnConstructionBecameFreeFinishable(); }, services.mainLoop);
  // The listeners are kept as members because the same delegate is needed for subscribing and for
  // removing.
  baseListener = decltype(baseListener)::From(this, &ProgressTracker::OnPlayerBaseChanged);
  researchListener = decltype(researchListener)::From(this, &ProgressTracker::OnResearchChanged);
  manufactureListener = decltype(manufactureListener)::From(this, &ProgressTracker::OnManufactureChanged);
  armyListener = decltype(armyListener)::From(this, &ProgressTracker::OnDeploymentDataChanged);
  rallyListener = decltype(rallyListener)::From(this, &ProgressTracker::OnRallyDataChanged);
  boostListener = decltype(boostListener)::From(this, &ProgressTracker::OnBoostsChanged);
  menuShownListener = decltype(menuShownListener)::From(this, &ProgressTracker::OnRadialMenuOpened);

  library::IDataCenter* center = services.dataCenter.get();
  if (center != nullptr) {
    // didInit is still false during these first calls, so with city items shown the base and
    // research handlers do not go on to the other lists, and each list is built by its own
    // record's call.
    Listen<PlayerBaseSharedData>(*center, PlayerBaseSharedData::KEY, baseListener, true);
    Listen<TechSharedData>(*center, TechSharedData::KEY, researchListener, true);
    Listen<manufacturing::ManufacturingSharedData>(*center, manufacturing::ManufacturingSharedData::KEY,
                                                   manufactureListener, true);
    Listen<army::ArmySharedData>(*center, army::ArmySharedData::KEY, armyListener, true);
    // This first call returns at once because didInit is false; the army record's call just above
    // has already built the march list.
    Listen<RallySharedData>(*center, RallySharedData::KEY, rallyListener, true);
    // Not called at once: the boost handler would only rebuild the lists that the calls above have
    // just made.
    Listen<BoostSharedData>(*center, BoostSharedData::KEY, boostListener, false);
  }
  if (services.notificationCenter) {
    services.notificationCenter->AddListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN, menuShownListener);
    services.notificationCenter->AddListener(map::MapNotifications::SELECTION_MENU_SHOWN, menuShownListener);
    // One step removes both listeners. It holds the bus by shared pointer, so the bus object
    // outlives the step even if the container lets go of it.
    subscriptions.emplace_back([bus = services.notificationCenter, listener = menuShownListener] {
      try {
        bus->RemoveListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN, listener);
        bus->RemoveListener(map::MapNotifications::SELECTION_MENU_SHOWN, listener);
      } catch (const std::logic_error&) {
        // The bus was disposed first (the container's teardown): its listeners went with it.
      }
    });
  }
  // The later line wins: with both settings off, the state ends as "Army". With both on, no state
  // is written here.
  if (!Setup.ShowCityItems) SetContentState("Manufacturing");
  if (!Setup.ShowManufactureItems) SetContentState("Army");
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue("ShowingCityItems", Value(Setup.ShowCityItems));
    context->SetValue("ShowingManufactureItems", Value(Setup.ShowManufactureItems));
    context->SetValue("ShowingMarchItems", Value(Setup.ShowMarchesItems));
  }
  // Set last, so that handlers start passing changes on to each other only when every subscription
  // is in place. If something above throws, it stays false and the next Init starts over.
  didInit = true;
}

// Reached from both OnDestroy and the destructor, so it can run twice; the second run finds no
// subscriptions left.
void ProgressTracker::TearDown() {
  didInit = false;
  ++playToken;  // a play still running reports to nobody
  // Every subscription made is undone on the container it was made on (a disposed container or
  // bus has already dropped its listeners; undoing there does nothing).
  DropSubscriptions();
  // The trigger callbacks hold a bare this, so they must not outlive the panel.
  if (ConstructionBecameFreeFinishableTrigger) ConstructionBecameFreeFinishableTrigger->Dispose();
  if (ResearchBecameFreeFinishableTrigger) ResearchBecameFreeFinishableTrigger->Dispose();
}

void ProgressTracker::SetContentState(const std::string& pState) {
  if (UIModelContextBase* context = ModelContext()) context->SetValue("ContentState", Value(pState));
}

// A missing evaluator counts as no. OnResearchChanged then uses a capacity of 0 and writes an
// empty list with no idle research slots.
bool ProgressTracker::CanResearch() const {
  return services.conditionEvaluator &&
         services.conditionEvaluator->EvaluateCondition(RESEARCH_CONDITION, static_cast<IConditionEvaluator::Failures*>(nullptr));
}

// Reads a slot limit and forces it into the range of a non-negative int32: -1 gives 0, and
// 3000000000 gives 2147483647. Without game data or a data centre the limit is 0, so the lists
// counted by it come out empty.
int32_t ProgressTracker::Capacity(std::string_view pVariable) const {
  if (!services.gameData || !services.dataCenter) return 0;
  const int64_t value = PlayerVariableUtil::GetValue(pVariable, *services.gameData, *services.dataCenter);
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

ValueDictionaryPtr ProgressTracker::Convert(const Value& pRecord) const {
  return services.converters ? services.converters->ToModelContext(pRecord) : nullptr;
}

// One trigger serves all slots of a kind, so it has to keep the earliest time. The handlers call
// this once per used slot, in any order.
void ProgressTracker::ArmTrigger(TriggerTime& pTrigger, float pUntilFree) {
  // Zero or less means there is nothing to wait for: the slot can already be finished free.
  if (pUntilFree <= 0.0F) return;
  // With Now() at 100 and a trigger stamped 131, a slot due in 50 changes nothing (131 <= 150),
  // while one due in 10 sets it anew (131 > 110).
  if (pTrigger.IsRunning() && pTrigger.TriggerTimeStamp() <= Now() + pUntilFree) return;
  // The extra second puts the rebuild just past the moment, so that the time left is no longer
  // positive when the handler computes it again.
  pTrigger.SetTrigger(pUntilFree + 1.0F);
}

// Rebuilds the construction slots, then the lists that hang on the base. There is one entry per
// allowed slot, busy ones first: a capacity of 3 with one busy building gives one used entry, two
// open ones and an idle count of 2.
void ProgressTracker::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pRecord) {
  if (!Setup.ShowCityItems) {
    // The manufacturing list is made from the base's buildings, so it needs refreshing even when
    // the construction slots are hidden.
    OnManufactureChanged(Current<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY));
    OnResearchChanged(Current<TechSharedData>(TechSharedData::KEY));
    return;
  }
  const int32_t capacity = Capacity(PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER);
  // Cleared before the test, so a null record means no busy building rather than those of the
  // previous call.
  busyBuildings.clear();
  if (pRecord) pRecord->GetAllBusyBuildings(busyBuildings);
  idleConstructionSlotsCount = 0;
  auto list = std::make_shared<ValueList>();
  const float now = Now();
  for (int32_t i = 0; i < capacity; ++i) {
    // Busy buildings beyond the capacity get no entry: with a capacity of 1 and two busy, only the
    // first is listed.
    if (static_cast<size_t>(i) < busyBuildings.size()) {
      const auto& building = busyBuildings[static_cast<size_t>(i)];
      auto entry = Entry(SLOT_STATE_USED_VALUE, SLOT_TYPE_CONSTRUCTION_VALUE);
      entry->insert_or_assign(SLOT_CONTENT_KEY,
                              Value(ModelContextExtensions::ToModelContext(
                                  std::shared_ptr<const IPlayerBaseBuilding>(building), services.gameData.get(),
                                  services.dataCenter.get())));
      list->emplace_back(entry);
      if (ConstructionBecameFreeFinishableTrigger) {
        // The helper takes the time left, not the timestamp: an upgrade ending at 500 with now at
        // 440 passes 60.
        ArmTrigger(*ConstructionBecameFreeFinishableTrigger,
                   GameUtil::GetTimeUntilFreeConstruction(building->UpgradeTimestamp() - now, services.gameData.get(),
                                                          services.dataCenter.get()));
      }
    } else {
      list->emplace_back(Entry(SLOT_STATE_OPEN_VALUE, SLOT_TYPE_CONSTRUCTION_VALUE));
      ++idleConstructionSlotsCount;
    }
  }
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue(BASE_SLOTS_KEY, Value(list));
    // OnResearchChanged writes this same key, which is why both idle counts are members that last
    // beyond one call.
    context->SetValue(BASE_IDLE_COUNT, Value(idleBaseSlotsCount()));
  }
  // Skipped during Init, where the other records make their own first calls. Afterwards a base
  // change runs through manufacturing and research, and research passes it on to the marches.
  if (didInit) {
    OnManufactureChanged(Current<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY));
    OnResearchChanged(Current<TechSharedData>(TechSharedData::KEY));
  }
}

// Builds the research slots in the same way as the construction slots, with the capacity dropping
// to 0 while the research condition fails.
void ProgressTracker::OnResearchChanged(const std::shared_ptr<TechSharedData>& pRecord) {
  // With city items hidden, a change only travels on to the march list. The didInit test keeps
  // this redirect out of Init, where the army record has its own first call.
  if (!Setup.ShowCityItems && didInit) {
    OnDeploymentDataChanged(Current<army::ArmySharedData>(army::ArmySharedData::KEY));
    return;
  }
  const int32_t capacity = CanResearch() ? Capacity(PlayerVariableUtil::MAX_CONCURRENT_RESEARCH_NUMBER) : 0;
  std::vector<std::shared_ptr<const UserTechInfo>> running;
  if (pRecord) pRecord->GetAllTechsInProgress(running);
  idleResearchSlotsCount = 0;
  auto list = std::make_shared<ValueList>();
  const float now = Now();
  for (int32_t i = 0; i < capacity; ++i) {
    // A null entry among the running techs is shown as an open slot and counted as idle.
    if (static_cast<size_t>(i) < running.size() && running[static_cast<size_t>(i)]) {
      const auto& tech = running[static_cast<size_t>(i)];
      auto entry = Entry(SLOT_STATE_USED_VALUE, SLOT_TYPE_TECH_VALUE);
      entry->insert_or_assign(SLOT_CONTENT_KEY, Value(ModelContextExtensions::ToModelContext(*tech, services.gameData.get(), services.dataCenter.get(), nullptr)));
      list->emplace_back(entry);
      if (ResearchBecameFreeFinishableTrigger) {
        ArmTrigger(*ResearchBecameFreeFinishableTrigger,
                   GameUtil::GetTimeUntilFreeResearch(tech->CompletionTime - now, services.gameData.get(),
                                                      services.dataCenter.get()));
      }
    } else {
      list->emplace_back(Entry(SLOT_STATE_OPEN_VALUE, SLOT_TYPE_TECH_VALUE));
      ++idleResearchSlotsCount;
    }
  }
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue(TECH_SLOTS_KEY, Value(list));
    context->SetValue(BASE_IDLE_COUNT, Value(idleBaseSlotsCount()));
  }
  if (didInit) OnDeploymentDataChanged(Current<army::ArmySharedData>(army::ArmySharedData::KEY));
}

// Lists one entry per manufacturing building instead of counting up to a capacity, so idle here
// means a building with nothing in production. Three buildings with one at work give three entries
// and an idle count of 2.
void ProgressTracker::OnManufactureChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pRecord) {
  if (!Setup.ShowManufactureItems) return;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  if (services.playerBaseManager) services.playerBaseManager->GetManufacturingBuildings(buildings, false);
  const DisplayPackageGameData* packages = services.gameData ? services.gameData->DisplayPackages().get() : nullptr;
  int32_t idle = 0;
  auto list = std::make_shared<ValueList>();
  for (const auto& building : buildings) {
    if (!building) continue;
    auto entry = std::make_shared<ValueDictionary>();
    // Stays an empty value when there are no display packages; the entry is listed all the same.
    Value display;
    if (packages != nullptr) display = packages->GetFromBuildingId(building->BuildingType()).ContentsView();
    entry->insert_or_assign("BuildingDisplay", display);
    entry->insert_or_assign(SLOT_TYPE_KEY, Value(std::string(SLOT_TYPE_MANUFACTURING_VALUE)));
    // OnGoToManufacturingClicked finds the building again through this key, so the two must keep
    // the same name.
    entry->insert_or_assign("BuildingSlotID", Value(building->SlotId()));
    entry->insert_or_assign("BuildingUniqueID", Value(building->UniqueId()));
    // Production is matched to a building by its slot id. A null record matches nothing, and every
    // building then shows as open.
    const auto manufacturing =
        pRecord ? manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(building->SlotId(), *pRecord) : nullptr;
    if (manufacturing) {
      entry->insert_or_assign(SLOT_STATE_KEY, Value(std::string(SLOT_STATE_USED_VALUE)));
      auto made = std::make_shared<data::Obtainable>(manufacturing->ManufacturingObtainable());
      auto content = std::make_shared<ValueDictionary>();
      content->insert_or_assign("ManufacturingReference", Value(manufacturing->ManufacturingId()));
      content->insert_or_assign("ElapsedTime", Value::Record(std::make_shared<library::ElapsedTime>(manufacturing->RemainingTime())));
      content->insert_or_assign("Obtainable", Value(UIModelViewUtils::ToModelViewContent(made, packages)));
      // OnSpeedUpButtonClicked reads "ID" as its focus for manufacturing slots.
      content->insert_or_assign("ID", Value(made->SubType));
      entry->insert_or_assign(SLOT_CONTENT_KEY, Value(content));
    } else {
      entry->insert_or_assign(SLOT_STATE_KEY, Value(std::string(SLOT_STATE_OPEN_VALUE)));
      ++idle;
    }
    list->emplace_back(entry);
  }
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue(MANUFACTURE_SLOTS_KEY, Value(list));
    context->SetValue(MANUFACTURE_IDLE_COUNT, Value(idle));
  }
}

// The argument is ignored, so callers may pass a null record. The rally handler also comes here to
// have the march list rebuilt.
void ProgressTracker::OnDeploymentDataChanged(const std::shared_ptr<army::ArmySharedData>&) {
  if (!Setup.ShowMarchesItems) return;
  // The list reads the army record the data centre holds, which is the one just changed.
  const DeploymentSlotEntries made = DeploymentSlotEntries::Build(
      services.dataCenter.get(), Capacity(PlayerVariableUtil::MAX_MARCH_NUMBER),
      [this](const Value& pRecord) { return Convert(pRecord); });
  if (UIModelContextBase* context = ModelContext()) {
    context->SetValue(DEPLOYMENTS_SLOTS_KEY, Value(made.entries));
    context->SetValue(DEPLOYMENTS_IDLE_COUNT, Value(made.idle));
  }
}

void ProgressTracker::OnRallyDataChanged(const std::shared_ptr<RallySharedData>&) {
  if (!didInit || !Setup.ShowMarchesItems) return;
  OnDeploymentDataChanged(Current<army::ArmySharedData>(army::ArmySharedData::KEY));
}

// Each of these handlers reads its capacity and times anew, so a boost that alters a slot limit
// shows up without a change to the base, tech or army record.
void ProgressTracker::OnBoostsChanged(const std::shared_ptr<BoostSharedData>&) {
  OnPlayerBaseChanged(Current<PlayerBaseSharedData>(PlayerBaseSharedData::KEY));
  OnResearchChanged(Current<TechSharedData>(TechSharedData::KEY));
  OnDeploymentDataChanged(Current<army::ArmySharedData>(army::ArmySharedData::KEY));
}

// The rebuild also arms the trigger again for the next building: the one now due has no positive
// time left and is passed over by ArmTrigger.
void ProgressTracker::OnConstructionBecameFreeFinishable() {
  OnPlayerBaseChanged(Current<PlayerBaseSharedData>(PlayerBaseSharedData::KEY));
}

void ProgressTracker::OnResearchBecameFreeFinishable() { OnResearchChanged(Current<TechSharedData>(TechSharedData::KEY)); }

// The slot type decides both the id's key and its width: a construction has a 64-bit "UniqueID", a
// tech a 32-bit "TechID". Other types, a missing id or a missing service do nothing.
void ProgressTracker::FreeFinish(UIModelContextBase* pContext) {
  std::string type;
  if (pContext == nullptr || !pContext->SearchWithKey(SLOT_TYPE_KEY, type)) return;
  if (type == SLOT_TYPE_CONSTRUCTION_VALUE) {
    int64_t id = 0;
    if (pContext->SearchWithKey("UniqueID", id) && services.buildingCommands) {
      services.buildingCommands->FinishFreeBuildingConstruction(id);
    }
  } else if (type == SLOT_TYPE_TECH_VALUE) {
    int32_t id = 0;
    if (pContext->SearchWithKey("TechID", id) && services.techManager) services.techManager->FinishTechForFree(id);
  }
}

// pKind carries a SpeedUpTargetTypes value as a plain integer and is cast back here. Without a
// current window stack nothing opens.
void ProgressTracker::OpenSpeedUps(int32_t pKind, int64_t pFocus) {
  IWindowUIStack* stack = services.windowUIManager ? services.windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(
      GameText::Get("SPEED_UP"), std::make_shared<SpeedUpTargetListDataProvider>(),
      static_cast<SpeedUpsCarouselUIData::SpeedUpTargetTypes>(pKind), pFocus));
}

// Picks the id's key and the target kind from the slot type, then opens the speed-ups focused on
// that id. Types without a branch open nothing.
void ProgressTracker::OnSpeedUpButtonClicked(UIModelContextBase* pContext) {
  using Kind = SpeedUpsCarouselUIData::SpeedUpTargetTypes;
  std::string type;
  if (pContext == nullptr || !pContext->SearchWithKey(SLOT_TYPE_KEY, type)) return;
  const char* key = nullptr;
  Kind kind = Kind::None;
  if (type == SLOT_TYPE_CONSTRUCTION_VALUE) {
    key = "UniqueID";
    kind = Kind::Building;
  } else if (type == SLOT_TYPE_TECH_VALUE) {
    key = "TechID";
    kind = Kind::Research;
  } else if (type == SLOT_TYPE_MANUFACTURING_VALUE) {
    key = "ID";
    kind = Kind::Manufacturing;
  } else if (type == SLOT_TYPE_ARMY_VALUE) {
    key = "ID";
    kind = Kind::March;
  } else {
    return;
  }
  int64_t focus = 0;
  // An entry without the id stops here, so the window never opens with the placeholder focus of 0.
  if (!pContext->SearchWithKey(key, focus)) return;
  OpenSpeedUps(static_cast<int32_t>(kind), focus);
}

// Goes from the slot id to the building, then to its type's row and its level's data, which names
// the production list to open. A gap anywhere on the way means no window.
void ProgressTracker::OnGoToManufacturingClicked(UIModelContextBase* pContext) {
  int32_t slotId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("BuildingSlotID", slotId) || !services.playerBaseManager) return;
  const auto building = services.playerBaseManager->GetBuildingAttachedToSlot(slotId);
  if (!building) return;
  const auto table = services.gameData ? services.gameData->Building() : nullptr;
  const data::BuildingData* row = table ? table->GetBuildingByType(building->BuildingType()) : nullptr;
  const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
  IWindowUIStack* stack = services.windowUIManager ? services.windowUIManager->CurrentGameStack() : nullptr;
  if (level == nullptr || stack == nullptr) return;
  // row cannot be null here, because level is only looked up through it and was tested above. A
  // type without a display package gets an empty title.
  const std::string title = row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get("LocNameReference")) : std::string();
  stack->OpenWindow(std::make_shared<ConstructionCarouselUIData>(title, ConstructionCarouselUIData::ListKind::Production,
                                                                 level->ManufacturingReference.value_or(""),
                                                                 building->UniqueId(), building->SlotId()));
}

void ProgressTracker::OpenRallyDetails(UIModelContextBase* pContext) {
  // Only a rally's entry has rally details (a march's content is no rally's).
  std::string type;
  if (pContext == nullptr || !pContext->SearchWithKey(SLOT_TYPE_KEY, type) || type != SLOT_TYPE_RALLY_VALUE) return;
  library::Value content;
  if (!pContext->SearchWithKey(SLOT_CONTENT_KEY, content, true)) return;
  // A reference into content, so content has to stay alive until the popup data has been made from
  // it.
  const ValueDictionaryPtr& dictionary = content.AsDictionary();
  IWindowUIStack* stack = services.windowUIManager ? services.windowUIManager->CurrentGameStack() : nullptr;
  if (!dictionary || stack == nullptr) return;
  stack->ShuffleOpen(std::make_shared<VariableContentUIData>("StackablePopup", true, "RallyDetailsPopup", dictionary));
}

// Runs the menu's tween in one direction. IsShowing changes only when the play completes; until
// then it still has the old value and IsAnimating marks the change under way.
void ProgressTracker::Play(bool pForward) {
  // Set before the tween is started, because completion can come within this same call and must be
  // the last to write the flag.
  IsAnimating = true;
  // Each play completes for its own direction; only a torn-down panel ignores them.
  const uint64_t token = playToken;
  auto done = [this, token, pForward] {
    if (token != playToken) return;
    IsAnimating = false;
    IsShowing = pForward;
    // Raised for closing only, and also when the close finishes at once for lack of an active
    // tween.
    if (!pForward && OnTrackerDidClose) OnTrackerDidClose->Invoke();
  };
  TweenGroup* tween = MenuTween ? MenuTween.Get() : nullptr;
  // A group that is not active plays nothing and would never report: finish at once.
  if (tween == nullptr || !tween->isActiveAndEnabled()) {
    done();
    return;
  }
  if (pForward) {
    tween->PlayTweens(done);
  } else {
    tween->PlayTweensReversed(done);
  }
}

// Without pForce, a request during a play or on an open tracker is dropped, not queued. pForce
// skips both tests and plays again.
void ProgressTracker::OpenTracker(bool pForce) {
  if (!pForce && (IsAnimating || IsShowing)) return;
  Play(true);
}

void ProgressTracker::CloseTracker(bool pForce) {
  if (!pForce && (IsAnimating || !IsShowing)) return;
  Play(false);
}

// A toggle in the middle of an opening has no effect: IsShowing is still false, so it asks to
// open, and OpenTracker refuses because IsAnimating is true.
void ProgressTracker::ToggleTracker() {
  if (IsShowing) {
    CloseTracker(false);
  } else {
    OpenTracker(false);
  }
}

// Listens to the selection menus of both the base and the map. It forces the close so that a play
// under way does not cause a refusal.
void ProgressTracker::OnRadialMenuOpened(engine::Canvas*) {
  if (IsShowing) CloseTracker(true);
}

void ProgressTracker::OnRadialMenuClosed() {
  if (IsShowing) OpenTracker(true);
}

}  // namespace vyk::quillon
