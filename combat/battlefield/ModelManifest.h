#pragma once
// ModelManifest: the marker objects of a vehicle model (named attachment points in its hierarchy),
// which effects anchor to and which the vehicle switches on and off in groups. ModelManifestRules
// says which names count as markers.
//
// Guarantees:
//   - FetchMarkers walks the whole hierarchy (the model itself and inactive objects included) in
//     hierarchy order, bounded in depth by MAX_DEPTH; each marker is listed once; prefixes compare
//     exactly and case-sensitively, and an empty prefix matches nothing.
//   - TryGetMarker with an unknown name answers false and hands back the model's own transform.
//   - A copy of a model lists the copy's own markers (those of the copied hierarchy), never the
//     original's.
//   - ModelManifestRules::Load answers the default rules (no prefixes, no template) when the
//     resource is absent, and throws ModelManifestRulesError naming the field for a malformed one.
//
// Main thread only.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class ModelManifestRulesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ModelManifestRules {
  static constexpr std::string_view RESOURCE_PATH = "Debug/ModelManifestRules";
  // A template holding a standard set of markers, or null.
  engine::GameObject* TemplateMarkerStructure = nullptr;
  std::vector<std::string> MarkerNamePrefix;

  bool IsMarkerName(std::string_view pName) const;
  // {"MarkerNamePrefix": ["FX_", ...], "TemplateMarkerStructure": "<template resource path>"}
  static ModelManifestRules FromJson(std::string_view pText);
  static ModelManifestRules Load();
};

class ModelManifest : public engine::Cloneable<ModelManifest> {
 public:
  static constexpr int MAX_DEPTH = 64;

  ModelManifest() = default;
  ModelManifest(const ModelManifest& pOther);

  std::vector<engine::Transform*> Markers;

  bool TryGetMarker(std::string_view pName, engine::Transform*& pMarker) const;
  bool TryGetMarkers(std::string_view pPrefix, std::vector<engine::Transform*>& pMarkers) const;
  bool TryGetMarkerRandom(std::string_view pPrefix, engine::Transform*& pMarker) const;
  std::vector<engine::Transform*> FetchMarkers() const { return FetchMarkers(ModelManifestRules::Load()); }
  std::vector<engine::Transform*> FetchMarkers(const ModelManifestRules& pRules) const;
  void ScanForKeyBones() { ScanForKeyBones(ModelManifestRules::Load()); }
  void ScanForKeyBones(const ModelManifestRules& pRules);
};

}  // namespace vyk::quillon
