/*
 * Builds a tag asset from JSON text, checking the shape of each value before reading it. A failed
 * check throws before the return, so a caller never receives a half-filled asset. Members with
 * other names are ignored.
 */
#include "combat/replay/TagReference.h"

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"

namespace vyk::quillon {

std::shared_ptr<TagReference> TagReference::FromJson(std::string_view pText) {
  const nlohmann::json root = library::BoundedJson::TryParse<nlohmann::json>(pText);
  if (root.is_discarded() || !root.is_object()) throw TagReferenceError("tag reference: not a JSON object");
  auto tags = std::make_shared<TagReference>();
  if (auto found = root.find("Tags"); found != root.end()) {
    if (!found->is_array()) throw TagReferenceError("tag reference: Tags is not a list");
    for (const nlohmann::json& tag : *found) {
      if (!tag.is_string()) throw TagReferenceError("tag reference: a tag is not a text");
      tags->Tags.push_back(tag.get<std::string>());
    }
  }
  // Only a missing member keeps the default white; one that is present but null fails the array
  // test.
  if (auto found = root.find("DebugColor"); found != root.end()) {
    if (!found->is_array() || found->size() < 3 || found->size() > 4) {
      throw TagReferenceError("tag reference: DebugColor is not a colour");
    }
    // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < found->size(); ++i) {
      if (!(*found)[i].is_number()) throw TagReferenceError("tag reference: DebugColor is not a colour");
      channels[i] = (*found)[i].get<float>();
    }
    tags->DebugColor = engine::Color{channels[0], channels[1], channels[2], channels[3]};
  }
  return tags;
}

}  // namespace vyk::quillon
