#include "screens/map/ProgressTrackerHUD.h"

#include <fmt/format.h>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/armies/SceneRows.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerScene.h"
#include "screens/map/ProgressTrackerUI.h"

namespace vyk::quillon {

namespace {
constexpr const char* COUNT_KEYS[] = {ProgressTracker::BASE_IDLE_COUNT, ProgressTracker::MANUFACTURE_IDLE_COUNT,
                                      ProgressTracker::DEPLOYMENTS_IDLE_COUNT};
}  // namespace

ProgressTrackerHUD::~ProgressTrackerHUD() { Unsubscribe(); }

void ProgressTrackerHUD::BuildTemplate(engine::GameObject* pRoot) {
  using namespace scenerows;
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* tracker = pRoot->AddComponent<ProgressTracker>();
  tracker->Context = context;
  pRoot->AddComponent<ProgressTrackerHUD>();
  ProgressTrackerScene::BuildInto(pRoot);
  // The tracker's entry lists: one entry per slot of each list, with the entry actions.
  engine::GameObject* lists = Child(pRoot, ENTRY_LISTS);
  for (const char* key : {ProgressTracker::BASE_SLOTS_KEY, ProgressTracker::TECH_SLOTS_KEY, ProgressTracker::MANUFACTURE_SLOTS_KEY,
                          ProgressTracker::DEPLOYMENTS_SLOTS_KEY}) {
    engine::GameObject* list = Child(lists, key);
    engine::GameObject* entry = Child(list, ENTRY);
    entry->SetActive(false);
    auto* entryContext = entry->AddComponent<SceneModelContext>();
    AddLabel(entry, ProgressTracker::SLOT_STATE_KEY, ProgressTracker::SLOT_STATE_KEY);
    AddRowControl(Child(entry, FREE_FINISH_BUTTON), entryContext, &ProgressTracker::FreeFinish);
    AddRowControl(Child(entry, SPEED_UP_BUTTON), entryContext, &ProgressTracker::OnSpeedUpButtonClicked);
    AddRowControl(Child(entry, GO_TO_MANUFACTURING_BUTTON), entryContext, &ProgressTracker::OnGoToManufacturingClicked);
    AddRowControl(Child(entry, RALLY_DETAILS_BUTTON), entryContext, &ProgressTracker::OpenRallyDetails);
    auto* entries = list->AddComponent<UICollectionModelView>();
    entries->Key = key;
    entries->ItemTemplate = entryContext;
  }
}

void ProgressTrackerHUD::RegisterScene() {
  engine::SceneManager::RegisterScene(ProgressTrackerHUDData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(ProgressTrackerHUDData::SCENE_NAME));
  });
}

ProgressTracker* ProgressTrackerHUD::Tracker() const { return GetComponent<ProgressTracker>(); }

ProgressTrackerUI* ProgressTrackerHUD::Panel() const {
  engine::Transform* panel = transform()->Find(ProgressTrackerScene::OBJECT_NAME);
  return panel != nullptr ? panel->gameObject()->GetComponent<ProgressTrackerUI>() : nullptr;
}

void ProgressTrackerHUD::Setup(ProgressTrackerHUDData& pData) {
  Unsubscribe();
  if (UIModelContextBase* context = GetComponent<UIModelContextBase>()) {
    countListener = ContextKeyChangedCallback::From(this, &ProgressTrackerHUD::OnCountChanged);
    for (const char* key : COUNT_KEYS) context->RegisterForKeyChanged(key, countListener);
    subscribed = true;
  }
  AshveldUI<ProgressTrackerHUDData>::Setup(pData);
}

void ProgressTrackerHUD::TearDown() {
  Unsubscribe();
  AshveldUI<ProgressTrackerHUDData>::TearDown();
}

void ProgressTrackerHUD::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (UIModelContextBase* context = GetComponent<UIModelContextBase>()) {
    for (const char* key : COUNT_KEYS) context->UnregisterForKeyChanged(key, countListener);
  }
}

void ProgressTrackerHUD::OnCountChanged(const BlackboardValueEventData&) {
  UIModelContextBase* context = GetComponent<UIModelContextBase>();
  if (context == nullptr) return;
  const auto count = [context](const char* pKey) {
    int32_t value = 0;
    return context->SearchWithKey(pKey, value, false) ? std::to_string(value) : std::string("-");
  };
  Debug::Log(LOG_FILTER, fmt::format("Progress tracker idle slots: base {}, manufacturing {}, deployments {}",
                                     count(ProgressTracker::BASE_IDLE_COUNT), count(ProgressTracker::MANUFACTURE_IDLE_COUNT),
                                     count(ProgressTracker::DEPLOYMENTS_IDLE_COUNT)));
}

}  // namespace vyk::quillon
