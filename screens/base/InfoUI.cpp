/*
 * Builds and runs the window that shows a building's levels and lets the player construct,
 * upgrade, speed up or demolish it. BuildTemplate creates the object tree by name, and FindParts
 * looks the parts up by the same names, so a renamed child has to change in both. Setup resolves
 * the building row and its id or slot, then RefreshUI writes texts, lists and state names into the
 * root context, from which bound views take them. A change of the base data resolves row and level
 * again and either closes the window or refreshes it. Button taps go to the building services
 * after the checks of CheckUpgradeRequirements.
 */
#include "screens/base/InfoUI.h"

#include "screens/economy/gifts/InfoGiftColumn.h"

#include <exception>
#include <utility>

#include "app/runtime/Time.h"
#include "app/services/IWindowUIStack.h"
#include "base/IPlayerBaseManager.h"
#include "base/ui/InfoTableScene.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextFillers.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICollectionModelView.h"
#include "core/StringFormat.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UIModelTimeViews.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "records/BuildingDataStorage.h"
#include "screens/base/BuildingUpgradeRequirementsUI.h"
#include "screens/base/InfoLevelTable.h"
#include "screens/base/InfoUI3D.h"
#include "screens/base/LevelStatRows.h"
#include "screens/base/SceneParts.h"
#include "screens/economy/ShownValues.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/layout/FlexGridLayout.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using library::Value;

namespace {

using sceneparts::Child;
using sceneparts::Named;

// Gives null for a path that does not exist under the owner; the SetActive helper below accepts
// such an empty reference.
engine::GameObject* NamedObject(const engine::Component& pOwner, const char* pName) {
  engine::Transform* found = pOwner.transform()->Find(pName);
  return found != nullptr ? found->gameObject() : nullptr;
}

// Looks the service up anew at each call and gives null without a container or a registration, so
// each caller has to test the result.
template <typename T>
std::shared_ptr<T> Service() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

std::string PackageText(const data::BuildingData& pRow, const char* pKey) {
  return pRow.DisplayPackage ? pRow.DisplayPackage->Get(pKey) : std::string();
}

// Each cost is copied into a shared object of its own, since callers pass temporary lists that are
// gone once the context value is set.
Value ItemList(const std::vector<data::Obtainable>& pCosts) {
  std::vector<std::shared_ptr<data::Obtainable>> items;
  items.reserve(pCosts.size());
  for (const auto& cost : pCosts) items.push_back(std::make_shared<data::Obtainable>(cost));
  return Value(UIModelViewUtils::ToDisplayableType(items, false, nullptr, nullptr));
}

const char* State(bool pEnabled) {
  return pEnabled ? InfoUI::BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE : InfoUI::BUTTON_MODEL_VIEW_DISABLED_STATE_VALUE;
}

}  // namespace

// ---- the building panel ----

void InfoUIBuildingInfo::InjectData() {
  // The flag is set before the lookup, so the container is asked at most once per panel. Game data
  // assigned beforehand is kept.
  if (injected) return;
  injected = true;
  if (!gameData) gameData = Service<IGameData>();
}

// Hides both views, after which the calling method shows exactly one; this is how the info and
// upgrade views stay exclusive.
void InfoUIBuildingInfo::ResetUI() {
  SetActive(BuildingInfoRoot, false);
  SetActive(BuildingUpgradeRoot, false);
}

void InfoUIBuildingInfo::SetName(const data::BuildingData& pRow) {
  if (MultiText* label = BuildingNameLabel.Get()) label->SetText(GameText::Get(PackageText(pRow, NAME_KEY)));
}

void InfoUIBuildingInfo::SetBuildingInfo(const data::BuildingData& pRow, int32_t pLevel) {
  InjectData();
  ResetUI();
  // The context receives the text id, whereas the labels receive the localized text.
  if (SceneModelContext* context = InfoModelContext.Get()) context->SetValue("BuildingName", Value(PackageText(pRow, NAME_KEY)));
  SetName(pRow);
  if (MultiText* label = BuildingLevelLabel.Get()) label->SetText(GameText::GetLevelString(pLevel, true));
  if (engine::Text* label = BuildingDescriptionLabel.Get()) label->SetText(GameText::Get(PackageText(pRow, DESCRIPTION_KEY)));
  SetActive(BuildingInfoRoot, true);
}

void InfoUIBuildingInfo::SetBuildingUpgrade(const data::BuildingData& pRow, int32_t pLevel) {
  InjectData();
  ResetUI();
  SetName(pRow);
  // Level data is looked up by level number: at level 4 the rows compare level 4 with level 5. At
  // the highest level, or for a building that does not stand yet, one of the two can be missing.
  const data::BuildingLevelData* current = pRow.GetLevelData(pLevel);
  const data::BuildingLevelData* next = pRow.GetLevelData(pLevel + 1);
  if (SceneModelContext* context = InfoModelContext.Get()) {
    auto rows = std::make_shared<library::ValueList>();
    if (current != nullptr && next != nullptr) {
      for (auto& row : GameUtil::GetStatDifferentialValues(*current, *next, gameData.get())) rows->push_back(Value(std::move(row)));
    }
    // The list is set even when it has no rows; otherwise the rows of an earlier building or level
    // would stay on view.
    context->SetValue("BoostItemList", Value(rows));
  }
  // Both pictures are reset to NO_IMAGE before they are shown, so a sprite from an earlier refresh
  // does not remain.
  for (const auto& icon : {BuildingStatIcon, BuildingNextStatIcon}) {
    if (engine::Image* image = icon.Get()) UIUtils::ChangeImageSprite(image, NO_IMAGE);
  }
  if (engine::Image* icon = BuildingStatIcon.Get()) icon->gameObject()->SetActive(true);
  // The icon for the next level shows only when there is one to compare with.
  if (engine::Image* icon = BuildingNextStatIcon.Get()) icon->gameObject()->SetActive(next != nullptr);
  SetActive(BuildingUpgradeRoot, true);
}

