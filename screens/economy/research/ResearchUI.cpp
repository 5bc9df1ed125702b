/*
 * Builds the research window's object tree and connects its buttons to the object that carries out
 * the research steps. Setup creates a requirement panel and a ResearchUISteps for the selected
 * technology, and the click handlers and LateUpdate only forward to those steps. The steps hold a
 * plain pointer to the panel, which the window owns, so EndSteps takes both down together and runs
 * before each new Setup. The template's child names and the lookups here share the same constants,
 * so a path must change in both uses at once.
 */
#include "screens/economy/research/ResearchUI.h"

#include "app/services/IStoreGenericManager.h"
#include "base/ui/InfoTableScene.h"
#include "economy/research/TechManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTimeViews.h"
#include "screens/economy/ShownValues.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/TechLevelTable.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/input/OnDeviceBackKey.h"

namespace vyk::quillon {

// Covers a window destroyed without TearDown; after a TearDown both pointers are already empty and
// this does nothing.
ResearchUI::~ResearchUI() { EndSteps(); }

void ResearchUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* panel = engine::GameObject::CreateUI(REQUIREMENTS);
  panel->transform()->SetParent(pRoot->transform(), false);
  // The panel gets a context of its own, which RequirementsContext later finds; the requirement
  // and cost lists are read from it and not from the root's context.
  panel->AddComponent<SceneModelContext>();
  ProductionWindowActions::BuildRequirementRows<ResearchUI>(panel);
  ResourcesForLocalCostsDisplayer::BuildCostCells(panel, COSTS, "CostsList", nullptr, nullptr);
  ResourcesForLocalCostsDisplayer::BuildCostCells(panel, PREMIUM_COSTS, "PremiumCostsList", nullptr, nullptr);
  BuildTechnology(pRoot);
  AddLevelTable(pRoot);
  engine::GameObject* buttons = engine::GameObject::CreateUI("Buttons");
  buttons->transform()->SetParent(pRoot->transform(), false);
  for (const char* path : {RESEARCH_BUTTON, RESEARCH_NOW_BUTTON, SPEED_UP_BUTTON, FINISH_FREE_BUTTON, GACHA_BUTTON}) {
    // The constants are full paths because the wiring looks buttons up from the window's root.
    // Here the object is made directly under "Buttons", so the prefix is cut: "Buttons/X" becomes
    // "X". A path without that prefix would lose its first eight characters.
    const std::string_view name = std::string_view(path).substr(std::string_view("Buttons/").size());
    engine::GameObject* button = engine::GameObject::CreateUI(std::string(name));
    button->transform()->SetParent(buttons->transform(), false);
    buttonwiring::AddButton(button);
  }
  pRoot->AddComponent<OnDeviceBackKey>();
  pRoot->AddComponent<ResearchUI>();
}

// Builds the labels and icons for the selected technology, each tied to a context key. Only the
// name is localized from a reference; the other labels show their text as written to the context.
void ResearchUI::BuildTechnology(engine::GameObject* pRoot) {
  engine::GameObject* technology = engine::GameObject::CreateUI(TECHNOLOGY);
  technology->transform()->SetParent(pRoot->transform(), false);
  const auto child = [technology](const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(technology->transform(), false);
    return object;
  };
  const auto label = [technology](const char* pName, const char* pKey, bool pLocalize) {
    shownvalues::ShownLabel(technology, pName, pKey, pLocalize);
  };
  const auto icon = [technology](const char* pName, const char* pKey) { shownvalues::ShownIcon(technology, pName, pKey); };
  label(TECH_NAME, "Display/LocNameReference", true);
  icon(TECH_ICON, "Display/Icon");
  label(TECH_LEVEL, "TechLevelOfMaxLevel", false);
  label(TECH_NEXT_LEVEL, "TechNextLevel", false);
  label(TECH_DESCRIPTION, "techDescription", false);
  label(TECH_CURRENT_DESCRIPTION, "currentTechDescription", false);
  label(TECH_REQUIRED_TIME, "TechRequiredTime", false);
  label(TECH_PREMIUM_COST, "TechPremiumCost", false);
  icon(TECH_PREMIUM_COST_ICON, "TechPremiunCostIcon");
  label(TECH_PROGRESS, "ResearchProgressText", false);
  engine::GameObject* state = child(TECH_STATE);
  auto* states = state->AddComponent<StatefulObject>();
  // Each face is registered under its own name, and the "TechState" value picks among them, so
  // these four names must match the values written to that key. "Locked" is the default.
  for (const char* name : {"Locked", "Unlocked", "Progress", "Mastered"}) {
    engine::GameObject* face = engine::GameObject::CreateUI(name);
    face->transform()->SetParent(state->transform(), false);
    states->stateEntries.push_back({name, face});
  }
  states->defaultStateName = "Locked";
  auto* stateView = state->AddComponent<UIModelStateView>();
  stateView->Key = "TechState";
  stateView->StateComponent = states;
}

