/*
 * Lists the player's squads for one map target and sends the tapped squad there. Setup stores the
 * target and starts listening; each change of the mercenary data then rebuilds the whole list
 * through OnMercsChanged, which writes plain values for the template's views to read. A tap comes
 * back with the row's context, from which OnItemClicked takes only the squad id: it reads the live
 * data again and repeats the checks, since the row may be out of date. A send ends by closing the
 * window, and a refusal does so through HaltSend, which first opens a prompt.
 */
#include "screens/armies/QuickSendUI.h"

#include <fmt/format.h>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/UnitGameData.h"
#include "data/text/CellText.h"
#include "data/text/GameText.h"
#include "heroes/IMercenaryManager.h"
#include "log/Debug.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/TargetAllegiance.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;
namespace sm = network::servermessages;

namespace {

using PlainDelegate = library::NotifyDelegate<>;

// Fills only an empty pointer, so a service assigned beforehand is kept. The pointer can still be
// null afterwards, and users of these services test for that.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

}  // namespace

// The subscriptions, followedCenter and listenedBus, are not among the copied members. A copy
// begins without any and so cannot unregister something it never registered.
QuickSendUI::QuickSendUI(const QuickSendUI& pOther)
    : Cloneable(pOther),
      ScreenSpaceCanvas(pOther.ScreenSpaceCanvas),
      MainContext(pOther.MainContext),
      scriptingManager(pOther.scriptingManager),
      armyManager(pOther.armyManager) {
  // Outside a clone operation there is no map to consult, and the copy simply keeps the source's
  // references.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy may be gone by the time the fixups run, and this must be known before its members
    // are touched.
    if (self.expired()) return;
    ScreenSpaceCanvas = pMap.CopyOfAs(ScreenSpaceCanvas.Get());
    MainContext = pMap.CopyOfAs(MainContext.Get());
  });
}

