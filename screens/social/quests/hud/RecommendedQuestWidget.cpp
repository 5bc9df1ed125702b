/*
 * Builds the quest tracker's object tree in code and keeps its model context filled from three
 * shared records: recommended actions, player tasks and achievements. Data flows one way: a record
 * changes, its handler writes keys with SetValue, and the views bound to those keys in BuildInto
 * redraw. Presses go the other way, from a button to a handler that calls a manager, the shown
 * objective or the notification centre. Awake finds the services the later steps need, OnEnable
 * and OnDisable switch the tracker and menu listeners, and Start registers for the data. The fade,
 * the daily list and the celebration share the widget's flags, while timed work runs in routines
 * that may outlive it.
 */
#include "screens/social/quests/hud/RecommendedQuestWidget.h"

#include <stdexcept>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "data/core/AchievementGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "heroes/deployment/CloneRefs.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/SearchTracker.h"
#include "screens/social/quests/hud/TaskListDragRelay.h"
#include "ui/game/ButtonWiring.h"
#include "social/notifications/UINotificationMessage.h"
#include "social/quests/QuestCards.h"
#include "social/quests/notifications/WidgetNotifications.h"
#include "social/quests/objectives/ObjectiveDisplay.h"

namespace vyk::quillon::recommended {

using library::Value;
using quests::QuestCards;

namespace {

// The daily task list shown (true) or hidden.
constexpr const char* SHOW_PLAYER_TASKS_KEY = "ShowPlayerTasks";

using Plain = library::NotifyDelegate<>;
using CanvasDelegate = library::NotifyDelegate<engine::Canvas*>;

// The text must match the state names "False" and "True" given to AddBoundStates, since the bound
// state objects are set up under those names and not for a boolean.
const char* Flag(bool pValue) { return pValue ? "True" : "False"; }

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

// Finds the object of one state by its name among the children of pStates. It gives null for an
// unknown name, and BuildInto uses the result unchecked, so the names asked for there must be
// those passed to AddBoundStates.
engine::GameObject* PartOf(StatefulObject* pStates, const char* pState) {
  engine::Transform* found = pStates->transform()->Find(pState);
  return found != nullptr ? found->gameObject() : nullptr;
}

// A label named pName showing pKey (of pContext when given); it leaves taps to the controls.
void AddText(engine::GameObject* pParent, const char* pName, const char* pKey) {
  scenerows::AddLabel(pParent, pName, pKey)->TextComponent->SetRaycastTarget(false);
}

// The HUD's rows of the daily tasks: one per task card of each row of the record's "allTasks"
// (under "Tasks"), each with its row's other entries (its reference and display package) where the
// card lacks them; a row without cards is one row itself.
library::ValueListPtr TaskCardRows(const library::ValueDictionary& pCollection) {
  // The result is a list even when "allTasks" is missing, so the caller can bind it without a null
  // test. For example, a first group with two cards and a second with none give three rows: two
  // cards, then the second group itself.
  auto rows = std::make_shared<library::ValueList>();
  const auto found = pCollection.find(RecommendedQuestWidget::TASKS_KEY);
  const library::ValueListPtr groups = found != pCollection.end() ? found->second.AsList() : nullptr;
  if (!groups) return rows;
  for (const Value& group : *groups) {
    const library::ValueDictionaryPtr& entry = group.AsDictionary();
    if (!entry) continue;
    const auto cards = entry->find(RecommendedQuestWidget::TASK_CARDS_KEY);
    const library::ValueListPtr cardList = cards != entry->end() ? cards->second.AsList() : nullptr;
    if (!cardList || cardList->empty()) {
      // The row gets a dictionary of its own instead of sharing the group's, so adding or
      // replacing keys in the row leaves the record's entry as it was.
      rows->push_back(Value(std::make_shared<library::ValueDictionary>(*entry)));
      continue;
    }
    for (const Value& card : *cardList) {
      const library::ValueDictionaryPtr& fields = card.AsDictionary();
      if (!fields) continue;
      auto row = std::make_shared<library::ValueDictionary>(*fields);
      // The card's own fields win and the group only fills gaps. A card with "Reference" x in a
      // group with "Reference" y and a "DisplayPackage" keeps x and gains the package. The card
      // list itself is left out, otherwise each row would carry all the cards of its group.
      for (const auto& [key, value] : *entry) {
        if (key != RecommendedQuestWidget::TASK_CARDS_KEY && row->find(key) == row->end()) row->insert_or_assign(key, value);
      }
      rows->push_back(Value(std::move(row)));
    }
  }
  return rows;
}

// pObject shows while the boolean pKey holds.
void ShownWhile(engine::GameObject* pObject, const char* pKey) {
  auto* view = pObject->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = engine::Ref<engine::GameObject>(pObject);
}

// The rewards under pKey (their displayable form), one row each with the reward's name and amount.
void RewardRows(engine::GameObject* pParent, const char* pName, const char* pKey) {
  // The "Reward" child is the template the collection view repeats, so it needs its own context:
  // the two labels below use keys relative to one reward, not to the tracker.
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* reward = Child(list, "Reward");
  auto* rewardContext = reward->AddComponent<SceneModelContext>();
  auto* view = list->AddComponent<UICollectionModelView>();
  view->Key = pKey;
  view->ItemTemplate = engine::Ref<UIModelContextBase>(rewardContext);
  AddText(reward, "Name", "Display/LocNameReference");
  AddText(reward, "Amount", "Amount");
}

}  // namespace

// This is a second name for the same key object, so a listener registered under either name hears
// the notification sent by OnToggleButtonClicked.
const library::NotificationKey<>& RecommendedQuestWidget::ON_QUESTTRACKER_OPENED = PlayerTaskNotifications::ON_QUESTTRACKER_OPENED;

// Only the scene settings are copied. Services, the shown objective, the toggle and the "heard"
// and "registered" flags start at their defaults, because a copy has subscribed to nothing yet.
// Copying a flag as true would make the copy try to remove listeners it never added.
RecommendedQuestWidget::RecommendedQuestWidget(const RecommendedQuestWidget& pOther)
    : Cloneable(pOther),
      ModelContextBase(pOther.ModelContextBase),
      WidgetFadeInTween(pOther.WidgetFadeInTween),
      Celebration(pOther.Celebration),
      CelebrationTime(pOther.CelebrationTime) {}

void RecommendedQuestWidget::RemapCopiedParts(const engine::CloneRemap& pMap) {
  // After the copy constructor these three references still point at the source's parts, and this
  // turns them to the copy's own. A new scene reference in the class must be added both here and
  // in the copy constructor; CelebrationTime is a plain number and needs no remapping.
  RemapRefs(pMap, ModelContextBase, WidgetFadeInTween, Celebration);
}

// The names given to the objects matter beyond display: the toggle and the row's collect button
// are found again by name further down, so a control must be created before the step that looks it
// up. The caller gets a plain pointer to the component on the new object.
RecommendedQuestWidget* RecommendedQuestWidget::BuildInto(engine::GameObject* pHudRoot) {
  engine::GameObject* root = engine::GameObject::CreateUI(OBJECT_NAME);
  // Set up inactive: the tracker reads its parts when it wakes.
  root->SetActive(false);
  root->transform()->SetParent(pHudRoot->transform(), false);
  auto* context = root->AddComponent<SceneModelContext>();
  engine::GameObject* fade = engine::GameObject::CreateUI("Fade");
  fade->transform()->SetParent(root->transform(), false);
  auto* group = fade->AddComponent<TweenGroup>();
  fade->AddComponent<engine::CanvasGroup>();
  engine::GameObject* celebration = engine::GameObject::CreateUI("Celebration");
  celebration->transform()->SetParent(root->transform(), false);
  // Starts hidden; CelebrationRoutine is what shows it and hides it again.
  celebration->SetActive(false);
  auto* widget = root->AddComponent<RecommendedQuestWidget>();
  widget->ModelContextBase = context;
  widget->WidgetFadeInTween = group;
  widget->Celebration = celebration;
  const auto control = [](engine::Transform* pParent, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pParent, false);
    made->AddComponent<engine::Image>();
    return buttonwiring::AddButton(made);
  };
  // The shown objective's controls and the daily list's fold-out toggle.
  control(fade->transform(), GOTO_BUTTON)->onClick.AddPersistentListener(widget, [](RecommendedQuestWidget& pWidget) {
    pWidget.OnGotoClicked();
  });
  AshButton* collect = control(fade->transform(), COLLECT_BUTTON);
  // Here the listener's target is the button, and the widget is looked up among its parents at the
  // moment of the press, inactive ones included. The go-to and toggle controls hold the widget
  // directly instead.
  collect->onClick.AddPersistentListener(collect, [](AshButton& pButton) {
    if (auto* owner = pButton.gameObject()->GetComponentInParent<RecommendedQuestWidget>(true)) owner->OnCollectClicked(pButton.transform());
  });
  control(fade->transform(), TOGGLE_BUTTON)->onClick.AddPersistentListener(widget, [](RecommendedQuestWidget& pWidget) {
    pWidget.OnToggleButtonClicked();
  });
  // What the tracker shows of the recommended objective while there is one: its text, its progress,
  // its rewards and whether it waits to be collected ("Completed").
  engine::GameObject* objective = Child(fade, OBJECTIVE_PANEL);
  // When there is no objective, OnRecommendedChanged leaves the old "RecommendedNextActionInfo" in
  // the context. Hiding the whole panel is what keeps that old text and its rewards off the
  // screen.
  ShownWhile(objective, "HasRecommendedNextAction");
  AddText(objective, OBJECTIVE_TEXT, "RecommendedNextActionInfo/description");
  AddText(objective, OBJECTIVE_PROGRESS, "RecommendedNextActionInfo/progressString");
  RewardRows(objective, OBJECTIVE_REWARDS, "RecommendedNextActionInfo/rewards");
  AddBoundStates(objective, COMPLETED_STATE, "Completed", {"False", "True"});
  // The achievement closest to completion: its name, its objective's text and progress, its
  // rewards; "AllComplete" once every achievement is done ("AllAchievementsComplete").
  StatefulObject* achievementStates = AddBoundStates(fade, ACHIEVEMENT_PANEL, "AllAchievementsComplete", {"False", "True"});
  // The labels, bar and rewards are placed inside the "False" state object, so they give way
  // together to "AllComplete" when the key turns to "True".
  engine::GameObject* achievement = PartOf(achievementStates, "False");
  AddText(achievement, ACHIEVEMENT_NAME, "AchievementDisplay/LocNameReference");
  AddText(achievement, ACHIEVEMENT_TEXT, "AchievementObjectiveInfo/description");
  AddText(achievement, ACHIEVEMENT_PROGRESS_TEXT, "AchievementObjectiveInfo/progressString");
  engine::GameObject* bar = Child(achievement, ACHIEVEMENT_PROGRESS_BAR);
  auto* barView = bar->AddComponent<UIModelSliderView>();
  barView->Key = "AchievementProgress";
  barView->SliderComponent = bar->AddComponent<engine::Slider>();
  RewardRows(achievement, ACHIEVEMENT_REWARDS, "AchievementRewards");
  Child(PartOf(achievementStates, "True"), ALL_ACHIEVEMENTS_COMPLETE);
  // The scripts hear the tracker shown, hidden and its list toggled (a guided flow points at it).
  auto* announce = root->AddComponent<AshveldWidgetNotification>();
  // Three texts come from one name: opening and closing add a suffix to "QuestTracker", while the
  // event text is the bare name. The toggle sends the bare name at each press, whether the list
  // folds out or in.
  announce->onEnableTriggerText = std::string(OBJECT_NAME) + UIModelWidgetNotificationView::WIDGET_OPENED_SUFFIX;
  announce->onDisableTriggerText = std::string(OBJECT_NAME) + UIModelWidgetNotificationView::WIDGET_CLOSED_SUFFIX;
  announce->onEventTriggerText = OBJECT_NAME;
  announce->TriggerOnScreenIsOnTop = true;
  engine::Transform* toggle = fade->transform()->Find(TOGGLE_BUTTON);
  toggle->gameObject()->GetComponent<AshButton>()->onClick.AddPersistentListener(
      announce, [](AshveldWidgetNotification& pAnnounce) { pAnnounce.ExecuteEventNotification(); });
  // The shown objective's description as a notification message, from its info control.
  engine::GameObject* info = control(fade->transform(), INFO_BUTTON)->gameObject();
  auto* message = info->AddComponent<UINotificationMessage>();
  auto* messageView = info->AddComponent<UIModelNotificationMessageView>();
  // The message text is read from inside the dictionary that OnRecommendedChanged writes, so the
  // info control follows the shown objective without a handler of its own.
  messageView->Key = INFO_KEY;
  messageView->notificationSenderComponent = message;
  info->GetComponent<AshButton>()->onClick.AddPersistentListener(message, [](UINotificationMessage& pMessage) {
    pMessage.ExecuteNotification();
  });
  // The daily task list: one row per entry of the task record's "allTasks", each with its collect
  // and pin controls, which reach the tracker the row belongs to.
  engine::GameObject* list = engine::GameObject::CreateUI(TASK_LIST);
  list->transform()->SetParent(fade->transform(), false);
  // This row is a template. Everything added to it up to the ItemTemplate assignment is part of
  // what the collection view uses for its items, so row parts belong on this object and not on the
  // list.
  engine::GameObject* row = engine::GameObject::CreateUI("Row");
  row->transform()->SetParent(list->transform(), false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  // Each row tells the scripts its task: "<reference>_ON" shown, "<reference>_OFF" hidden, the
  // reference alone when its collect control is pressed.
  engine::GameObject* rowAnnouncer = engine::GameObject::CreateUI(TASK_ANNOUNCER);
  rowAnnouncer->transform()->SetParent(row->transform(), false);
  auto* rowAnnounce = rowAnnouncer->AddComponent<AshveldWidgetNotification>();
  auto* rowTag = rowAnnouncer->AddComponent<UIModelWidgetNotificationView>();
  rowTag->Key = TASK_REFERENCE_KEY;
  rowTag->Component = rowAnnounce;
  using RowOperation = void (RecommendedQuestWidget::*)(UIModelContextBase*);
  const std::pair<const char*, RowOperation> rowControls[] = {
      {TASK_COLLECT_BUTTON, &RecommendedQuestWidget::OnTaskCollectClicked},
      {TASK_PIN_BUTTON, &RecommendedQuestWidget::OnTaskPinClicked},
  };
  for (const auto& [name, operation] : rowControls) {
    // The target is the row's context, and the widget is found through the parents when pressed,
    // so the template holds no direct reference to a tracker. The init-capture copies the member
    // pointer out of the structured binding, which a C++17 lambda cannot capture by name.
    control(row->transform(), name)->onClick.AddPersistentListener(rowContext, [operation = operation](UIModelContextBase& pRow) {
      if (auto* owner = pRow.gameObject()->GetComponentInParent<RecommendedQuestWidget>(true)) (owner->*operation)(&pRow);
    });
  }
  // A second listener on the collect button: the one from the loop above collects, this one
  // announces the row's task to the scripts.
  row->transform()->Find(TASK_COLLECT_BUTTON)->gameObject()->GetComponent<AshButton>()->onClick.AddPersistentListener(
      rowAnnounce, [](AshveldWidgetNotification& pAnnounce) { pAnnounce.ExecuteEventNotification(); });
  // Each row is one task card ("HudTasks"): its daily task's name, its objective's text and
  // progress, whether it is completed and whether it was seen. A press on the row itself (outside
  // its controls) marks its task seen.
  AddText(row, TASK_NAME, "DisplayPackage/LocNameReference");
  AddText(row, TASK_TEXT, "description");
  AddText(row, TASK_PROGRESS, "progressString");
  scenerows::AddMark(row, TASK_COMPLETED_MARK, "completed");
  scenerows::AddMark(row, TASK_SEEN_MARK, "seen");
  // The row's labels ignore raycasts, so the row needs an image of its own to receive a press
  // between its controls.
  row->AddComponent<engine::Image>();
  buttonwiring::AddButton(row)->onClick.AddPersistentListener(rowContext, [](UIModelContextBase& pRow) {
    if (auto* owner = pRow.gameObject()->GetComponentInParent<RecommendedQuestWidget>(true)) owner->OnTaskSeen(&pRow);
  });
  // A drag of the list keeps it shown until the drag ends.
  list->AddComponent<TaskListDragRelay>();
  auto* tasks = list->AddComponent<UICollectionModelView>();
  tasks->Key = HUD_TASKS_KEY;
  tasks->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);
  // The list is shown while "ShowPlayerTasks" is true (the toggle, a tease) and hidden before the
  // first toggle and after a hide.
  auto* shown = fade->AddComponent<UIModelActiveView>();
  shown->Key = SHOW_PLAYER_TASKS_KEY;
  shown->Target = engine::Ref<engine::GameObject>(list);
  // Nothing has written "ShowPlayerTasks" at this point, so the starting state is set by hand to
  // agree with repeatTaskToggle, which starts as false.
  list->SetActive(false);
  root->SetActive(true);
  return widget;
}

