#pragma once
// The lighting rig of a battlefield environment and its post-effect setting.
//
// EnvironmentFXSettings (base/ambience): the rig component every scene's environment uses.
//
// BattleReplayPostFXSetting: the environment's post-effect values that the replay's
// post-processing reads when the replay has loaded (day or night, brightness, contrast and tint
// for dust and for rain, the dust cloud's colour and level).
//
// EnvironmentFXTemplate: a rig as the built-in resources describe it (a JSON object: "sky",
// "sun" {"direction", "color", "intensity"}, "ambient", "fog" {"enabled", "color", "density"},
// "postFX" {the setting's members by name}; colours are [r, g, b] or [r, g, b, a], a missing
// member keeps its default). Instantiate builds one scene object named after the template with
// the rig and, when "postFX" is given, the post-effect setting.
//
// Guarantees:
//   - FromJson throws BattlefieldEnvironmentError naming the rig for text that is not an object
//     or a member of the wrong kind; Load answers none for a path with no resource.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "base/ambience/EnvironmentFXSettings.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

struct PostFXValues {
  bool day = true;
  float brightness = 1;
  float contrast = 1;
  engine::Color colorTint = engine::Color::white();
  engine::Color dustCloudColor{0.42f, 0.38f, 0.28f, 0.09f};
  float dustLevel = 0.25f;
  float rain_brightness = 1;
  float rain_contrast = 1;
  engine::Color rain_colorTint = engine::Color::white();
};

class BattleReplayPostFXSetting final : public engine::Component, public PostFXValues {};

struct EnvironmentFXTemplate {
  std::string name;
  EnvironmentFXValues rig;
  std::optional<PostFXValues> postFX;

  static EnvironmentFXTemplate FromJson(std::string_view pText, std::string pName);
  static std::optional<EnvironmentFXTemplate> Load(const std::string& pPath);

  // A new live rig under pParent.
  EnvironmentFXSettings* Instantiate(engine::Transform* pParent) const;
};

}  // namespace vyk::quillon
