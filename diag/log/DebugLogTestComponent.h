#pragma once
// DebugLogTestComponent: developer controls that provoke crash reports and log traffic, to try
// the crash reporting and the log output on a device. Developer builds only.
//
//   GotoTestScene()      loads the scene "GameStartup" in place of the open scenes.
//   ForceCrash(isFatal)  asks the crash-reporting SDK for its test crash (fatal) or its test
//                        non-fatal exception.
//   LogRandom()          appends a new random GUID (standard text form) to s and sends s to the
//                        crash-reporting SDK's breadcrumb log: the line grows by one GUID a call.
//   InfiniteWhileCrash() from then on, at every physics step, copies toSpawn under toSpawn's own
//                        transform at the local position (x, y, 0), x and y random integers of
//                        -10 ... 9; it never stops by itself, only with the component.
//
// The crash-reporting SDK is the one set, else the service container's; without one ForceCrash
// and LogRandom log a warning (s still grows). Without toSpawn the spawning logs one warning and
// spawns nothing.
//
// Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <random>
#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class GameObject;
}
namespace vyk::sdk {
class CrashSdk;
}

namespace vyk::library {

class DebugLogTestComponent final : public engine::Cloneable<DebugLogTestComponent> {
 public:
  static constexpr const char* TEST_SCENE = "GameStartup";
  static constexpr int SPAWN_MIN = -10;
  static constexpr int SPAWN_MAX = 9;

  void GotoTestScene();
  void ForceCrash(bool pIsFatal);
  void LogRandom();
  void InfiniteWhileCrash();

  void SetCrashSdk(std::shared_ptr<sdk::CrashSdk> pSdk) { crashSdk = std::move(pSdk); }
  bool IsSpawning() const { return spawning; }
  // A new random GUID, as "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (lower-case hexadecimal).
  static std::string NewGuidText();

  engine::GameObject* toSpawn = nullptr;
  std::string s;

  // A copy spawns its own copy of toSpawn when that lies in the copied subtree; it starts with
  // an empty s and does not spawn until its own InfiniteWhileCrash.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

 protected:
  void FixedUpdate() override;

 private:
  std::shared_ptr<sdk::CrashSdk> CrashSdk();

  std::shared_ptr<sdk::CrashSdk> crashSdk;
  bool spawning = false;
  bool warnedNoTemplate = false;
  std::mt19937 positions{std::random_device{}()};
};

}  // namespace vyk::library

#endif  // VYK_DEBUG