// Covers a widget that goes away without its OnDisable or OnDestroy having run. The flags make
// each call do nothing when the listeners are already off, so running after those methods does no
// harm. The delegates are bound to this object and must not stay registered past it.
RecommendedQuestWidget::~RecommendedQuestWidget() {
  ListenWhileEnabled(false);
  RegisterData(false);
  ListenTransitions(false);
}

void RecommendedQuestWidget::Inject() {
  // Fills only the services that are still empty, and a service that cannot be resolved stays
  // null. The rest of the class therefore tests a service before using it, and the matching
  // feature simply does nothing.
  di::Container* services = library::GameContainer::Container();
  if (services == nullptr) return;
  if (!notificationCenter) notificationCenter = services->TryResolve<library::INotificationCenter>();
  if (!dataCenter) dataCenter = services->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = services->TryResolve<IGameData>();
  if (!windowManager) windowManager = services->TryResolve<IWindowUIManager>();
  if (!mainLoop) mainLoop = services->TryResolve<library::IMainLoopUtility>();
  if (!playerTasks) playerTasks = services->TryResolve<tasks::IPlayerTaskManager>();
}

void RecommendedQuestWidget::SetValue(const std::string& pKey, const Value& pValue) {
  // A write with no context is dropped without an error. Handlers can call this without testing
  // the context first.
  if (UIModelContextBase* context = ModelContextBase.Get()) context->SetValue(pKey, pValue);
}

