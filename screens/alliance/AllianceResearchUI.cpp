/*
 * Drives the alliance research window: it builds the scene's objects in code, maps the alliance's
 * researches to rows, and lets the player select one, propose contributions and rearrange the
 * rows. Data comes in through OnAllianceChanged, which hands each research to MapResearchData;
 * selecting a row or changing its proposals ends in Refresh, which runs the same mapping again on
 * the current record. OrderTracker keeps the player's order beside the server's, and CloseWindow
 * sends a changed one. The window and its contribution panel count proposals in separate trackers.
 * Setup has to find the scene's parts by name before values are written to them.
 */
#include "screens/alliance/AllianceResearchUI.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGamePrompts.h"
#include "binding/views/BoundStates.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/ITransactionTester.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceResearchContributionHandler.h"
#include "base/ui/InfoTableScene.h"
#include "screens/alliance/AllianceResearchTable.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/layout/AssignedOrderVHLayout.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {
using SharedCallback = library::DataContainer<AllianceSharedData>::Callback;

// The share of pWhole that pPart covers, held within 0 and 1. A zero pWhole gives 0 instead of a
// division by zero, so 300 of 400 is 0.75, 500 of 400 is 1, and 5 of 0 is 0.
float Fraction(double pPart, double pWhole) {
  if (pWhole == 0.0) return 0.0F;
  return static_cast<float>(std::clamp(pPart / pWhole, 0.0, 1.0));
}

// The record sits one level down: the item's "Obtainable" is a dictionary of display values, and
// the record is its CONTEXT_ID entry. Null when either step finds nothing, which ReadCostItem
// treats as a missing value.
std::shared_ptr<data::Obtainable> ObtainableOf(UIModelContextBase& pItem) {
  library::ValueDictionaryPtr display;
  if (!pItem.SearchWithKey("Obtainable", display, false) || !display) return nullptr;
  const Value* context = display->TryGet(UIModelContextBase::CONTEXT_ID);
  return context != nullptr ? context->AsRecord<data::Obtainable>() : nullptr;
}

// A label of the row showing its key's value.
void BoundLabel(engine::GameObject* pRow, const char* pKey) {
  engine::GameObject* holder = alliancescene::Child(pRow, pKey);
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  label->TextComponent = holder->AddComponent<engine::Text>();
}

// A label of the row named pName showing the text its key pKey names.
void NamedLabel(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = alliancescene::Child(pRow, pName);
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  label->TextComponent = holder->AddComponent<engine::Text>();
}

// A picture of the row named pName showing the sprite its key pKey names; it takes no taps, so a
// press on it reaches the row.
void BoundIcon(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = alliancescene::Child(pRow, pName);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  auto* image = holder->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  view->ImageComponent = image;
}

// A label of the row showing its key's value (as a game amount with pAmount); it takes no taps,
// so a press on it reaches the row.
void ValueLabel(engine::GameObject* pRow, const char* pKey, bool pAmount) {
  engine::GameObject* holder = alliancescene::Child(pRow, pKey);
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  if (pAmount) label->TextFormat = "{#0}";
  label->TextComponent = holder->AddComponent<engine::Text>();
  label->TextComponent->SetRaycastTarget(false);
}

// Where the window's lists and panel stand, around the screen's middle (the window's origin is
// the screen's lower-left corner), inside the frame along the screen's edges where the window
// layer puts the controls no builder placed: the research column left of the middle, the
// contribution panel right of it, apart, so that neither covers the other's controls.
constexpr float COLUMN_WIDTH = 480;
constexpr float COLUMN_HEIGHT = 720;
// The two columns are centred 380 to either side of the middle and reach 240 each way, so their
// inner edges stand 140 from the middle and a gap of 280 stays between them. Raising COLUMN_WIDTH
// to 760 would make them touch.
constexpr float COLUMN_X = 380;
constexpr float COLUMN_Y = -40;
// A research row: as high as a finger-sized control and a margin; its order controls at its
// right end, clear of its own middle, where a tap selects it.
constexpr float ROW_HEIGHT = 56;
constexpr float ROW_SPACING = 8;
constexpr float CONTROL_SIDE = 44;
// Offsets from the row's centre. With a side of 44 the up control covers 138 to 182 and the down
// control 188 to 232, which leaves 6 between them and keeps both inside the row's half width of
// 240.
constexpr float UP_X = 160;
constexpr float DOWN_X = 210;

engine::Vector2 ScreenMiddle() {
  return {static_cast<float>(engine::Screen::width()) * 0.5F, static_cast<float>(engine::Screen::height()) * 0.5F};
}

// Sets a part's rectangle: its centre's place in its parent's rectangle and its size.
void Place(engine::GameObject* pObject, engine::Vector2 pCentre, engine::Vector2 pSize) {
  auto* rect = dynamic_cast<engine::RectTransform*>(pObject->transform());
  // An object whose transform is not a RectTransform has no rectangle to set and is left as it is.
  if (rect == nullptr) return;
  rect->SetSizeDelta(pSize);
  rect->SetAnchoredPosition(pCentre);
}

// The three values both contribution buttons read; false when one is missing.
bool ReadCostItem(UIModelContextBase* pItem, std::shared_ptr<data::Obtainable>& pObtainable, int32_t& pIndex,
                  float& pIncrement) {
  // On false the output arguments may already be partly written, so callers must not use them
  // then.
  if (pItem == nullptr) return false;
  pObtainable = ObtainableOf(*pItem);
  return pObtainable && pItem->SearchWithKey("IndexId", pIndex, false) &&
         pItem->SearchWithKey("PointsIncrement", pIncrement, false);
}
}  // namespace

// --- order --------------------------------------------------------------------------------------

