#pragma once
// ModelContextPlayerVariable: shows one player variable in a model context. A window template
// places it beside the context (or points ContextBase at one); at start it writes the variable's
// boosted value under "value" and the display package of the same name under "displayPackage",
// and writes them again on every change of the player's boosts. With AddBasicInfo it also writes
// the local user's "userId" and "name", at start and on every change of the user record (the
// handler is subscribed whatever the flag; the flag is read at each call).
//
//   - An empty VariableName writes no value keys and follows no boosts.
//   - The value follows boosts only: a change of the variable's base value is not watched.
//   - Each write goes through the context's SetValue: bound views show it at the context's next
//     end-of-frame refresh.
//   - Destruction removes both handlers; nothing is written afterwards.
//   - The game data and the data centre are resolved from the service container at each update;
//     without either nothing is written.
//   - Copyable with its scene object (a copied window template): the copy takes the settings and
//     starts on its own.
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class BoostSharedData;
class UserSharedData;
class UIModelContextBase;

class ModelContextPlayerVariable : public engine::Cloneable<ModelContextPlayerVariable> {
 public:
  ModelContextPlayerVariable() = default;
  // A copy of a window's template takes the settings; ContextBase points at the copy's context.
  ModelContextPlayerVariable(const ModelContextPlayerVariable& pOther);
  ModelContextPlayerVariable& operator=(const ModelContextPlayerVariable&) = delete;

  std::string VariableName;
  engine::Ref<UIModelContextBase> ContextBase;
  bool AddBasicInfo = false;

  void Start() override;
  void OnDestroy() override;

  // Writes "value" and "displayPackage".
  void UpdateModelContext();
  void WhenItChanges(std::shared_ptr<BoostSharedData> pData);
  void OnUserDataChanged(std::shared_ptr<UserSharedData> pData);

 private:
  bool started = false;
  bool followsBoosts = false;
};

}  // namespace vyk::quillon