// --- life cycle ---------------------------------------------------------------------------------

void RecommendedQuestWidget::Awake() {
  // Must come first: ListenTransitions needs the notification centre, and the window manager
  // decides the starting context below.
  Inject();
  ListenTransitions(true);
  IWindowUIStack* mapStack = windowManager ? windowManager->MapStack() : nullptr;
  // The null test on the map stack matters: if neither a map stack nor a current stack exists, the
  // comparison alone would be null equal to null and report "Map". As written, that case gives
  // "PlayerBase".
  const bool onMap = mapStack != nullptr && windowManager->CurrentGameStack() == mapStack;
  SetValue(CURRENT_CONTEXT, Value(std::string(onMap ? "Map" : "PlayerBase")));
}

void RecommendedQuestWidget::OnEnable() { ListenWhileEnabled(true); }

// Data registration lasts from here until destruction and is not tied to enabling, so a disabled
// tracker still receives changes and its keys are current when it is shown again.
void RecommendedQuestWidget::Start() { RegisterData(true); }

void RecommendedQuestWidget::OnDisable() { ListenWhileEnabled(false); }

void RecommendedQuestWidget::OnDestroy() {
  RegisterData(false);
  ListenTransitions(false);
}

void RecommendedQuestWidget::ListenTransitions(bool pOn) {
  // The delegates are built afresh on each call, so removal relies on two delegates made from the
  // same object and method counting as equal. Adding and removing must name the same methods.
  const auto toBase = Plain::From(this, &RecommendedQuestWidget::OnTransitionToBase);
  const auto toMap = Plain::From(this, &RecommendedQuestWidget::OnTransitionToMap);
  // Any earlier registration is taken off before a new one is made, so calling this twice with
  // true does not leave a handler registered twice. Removal uses listenedBus, the centre that took
  // the listeners, and not whatever notificationCenter holds now.
  if (transitionsHeard && listenedBus) {
    try {
      listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_BASE, toBase);
      listenedBus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP, toMap);
    } catch (const std::logic_error&) {
      // The bus went first, with its listeners.
    }
    transitionsHeard = false;
  }
  if (!pOn || !notificationCenter) return;
  listenedBus = notificationCenter;
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_BASE, toBase);
  listenedBus->AddListener(TransitionNotifications::TRANSITION_TO_MAP, toMap);
  transitionsHeard = true;
}