// ---- the window ----

InfoUI::~InfoUI() {
  // Unsubscribing can throw, and an exception leaving a destructor ends the program, so it is
  // swallowed here. The call covers a window destroyed without TearDown, whose listener would
  // otherwise still point at this object.
  try {
    Unsubscribe();
  } catch (const std::exception&) {
  }
}

// The level table of a building's (or another leveled row's) levels under pParent: a header row
// over a scrolled grid of pooled cells, fed by a bound view from the enclosing context's "Context"
// (the row) and "Level" (its current level).
void InfoUI::BuildLevelTable(engine::Transform* pParent) {
  engine::GameObject* table = Child(pParent, "LevelTable");
  const infotable::TableParts parts = infotable::BuildTableParts(table);
  // One cell template per kind of value: a plain value (level, power, capacity), a list of items
  // (production per hour, unlocked items with their icons, gifts) and a boost.
  SceneModelContext* valueCell = infotable::BuildValueCell(table, "ValueCellTemplate");
  SceneModelContext* productionCell = infotable::BuildItemListCell(table, "ProductionCellTemplate", InfoProductionColumn::PRODUCTION_LIST_KEY,
                                                                   "Display/LocNameReference", "Amount");
  SceneModelContext* unlockedCell = infotable::BuildItemListCell(table, "UnlockedCellTemplate", InfoUnlockedColumn::UNLOCKED_LIST_KEY,
                                                                 "LocNameReference", "", "Icon");
  SceneModelContext* boostCell = infotable::BuildBoostCell(table, "BoostCellTemplate");
  SceneModelContext* giftCell = infotable::BuildItemListCell(table, "GiftCellTemplate", "GiftList", "Display/LocNameReference", "Cooldown");
  auto* levels = table->AddComponent<InfoLevelTable>();
  infotable::AssignParts(*levels, parts);
  int32_t order = 0;
  // Configures one column; the shared counter makes the order of the calls below the order of the
  // columns. The reference names the column, and the cell template has to fit the kind of value
  // the column puts in its cells.
  const auto column = [&](InfoColumnComponent* pColumn, const char* pRef, const char* pHeader, InfoColumnBehavoir pShow,
                          SceneModelContext* pCell) {
    pColumn->columnRef = pRef;
    pColumn->header = pHeader;
    pColumn->order = order++;
    pColumn->columnBehavoir = pShow;
    pColumn->cellTemplate = pCell;
  };
  column(table->AddComponent<InfoLevelColumn>(), "Level", "LEVEL_TEXT", InfoColumnBehavoir::ShowAlways, valueCell);
  column(table->AddComponent<InfoPowerColumn>(), "Power", "POWER_TEXT", InfoColumnBehavoir::ShowIfChangingValues, valueCell);
  column(table->AddComponent<InfoProductionColumn>(), "Production", "PRODUCTION_TEXT", InfoColumnBehavoir::ShowIfHasValue, productionCell);
  column(table->AddComponent<InfoUnlockedColumn>(), "Unlocked", "UNLOCKED_TEXT", InfoColumnBehavoir::ShowIfChangingValues, unlockedCell);
  column(table->AddComponent<InfoCapacityColumn>(), "Capacity", "CAPACITY_TEXT", InfoColumnBehavoir::ShowIfChangingValues, valueCell);
  // The header is left empty because BoostColumns gives each boost's column a header from its
  // display package.
  column(table->AddComponent<InfoBoostColumn>(), "Boost", "", InfoColumnBehavoir::ShowIfHasValue, boostCell);
  // The building's gift trees per level (a building without gifts shows no gift column).
  column(table->AddComponent<InfoGiftColumn>(), "Gift", "GIFT_TEXT", InfoColumnBehavoir::ShowIfHasValue, giftCell);
  // Connects the table to its data by key: the enclosing context has to carry the row under
  // "Context" and the level under "Level". That is why the same table works in this window and in
  // the level details content.
  auto* view = table->AddComponent<UIModelInfoTableView>();
  view->Key = "Context";
  view->LevelKey = "Level";
  view->Table = levels;
}

