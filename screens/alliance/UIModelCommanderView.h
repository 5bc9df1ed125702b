#pragma once
// UIModelCommanderView: a bound view that shows the commander model named by the value of its
// key (a model name). A new non-empty name replaces the shown model: the old copy is destroyed
// and its model given back before the new one loads; the same name again, an empty value or a
// removal keep what is shown. The loaded copy sits under the view with no offset, no rotation and
// scale one, on the view's layer. A load that fails forgets the name.
//
//   - A load that answers after the name moved on is not shown: its copy is destroyed (its load
//     was given back when the name moved on). One that answers after the view is gone is
//     destroyed and its model given back at once.
//   - Without a commander model loader in the service container the view shows nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/views/UIModelView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class ICommanderAssetManager;

class UIModelCommanderView final : public engine::Cloneable<UIModelCommanderView, UIModelKeySearchView> {
 public:
  UIModelCommanderView() = default;
  UIModelCommanderView(const UIModelCommanderView& pOther) : Cloneable(pOther) {}

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void ModelLoadedCallback(engine::GameObject* pInstance);

  engine::GameObject* CachedLoadedInstance() const { return cachedLoadedInstance.Get(); }
  const std::string& CommanderModelName() const { return commanderModelName; }

 protected:
  void OnDestroy() override;

 private:
  static std::shared_ptr<ICommanderAssetManager> Loader();
  void Show(engine::GameObject* pInstance, uint64_t pLoad);

  engine::Ref<engine::GameObject> cachedLoadedInstance;
  std::string commanderModelName;
  uint64_t latestLoad = 0;
  bool destroyed = false;
};

}  // namespace vyk::quillon