void RecommendedQuestWidget::ListenWhileEnabled(bool pOn) {
  const auto hide = Plain::From(this, &RecommendedQuestWidget::HideDailies);
  const auto menuShown = CanvasDelegate::From(this, &RecommendedQuestWidget::OnSelectionMenuShown);
  const auto menuClosed = Plain::From(this, &RecommendedQuestWidget::ShowWidget);
  try {
    if (listenedBus && trackersHeard) {
      listenedBus->RemoveListener(TrackerNotifications::ON_WARTRACKER_OPENED, hide);
      listenedBus->RemoveListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, hide);
    }
    if (listenedBus && selectionMenusHeard) {
      listenedBus->RemoveListener(map::MapNotifications::SELECTION_MENU_SHOWN, menuShown);
      listenedBus->RemoveListener(map::MapNotifications::SELECTION_MENU_CLOSED, menuClosed);
      listenedBus->RemoveListener(PlayerBaseNotifications::SELECTION_MENU_SHOWN, menuShown);
      listenedBus->RemoveListener(PlayerBaseNotifications::SELECTION_MENU_CLOSED, menuClosed);
    }
  } catch (const std::logic_error&) {
    // The bus went first, with its listeners.
  }
  // The flags are cleared even when a removal threw, so a centre that is gone is not asked again
  // and the next enable starts from nothing registered.
  trackersHeard = false;
  selectionMenusHeard = false;
  if (!pOn || !notificationCenter) return;
  listenedBus = notificationCenter;
  listenedBus->AddListener(TrackerNotifications::ON_WARTRACKER_OPENED, hide);
  listenedBus->AddListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, hide);
  trackersHeard = true;
  // The context is tested once, at the moment of enabling. Moving between base and map while the
  // widget stays enabled does not change which menu notifications it hears; that takes a disable
  // and a new enable.
  if (GameUtil::IsMapContext()) {
    listenedBus->AddListener(map::MapNotifications::SELECTION_MENU_SHOWN, menuShown);
    listenedBus->AddListener(map::MapNotifications::SELECTION_MENU_CLOSED, menuClosed);
    selectionMenusHeard = true;
  }
}

