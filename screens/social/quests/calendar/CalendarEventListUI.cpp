/*
 * Builds the live event list window and two plainer ones in code, and fills the list's rows from
 * the game data. Setup binds the scene parts, sets title and clock, then hands over to
 * PrepareModelContext, which filters the events and passes those left to MapCalendarData, one row
 * each. A row carries its event as context data, and the button handlers read it back from there.
 * Object names and model keys are plain strings that the building and the mapping code must spell
 * alike.
 */
#include "screens/social/quests/calendar/CalendarEventListUI.h"

#include <algorithm>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/social/quests/calendar/CalendarCountdown.h"
#include "screens/social/quests/calendar/CalendarEventDetailsUI.h"
#include "screens/social/quests/calendar/EventsBackpack.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {

const std::string& TextOf(const data::Text& pText) {
  static const std::string empty;
  return pText ? *pText : empty;
}

// A label under pParent showing the text under pKey (a text id is looked up).
void NameLabel(engine::GameObject* pParent, const char* pKey) {
  auto* view = Child(pParent, "Name")->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = view->gameObject()->AddComponent<engine::Text>();
}

// Builds a list with its switched-off row pattern and returns the list. MapCalendarData finds the
// buttons by the names given here and writes the keys the labels read.
engine::GameObject* ListWithRow(engine::GameObject* pRoot, const char* pList) {
  engine::GameObject* list = Child(pRoot, pList);
  engine::GameObject* row = Child(list, "EventRow");
  row->SetActive(false);
  row->AddComponent<SceneModelContext>();
  // The event's name, and the player's position on its running board once it is known.
  NameLabel(row, "LocNameReference");
  auto* rank = Child(row, "MyRank")->AddComponent<UIModelNumberLabelView>();
  // Must equal the key MapCalendarData hands to PopulatePlayerRank, or the standing arrives
  // without a label to show it.
  rank->Key = "myLeaderboardRank";
  rank->Shorten = false;
  rank->AttemptLocalizeKey = false;
  rank->TextComponent = rank->gameObject()->AddComponent<engine::Text>();
  // The time left of an active event, or until an inactive one starts.
  calendarscene::AddCountdown(row, "TimeLeft", "timeLeft");
  buttonwiring::AddButton(Child(row, "DetailsButton"));
  buttonwiring::AddButton(Child(row, "LeaderboardButton"));
  list->AddComponent<UIArray>();
  return list;
}

// A plain window's scene: the window pMake puts on the root, its model context and its title bar.
template <class TMake>
void RegisterPlain(const char* pScene, const char* pDebugTitle, TMake pMake,
                   void (*pContents)(engine::GameObject*) = nullptr) {
  // The builder can run long after this call returns, so its captures are by value. pScene and
  // pDebugTitle stay bare pointers and need text that outlives the registration, such as literals.
  engine::SceneManager::RegisterScene(pScene, [pScene, pDebugTitle, pMake, pContents](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI(pScene);
    auto* window = pMake(root);
    root->AddComponent<SceneModelContext>();
    window->Title = TitleBar::BuildInto(Child(root, "TitleBar"));
    window->DebugTitle = pDebugTitle;
    // Runs last because the contents may use what is already on the root: EventCards looks up the
    // model context added above.
    if (pContents != nullptr) pContents(root);
  });
}

// The events window's cards: the events list container publishing into the window's context
// while the window is shown, one card per published entry, each with its details control.
void EventCards(engine::GameObject* pRoot) {
  engine::GameObject* cards = Child(pRoot, EventUI::CARDS);
  auto* backpack = cards->AddComponent<EventsBackpack>();
  backpack->Context = pRoot->GetComponent<UIModelContextBase>();
  backpack->CurrentBackpackKey = EventUI::BACKPACK_KEY;
  // The container publishes under this key and the collection view below reads it; the two must
  // stay equal.
  backpack->ListKey = EventUI::CARDS_KEY;
  backpack->StartPopulatingOnStart = true;
  engine::GameObject* card = Child(cards, "Card");
  auto* cardContext = card->AddComponent<SceneModelContext>();
  // Cards hold the display package nested under "Display", as EventsBackpack::ToContext builds
  // them, whereas list rows hold its values directly.
  NameLabel(card, "Display/LocNameReference");
  calendarscene::AddCountdown(card, "TimeLeft", "timeLeft");
  engine::GameObject* details = Child(card, EventUI::DETAILS_BUTTON);
  auto* show = details->AddComponent<ExecuteModelContextFunctionMap>();
  show->FunctionName = "ShowEventDetails";
  show->Context = cardContext;
  buttonwiring::AddButton(details)->onClick.AddPersistentListener(
      show, [](ExecuteModelContextFunctionMap& pShow) { pShow.Execute(); });
  auto* view = cards->AddComponent<UICollectionModelView>();
  view->Key = EventUI::CARDS_KEY;
  view->ItemTemplate = engine::Ref<UIModelContextBase>(cardContext);
}

}  // namespace