void AllianceResearchUI::OrderTracker::UpdateChild(AssignedOrderChild* pChild, int32_t pResearchId, int32_t pServerOrder,
                                                   bool pAdoptServerOrder) {
  // A research seen for the first time takes the server's order as its local one. For a known
  // research the server's order is always recorded, but the local order follows it only with
  // pAdoptServerOrder; otherwise a data change in the middle of the player's reordering would undo
  // the moves. If the player moved a research from 0 to 1 and the server still says 0, the local
  // order stays 1 and the difference remains visible to IsLocalOrderDifferent.
  if (KeyItemDictionary.contains(pResearchId)) {
    KeyItemDictionary.insert_or_assign(pResearchId, engine::Ref<AssignedOrderChild>(pChild));
    InitalKeyOrderDictionary.insert_or_assign(pResearchId, pServerOrder);
    if (pAdoptServerOrder) KeyOrderDictionary.insert_or_assign(pResearchId, pServerOrder);
  } else {
    KeyItemDictionary.insert_or_assign(pResearchId, engine::Ref<AssignedOrderChild>(pChild));
    KeyOrderDictionary.insert_or_assign(pResearchId, pServerOrder);
    InitalKeyOrderDictionary.insert_or_assign(pResearchId, pServerOrder);
  }
  // Read back after the maps are updated, so the row gets the order that won, local or server.
  if (pChild != nullptr) pChild->SetListIndex(LocalOrder(pResearchId));
}

// -1 stands for a research that has no order here.
int32_t AllianceResearchUI::OrderTracker::LocalOrder(int32_t pResearchId) const {
  const auto found = KeyOrderDictionary.find(pResearchId);
  return found == KeyOrderDictionary.end() ? -1 : found->second;
}

void AllianceResearchUI::OrderTracker::ShiftOrderUp(int32_t pResearchId) {
  if (!KeyOrderDictionary.contains(pResearchId)) return;
  const int32_t order = LocalOrder(pResearchId);
  // The research at order 0 is already first and stays there.
  if (order - 1 >= 0) Swap(pResearchId, order, order - 1);
}

void AllianceResearchUI::OrderTracker::ShiftOrderDown(int32_t pResearchId) {
  if (!KeyOrderDictionary.contains(pResearchId)) return;
  const int32_t order = LocalOrder(pResearchId);
  // The last place is size - 1: among three researches, order 2 stops here because 3 < 3 is false.
  // The sum is done in 64 bits so that adding 1 cannot overflow.
  if (static_cast<int64_t>(order) + 1 < static_cast<int64_t>(KeyOrderDictionary.size())) Swap(pResearchId, order, order + 1);
}

void AllianceResearchUI::OrderTracker::Swap(int32_t pResearchId, int32_t pOrder, int32_t pTargetOrder) {
  int32_t other = -1;
  // The neighbour has to be looked up before the first ChangeOrder. Afterwards two researches
  // would hold pTargetOrder, and the search could return the one just moved. With A at 0 and B at
  // 1, moving A down finds B first, then sets A to 1 and B to 0. If no research holds the target
  // order, only pResearchId changes.
  const bool found = GetIDFromOrder(pTargetOrder, other);
  ChangeOrder(pResearchId, pTargetOrder);
  if (found) ChangeOrder(other, pOrder);
}

// Searches by value, as the map is keyed by research id. The first match wins, and pResearchId is
// set to -1 when there is none.
bool AllianceResearchUI::OrderTracker::GetIDFromOrder(int32_t pOrder, int32_t& pResearchId) const {
  for (const auto& [id, order] : KeyOrderDictionary) {
    if (order == pOrder) {
      pResearchId = id;
      return true;
    }
  }
  pResearchId = -1;
  return false;
}

void AllianceResearchUI::OrderTracker::ChangeOrder(int32_t pResearchId, int32_t pOrder) {
  const auto child = KeyItemDictionary.find(pResearchId);
  if (child != KeyItemDictionary.end()) {
    // The row may be gone by now, so the reference is checked; the order is recorded below either
    // way.
    if (AssignedOrderChild* live = child->second.Get()) live->SetListIndex(pOrder);
  }
  KeyOrderDictionary.insert_or_assign(pResearchId, pOrder);
}

// Compares each local order with the one last received from the server. Moving a research up and
// then down again therefore counts as no difference, and an empty tracker has none.
bool AllianceResearchUI::OrderTracker::IsLocalOrderDifferent() const {
  for (const auto& [id, order] : KeyOrderDictionary) {
    const auto server = InitalKeyOrderDictionary.find(id);
    if (server == InitalKeyOrderDictionary.end() || server->second != order) return true;
  }
  return false;
}

// Turns the map round, from research id to order into order to research id, the form
// SetAllianceResearchOrder is given. When two researches share an order, the first one met keeps
// it. The result is a member that is rebuilt on each call, so the reference shows the state of the
// latest call.
const library::OrderedMap<int32_t, int32_t>& AllianceResearchUI::OrderTracker::GetOrderMap() {
  orderKeyDictionary.clear();
  for (const auto& [id, order] : KeyOrderDictionary) {
    if (!orderKeyDictionary.contains(order)) orderKeyDictionary.insert_or_assign(order, id);
  }
  return orderKeyDictionary;
}

void AllianceResearchUI::OrderTracker::Clear() {
  KeyItemDictionary.clear();
  KeyOrderDictionary.clear();
  InitalKeyOrderDictionary.clear();
}

// --- scene ------------------------------------------------------------------------------------------