void RecommendedQuestWidget::RegisterData(bool pOn) {
  const auto recommended = library::DataContainer<RecommendedSharedData>::Callback::From(this, &RecommendedQuestWidget::OnRecommendedChanged);
  const auto playerTasksChanged =
      library::DataContainer<tasks::PlayerTaskSharedData>::Callback::From(this, &RecommendedQuestWidget::OnPlayerTasksChanged);
  const auto achievements =
      library::DataContainer<achievement::AchievementSharedData>::Callback::From(this, &RecommendedQuestWidget::OnAchievementsChanged);
  // Uses the same remove-then-add pattern as the listeners, but with its own centre,
  // registeredCenter, which is released after unregistering. The callbacks must be the same three
  // in both halves.
  if (dataRegistered && registeredCenter) {
    try {
      registeredCenter->UnregisterOnDataChanged<RecommendedSharedData>(RecommendedSharedData::KEY, recommended);
      registeredCenter->UnregisterOnDataChanged<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY, playerTasksChanged);
      registeredCenter->UnregisterOnDataChanged<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, achievements);
    } catch (const std::logic_error&) {
      // The data centre went first: its containers are gone with their subscribers.
    }
    dataRegistered = false;
    registeredCenter.reset();
  }
  if (!pOn || !dataCenter) return;
  registeredCenter = dataCenter;
  // Flag and centre are set before the first registration, so from then on RegisterData(false)
  // knows there is something to undo.
  dataRegistered = true;
  GameUtil::RegisterOnDataChanged<RecommendedSharedData>(RecommendedSharedData::KEY, recommended, true, dataCenter.get());
  GameUtil::RegisterOnDataChanged<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY, playerTasksChanged, true, dataCenter.get());
  GameUtil::RegisterOnDataChanged<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY, achievements, true,
                                                                      dataCenter.get());
}