// Creation order matters in several places, since later steps find or reference objects made
// earlier. The InfoUI component is added last, when the children that FindParts looks up exist.
// The label and button names here are also the paths used by FindParts and WireButtons.
void InfoUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot->transform(), "TitleBar"));
  engine::GameObject* info = Child(pRoot->transform(), "BuildingInfo");
  Child(info->transform(), "BuildingInfoRoot");
  Child(info->transform(), "BuildingUpgradeRoot");
  for (const char* label : {"BuildingNameLabel", "BuildingDescriptionLabel", "BuildingLevelLabel", "BuildingNextLevelLabel",
                            "BuildingPowerLabel", "BuildingNextPowerLabel", "BuildingStatLabel", "BuildingNextStatLabel"}) {
    Child(info->transform(), label)->AddComponent<engine::Text>();
  }
  // The name and the level show in the info view and again over the upgrade view.
  for (const char* label : {"BuildingNameLabel", "BuildingLevelLabel"}) {
    // The lookup relies on the loop above having made the label. The MultiText joins the original
    // and the copy under the upgrade root, so a single SetText updates both and they cannot drift
    // apart.
    engine::Transform* own = info->transform()->Find(label);
    engine::GameObject* upgradeCopy = Child(info->transform()->Find("BuildingUpgradeRoot"), label);
    auto* both = own->gameObject()->AddComponent<MultiText>();
    both->Labels = {engine::Ref<engine::Text>(own->gameObject()->GetComponent<engine::Text>()),
                    engine::Ref<engine::Text>(upgradeCopy->AddComponent<engine::Text>())};
  }
  // The stat icons are pictures only: a tap passes through them to the controls beneath.
  for (const char* icon : {"BuildingStatIcon", "BuildingNextStatIcon"}) {
    Child(info->transform(), icon)->AddComponent<engine::Image>()->SetRaycastTarget(false);
  }
  engine::GameObject* infoContext = Child(info->transform(), "InfoModelContext");
  infoContext->AddComponent<SceneModelContext>();
  // The upgrade view's stat rows: what the next level changes ("BoostItemList" of that context).
  levelstats::BuildStatRows(infoContext->transform());
  info->AddComponent<InfoUIBuildingInfo>();
  // The model on the render stage: one root per view, each with the transform the model goes in.
  engine::GameObject* stage = Child(pRoot->transform(), "Building3D");
  // Both roots start hidden. The nested names have to match the paths in FindParts, which hands
  // all four transforms to the model component.
  for (const char* view : {"InfoModelRoot", "UpgradeModelRoot"}) {
    engine::GameObject* root = Child(stage->transform(), view);
    Child(root->transform(), std::string(view) == "InfoModelRoot" ? "InfoBuildingModelRoot" : "UpgradeBuildingModelRoot");
    root->SetActive(false);
  }
  stage->AddComponent<InfoUI3D>();
  // The level table: a header row over a scrolled grid of pooled cells, fed by a bound view from
  // the window's "Context" and "Level".
  BuildLevelTable(pRoot->transform());
  // The building's current level: the row of the level under "Level" of the building under
  // "Context", filled into a context of its own whose labels show its power.
  engine::GameObject* current = Child(pRoot->transform(), "CurrentLevel");
  auto* currentContext = current->AddComponent<SceneModelContext>();
  auto* filler = current->AddComponent<UIModelContextFromKey>();
  filler->Key = "Level";
  filler->DataTransformType = UIModelContextFromKey::DataType::BuildingLevelData;
  filler->TargetContext = currentContext;
  engine::GameObject* currentPower = Child(current->transform(), "Power");
  auto* powerLabel = currentPower->AddComponent<UIModelLabelView>();
  powerLabel->Key = "Power";
  powerLabel->TextComponent = currentPower->AddComponent<engine::Text>();
  // A building not standing yet (one to repair) has no current level: then no power shows.
  auto* powerShown = Child(current->transform(), "PowerShown")->AddComponent<UIModelActiveView>();
  powerShown->Key = "Power";
  powerShown->KeyExistent = true;
  powerShown->Target = currentPower;
  currentPower->SetActive(false);
  engine::GameObject* buttons = Child(pRoot->transform(), "Buttons");
  for (const char* button : {"UpgradeButton", "UpgradeNowButton", "FreeFinishButton", "SpeedUpButton", "GachaButton", "DemolishButton",
                             "InfoToggle", "UpgradeToggle"}) {
    buttonwiring::AddButton(Child(buttons->transform(), button));
  }
  // The next level's requirement rows (the requirement panel's list), each with its go-to.
  engine::GameObject* requirements = Child(pRoot->transform(), REQUIREMENT_ROWS);
  engine::GameObject* requirementRow = Child(requirements->transform(), "Row");
  auto* requirementContext = requirementRow->AddComponent<SceneModelContext>();
  engine::GameObject* requirementGoTo = Child(requirementRow->transform(), REQUIREMENT_GO_TO_BUTTON);
  ProductionWindowActions::AddRequirementGoTo(requirementGoTo, requirementContext);
  // The window is searched for at tap time from the row's own parents. It cannot be captured here,
  // because the InfoUI component is not added until the end of BuildTemplate.
  buttonwiring::AddButton(requirementGoTo)
      ->onClick.AddPersistentListener(requirementContext, [](UIModelContextBase& pRow) {
        if (auto* window = pRow.gameObject()->GetComponentInParent<InfoUI>(true)) window->OnHandleRequirementButton(&pRow);
      });
  auto* requirementRows = requirements->AddComponent<UICollectionModelView>();
  requirementRows->Key = RequirementsUI::REQUIREMENTS_LIST_KEY;
  requirementRows->ItemTemplate = engine::Ref<UIModelContextBase>(requirementContext);
  // The next level's cost cells (the requirement panel's: each cost's icon and the amount owned
  // against the amount needed), its gold, and how long it takes.
  ResourcesForLocalCostsDisplayer::BuildCostCells(pRoot, COST_CELLS, "CostsList", nullptr, nullptr);
  ResourcesForLocalCostsDisplayer::BuildCostCells(pRoot, PREMIUM_COST_CELLS, "PremiumCostsList", nullptr, nullptr);
  shownvalues::ShownLabel(pRoot, UPGRADE_TIME_LABEL, "DurationText", false);
  engine::GameObject* destroy = Child(pRoot->transform(), "DestroyPromptRoot");
  for (const char* label : {"DestroyContentLabel", "DestroyTimeLabel", "DestroyNowCostLabel"}) {
    Child(destroy->transform(), label)->AddComponent<engine::Text>();
  }
  buttonwiring::AddButton(Child(destroy->transform(), "ConfirmButton"));
  buttonwiring::AddButton(Child(destroy->transform(), "DemolishNowButton"));
  // The prompt must start inactive: CloseWindow takes an active prompt as the thing to close.
  destroy->SetActive(false);
  pRoot->AddComponent<InfoUI>();
}

void InfoUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
  // The level details pop-up's content (a building's radial menu opens it): the building's level
  // table, from the pop-up's "Context" and "Level".
  if (engine::Resources::LoadTemplate(LEVEL_DETAILS_CONTENT) == nullptr) {
    engine::GameObject* content = engine::GameObject::CreateUI(LEVEL_DETAILS_CONTENT);
    // The content is a template for copies, so it is kept inactive and does not appear by itself.
    content->SetActive(false);
    auto* context = content->AddComponent<SceneModelContext>();
    content->AddComponent<VariableContentAsset>()->ModelContext = context;
    BuildLevelTable(content->transform());
    // Objects are normally destroyed with their scene; this keeps the template available after a
    // scene change.
    engine::DontDestroyOnLoad(content);
    engine::Resources::RegisterTemplate(LEVEL_DETAILS_CONTENT, content);
  }
}

SceneModelContext* InfoUI::Context() const { return gameObject() != nullptr ? gameObject()->GetComponent<SceneModelContext>() : nullptr; }

// Connects the members to the objects made by BuildTemplate. A name that is not found leaves an
// empty reference, which the code using it tests, so the matching part is skipped instead of
// failing. Setup calls this before RefreshUI, which needs the title, the panel and the model.
void InfoUI::FindParts() {
  Title = Named<TitleBar>(*this, "TitleBar");
  DestroyPromptRoot = NamedObject(*this, "DestroyPromptRoot");
  DestroyContentLabel = Named<engine::Text>(*this, "DestroyPromptRoot/DestroyContentLabel");
  DestroyTimeLabel = Named<engine::Text>(*this, "DestroyPromptRoot/DestroyTimeLabel");
  DestroyNowCostLabel = Named<engine::Text>(*this, "DestroyPromptRoot/DestroyNowCostLabel");
  buildingInfo = Named<InfoUIBuildingInfo>(*this, "BuildingInfo");
  if (InfoUIBuildingInfo* panel = buildingInfo.Get()) {
    panel->BuildingInfoRoot = NamedObject(*panel, "BuildingInfoRoot");
    panel->BuildingUpgradeRoot = NamedObject(*panel, "BuildingUpgradeRoot");
    panel->BuildingNameLabel = Named<MultiText>(*panel, "BuildingNameLabel");
    panel->BuildingDescriptionLabel = Named<engine::Text>(*panel, "BuildingDescriptionLabel");
    panel->BuildingLevelLabel = Named<MultiText>(*panel, "BuildingLevelLabel");
    panel->BuildingNextLevelLabel = Named<engine::Text>(*panel, "BuildingNextLevelLabel");
    panel->BuildingPowerLabel = Named<engine::Text>(*panel, "BuildingPowerLabel");
    panel->BuildingNextPowerLabel = Named<engine::Text>(*panel, "BuildingNextPowerLabel");
    panel->BuildingStatIcon = Named<engine::Image>(*panel, "BuildingStatIcon");
    panel->BuildingNextStatIcon = Named<engine::Image>(*panel, "BuildingNextStatIcon");
    panel->BuildingStatLabel = Named<engine::Text>(*panel, "BuildingStatLabel");
    panel->BuildingNextStatLabel = Named<engine::Text>(*panel, "BuildingNextStatLabel");
    panel->InfoModelContext = Named<SceneModelContext>(*panel, "InfoModelContext");
  }
  info3D = Named<InfoUI3D>(*this, "Building3D");
  if (InfoUI3D* model = info3D.Get()) {
    // These are paths from the model's own transform, so the inner roots are addressed through
    // their parent view.
    model->InfoModelRoot = model->transform()->Find("InfoModelRoot");
    model->UpgradeModelRoot = model->transform()->Find("UpgradeModelRoot");
    model->InfoBuildingModelRoot = model->transform()->Find("InfoModelRoot/InfoBuildingModelRoot");
    model->UpgradeBuildingModelRoot = model->transform()->Find("UpgradeModelRoot/UpgradeBuildingModelRoot");
  }
  // Created once and bound to this window's context; later set-ups reuse the same list object.
  if (!RequirementsList) RequirementsList = std::make_shared<BuildingUpgradeRequirementsUI>(Context());
}

void InfoUI::WireButtons() {
  // Setup can run more than once on the same window. Without this guard each run would add another
  // listener, and one tap would then start an action several times.
  if (buttonsWired) return;
  buttonsWired = true;
  // The toggle listeners hold a reference that can be tested instead of a bare this, so a tap
  // after the window is gone does nothing.
  const engine::Ref<InfoUI> self(this);
  using buttonwiring::WireMember;
  WireMember(*this, UPGRADE_BUTTON, &InfoUI::OnUpgradeClick);
  WireMember(*this, UPGRADE_NOW_BUTTON, &InfoUI::OnUpgradeNowClick);
  WireMember(*this, FREE_FINISH_BUTTON, &InfoUI::OnFinishForFree);
  WireMember(*this, DEMOLISH_BUTTON, &InfoUI::OnDemolishClicked);
  WireMember(*this, DEMOLISH_CONFIRM_BUTTON, &InfoUI::OnDemolishConfirmed);
  WireMember(*this, DEMOLISH_NOW_BUTTON, &InfoUI::OnDemolishNowConfirmed);
  WireMember(*this, SPEED_UP_BUTTON, &InfoUI::OpenSpeedup);
  WireMember(*this, GACHA_BUTTON, &InfoUI::OpenMercenaryGatcha);
  if (auto* button = Named<engine::Button>(*this, INFO_TOGGLE_BUTTON)) {
    button->onClick.AddListener([self] {
      if (InfoUI* window = self.Get()) window->ToggleUIState(false);
    });
  }
  if (auto* button = Named<engine::Button>(*this, UPGRADE_TOGGLE_BUTTON)) {
    button->onClick.AddListener([self] {
      if (InfoUI* window = self.Get()) window->ToggleUIState(true);
    });
  }
}

