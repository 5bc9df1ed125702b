/*
 * Swaps the model under the view when a new name arrives. HandleMainSearchKeyUpdated gives the old
 * model back, records the new name and raises latestLoad before it asks the loader. The answer
 * goes through Show, which compares load numbers, to ModelLoadedCallback, which attaches the copy.
 */
#include "screens/alliance/UIModelCommanderView.h"

#include "app/runtime/GameContainer.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

std::shared_ptr<ICommanderAssetManager> UIModelCommanderView::Loader() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<ICommanderAssetManager>() : nullptr;
}

void UIModelCommanderView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  std::string name;
  // Only a string value counts as a name; a value of another kind is dropped before it is unboxed.
  if (pEventData.value.GetKind() != library::Value::Kind::String || !pEventData.UnBoxValueAs(name) || name.empty()) return;
  auto loader = Loader();
  if (!loader || name == commanderModelName) return;
  if (!commanderModelName.empty()) {
    if (engine::GameObject* shown = cachedLoadedInstance.Get()) engine::Destroy(shown);
    cachedLoadedInstance = nullptr;
    loader->UnloadCommander(commanderModelName);
  }
  commanderModelName = name;
  // Numbers tell loads apart where names cannot: for the names A, B, A the loads are 1, 2 and 3,
  // so a late answer to the first A carries 1 and is not taken for the third. Name and number are
  // set before the call, so they also hold if the loader answers at once.
  const uint64_t load = ++latestLoad;
  engine::Ref<UIModelCommanderView> self(this);
  loader->LoadCommander(name, [self, name, load](engine::GameObject* pInstance) {
    UIModelCommanderView* live = self.Get();
    // The flag covers a view whose OnDestroy has run while the reference still resolves.
    if (live != nullptr && !live->destroyed) {
      live->Show(pInstance, load);
      return;
    }
    // The view is gone: nothing shows the copy.
    if (pInstance != nullptr) {
      engine::Destroy(pInstance);
      if (auto late = Loader()) late->UnloadCommander(name);
    }
  });
}

void UIModelCommanderView::Show(engine::GameObject* pInstance, uint64_t pLoad) {
  if (pLoad != latestLoad) {
    // A newer name was asked for meanwhile: this copy is stale (its load was given back when the
    // name moved on).
    if (pInstance != nullptr) engine::Destroy(pInstance);
    return;
  }
  ModelLoadedCallback(pInstance);
}

void UIModelCommanderView::ModelLoadedCallback(engine::GameObject* pInstance) {
  if (pInstance == nullptr) {
    // Without this the equal-name check would skip a later request for the same name, and a failed
    // load could not be tried again.
    commanderModelName.clear();
    return;
  }
  cachedLoadedInstance = pInstance;
  engine::Transform* model = pInstance->transform();
  model->SetParent(transform(), false);
  model->SetLocalPosition({0.0F, 0.0F, 0.0F});
  model->SetLocalRotation(engine::Quaternion::identity());
  model->SetLocalScale({1.0F, 1.0F, 1.0F});
  GameUtil::ChangeLayer(pInstance, gameObject()->layer());
}

void UIModelCommanderView::OnDestroy() {
  destroyed = true;
  // While the current load is under way there is no cached copy, so nothing is given back here;
  // the load callback does it when the answer comes.
  if (cachedLoadedInstance.Get() != nullptr && !commanderModelName.empty()) {
    if (auto loader = Loader()) loader->UnloadCommander(commanderModelName);
  }
  UIModelKeySearchView::OnDestroy();
}

}  // namespace vyk::quillon
