/*
 * Turns a JSON text into a list of weighted entries and creates one object from that list per
 * Spawn call. Spawn adds up the weights, draws a number up to the sum and lets Pick walk the list
 * with it, then scales, tilts, turns and labels the new object in that order. The parser either
 * returns a complete list or throws, so a half-read list never reaches a caller.
 */
#include "combat/battlefield/ObjectSpawnerPresets.h"

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Quaternion;
using engine::Vector3;
using Json = nlohmann::json;

namespace {

// TotalWeight and Pick must share this test: if they counted different entries, a draw within the
// total could miss every entry or favour some.
bool Pickable(const ObjectSpawnerPresets::PresetEntry& pEntry) { return pEntry.enabled && pEntry.weight > 0; }

// The rotation that carries pFrom onto pTo (both unit length).
Quaternion FromToRotation(Vector3 pFrom, Vector3 pTo) {
  const Vector3 from = pFrom.normalized();
  const Vector3 to = pTo.normalized();
  const float cosine = Vector3::Dot(from, to);
  // Nearly parallel vectors have a cross product close to zero, which gives no usable axis.
  if (cosine > 0.999999f) return Quaternion::identity();
  // Opposite vectors also lose their cross product, though a half turn is needed. Any axis at
  // right angles to from will do; right is tried first, and forward takes over when from itself
  // lies along right.
  if (cosine < -0.999999f) {
    Vector3 axis = Vector3::Cross(from, Vector3::right());
    if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(from, Vector3::forward());
    return Quaternion::AngleAxis(180, axis);
  }
  const Vector3 axis = Vector3::Cross(from, to);
  // AngleAxis takes degrees, hence the factor: a cosine of 0 becomes about 90.
  const float degrees = std::acos(std::min(1.0f, std::max(-1.0f, cosine))) * 57.29577951308232f;
  return Quaternion::AngleAxis(degrees, axis);
}

[[noreturn]] void Fail(const std::string& pWhat) { throw ObjectSpawnerPresetsError("spawner presets: " + pWhat); }

// An absent name leaves the field's default in place, while a present value of the wrong type
// throws, null included.
template <class T>
void Read(const Json& pObject, const char* pName, T& pField) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return;
  // bool must be tested before the integral branch, because it counts as an integral type too.
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) Fail(std::string(pName) + " is not true or false");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!found->is_string()) Fail(std::string(pName) + " is not a text");
  } else if constexpr (std::is_integral_v<T>) {
    if (!found->is_number_integer()) Fail(std::string(pName) + " is not an integer");
  } else {
    // Whole numbers pass here as well, so a weight may be written 2 or 2.5.
    if (!found->is_number()) Fail(std::string(pName) + " is not a number");
  }
  pField = found->get<T>();
}

void ReadVector(const Json& pObject, const char* pName, Vector3& pField) {
  auto found = pObject.find(pName);
  if (found == pObject.end()) return;
  // The array and size tests come first because the element lookups after them need three existing
  // elements.
  if (!found->is_array() || found->size() != 3 || !(*found)[0].is_number() || !(*found)[1].is_number() ||
      !(*found)[2].is_number()) {
    Fail(std::string(pName) + " is not three numbers");
  }
  pField = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

}  // namespace

float ObjectSpawnerPresets::TotalWeight() const {
  float total = 0;
  for (const PresetEntry& entry : presets) {
    if (Pickable(entry)) total += entry.weight;
  }
  return total;
}

// Subtracts weights from the last entry backwards until the draw is used up. With weights 1, 2, 3
// a draw of 2.5 ends at the third entry (-0.5), 4 at the second (1, then -1) and 5.5 at the first.
const ObjectSpawnerPresets::PresetEntry* ObjectSpawnerPresets::Pick(float pR) const {
  for (auto entry = presets.rbegin(); entry != presets.rend(); ++entry) {
    if (!Pickable(*entry)) continue;
    pR -= entry->weight;
    if (pR <= 0) return &*entry;
  }
  // Rounding can also lead here, since the total was added in the opposite order.
  return nullptr;
}