void RecommendedQuestWidget::OnTransitionToBase() { SetValue(CURRENT_CONTEXT, Value(std::string("PlayerBase"))); }
void RecommendedQuestWidget::OnTransitionToMap() { SetValue(CURRENT_CONTEXT, Value(std::string("Map"))); }

// --- shared data ----------------------------------------------------------------------------------

void RecommendedQuestWidget::OnRecommendedChanged(std::shared_ptr<RecommendedSharedData> pRecord) {
  // The static empty list stands in for a null record, so a missing record takes the same path as
  // one with nothing left to collect.
  static const std::vector<std::shared_ptr<SimObjective>> none;
  // 1.
  const auto& uncollected = pRecord ? pRecord->GetNotCollectedList() : none;
  // With A and B uncollected, A is shown as completed. Once the list holds only B, B is shown;
  // when it is empty, the record's current objective appears with "Completed" as "False" and the
  // celebration starts. Because the choice depends on the list alone, a null record also ends in
  // the empty branch.
  if (uncollected.empty()) {
    // 2.
    currentObjective = pRecord ? pRecord->GetCurrentObjective() : nullptr;
    SetValue("Completed", Value(std::string(Flag(false))));
    StartRoutine(CelebrationRoutine(engine::Ref<RecommendedQuestWidget>(this), Celebration, CelebrationTime));
  } else {
    // 3.
    currentObjective = uncollected.front();
    SetValue("Completed", Value(std::string(Flag(true))));
  }
  // 4.
  SetValue("HasRecommendedNextAction", Value(currentObjective != nullptr));
  if (!currentObjective) return;
  // 5.
  library::ValueDictionaryPtr info = objectives::ObjectiveDisplay::ToModelContext(currentObjective.get(), gameData.get());
  // The text comes from the objective and the rewards from the record's next action. Without an
  // action the empty list is used, so "rewards" is still written and rows of an earlier objective
  // do not linger.
  const data::RecommendedNextAction* action = pRecord ? pRecord->GetNextAction() : nullptr;
  static const std::vector<data::Obtainable> noRewards;
  (*info)["rewards"] = Value(QuestCards::RewardsDisplay(action ? action->GetRewards() : noRewards, gameData.get()));
  // Written last, when the dictionary already holds both text and rewards, since the panel's
  // labels, reward rows and info message all read from this one key.
  SetValue("RecommendedNextActionInfo", Value(info));
}

void RecommendedQuestWidget::OnPlayerTasksChanged(std::shared_ptr<tasks::PlayerTaskSharedData> pRecord) {
  SetValue("HasCollectiblePlayerTasks", Value(pRecord && pRecord->NumberOfCurrentObjective(std::string(), true) > 0));
  UIModelContextBase* context = ModelContextBase.Get();
  if (context == nullptr) return;
  if (pRecord) {
    // The record's keys are copied under their own names, so they share one namespace with the
    // tracker's keys. A null record leaves these copies as they are but empties "HudTasks" below,
    // which clears the visible rows.
    for (const auto& [key, value] : pRecord->ModelContextCollection()) context->SetValue(key, value);
  }
  context->SetValue(HUD_TASKS_KEY, Value(pRecord ? TaskCardRows(pRecord->ModelContextCollection()) : std::make_shared<library::ValueList>()));
  // Comes after all the writes, so views that refresh because of it find the copied keys and the
  // rows from the same record.
  context->SetAllKeysDirty();
}

