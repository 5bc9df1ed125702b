#include "screens/social/quests/tasks/TaskWindows.h"

#include <utility>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/BackpackSorter.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelPositionViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/AchievementGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/di/Container.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/armies/SceneRows.h"
#include "screens/economy/ShownValues.h"
#include "screens/social/quests/calendar/CalendarCountdown.h"
#include "screens/social/quests/calendar/EventsBackpack.h"
#include "social/quests/hud/RecommendedNextBackpack.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon::tasks {

using namespace alliancescene;
using library::Value;

namespace {

// A list under the window's root publishing into the window's context.
template <class T>
T* AddList(engine::GameObject* pRoot, const char* pName, const char* pListKey, const char* pCurrentKey) {
  T* list = Child(pRoot, pName)->AddComponent<T>();
  list->ListKey = pListKey;
  list->CurrentBackpackKey = pCurrentKey;
  return list;
}

// The rewards list pName under pParent, of the list under pKey: each reward by its display
// package's name and icon (shown while the package has them), and its amount.
void RewardRows(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* rewards = Child(pParent, pName);
  engine::GameObject* reward = Child(rewards, "Reward");
  auto* rewardContext = reward->AddComponent<SceneModelContext>();
  shownvalues::ShownLabel(reward, "Name", "Display/LocNameReference", true);
  shownvalues::ShownIcon(reward, "Icon", "Display/Icon");
  scenerows::AddLabel(reward, "Amount", "Amount")->TextComponent->SetRaycastTarget(false);
  auto* list = rewards->AddComponent<UICollectionModelView>();
  list->Key = pKey;
  list->ItemTemplate = engine::Ref<UIModelContextBase>(rewardContext);
  reward->SetActive(false);
}

// Where an objective's card stands, under pParent (whose context holds the card's keys): the
// objective's progress text, its amounts (the current one of the target), a bar as wide as its
// share done, and the card's rewards. Each part shows only while the card holds its value.
void ObjectiveProgress(engine::GameObject* pParent) {
  shownvalues::ShownLabel(pParent, "Progress", "progressString", false);
  engine::Text* amount = shownvalues::ShownLabel(pParent, "Amount", "currentAmount", false);
  auto* amountView = amount->gameObject()->GetComponent<UIModelLabelView>();
  amountView->TextFormat = "{0} / {1}";
  amountView->AdditionalKeys = {"targetAmount"};
  engine::GameObject* bar = Child(pParent, "ProgressBar");
  auto* fill = bar->AddComponent<engine::Image>();
  fill->SetColor(engine::Vector4{0.3f, 0.8f, 0.3f, 1});
  fill->SetRaycastTarget(false);
  auto* width = bar->AddComponent<UIModelLayoutElementView>();
  width->FlexWidthKey = "progress";
  width->Target = bar->AddComponent<engine::LayoutElement>();
  shownvalues::ShowWhilePresent(pParent, bar, "progress");
  RewardRows(pParent, "Rewards", "rewards");
}

}  // namespace

// --- achievements window ------------------------------------------------------------------------

void AchievementUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AchievementUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // How many achievements the player has completed, above the list.
  scenerows::AddLabel(pRoot, "TotalAchieved", "totalAchieved");
  auto* list = AddList<AchievementBackpack>(pRoot, "AchievementList", LIST_KEY, "CurrentBackpack");
  // One card per achievement: its name, its objective and progress, a mark once it is completed.
  engine::GameObject* card = Child(list->gameObject(), "Card");
  auto* cardContext = card->AddComponent<SceneModelContext>();
  scenerows::AddLabel(card, "Name", "Display/LocNameReference");
  scenerows::AddLabel(card, "Objective", "objectiveInfo/description");
  scenerows::AddLabel(card, "Progress", "objectiveInfo/progressString");
  auto* completed = Child(card, "CompletedView")->AddComponent<UIModelActiveValueView>();
  completed->Key = "currentState";
  completed->Values = {"Completed"};
  completed->Target = Child(card, "CompletedMark");
  // Its rewards, one row each.
  RewardRows(card, "Rewards", "rewards");
  auto* cards = list->gameObject()->AddComponent<UICollectionModelView>();
  cards->Key = LIST_KEY;
  cards->ItemTemplate = engine::Ref<UIModelContextBase>(cardContext);
}

void AchievementUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
  // The earned-achievement notice's content.
  if (engine::Resources::LoadTemplate(WindowUIManager::ACHIEVEMENT_CONTENT) != nullptr) return;
  engine::GameObject* notice = engine::GameObject::CreateUI(WindowUIManager::ACHIEVEMENT_CONTENT);
  notice->SetActive(false);
  auto* context = notice->AddComponent<SceneModelContext>();
  notice->AddComponent<VariableContentAsset>()->ModelContext = context;
  scenerows::AddLabel(notice, NOTICE_TITLE, "title");
  scenerows::AddLabel(notice, NOTICE_DESCRIPTION, "description");
  engine::GameObject* rewards = Child(notice, NOTICE_REWARDS);
  engine::GameObject* reward = Child(rewards, "Reward");
  auto* rewardContext = reward->AddComponent<SceneModelContext>();
  // Each reward by its display package's name and icon (shown while the package has them), and
  // its amount.
  shownvalues::ShownLabel(reward, NOTICE_REWARD_NAME, "Display/LocNameReference", true);
  shownvalues::ShownIcon(reward, NOTICE_REWARD_ICON, "Display/Icon");
  scenerows::AddLabel(reward, "Amount", "Amount");
  auto* rewardList = rewards->AddComponent<UICollectionModelView>();
  rewardList->Key = "obtainables";
  rewardList->ItemTemplate = rewardContext;
  engine::DontDestroyOnLoad(notice);
  engine::Resources::RegisterTemplate(WindowUIManager::ACHIEVEMENT_CONTENT, notice);
}

void AchievementUI::BindParts() {
  engine::Transform* root = transform();
  if (!Title) Title = Part<TitleBar>(root, "TitleBar");
  if (!modelContextBase) modelContextBase = gameObject()->GetComponent<UIModelContextBase>();
  if (!List) List = Part<AchievementBackpack>(root, "AchievementList");
}

void AchievementUI::Setup(AchievementUIData& pData) {
  BindParts();
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ACHIEVEMENTS_TEXT"), [this] { CloseWindow(); });
  StopListening();
  if (const auto& center = dataCenter()) {
    container = center->GetDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY);
    container->SubscribeOnDataChanged(
        library::DataContainer<achievement::AchievementSharedData>::Callback::From(this, &AchievementUI::OnAchievementsChanged));
    OnAchievementsChanged(container->Data());
  }
  if (AchievementBackpack* list = List.Get()) {
    if (!list->Context) list->Context = modelContextBase;
    list->StartPopulating();
  }
  AshveldUI::Setup(pData);
}

void AchievementUI::OnAchievementsChanged(std::shared_ptr<achievement::AchievementSharedData> pRecord) {
  int32_t total = 0;
  if (const auto table = gameData() ? gameData()->Achievement() : nullptr; table && pRecord) {
    for (const auto& row : table->GetAll()) {
      if (pRecord->IsComplete(row.Id)) ++total;
    }
  }
  if (UIModelContextBase* context = modelContextBase.Get()) context->SetValue("totalAchieved", Value(total));
}

void AchievementUI::StopListening() {
  if (!container) return;
  container->UnsubscribeOnDataChanged(
      library::DataContainer<achievement::AchievementSharedData>::Callback::From(this, &AchievementUI::OnAchievementsChanged));
  container.reset();
}

void AchievementUI::TearDown() {
  StopListening();
  if (AchievementBackpack* list = List.Get()) list->EndPopulating();
  AshveldUI::TearDown();
}

// --- things-to-do window ------------------------------------------------------------------------

void ThingsToDoUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<ThingsToDoUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  AddList<PlayerTasksBackpack>(pRoot, "Tasks", LIST_KEY, CURRENT_BACKPACK_KEY);
  AddList<AchievementBackpack>(pRoot, "Achievements", LIST_KEY, CURRENT_BACKPACK_KEY);
  AddList<recommended::RecommendedNextBackpack>(pRoot, "Recommended", LIST_KEY, CURRENT_BACKPACK_KEY);
  // The live events' tab (the one the "OpenEvents" action opens): its cards under their own key,
  // its loading state beside the window's "State", each card's details control opening its event.
  auto* events = AddList<EventsBackpack>(pRoot, EVENTS_TAB, EVENT_CARDS_KEY, CURRENT_BACKPACK_KEY);
  events->BackpackStateKey = EVENTS_STATE_KEY;
  engine::GameObject* eventList = Child(pRoot, EVENT_LIST);
  engine::GameObject* eventCard = Child(eventList, "Card");
  auto* eventCardContext = eventCard->AddComponent<SceneModelContext>();
  // Each card shows its event by its display package's name and icon (where it has them), and
  // the event's time left.
  shownvalues::ShownLabel(eventCard, "Name", "Display/LocNameReference", true);
  shownvalues::ShownIcon(eventCard, "Icon", "Display/Icon");
  calendarscene::AddCountdown(eventCard, "TimeLeft", "timeLeft");
  engine::GameObject* details = Child(eventCard, DETAILS_BUTTON);
  auto* show = details->AddComponent<ExecuteModelContextFunctionMap>();
  show->FunctionName = "ShowEventDetails";
  show->Context = eventCardContext;
  buttonwiring::AddButton(details)->onClick.AddPersistentListener(
      show, [](ExecuteModelContextFunctionMap& pShow) { pShow.Execute(); });
  auto* eventView = eventList->AddComponent<UICollectionModelView>();
  eventView->Key = EVENT_CARDS_KEY;
  eventView->ItemTemplate = engine::Ref<UIModelContextBase>(eventCardContext);
  // The event cards' sort options (running events first, or upcoming events first; then by
  // calendar), published into the window's context for the sort menu, whose entries each choose
  // their option.
  auto* context = pRoot->GetComponent<UIModelContextBase>();
  auto* sorter = events->gameObject()->AddComponent<BackpackSorter>();
  using Direction = BackpackSortByDirection;
  sorter->SortOptionList = {
      {SORT_BY_ACTIVE_TEXT, "", {{"isActive", Direction::Descending}, {"intervalRef", Direction::Accending}}},
      {SORT_BY_UPCOMING_TEXT, "", {{"isActive", Direction::Accending}, {"intervalRef", Direction::Accending}}},
  };
  sorter->SortOptionListContext = context;
  sorter->CurrentSortOptionContext = context;
  events->Sorter = sorter;
  engine::GameObject* menu = Child(pRoot, SORT_MENU);
  engine::GameObject* entry = Child(menu, "Entry");
  auto* entryContext = entry->AddComponent<SceneModelContext>();
  auto* entryName = Child(entry, "Name")->AddComponent<UIModelLabelView>();
  entryName->Key = BackpackSorter::SORT_NAME;
  entryName->TextComponent = entryName->gameObject()->AddComponent<engine::Text>();
  buttonwiring::AddButton(entry)->onClick.AddPersistentListener(entryContext, [](UIModelContextBase& pEntry) {
    auto* window = pEntry.gameObject()->GetComponentInParent<ThingsToDoUI>(true);
    auto* list = window != nullptr ? Part<EventsBackpack>(window->transform(), EVENTS_TAB) : nullptr;
    if (BackpackSorter* chosen = list != nullptr ? list->Sorter.Get() : nullptr) chosen->SetSort(&pEntry);
  });
  auto* entries = menu->AddComponent<UICollectionModelView>();
  entries->Key = sorter->SortOptionListKey;
  entries->ItemTemplate = engine::Ref<UIModelContextBase>(entryContext);
  // Over the recommended tab, its header: the action to collect first, else the current one (the
  // list writes that card's keys into the window's context): its text and state, where its
  // objective stands and what it gives.
  engine::GameObject* header = Child(pRoot, "Header");
  shownvalues::ShownLabel(header, "Description", "description", false);
  shownvalues::ShownLabel(header, "State", "state", true);
  ObjectiveProgress(header);
  // One control per tab, named as its tab.
  engine::GameObject* tabs = Child(pRoot, TAB_BUTTONS);
  for (const char* tab : {"Tasks", "Achievements", "Recommended", EVENTS_TAB}) buttonwiring::AddButton(Child(tabs, tab));
  // The shown tab's rows, each with its cards; a card's claim button claims every completed task
  // (the model-context action "CollectRecommendedPlayerTask").
  engine::GameObject* list = Child(pRoot, TASK_LIST);
  engine::GameObject* row = Child(list, "Row");
  auto* rowContext = row->AddComponent<SceneModelContext>();
  // A row that is a card itself (a recommended action, an achievement) shows what it is and where
  // it stands; a task row leaves both empty and shows its cards.
  for (const auto& [name, key] : {std::pair{ROW_DESCRIPTION, "description"}, std::pair{ROW_STATE, "state"}}) {
    auto* label = Child(row, name)->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->TextComponent = label->gameObject()->AddComponent<engine::Text>();
  }
  {
    engine::GameObject* name = Child(row, ROW_NAME);
    auto* shown = name->AddComponent<UIModelActiveView>();
    shown->Key = "Display";
    shown->KeyExistent = true;
    engine::GameObject* text = Child(name, "Text");
    shown->Target = text;
    auto* label = text->AddComponent<UIModelLabelView>();
    label->Key = "Display/LocNameReference";
    label->TextComponent = text->AddComponent<engine::Text>();
    text->SetActive(false);
  }
  // A recommended action's row, and an achievement's, tell where its objective stands and what it
  // gives.
  ObjectiveProgress(row);
  engine::GameObject* cards = Child(row, "Cards");
  engine::GameObject* card = Child(cards, "Card");
  auto* cardContext = card->AddComponent<SceneModelContext>();
  // A press on the card marks its task seen (the window's OnTaskSeen with the card's context).
  buttonwiring::AddButton(card)->onClick.AddPersistentListener(cardContext, [](UIModelContextBase& pCard) {
    if (auto* window = pCard.gameObject()->GetComponentInParent<ThingsToDoUI>(true)) window->OnTaskSeen(&pCard);
  });
  // A granted task's text; a card of a task still to come has none.
  {
    engine::GameObject* description = Child(card, CARD_DESCRIPTION);
    auto* shown = description->AddComponent<UIModelActiveView>();
    shown->Key = "objectiveId";
    shown->KeyExistent = true;
    engine::GameObject* text = Child(description, "Text");
    shown->Target = text;
    auto* label = text->AddComponent<UIModelLabelView>();
    label->Key = "description";
    label->TextComponent = text->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
    text->SetActive(false);
  }
  // What the task gives.
  RewardRows(card, "Rewards", "rewards");
  engine::GameObject* claim = Child(card, CLAIM_BUTTON);
  auto* collect = claim->AddComponent<ExecuteModelContextFunctionMap>();
  collect->FunctionName = "CollectRecommendedPlayerTask";
  buttonwiring::AddButton(claim)->onClick.AddPersistentListener(
      collect, [](ExecuteModelContextFunctionMap& pCollect) { pCollect.Execute(); });
  auto* cardList = cards->AddComponent<UICollectionModelView>();
  cardList->Key = "Tasks";
  cardList->ItemTemplate = cardContext;
  auto* rowList = list->AddComponent<UICollectionModelView>();
  rowList->Key = LIST_KEY;
  rowList->ItemTemplate = rowContext;
}

void ThingsToDoUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

void ThingsToDoUI::BindParts() {
  engine::Transform* root = transform();
  if (!Title) Title = Part<TitleBar>(root, "TitleBar");
  if (!Context) Context = gameObject()->GetComponent<UIModelContextBase>();
  if (!Backpacks.empty()) return;
  // Every direct child carrying a list is a tab of the child's name, in child order.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    if (auto* list = child->GetComponent<BackpackBase>()) Backpacks.push_back(BackpackPair{child->name(), list});
  }
}

void ThingsToDoUI::Setup(ThingsToDoUIData& pData) {
  BindParts();
  if (engine::GameObject* tabs = PartObject(transform(), TAB_BUTTONS)) {
    for (const BackpackPair& pair : Backpacks) {
      const std::string name = pair.StateName;
      Wire(tabs->transform(), name, [this, name] { SetBackpack(name); });
    }
  }
  if (TitleBar* title = Title.Get()) title->SetData(std::string(), [this] { CloseWindow(); });
  for (const BackpackPair& pair : Backpacks) {
    if (BackpackBase* list = pair.Backpack.Get(); list != nullptr && !list->Context) list->Context = Context;
  }
  const std::optional<std::string>& initial = pData.InitialState();
  const std::string state = initial && !initial->empty() ? *initial : DefaultBackpackState;
  SetBackpack(state);
  AshveldUI::Setup(pData);
}

void ThingsToDoUI::SetBackpack(const std::string& pState) {
  for (const BackpackPair& pair : Backpacks) {
    if (pair.StateName != pState) continue;
    if (UIModelContextBase* context = Context.Get()) context->SetValue("State", Value(pair.StateName));
    if (BackpackBase* list = pair.Backpack.Get()) list->StartPopulating();
    return;
  }
}

void ThingsToDoUI::OnTaskSeen(UIModelContextBase* pContextBase) {
  if (pContextBase == nullptr) return;
  std::string objectiveId;
  if (!pContextBase->SearchWithKey("objectiveId", objectiveId, true) || objectiveId.empty()) return;
  di::Container* services = library::GameContainer::Container();
  if (auto tasksService = services ? services->TryResolve<IPlayerTaskManager>() : nullptr) tasksService->TaskSeen(objectiveId);
  pContextBase->SetValue("seen", Value(true));
}

void ThingsToDoUI::TearDown() {
  for (const BackpackPair& pair : Backpacks) {
    if (BackpackBase* list = pair.Backpack.Get()) list->EndPopulating();
  }
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon::tasks