// The lists nest: a squad row holds a member list and a vehicle list, each with an inactive
// pattern row and its own context. The keys given to the views must match those OnMercsChanged
// puts into the main context and the squad entries.
void QuickSendUI::BuildTemplate(engine::GameObject* pRoot) {
  using namespace scenerows;
  pRoot->AddComponent<engine::Canvas>();
  auto* window = pRoot->AddComponent<QuickSendUI>();
  window->MainContext = pRoot->AddComponent<SceneModelContext>();
  window->ScreenSpaceCanvas = pRoot->GetComponent<engine::Canvas>();
  AddLabel(pRoot, LOCATION_LABEL, "Location");
  AddLabel(pRoot, "Allegiance", "Allegiance");
  // The deployment slots: in use, at most and still open, and whether one can go now.
  AddLabel(pRoot, "DeploymentsUsed", "DeploymentsUsed")->TextComponent->SetRaycastTarget(false);
  AddLabel(pRoot, "DeploymentsMax", "DeploymentsMax")->TextComponent->SetRaycastTarget(false);
  AddLabel(pRoot, "DeploymentsOpen", "DeploymentsOpen");
  AddMark(pRoot, "DeploymentAvailable", "DeploymentAvailable");

  // One row per squad; the row itself is the send control.
  engine::GameObject* list = Child(pRoot, SQUAD_LIST);
  engine::GameObject* row = Child(list, SQUAD_ROW);
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  // The handler receives the row's context, which is how OnItemClicked learns which squad was
  // tapped.
  AddRowControl(row, rowContext, &QuickSendUI::OnItemClicked);
  AddLabel(row, MARCH_TIME_LABEL, DEPLOYMENT_MARCH_TIME);
  AddMark(row, "Busy", "HasBusyMerc");
  AddMark(row, "Empty", "HasEmptyMerc");
  // Why a squad can or cannot go: a member free to march, and a free deployment slot.
  AddMark(row, "Available", "HasAvailableMerc");
  AddMark(row, "DeploymentAvailable", "DeploymentAvailable");
  // The squad's emblem.
  engine::GameObject* emblem = Child(row, SQUAD_ICON);
  auto* emblemView = emblem->AddComponent<UIModelSpriteView>();
  emblemView->Key = "Icon";
  emblemView->ImageComponent = emblem->AddComponent<engine::Image>();
  // The emblem lies on the row, which is itself the control; taking no raycasts, it lets a tap
  // through to the row.
  emblemView->ImageComponent->SetRaycastTarget(false);
  // The squad's members, each with its head shot and level, and the vehicles they would march
  // with, each with its icon and how full of troops it would go.
  // (Each picture pName/Image shows only while its context holds pKey: a member the tables lack
  // shows no empty picture.)
  const auto image = [](engine::GameObject* pParent, const char* pName, const char* pKey) {
    engine::GameObject* holder = Child(pParent, pName);
    // The view sits on the holder and switches only the picture inside, so it keeps working while
    // the picture is hidden.
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = pKey;
    shown->KeyExistent = true;
    engine::GameObject* picture = Child(holder, "Image");
    picture->SetActive(false);
    shown->Target = picture;
    auto* view = picture->AddComponent<UIModelSpriteView>();
    view->Key = pKey;
    view->ImageComponent = picture->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
  };
  engine::GameObject* members = Child(row, MEMBERS_LIST);
  engine::GameObject* member = Child(members, MEMBER_ROW);
  member->SetActive(false);
  auto* memberContext = member->AddComponent<SceneModelContext>();
  image(member, HEAD_SHOT, "Display/Icon");
  AddLabel(member, MEMBER_LEVEL, "Level")->TextComponent->SetRaycastTarget(false);
  auto* memberRows = members->AddComponent<UICollectionModelView>();
  memberRows->Key = "Mercs";
  memberRows->ItemTemplate = memberContext;
  engine::GameObject* vehicles = Child(row, VEHICLES_LIST);
  engine::GameObject* vehicle = Child(vehicles, VEHICLE_ROW);
  vehicle->SetActive(false);
  auto* vehicleContext = vehicle->AddComponent<SceneModelContext>();
  image(vehicle, VEHICLE_ICON, "Display/Icon");
  // How full: the share of the vehicle's capacity its troops would fill, in percent.
  engine::GameObject* fullness = Child(vehicle, VEHICLE_FULLNESS);
  auto* fullnessView = fullness->AddComponent<UIModelNumberLabelView>();
  fullnessView->Key = "fullness";
  fullnessView->AttemptLocalizeKey = false;
  // The context holds a share, not a percentage: 300 troops in a capacity of 1200 are stored as
  // 0.25 and multiplied to 25 for the label.
  fullnessView->Multiplier = 100;
  fullnessView->TextFormat = FULLNESS_FORMAT;
  fullnessView->TextComponent = fullness->AddComponent<engine::Text>();
  fullnessView->TextComponent->SetRaycastTarget(false);
  auto* vehicleRows = vehicles->AddComponent<UICollectionModelView>();
  vehicleRows->Key = "PotentialVehicles";
  vehicleRows->ItemTemplate = vehicleContext;
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = "SquadList";
  rows->ItemTemplate = rowContext;
}

void QuickSendUI::RegisterScene() {
  engine::SceneManager::RegisterScene(QuickSendUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(QuickSendUIData::SCENE_NAME));
  });
}

// The order matters. Services and target have to be in place before Listen, because Listen(true)
// builds the list at once and that needs the unit assignment and the march time to coord.
void QuickSendUI::Setup(QuickSendUIData& pData) {
  ResolveIfMissing(scriptingManager);
  ResolveIfMissing(armyManager);
  realmId = pData.RealmID;
  coord = pData.Coord;
  mapEntity = pData.MapEntity;
  const TargetAllegiance allegiance = TargetAllegiance::Of(mapEntity.get(), dataCenter().get());
  if (UIModelContextBase* main = MainContext.Get()) {
    main->SetValue("Allegiance", Value(allegiance.Text()));
    main->SetValue("AllegianceColor", Value(allegiance.Color()));
    main->SetValue("Location",
                   Value(cells::CellText(coord)));
  }
  Listen(true);
  // Sent only after the list has been built, with the window's canvas as its argument.
  if (notificationCenter()) notificationCenter()->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
  SetCameraPositionForScreenSpace(ScreenSpaceCanvas.Get());
  AshveldWorldUI::Setup(pData);
}

