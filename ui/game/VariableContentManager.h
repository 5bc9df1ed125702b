#pragma once
// VariableContentManager: IVariableContentManager over the open generic content windows. Each
// window registers, under its content reference, the update of its camera template and of its
// content, with itself as the owner; an update for a reference goes to the first registration
// still held under it.
//
// Guarantees:
//   - A second window of the same reference does not replace the first one's updates; it is
//     queued behind it and receives the updates once the first one unregisters.
//   - UnregisterVariableContent(key, owner) removes only that owner's entry, so the tear-down of
//     one window never removes the updates of another window of the same reference.
//     UnregisterVariableContent(key) removes every entry of the key.
//   - Updates for a reference no open window registered are ignored.
//
// Start-up: InitializeManager (level 1, no dependencies) marks the manager initialised; both resets
// return it to not initialised. Disposing it has no effect.
//
// Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "core/Value.h"
#include "platform/di/IDisposable.h"
#include "ui/game/IVariableContentManager.h"

namespace vyk::quillon {

class VariableContentManager final : public BaseGameManager, public IVariableContentManager, public di::IDisposable {
 public:
  using UpdateAction = std::function<void(const library::ValueDictionary&, bool)>;

  static const std::vector<MethodDeclaration<VariableContentManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void UpdateCameraContext(const std::string& pContentReference, const library::ValueDictionary& pValues,
                           bool pClear = false) override;
  void UpdateContentContext(const std::string& pContentReference, const library::ValueDictionary& pValues,
                            bool pClear = false) override;

  void RegisterVariableContent(const std::string& pKey, UpdateAction pCameraUpdate, UpdateAction pContentUpdate,
                               const void* pOwner = nullptr);
  void UnregisterVariableContent(const std::string& pKey, const void* pOwner);
  void UnregisterVariableContent(const std::string& pKey);
  // Whether any window holds updates under the key.
  bool IsRegistered(const std::string& pKey) const;

  void InitializeManager();
  void ResetManager() { ResetInitialization(); }
  void Dispose() override {}

 private:
  struct Entry {
    const void* owner = nullptr;
    UpdateAction action;
  };
  using UpdateMap = std::map<std::string, std::vector<Entry>, std::less<>>;
  static void Add(UpdateMap& pMap, const std::string& pKey, UpdateAction pAction, const void* pOwner);
  static void Run(const UpdateMap& pMap, const std::string& pKey, const library::ValueDictionary& pValues, bool pClear);

  UpdateMap cameraUpdates;
  UpdateMap contentsUpdates;
};

VYK_TYPE_NAME(VariableContentManager, "VYK.Quillon.VariableContentManager")

}  // namespace vyk::quillon
