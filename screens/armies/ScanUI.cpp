#include "screens/armies/ScanUI.h"

#include "platform/engine/Button.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/text/CellText.h"
#include "economy/inventory/TransactionUtil.h"
#include "heroes/deployment/CloneRefs.h"
#include "log/Debug.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/TargetAllegiance.h"
#include "social/alliance/AllianceSharedData.h"
#include "data/text/GameText.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

using PlainDelegate = library::NotifyDelegate<>;

template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

engine::GameObject* Child(engine::GameObject* pRoot, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pRoot->transform(), false);
  return child;
}

// A resource row pName under pList: its amount and its icon, shown while the scan holds an amount
// of that resource (pName + pSuffix + "/Amount").
void AddResourceRow(engine::GameObject* pList, const std::string& pName, const std::string& pSuffix) {
  engine::GameObject* row = Child(pList, pName);
  auto* shown = row->AddComponent<UIModelActiveView>();
  shown->Key = pName + pSuffix + "/Amount";
  shown->KeyExistent = true;
  engine::GameObject* value = Child(row, ScanUI::RESOURCE_VALUE);
  shown->Target = value;
  value->SetActive(false);
  scenerows::AddLabel(value, "Amount", (pName + pSuffix + "/Amount").c_str());
  engine::GameObject* icon = Child(value, "Icon");
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = pName + pSuffix + "/Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
}

bool IsEnabledButton(UIModelContextBase* pButton) {
  std::string state;
  return pButton != nullptr && pButton->SearchWithKey("ButtonState", state, false) && state != "DisabledState";
}

}  // namespace

void ScanUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  RemapRefs(pMap, InfoModelContext, AttackButtonModelContext, QuickSendButtonModelContext, RallyButtonModelContext,
            ScanButtonModelContext, CancelButtonModelContext, ScreenSpaceCanvas);
}

ScanUI::ScannedEntity::ScannedEntity(std::shared_ptr<IRadialMenuTarget> pTarget) : target(std::move(pTarget)) {
  const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(target.get());
  entity = wrapped ? wrapped->Entity() : nullptr;
  baseEntity = std::dynamic_pointer_cast<map::IMapBaseEntity>(entity);
  raiderCampEntity = std::dynamic_pointer_cast<map::IMapNeutralArmyCampEntity>(entity);
  resourceTileEntity = std::dynamic_pointer_cast<map::IMapResourceEntity>(entity);
  marchingArmyEntity = std::dynamic_pointer_cast<map::IMapMarchingArmyEntity>(entity);
  stationaryArmyEntity = std::dynamic_pointer_cast<map::IMapStationaryArmyEntity>(entity);
  relicCityEntity = std::dynamic_pointer_cast<map::IMapRelicCityEntity>(entity);
}

library::Point2D ScanUI::ScannedEntity::GetLocation() const {
  if (!target) return {};
  if (target->IsMovingEntity()) {
    const engine::Vector2 focus = target->Focus();
    return {static_cast<int32_t>(std::nearbyint(focus.x)), static_cast<int32_t>(std::nearbyint(focus.y))};
  }
  return target->Location();
}

void ScanUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<engine::Canvas>();
  auto* window = pRoot->AddComponent<ScanUI>();
  window->ScreenSpaceCanvas = pRoot->GetComponent<engine::Canvas>();
  window->InfoModelContext = Child(pRoot, "Info")->AddComponent<SceneModelContext>();
  window->AttackButtonModelContext = Child(pRoot, "AttackButton")->AddComponent<SceneModelContext>();
  window->QuickSendButtonModelContext = Child(pRoot, "QuickSendButton")->AddComponent<SceneModelContext>();
  window->RallyButtonModelContext = Child(pRoot, "RallyButton")->AddComponent<SceneModelContext>();
  window->ScanButtonModelContext = Child(pRoot, "ScanButton")->AddComponent<SceneModelContext>();
  window->CancelButtonModelContext = Child(pRoot, "CancelButton")->AddComponent<SceneModelContext>();
  // The controls: the three action buttons run their own context's action; the scan, cancel,
  // share and bookmark buttons their handlers.
  const auto control = [window](engine::GameObject* pHolder, auto pCall) {
    engine::Button* button = pHolder->GetComponent<engine::Button>();
    if (button == nullptr) button = pHolder->AddComponent<AshButton>();
    button->onClick.AddPersistentListener(window, pCall);
  };
  control(window->AttackButtonModelContext->gameObject(), [](ScanUI& pWindow) { pWindow.OnDataButtonPressed(pWindow.AttackButtonModelContext.Get()); });
  control(window->QuickSendButtonModelContext->gameObject(),
          [](ScanUI& pWindow) { pWindow.OnDataButtonPressed(pWindow.QuickSendButtonModelContext.Get()); });
  control(window->RallyButtonModelContext->gameObject(), [](ScanUI& pWindow) { pWindow.OnDataButtonPressed(pWindow.RallyButtonModelContext.Get()); });
  control(window->ScanButtonModelContext->gameObject(), [](ScanUI& pWindow) { pWindow.OnScanClicked(); });
  control(window->CancelButtonModelContext->gameObject(), [](ScanUI& pWindow) { pWindow.OnCancelClicked(); });
  control(Child(pRoot, SHARE_BUTTON), [](ScanUI& pWindow) { pWindow.OnShareLocationClicked(); });
  control(Child(pRoot, BOOKMARK_BUTTON), [](ScanUI& pWindow) { pWindow.OnBookmarkClicked(); });
  // What the information panel shows: the place, the owner, the scan's age and cell, the power,
  // the mercenaries found there, and whether the answer is still loading.
  engine::GameObject* info = window->InfoModelContext->gameObject();
  for (const char* key : {"TileType", "Allegiance", "NameAndTag", "Coord", "ScanTimestamp", "Power"}) {
    scenerows::AddLabel(info, key, key);
  }
  engine::GameObject* stateHolder = Child(info, INFO_STATE);
  auto* loading = stateHolder->AddComponent<UIModelStateView>();
  loading->Key = "InfoState";
  auto* states = stateHolder->AddComponent<StatefulObject>();
  for (const char* state : {"Loading", "Normal"}) {
    states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(Child(stateHolder, state))});
  }
  states->defaultStateName = "Loading";
  loading->StateComponent = states;
  engine::GameObject* mercs = Child(info, MERC_LIST);
  engine::GameObject* merc = Child(mercs, "Merc");
  merc->SetActive(false);
  auto* mercContext = merc->AddComponent<SceneModelContext>();
  for (const char* key : {"Level", "TroopAmount"}) scenerows::AddLabel(merc, key, key);
  auto* mercRows = mercs->AddComponent<UICollectionModelView>();
  mercRows->Key = "MercItemList";
  mercRows->ItemTemplate = mercContext;
  // The resources that can be taken (under their heading) and those gathered there: one row per
  // resource type of the game data, made as the window is set up.
  scenerows::AddLabel(Child(info, UNPROTECTED_RESOURCES), "Title", "UnprotectedResources");
  Child(info, GATHERED_RESOURCES);
  // Whether the shown answer is a scan's ("On") or only what was known before it ("Off").
  scenerows::AddStateLook(info, SCAN_STATE, "ScanState", {"Off", "On"});
  // The scan button's price.
  scenerows::AddLabel(window->ScanButtonModelContext->gameObject(), "ScanPrice", "ScanPrice/Amount");
  // Every button looks enabled or disabled; an action button shows its action's name and icon.
  for (UIModelContextBase* button : {window->AttackButtonModelContext.Get(), window->QuickSendButtonModelContext.Get(),
                                     window->RallyButtonModelContext.Get(), window->ScanButtonModelContext.Get(),
                                     window->CancelButtonModelContext.Get()}) {
    scenerows::AddStateLook(button->gameObject(), BUTTON_STATE, "ButtonState", {"DefaultState", "DisabledState"});
  }
  for (UIModelContextBase* button : {window->AttackButtonModelContext.Get(), window->QuickSendButtonModelContext.Get(),
                                     window->RallyButtonModelContext.Get()}) {
    // (Shown while the action's display package has them.)
    scenerows::AddLabelWhenSet(button->gameObject(), ACTION_NAME, "Display/LocNameReference");
    engine::GameObject* iconHolder = Child(button->gameObject(), ACTION_ICON);
    auto* iconShown = iconHolder->AddComponent<UIModelActiveView>();
    iconShown->Key = "Display/Icon";
    iconShown->KeyExistent = true;
    engine::GameObject* icon = Child(iconHolder, "Image");
    icon->SetActive(false);
    iconShown->Target = icon;
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = "Display/Icon";
    iconView->ImageComponent = icon->AddComponent<engine::Image>();
    iconView->ImageComponent->SetRaycastTarget(false);
  }
}

