/*
 * Routes value updates to open content windows by content reference. Camera and content updates
 * live in two separate maps with the same rules: Add appends an entry, Run calls the first one,
 * and unregistering lets the next move up.
 */
#include "ui/game/VariableContentManager.h"

#include <algorithm>
#include <optional>

namespace vyk::quillon {

const std::vector<MethodDeclaration<VariableContentManager>>& VariableContentManager::StartupMethods() {
  // Each row fills one attribute and leaves the other empty, so a method takes part in either
  // initialising or resetting, not both.
  static const std::vector<MethodDeclaration<VariableContentManager>> table = {
      {"InitializeManager", &VariableContentManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::Nothing, 1), std::nullopt},
      {"ResetManager", &VariableContentManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void VariableContentManager::InitializeManager() {
  if (PrepareForInitialization()) FinishInitialization();
}

// A repeated owner keeps its earlier action and the new one is dropped; to change it, unregister
// first. A null owner never counts as held, so each such call adds an entry.
void VariableContentManager::Add(UpdateMap& pMap, const std::string& pKey, UpdateAction pAction, const void* pOwner) {
  if (!pAction) return;
  auto& entries = pMap[pKey];
  // One entry per owner: a window registering again keeps its place.
  const bool held = pOwner != nullptr && std::any_of(entries.begin(), entries.end(),
                                                      [pOwner](const Entry& pEntry) { return pEntry.owner == pOwner; });
  if (!held) entries.push_back({pOwner, std::move(pAction)});
}

// An empty action adds no entry, so a window may be first in one map and absent from the other.
void VariableContentManager::RegisterVariableContent(const std::string& pKey, UpdateAction pCameraUpdate,
                                                     UpdateAction pContentUpdate, const void* pOwner) {
  Add(cameraUpdates, pKey, std::move(pCameraUpdate), pOwner);
  Add(contentsUpdates, pKey, std::move(pContentUpdate), pOwner);
}

void VariableContentManager::UnregisterVariableContent(const std::string& pKey, const void* pOwner) {
  for (UpdateMap* map : {&cameraUpdates, &contentsUpdates}) {
    auto found = map->find(pKey);
    if (found == map->end()) continue;
    // A null owner here removes all entries that were registered without one.
    std::erase_if(found->second, [pOwner](const Entry& pEntry) { return pEntry.owner == pOwner; });
    // Empty keys are erased because IsRegistered tests only whether the key is present.
    if (found->second.empty()) map->erase(found);
  }
}

void VariableContentManager::UnregisterVariableContent(const std::string& pKey) {
  cameraUpdates.erase(pKey);
  contentsUpdates.erase(pKey);
}

bool VariableContentManager::IsRegistered(const std::string& pKey) const {
  return cameraUpdates.count(pKey) > 0 || contentsUpdates.count(pKey) > 0;
}

// If A and then B registered under one key, only A's action runs; B's runs once A's entry is
// removed.
void VariableContentManager::Run(const UpdateMap& pMap, const std::string& pKey, const library::ValueDictionary& pValues,
                                 bool pClear) {
  auto found = pMap.find(pKey);
  if (found == pMap.end() || found->second.empty()) return;
  // A copy: the update may close its window, which unregisters it.
  const UpdateAction action = found->second.front().action;
  action(pValues, pClear);
}

void VariableContentManager::UpdateCameraContext(const std::string& pContentReference,
                                                 const library::ValueDictionary& pValues, bool pClear) {
  Run(cameraUpdates, pContentReference, pValues, pClear);
}

void VariableContentManager::UpdateContentContext(const std::string& pContentReference,
                                                  const library::ValueDictionary& pValues, bool pClear) {
  Run(contentsUpdates, pContentReference, pValues, pClear);
}

}  // namespace vyk::quillon
