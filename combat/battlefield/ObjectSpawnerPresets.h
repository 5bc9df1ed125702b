#pragma once
// ObjectSpawnerPresets: a weighted list of object templates. Spawn picks one enabled entry with the
// given generator, creates it with a random scale and turns it onto a surface normal and by a
// random whole number of degrees about its up axis.
//
// Guarantees:
//   - Only enabled entries with a positive share can be picked; with none, or a draw that no entry
//     brings to 0 or below, nothing is created and Spawn answers null.
//   - Only the pick draws from the given generator (one float in [0, total]); the scale and the
//     turn use the engine's general random numbers.
//   - FromJson reads a preset list (entries name their template by its resource path) and throws
//     ObjectSpawnerPresetsError naming the field for anything malformed.
//
// Main thread only.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/IRandom.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class ObjectSpawnerPresetsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ObjectSpawnerPresets {
 public:
  enum class ScaleType { Value = 0, Relative = 1 };
  struct PresetEntry {
    bool display = false;
    bool displayScaleSettings = false;
    int layerMask = 0;
    std::string tag;
    bool enabled = true;
    float weight = 1;
    engine::GameObject* templateObject = nullptr;
    ScaleType scalingType = ScaleType::Value;
    engine::Vector3 relativeScale{1, 1, 1};
    engine::Vector3 minScale{1, 1, 1};
    engine::Vector3 maxScale{1, 1, 1};
    bool fixMinScale = true;
    bool fixMaxScale = true;
  };

  std::vector<PresetEntry> presets;

  // The entry the draw pR picks (the walk from the last entry), or null.
  const PresetEntry* Pick(float pR) const;
  float TotalWeight() const;
  engine::GameObject* Spawn(engine::Vector3 pNormal, library::IRandom& pRandom) const;
  static engine::Vector3 GetScalePreference(const engine::Transform& pTarget, const PresetEntry& pEntry);

  // {"presets": [{"template": "<resource path>", "weight": 1, "enabled": true, "tag": "",
  //   "layerMask": 0, "scalingType": 0 | "Value" | "Relative", "minScale": [x, y, z], ...}]}
  static ObjectSpawnerPresets FromJson(std::string_view pText);
};

}  // namespace vyk::quillon
