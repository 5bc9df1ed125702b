/*
 * Builds and runs the research tree window: a template made in code, a setup that reads trees and
 * technologies from the game data, and handlers for taps on trees, nodes and node buttons. Setup
 * has to prepare the layout before SetTree runs, because SetTree takes node positions, sheet
 * height and lines from it. SetTree fills the node and line lists; afterwards the two data
 * listeners rewrite only the node contexts, through UpdateTechItem. Lists, rectangles and states
 * are looked up by object name on each use, so the names in BuildTemplate and the paths in List
 * and Rect must agree.
 */
#include "screens/economy/research/TechUI.h"

#include <initializer_list>
#include <utility>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "screens/economy/ShownValues.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/ITechManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/research/ResearchUI.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/OnDeviceBackKey.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A list with one inactive item template carrying a model context.
engine::GameObject* AddList(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* item = Child(list, "Item");
  item->AddComponent<SceneModelContext>();
  item->SetActive(false);
  list->AddComponent<UIArray>();
  return item;
}

void AddLabel(engine::GameObject* pItem, const char* pName, const char* pKey, bool pLocalize) {
  shownvalues::ShownLabel(pItem, pName, pKey, pLocalize);
}

void AddIcon(engine::GameObject* pItem, const char* pName, const char* pKey) { shownvalues::ShownIcon(pItem, pName, pKey); }

// Makes one child object per state and a view that picks the state named by the value under pKey.
// The state names must match the strings UpdateTechItem writes under that key, and pStates must
// hold at least one name, since the first becomes the default.
void AddStates(engine::GameObject* pItem, const char* pName, const char* pKey, std::initializer_list<const char*> pStates) {
  engine::GameObject* holder = Child(pItem, pName);
  auto* states = holder->AddComponent<StatefulObject>();
  for (const char* state : pStates) states->stateEntries.push_back({state, Child(holder, state)});
  states->defaultStateName = *pStates.begin();
  auto* view = holder->AddComponent<UIModelStateView>();
  view->Key = pKey;
  view->StateComponent = states;
}

// A tree button's or a node's name and icon, from its display package.
void AddDisplay(engine::GameObject* pItem) {
  AddLabel(pItem, TechUI::ITEM_NAME, "Display/LocNameReference", true);
  AddIcon(pItem, TechUI::ITEM_ICON, "Display/Icon");
}

// Returns a zero value when the context is null or the key is absent, so pFound is what tells a
// missing key from a stored 0.
template <class T>
T ReadKey(UIModelContextBase* pContext, const char* pKey, bool& pFound) {
  T value{};
  pFound = pContext != nullptr && pContext->SearchWithKey(pKey, value, true);
  return value;
}

}  // namespace

// Copies only the three fields set in the scene. The layout, the listeners and the subscribed and
// backKeyWired flags start at their defaults, so a clone never unregisters a subscription of its
// source and wires its own back key in its first Setup.
TechUI::TechUI(const TechUI& pOther)
    : engine::Cloneable<TechUI, AshveldUI<TechUIData>>(pOther),
      LineColors(pOther.LineColors),
      FallbackLineActiveColorRef(pOther.FallbackLineActiveColorRef),
      FallbackLineInactiveColorRef(pOther.FallbackLineInactiveColorRef) {}

// The registered callbacks are bound to this object, so they must be gone before it is, even if
// TearDown did not run.
TechUI::~TechUI() { Unsubscribe(); }

void TechUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  for (const char* list : {TREE_ITEMS, TREE_TABS}) {
    engine::GameObject* tree = AddList(pRoot, list);
    buttonwiring::AddButton(tree);
    AddDisplay(tree);
  }
  engine::GameObject* scroll = Child(pRoot, "TechTreeScrollRect");
  engine::GameObject* sheet = Child(scroll, TREE_ROOT);
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  scrollRect->SetContent(sheet->GetComponent<engine::RectTransform>());
  // The height here is only the starting one: SetTree replaces it with the shown tree's height and
  // leaves the width alone.
  sheet->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(LINES_WIDTH, TechTreeLayout::SHEET_HEIGHT));
  engine::GameObject* node = AddList(sheet, TECH_ITEMS);
  // The node list spans the sheet: a node's anchors are fractions of the sheet.
  UIUtils::FillParent(node->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>());
  buttonwiring::AddButton(node);
  node->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(NODE_WIDTH, NODE_HEIGHT));
  // The speed-up on the left of the node's lower half, the free finish on its right.
  const float buttonX = (NODE_WIDTH - 2.0F * NODE_BUTTON_WIDTH) / 6.0F + NODE_BUTTON_WIDTH * 0.5F;
  // With the present sizes buttonX is (220 - 192) / 6 + 48, about 52.67, which leaves equal gaps
  // of about 9.33 between the buttons and at both sides of the node. buttonY is -35 - 11 = -46, so
  // a 44 high button centred there reaches from -68 to -24, inside the node's lower edge at -70
  // and clear of its centre.
  const float buttonY = -NODE_HEIGHT * 0.25F - NODE_BUTTON_HEIGHT * 0.25F;
  for (const auto& [name, side] : {std::pair{NODE_SPEED_UP_BUTTON, -1.0F}, std::pair{NODE_FINISH_FREE_BUTTON, 1.0F}}) {
    engine::GameObject* button = Child(node, name);
    buttonwiring::AddButton(button);
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(engine::Vector2(side * buttonX, buttonY));
    rect->SetSizeDelta(engine::Vector2(NODE_BUTTON_WIDTH, NODE_BUTTON_HEIGHT));
  }
  AddDisplay(node);
  AddLabel(node, NODE_LEVEL, "TechLevelOfMaxLevel", false);
  AddStates(node, NODE_TECH_STATE, "TechState", {"Locked", "Unlocked", "Progress", "Mastered"});
  AddStates(node, NODE_RESEARCH_STATE, "ResearchState", {"NotResearching", "ResearchInProgress", "ResearchFinishFree"});
  engine::GameObject* lines = Child(sheet, LINES_ROOT);
  lines->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(LINES_WIDTH, TechTreeLayout::SHEET_HEIGHT));
  // The value under "LineState" is itself the icon's reference, so a line needs no state holder:
  // writing another value changes the picture.
  AddIcon(AddList(lines, TECH_LINKS), LINE_ICON, "LineState");
  auto* states = Child(pRoot, SCREEN_STATE)->AddComponent<StatefulObject>();
  for (const char* name : {SELECTION_STATE, VIEW_STATE}) states->stateEntries.push_back({name, Child(states->gameObject(), name)});
  pRoot->AddComponent<OnDeviceBackKey>();
  auto* window = pRoot->AddComponent<TechUI>();
  window->FallbackLineActiveColorRef = "TechLineActive";
  window->FallbackLineInactiveColorRef = "TechLineInactive";
}

// Only the builder is registered here; the object tree is made when the scene manager calls it.
void TechUI::RegisterScene() {
  engine::SceneManager::RegisterScene(TechUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(TechUIData::SCENE_NAME));
  });
}

// Tries the window's direct children first, then the sheet, then the lines rectangle.
// "TechTreeItems" is found at once, while "TechLinks" is found only under LinesRoot. The result is
// null when no such object exists or it carries no UIArray, and callers check for that.
UIArray* TechUI::List(const char* pName) const {
  engine::Transform* found = transform()->Find(pName);
  if (found == nullptr) {
    // The node and line lists sit on the sheet.
    for (const char* path : {"TechTreeScrollRect/TechTreeRoot/", "TechTreeScrollRect/TechTreeRoot/LinesRoot/"}) {
      found = transform()->Find(std::string(path) + pName);
      if (found != nullptr) break;
    }
  }
  return found != nullptr ? found->gameObject()->GetComponent<UIArray>() : nullptr;
}

StatefulObject* TechUI::ScreenState() const {
  engine::Transform* found = transform()->Find(SCREEN_STATE);
  return found != nullptr ? found->gameObject()->GetComponent<StatefulObject>() : nullptr;
}

// TREE_ROOT is the sheet itself; any other name is taken as a child of the sheet.
engine::RectTransform* TechUI::Rect(const char* pName) const {
  const std::string path = std::string(pName) == TREE_ROOT ? "TechTreeScrollRect/TechTreeRoot"
                                                          : "TechTreeScrollRect/TechTreeRoot/" + std::string(pName);
  engine::Transform* found = transform()->Find(path);
  return found != nullptr ? found->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// Either service can stay null when the container is absent or cannot resolve it. Without the
// evaluator each node shows "Locked"; without the tech manager the free finish does nothing.
void TechUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  techManager = container->TryResolve<ITechManager>();
}