void AllianceResearchUI::BuildTemplate(engine::GameObject* pRoot) {
  // The child names given here are the ones Setup, MapResearchData and the panel code look up
  // through Part and Wire, and the label keys are the ones the mapping code writes. Renaming
  // either has to be done on both sides.
  pRoot->AddComponent<AllianceResearchUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  for (const char* name : {"ClearButton", "ContributeButton", "ConfirmOrderButton", "OrderingOnButton", "OrderingOffButton"}) {
    buttonwiring::AddButton(Child(pRoot, name));
  }
  // Whether the window is in ordering mode ("OrderState"), each state shown by its own object.
  AddBoundStates(pRoot, "OrderState", "OrderState", {"OrderingInactive", "OrderingActive"});
  // Whether a research is chosen ("SelectedState").
  AddBoundStates(pRoot, "SelectedState", "SelectedState", {"NoneSelected", "ResearchSelected"});
  engine::GameObject* list = Child(pRoot, "ResearchItemArray");
  const engine::Vector2 middle = ScreenMiddle();
  Place(list, {middle.x - COLUMN_X, middle.y + COLUMN_Y}, {COLUMN_WIDTH, COLUMN_HEIGHT});
  engine::GameObject* item = Child(list, "ResearchItem");
  // The pattern for the rows, kept inactive so that it does not appear as a row of its own. The
  // cost items below are treated the same way.
  item->SetActive(false);
  item->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(item);
  // OrderTracker sets this component's list index, and the layout on the list places the row by
  // it.
  item->AddComponent<AssignedOrderChild>();
  // Each row a row's height below the one before (the column gives it its width).
  auto* rowSize = item->AddComponent<engine::LayoutElement>();
  rowSize->SetMinHeight(ROW_HEIGHT);
  rowSize->SetPreferredHeight(ROW_HEIGHT);
  engine::GameObject* up = Child(item, "UpButton");
  buttonwiring::AddButton(up);
  Place(up, {UP_X, 0}, {CONTROL_SIDE, CONTROL_SIDE});
  engine::GameObject* down = Child(item, "DownButton");
  buttonwiring::AddButton(down);
  Place(down, {DOWN_X, 0}, {CONTROL_SIDE, CONTROL_SIDE});
  // The research's level and its maximum, where its level stands ("LevelState") and whether it
  // is the chosen one ("SelectedState").
  // The research's name and picture, as its display package names them.
  NamedLabel(item, "Name", "LocNameReference");
  BoundIcon(item, "Icon", "Icon");
  for (const char* key : {"Level", "MaxLevel"}) BoundLabel(item, key);
  // What the next level needs in points, and what it brings.
  ValueLabel(item, "TotalPointsRequiredToLevelUp", false);
  ValueLabel(item, "NextLevelDesc", false);
  // The state names must match the strings MapResearchData writes to "LevelState" and
  // "SelectedState".
  AddBoundStates(item, "LevelState", "LevelState", {"Zero", "Progress", "Max"});
  AddBoundStates(item, "SelectedState", "SelectedState", {"Default", "Selected"});
  list->AddComponent<UIArray>();
  // The items stand in the research order: each item's list index is its research's order.
  auto* column = list->AddComponent<AssignedOrderVerticalLayout>();
  column->childForceExpandHeight = false;
  column->spacing = ROW_SPACING;
  engine::GameObject* costs = Child(pRoot, "CostItemArray");
  engine::GameObject* cost = Child(costs, "CostItem");
  cost->SetActive(false);
  cost->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(Child(cost, "AddButton"));
  buttonwiring::AddButton(Child(cost, "RemoveButton"));
  // What the cost is (its obtainable's name and picture) and what the player's proposals to it add
  // up to.
  NamedLabel(cost, "Name", "Display/LocNameReference");
  BoundIcon(cost, "Icon", "Display/Icon");
  for (const char* key : {"ProposedContribution", "ProposedPoints"}) BoundLabel(cost, key);
  // What one contribution takes and earns, and the alliance's points toward the item of those it
  // needs.
  for (const char* key : {"ContributionAmount", "BasePoints"}) ValueLabel(cost, key, true);
  for (const char* key : {"PointsPerContribution", "MaxPoints"}) ValueLabel(cost, key, false);
  costs->AddComponent<UIArray>();
  // The selected research's level table: a level column and its boost columns.
  engine::GameObject* levels = Child(pRoot, LEVEL_TABLE);
  // The header row over the scrolled grid of cells: a level cell and a boost cell per level.
  const infotable::TableParts parts = infotable::BuildTableParts(levels);
  SceneModelContext* levelCell = infotable::BuildValueCell(levels, "LevelCell");
  SceneModelContext* boostCell = infotable::BuildBoostCell(levels, "BoostCell");
  auto* table = levels->AddComponent<AllianceResearchTable>();
  infotable::AssignParts(*table, parts);
  table->DisplayContext = Child(levels, "Display")->AddComponent<SceneModelContext>();
  auto* levelColumn = levels->AddComponent<AllianceResearchLevelColumn>();
  levelColumn->columnRef = LEVEL_COLUMN;
  levelColumn->header = "LEVEL_TEXT";
  levelColumn->cellTemplate = levelCell;
  auto* boostColumn = levels->AddComponent<AllianceResearchBoostColumn>();
  boostColumn->columnRef = BOOST_COLUMN;
  boostColumn->order = 1;
  boostColumn->columnBehavoir = InfoColumnBehavoir::ShowIfHasValue;
  boostColumn->cellTemplate = boostCell;
  // The contribution panel of the selected research: its own proposals, one "ContributeButton"
  // per cost row, "SendButton" sends them. Shown only while a research is selected.
  // It stands beside the research column: its rows from its top down, one a row's height below
  // the other (the list lays them so), each row's button at its right end; the send button at
  // its foot.
  engine::GameObject* panel = Child(pRoot, CONTRIBUTION_PANEL);
  // The panel has to start inactive: its handler looks up the research when it is enabled, and no
  // research is chosen yet. ShowContributionPanel fills in the id and then activates it.
  panel->SetActive(false);
  Place(panel, {middle.x + COLUMN_X, middle.y + COLUMN_Y}, {COLUMN_WIDTH, COLUMN_HEIGHT});
  auto* panelContext = panel->AddComponent<SceneModelContext>();
  engine::GameObject* panelCosts = Child(panel, "ContributionsCollection");
  Place(panelCosts, {0, 0}, {COLUMN_WIDTH, COLUMN_HEIGHT});
  engine::GameObject* panelCost = Child(panelCosts, "ContributionItem");
  panelCost->SetActive(false);
  // (720 - 56) / 2 puts the row's centre 332 above the panel's, so its upper edge lies at 360, the
  // panel's own. The send button below uses the same distance downwards.
  Place(panelCost, {0, (COLUMN_HEIGHT - ROW_HEIGHT) * 0.5F}, {COLUMN_WIDTH, ROW_HEIGHT});
  panelCost->AddComponent<SceneModelContext>();
  engine::GameObject* contribute = Child(panelCost, "ContributeButton");
  buttonwiring::AddButton(contribute);
  Place(contribute, {DOWN_X, 0}, {CONTROL_SIDE, CONTROL_SIDE});
  NamedLabel(panelCost, "Name", "Display/LocNameReference");
  BoundIcon(panelCost, "Icon", "Display/Icon");
  for (const char* key : {"ProposedContribution", "ProposedPoints"}) BoundLabel(panelCost, key);
  for (const char* key : {"ContributionAmount", "BasePoints"}) ValueLabel(panelCost, key, true);
  for (const char* key : {"PointsPerContribution", "MaxPoints"}) ValueLabel(panelCost, key, false);
  auto* panelList = panelCosts->AddComponent<UIArray>();
  engine::GameObject* send = Child(panel, "SendButton");
  buttonwiring::AddButton(send);
  Place(send, {0, (ROW_HEIGHT - COLUMN_HEIGHT) * 0.5F}, {COLUMN_WIDTH * 0.5F, ROW_HEIGHT});
  // The selected research's level and what its next level needs in points.
  ValueLabel(panel, "Level", false);
  ValueLabel(panel, "TotalPointsRequiredToLevelUp", false);
  auto* handler = panel->AddComponent<AllianceResearchContributionHandler>();
  // Both references point inside the panel's own subtree, which lets the handler's copy
  // constructor remap them when the panel is copied.
  handler->Context = panelContext;
  handler->ContributionsCollection = panelList;
}

