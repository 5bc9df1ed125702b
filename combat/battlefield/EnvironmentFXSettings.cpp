/*
 * Turns a JSON description of a lighting rig into plain values and builds scene objects from them.
 * Load finds the text resource and passes it to FromJson, which starts from default values and
 * overwrites those the text supplies. The small readers above it share one pattern: an absent
 * member leaves its field alone, a wrong kind throws with the rig's name in the message.
 * Instantiate then copies the stored values into new components, so one template can produce
 * several independent rigs.
 */
#include "combat/battlefield/EnvironmentFXSettings.h"

#include <nlohmann/json.hpp>

#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "core/BoundedJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

using Json = nlohmann::json;

// A JSON null counts as absent, so "fog": null behaves like no fog entry. The pointer refers into
// pObject and is valid only while that document lives.
const Json* Member(const Json& pObject, const char* pName) {
  auto found = pObject.find(pName);
  return found == pObject.end() || found->is_null() ? nullptr : &*found;
}

// The field is assigned only after every channel has passed its check, so a throw leaves it
// unchanged. Channel values are neither clamped nor rescaled.
void ReadColor(const Json& pObject, const char* pName, engine::Color& pField, const std::string& pWhere) {
  const Json* value = Member(pObject, pName);
  if (!value) return;
  if (!value->is_array() || value->size() < 3 || value->size() > 4) {
    throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a colour");
  }
  // Alpha starts at 1 for three-element colours: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value->size(); ++i) {
    if (!(*value)[i].is_number()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a colour");
    channels[i] = (*value)[i].get<float>();
  }
  pField = engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// Whole numbers pass as well as fractions, since is_number accepts both; a quoted "1" throws.
void ReadNumber(const Json& pObject, const char* pName, float& pField, const std::string& pWhere) {
  const Json* value = Member(pObject, pName);
  if (!value) return;
  if (!value->is_number()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a number");
  pField = value->get<float>();
}

// Only true and false are accepted; 0 and 1 are numbers in JSON and throw.
void ReadFlag(const Json& pObject, const char* pName, bool& pField, const std::string& pWhere) {
  const Json* value = Member(pObject, pName);
  if (!value) return;
  if (!value->is_boolean()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not a flag");
  pField = value->get<bool>();
}

// Null means the section is absent and the caller skips it whole; a section of another kind throws
// instead of being ignored.
const Json* Object(const Json& pObject, const char* pName, const std::string& pWhere) {
  const Json* value = Member(pObject, pName);
  if (value && !value->is_object()) throw BattlefieldEnvironmentError(pWhere + ": " + pName + " is not an object");
  return value;
}

}  // namespace

EnvironmentFXTemplate EnvironmentFXTemplate::FromJson(std::string_view pText, std::string pName) {
  // Built before pName is moved into the rig below, because every error message needs the name.
  const std::string where = "lighting rig " + pName;
  Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded() || !root.is_object()) throw BattlefieldEnvironmentError(where + ": not a JSON object");
  EnvironmentFXTemplate rig;
  rig.name = std::move(pName);
  ReadColor(root, "sky", rig.rig.skyColor, where);
  ReadColor(root, "ambient", rig.rig.ambientLight, where);
  if (const Json* sun = Object(root, "sun", where)) {
    if (const Json* direction = Member(*sun, "direction")) {
      if (!direction->is_array() || direction->size() != 3) throw BattlefieldEnvironmentError(where + ": direction is not three numbers");
      // All three elements are checked before the vector is built, and it is stored as written,
      // without normalising.
      for (const Json& number : *direction) {
        if (!number.is_number()) throw BattlefieldEnvironmentError(where + ": direction is not three numbers");
      }
      rig.rig.sunDirection = engine::Vector3((*direction)[0].get<float>(), (*direction)[1].get<float>(), (*direction)[2].get<float>());
    }
    ReadColor(*sun, "color", rig.rig.sunColor, where);
    ReadNumber(*sun, "intensity", rig.rig.sunIntensity, where);
  }
  if (const Json* fog = Object(root, "fog", where)) {
    ReadFlag(*fog, "enabled", rig.rig.fogEnabled, where);
    ReadColor(*fog, "color", rig.rig.fogColor, where);
    ReadNumber(*fog, "density", rig.rig.fogDensity, where);
  }
  if (const Json* post = Object(root, "postFX", where)) {
    // Reading into a local that starts from the defaults means that even an empty "postFX": {}
    // engages the optional, and Instantiate then adds the setting component.
    PostFXValues values;
    ReadFlag(*post, "day", values.day, where);
    ReadNumber(*post, "brightness", values.brightness, where);
    ReadNumber(*post, "contrast", values.contrast, where);
    ReadColor(*post, "colorTint", values.colorTint, where);
    ReadColor(*post, "dustCloudColor", values.dustCloudColor, where);
    ReadNumber(*post, "dustLevel", values.dustLevel, where);
    ReadNumber(*post, "rain_brightness", values.rain_brightness, where);
    ReadNumber(*post, "rain_contrast", values.rain_contrast, where);
    ReadColor(*post, "rain_colorTint", values.rain_colorTint, where);
    rig.postFX = values;
  }
  return rig;
}

std::optional<EnvironmentFXTemplate> EnvironmentFXTemplate::Load(const std::string& pPath) {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(pPath);
  // A missing resource is an ordinary empty answer, while malformed text in an existing one throws
  // from FromJson.
  if (!asset) return std::nullopt;
  // The rig is named after the last path segment: "Rigs/Desert" gives "Desert", and a path without
  // a slash is used whole.
  const size_t slash = pPath.rfind('/');
  return FromJson(asset->text(), slash == std::string::npos ? pPath : pPath.substr(slash + 1));
}

EnvironmentFXSettings* EnvironmentFXTemplate::Instantiate(engine::Transform* pParent) const {
  engine::GameObject* object = engine::GameObject::Create(name);
  // The object stays switched off until its components hold their values, so it does not go live
  // with defaults.
  object->SetActive(false);
  if (pParent) object->transform()->SetParent(pParent, false);
  auto* settings = object->AddComponent<EnvironmentFXSettings>();
  // The cast limits the assignment to the shared value base and leaves the component's own state
  // untouched.
  static_cast<EnvironmentFXValues&>(*settings) = rig;
  if (postFX) {
    auto* setting = object->AddComponent<BattleReplayPostFXSetting>();
    static_cast<PostFXValues&>(*setting) = *postFX;
  }
  object->SetActive(true);
  return settings;
}

}  // namespace vyk::quillon
