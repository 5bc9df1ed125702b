/*
 * Finds the named marker objects in a model's hierarchy and answers lookups on them. The rules,
 * read from JSON, decide which names qualify; ScanForKeyBones walks the hierarchy with them and
 * stores the result in Markers. The TryGet methods search only that stored list, so a scan or a
 * copied list must come first, and later changes to the hierarchy need a new scan.
 */
#include "combat/battlefield/ModelManifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Transform;
using Json = nlohmann::json;

bool ModelManifestRules::IsMarkerName(std::string_view pName) const {
  for (const std::string& prefix : MarkerNamePrefix) {
    // An empty prefix would match every name, hence the test. A name shorter than the prefix
    // yields a shorter piece and simply fails to match.
    if (!prefix.empty() && pName.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

// Both members are optional, but null is treated differently: for TemplateMarkerStructure it means
// none, for MarkerNamePrefix it throws as not being a list.
ModelManifestRules ModelManifestRules::FromJson(std::string_view pText) {
  const Json root = library::BoundedJson::TryParse<Json>(pText);
  if (root.is_discarded() || !root.is_object()) throw ModelManifestRulesError("marker rules: not a JSON object");
  ModelManifestRules rules;
  if (auto prefixes = root.find("MarkerNamePrefix"); prefixes != root.end()) {
    if (!prefixes->is_array()) throw ModelManifestRulesError("marker rules: MarkerNamePrefix is not a list");
    for (const Json& prefix : *prefixes) {
      if (!prefix.is_string()) throw ModelManifestRulesError("marker rules: MarkerNamePrefix holds " + prefix.dump());
      rules.MarkerNamePrefix.push_back(prefix.get<std::string>());
    }
  }
  if (auto path = root.find("TemplateMarkerStructure"); path != root.end() && !path->is_null()) {
    if (!path->is_string()) throw ModelManifestRulesError("marker rules: TemplateMarkerStructure is not a text");
    const std::string templatePath = path->get<std::string>();
    // An empty path means no template, whereas a path that cannot be loaded throws.
    if (!templatePath.empty()) {
      rules.TemplateMarkerStructure = engine::Resources::LoadTemplate(templatePath);
      if (!rules.TemplateMarkerStructure) {
        throw ModelManifestRulesError("marker rules: no template " + templatePath);
      }
    }
  }
  return rules;
}

// Reads and parses the resource on every call, so code handling many models can load the rules
// once and use the overloads that take them.
ModelManifestRules ModelManifestRules::Load() {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(RESOURCE_PATH);
  if (!asset) return {};
  return FromJson(asset->text());
}

namespace {

// A node is added before its children, and children follow in index order. The model itself is
// depth 0, so nodes at depth 64 are still examined and those at 65 are not.
void Collect(Transform* pNode, const ModelManifestRules& pRules, std::vector<Transform*>& pOut, int pDepth) {
  if (!pNode || pDepth > ModelManifest::MAX_DEPTH) return;
  if (pRules.IsMarkerName(pNode->gameObject()->name()) && std::find(pOut.begin(), pOut.end(), pNode) == pOut.end()) {
    pOut.push_back(pNode);
  }
  for (int i = 0; i < pNode->childCount(); ++i) Collect(pNode->GetChild(i), pRules, pOut, pDepth + 1);
}

}  // namespace

// Until the fixup runs, Markers still points into the original model. The life token guards the
// captured this: if the copy is destroyed first, the fixup does nothing.
ModelManifest::ModelManifest(const ModelManifest& pOther) : Cloneable(pOther), Markers(pOther.Markers) {
  // The markers inside the copied model are the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (Transform*& marker : Markers) marker = pMap.CopyOfAs(marker);
  });
}

std::vector<Transform*> ModelManifest::FetchMarkers(const ModelManifestRules& pRules) const {
  std::vector<Transform*> found;
  Collect(transform(), pRules, found, 0);
  return found;
}

void ModelManifest::ScanForKeyBones(const ModelManifestRules& pRules) {
  std::vector<Transform*> found = FetchMarkers(pRules);
  // The template is added only when the model has no marker of its own. Its copy becomes a child
  // of this model, so the second walk can find its markers; if none of its names match, the copy
  // stays and the list is empty.
  if (found.empty() && pRules.TemplateMarkerStructure) {
    engine::GameObject* copy = engine::Instantiate(pRules.TemplateMarkerStructure, transform(), false);
    if (copy) found = FetchMarkers(pRules);
  }
  Markers = std::move(found);
}

// The whole name must match, and the first one in list order wins when names repeat.
bool ModelManifest::TryGetMarker(std::string_view pName, Transform*& pMarker) const {
  for (Transform* marker : Markers) {
    if (marker && marker->gameObject()->name() == pName) {
      pMarker = marker;
      return true;
    }
  }
  pMarker = transform();
  return false;
}

bool ModelManifest::TryGetMarkers(std::string_view pPrefix, std::vector<Transform*>& pMarkers) const {
  // The output is emptied before the search, so passing this manifest's own Markers would wipe the
  // list being searched.
  pMarkers.clear();
  for (Transform* marker : Markers) {
    // An empty prefix matches every non-null marker here, unlike in IsMarkerName.
    if (marker && std::string_view(marker->gameObject()->name()).substr(0, pPrefix.size()) == pPrefix) {
      pMarkers.push_back(marker);
    }
  }
  return !pMarkers.empty();
}

bool ModelManifest::TryGetMarkerRandom(std::string_view pPrefix, Transform*& pMarker) const {
  std::vector<Transform*> matches;
  // No match leaves null, not the model's transform that TryGetMarker falls back to.
  pMarker = nullptr;
  if (!TryGetMarkers(pPrefix, matches)) return false;
  // The list is not empty here. The index is valid only as long as Range excludes its upper bound:
  // three matches need 0, 1 or 2.
  pMarker = matches[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(matches.size())))];
  return true;
}

}  // namespace vyk::quillon