void RecommendedQuestWidget::OnAchievementsChanged(std::shared_ptr<achievement::AchievementSharedData> pRecord) {
  // 1.-2.
  const auto table = gameData ? gameData->Achievement() : nullptr;
  // Starts below zero so that an achievement with progress 0 can still be chosen. With incomplete
  // rows at 0.3, 0.7 and 0.7, best goes from -1 to 0.3 to 0.7; the third is not strictly higher,
  // so the second row stays chosen.
  float best = -1.0F;
  std::optional<data::AchievementData> chosen;
  if (table && pRecord) {
    for (const auto& row : table->GetAll()) {
      if (pRecord->IsComplete(row.Id)) continue;
      const float progress = pRecord->GetProgress(row.Id);
      if (progress > best) {
        best = progress;
        chosen = row;
      }
    }
  } else if (table) {
    // Without a record nothing is complete and nothing has progress: the first row.
    const auto rows = table->GetAll();
    if (!rows.empty()) {
      // Replaces the -1 start value, because best is later written to "AchievementProgress" and
      // shown by the bar.
      best = 0;
      chosen = rows.front();
    }
  }
  // Nothing is chosen when every row is complete, but also when there is no table or the table is
  // empty. All of these cases lead to the "AllComplete" state.
  if (!chosen) {
    // 4.
    SetValue("AllAchievementsComplete", Value(std::string(Flag(true))));
    return;
  }
  // 3.
  const auto packages = gameData->DisplayPackages();
  // gameData needs no test here: a chosen row can only have come from its table. Without display
  // packages an empty value is written, so the name of the previous achievement is cleared.
  SetValue("AchievementDisplay", packages ? QuestCards::PackageContents(packages->GetFromAchievementId(chosen->Id)) : Value());
  const auto objective = pRecord ? pRecord->GetObjectiveOfAchievement(chosen->Id) : nullptr;
  SetValue("AchievementObjectiveInfo", Value(objectives::ObjectiveDisplay::ToModelContext(objective.get(), gameData.get())));
  SetValue("AchievementProgress", Value(best));
  SetValue("AchievementRewards", Value(QuestCards::RewardsDisplay(chosen->GetRewards(), gameData.get())));
  // Set after the name, text, bar and rewards, so the panel leaves the "AllComplete" state with
  // its contents already in place.
  SetValue("AllAchievementsComplete", Value(std::string(Flag(false))));
}

// --- controls -------------------------------------------------------------------------------------

void RecommendedQuestWidget::OnGotoClicked() {
  // Reads the record at the time of the press instead of using currentObjective. While a completed
  // objective A waits to be collected and the record's current one is B, the panel shows A but
  // this leads to B.
  const auto record = dataCenter ? dataCenter->GetData<RecommendedSharedData>(RecommendedSharedData::KEY) : nullptr;
  const std::shared_ptr<SimObjective> objective = record ? record->GetCurrentObjective() : nullptr;
  if (!objective) return;
  auto request = std::make_shared<library::ValueDictionary>();
  // The request gets a copy of the objective's data, so it does not depend on the objective
  // staying alive or unchanged. An objective without data gives an empty value under both keys,
  // and the request is still sent.
  const Value row = objective->Data() ? Value::Record(std::make_shared<data::Objective>(*objective->Data())) : Value();
  (*request)["objectiveData"] = row;
  (*request)["Context"] = row;
  (*request)["objectiveProgress"] = Value(objective->CurrentProgress());
  (*request)["objectiveScaledTarget"] = Value(objective->ScaledTarget());
  GameUtil::HandleGoTo(request);
}

void RecommendedQuestWidget::OnCollectClicked(engine::Transform*) {
  if (currentObjective) currentObjective->Collect();
}

void RecommendedQuestWidget::OnTaskCollectClicked(UIModelContextBase*) {
  if (playerTasks) playerTasks->Collect();
}

void RecommendedQuestWidget::OnTaskSeen(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  std::string objectiveId;
  // A row without an "objectiveId" or with an empty one is ignored. That can happen for rows
  // TaskCardRows makes from a group without cards, as they carry only the group's entries.
  if (!pItemContext->SearchWithKey("objectiveId", objectiveId, true) || objectiveId.empty()) return;
  if (playerTasks) playerTasks->TaskSeen(objectiveId);
  // Marks the row directly, so its seen mark can change at the press without waiting for a new
  // task record.
  pItemContext->SetValue("seen", Value(true));
}