std::shared_ptr<const PlayerBaseSharedData> InfoUI::Base() const {
  // Gives null without a data center as well as when no base data is published. Callers treat both
  // as having no base.
  return dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
}

bool InfoUI::IsRepair() const {
  const auto base = Base();
  // A window opened on a slot has -1 as its building id, which matches no standing building, so it
  // counts as a repair. Missing base data counts as a repair too; after a false result Base() is
  // therefore known to exist.
  return !base || !base->HasBuildingWithUniqueId(buildingUid);
}

int32_t InfoUI::GetBuildingLevel() const {
  // The early return guards the next line, which uses Base() without a null test.
  if (IsRepair()) return 0;
  const auto building = Base()->GetBuilding(buildingUid);
  return building ? building->BuildingLevel() : 0;
}

const data::BuildingLevelData* InfoUI::GetNextLevelData() const {
  if (!buildingData) return nullptr;
  // A building at level 3 gives the row of level 4, while one that does not stand yet gives its
  // construction data. The result is null without a building row or without a further level, and
  // callers use null to mean that nothing can be upgraded.
  return IsRepair() ? buildingData->GetConstructionData() : buildingData->GetLevelData(GetBuildingLevel() + 1);
}

void InfoUI::Setup(InfoUIData& pData) {
  // Drops the subscription of an earlier set-up first, so that a reused window does not listen
  // twice.
  Unsubscribe();
  FindParts();
  WireButtons();
  // 1.
  idType = pData.IDType;
  // One of the two ids is taken from the data and the other becomes -1. Upgrade uses the slot for
  // construction and the building id for an upgrade, so they must not be mixed.
  buildingUid = idType == InfoUIData::IDInfoUIType::BuildingID ? pData.ID : -1;
  slotId = idType == InfoUIData::IDInfoUIType::SlotID ? static_cast<int32_t>(pData.ID) : -1;
  buildingType = pData.BuildingType;
  isInfoState = pData.IsInfoState;
  // Cleared on each set-up so that the first RefreshUI below leaves the level table alone;
  // DelayedStartup fills it later.
  hasRunDelayedStartup = false;
  if (engine::GameObject* destroy = DestroyPromptRoot.Get()) destroy->SetActive(false);
  // 3.
  buildingData.reset();
  if (const auto table = gameData() ? gameData()->Building() : nullptr) {
    // The type may name a building or a slot that takes one particular building. Any other value
    // leaves buildingData empty, and RefreshUI then returns without changing anything.
    const data::BuildingData* row = table->IsBuildingId(buildingType) ? table->GetBuildingByType(buildingType)
                                    : table->IsSingleBuildingSlot(buildingType) ? table->GetBuildingForUniqueSlot(buildingType)
                                                                                 : nullptr;
    // This shared pointer refers to the row but shares ownership of the whole table. The row stays
    // valid for as long as the window holds it, without being copied.
    if (row != nullptr) buildingData = std::shared_ptr<const data::BuildingData>(table, row);
  }
  // Records whether the building stood at opening. OnBaseDataChanged needs this to tell a building
  // that has vanished from one that was never built. It relies on buildingUid being set above.
  openedOnBuilding = idType == InfoUIData::IDInfoUIType::BuildingID && !IsRepair();
  // 4.
  if (freeFinishTrigger.made) freeFinishTrigger.made->Dispose();
  freeFinishTrigger.made = std::make_unique<TriggerTime>([self = engine::Ref<InfoUI>(this)] {
    if (InfoUI* window = self.Get()) window->RefreshUI();
  }, Service<library::IMainLoopUtility>());
  // 5.
  buildingLevel = GetBuildingLevel();
  RefreshUI();
  // 6.
  if (dataCenter()) {
    baseDataContainer = dataCenter()->GetDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY);
    // The delegate is kept in a member because unsubscribing has to pass the same one.
    baseListener = decltype(baseListener)::From(this, &InfoUI::OnBaseDataChanged);
    baseDataContainer->SubscribeOnDataChanged(baseListener);
  }
  // 7.
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  AshveldUI<InfoUIData>::Setup(pData);
}

void InfoUI::SetTableContext() {
  SceneModelContext* context = Context();
  // Without a row there is nothing to show, and the context keeps its earlier values.
  if (context == nullptr || !buildingData) return;
  GameUtil::SetLevelupTableContext(buildingLevel, Value::Record(buildingData), *context);
}

void InfoUI::DelayedStartup() {
  // Filling the table is put off until after opening. From here on the flag lets each RefreshUI
  // update the table as well.
  SetTableContext();
  hasRunDelayedStartup = true;
  AshveldUI<InfoUIData>::DelayedStartup();
}