void TechUI::Setup(TechUIData& pData) {
  // Has to come before techListener and baseListener are assigned again below, because
  // unregistering passes the stored callbacks.
  Unsubscribe();
  // The device back key acts as the title bar's back.
  if (auto* key = GetComponent<OnDeviceBackKey>(); key != nullptr && !backKeyWired) {
    backKeyWired = true;
    const engine::Ref<TechUI> self(this);
    key->OnDeviceBackKeyPressed.push_back([self] {
      if (TechUI* window = self.Get()) window->CloseOrBackTechUI();
    });
  }
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    title->SetData(GameText::Get("RESEARCH_CENTER_NAME"), [this] { CloseOrBackTechUI(); });
  }
  layout.Clear();
  techTrees.clear();
  // A missing tree table leaves both tree lists empty. A missing technology table still gives each
  // tree its button and tab, but prepares it with no technologies.
  const auto trees = gameData() ? gameData()->TechTrees() : nullptr;
  const auto techs = gameData() ? gameData()->Tech() : nullptr;
  engine::RectTransform* lines = Rect(LINES_ROOT);
  // The lines rectangle gives the measures for the line geometry, so the lines must later be
  // placed in this same rectangle. Without it the layout is prepared with 0 by 0.
  const float width = lines != nullptr ? lines->rect().width : 0.0F;
  const float height = lines != nullptr ? lines->rect().height : 0.0F;
  if (trees) {
    for (const data::TechTreeData& tree : trees->GetTechTrees()) {
      techTrees.push_back(tree);
      layout.Prepare(tree.TechType, techs ? techs->GetTechOfType(tree.TechType) : std::vector<const data::TechData*>{}, width,
                     height);
    }
  }
  if (UIArray* buttons = List(TREE_ITEMS)) {
    // A tree button carries its tree's number in its context, where TechTreeButtonClicked reads
    // it. The tabs below capture the number in their listener instead and go through
    // OnTechTreeClicked; both ways end in SetTree.
    buttons->MapData<data::TechTreeData, UIModelContextBase>(
        techTrees, [this](UIModelContextBase* pItem, const data::TechTreeData& pTree, int32_t) {
          if (pItem == nullptr) return;
          if (pTree.DisplayPackage) pItem->SetValues(&*pTree.DisplayPackage);
          pItem->SetValue("TechType", Value(pTree.TechType));
          buttonwiring::WireItemMember(*this, pItem, nullptr, &TechUI::TechTreeButtonClicked);
        });
  }
  if (UIArray* tabs = List(TREE_TABS)) {
    tabs->MapData<data::TechTreeData, UIModelContextBase>(
        techTrees, [this](UIModelContextBase* pItem, const data::TechTreeData& pTree, int32_t) {
          if (pItem == nullptr) return;
          if (pTree.DisplayPackage) pItem->SetValues(&*pTree.DisplayPackage);
          engine::Button* tab = buttonwiring::FindButton(pItem->transform(), nullptr);
          if (tab == nullptr) return;
          // Setup can run again over the same tab items. Without the removal an old listener would
          // stay and one press would also switch to the tree the item stood for earlier.
          tab->onClick.RemoveAllListeners();
          const engine::Ref<TechUI> self(this);
          tab->onClick.AddListener([self, type = pTree.TechType] {
            if (TechUI* window = self.Get()) window->OnTechTreeClicked(type);
          });
        });
  }
  // Set before the specific tree is opened below, because SetTree ends by switching to the tree
  // view and that has to be the last word.
  if (StatefulObject* states = ScreenState()) states->SetState(SELECTION_STATE);
  // Both callbacks are kept as members so that Unsubscribe can hand the data centre the same ones
  // that were registered.
  techListener = decltype(techListener)::From(this, &TechUI::OnTechDataChanged);
  baseListener = decltype(baseListener)::From(this, &TechUI::OnPlayerBaseDataChanged);
  if (dataCenter()) {
    subscribed = true;
    dataCenter()->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
    dataCenter()->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
    // Registration is followed by one direct call, so node items still present from an earlier
    // showing get current values without waiting for the next change.
    OnTechDataChanged(dataCenter()->GetData<TechSharedData>(TechSharedData::KEY));
  }
  // Needs the layouts prepared above; it fills the nodes and lines and leaves the selection state.
  if (pData.doesOpenToSpecificTechTree) SetTree(pData.initialTechTreeRef);
  AshveldUI<TechUIData>::Setup(pData);
}

