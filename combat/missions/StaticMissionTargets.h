#pragma once
// StaticMissionTargets: the static missions of the player base as the game scripts' base commands
// reach them (IStaticMissionTargets): a mission's scene info is its registered marker
// (StaticMissionSharedData) with the marker's scene object, and its tap selects the marker through
// the touch handler on that object, as a player's tap would; completion is the published state's.
// A mission without a registered marker, or a marker without a scene object, has no scene info;
// a marker without a touch handler has no tap. The installer binds it with the data centre.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "scripting/commands/IStaticMissionTargets.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class StaticMissionTargets final : public IStaticMissionTargets {
 public:
  explicit StaticMissionTargets(std::shared_ptr<library::IDataCenter> pDataCenter) : dataCenter(std::move(pDataCenter)) {}

  std::optional<StaticMissionSceneInfo> GetSceneInfo(const std::string& pMissionReference) const override;
  bool IsCompleted(const std::string& pMissionReference) const override;

 private:
  std::shared_ptr<library::IDataCenter> dataCenter;
};

}  // namespace vyk::quillon
