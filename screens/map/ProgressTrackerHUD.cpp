/*
 * Builds the tracker window's template in code and keeps its entry rows and visibility in step
 * with the tracker and the window stack. BuildTemplate puts the model context, the tracker and
 * this window on one root, so they find each other by component lookup, and adds a holder with a
 * sleeping entry template for each list. Setup registers for the context's count and list keys,
 * maps the lists already present and subscribes to the stack. Stack changes on the HUD layer hide
 * or show the content, and Unsubscribe undoes the registrations from Setup, TearDown and the
 * destructor.
 */
#include "screens/map/ProgressTrackerHUD.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerScene.h"
#include "screens/map/ProgressTrackerUI.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {

namespace {
// Compares characters, not pointers, because the left side is a std::string.
bool Is(const std::string& pValue, std::initializer_list<const char*> pValues) {
  for (const char* value : pValues) {
    if (pValue == value) return true;
  }
  return false;
}

// An entry shows the actions its slot has: finishing for free and speeding up a running
// construction or research, speeding up a running production or a march on its way out, going to a production
// building, a rally's details.
void ShowEntryActions(engine::GameObject* pRow, const library::ValueDictionaryPtr& pEntry) {
  if (pRow == nullptr || !pEntry) return;
  // A missing key leaves the text empty, which equals none of the slot types or states, so an
  // incomplete entry shows no action.
  const auto text = [&pEntry](const char* pKey) {
    const auto found = pEntry->find(pKey);
    std::string value;
    if (found != pEntry->end()) found->second.TryConvertTo(value);
    return value;
  };
  const std::string type = text(ProgressTracker::SLOT_TYPE_KEY);
  const bool used = text(ProgressTracker::SLOT_STATE_KEY) == ProgressTracker::SLOT_STATE_USED_VALUE;
  // The speed-up window speeds up a march on its way out only (not gathering, staying or returning).
  bool marchOnItsWay = false;
  // An open slot has no content dictionary to read, so marchOnItsWay keeps its false. A march with
  // "InProgress" and IsReturning true also ends up false: both conditions are needed.
  if (const auto content = pEntry->find(ProgressTracker::SLOT_CONTENT_KEY); content != pEntry->end() && content->second.AsDictionary()) {
    const library::ValueDictionary& march = *content->second.AsDictionary();
    const auto status = march.find("JourneyStatus");
    const auto returning = march.find("IsReturning");
    std::string journey;
    bool back = false;
    if (status != march.end()) status->second.TryConvertTo(journey);
    if (returning != march.end()) returning->second.TryConvertTo(back);
    marchOnItsWay = journey == "InProgress" && !back;
  }
  // Sets each control to shown or hidden instead of only switching it on, so the outcome does not
  // depend on the state the row had before. A row without the control is skipped.
  const auto show = [pRow](const char* pControl, bool pShown) {
    if (engine::Transform* control = pRow->transform()->Find(pControl)) control->gameObject()->SetActive(pShown);
  };
  show(ProgressTrackerHUD::FREE_FINISH_BUTTON,
       used && Is(type, {ProgressTracker::SLOT_TYPE_CONSTRUCTION_VALUE, ProgressTracker::SLOT_TYPE_TECH_VALUE}));
  // The slot type decides first, and only a march needs the extra journey test. A used
  // construction shows this button and the free-finish one, a used march on its way out shows this
  // one alone, and a rally shows neither.
  show(ProgressTrackerHUD::SPEED_UP_BUTTON,
       used && (Is(type, {ProgressTracker::SLOT_TYPE_CONSTRUCTION_VALUE, ProgressTracker::SLOT_TYPE_TECH_VALUE,
                          ProgressTracker::SLOT_TYPE_MANUFACTURING_VALUE}) ||
                (type == ProgressTracker::SLOT_TYPE_ARMY_VALUE && marchOnItsWay)));
  // Does not ask for a used slot, unlike the two above: an idle production building can still be
  // visited.
  show(ProgressTrackerHUD::GO_TO_MANUFACTURING_BUTTON, type == ProgressTracker::SLOT_TYPE_MANUFACTURING_VALUE);
  show(ProgressTrackerHUD::RALLY_DETAILS_BUTTON, type == ProgressTracker::SLOT_TYPE_RALLY_VALUE);
}

// The texts an entry of a list shows of its slot's content (the display entry of the building,
// research, march or rally the slot holds; nothing while the slot is open).
std::vector<std::pair<const char*, const char*>> EntryTexts(std::string_view pList) {
  // Each pair is the label's object name and the path it reads from the entry's context. The
  // manufacturing list matches no branch and gets no texts, leaving its entries with the slot
  // state label and the buttons.
  if (pList == ProgressTracker::BASE_SLOTS_KEY) {
    return {{"Name", "SlotContent/Display/LocNameReference"}, {"Level", "SlotContent/Level"}, {"Status", "SlotContent/Status"}};
  }
  if (pList == ProgressTracker::TECH_SLOTS_KEY) {
    return {{"Name", "SlotContent/Display/LocNameReference"},
            {"Level", "SlotContent/TechLevelOfMaxLevel"},
            {"Status", "SlotContent/ResearchProgressState"}};
  }
  if (pList == ProgressTracker::DEPLOYMENTS_SLOTS_KEY) {
    return {{"Name", "SlotContent/MercLeader/MercDisplay/LocNameReference"},
            {"Status", "SlotContent/JourneyStatus"},
            {"Intent", "SlotContent/MarchIntent"}};
  }
  return {};
}

// Both arrays drive registering and unregistering alike, so a key added here is covered on both
// sides.
constexpr const char* COUNT_KEYS[] = {ProgressTracker::BASE_IDLE_COUNT, ProgressTracker::MANUFACTURE_IDLE_COUNT,
                                      ProgressTracker::DEPLOYMENTS_IDLE_COUNT};
constexpr const char* LIST_KEYS[] = {ProgressTracker::BASE_SLOTS_KEY, ProgressTracker::TECH_SLOTS_KEY,
                                     ProgressTracker::MANUFACTURE_SLOTS_KEY, ProgressTracker::DEPLOYMENTS_SLOTS_KEY};
}  // namespace