void TechUI::TearDown() {
  Unsubscribe();
  // The layout was prepared with pointers to technology records, so it is emptied here and not
  // kept until the next Setup.
  layout.Clear();
  techTrees.clear();
  AshveldUI<TechUIData>::TearDown();
}

// May be called any number of times: Setup, TearDown and the destructor all do so, and the flag
// lets only the first call after a registration go on. The flag is cleared even when the data
// centre is already gone.
void TechUI::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (!dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
  dataCenter()->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
}

// Shows one tree by refilling the same two lists, so selecting another tree needs no clean-up
// first. The record, the display packages and the lists may each be missing; the parts that depend
// on them are then skipped or shown as not reached.
void TechUI::SetTree(int32_t pType) {
  currentTree = pType;
  // The sheet takes the tree's height first, then the view shows its top.
  if (engine::RectTransform* sheet = Rect(TREE_ROOT)) {
    sheet->SetSizeDelta(engine::Vector2(sheet->sizeDelta().x, layout.Height(pType)));
  }
  engine::Transform* scroll = transform()->Find("TechTreeScrollRect");
  if (auto* scrollRect = scroll != nullptr ? scroll->gameObject()->GetComponent<engine::ScrollRect>() : nullptr) {
    // 1 is the top of the content and 0 the bottom. Without this a newly chosen tree would open at
    // the scroll position of the one before.
    scrollRect->SetVerticalNormalizedPosition(1.0F);
  }
  const auto record = dataCenter() ? dataCenter()->GetData<TechSharedData>(TechSharedData::KEY) : nullptr;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  if (UIArray* nodes = List(TECH_ITEMS)) {
    nodes->MapData<const data::TechData*, UIModelContextBase>(
        layout.Techs(pType), [this, &record, &packages](UIModelContextBase* pItem, const data::TechData* const& pTech, int32_t) {
          if (pItem == nullptr || pTech == nullptr) return;
          pItem->SetValue(TECH_ID_KEY, Value(pTech->TechId));
          if (packages) pItem->SetValues(&packages->GetFromTechId(pTech->TechId));
          // The same method serves the first fill and later refreshes, so a node shows the same
          // values whichever way it was updated.
          UpdateTechItem(pTech->TechId, pItem, record.get());
          pItem->gameObject()->SetName(pTech->TechName.value_or(""));
          buttonwiring::WireItemMember(*this, pItem, nullptr, &TechUI::OnTechSelected);
          buttonwiring::WireItemMember(*this, pItem, NODE_SPEED_UP_BUTTON, &TechUI::OnSpeedUPClicked);
          buttonwiring::WireItemMember(*this, pItem, NODE_FINISH_FREE_BUTTON, &TechUI::OnFinishFreeClicked);
          const auto position = layout.Position(pTech->TechId);
          if (auto* rect = pItem->GetComponent<engine::RectTransform>(); rect != nullptr && position) {
            // Both anchors take the same point, so the node keeps its own size and does not
            // stretch with the sheet. On a sheet 1600 wide, a position of 0.25 across puts the
            // anchor 400 from the left edge.
            const engine::Vector2 anchor(position->first, position->second);
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
            rect->SetAnchoredPosition(engine::Vector2(0.0F, TechTreeLayout::NODE_OFFSET_Y));
          }
        });
  }
  // A requirement without a line (its technology stands in no tree prepared so far) is left out.
  std::vector<const TechTreeLayout::Requirement*> drawn;
  for (const auto& requirement : layout.Requirements(pType)) {
    if (requirement.line) drawn.push_back(&requirement);
  }
  // The fallback pair stands unless LineColors has an entry for this tree; with several entries
  // for one tree the first wins.
  std::string active = FallbackLineActiveColorRef;
  std::string inactive = FallbackLineInactiveColorRef;
  for (const TechLineColor& colors : LineColors) {
    if (colors.TechType == pType) {
      active = colors.ActiveColorRef;
      inactive = colors.InactiveColorRef;
      break;
    }
  }
  if (UIArray* links = List(TECH_LINKS)) {
    links->MapData<const TechTreeLayout::Requirement*, UIModelContextBase>(
        drawn, [&](UIModelContextBase* pItem, const TechTreeLayout::Requirement* const& pRequirement, int32_t) {
          if (pItem == nullptr) return;
          pItem->SetValue("LineActiveColor", Value(active));
          pItem->SetValue("LineInactiveColor", Value(inactive));
          // Without a record the requirement counts as not met. This is worked out only here: the
          // data listeners do not touch the lines, so a line keeps its icon until SetTree runs
          // again.
          const bool met = record && record->IsRequirementMet(pRequirement->required);
          pItem->SetValue("LineState", Value(std::string(met ? "TechActiveLineIcon" : "TechInactiveLineIcon")));
          // The pointer is known to be set, because only requirements with a line were put into
          // drawn.
          const TechLineGeometry& line = *pRequirement->line;
          if (auto* rect = pItem->GetComponent<engine::RectTransform>()) {
            // The length goes into the height and the width stays as the template has it, so an
            // unrotated line runs vertically and the angle turns it about the z axis.
            rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, line.length));
            rect->SetLocalRotation(engine::Quaternion::Euler(0.0F, 0.0F, line.angle));
            rect->SetAnchoredPosition(engine::Vector2(line.startX, line.startY));
          }
          pItem->gameObject()->SetName(std::to_string(pRequirement->required.TechId));
        });
  }
  if (StatefulObject* states = ScreenState()) states->SetState(VIEW_STATE);
}