void RecommendedQuestWidget::OnToggleButtonClicked() {
  // The flag and the key change before the notifications go out, so a listener that asks
  // ShowsPlayerTasks gets the new state. Both notifications are sent when the list closes as well
  // as when it opens.
  repeatTaskToggle = !repeatTaskToggle;
  SetValue(SHOW_PLAYER_TASKS_KEY, Value(repeatTaskToggle));
  if (notificationCenter) {
    notificationCenter->Notify(PlayerBaseNotifications::RESET_SELECTION);
    notificationCenter->Notify(ON_QUESTTRACKER_OPENED);
  }
}

void RecommendedQuestWidget::HideDailies() {
  // A hide during a drag is dropped, not postponed: if the tease timer ends while the player
  // drags, the list stays open until the next toggle or hide request.
  if (isDragging) return;
  repeatTaskToggle = false;
  SetValue(SHOW_PLAYER_TASKS_KEY, Value(false));
}

void RecommendedQuestWidget::TeaseDailies() {
  // Sets the flag instead of flipping it, so a tease of an open list keeps it open. Each call
  // starts its own timer: teases at 0 s and 2 s ask for a hide at 3 s and again at 5 s.
  repeatTaskToggle = true;
  SetValue(SHOW_PLAYER_TASKS_KEY, Value(true));
  StartRoutine(TeaseRoutine(engine::Ref<RecommendedQuestWidget>(this), TEASE_SECONDS));
}

void RecommendedQuestWidget::ShowWidget() { AnimateAlpha(true); }

void RecommendedQuestWidget::HideWidget(engine::Canvas*) { AnimateAlpha(false); }

void RecommendedQuestWidget::AnimateAlpha(bool pVisible) {
  TweenGroup* fade = WidgetFadeInTween.Get();
  // The canvas group is looked up on first use and then kept. The lookup counts as done only when
  // there was a fade object to search, so a call without one does not block a later search.
  if (!canvasGroupLookedUp && fade != nullptr) {
    canvasGroup = fade->gameObject()->GetComponent<engine::CanvasGroup>();
    canvasGroupLookedUp = true;
  }
  if (fade != nullptr) {
    if (pVisible) {
      fade->PlayTweens();
    } else {
      fade->PlayTweensReversed();
    }
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    // Input changes at once and does not wait for the tween, so a tracker that is still fading out
    // already takes no presses.
    group->SetInteractable(pVisible);
    group->SetBlocksRaycasts(pVisible);
  }
}

// --- routines -------------------------------------------------------------------------------------

void RecommendedQuestWidget::StartRoutine(engine::Routine pRoutine) {
  // The main loop is preferred because a celebration may have to wait for an inactive widget. The
  // fallback runs on the widget itself and only while it is active in the hierarchy; otherwise the
  // routine is dropped.
  if (mainLoop) {
    mainLoop->StartRoutine(std::move(pRoutine));
  } else if (gameObject() != nullptr && gameObject()->activeInHierarchy()) {
    StartCoroutine(std::move(pRoutine));
  }
}

// Static, with its references passed by value: they are kept in the coroutine's own frame, so
// nothing relies on a this pointer that could be gone by the time it resumes. The duration is
// likewise fixed at the start, and a later change of CelebrationTime affects only new routines.
engine::Routine RecommendedQuestWidget::CelebrationRoutine(engine::Ref<RecommendedQuestWidget> pWidget,
                                                           engine::Ref<engine::GameObject> pCelebration, float pSeconds) {
  // 1.
  if (!pCelebration) co_return;
  // 2.
  while (true) {
    // Fetched again on each pass, since the widget can be destroyed during any frame spent
    // waiting. A raw pointer kept across co_await could dangle.
    RecommendedQuestWidget* widget = pWidget.Get();
    if (widget == nullptr || widget->IsDestroyed()) co_return;
    if (widget->gameObject()->activeInHierarchy()) break;
    co_await engine::WaitForNextFrame{};
  }
  // 3.
  if (engine::GameObject* shown = pCelebration.Get()) shown->SetActive(true);
  // From here on only the celebration object matters, and it is looked up anew after the wait in
  // case it was destroyed meanwhile.
  co_await engine::WaitForSeconds{pSeconds};
  // 4.
  if (engine::GameObject* shown = pCelebration.Get()) shown->SetActive(false);
}

engine::Routine RecommendedQuestWidget::TeaseRoutine(engine::Ref<RecommendedQuestWidget> pWidget, float pSeconds) {
  co_await engine::WaitForSeconds{pSeconds};
  // The widget is resolved only after the wait, so one destroyed within those seconds is left
  // alone. Going through HideDailies keeps its drag rule in force for the timed hide too.
  RecommendedQuestWidget* widget = pWidget.Get();
  if (widget != nullptr && !widget->IsDestroyed()) widget->HideDailies();
}

}  // namespace vyk::quillon::recommended