ProgressTrackerHUD::~ProgressTrackerHUD() { Unsubscribe(); }

// The context is added before the tracker so that it can be assigned to it; the tracker then
// writes into the same context that Setup listens to.
void ProgressTrackerHUD::BuildTemplate(engine::GameObject* pRoot) {
  using namespace scenerows;
  // A screen canvas, as the HUD it stands beside: its controls keep their screen places wherever
  // the window stack puts the window.
  ScreenCanvasCamera::AddTo(pRoot);
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* tracker = pRoot->AddComponent<ProgressTracker>();
  tracker->Context = context;
  pRoot->AddComponent<ProgressTrackerHUD>();
  ProgressTrackerScene::BuildInto(pRoot);
  // The tracker's entry lists: one entry per slot of each list, with the entry actions.
  engine::GameObject* lists = Child(pRoot, ENTRY_LISTS);
  // The key doubles as the holder's object name, and MapEntryLists finds the holder by it. A list
  // added here must also be in LIST_KEYS, or its rows are never filled.
  for (const char* key : {ProgressTracker::BASE_SLOTS_KEY, ProgressTracker::TECH_SLOTS_KEY, ProgressTracker::MANUFACTURE_SLOTS_KEY,
                          ProgressTracker::DEPLOYMENTS_SLOTS_KEY}) {
    engine::GameObject* list = Child(lists, key);
    engine::GameObject* entry = Child(list, ENTRY);
    // The entry is only the pattern for the rows and must not appear as a row itself.
    entry->SetActive(false);
    auto* entryContext = entry->AddComponent<SceneModelContext>();
    AddLabel(entry, ProgressTracker::SLOT_STATE_KEY, ProgressTracker::SLOT_STATE_KEY);
    // What the slot holds, from its content's display entry.
    for (const auto& [name, content] : EntryTexts(key)) {
      // Labels ignore raycasts so that they do not catch taps meant for the controls.
      AddLabel(entry, name, content)->TextComponent->SetRaycastTarget(false);
    }
    AddRowControl(Child(entry, FREE_FINISH_BUTTON), entryContext, &ProgressTracker::FreeFinish);
    AddRowControl(Child(entry, SPEED_UP_BUTTON), entryContext, &ProgressTracker::OnSpeedUpButtonClicked);
    AddRowControl(Child(entry, GO_TO_MANUFACTURING_BUTTON), entryContext, &ProgressTracker::OnGoToManufacturingClicked);
    AddRowControl(Child(entry, RALLY_DETAILS_BUTTON), entryContext, &ProgressTracker::OpenRallyDetails);
    list->AddComponent<UIArray>()->Template = entry;
  }
}