AllianceResearchTable* AllianceResearchUI::LevelTable() const { return Part<AllianceResearchTable>(transform(), LEVEL_TABLE); }

AllianceResearchContributionHandler* AllianceResearchUI::ContributionPanel() const {
  return Part<AllianceResearchContributionHandler>(transform(), CONTRIBUTION_PANEL);
}

void AllianceResearchUI::ShowContributionPanel(UIModelContextBase* pItem) {
  AllianceResearchContributionHandler* handler = ContributionPanel();
  if (handler == nullptr) return;
  int32_t id = 0;
  int32_t level = 0;
  float required = 0.0F;
  // All three values must be on the item. A null item, or one that lacks any of them, hides the
  // panel.
  const bool shown = pItem != nullptr && pItem->SearchWithKey("ID", id, false) && pItem->SearchWithKey("Level", level, false) &&
                     pItem->SearchWithKey("TotalPointsRequiredToLevelUp", required, false);
  // The panel keeps its proposals while the same research at the same level stays selected.
  if (shown && handler->gameObject()->activeSelf() && id == panelResearch && level == panelLevel) return;
  // Switched off first even when it is to be shown again, so that SetActive(true) below is a real
  // change and runs the handler's OnEnable for the new research.
  handler->gameObject()->SetActive(false);
  panelResearch = shown ? id : -1;
  panelLevel = shown ? level : -1;
  if (!shown) return;
  UIModelContextBase* context = handler->Context.Get();
  if (context == nullptr) return;
  // Values of the research shown before are dropped, then the new ones are written. This and
  // SetResearchID must come before the activation, because OnEnable looks the research up by that
  // id and the handler would otherwise still use its cached one.
  context->ClearValues();
  context->SetValue("ID", Value(id));
  context->SetValue("Level", Value(level));
  context->SetValue("TotalPointsRequiredToLevelUp", Value(required));
  handler->SetResearchID(id);
  handler->gameObject()->SetActive(true);  // takes the services and the research
  // OnEnable sets the tracker's research only when the alliance record has it, so it is set here
  // in any case. Proposals made for the previous research or level are then discarded.
  handler->GetContributionTracker().SetCurrent(id, level);
  handler->GetContributionTracker().ClearContributions();
  std::vector<library::ValueDictionaryPtr> items;
  library::ValueListPtr costList;
  if (pItem->SearchWithKey("CostList", costList, false) && costList) {
    // Entries that are not dictionaries are passed over.
    for (const Value& entry : *costList) {
      if (entry.AsDictionary()) items.push_back(entry.AsDictionary());
    }
  }
  if (UIArray* list = handler->ContributionsCollection.Get()) {
    engine::Ref<AllianceResearchContributionHandler> panel(handler);
    list->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        items, [panel](UIModelContextBase* pCost, const library::ValueDictionaryPtr& pEntry, int32_t) {
          if (pCost == nullptr) return;
          // The item may have been mapped to another cost before; clearing it keeps that entry's
          // keys from showing through where the new entry has none.
          pCost->ClearValues();
          for (const auto& [key, value] : *pEntry) pCost->SetValue(key, value);
          engine::Ref<UIModelContextBase> cost(pCost);
          Wire(pCost->transform(), "ContributeButton", [panel, cost] {
            if (auto* live = panel.Get()) live->Contribute(cost.Get());
          });
        });
  }
  // Comes after the proposals are cleared, so the panel opens with an empty "CurrentContributions"
  // and a fill made up of what the server already counts.
  handler->UpdateResearchContributions();
  engine::Ref<AllianceResearchContributionHandler> panel(handler);
  Wire(handler->transform(), "SendButton", [this, panel] {
    if (auto* live = panel.Get()) SendPanelContributions(*live);
  });
}

// Sends the panel's proposals for its current research and starts over at none. Only the panel's
// tracker is touched; the window's own proposals go out through OnContributeClicked.
void AllianceResearchUI::SendPanelContributions(AllianceResearchContributionHandler& pPanel) {
  ContributionTracker& tracker = pPanel.GetContributionTracker();
  const auto& proposals = *tracker.GetContributionsMap();
  if (!tracker.HasCurrentResearch() || proposals.empty()) return;  // nothing to send
  if (allianceManager) {
    // The manager is given a copy of the map, because proposals refers to the tracker's own, which
    // is cleared right after.
    allianceManager->ContributeToAllianceResearch(tracker.CurrentResearchID(), library::OrderedMap<int32_t, int32_t>(proposals));
  }
  tracker.ClearContributions();
  pPanel.UpdateResearchContributions();
}