// The order of the tests matters: a locked technology is "Locked" whatever its level, and level 0
// is "Unlocked" before the maximum is looked at. With a maximum of 10, level 3 gives "Progress"
// and level 10 gives "Mastered".
std::string TechUI::GetTechState(bool pIsUnlocked, int32_t pLevel, int32_t pMaxLevel) {
  if (!pIsUnlocked) return "Locked";
  if (pLevel == 0) return "Unlocked";
  return pLevel < pMaxLevel ? "Progress" : "Mastered";
}

std::string TechUI::GetResearchProgressState(const UserTechInfo* pNextCompleted) const {
  if (pNextCompleted == nullptr) return "NotResearching";
  // CompletionTime is a point on the RealTime clock, so the difference is the time left:
  // completion at 500 with the clock at 440 leaves 60.
  const float remaining = pNextCompleted->CompletionTime - library::Time::Default().RealTime();
  return GameUtil::IsResearchFinishableForFree(remaining, gameData().get(), dataCenter().get()) ? "ResearchFinishFree"
                                                                                                 : "ResearchInProgress";
}

void TechUI::UpdateTechItem(int32_t pTechID, UIModelContextBase* pTechContext, const TechSharedData* pData) {
  if (pTechContext == nullptr) return;
  const auto techs = gameData() ? gameData()->Tech() : nullptr;
  // HasUserTech is asked first; a technology without a user record counts as level 0.
  const auto record = pData != nullptr && pData->HasUserTech(pTechID) ? pData->GetUserTech(pTechID) : nullptr;
  const int32_t level = record ? record->Level : 0;
  const int32_t max = techs ? techs->GetMaxLevel(pTechID) : 0;
  const data::TechData* tech = techs ? techs->GetTech(pTechID) : nullptr;
  // Both sets of conditions must hold: the technology requirements against the record, and the
  // conditions of level 1 through the evaluator. A missing record, table row or evaluator gives
  // "Locked".
  const bool unlocked = tech != nullptr && pData != nullptr && pData->AreRequirementsMet(tech->UnlockTechConditions) &&
                        conditionEvaluator && conditionEvaluator->EvaluateResearch(pTechID, 1, nullptr);
  pTechContext->SetValue("TechLevel", Value(level));
  pTechContext->SetValue("TechMaxLevel", Value(max));
  pTechContext->SetValue("TechLevelOfMaxLevel", Value(GameText::FormatGet("DIVIDE_SYMBOL", level, max)));
  pTechContext->SetValue("TechState", Value(GetTechState(unlocked, level, max)));
  float remaining = 0.0F;
  float total = 0.0F;
  std::string state = "NotResearching";
  const auto next = pData != nullptr ? pData->GetNextCompletedTech() : nullptr;
  // Only the research that completes next is shown as running, so at most one technology has a
  // state other than "NotResearching".
  if (next && next->TechId == pTechID) {
    remaining = next->CompletionTime - library::Time::Default().RealTime();
    // The record holds the level reached so far, and the research leads to the one above it: at
    // level 3 the total time comes from the row of level 4. A missing row gives a total of 0.
    const data::TechLevelData* row = techs ? techs->GetTechLevel(pTechID, next->Level + 1) : nullptr;
    total = row != nullptr ? static_cast<float>(row->DurationCost) : 0.0F;
    state = GetResearchProgressState(next.get());
  }
  pTechContext->SetValue("ResearchState", Value(state));
  // Written for idle nodes too, with 0 and 0, so that a finished research does not leave its old
  // countdown in the context.
  pTechContext->SetValue("ResearchTimeRemaining", Value::Record(std::make_shared<library::ElapsedTime>(total, remaining)));
}