void ScanUI::AddResourceRows() {
  UIModelContextBase* info = InfoModelContext.Get();
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  if (info == nullptr || !types) return;
  std::vector<std::string> names = types->GetResourceTypes();
  std::sort(names.begin(), names.end(), [&types](const std::string& pLeft, const std::string& pRight) {
    const int32_t left = types->GetResourceIdFromTypeName(pLeft);
    const int32_t right = types->GetResourceIdFromTypeName(pRight);
    return left != right ? left < right : pLeft < pRight;
  });
  for (const auto& [list, suffix] : {std::pair{UNPROTECTED_RESOURCES, ""}, std::pair{GATHERED_RESOURCES, "Gathered"}}) {
    engine::Transform* holder = info->transform()->Find(list);
    if (holder == nullptr) continue;
    for (const std::string& name : names) {
      if (holder->Find(name) == nullptr) AddResourceRow(holder->gameObject(), name, suffix);
    }
  }
}

void ScanUI::RegisterScene() {
  engine::SceneManager::RegisterScene(ScanUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(ScanUIData::SCENE_NAME));
  });
}

int64_t ScanUI::OwnerId() const { return scannedEntity.target ? TargetAllegiance::OwnerOf(*scannedEntity.target) : -1; }

std::string ScanUI::TypeName() const {
  if (!scannedEntity.target) return "";
  switch (scannedEntity.target->IdType()) {
    case RadialTargetType::PlayerBase: return "PlayerBase";
    case RadialTargetType::MarchingArmy: return "MarchingArmy";
    case RadialTargetType::StationaryArmy: return "StationaryArmy";
    case RadialTargetType::Resource: return "Resource";
    case RadialTargetType::NeutralArmyCamp: return "NeutralArmyCamp";
    case RadialTargetType::StaticTerrain: return "StaticTerrain";
    case RadialTargetType::TeleportPlacement: return "TeleportPlacement";
    case RadialTargetType::RelicCity: return "";
  }
  return "";
}

int32_t ScanUI::EntityLevel() const {
  if (scannedEntity.raiderCampEntity) return scannedEntity.raiderCampEntity->NpcLevel();
  if (scannedEntity.resourceTileEntity) return scannedEntity.resourceTileEntity->Level();
  if (scannedEntity.baseEntity) return scannedEntity.baseEntity->BaseLevel();
  return 0;
}

void ScanUI::Setup(ScanUIData& pData) {
  ResolveIfMissing(scanManager);
  ResolveIfMissing(conditionEvaluator);
  functionMap = std::make_shared<RadialMenuFunctionMap>();
  if (library::GameContainer::Container() != nullptr) functionMap->Inject(*library::GameContainer::Container());
  realmId = pData.RealmID;
  functionContext = pData.FunctionContext;
  functionContextLifetime = functionContext != nullptr ? functionContext->Lifetime() : std::weak_ptr<int>();
  scanInfo.clear();
  scannedEntity = ScannedEntity(pData.MapEntity);
  const TargetAllegiance allegiance = TargetAllegiance::Of(pData.MapEntity.get(), dataCenter().get());
  isSelf = allegiance.self;
  isAlly = allegiance.ally;
  isEnemy = !isSelf && !isAlly;
  const auto alliance = dataCenter() ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  inAlliance = alliance && alliance->MyAllianceInfo() != nullptr;
  prevScanTime = 0;
  prevLocation = {-1, -1};
  shownOnce = false;
  scanTimeStamp = 0;
  AddResourceRows();
  SetupActionButtons();
  for (const auto& button : {CancelButtonModelContext, ScanButtonModelContext}) {
    if (UIModelContextBase* context = button.Get()) context->SetValue("ButtonState", Value("DefaultState"));
  }
  Listen(true);
  CheckCurrentScan(pData.EntryScanLogisticsRef.value_or(""));
  if (notificationCenter()) notificationCenter()->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
  SetCameraPositionForScreenSpace(ScreenSpaceCanvas.Get());
  if (engine::Canvas* canvas = ScreenSpaceCanvas.Get()) canvas->SetSortingLayerName("WorldUI");
  AshveldWorldUI::Setup(pData);
}