void AllianceResearchUI::RegisterScene() {
  engine::SceneManager::RegisterScene(AllianceResearchUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceResearchUIData::SCENE_NAME));
  });
}

// --- window -------------------------------------------------------------------------------------

void AllianceResearchUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  allianceManager = container->TryResolve<AllianceManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
  transactionTester = container->TryResolve<ITransactionTester>();
  prompts = container->TryResolve<IGamePrompts>();
}

void AllianceResearchUI::Setup(AllianceResearchUIData& pData) {
  // The parts are looked up first, since SetNoneSelected and SetOrderingState further down write
  // through Context and the lists.
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  Context = gameObject()->GetComponent<UIModelContextBase>();
  ResearchItemArray = Part<UIArray>(root, "ResearchItemArray");
  CostItemArray = Part<UIArray>(root, "CostItemArray");
  Wire(root, "ClearButton", [this] { OnClearContributionClicked(); });
  Wire(root, "ContributeButton", [this] { OnContributeClicked(); });
  Wire(root, "ConfirmOrderButton", [this] { ConfirmResearchOrder(); });
  Wire(root, "OrderingOnButton", [this] { SetOrderingState(true); });
  Wire(root, "OrderingOffButton", [this] { SetOrderingState(false); });
  // 1.-3.
  contributionTracker.Init(gameData(), dataCenter());
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ALLIANCE_RESEARCH_TITLE"), [this] { CloseWindow(); });
  isResearchReordered = false;
  SetNoneSelected();
  SetOrderingState(false);
  // 4.-5. The base set-up comes before the first mapping here, so that a player without an
  // alliance closes a window that is fully open.
  AshveldUI::Setup(pData);
  // Comes last because OnAllianceChanged may call CloseWindow, which needs the window set up.
  Subscribe(true);
}

void AllianceResearchUI::Subscribe(bool pOn) {
  // Asking for the state already in force does nothing, so a repeated call cannot register the
  // callback twice. Without a data centre the flag stays as it was, and a later call can still
  // subscribe.
  if (!dataCenter() || subscribed == pOn) return;
  // Built from the same object and method for both directions, so that unregistering names the
  // callback that was registered.
  const auto callback = SharedCallback::From(this, &AllianceResearchUI::OnAllianceChanged);
  subscribed = pOn;
  if (pOn) {
    GameUtil::RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback, true, dataCenter().get());
  } else {
    GameUtil::UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, callback, dataCenter().get());
  }
}

void AllianceResearchUI::TearDown() {
  // The callback is bound to this window, so it is removed before the base class takes the window
  // down.
  Subscribe(false);
  AshveldUI::TearDown();
}

void AllianceResearchUI::CloseWindow() {
  // Reordering needs no explicit confirmation to be kept: closing sends a changed order too,
  // without a prompt when the permission is lacking. The close in OnAllianceChanged for a player
  // without an alliance also passes through here.
  CheckAndSendResearchOrder(false);
  AshveldUI::CloseWindow();
}

// Runs the whole mapping again on the record already held, to show changes made locally, such as a
// new selection or proposal. It does nothing while the alliance record has no container.
void AllianceResearchUI::Refresh() {
  if (!dataCenter() || !dataCenter()->FindContainer(AllianceSharedData::KEY)) return;
  OnAllianceChanged(dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY));
}

void AllianceResearchUI::OnAllianceChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  if (!pData || !pData->MyAllianceInfo()) {
    CloseWindow();
    return;
  }
  allianceResearchData = pData->GetAllianceResearchList();
  // The mapping below dereferences each entry, so null ones are removed first.
  std::erase(allianceResearchData, nullptr);
  // Decided once, before any row is mapped. UpdateChild changes the compared orders row by row, so
  // asking again during the loop could give some rows the server's order and leave others with the
  // player's.
  adoptServerOrder = !orderTracker.IsLocalOrderDifferent();
  if (UIArray* list = ResearchItemArray.Get()) {
    list->MapData<std::shared_ptr<AllianceResearchData>, UIModelContextBase>(
        allianceResearchData, [this](UIModelContextBase* pItem, const std::shared_ptr<AllianceResearchData>& pResearch, int32_t pIndex) {
          MapResearchData(pItem, *pResearch, pIndex);
        });
  }
}

