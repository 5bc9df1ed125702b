#include "screens/social/quests/tasks/TaskWindows.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "data/core/AchievementGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/engine/Button.h"
#include "platform/di/Container.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/quests/hud/RecommendedNextBackpack.h"
#include "ui/game/ButtonWiring.h"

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

}  // namespace

// --- achievements window ------------------------------------------------------------------------

void AchievementUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AchievementUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  AddList<AchievementBackpack>(pRoot, "AchievementList", LIST_KEY, "CurrentBackpack");
}

void AchievementUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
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
  // The shown tab's rows, each with its cards; a card's claim button claims every completed task
  // (the model-context action "CollectRecommendedPlayerTask").
  engine::GameObject* list = Child(pRoot, TASK_LIST);
  engine::GameObject* row = Child(list, "Row");
  auto* rowContext = row->AddComponent<SceneModelContext>();
  engine::GameObject* cards = Child(row, "Cards");
  engine::GameObject* card = Child(cards, "Card");
  auto* cardContext = card->AddComponent<SceneModelContext>();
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