void ScanUI::TearDown() {
  *alive = false;
  alive = std::make_shared<bool>(true);
  Listen(false);
  AshveldWorldUI::TearDown();
}

void ScanUI::Listen(bool pOn) {
  const auto reset = PlainDelegate::From(this, &ScanUI::OnResetSelection);
  const auto switched = PlainDelegate::From(this, &ScanUI::OnSwitchMapBaseContext);
  if (listenedBus) {
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
    listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
    listenedBus->RemoveListener(map::MapNotifications::RESET_SELECTION, reset);
    listenedBus.reset();
  }
  if (!pOn || !notificationCenter()) return;
  listenedBus = notificationCenter();
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, switched);
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_MAP, switched);
  listenedBus->AddListener(map::MapNotifications::RESET_SELECTION, reset);
}

void ScanUI::OnSwitchMapBaseContext() {
  const ScanUIData* data = Data();
  if (data != nullptr && data->WindowStack() != nullptr) data->WindowStack()->CloseAll(ScanUIData::LAYER_NAME);
}

void ScanUI::SetupButtonFromData(UIModelContextBase* pButton, const std::string& pAction, bool pShown, bool pEnabled) {
  if (pButton == nullptr) return;
  if (!pAction.empty()) {
    pButton->gameObject()->SetActive(true);
    const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
    if (packages) pButton->SetValue("Display", packages->GetFromName(pAction).ContentsView());
    pButton->SetValue("level", Value(EntityLevel()));
    const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
    auto conditions = std::make_shared<library::ValueList>();
    if (tiles) {
      for (const auto& condition : tiles->GetButtonConditions(TypeName(), pAction)) conditions->push_back(Value(condition));
    }
    pButton->SetValue("conditions", Value(conditions));
    pButton->SetValue("ButtonState", Value(pEnabled ? "DefaultState" : "DisabledState"));
  }
  pButton->gameObject()->SetActive(pShown);
}

void ScanUI::SetupActionButtons() {
  UIModelContextBase* first = AttackButtonModelContext.Get();
  UIModelContextBase* second = QuickSendButtonModelContext.Get();
  UIModelContextBase* third = RallyButtonModelContext.Get();
  const IRadialMenuTarget* target = scannedEntity.target.get();
  const RadialTargetType type = target ? target->IdType() : RadialTargetType::StaticTerrain;
  const bool reinforcing = [&] {
    const auto armies = dataCenter() ? dataCenter()->GetData<army::ArmySharedData>(army::ArmySharedData::KEY) : nullptr;
    if (!armies || !target) return false;
    std::vector<std::shared_ptr<army::IReinforcementArmyData>> marches;
    armies->GetPersonalOutgoing<army::IReinforcementArmyData>(marches);
    for (const auto& march : marches) {
      if (march && march->ToLocation() == target->Location()) return true;
    }
    return false;
  }();
  if (target != nullptr && target->IsMovingEntity()) {
    SetupButtonFromData(first, "", false, false);
    SetupButtonFromData(second, "", false, false);
    SetupButtonFromData(third, "", false, false);
  } else if (type == RadialTargetType::Resource && (OwnerId() == -1 || isSelf || isAlly)) {
    SetupButtonFromData(first, "consumeResources", !isSelf, !isSelf);
    SetupButtonFromData(second, "quickGather", !isSelf, !isSelf);
    SetupButtonFromData(third, "returnTroopsFromResource", isSelf, isSelf);
  } else if ((type == RadialTargetType::PlayerBase || type == RadialTargetType::RelicCity) && (isAlly || (isSelf && type == RadialTargetType::PlayerBase))) {
    const bool ownBase = isSelf && type == RadialTargetType::PlayerBase;
    SetupButtonFromData(first, "sendReinforcements", !reinforcing, !(ownBase || reinforcing));
    SetupButtonFromData(second, "quickReinforce", !reinforcing, !(ownBase || reinforcing));
    SetupButtonFromData(third, "returnTroopsFromReinforcement", reinforcing, isSelf);
  } else if (type == RadialTargetType::RelicCity) {
    SetupButtonFromData(first, "attack", true, inAlliance);
    SetupButtonFromData(second, "quickAttack", true, inAlliance);
    SetupButtonFromData(third, "rally", inAlliance, inAlliance);
  } else if (type == RadialTargetType::StationaryArmy && (isSelf || isAlly)) {
    SetupButtonFromData(first, "", false, false);
    SetupButtonFromData(second, "", false, false);
    SetupButtonFromData(third, "returnTroops", isSelf, true);
  } else if (isSelf) {
    SetupButtonFromData(first, "attack", true, false);
    SetupButtonFromData(second, "quickAttack", true, false);
    SetupButtonFromData(third, "rally", inAlliance, false);
  } else {
    SetupButtonFromData(first, "attack", true, !isAlly);
    SetupButtonFromData(second, "quickAttack", true, !isAlly);
    SetupButtonFromData(third, "rally", inAlliance, !isAlly && inAlliance);
  }
}