// Listening stops before the base class tears down, so no data change can start a rebuild on a
// window being dismantled.
void QuickSendUI::TearDown() {
  Listen(false);
  AshveldWorldUI::TearDown();
}

// Drops whatever is registered before adding anything, so calling it twice with true leaves one
// set of listeners, and calling it with false when nothing is registered does nothing.
void QuickSendUI::Listen(bool pOn) {
  const auto changed = library::DataContainer<MercenarySharedData>::Callback::From(this, &QuickSendUI::OnMercsChanged);
  const auto switched = PlainDelegate::From(this, &QuickSendUI::OnSwitchMapBaseContext);
  // Unregistering goes to the center that was subscribed to, not to the one dataCenter() returns
  // now, as the two could differ. The bus below is remembered for the same reason.
  if (followedCenter) {
    followedCenter->UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, changed);
    followedCenter.reset();
  }
  if (listenedBus) {
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
    listenedBus.reset();
  }
  if (!pOn) return;
  if (dataCenter()) {
    followedCenter = dataCenter();
    followedCenter->RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, changed);
    // Builds the first list straight away; without a data center this is skipped and no list is
    // written.
    OnMercsChanged(followedCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY));
  }
  if (notificationCenter()) {
    listenedBus = notificationCenter();
    listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
  }
}

// Zero when a service is missing, which makes every squad count as having no free slot instead of
// allowing an unlimited number.
int32_t QuickSendUI::MaxMarches() const {
  if (!gameData() || !dataCenter()) return 0;
  return static_cast<int32_t>(PlayerVariableUtil::GetValue("MaxMarches", *gameData(), *dataCenter()));
}

// Missing idle march data counts as no idle march, so it does not block sending.
bool QuickSendUI::IsIdleMarching() const {
  const auto idle = dataCenter() ? dataCenter()->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY) : nullptr;
  return idle && idle->IsPerformingIdleMarch();
}

// Produces a record in every case: a full one when the tables know the mercenary, otherwise a
// default one carrying only id, level and position. Callers therefore get one record for each
// mercenary they pass in.
SimMercenary QuickSendUI::MakeSim(const IPlayerMercenary& pMercenary, const IPlayerSquad& pSquad) const {
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  SimMercenary sim;
  try {
    const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.MercenaryId(), true) : nullptr;
    // gameData() can be dereferenced here because a row was found, and that is only possible with
    // game data present.
    if (row != nullptr) sim = SimMercenary(*row, pMercenary.Level(), *gameData(), &pMercenary, false);
  } catch (const std::exception& failure) {
    // A mercenary the tables lack marches as its bare record.
    Debug::LogWarning("UI", fmt::format("Quick send: {}", failure.what()));
  }
  // Set after the try block because the assignment inside it replaces the whole record; the bare
  // record needs these values as well.
  sim.mercenaryId = pMercenary.MercenaryId();
  sim.level = pMercenary.Level();
  try {
    sim.position = static_cast<int32_t>(pSquad.GetMercCurrentPosition(pMercenary.MercenaryId()));
  } catch (const std::out_of_range&) {
    // A mercenary the squad has no position for is placed at 0 instead of failing the squad.
    sim.position = 0;
  }
  return sim;
}

// Three outcomes: a number is the capacity, 0 also stands for missing tables and means no cap to
// the sender, and nullopt means the lookup failed. The list treats the last two alike, whereas
// OnItemClicked refuses to send on nullopt.
std::optional<int64_t> QuickSendUI::CapacityOf(const SimMercenary& pMercenary) const {
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  if (!mercenaries) return 0;
  try {
    return mercenaries->GetMaxUnitCapacityForMercenary(pMercenary.mercenaryId, pMercenary.level);
  } catch (const std::exception& failure) {
    Debug::LogError("UI", fmt::format("Quick send: no troop capacity for mercenary {} at level {}: {}", pMercenary.mercenaryId,
                                      pMercenary.level, failure.what()));
    return std::nullopt;
  }
}

