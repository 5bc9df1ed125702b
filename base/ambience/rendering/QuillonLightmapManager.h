#pragma once
// The debug set of lightmap textures and the service that installs it.
//
// QuillonLightmapData: one entry per lightmap group (PlayerBase, PlayerBaseBuildings,
// MapBuildings), each a near and a far texture. Stored as the built-in resource
// "Debug/QuillonLightmapData" (JSON: {"groupData": [{"group": 0, "near": "<texture path>", "far":
// "<texture path>"}, ...]}, the texture paths naming built-in resources). EnsureCorrectSize makes
// the array exactly one entry per group, keeping what fits; true when it changed anything.
//
// QuillonLightmapManager: SetLightmapData() loads that resource and installs it (a missing or
// unreadable one changes nothing, logged); the static SetLightmapData(data) makes one engine
// lightmap per entry, in order (colour = far, direction = near), replacing the scene's. Its
// start-up job "LightmapSetup" waits one frame after an accepted preparation and ends; it never
// reports the manager initialised. The client's installer binds the service beside the base's
// agents, so the job runs in every start-up; nothing in the client calls SetLightmapData.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

enum class LightmapGroup : int32_t { PlayerBase = 0, PlayerBaseBuildings = 1, MapBuildings = 2 };
constexpr int32_t LIGHTMAP_GROUP_COUNT = 3;

struct LightmapGroupData {
  LightmapGroup group = LightmapGroup::PlayerBase;
  std::shared_ptr<engine::Texture2D> near;
  std::shared_ptr<engine::Texture2D> far;
};

class QuillonLightmapData {
 public:
  const std::optional<std::vector<LightmapGroupData>>& GroupData() const { return groupData; }
  void SetGroupData(std::optional<std::vector<LightmapGroupData>> pValue) { groupData = std::move(pValue); }
  bool EnsureCorrectSize();

  // The stored form; none (with the reason in pError) for text that is not that form.
  static std::shared_ptr<QuillonLightmapData> FromJson(std::string_view pText, std::string* pError = nullptr);

 private:
  std::optional<std::vector<LightmapGroupData>> groupData;
};

class IQuillonLightmapManager {
 public:
  virtual ~IQuillonLightmapManager() = default;
  virtual void SetLightmapData() = 0;
};

class QuillonLightmapManager final : public BaseGameManager, public IQuillonLightmapManager {
 public:
  static constexpr std::string_view LIGHTMAP_DATA_RESOURCES_PATH = "Debug/QuillonLightmapData";

  void SetLightmapData() override;
  static void SetLightmapData(const QuillonLightmapData* pData);

  engine::Routine InitializeManager();

  static const std::vector<MethodDeclaration<QuillonLightmapManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
};

VYK_TYPE_NAME(QuillonLightmapManager, "VYK.Quillon.QuillonLightmapManager")

}  // namespace vyk::quillon