void ScanUI::OnDataButtonPressed(UIModelContextBase* pContext) {
  if (!IsEnabledButton(pContext)) return;
  if (GameUtil::CheckAndPromptFailedCondition("conditions", "level", pContext, conditionEvaluator.get())) return;
  std::string function;
  if (!pContext->SearchWithKey("Display/Function", function, true)) return;
  RadialMenu* menu = functionContextLifetime.expired() ? nullptr : functionContext;
  CloseWindow();
  if (auto actions = functionMap) actions->Call(function, menu);
}

std::string ScanUI::LogisticsRef() const {
  const auto logistics = gameData() ? gameData()->Logistics() : nullptr;
  const auto player = dataCenter() ? dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto base = player ? player->GetPlayerBaseCell() : std::nullopt;
  if (!logistics || !dataCenter() || !base) return "";
  return logistics->GetLogisticsReferenceBetween(*base, scannedEntity.GetLocation(), *dataCenter());
}

void ScanUI::CheckCurrentScan(const std::string& pEntryRef) {
  scanInfo.clear();
  scanInfo.insert_or_assign("ScanState", Value("Off"));
  SetDataFromEntity();
  if (!scanManager || !scannedEntity.target) return;
  std::shared_ptr<IScanData> record;
  if (scannedEntity.marchingArmyEntity) {
    record = scanManager->ScanMarch(OwnerId(), scannedEntity.marchingArmyEntity->ArmyId(), {}, false, false, "");
  } else {
    record = scanManager->ScanMapTile(realmId, scannedEntity.target->Location(), {}, false, false, "");
  }
  const bool hasBasic = record && record->HasInfo(BASIC_INFO);
  const bool hasScanned = record && record->HasInfo(SCANNED_INFO);
  std::string ref = LogisticsRef();
  costList.clear();
  if (const auto logistics = gameData() ? gameData()->Logistics() : nullptr) logistics->GetScanCost(ref, costList);
  if (isEnemy && !costList.empty() && costList.front().Amount > 0) {
    if (hasBasic && hasScanned) {
      WaitForScan(record);
      return;
    }
    ref = hasScanned ? std::string() : pEntryRef;
  }
  PerformScan(ref);
}

void ScanUI::PerformScan(const std::string& pRef) {
  if (UIModelContextBase* info = InfoModelContext.Get()) {
    info->SetValue("InfoState", Value("Loading"));
    info->SetValue("ScanState", Value("Off"));
  }
  if (!scanManager || !scannedEntity.target) return;
  const bool forced = !pRef.empty();
  const bool charge = forced && isEnemy;
  std::shared_ptr<IScanData> record;
  if (scannedEntity.marchingArmyEntity) {
    record = scanManager->ScanMarch(OwnerId(), scannedEntity.marchingArmyEntity->ArmyId(), scanMarchInfoKeys, forced, charge, pRef);
  } else {
    record = scanManager->ScanMapTile(realmId, scannedEntity.target->Location(), scanTileInfoKeys, forced, charge, pRef);
  }
  WaitForScan(record);
}