// Rebuilds everything instead of patching rows. Null data is accepted and yields an empty squad
// list, while the deployment counts are still written.
void QuickSendUI::OnMercsChanged(const std::shared_ptr<MercenarySharedData>& pData) {
  // A new list is made each time, so the one handed to the main context earlier is not altered
  // while views may still be showing it.
  squadContextList = std::make_shared<library::ValueList>();
  squadList.clear();
  if (pData) pData->GetAllSquads(squadList);
  const int32_t max = MaxMarches();
  const int32_t used = GameUtil::GetDeploySlotsUsedCount(dataCenter().get());
  // With a maximum of 3 and 2 in use, 1 slot is open and available is true; with 3 in use it is
  // false. A running idle march makes it false even when slots are open.
  const bool available = used < max && !IsIdleMarching();
  UIModelContextBase* main = MainContext.Get();
  if (main != nullptr) {
    main->SetValue("DeploymentsMax", Value(max));
    main->SetValue("DeploymentsUsed", Value(used));
    main->SetValue("DeploymentsOpen", Value(max - used));
    main->SetValue("DeploymentAvailable", Value(available));
  }
  std::shared_ptr<mercenary::IMercenaryManager> manager;
  ResolveIfMissing(manager);
  // The manager is useful here only if it also implements ISquadRoster; the cast gives null
  // otherwise, as it does for a missing manager.
  const auto* roster = dynamic_cast<const ISquadRoster*>(manager.get());
  const auto units = gameData() ? gameData()->Unit() : nullptr;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  for (const auto& squad : squadList) {
    // Squads without members get no row.
    if (!squad || squad->IsEmpty()) continue;
    // One member list is reused for all squads, so it has to be emptied before each.
    squadMercList.clear();
    if (roster != nullptr) {
      squad->GetAllSquadMercenaries(squadMercList, *roster);
    } else if (pData) {
      // Without a roster the members are looked up by id in the shared data, and ids without an
      // instance are left out.
      for (int32_t id : squad->GetMemberMercIDs()) {
        if (auto member = pData->GetMercenaryInstance(id)) squadMercList.push_back(member);
      }
    }
    bool busy = false;
    bool free = false;
    bool empty = false;
    std::vector<SimMercenary> sims;
    // Each member sets exactly one of the two flags. A squad of three with one member away ends
    // with both busy and free true, so its row can show both marks.
    for (const auto& member : squadMercList) {
      (pData && pData->IsMercBusy(member->MercenaryId()) ? busy : free) = true;
      sims.push_back(MakeSim(*member, *squad));
    }
    // Asked for here only to preview troops and vehicles; OnItemClicked asks again at the tap.
    // Without an assignment the loop below has nothing to walk and the vehicle list stays empty.
    const auto assigned = scriptingManager ? scriptingManager->RequestUnitAssignment(sims, std::nullopt) : std::nullopt;
    auto vehicles = std::make_shared<library::ValueList>();
    std::vector<const data::UnitData*> marchingUnits;
    for (const SimMercenary& mercenary : assigned.value_or(std::vector<SimMercenary>{})) {
      if (mercenary.unit.amount == 0) empty = true;
      const int64_t capacity = CapacityOf(mercenary).value_or(0);
      auto vehicle = std::make_shared<library::ValueDictionary>();
      // The capacity test avoids a division by zero, and an unknown capacity shows as 0. Both
      // operands are cast so that the division keeps its fraction.
      vehicle->insert_or_assign("fullness", Value(capacity > 0 ? static_cast<float>(mercenary.unit.amount) / static_cast<float>(capacity) : 0.0F));
      const data::UnitData* unit = units ? units->GetUnitData(mercenary.unit.unitId) : nullptr;
      // Stands in for a unit without a display package, so that "Display" is present in each
      // vehicle entry. Being static, it outlives any view taken of its contents.
      static const data::DisplayPackageData none;
      vehicle->insert_or_assign("Display", (unit != nullptr && unit->DisplayPackage ? *unit->DisplayPackage : none).ContentsView());
      // Only units found in the tables count towards the march time.
      if (unit != nullptr) marchingUnits.push_back(unit);
      vehicles->push_back(Value(vehicle));
    }
    squadContext = std::make_shared<library::ValueDictionary>();
    // The entry joins the list before it is filled; the later inserts go through the same shared
    // pointer and still reach it.
    squadContextList->push_back(Value(squadContext));
    squadContext->insert_or_assign("DeploymentsMax", Value(max));
    squadContext->insert_or_assign("DeploymentsUsed", Value(used));
    squadContext->insert_or_assign("DeploymentsOpen", Value(max - used));
    squadContext->insert_or_assign("DeploymentAvailable", Value(available));
    squadContext->insert_or_assign("HasBusyMerc", Value(busy));
    squadContext->insert_or_assign("HasEmptyMerc", Value(empty));
    squadContext->insert_or_assign("HasAvailableMerc", Value(free));
    squadContext->insert_or_assign("Text", Value(squad->GetSquadIcon()));
    squadContext->insert_or_assign("Id", Value(squad->ID()));
    library::ValueListPtr mercs;
    try {
      mercs = UIModelViewUtils::ToModelViewContentList(squadMercList);
    } catch (const std::exception& failure) {
      // A member the tables lack is shown without its entry; the row stays.
      Debug::LogWarning("UI", fmt::format("A quick send row lists no mercenaries: {}", failure.what()));
    }
    squadContext->insert_or_assign("Mercs", Value(mercs ? mercs : std::make_shared<library::ValueList>()));
    // Depends on this squad's units and on the target cell, so it is worked out for each row.
    // Without an army manager it is the text for 0 seconds.
    const int32_t seconds = armyManager ? armyManager->GetPlayerMarchTimeToLocation(marchingUnits, coord) : 0;
    squadContext->insert_or_assign(DEPLOYMENT_MARCH_TIME, Value(GameText::GetTimeStringFrom(seconds)));
    squadContext->insert_or_assign("PotentialVehicles", Value(vehicles));
    if (packages && gameData()->GlobalTypeGameData()) {
      try {
        const int32_t type = gameData()->GlobalTypeGameData()->GetIdFromTypeName("SquadRepresentation");
        std::string icon;
        // "Icon" is added only when the package has one, so a row without it lacks the key
        // altogether.
        if (packages->GetFromObtainable(type, squad->GetSquadIcon()).TryGet("Icon", icon)) {
          squadContext->insert_or_assign("Icon", Value(icon));
        }
      } catch (const std::exception&) {
        // No such global type in these tables: the row has no icon.
      }
    }
  }
  // Published last, once the rows are complete, so the list view does not build from half-filled
  // entries.
  if (main != nullptr) main->SetValue("SquadList", Value(squadContextList));
}

