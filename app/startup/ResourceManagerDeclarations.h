#pragma once
// ResourceManagerDeclarations: the start-up declarations of the application-wide pools
// (core/ResourceManager.h). The pools live in the core library, below the start-up machinery,
// so their declaration table is written here from the constants the pools publish; the
// installer registers this object with the start-up manager next to the pools.
//
//   InitializeSystem  job ".ResourceManager::InitializeSystem", plain, flags 19, level 5
//   ResetSystem       reset callback, both resets, priority 0

#include <vector>

#include "app/startup/StartupDeclarations.h"
#include "core/ResourceManager.h"

namespace vyk::quillon {

class ResourceManagerDeclarations final : public IDeclaresStartupMethods {
 public:
  // pManager must outlive the start-up manager's use of the declarations.
  explicit ResourceManagerDeclarations(library::ResourceManager& pManager) : manager(pManager) {}

  static const std::vector<MethodDeclaration<library::ResourceManager>>& StartupMethods() {
    using library::ResourceManager;
    static const std::vector<MethodDeclaration<ResourceManager>> table = {
        {"InitializeSystem", &ResourceManager::InitializeSystem,
         InitializingMethodAttribute(static_cast<InitializingFlag>(ResourceManager::JOB_FLAGS),
                                     ResourceManager::JOB_LOADING_LEVEL),
         std::nullopt},
        {"ResetSystem", &ResourceManager::ResetSystem, std::nullopt,
         ResettingMethodAttribute(static_cast<ResettingFlags>(ResourceManager::RESET_FLAGS),
                                  ResourceManager::RESET_PRIORITY)},
    };
    return table;
  }

  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(manager, StartupMethods()); }

 private:
  library::ResourceManager& manager;
};

}  // namespace vyk::quillon
