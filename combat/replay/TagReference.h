#pragma once
// TagReference: a data asset holding a list of string tags, shared by the objects that refer to
// it (battlefield paths, virtual camera groups), and the colour the editor draws its users in.
//
//   auto tags = std::make_shared<TagReference>();
//   tags->Tags = {"Main", "Left"};
//   tags->GetMatchCount({"Left", "Right", "Left"});  // 2: every given tag the reference holds
//
// The indexer reads and writes a tag by position and throws std::out_of_range past Count().
// FromJson reads the asset's text form {"DebugColor": [r, g, b(, a)], "Tags": ["..", ..]} (both
// members optional) and throws TagReferenceError naming the fault for anything else.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace vyk::quillon {

class TagReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TagReference {
 public:
  TagReference() = default;
  explicit TagReference(std::vector<std::string> pTags) : Tags(std::move(pTags)) {}

  engine::Color DebugColor = engine::Color::white();
  std::vector<std::string> Tags;

  int32_t Count() const { return static_cast<int32_t>(Tags.size()); }
  std::string& operator[](size_t pIndex) { return Tags.at(pIndex); }
  const std::string& operator[](size_t pIndex) const { return Tags.at(pIndex); }

  // How many of pTags (each occurrence counted) this reference holds (ordinal comparison).
  int32_t GetMatchCount(const std::vector<std::string>& pTags) const {
    int32_t count = 0;
    for (const std::string& tag : pTags) {
      for (const std::string& own : Tags) {
        if (own == tag) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  static std::shared_ptr<TagReference> FromJson(std::string_view pText);
};

}  // namespace vyk::quillon