engine::GameObject* ObjectSpawnerPresets::Spawn(Vector3 pNormal, library::IRandom& pRandom) const {
  const float total = TotalWeight();
  // Leaves before drawing, so a list without pickable entries does not advance the caller's
  // generator.
  if (!(total > 0)) return nullptr;
  const PresetEntry* chosen = Pick(pRandom.Range(0.0f, total));
  if (!chosen || !chosen->templateObject) return nullptr;
  engine::GameObject* created = engine::Instantiate(chosen->templateObject);
  if (!created) return nullptr;
  engine::Transform* placed = created->transform();
  placed->SetLocalScale(GetScalePreference(*placed, *chosen));
  const Quaternion rotation = placed->rotation();
  // The tilt is multiplied on the left, so it acts in world space on the object's present up axis.
  placed->SetRotation(FromToRotation(rotation * Vector3::up(), pNormal) * rotation);
  const float turn = static_cast<float>(engine::Random::Range(0, 360));
  // Multiplied on the right, the turn goes about the object's own up axis, which now lies along
  // the normal, and so keeps the tilt.
  placed->SetRotation(placed->rotation() * Quaternion::AngleAxis(turn, Vector3::up()));
  // An empty tag keeps the object's own, whereas the layer is written every time.
  if (!chosen->tag.empty()) created->SetTag(chosen->tag);
  created->SetLayer(chosen->layerMask);
  return created;
}

Vector3 ObjectSpawnerPresets::GetScalePreference(const engine::Transform& pTarget, const PresetEntry& pEntry) {
  // Each axis adds its own draw to the present scale: 2 with a relative scale of 0.5 gives 1.5 to
  // 2.5.
  if (pEntry.scalingType == ScaleType::Relative) {
    const Vector3 r = pEntry.relativeScale;
    const Vector3 current = pTarget.localScale();
    return {current.x + engine::Random::Range(-r.x, r.x), current.y + engine::Random::Range(-r.y, r.y),
            current.z + engine::Random::Range(-r.z, r.z)};
  }
  // With both flags set, one draw between the x values serves all axes and y and z are ignored;
  // otherwise each axis draws separately.
  if (pEntry.fixMinScale && pEntry.fixMaxScale) {
    const float uniform = engine::Random::Range(pEntry.minScale.x, pEntry.maxScale.x);
    return {uniform, uniform, uniform};
  }
  return {engine::Random::Range(pEntry.minScale.x, pEntry.maxScale.x),
          engine::Random::Range(pEntry.minScale.y, pEntry.maxScale.y),
          engine::Random::Range(pEntry.minScale.z, pEntry.maxScale.z)};
}

ObjectSpawnerPresets ObjectSpawnerPresets::FromJson(std::string_view pText) {
  const Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded() || !root.is_object()) Fail("not a JSON object");
  ObjectSpawnerPresets result;
  auto list = root.find("presets");
  // A missing list is accepted and gives an empty result.
  if (list == root.end()) return result;
  if (!list->is_array()) Fail("presets is not a list");
  for (const Json& item : *list) {
    if (!item.is_object()) Fail("a preset is not an object");
    PresetEntry entry;
    Read(item, "display", entry.display);
    Read(item, "displayScaleSettings", entry.displayScaleSettings);
    Read(item, "layerMask", entry.layerMask);
    Read(item, "tag", entry.tag);
    Read(item, "enabled", entry.enabled);
    Read(item, "weight", entry.weight);
    Read(item, "fixMinScale", entry.fixMinScale);
    Read(item, "fixMaxScale", entry.fixMaxScale);
    ReadVector(item, "relativeScale", entry.relativeScale);
    ReadVector(item, "minScale", entry.minScale);
    ReadVector(item, "maxScale", entry.maxScale);
    if (auto type = item.find("scalingType"); type != item.end()) {
      if (type->is_number_integer() && (type->get<int>() == 0 || type->get<int>() == 1)) {
        entry.scalingType = static_cast<ScaleType>(type->get<int>());
      } else if (type->is_string() && (*type == "Value" || *type == "Relative")) {
        entry.scalingType = *type == "Value" ? ScaleType::Value : ScaleType::Relative;
      } else {
        Fail("scalingType " + type->dump() + " is neither Value nor Relative");
      }
    }
    std::string templatePath;
    Read(item, "template", templatePath);
    // An entry without a path stays in the list and can be picked, but Spawn then returns null.
    if (!templatePath.empty()) {
      entry.templateObject = engine::Resources::LoadTemplate(templatePath);
      if (!entry.templateObject) Fail("no template " + templatePath);
    }
    result.presets.push_back(std::move(entry));
  }
  return result;
}

}  // namespace vyk::quillon