void ScanUI::WaitForScan(const std::shared_ptr<IScanData>& pRecord) {
  if (!scanManager || !pRecord) return;
  if (!scannedEntity.baseEntity && !scannedEntity.raiderCampEntity && !scannedEntity.resourceTileEntity &&
      !scannedEntity.marchingArmyEntity && !scannedEntity.stationaryArmyEntity && !scannedEntity.relicCityEntity) {
    return;
  }
  std::weak_ptr<bool> living = alive;
  engine::Ref<ScanUI> self(this);
  scanManager->WaitForScanData(pRecord, {BASIC_INFO, SCANNED_INFO}, [living, self](const std::shared_ptr<IScanData>& pScan) {
    ScanUI* window = self.Get();
    if (living.expired() || window == nullptr || !pScan) return;
    window->HandleScan(*pScan);
  });
}

void ScanUI::HandleScan(const IScanData& pScan) {
  std::string name;
  std::string tag;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  if (scannedEntity.raiderCampEntity) {
    const std::string owner = pScan.HasData(BASIC_INFO, "OwnerId") ? std::to_string(pScan.GetData<int64_t>(BASIC_INFO, "OwnerId")) : "";
    if (packages && !owner.empty()) name = packages->GetFromName(owner).Get("LocNameReference");
  } else if (scannedEntity.relicCityEntity) {
    if (packages) name = packages->GetFromRelicCityId(pScan.GetData<int32_t>(BASIC_INFO, "OwnerId")).Get("LocNameReference");
    tag = pScan.GetData<std::string>(BASIC_INFO, "OwnerAllianceTag");
  } else {
    name = pScan.GetData<std::string>(BASIC_INFO, "OwnerName");
    tag = pScan.GetData<std::string>(BASIC_INFO, "OwnerAllianceTag");
  }
  if (scannedEntity.marchingArmyEntity) {
    FillOutScanMercsInfo(pScan, "Mercenaries", "JoinedArmies");
    FillOutScanResourceInfo(pScan, "GatheredResources", "Gathered/Amount", "Gathered/Display");
  } else {
    FillOutScanMercsInfo(pScan, "Defenders", "Reinforcements");
    if (!scannedEntity.relicCityEntity) FillOutScanResourceInfo(pScan, "UnprotectedResources", "/Amount", "/Display");
    if (scannedEntity.resourceTileEntity) FillOutScanResourceInfo(pScan, "GatheredResources", "Gathered/Amount", "Gathered/Display");
  }
  // A player's name and an alliance's tag are shown as they were written: literal texts with their
  // tags escaped, never looked up as text ids. A camp's or a relic city's name is the game's own.
  const bool playerNamed = !scannedEntity.raiderCampEntity && !scannedEntity.relicCityEntity;
  const std::string shownName = playerNamed ? library::TextMarkup::EscapeTags(name) : name;
  scanInfo.insert_or_assign("Name", playerNamed ? Value::Literal(shownName) : Value(name));
  const std::string tagText = scannedEntity.raiderCampEntity
                                  ? std::string()
                                  : GameText::FormatGet("SQUAREBRACKETS_SYMBOL", library::TextMarkup::EscapeTags(tag));
  scanInfo.insert_or_assign("AllianceTag", Value::Literal(tagText));
  scanInfo.insert_or_assign("NameAndTag", tag.empty() ? scanInfo.at("Name") : Value::Literal(tagText + shownName));
  scanTimeStamp = pScan.GetInfoScanTimestamp(SCANNED_INFO);
  scanInfo.insert_or_assign("InfoState", Value("Normal"));
  scanInfo.insert_or_assign("ScanState", Value("On"));
  PushInfo();
}