void AllianceResearchUI::MapResearchData(UIModelContextBase* pItem, const AllianceResearchData& pResearch, int32_t) {
  if (pItem == nullptr) return;
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  const data::AllianceResearch* row = alliance ? alliance->GetAllianceResearch(pResearch.Id) : nullptr;
  // Written before the check below, so that even a row without game data carries its id.
  pItem->SetValue("ID", Value(pResearch.Id));
  if (row == nullptr) {
    Debug::LogWarning("Alliance", "Alliance research " + std::to_string(pResearch.Id) + " is not in the game data.");
    return;
  }
  // 1.-2.
  const int32_t level = pResearch.Level;
  const int32_t maxLevel = AllianceGameData::GetMaxLevel(*row);
  std::vector<data::AllianceResearchCostTarget> targets;
  float required = 0.0F;
  // Costs are looked up for the level being worked toward: at level 3 of 5 those of level 4. At
  // the maximum there is no such level, so targets stays empty and required stays 0.
  if (level < maxLevel) {
    if (const auto* found = alliance->GetAllianceResearchCostTargets(pResearch.Id, level + 1)) targets = *found;
    for (const auto& target : targets) {
      // The requirement is the sum over all cost targets, so 100 and 250 need 350. Without a data
      // centre the boosts cannot be applied and the plain value counts, or 0 for a missing one.
      required += dataCenter() ? BoostableUtil::GetValue(target.AllianceBoostedPointsRequired, *dataCenter())
                               : (target.AllianceBoostedPointsRequired ? target.AllianceBoostedPointsRequired->Value : 0.0F);
    }
  }
  // 3.-5.
  const int64_t serverPoints = pResearch.GetTotalPoints();
  const int64_t proposedPoints = contributionTracker.GetTotalAdditionalPointsForCost(pResearch.Id);
  const bool selected = hasCurrentResearch && pResearch.Id == currentResearch;
  // Done on each mapping, since it also ties the research to the row object that now shows it.
  orderTracker.UpdateChild(pItem->gameObject()->GetComponent<AssignedOrderChild>(), pResearch.Id, pResearch.SortOrder,
                           adoptServerOrder);
  // 6.
  GameUtil::SetLevelupTableContext(level, Value::Record(std::shared_ptr<const data::AllianceResearch>(alliance, row)), *pItem);
  // The row type's simple name, as the level tables read it.
  pItem->SetValue("DataType", Value(std::string(RESEARCH_DATA_TYPE)));
  pItem->SetValue("TotalPointsRequiredToLevelUp", Value(required));
  pItem->SetValue("LevelsRemaining", Value(maxLevel - level));
  pItem->SetValue("MaxLevel", Value(maxLevel));
  // Level 0 is tested first, then the maximum: with a maximum of 5, level 0 is "Zero", 1 to 4 are
  // "Progress", and 5 or more is "Max".
  pItem->SetValue("LevelState", Value(std::string(level == 0 ? "Zero" : (level >= maxLevel ? "Max" : "Progress"))));
  pItem->SetValue("IsMaxLevel", Value(level >= maxLevel));
  if (auto packages = gameData()->DisplayPackages()) {
    // The package's values go straight into the row under their own keys, which is where its name
    // and icon views find them. Entries without a value are skipped.
    for (const auto& [key, value] : packages->GetFromAllianceResearchId(pResearch.Id).contents) {
      if (value) pItem->SetValue(std::string(key), Value(*value));
    }
  }
  if (level > 0) {
    const auto* levelData = AllianceGameData::GetLevelData(*row, level);
    pItem->SetValue("ThisLevelDesc", Value(levelData ? GetLevelDescription(*levelData) : std::string()));
  }
  if (level < maxLevel) {
    pItem->SetValue("NextLevel", Value(level + 1));
    const auto* levelData = AllianceGameData::GetLevelData(*row, level + 1);
    pItem->SetValue("NextLevelDesc", Value(levelData ? GetLevelDescription(*levelData) : std::string()));
  }
  // 7.
  const bool atMax = level >= maxLevel;
  // "PointsIncrement" covers the server's points plus the proposed ones, not the proposals alone:
  // 200 server points and 100 proposed out of 400 give a base of 0.5 and an increment of 0.75. At
  // the maximum level required is 0, so the base is set to 1 directly instead of coming out as 0.
  pItem->SetValue("PointsBase", Value(atMax ? 1.0F : Fraction(static_cast<double>(serverPoints), required)));
  pItem->SetValue("PointsIncrement",
                  Value(atMax ? 0.0F : Fraction(static_cast<double>(serverPoints) + static_cast<double>(proposedPoints), required)));
  const library::ValueListPtr costList = GetCostContextListForResearch(pResearch, targets);
  pItem->SetValue("CostList", Value(costList));
  // The window has a single cost list, so only the selected research may fill it; otherwise each
  // row mapped would replace the costs of the one before.
  if (selected) MapCostItems(costList);
  pItem->SetValue("IsSelected", Value(selected));
  pItem->SetValue("SelectedState", Value(std::string(selected ? "Selected" : "Default")));
  engine::Ref<UIModelContextBase> item(pItem);
  if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
    // Rows are mapped again on each refresh. Without this the listeners would pile up, and a
    // single click would run OnResearchItemClicked several times, selecting and unselecting in
    // turn.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, item] { OnResearchItemClicked(item.Get()); });
  }
  Wire(pItem->transform(), "UpButton", [this, item] { ShiftOrderUp(item.Get()); });
  Wire(pItem->transform(), "DownButton", [this, item] { ShiftOrderDown(item.Get()); });
  // 8.
  if (selected) SetSelected(pResearch.Id, level, pItem);
}

// Builds one dictionary per cost target, the values a cost item shows and its buttons read.
// Without game data or a data centre the result is an empty list, not null.
library::ValueListPtr AllianceResearchUI::GetCostContextListForResearch(
    const AllianceResearchData& pResearch, const std::vector<data::AllianceResearchCostTarget>& pCostTargets) {
  auto list = std::make_shared<library::ValueList>();
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  if (!alliance || !dataCenter()) return list;
  // The price of a contribution depends on the player's level, which is used to pick the cost
  // record below.
  const auto playerLevel =
      static_cast<int32_t>(PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *gameData(), *dataCenter()));
  const auto packages = gameData()->DisplayPackages();
  for (size_t i = 0; i < pCostTargets.size(); ++i) {
    // The index is the target's position in pCostTargets, and the tracker counts by it. It is
    // stored as "IndexId" so that it holds even when an earlier target is skipped: if the second
    // of three has no cost record, the entries carry 0 and 2.
    const auto index = static_cast<int32_t>(i);
    const auto& target = pCostTargets[i];
    const int64_t serverPoints = pResearch.GetPointsForIndex(index);
    const int64_t proposedPoints = contributionTracker.GetAdditionalPointsForCostIndex(pResearch.Id, index);
    const float required = BoostableUtil::GetValue(target.AllianceBoostedPointsRequired, *dataCenter());
    const auto* cost = alliance->GetAllianceResearchCost(target.CostId, playerLevel);
    if (cost == nullptr || !cost->Obtainable) {
      Debug::LogWarning("Alliance", "No alliance research cost " + std::to_string(target.CostId) + " at level " + std::to_string(playerLevel) + ".");
      continue;
    }
    const data::Obtainable& one = *cost->Obtainable;
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("IndexId", Value(index));
    // Wrapped with its display values; ObtainableOf takes the record out again when a button is
    // pressed.
    entry->insert_or_assign("Obtainable",
                            Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(one), true,
                                                                       dataCenter().get(), gameData().get())));
    entry->insert_or_assign("BasePoints", Value(serverPoints));
    entry->insert_or_assign("MaxPoints", Value(required));
    entry->insert_or_assign("ProposedPoints", Value(proposedPoints));
    entry->insert_or_assign("ContributionAmount", Value(one.Amount));
    entry->insert_or_assign("PointsPerContribution", Value(BoostableUtil::GetValue(cost->PlayerBoostedPointContribution, *dataCenter())));
    static const data::DisplayPackageData noPackage;
    // Without packages an empty one is used, so "Display" is present on the entry in either case.
    entry->insert_or_assign("Display", UIModelContextBase::RawContents(packages ? packages->GetFromObtainable(one.Type, one.SubType) : noPackage));
    entry->insert_or_assign("PointsBase", Value(Fraction(static_cast<double>(serverPoints), required)));
    // The proposals are the tracker's research's: the cost items of any other research have none.
    const bool proposedHere = contributionTracker.HasCurrentResearch() && contributionTracker.CurrentResearchID() == pResearch.Id;
    const int32_t proposedCount = proposedHere ? contributionTracker.GetContributionsForIndex(index) : 0;
    entry->insert_or_assign("ProposedContribution", Value(one.Amount * proposedCount));
    // Tests the price of a single contribution, not of all that are proposed. The full sum is
    // tested when another one is added. Without a tester nothing counts as affordable.
    entry->insert_or_assign("CanAfford", Value(transactionTester && transactionTester->TestTransaction({one}, false)));
    entry->insert_or_assign("PointsIncrement",
                            Value(Fraction(static_cast<double>(serverPoints) + static_cast<double>(proposedPoints), required)));
    list->push_back(Value(entry));
  }
  return list;
}