// Refreshes the items in place without mapping the list again, so positions and button wiring
// stay. A null record is allowed and shows the nodes as locked at level 0; items that hold no
// technology id are passed over.
void TechUI::OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData) {
  UIArray* nodes = List(TECH_ITEMS);
  if (nodes == nullptr) return;
  for (UIModelContextBase* item : nodes->GetItems<UIModelContextBase>()) {
    bool found = false;
    const int32_t id = ReadKey<int32_t>(item, TECH_ID_KEY, found);
    if (found) UpdateTechItem(id, item, pData.get());
  }
}

// The base data passed in is not read. The nodes are worked out again from the current technology
// record, which also asks the condition evaluator again.
void TechUI::OnPlayerBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>&) {
  OnTechDataChanged(dataCenter() ? dataCenter()->GetData<TechSharedData>(TechSharedData::KEY) : nullptr);
}

void TechUI::TechTreeButtonClicked(UIModelContextBase* pContext) {
  Value type;
  if (pContext == nullptr || !pContext->SearchWithKey("TechType", type, true)) return;
  // The button's display data names the tree's type; the button's own item holds its number,
  // which is taken as it is (read as text it would be hashed like a name and show no tree).
  int32_t number = 0;
  if (type.IsNumber() && type.TryConvertTo(number)) {
    SetTree(number);
    return;
  }
  std::string name;
  // Text is taken as a type name and turned into the tree's number; a value that is neither number
  // nor text changes nothing.
  if (type.TryConvertTo(name)) SetTree(TechGameData::GetTechIDFromName(name));
}

void TechUI::OnTechSelected(UIModelContextBase* pContext) {
  int32_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey(TECH_ID_KEY, id, false)) return;
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  // The window gets only the technology's id. With no window stack the tap has no effect.
  if (stack != nullptr) stack->OpenWindow(std::make_shared<ResearchUIData>(id));
}

void TechUI::OnSpeedUPClicked(UIModelContextBase* pContext) {
  int32_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey(TECH_ID_KEY, id, true)) return;
  ProductionWindowActions::OpenSpeedUps(windowUIManager().get(), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research, id);
}

void TechUI::OnFinishFreeClicked(UIModelContextBase* pContext) {
  int32_t id = 0;
  if (pContext == nullptr || !pContext->SearchWithKey(TECH_ID_KEY, id, true) || !techManager) return;
  // Nothing is redrawn here: the node changes when the technology record's listener runs.
  techManager->FinishTechForFree(id);
}

void TechUI::CloseOrBackTechUI() {
  StatefulObject* states = ScreenState();
  const auto* current = states != nullptr ? states->GetCurrentState() : nullptr;
  // A missing state holder or no current state is treated like the selection, so back can still
  // close the window.
  if (current == nullptr || current->StateName == SELECTION_STATE) {
    CloseWindow();
    return;
  }
  // Only the state changes. The lists and currentTree keep the last tree until SetTree runs again.
  states->SetState(SELECTION_STATE);
}

}  // namespace vyk::quillon