// --- scene ------------------------------------------------------------------------------------------

void CalendarEventListUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<CalendarEventListUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  ListWithRow(pRoot, "StandaloneList");
  ListWithRow(pRoot, "SpecificList");
}

void CalendarEventListUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME));
  });
}

// Finds the parts by name under this window's own transform. Setup calls it before touching Title
// or MasterModelContext, which would otherwise still hold their earlier references.
void CalendarEventListUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  MasterModelContext = gameObject()->GetComponent<UIModelContextBase>();
  StandaloneListUIArray = Part<UIArray>(root, "StandaloneList");
  SpecificListUIArray = Part<UIArray>(root, "SpecificList");
}

void EventUI::RegisterScene() {
  RegisterPlain(
      SCENE_NAME, "Events", [](engine::GameObject* pRoot) { return pRoot->AddComponent<EventUI>(); }, &EventCards);
}

void VipUI::RegisterScene() {
  RegisterPlain(SCENE_NAME, "VIP", [](engine::GameObject* pRoot) { return pRoot->AddComponent<VipUI>(); });
}

// The names returned have to match the registrations above them; a window added to one must be
// added to the other.
std::vector<std::string> CalendarWindowScenes::Register() {
  CalendarEventListUI::RegisterScene();
  CalendarEventDetailsUI::RegisterScene();
  EventUI::RegisterScene();
  VipUI::RegisterScene();
  return {CalendarEventListUI::SCENE_NAME, CalendarEventDetailsUI::SCENE_NAME, EventUI::SCENE_NAME, VipUI::SCENE_NAME};
}

// --- window -------------------------------------------------------------------------------------

void CalendarEventListUI::SelfInject() {
  // A service that is not found stays null. Without an evaluator, events with a leaderboard are
  // left out; without a time manager, the calendar utility gets an empty offset source.
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  leaderboardManager = container->TryResolve<ILeaderboardManager>();
  serverTimeManager = container->TryResolve<servertime::IServerTimeManager>();
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
}

// Parts must be bound before title and state are written, and the categories and calendar utility
// must be in place before PrepareModelContext filters with them. Raising the generation first cuts
// off rank answers asked for by an earlier opening.
void CalendarEventListUI::Setup(CalendarEventListUIData& pData) {
  ++generation;
  BindParts();
  specificCategories = pData.specificCategories;
  // 1. Title.
  if (TitleBar* title = Title.Get()) {
    const std::string text = GameText::Get(specificCategories.empty() ? std::string("CALENDAR_EVENTS_TITLE") : specificCategories.front());
    title->SetData(text, [this] { CloseWindow(); });
  }
  // 2. The calendar utility on the server clock.
  const auto timeManager = serverTimeManager;
  // The lambda holds its own shared pointer, so the time manager lives as long as the utility that
  // asks it for the offset.
  calendarUtility = CalendarUtility(timeManager ? CalendarUtility::OffsetSource(
                                                      [timeManager] { return timeManager->GetClientServerTimeDifference(); })
                                                : CalendarUtility::OffsetSource());
  // 3. The rows.
  if (UIModelContextBase* context = MasterModelContext.Get()) context->SetValue(STATE_KEY, Value(std::string(STATE_LOADING)));
  PrepareModelContext();
  AshveldUI::Setup(pData);
}

// Raising the generation makes rank answers still on their way fail the check made in
// MapCalendarData, even if the window object lives on.
void CalendarEventListUI::TearDown() {
  ++generation;
  AshveldUI::TearDown();
}

void CalendarEventListUI::PrepareModelContext() {
  visibleEvents.clear();
  const auto events = CalendarEventUtility::GetEventListEntries(dataCenter().get(), gameData().get(), conditionEvaluator.get());
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  for (const auto& event : events) {
    if (event->Leaderboard != nullptr) {
      const bool holds = conditionEvaluator != nullptr &&
                         conditionEvaluator->EvaluateCondition(TextOf(event->Leaderboard->Condition),
                                                               static_cast<IConditionEvaluator::Failures*>(nullptr));
      if (!holds) continue;
    }
    // Without display packages these defaults stand: no preview time, so a start still ahead is
    // skipped, and no category, so the event counts as uncategorised.
    float preview = 0.0F;
    std::string category;
    if (packages) {
      const data::DisplayPackageData& package = packages->GetFromName(TextOf(event->Calendar->Reference));
      preview = EventsBackpack::PreviewSeconds(&package);
      category = package.Get("Category");
    }
    // An inactive event stays if its next start is no further off than its preview time. With a
    // preview of 3600 seconds, a start in 1800 or exactly 3600 is kept and one in 7200 is skipped.
    if (!calendarUtility.IsActive(event->Calendar) && calendarUtility.GetNextTickInSecs(event->Calendar, 0) > preview) continue;
    // With {"Season"}, an event of category "Season" is listed and one without a category is not;
    // with no categories given, it is the other way round.
    const bool listed = specificCategories.empty()
                            ? category.empty()
                            : std::find(specificCategories.begin(), specificCategories.end(), category) != specificCategories.end();
    if (listed) visibleEvents.push_back(event);
  }
  UIModelContextBase* context = MasterModelContext.Get();
  if (context != nullptr) context->SetValue("calendarCount", Value(static_cast<int32_t>(events.size())));
  const bool specific = !specificCategories.empty();
  if (UIArray* list = (specific ? SpecificListUIArray : StandaloneListUIArray).Get()) {
    list->Initialize();
    list->MapData<std::shared_ptr<CalendarEventData>, UIModelContextBase>(
        visibleEvents, [this](UIModelContextBase* pItem, const std::shared_ptr<CalendarEventData>& pEvent, int32_t pIndex) {
          MapCalendarData(pItem, pEvent, pIndex);
        });
  }
  // Replaces "Loading" after the rows are mapped, so the state does not announce an unfinished
  // list.
  if (context != nullptr) context->SetValue(STATE_KEY, Value(std::string(specific ? STATE_SPECIFIC : STATE_MAIN)));
}