std::string AllianceResearchUI::GetLevelDescription(const data::AllianceResearchLevelData& pLevelData) const {
  // The text names the player boosts only; the level table's boost column lists the alliance
  // boosts as well.
  return TurnBoostListIntoString(pLevelData.GetPlayerBoosts());
}

std::string AllianceResearchUI::TurnBoostListIntoString(const std::vector<data::Boost>& pBoosts) const {
  // Shared by all calls and emptied for each boost, which relies on this being called from one
  // thread at a time.
  static library::OrderedMap<std::string, std::string> wildcardDictionary;
  std::string text;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  for (const auto& boost : pBoosts) {
    wildcardDictionary.clear();
    const std::string additive = GameText::GetAmountStringOf(boost.additive);
    // percent is a fraction, so 0.05 is shown as 5.
    const std::string percentage = GameText::GetAmountStringOf(static_cast<double>(boost.percent) * 100.0);
    wildcardDictionary.insert_or_assign("{Boost:Additive}", additive);
    wildcardDictionary.insert_or_assign("{Boost:Percentage}", percentage);
    wildcardDictionary.insert_or_assign("{Boost:AdditiveShowOperation}",
                                        std::string(boost.additive > 0 ? positiveOperation : negativeOperation) + additive);
    wildcardDictionary.insert_or_assign("{Boost:PercentShowOperation}",
                                        std::string(boost.percent > 0 ? positiveOperation : negativeOperation) + percentage);
    if (!packages) continue;
    const std::string id = packages->GetFromBoostId(boost.id).Get("LocDescriptionReference");
    const std::string line = GameText::GetSubstitution(id, wildcardDictionary);
    // A boost without text adds no line, and the line break goes in only between lines. Three
    // boosts of which the second has no text give two lines with no gap.
    if (line.empty()) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

// --- selection ----------------------------------------------------------------------------------

void AllianceResearchUI::SetSelected(int32_t pResearchId, int32_t pLevel, UIModelContextBase* pItem) {
  // Reached from a click and again from MapResearchData each time the selected row is mapped. It
  // must not call Refresh itself, or the two would call each other without end.
  currentResearch = pResearchId;
  hasCurrentResearch = true;
  contributionTracker.SetCurrent(pResearchId, pLevel);
  if (UIModelContextBase* context = Context.Get()) {
    // The row's own value store is published under the window's key, so views of the selection can
    // read the keys the row has.
    if (pItem != nullptr) context->SetValue(SELECTED_RESEARCH_CONTEXT_KEY, Value(pItem->BlackboardStore()));
    context->SetValue("SelectedState", Value(std::string("ResearchSelected")));
  }
  if (pItem != nullptr) {
    if (AllianceResearchTable* table = LevelTable()) table->SetLevelTable(pItem);
  }
  ShowContributionPanel(pItem);
}

void AllianceResearchUI::SetNoneSelected() {
  currentResearch = -1;
  hasCurrentResearch = false;
  // The proposals belong to the research being left, so they are dropped with it. The null
  // arguments below empty the cost list and hide the panel.
  contributionTracker.Clear();
  MapCostItems(nullptr);
  ShowContributionPanel(nullptr);
  if (UIModelContextBase* context = Context.Get()) {
    context->ClearValue(SELECTED_RESEARCH_CONTEXT_KEY);
    context->SetValue("SelectedState", Value(std::string("NoneSelected")));
  }
}

// Publishes the window's proposals to its context. Callers run it after changing the tracker,
// since the boxed map is taken from the tracker at that moment.
void AllianceResearchUI::OnContributionsChanged() {
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue(CONTRIBUTIONS_CONTEXT_KEY, Value::Box(*contributionTracker.GetContributionsMap()));
  }
}

void AllianceResearchUI::OnResearchItemClicked(UIModelContextBase* pItem) {
  if (pItem == nullptr) return;
  int32_t id = 0;
  int32_t level = 0;
  if (!pItem->SearchWithKey("ID", id, false) || !pItem->SearchWithKey("Level", level, false)) return;
  // A second click on the selected research unselects it.
  if (hasCurrentResearch && id == currentResearch) {
    SetNoneSelected();
  } else {
    SetSelected(id, level, pItem);
  }
  // The row selected before still has its old "SelectedState", and the mapping is what rewrites it
  // on all rows.
  Refresh();
  OnContributionsChanged();
}

void AllianceResearchUI::OnAddContributionClicked(UIModelContextBase* pCostItem) {
  std::shared_ptr<data::Obtainable> obtainable;
  int32_t index = 0;
  float increment = 0.0F;
  if (!ReadCostItem(pCostItem, obtainable, index, increment) || !hasCurrentResearch) return;
  if (increment >= 1.0F) return;  // the item is full
  // The test covers every proposal for this item, the new one included, because the earlier ones
  // are only counted so far. With two proposed at 500 each, the third is tested as 1500.
  const auto count = static_cast<float>(contributionTracker.GetContributionsForIndex(index)) + 1.0F;
  const data::Obtainable total = *obtainable * count;
  if (!transactionTester || !transactionTester->TestTransaction({total}, true)) return;
  contributionTracker.Contribute(index);
  Refresh();
  OnContributionsChanged();
}

void AllianceResearchUI::OnRemoveContributionClicked(UIModelContextBase* pCostItem) {
  std::shared_ptr<data::Obtainable> obtainable;
  int32_t index = 0;
  float increment = 0.0F;
  if (!ReadCostItem(pCostItem, obtainable, index, increment)) return;
  const int32_t proposed = contributionTracker.GetContributionsForIndex(index);
  // The increment includes the server's points, so it can be above 0 with nothing proposed: 50
  // server points of 100 give 0.5. The count is what stops a removal in that case and keeps it
  // from going below 0.
  if (increment <= 0.0F || proposed <= 0) return;
  // The proposals left must still be affordable.
  const data::Obtainable total = *obtainable * static_cast<float>(proposed - 1);
  if (!transactionTester || !transactionTester->TestTransaction({total}, true)) return;
  contributionTracker.RemoveContribution(index);
  Refresh();
  OnContributionsChanged();
}

// Shows a cost list in the window's item array. A null list counts as an empty one, which is how
// SetNoneSelected removes the items.
void AllianceResearchUI::MapCostItems(const library::ValueListPtr& pCostList) {
  UIArray* list = CostItemArray.Get();
  if (list == nullptr) return;
  std::vector<library::ValueDictionaryPtr> items;
  if (pCostList) {
    for (const Value& entry : *pCostList) {
      if (entry.AsDictionary()) items.push_back(entry.AsDictionary());
    }
  }
  list->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      items, [this](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t) {
        if (pItem == nullptr) return;
        pItem->ClearValues();
        for (const auto& [key, value] : *pEntry) pItem->SetValue(key, value);
        // The buttons keep a reference instead of a raw pointer; an item that is gone by the time
        // of the press arrives as null, and ReadCostItem turns it away.
        engine::Ref<UIModelContextBase> item(pItem);
        Wire(pItem->transform(), "AddButton", [this, item] { OnAddContributionClicked(item.Get()); });
        Wire(pItem->transform(), "RemoveButton", [this, item] { OnRemoveContributionClicked(item.Get()); });
      });
}

