#include "screens/map/ProgressTrackerHUD.h"

#include <fmt/format.h>

#include "binding/context/SceneModelContext.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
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
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* tracker = pRoot->AddComponent<ProgressTracker>();
  tracker->Context = context;
  pRoot->AddComponent<ProgressTrackerHUD>();
  ProgressTrackerScene::BuildInto(pRoot);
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