void ScanUI::FillOutScanMercsInfo(const IScanData& pScan, const std::string& pMercsKey, const std::string& pArmiesKey) {
  mercItemsContextList = std::make_shared<library::ValueList>();
  // Mercenaries the tables cannot show (no mercenary or unit table, an unknown id) are left out
  // of the list, logged; the power and the rest of the scan are still shown.
  auto append = [this](const std::vector<data::ScanAssignedMercenaryData>& pMercenaries) {
    if (pMercenaries.empty()) return;
    try {
      const auto items = UIModelContextBase::ToDisplayableType(&pMercenaries, gameData().get());
      if (items) mercItemsContextList->insert(mercItemsContextList->end(), items->begin(), items->end());
    } catch (const std::exception& failure) {
      Debug::LogError("UI", fmt::format("Scan window: {} scanned mercenaries cannot be shown: {}", pMercenaries.size(),
                                        failure.what()));
    }
  };
  if (pScan.HasData(SCANNED_INFO, pMercsKey)) {
    append(pScan.GetData<std::vector<data::ScanAssignedMercenaryData>>(SCANNED_INFO, pMercsKey));
  }
  int64_t power = pScan.HasData(SCANNED_INFO, "Power") ? pScan.GetData<int64_t>(SCANNED_INFO, "Power") : 0;
  if (pScan.HasData(SCANNED_INFO, pArmiesKey)) {
    for (const auto& army : pScan.GetData<std::vector<data::ScanArmyData>>(SCANNED_INFO, pArmiesKey)) {
      power += army.Power;
      append(army.Mercenaries);
    }
  }
  scanInfo.insert_or_assign("MercItemList", Value(mercItemsContextList));
  scanInfo.insert_or_assign("Power", Value(power));
}

void ScanUI::FillOutScanResourceInfo(const IScanData& pScan, const std::string& pDataKey, const std::string& pAmountSuffix,
                                     const std::string& pDisplaySuffix) {
  if (!pScan.HasData(SCANNED_INFO, pDataKey)) return;
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  for (const auto& resource : pScan.GetData<std::vector<data::Obtainable>>(SCANNED_INFO, pDataKey)) {
    const std::string name = types ? types->GetResourceTypeNameFromId(resource.SubType) : std::to_string(resource.SubType);
    scanInfo.insert_or_assign(name + pAmountSuffix, Value(GameText::GetAmountStringOf(resource.Amount)));
    if (packages) scanInfo.insert_or_assign(name + pDisplaySuffix, packages->GetFromObtainable(resource.Type, resource.SubType).ContentsView());
  }
}

void ScanUI::SetDataFromEntity() {
  scanInfo.insert_or_assign("UnprotectedResources", Value(GameText::Get("UnprotectedResources")));
  const TargetAllegiance allegiance = TargetAllegiance::Of(scannedEntity.target.get(), dataCenter().get());
  scanInfo.insert_or_assign("Allegiance", Value(allegiance.Text()));
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  auto tileName = [](const std::shared_ptr<const data::TileDataBase>& pTile) {
    return pTile && pTile->NameTextID ? GameText::Get(*pTile->NameTextID) : std::string();
  };
  if (scannedEntity.baseEntity) {
    shareLocationName = tiles ? tileName(tiles->GetBaseTileData(scannedEntity.baseEntity->BaseLevel())) : "";
  } else if (scannedEntity.raiderCampEntity) {
    std::string text;
    if (packages && packages->GetFromName(std::to_string(scannedEntity.raiderCampEntity->ArmyTypeId())).TryGet("LocCampName", text)) {
      shareLocationName = GameText::Get(text);
    }
  } else if (scannedEntity.resourceTileEntity) {
    shareLocationName = tiles ? tileName(tiles->GetResourceTileData(scannedEntity.resourceTileEntity->ResourceType(),
                                                                    scannedEntity.resourceTileEntity->Level()))
                              : "";
  } else if (scannedEntity.stationaryArmyEntity) {
    shareLocationName = tiles ? tileName(tiles->GetStationaryArmyData()) : "";
  } else if (scannedEntity.marchingArmyEntity) {
    shareLocationName = tiles ? tileName(tiles->GetMarchingArmyData()) : "";
  } else if (scannedEntity.relicCityEntity) {
    std::string text;
    if (packages && packages->GetFromRelicCityId(scannedEntity.relicCityEntity->RelicCityMapId()).TryGet("LocCampName", text)) {
      shareLocationName = GameText::Get(text);
    }
  } else {
    shareLocationName.clear();
  }
  scanInfo.insert_or_assign("TileType", Value(shareLocationName));
  PushInfo();
}

void ScanUI::PushInfo() {
  if (UIModelContextBase* info = InfoModelContext.Get()) info->SetValues(scanInfo);
}

