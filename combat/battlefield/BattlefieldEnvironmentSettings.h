#pragma once
// BattlefieldEnvironmentSettings: one environment of the replay's battlefield, read from a
// built-in resource (a JSON object): its display text id ("LocNameId"), preview image path
// ("PreviewImage"), whether combat starts by itself ("autoStartCombat", default true), the
// lighting rig template path ("EnvironmentFX") and the resource path of its tile order text
// ("TileOrderSpawningData"). The asset's name (the last part of its path) names the environment.
//
// Guarantees:
//   - Load throws BattlefieldEnvironmentError naming the path for a missing resource, text that
//     is not a JSON object, a member of the wrong kind or a tile order resource that is missing.
//   - CreateTileOrderInstance gives a new tree (fresh counters) each call, none without a tile
//     order text; a malformed text throws TileOrderError.
//
// Main thread only.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "combat/battlefield/TileOrder.h"

namespace vyk::quillon {

class BattlefieldEnvironmentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BattlefieldEnvironmentSettings {
  std::string name;
  std::string LocNameId;
  std::string PreviewImage;
  bool autoStartCombat = true;
  std::string EnvironmentFX;
  // The tile order JSON text, none without a text asset.
  std::optional<std::string> TileOrderSpawningData;

  std::shared_ptr<TileOrder> CreateTileOrderInstance() const;

  static BattlefieldEnvironmentSettings FromJson(std::string_view pText, std::string pName);
  static BattlefieldEnvironmentSettings Load(const std::string& pPath);
};

}  // namespace vyk::quillon