void InfoUI::Unsubscribe() {
  if (!baseDataContainer) return;
  // The member is emptied before the call, so a repeated or nested Unsubscribe returns at once.
  // The local copy keeps the container alive until the call is done.
  const auto container = std::move(baseDataContainer);
  baseDataContainer.reset();
  container->UnsubscribeOnDataChanged(baseListener);
}

void InfoUI::TearDown() {
  // The trigger is stopped first, so no timed refresh reaches a window that has been torn down.
  if (freeFinishTrigger.made) freeFinishTrigger.made->Dispose();
  Unsubscribe();
  AshveldUI<InfoUIData>::TearDown();
}

void InfoUI::CloseWindow() {
  // Closing works in two steps while the demolish prompt is open: the first call hides the prompt
  // and the next closes the window. Code that wants the window itself closed has to hide the
  // prompt beforehand.
  if (engine::GameObject* destroy = DestroyPromptRoot.Get(); destroy != nullptr && destroy->activeSelf()) {
    destroy->SetActive(false);
    return;
  }
  AshveldUI<InfoUIData>::CloseWindow();
}

// Derives all shown state from the base data, the row and the isInfoState flag, and can be called
// at any time after FindParts. Some keys are written twice, with the later write meant to win, so
// the order of the steps is part of the result.
void InfoUI::RefreshUI() {
  SceneModelContext* context = Context();
  if (context == nullptr || !buildingData) return;
  const bool isRepair = IsRepair();
  // 1.
  const data::BuildingLevelData* next = GetNextLevelData();
  // Without a next level the info content is shown even when the upgrade view was asked for.
  const bool infoContent = isInfoState || next == nullptr;
  const bool moveable = buildingData->Moveable;
  // 2.
  const auto base = Base();
  const auto nextCompleted = base ? base->GetNextCompletedBuilding() : nullptr;
  // The remaining time is the upgrade's timestamp minus the current time: 1200 against 900 leaves
  // 300 seconds. It belongs to the building that completes next, which need not be this one;
  // isNext tells whether it is.
  const float remaining = nextCompleted ? nextCompleted->UpgradeTimestamp() - library::Time::Default().RealTime() : 0.0F;
  const float freeWait = GameUtil::GetTimeUntilFreeConstruction(remaining, gameData().get(), dataCenter().get());
  const bool isNext = nextCompleted && nextCompleted->UniqueId() == buildingUid;
  // 3.
  context->SetValue("ContentState", Value(std::string(infoContent ? "LevelInfoState" : "RequirementInfoState")));
  // For a highest level of 10 this is true while this building, still at level 9, is the next to
  // complete.
  context->SetValue("IsUpgradingToLevelMax", Value(isNext && nextCompleted->BuildingLevel() + 1 == buildingData->GetMaxLevel()));
  // 4.
  if (TitleBar* title = Title.Get()) {
    const char* text = infoContent ? "MENU_INFO" : isRepair ? "REPAIR_TEXT" : "UPGRADE_TEXT";
    title->SetData(GameText::Get(text), [self = engine::Ref<InfoUI>(this)] {
      if (InfoUI* window = self.Get()) window->CloseWindow();
    });
  }
  // 5.
  if (hasRunDelayedStartup) SetTableContext();
  // 6.
  InfoUIBuildingInfo* panel = buildingInfo.Get();
  // Shows the info view as the starting point. Step 7 replaces it with the upgrade view when a
  // standing building has a next level.
  if (panel != nullptr) panel->SetBuildingInfo(*buildingData, buildingLevel);
  // 7.
  if (next != nullptr) {
    const auto evaluator = Service<IConditionEvaluator>();
    // A missing evaluator counts as the condition being met, so its absence does not block the
    // buttons.
    const bool conditionMet = evaluator == nullptr || evaluator->EvaluateUpgrade(buildingType, next->LevelID, nullptr);
    const bool queueFree = GameUtil::IsConstructionQueueFree(gameData().get(), dataCenter().get());
    const auto& requirement = next->RequirementToUpgrade;
    const std::vector<data::Obtainable> costs = requirement ? requirement->GetCosts() : std::vector<data::Obtainable>{};
    const bool affordable = TransactionUtil::TestTransaction(costs, false);
    // Affordability is left out of these two states and enters only UpgradeRepairButtonState.
    // Costs are tested again on a tap, where a lack of premium currency leads to the bundle
    // window.
    context->SetValue("ButtonState", Value(std::string(State(queueFree && conditionMet))));
    context->SetValue("NowButtonState", Value(std::string(State(queueFree && conditionMet))));
    context->SetValue("UpgradeRepairButtonState",
                      Value(std::string(State(isRepair ? conditionMet && affordable : queueFree && conditionMet && affordable))));
    if (RequirementsList) {
      const auto manager = Service<IPlayerBaseManager>();
      RequirementsList->Setup(*buildingData, *next, manager ? manager->TryGetConstructedBuildingByUniqueID(buildingUid) : nullptr);
    }
    context->SetValue("CostList", ItemList(costs));
    context->SetValue("PremiumCostList", ItemList(requirement ? requirement->GetPremiumCosts() : std::vector<data::Obtainable>{}));
    context->SetValue("DurationText", Value(GameText::GetTimeStringFrom(requirement ? requirement->Duration : 0)));
    context->SetValue("Duration", Value(static_cast<int32_t>(requirement ? requirement->Duration : 0)));
    context->SetValue("Condition", Value(requirement ? requirement->Condition.value_or("") : std::string()));
    if (panel != nullptr) {
      if (isRepair) {
        panel->SetBuildingInfo(*buildingData, buildingLevel);
      } else {
        panel->SetBuildingUpgrade(*buildingData, buildingLevel);
      }
    }
  }
  // 8.
  if (InfoUI3D* model = info3D.Get()) model->SetBuildingInfo(*buildingData, buildingLevel);
  // 9.
  const bool running = isNext && remaining > 0.0F;
  if (running) {
    // Arranges a refresh for the moment the free finish becomes possible. With 300 seconds
    // remaining and a wait of 180, the buttons show SpeedUpState; after 180 seconds the trigger
    // calls RefreshUI, the wait is over, 120 seconds remain and FreeFinishState follows.
    if (freeWait > 0.0F && freeFinishTrigger.made) freeFinishTrigger.made->SetTrigger(freeWait);
    context->SetValue("ButtonState", Value(std::string(BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE)));
    context->SetValue("NowButtonState", Value(std::string(BUTTON_MODEL_VIEW_DISABLED_STATE_VALUE)));
  }
  // 10.
  const char* collection = isNext && freeWait > 0.0F ? "SpeedUpState"
                           : running                 ? "FreeFinishState"
                           : infoContent             ? (moveable ? "DestroyState" : "Default")
                           : isRepair                ? "RepairState"
                                                     : "UpgradeState";
  context->SetValue("ButtonCollectionState", Value(std::string(collection)));
  // 11.
  context->SetValue("ToggleButtonState", Value(std::string(infoContent ? (moveable ? "DestroyState" : "Default") : "UpgradeState")));
}