void ScanUI::Update() {
  AshveldWorldUI::Update();
  if (!scannedEntity.target) return;
  RefreshFrame(false);
}

void ScanUI::RefreshFrame(bool pForce) {
  const float now = library::Time::Default().RealTime();
  const int64_t age = scanTimeStamp > 0 ? static_cast<int64_t>(now - scanTimeStamp) : 0;
  const library::Point2D cell = scannedEntity.target->IsMovingEntity() || !shownOnce ? scannedEntity.GetLocation() : prevLocation;
  if (!pForce && shownOnce && age == prevScanTime && cell == prevLocation) return;
  shownOnce = true;
  prevScanTime = age;
  prevLocation = cell;
  UIModelContextBase* info = InfoModelContext.Get();
  if (info != nullptr) {
    info->SetValue("ScanTimestamp", Value(age < 0 ? std::string() : GameText::FormatGet("LastScan", GameText::GetTimeAmountStringFrom(age))));
    info->SetValue("Coord", Value(cells::CellText(cell)));
  }
  costList.clear();
  if (const auto logistics = gameData() ? gameData()->Logistics() : nullptr) logistics->GetScanCost(LogisticsRef(), costList);
  UIModelContextBase* scan = ScanButtonModelContext.Get();
  if (scan == nullptr) return;
  if (isEnemy && !costList.empty() && costList.front().Amount > 0) {
    scan->SetValue("ScanPrice", Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(costList.front()), false,
                                                                          dataCenter().get(), gameData().get())));
    bool affordable = false;
    try {
      affordable = TransactionUtil::TestTransaction(costList.front());
    } catch (const std::exception&) {
      affordable = false;
    }
    scan->SetValue("ButtonState", Value(affordable ? "DefaultState" : "DisabledState"));
  } else {
    scan->ClearValue("ScanPrice");
    scan->SetValue("ButtonState", Value("DefaultState"));
  }
}

void ScanUI::OnScanClicked() {
  UIModelContextBase* scan = ScanButtonModelContext.Get();
  if (scan == nullptr) return;
  int32_t subType = 0;
  int32_t amount = 0;
  scan->SearchWithKey("ScanPrice/SubType", subType, true);
  scan->SearchWithKey("ScanPrice/Amount", amount, true);
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  const bool gold = types && amount > 0 && subType == types->GetResourceIdFromTypeName("Gold");
  std::weak_ptr<bool> living = alive;
  engine::Ref<ScanUI> self(this);
  auto rescan = [living, self] {
    ScanUI* window = self.Get();
    if (living.expired() || window == nullptr) return;
    window->scanInfo.clear();
    window->scanInfo.insert_or_assign("ScanState", Value("Off"));
    window->SetDataFromEntity();
    window->PerformScan(window->LogisticsRef());
  };
  if (IsEnabledButton(scan)) {
    std::shared_ptr<IStoreGenericManager> stores;
    ResolveIfMissing(stores);
    if (gold && stores && stores->ShowPremiumCurrencyPrompt(amount)) {
      auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                   GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
      config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
      config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), rescan));
      if (const auto& manager = windowUIManager()) {
        if (IWindowUIStack* stack = manager->MapStack()) stack->OpenWindow(std::make_shared<PromptUIData>(config));
      }
      return;
    }
    rescan();
    return;
  }
  if (const auto& manager = windowUIManager()) {
    if (IWindowUIStack* stack = manager->CurrentGameStack()) stack->OpenWindow(std::make_shared<BundleUIData>());
  }
}

void ScanUI::OnCancelClicked() {
  if (IsEnabledButton(CancelButtonModelContext.Get())) CloseWindow();
}

void ScanUI::OnShareLocationClicked() {
  if (!scannedEntity.target) return;
  if (const auto& manager = windowUIManager()) {
    if (IWindowUIStack* stack = manager->CurrentGameStack()) {
      stack->OpenWindow(std::make_shared<ChatUIData>(0, shareLocationName, scannedEntity.target->Location()));
    }
  }
}

void ScanUI::OnBookmarkClicked() {
  if (!scannedEntity.target || !notificationCenter()) return;
  notificationCenter()->Notify(map::MapNotifications::ADD_BOOKMARK, scannedEntity.target->Location(), shareLocationName);
}

}  // namespace vyk::quillon