void ProgressTrackerHUD::RegisterScene() {
  engine::SceneManager::RegisterScene(ProgressTrackerHUDData::SCENE_NAME, [](engine::Scene) {
    // The scene's object is the template the HUD is copied from: kept asleep, its tracker lists
    // nothing, so a copy holds no rows of the template's lists besides its own.
    engine::GameObject* root = engine::GameObject::CreateUI(ProgressTrackerHUDData::SCENE_NAME);
    // Comes before BuildTemplate, so the components are added to a root that is already inactive.
    root->SetActive(false);
    BuildTemplate(root);
  });
}

ProgressTracker* ProgressTrackerHUD::Tracker() const { return GetComponent<ProgressTracker>(); }

// Null when the panel child is absent or carries no ProgressTrackerUI, so callers have to test the
// result.
ProgressTrackerUI* ProgressTrackerHUD::Panel() const {
  engine::Transform* panel = transform()->Find(ProgressTrackerScene::OBJECT_NAME);
  return panel != nullptr ? panel->gameObject()->GetComponent<ProgressTrackerUI>() : nullptr;
}

void ProgressTrackerHUD::Setup(ProgressTrackerHUDData& pData) {
  // Makes a repeated Setup harmless to the registrations: the old listeners are removed before the
  // members holding them are overwritten.
  Unsubscribe();
  if (UIModelContextBase* context = GetComponent<UIModelContextBase>()) {
    countListener = ContextKeyChangedCallback::From(this, &ProgressTrackerHUD::OnCountChanged);
    for (const char* key : COUNT_KEYS) context->RegisterForKeyChanged(key, countListener);
    listListener = ContextKeyChangedCallback::From(this, &ProgressTrackerHUD::OnListChanged);
    for (const char* key : LIST_KEYS) context->RegisterForKeyChanged(key, listListener);
    subscribed = true;
  }
  // Registration reports later changes; this call shows lists that were written before the window
  // was set up.
  MapEntryLists();
  if (WindowUIStack* stack = Stack()) {
    stackChanged = WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &ProgressTrackerHUD::OnWindowStackChanged);
    stack->OnStackChanged.Subscribe(stackChanged);
    // Remembered so that Unsubscribe goes to this very stack, whatever Stack() answers later.
    subscribedStack = stack;
  }
  // Applies the present state of the stack, since the subscription only tells of changes from now
  // on.
  FollowTheHud();
  AshveldUI<ProgressTrackerHUDData>::Setup(pData);
}

void ProgressTrackerHUD::TearDown() {
  Unsubscribe();
  AshveldUI<ProgressTrackerHUDData>::TearDown();
}

void ProgressTrackerHUD::Unsubscribe() {
  // Handled apart from the subscribed flag, which covers the context keys only: Setup may find a
  // stack without a context, or the reverse. Clearing the reference makes a second call do
  // nothing.
  if (WindowUIStack* stack = subscribedStack.Get()) stack->OnStackChanged.Unsubscribe(stackChanged);
  subscribedStack = nullptr;
  if (!subscribed) return;
  subscribed = false;
  if (UIModelContextBase* context = GetComponent<UIModelContextBase>()) {
    for (const char* key : COUNT_KEYS) context->UnregisterForKeyChanged(key, countListener);
    for (const char* key : LIST_KEYS) context->UnregisterForKeyChanged(key, listListener);
  }
}