// Covers two cases. With a highest level of 10, the window closes when the building is at 9 and
// its upgrade completes next, or when it already stands at 10. It reads the stored buildingLevel,
// so that has to be updated first. True tells the caller that the window was asked to close and
// needs no refresh.
bool InfoUI::CloseWindowIfMaxLevel() {
  if (!buildingData) return false;
  const int32_t maxLevel = buildingData->GetMaxLevel();
  const auto base = Base();
  const auto nextCompleted = base ? base->GetNextCompletedBuilding() : nullptr;
  if ((nextCompleted && nextCompleted->UniqueId() == buildingUid && nextCompleted->BuildingLevel() + 1 == maxLevel) ||
      (!IsRepair() && buildingLevel == maxLevel)) {
    CloseWindow();
    return true;
  }
  return false;
}

void InfoUI::OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData) {
  // A notification that arrives while the window is not set up is ignored.
  if (!IsSetup()) return;
  // 1.
  if (idType == InfoUIData::IDInfoUIType::SlotID && pData) {
    const auto all = pData->GetAllBuildings();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (*it && (*it)->SlotId() == slotId) {
        CloseWindow();
        return;
      }
    }
  }
  // The building the window was opened for is gone: the window would turn into a construction
  // view for no slot, whose button builds on slot -1.
  if (openedOnBuilding && IsRepair()) {
    CloseWindow();
    return;
  }
  // 2.
  if (const auto table = gameData() ? gameData()->Building() : nullptr) {
    // The row is fetched again along with the table, so the window does not go on showing an older
    // table. An unknown type clears the row, which makes RefreshUI return early.
    const data::BuildingData* row = table->GetBuildingByType(buildingType);
    buildingData = row != nullptr ? std::shared_ptr<const data::BuildingData>(table, row) : nullptr;
  }
  // Must be updated before the highest-level test below, which compares the stored level.
  buildingLevel = GetBuildingLevel();
  // 3.
  if (CloseWindowIfMaxLevel()) return;
  // 4.
  RefreshUI();
}

void InfoUI::Prompt(const std::string& pTitle, const std::string& pContent) {
  // Without a window manager or a current stack the prompt is dropped silently.
  IWindowUIManager* windows = windowUIManager().get();
  IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<PromptUIData>(std::make_shared<PromptConfig>(PromptType::Normal, pTitle, pContent, true)));
}

// Runs the tests in a fixed order, namely next level, queue, condition and costs, and stops at the
// first that fails. pFail is called for missing costs only; the queue and the condition show
// prompts instead. The callbacks run before this method returns, which is why callers can capture
// this in them.
void InfoUI::CheckUpgradeRequirements(const std::vector<data::Obtainable>& pCosts, const std::function<void()>& pPass,
                                      const std::function<void()>& pFail, bool pCloseWindow) {
  // 1.
  const data::BuildingLevelData* next = GetNextLevelData();
  if (next == nullptr) return;
  // 2.
  if (!GameUtil::IsConstructionQueueFree(gameData().get(), dataCenter().get())) {
    Prompt(GameText::Get("REQUIREMENT_NEEDED_PROMPT_TITLE"), GameText::Get("REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING"));
    return;
  }
  // 3.
  const std::string condition = next->RequirementToUpgrade ? next->RequirementToUpgrade->Condition.value_or("") : std::string();
  const auto evaluator = Service<IConditionEvaluator>();
  // The level tested is the one to be reached: 1 for a building still to be built, whose stored
  // level is 0. An empty condition or a missing evaluator passes.
  if (!condition.empty() && evaluator != nullptr && !evaluator->EvaluateUpgrade(buildingType, buildingLevel + 1, nullptr)) {
    const auto row = gameData() ? gameData()->GetConditionData(condition) : nullptr;
    // The prompt needs the condition's row for its text. Without the row nothing is shown, but the
    // upgrade is still refused.
    if (row) Prompt(GameText::Get("BUILDING_CONDITION_FAILURE_TITLE"), ConditionGameData::GetLocalizedDescription(*row));
    return;
  }
  // 4.
  if (!TransactionUtil::TestTransaction(pCosts, false)) {
    if (pFail) pFail();
    return;
  }
  // 5.
  const engine::Ref<InfoUI> self(this);
  if (pPass) pPass();
  if (pCloseWindow && self.Get() != nullptr) CloseWindow();
}