// Builds the per-level table: the cells serve as templates for the two columns, and the view at
// the end ties the table to the context.
TechLevelTable* ResearchUI::AddLevelTable(engine::GameObject* pRoot) {
  engine::GameObject* levels = engine::GameObject::CreateUI(LEVEL_TABLE);
  levels->transform()->SetParent(pRoot->transform(), false);
  // The header row over the scrolled grid of cells: a level cell and a boost cell per level.
  const infotable::TableParts parts = infotable::BuildTableParts(levels);
  SceneModelContext* levelCell = infotable::BuildValueCell(levels, "LevelCell");
  SceneModelContext* boostCell = infotable::BuildBoostCell(levels, "BoostCell");
  auto* table = levels->AddComponent<TechLevelTable>();
  infotable::AssignParts(*table, parts);
  auto* column = levels->AddComponent<TechLevelColumn>();
  column->columnRef = LEVEL_COLUMN;
  column->header = LEVEL_HEADER;
  column->cellTemplate = levelCell;
  // The boosts each level gives, one column per boost kind, shown when a level has one.
  auto* boosts = levels->AddComponent<TechBoostColumn>();
  boosts->columnRef = BOOST_COLUMN;
  boosts->order = 1;
  boosts->columnBehavoir = InfoColumnBehavoir::ShowIfHasValue;
  boosts->cellTemplate = boostCell;
  auto* view = levels->AddComponent<UIModelInfoTableView>();
  view->Key = "Context";
  view->LevelKey = "Level";
  view->Table = table;
  return table;
}

// Null when the window has no level table, so callers have to test the result.
TechLevelTable* ResearchUI::LevelTable() const {
  engine::Transform* found = transform()->Find(LEVEL_TABLE);
  return found != nullptr ? found->gameObject()->GetComponent<TechLevelTable>() : nullptr;
}

UIModelContextBase* ResearchUI::ModelContext() const { return GetComponent<UIModelContextBase>(); }

UIModelContextBase* ResearchUI::RequirementsContext() const {
  engine::Transform* panel = transform()->Find(REQUIREMENTS);
  return panel != nullptr ? panel->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// Services are looked up with TryResolve, so the window still opens when one is not bound; without
// a container these three members stay as they were.
void ResearchUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  techManager = container->TryResolve<TechManager>();
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  storeManager = container->TryResolve<IStoreGenericManager>();
}

void ResearchUI::WireButtons() {
  // Setup can run more than once on the same window, and a second pass would append another
  // back-key handler, so wiring happens once.
  if (buttonsWired) return;
  buttonsWired = true;
  buttonwiring::WireMember(*this, RESEARCH_BUTTON, &ResearchUI::OnResearchClicked);
  buttonwiring::WireMember(*this, RESEARCH_NOW_BUTTON, &ResearchUI::OnResearchNowClicked);
  buttonwiring::WireMember(*this, SPEED_UP_BUTTON, &ResearchUI::OnSpeedUPClicked);
  buttonwiring::WireMember(*this, FINISH_FREE_BUTTON, &ResearchUI::OnFinishFreeClicked);
  buttonwiring::WireMember(*this, GACHA_BUTTON, &ResearchUI::OpenMercenaryGatcha);
  // The device back key closes the window.
  const engine::Ref<ResearchUI> self(this);
  if (auto* key = GetComponent<OnDeviceBackKey>()) {
    key->OnDeviceBackKeyPressed.push_back([self] {
      if (ResearchUI* window = self.Get()) window->CloseWindow();
    });
  }
}

void ResearchUI::Setup(ResearchUIData& pData) {
  // The previous steps still point at the old panel, so they must end before the panel is replaced
  // below.
  EndSteps();
  WireButtons();
  requirementsUI = std::make_unique<ResearchRequirementsUI>(RequirementsContext());
  requirementsUI->QueueBusyResearchingDisplayPackageName = QueueBusyResearchingDisplayPackageName;
  ResearchUISteps::Services services{dataCenter(), gameData(), conditionEvaluator, windowUIManager(), storeManager, nullptr};
  // A fresh steps object is made for every Setup, so no state carries over from the technology
  // shown before.
  steps = std::make_unique<ResearchUISteps>(pData.SelectedTechID, std::move(services), ResearchUISteps::ActionsOf(techManager));
  // The context and the panel are handed over before the steps' own Setup, which otherwise would
  // start without them. The base set-up follows once the steps are ready.
  steps->ModelContext = ModelContext();
  steps->requirementsUI = requirementsUI.get();
  steps->Setup();
  AshveldUI::Setup(pData);
}

// Both tear-downs run while both objects still exist, and the steps are freed before the panel
// they point to. Either pointer may be empty, so repeated calls do no harm.
void ResearchUI::EndSteps() {
  if (steps) steps->TearDown();
  if (requirementsUI) requirementsUI->TearDown();
  steps.reset();
  requirementsUI.reset();
}

void ResearchUI::TearDown() {
  EndSteps();
  AshveldUI::TearDown();
}

// Does nothing before the first Setup or after a tear-down, when there are no steps.
void ResearchUI::LateUpdate() {
  if (steps) steps->LateUpdate();
}

// The buttons stay wired after the steps have ended, so this handler and those below test for them
// and ignore a late click.
void ResearchUI::OnResearchClicked() {
  if (steps) steps->OnResearchClicked();
}
void ResearchUI::OnResearchNowClicked() {
  if (steps) steps->OnResearchNowClicked();
}
void ResearchUI::OnSpeedUPClicked() {
  if (steps) steps->OnSpeedUPClicked();
}
void ResearchUI::OnFinishFreeClicked() {
  if (steps) steps->OnFinishFreeClicked();
}
// Not one of the buttons bound in WireButtons; the given row context is passed on unchecked, null
// included.
void ResearchUI::OnHandleRequirementButton(UIModelContextBase* pRequirementContext) {
  if (steps) steps->OnHandleRequirementButton(pRequirementContext);
}
void ResearchUI::OpenMercenaryGatcha() {
  if (steps) steps->OpenMercenaryGatcha();
}

}  // namespace vyk::quillon
