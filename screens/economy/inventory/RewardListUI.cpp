/*
 * Shows the received rewards as a list and closes itself after a timeout. RegisterScene hands
 * BuildTemplate to the scene manager, and Setup later finds the list by name in the built scene,
 * fills it and creates the timer. Showing an entry starts its entrance sequence, whose last step
 * calls back into the window, which counts the finished entries. The finished event needs both a
 * complete count and a showing window, so OnRewardItemDidFinishTweening and PerformWindowIn share
 * two flags, and whichever comes last raises it.
 */
#include "screens/economy/inventory/RewardListUI.h"

#include "screens/economy/inventory/RewardListEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "screens/economy/ShownValues.h"
#include "platform/tween/TweenScale.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceExecuteFunction.h"
#include "ui/game/animation/SequencePlayTween.h"

namespace vyk::quillon {

RewardListUI::RewardListUI(const RewardListUI& pOther)
    : engine::Cloneable<RewardListUI, AshveldUI<RewardListUIData>>(pOther), WindowTimeout(pOther.WindowTimeout) {}

// The timer's callback holds a plain pointer to this window, so the timer must go no later than
// the window does.
RewardListUI::~RewardListUI() { DisposeTrigger(); }

void RewardListUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* list = engine::GameObject::CreateUI(LIST_NAME);
  list->transform()->SetParent(pRoot->transform(), false);
  auto* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  auto* entryContext = item->AddComponent<SceneModelContext>();
  // The entry shows the reward's name and icon from its display package, and its amount text.
  shownvalues::ShownLabel(item, NAME_LABEL, NAME_KEY, true);
  shownvalues::ShownLabel(item, COUNT_LABEL, COUNT_KEY, false);
  shownvalues::ShownIcon(item, ICON_IMAGE, ICON_KEY);
  // The entry's entrance: it grows in as it is shown, then tells the popup it has finished. The
  // template stays hidden; each shown copy plays its own.
  auto* grow = item->AddComponent<tween::TweenScale>();
  grow->from = engine::Vector3{ENTRY_START_SCALE, ENTRY_START_SCALE, ENTRY_START_SCALE};
  grow->to = engine::Vector3::one();
  grow->duration = ENTRY_TWEEN_SECONDS;
  // The tween starts disabled; the "GrowIn" step of the sequence is what plays it.
  grow->SetEnabled(false);
  auto* entrance = engine::GameObject::CreateUI(ENTRANCE_NAME);
  entrance->transform()->SetParent(item->transform(), false);
  auto* driver = entrance->AddComponent<SequenceDriver>();
  driver->PlayWhenEnabled = true;
  driver->AddStep<SequencePlayTween>("GrowIn")->tween = grow;
  // This step follows "GrowIn", so an entry is counted after it has grown. The window is looked up
  // from the entry's own context at call time, so no pointer to the template's window is kept.
  driver->AddStep<SequenceExecuteFunction>("Finished")->function.AddPersistentListener(entryContext, [](UIModelContextBase& pEntry) {
    if (auto* window = pEntry.gameObject()->GetComponentInParent<RewardListUI>(true)) window->OnRewardItemDidFinishTweening();
  });
  item->SetActive(false);
  list->AddComponent<UIArray>();
  pRoot->AddComponent<RewardListUI>();
}

void RewardListUI::RegisterScene() {
  engine::SceneManager::RegisterScene(RewardListUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(RewardListUIData::SCENE_NAME));
  });
}

// The counters are reset before the list is filled, because activating an entry starts the
// entrance that advances them.
void RewardListUI::Setup(RewardListUIData& pData) {
  context = engine::Ref<UIModelContextBase>(GetComponent<UIModelContextBase>());
  engine::Transform* list = transform()->Find(LIST_NAME);
  itemCollection = engine::Ref<UIArray>(list != nullptr ? list->gameObject()->GetComponent<UIArray>() : nullptr);
  isShowingWindow = false;
  rewardItemsThatFinishedTweening = 0;
  hasFinishedItemsTweening = false;

  // 1. One entry per reward, in list order.
  size_t shown = 0;
  if (UIArray* items = itemCollection.Get()) {
    items->Initialize();
    const auto entries = RewardListEntries::RewardEntries(pData.rewardList, gameData().get());
    items->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        entries, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t) {
          if (pItem == nullptr) return;
          // The values go in before the entry is activated, so it does not appear, or start to
          // grow, with the template's content.
          pItem->SetValues(pEntry);
          pItem->gameObject()->SetActive(true);
        });
    shown = static_cast<size_t>(items->CollectionCount());
  }
  // 2. Nothing to show: the popup goes; the set-up still completes.
  if (shown == 0) CloseWindow();
  // 3. The state the scene shows.
  if (UIModelContextBase* model = context.Get()) model->SetValue(STATE_CONTEXT_KEY, library::Value(pData.StateValue()));
  // 4. The timeout closes the popup.
  DisposeTrigger();
  // The timer is only created here; PerformWindowIn starts its countdown, so loading time does not
  // use up the timeout.
  trigger = std::make_unique<TriggerTime>([this] { CloseWindow(); });
  AshveldUI<RewardListUIData>::Setup(pData);
}

void RewardListUI::PerformWindowIn() {
  isShowingWindow = true;
  // The entrances ended before the window came in, so the event held back by
  // OnRewardItemDidFinishTweening is raised now.
  if (hasFinishedItemsTweening) OnRewardElementsFinishedTweening.Invoke();
  if (trigger) trigger->SetTrigger(WindowTimeout);
  AshveldUI<RewardListUIData>::PerformWindowIn();
}

void RewardListUI::PerformWindowOut() {
  isShowingWindow = false;
  OnWindowOut.Invoke();
  if (trigger) trigger->Stop();
  AshveldUI<RewardListUIData>::PerformWindowOut();
}

void RewardListUI::TearDown() {
  DisposeTrigger();
  AshveldUI<RewardListUIData>::TearDown();
}

void RewardListUI::OnRewardItemDidFinishTweening() {
  ++rewardItemsThatFinishedTweening;
  const UIArray* items = itemCollection.Get();
  // With three entries the first two calls return here and the third goes on.
  if (items == nullptr || rewardItemsThatFinishedTweening != items->CollectionCount()) return;
  if (isShowingWindow) OnRewardElementsFinishedTweening.Invoke();
  hasFinishedItemsTweening = true;
}

// Can be called repeatedly: Setup, TearDown and the destructor all use it, and without a timer it
// does nothing.
void RewardListUI::DisposeTrigger() {
  if (!trigger) return;
  trigger->Dispose();
  trigger.reset();
}

}  // namespace vyk::quillon