void InfoUI::Upgrade(bool pInstant) {
  // A building that does not stand yet has no id, so it is constructed by type and slot; a
  // standing one is upgraded by its id. The costs are not tested here, so callers go through
  // CheckUpgradeRequirements first.
  if (IsRepair()) {
    if (const auto manager = Service<IPlayerBaseManager>()) manager->ConstructBuilding(buildingType, slotId, pInstant);
  } else if (const auto commands = Service<IBuildingCommands>()) {
    commands->UpgradeBuilding(buildingUid, pInstant);
  }
}

void InfoUI::OnUpgradeClick() {
  const data::BuildingLevelData* next = GetNextLevelData();
  if (next == nullptr) return;
  const auto costs = next->RequirementToUpgrade ? next->RequirementToUpgrade->GetCosts() : std::vector<data::Obtainable>{};
  // No fail action is passed, so a tap without enough resources changes nothing and the window
  // stays open. After a started upgrade the window closes.
  CheckUpgradeRequirements(costs, [this] { Upgrade(false); }, nullptr, true);
}

void InfoUI::OnUpgradeNowClick() {
  const data::BuildingLevelData* next = GetNextLevelData();
  if (next == nullptr) return;
  // The instant way is tested against the premium costs instead of the normal ones.
  const auto costs = next->RequirementToUpgrade ? next->RequirementToUpgrade->GetPremiumCosts() : std::vector<data::Obtainable>{};
  CheckUpgradeRequirements(
      costs, [this] { Upgrade(true); },
      [this] {
        // When the premium costs cannot be paid, the bundle window opens on top of this one.
        IWindowUIManager* windows = windowUIManager().get();
        if (IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr) {
          stack->OpenWindow(std::make_shared<BundleUIData>());
        }
      },
      false);
}

void InfoUI::OnDemolishClicked() {
  // Without data for the current level there is nothing to demolish, and the prompt does not open.
  const data::BuildingLevelData* level = buildingData ? buildingData->GetLevelData(buildingLevel) : nullptr;
  if (level == nullptr) return;
  if (engine::Text* label = DestroyContentLabel.Get()) {
    label->SetText(GameText::FormatGet("DEMOLISH_PROMPT_CONTENT", GameText::Get(PackageText(*buildingData, InfoUIBuildingInfo::NAME_KEY))));
  }
  if (engine::Text* label = DestroyTimeLabel.Get()) label->SetText(GameText::GetTimeStringFrom(level->DestructionSeconds));
  const auto* costs = level->GetDestructionCosts();
  if (engine::Text* label = DestroyNowCostLabel.Get(); label != nullptr && costs != nullptr && !costs->empty()) {
    // The format groups thousands and drops decimals, so 12500 reads as 12,500 with English
    // separators. Only the first cost is shown.
    label->SetText(library::StringFormat::Format("{0:N0}", costs->front().Amount));
  }
  SetActive(DestroyPromptRoot, true);
}

void InfoUI::OnDemolishConfirmed() {
  if (const auto manager = Service<IPlayerBaseManager>()) manager->DemolishBuilding(buildingUid, false);
  // The prompt is hidden before CloseWindow is called. With the prompt still active, CloseWindow
  // would hide just the prompt and leave the window open.
  SetActive(DestroyPromptRoot, false);
  CloseWindow();
}

void InfoUI::OnDemolishNowConfirmed() {
  const data::BuildingLevelData* level = buildingData ? buildingData->GetLevelData(buildingLevel) : nullptr;
  if (level == nullptr) return;
  std::vector<data::Obtainable> missing;
  // When the destruction costs cannot be paid, only the prompt is hidden: the building stays and
  // so does the window.
  if (!TransactionUtil::TestTransaction(level->GetDestructionCosts(), missing, true)) {
    SetActive(DestroyPromptRoot, false);
    return;
  }
  if (const auto manager = Service<IPlayerBaseManager>()) manager->DemolishBuilding(buildingUid, true);
  SetActive(DestroyPromptRoot, false);
  CloseWindow();
}

void InfoUI::OpenSpeedup() {
  IWindowUIManager* windows = windowUIManager().get();
  IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  // The building id tells the speed-up window which construction the items are for.
  stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(GameText::Get("SPEED_UP"), std::make_shared<SpeedUpTargetListDataProvider>(),
                                                             SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building, buildingUid));
}

void InfoUI::OpenMercenaryGatcha() {
  IWindowUIManager* windows = windowUIManager().get();
  IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<ItemsCarouselUIData>(GameText::Get("GACHA"), std::make_shared<GachaItemListDataProvider>()));
}

void InfoUI::OnFinishForFree() {
  // Only sends the command. The window changes when the base data does, through OnBaseDataChanged.
  if (const auto commands = Service<IBuildingCommands>()) commands->FinishFreeBuildingConstruction(buildingUid);
}

void InfoUI::OnHandleRequirementButton(UIModelContextBase* pRequirementContext) {
  ProductionWindowActions::HandleRequirementGoTo(pRequirementContext);
}

void InfoUI::ToggleUIState(bool pIsUpgradeState) {
  // Only the flag is stored; RefreshUI works out the view. Asking for the upgrade view at the
  // highest level therefore still shows the info content.
  isInfoState = !pIsUpgradeState;
  RefreshUI();
}

}  // namespace vyk::quillon
