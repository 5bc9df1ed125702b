#include "screens/economy/boosts/TimedBoostsWidget.h"

#include <stdexcept>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/views/UIModelTimerView.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon::boosts {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// Under pParent, the list pName of the boosts under "timedBoosts", one row each with the boost's
// icon, its description and the countdown to its end.
void AddBoostList(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* row = Child(list, "Boost");
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  engine::GameObject* icon = Child(row, TimedBoostsWidget::ICON_NAME);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = TimedBoostsSteps::ICON_KEY;
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  engine::GameObject* description = Child(row, TimedBoostsSteps::DESCRIPTION_KEY);
  auto* label = description->AddComponent<UIModelLabelView>();
  label->Key = TimedBoostsSteps::DESCRIPTION_KEY;
  label->TextComponent = description->AddComponent<engine::Text>();
  engine::GameObject* countdown = Child(row, TimedBoostsSteps::ELAPSED_TIME_KEY);
  auto* timer = countdown->AddComponent<UITimer>();
  timer->TimeLabel = countdown->AddComponent<engine::Text>();
  auto* timerView = countdown->AddComponent<UIModelTimerView>();
  timerView->Key = TimedBoostsSteps::ELAPSED_TIME_KEY;
  timerView->UITimerComponent = timer;
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = TimedBoostsSteps::TIMED_BOOSTS_KEY;
  rows->ItemTemplate = rowContext;
}

}  // namespace

TimedBoostsWidget::TimedBoostsWidget(const TimedBoostsWidget& pOther)
    : Cloneable(), MaxItemsDisplayed(pOther.MaxItemsDisplayed), Rows(pOther.Rows) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    engine::Transform* original = Rows.Get();
    engine::Transform* copied = pMap.CopyOfAs(original);
    Rows = copied;
    // A list outside the copy is another panel's: nothing of it is dropped.
    if (copied == nullptr || copied == original) return;
    // Every child but the first (the row template) is a row copied from the original's list.
    std::vector<engine::GameObject*> stale;
    for (int i = 1; i < copied->childCount(); ++i) stale.push_back(copied->GetChild(i)->gameObject());
    for (engine::GameObject* row : stale) engine::Destroy(row);
  });
}

TimedBoostsWidget* TimedBoostsWidget::BuildInto(engine::GameObject* pParent) {
  engine::GameObject* panel = Child(pParent, OBJECT_NAME);
  // Built inactive: the widget follows the boosts once its parts are in place.
  panel->SetActive(false);
  panel->AddComponent<SceneModelContext>();
  AddBoostList(panel, LIST_NAME);
  // How many running boosts the panel leaves out, on a badge shown only while there are any.
  engine::GameObject* badge = Child(panel, HIDDEN_BADGE_NAME);
  engine::GameObject* count = Child(badge, HIDDEN_COUNT_NAME);
  auto* countLabel = count->AddComponent<UIModelLabelView>();
  countLabel->Key = TimedBoostsSteps::HIDDEN_COUNT_KEY;
  countLabel->TextComponent = count->AddComponent<engine::Text>();
  auto* badgeShown = Child(panel, "HiddenBadgeView")->AddComponent<UIModelActiveMultiValueView>();
  badgeShown->Target = badge;
  KeyValueEval hidden;
  hidden.EvaluationName = TimedBoostsSteps::HIDDEN_COUNT_KEY;
  hidden.Key = TimedBoostsSteps::HIDDEN_COUNT_KEY;
  hidden.HasValueThat = KeyValueEval::CheckType::IsGreaterThan;
  hidden.Values = {"0"};
  hidden.IfKeyDoesntExistThen = KeyValueEval::DefaultType::False;
  badgeShown->EvalGroup.Evaluations.push_back(hidden);
  badge->SetActive(false);
  auto* widget = panel->AddComponent<TimedBoostsWidget>();
  widget->Rows = panel->transform()->Find(LIST_NAME);
  buttonwiring::AddButton(Child(panel, OPEN_BUTTON_NAME))->onClick.AddPersistentListener(widget, [](TimedBoostsWidget& pWidget) {
    pWidget.OpenTimedBoosts();
  });
  panel->SetActive(true);
  return widget;
}

void TimedBoostsWidget::RegisterPopupTemplate() {
  if (engine::Resources::LoadTemplate(TimedBoostsSteps::POPUP_CONTENT) != nullptr) return;
  engine::GameObject* popup = engine::GameObject::CreateUI(TimedBoostsSteps::POPUP_CONTENT);
  popup->SetActive(false);
  auto* context = popup->AddComponent<SceneModelContext>();
  // The content window takes a template only with its content component.
  popup->AddComponent<VariableContentAsset>()->ModelContext = context;
  AddBoostList(popup, LIST_NAME);
  engine::DontDestroyOnLoad(popup);
  engine::Resources::RegisterTemplate(TimedBoostsSteps::POPUP_CONTENT, popup);
}

TimedBoostsSteps* TimedBoostsWidget::Steps() {
  // Null services are resolved from the game container.
  if (!steps) steps = std::make_unique<TimedBoostsSteps>(nullptr, nullptr, nullptr);
  steps->Context = Context ? Context.Get() : GetComponent<UIModelContextBase>();
  steps->MaxItemsDisplayed = MaxItemsDisplayed;
  return steps.get();
}

void TimedBoostsWidget::Awake() { Steps(); }
void TimedBoostsWidget::OnEnable() { Steps()->OnEnable(); }
void TimedBoostsWidget::OnDisable() {
  if (!steps) return;
  try {
    steps->OnDisable();
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}
void TimedBoostsWidget::OnDestroy() { steps.reset(); }

void TimedBoostsWidget::OpenTimedBoosts() { Steps()->OpenTimedBoosts(); }

const std::vector<TimedBoost>& TimedBoostsWidget::CachedBoosts() const {
  static const std::vector<TimedBoost> none;
  return steps ? steps->cachedBoosts : none;
}

}  // namespace vyk::quillon::boosts