void AllianceResearchUI::OnClearContributionClicked() {
  // Drops the proposals but keeps the research selected, unlike SetNoneSelected.
  contributionTracker.ClearContributions();
  Refresh();
  OnContributionsChanged();
}

void AllianceResearchUI::OnContributeClicked() {
  const auto& proposals = *contributionTracker.GetContributionsMap();
  if (!contributionTracker.HasCurrentResearch() || proposals.empty()) return;  // nothing to send
  if (allianceManager) {
    // A copy of the map is passed, since proposals refers to the tracker's own and that is cleared
    // below.
    allianceManager->ContributeToAllianceResearch(contributionTracker.CurrentResearchID(),
                                                  library::OrderedMap<int32_t, int32_t>(proposals));
  }
  contributionTracker.ClearContributions();
}

// --- ordering -----------------------------------------------------------------------------------

bool AllianceResearchUI::HasOrderPermission() const {
  // A missing service or alliance record means no permission, so ordering stays off until the
  // player's rank can be checked.
  if (!conditionEvaluator || !gameData() || !dataCenter() || !dataCenter()->FindContainer(AllianceSharedData::KEY)) return false;
  const auto record = dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  if (!record) return false;
  return AllianceGameData::HasPermission(record->GetMyRank(*dataCenter()), ORDER_PRIVILEGE, *conditionEvaluator, *gameData());
}

void AllianceResearchUI::SetOrderingState(bool pOrdering) {
  const bool permitted = HasOrderPermission();
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("ShowOrderLock", Value(permitted));
    // Asking for ordering mode is not enough: without the permission the state stays
    // "OrderingInactive". "ShowOrderLock" is true for players who do have the permission.
    context->SetValue("OrderState", Value(std::string(permitted && pOrdering ? "OrderingActive" : "OrderingInactive")));
  }
}

void AllianceResearchUI::ShiftOrderUp(UIModelContextBase* pItem) {
  // Set even if the row cannot move. That does no harm, because CheckAndSendResearchOrder also
  // compares the orders: a press at the top of the list, or a move up and back down, sends
  // nothing.
  isResearchReordered = true;
  int32_t id = 0;
  if (pItem != nullptr && pItem->SearchWithKey("ID", id, false)) orderTracker.ShiftOrderUp(id);
}

void AllianceResearchUI::ShiftOrderDown(UIModelContextBase* pItem) {
  isResearchReordered = true;
  int32_t id = 0;
  if (pItem != nullptr && pItem->SearchWithKey("ID", id, false)) orderTracker.ShiftOrderDown(id);
}

void AllianceResearchUI::CheckAndSendResearchOrder(bool pWithPrompt) {
  // Both conditions are needed. The flag limits sending to moves made in this window, and the
  // comparison drops moves that cancel out.
  if (isResearchReordered && orderTracker.IsLocalOrderDifferent()) {
    // Checked again at sending, as the player's rank may have changed since ordering mode was
    // switched on. Without the permission nothing is sent, and the player is told only if
    // pWithPrompt is set.
    if (HasOrderPermission()) {
      if (allianceManager) allianceManager->SetAllianceResearchOrder(orderTracker.GetOrderMap());
    } else if (pWithPrompt && prompts) {
      prompts->OpenPrompt(GameText::Get("NEEDS_PERMISSION_TITLE"), GameText::Get("NEEDS_PERMISSION_CONTENT"), {});
    }
  }
  // Cleared whether or not anything was sent, so a second call, such as closing right after
  // confirming, does not send the same order twice.
  isResearchReordered = false;
}

}  // namespace vyk::quillon