// The checks run in a fixed order, which decides the message when several apply: busy members,
// missing troops, an empty squad, no free slot, then an idle march. Nothing reaches the army
// manager until all have passed.
void QuickSendUI::OnItemClicked(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t id = 0;
  if (!pContext->SearchWithKey("Id", id, true)) return;
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  // Cleared before anything can return, because a refused tap may leave partly built armies behind
  // that must not join the next send.
  squadMercsList.clear();
  heroArmies.clear();
  const auto squad = roster ? roster->FindSquad(id) : nullptr;
  if (!squad) return;
  for (int32_t member : squad->GetMemberMercIDs()) {
    // A single busy member stops the whole squad; the remaining members are not sent without it.
    if (roster->IsMercBusy(member)) return HaltSend(FAILED_TITLE, "QUICK_SEND_SQUAD_FAILED_DESCRIPTION");
  }
  for (int32_t member : squad->GetMemberMercIDs()) {
    if (auto mercenary = roster->GetMercenaryInstance(member)) squadMercsList.push_back(MakeSim(*mercenary, *squad));
  }
  const auto assigned = scriptingManager ? scriptingManager->RequestUnitAssignment(squadMercsList, std::nullopt) : std::nullopt;
  // Without an assignment no mercenary has troops.
  if (!assigned) return HaltSend(FAILED_TITLE, "DEPLOY_ERROR_NO_TROOPS");
  // From here on the list holds the assigned records, whose unit ids and amounts are the ones to
  // be sent.
  squadMercsList = *assigned;
  // Walks backwards, so members A, B and C are sent as C, B, A. Each army carries its own
  // position, taken from its record.
  for (auto it = squadMercsList.rbegin(); it != squadMercsList.rend(); ++it) {
    int64_t amount = it->unit.amount;
    // One member without troops refuses the entire send, even if others before it already have
    // their army built.
    if (amount <= 0) return HaltSend(FAILED_TITLE, "DEPLOY_ERROR_NO_TROOPS");
    // A mercenary the tables lack has no capacity to cap its troops at: nothing is sent.
    const std::optional<int64_t> capacity = CapacityOf(*it);
    if (!capacity) return HaltSend(FAILED_TITLE, "DEPLOY_ERROR_NO_TROOPS");
    // An amount of 1200 against a capacity of 1000 is cut to 1000. A capacity of 0 sets no limit
    // and the amount goes through unchanged.
    if (*capacity > 0 && amount > *capacity) amount = *capacity;
    sm::HeroArmy army;
    army.HeroId = it->mercenaryId;
    army.Troops = std::vector<sm::Platoon>{sm::Platoon(it->unit.unitId, amount)};
    army.Position = static_cast<sm::HeroArmyPosition>(it->position);
    heroArmies.push_back(std::move(army));
  }
  // The tapped squad's own mercenaries (the listing's last squad is not the one sent).
  if (squadMercsList.empty()) return HaltSend(FAILED_TITLE, "QUICK_SEND_SQUAD_FAILED_DESCRIPTION2");
  // Counted afresh, as slots may have filled since the row was drawn.
  if (GameUtil::GetDeploySlotsUsedCount(dataCenter().get()) >= MaxMarches()) {
    return HaltSend(FAILED_TITLE, "QUICK_SEND_SQUAD_FAILED_DESCRIPTION3");
  }
  if (IsIdleMarching()) return HaltSend(FAILED_TITLE, "QUICK_SEND_SQUAD_FAILED_DESCRIPTION4");
  if (armyManager) {
    const TargetAllegiance allegiance = TargetAllegiance::Of(mapEntity.get(), dataCenter().get());
    // Deploy is the starting value and stays for entity kinds the switch does not list.
    army::DeployReason reason = army::DeployReason::Deploy;
    if (!mapEntity) {
      reason = army::DeployReason::Encamp;
    } else {
      switch (mapEntity->IdType()) {
        case RadialTargetType::PlayerBase:
        case RadialTargetType::RelicCity:
          // A base or relic city held by the player or an ally is reinforced; one held by anybody
          // else is an ordinary deployment.
          reason = allegiance.self || allegiance.ally ? army::DeployReason::Reinforce : army::DeployReason::Deploy;
          break;
        case RadialTargetType::Resource:
          reason = army::DeployReason::Collect;
          break;
        case RadialTargetType::StaticTerrain:
          reason = army::DeployReason::Rescue;
          break;
        default:
          break;
      }
    }
    // Encamp is chosen only when mapEntity is null, so the other branch can dereference it. Anyone
    // adding another way to reach Encamp, or another reason for an empty cell, has to keep this
    // pairing.
    if (reason == army::DeployReason::Encamp) {
      armyManager->OccupyTile(heroArmies, realmId, coord);
    } else {
      const army::DeploymentTarget target{static_cast<int32_t>(mapEntity->IdType()), mapEntity->Location()};
      armyManager->HandleDeploymentOnMapEntity(reason, target, heroArmies, realmId, coord);
    }
  }
  CloseWindow();
}

// Both arguments are text keys, translated here. The prompt is opened before this window closes;
// with no window manager or no current stack the window closes without one.
void QuickSendUI::HaltSend(const std::string& pTitle, const std::string& pReason) {
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(pTitle), GameText::Get(pReason), true);
  if (const auto& manager = windowUIManager()) {
    if (IWindowUIStack* stack = manager->CurrentGameStack()) stack->OpenWindow(std::make_shared<PromptUIData>(config));
  }
  CloseWindow();
}

}  // namespace vyk::quillon