void ProgressTrackerHUD::OnWindowStackChanged(std::string pLayer, CommandType, std::string) {
  // Changes on other layers cannot alter the count of HUD windows, so they are ignored.
  if (pLayer == HUD_LAYER) FollowTheHud();
}

void ProgressTrackerHUD::FollowTheHud() {
  WindowUIStack* stack = subscribedStack.Get();
  if (stack == nullptr) return;
  WindowUIStackHelper::GetWindowList(hudWindows, HUD_LAYER, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  // The HUD alone on its layer (or no HUD yet): the panel shows; a window over it hides the panel.
  const bool shown = std::count_if(hudWindows.begin(), hudWindows.end(), [](const IWindowUI* pWindow) { return pWindow != nullptr; }) <= 1;
  // Acts only when the answer changes, so further stack events leave the two parts as they are.
  if (shown == shownWithTheHud) return;
  shownWithTheHud = shown;
  // Hides the two children and not the root, so the root's own components, the tracker among them,
  // are not deactivated along with the content.
  for (const char* part : {ProgressTrackerScene::OBJECT_NAME, ENTRY_LISTS}) {
    if (engine::Transform* found = transform()->Find(part)) found->gameObject()->SetActive(shown);
  }
}

void ProgressTrackerHUD::MapEntryLists() {
  UIModelContextBase* context = GetComponent<UIModelContextBase>();
  engine::Transform* lists = transform()->Find(ENTRY_LISTS);
  if (context == nullptr || lists == nullptr) return;
  for (const char* key : LIST_KEYS) {
    engine::Transform* holder = lists->Find(key);
    UIArray* rows = holder != nullptr ? holder->gameObject()->GetComponent<UIArray>() : nullptr;
    library::ValueListPtr listed;
    // A list that is not in the context leaves its rows untouched, while one that is present but
    // empty is mapped with no entries. One list being absent does not stop the others.
    if (rows == nullptr || !context->SearchWithKey(key, listed, false) || !listed) continue;
    std::vector<library::ValueDictionaryPtr> entries;
    for (const library::Value& element : *listed) {
      // Elements that are not dictionaries are left out, so row positions can differ from
      // positions in the source list.
      if (const library::ValueDictionaryPtr& entry = element.AsDictionary()) entries.push_back(entry);
    }
    rows->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        entries, [](UIModelContextBase* pRow, const library::ValueDictionaryPtr& pEntry, int32_t) {
          // The entry's values go into the row's context first, where the labels' paths and the
          // row actions look them up; the buttons are then chosen from the same entry.
          UICollectionModelView::MapEntries(pRow, pEntry);
          if (pRow != nullptr) ShowEntryActions(pRow->gameObject(), pEntry);
        });
  }
}

void ProgressTrackerHUD::OnCountChanged(const BlackboardValueEventData&) {
  UIModelContextBase* context = GetComponent<UIModelContextBase>();
  if (context == nullptr) return;
  const auto count = [context](const char* pKey) {
    int32_t value = 0;
    // A count that was never written is logged as "-", which keeps it apart from a real 0. One
    // changed count logs all three.
    return context->SearchWithKey(pKey, value, false) ? std::to_string(value) : std::string("-");
  };
  Debug::Log(LOG_FILTER, fmt::format("Progress tracker idle slots: base {}, manufacturing {}, deployments {}",
                                     count(ProgressTracker::BASE_IDLE_COUNT), count(ProgressTracker::MANUFACTURE_IDLE_COUNT),
                                     count(ProgressTracker::DEPLOYMENTS_IDLE_COUNT)));
}

}  // namespace vyk::quillon
