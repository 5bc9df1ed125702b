#pragma once
// TolvManagerDeclarations: the start-up declaration of the account platform (the scripted
// stand-in of platform/sdk, which lives below the start-up machinery and cannot declare jobs
// itself). The installer registers this object with the start-up manager next to the
// platform manager it wraps.
//
//   InitializeData  job VYK_SDK_INITIALIZED, plain, flags 8 (ignores the live update),
//                   level 0, after LANAGUAGE_DATA_INITIALIZE
//
// InitializeData makes the stand-in answer its requests on the engine's frames (nobody else
// pumps it in the client); without a running engine it logs that the owner must pump it and
// still ends the job, so the session start-up is not held on a platform that cannot start.

#include <memory>
#include <vector>

#include "app/startup/StartupDeclarations.h"
#include "core/TypeName.h"
#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::quillon {

class TolvManagerDeclarations final : public IDeclaresStartupMethods {
 public:
  static constexpr const char* JOB_NAME = "VYK_SDK_INITIALIZED";
  static constexpr const char* DEBUG_FILTER = "Tolv";

  explicit TolvManagerDeclarations(std::shared_ptr<sdk::ScriptedTolvManager> pManager) : manager(std::move(pManager)) {}

  static const std::vector<MethodDeclaration<TolvManagerDeclarations>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void InitializeData();

  bool IsDataInitialized() const { return dataInitialized; }

 private:
  std::shared_ptr<sdk::ScriptedTolvManager> manager;
  bool dataInitialized = false;
};

VYK_TYPE_NAME(TolvManagerDeclarations, "VYK.Quillon.TolvManager")

}  // namespace vyk::quillon