void CalendarEventListUI::MapCalendarData(UIModelContextBase* pItem, const std::shared_ptr<CalendarEventData>& pData, int32_t) {
  if (pItem == nullptr || !pData) return;
  pItem->SetContextData(Value::Record(pData));
  const std::string& reference = TextOf(pData->Calendar->Reference);
  if (const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr) {
    // Package values go in first, so the keys set further down, such as "isActive", win over
    // package entries of the same name. Null values are skipped.
    for (const auto& [key, value] : packages->GetFromName(reference).GetContents()) {
      if (value) pItem->SetValue(key, Value(*value));
    }
  }
  pItem->SetValue("intervalRef", Value(reference));
  const bool active = calendarUtility.IsActive(pData->Calendar);
  pItem->SetValue("isActive", Value(active));
  if (active) {
    CalendarEventUtility::PopulateElapsedTimer(pData->Calendar, pItem, calendarUtility);
    // Marks the opening this request belongs to. If it was made in generation 1, tear-down moves
    // on to 2 and the next set-up to 3, so the late answer is refused although the window is
    // alive.
    const uint64_t opening = generation;
    engine::Ref<CalendarEventListUI> self(this);
    CalendarEventUtility::PopulatePlayerRank(reference, pItem, "myLeaderboardRank", "", dataCenter().get(), gameData().get(),
                                             leaderboardManager.get(), [self, opening] {
                                               CalendarEventListUI* live = self.Get();
                                               return live != nullptr && live->generation == opening;
                                             });
  } else if (const auto next = calendarUtility.GetNextTickElapsedTime(pData->Calendar, 0)) {
    pItem->SetValue(CalendarEventUtility::TIME_LEFT_KEY, Value::Record(std::make_shared<const library::ElapsedTime>(*next)));
  }
  // Both handlers resolve this reference at the click, so a row that is gone arrives as null and
  // the click is ignored.
  engine::Ref<UIModelContextBase> row(pItem);
  if (auto* details = Part<engine::Button>(pItem->transform(), "DetailsButton")) {
    // Drops the handler of an earlier mapping of this row; otherwise one click would run both.
    details->onClick.RemoveAllListeners();
    details->onClick.AddListener([this, row] { ShowEventDetailsUI(row.Get()); });
  }
  if (auto* board = Part<engine::Button>(pItem->transform(), "LeaderboardButton")) {
    board->onClick.RemoveAllListeners();
    board->onClick.AddListener([this, row] { ShowLeaderboardDetailsUI(row.Get()); });
  }
}

void CalendarEventListUI::ShowEventDetailsUI(UIModelContextBase* pContextBase) {
  if (pContextBase == nullptr || !windowUIManager()) return;
  const auto event = pContextBase->GetContextData().AsRecord<CalendarEventData>();
  if (!event || event->Calendar == nullptr) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    stack->ShuffleOpen(std::make_shared<CalendarEventDetailsUIData>(TextOf(event->Calendar->Reference)));
  }
}

void CalendarEventListUI::ShowLeaderboardDetailsUI(UIModelContextBase* pContextBase) {
  if (pContextBase == nullptr || !windowUIManager()) return;
  const auto event = pContextBase->GetContextData().AsRecord<CalendarEventData>();
  // Activity is tested again at the click, since the event may have ended after its row was
  // mapped.
  if (!event || event->Calendar == nullptr || !calendarUtility.IsActive(event->Calendar)) return;
  const auto running = CalendarEventUtility::GetActiveLeaderboardAssociatedWithCalendar(TextOf(event->Calendar->Reference),
                                                                                        dataCenter().get(), gameData().get());
  if (!running) return;
  // The board carries its event, so the leaderboard window's event control opens this event.
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) {
    stack->ShuffleOpen(std::make_shared<LeaderboardUIData>(running->LeaderboardUniqueId, 1, TextOf(event->Calendar->Reference)));
  }
}

}  // namespace vyk::quillon
