#pragma once
// IGameText: the least the application frame needs of the localised texts: the text of a text
// id (a placeholder text for a missing id, never a failure) and dropping the loaded texts so that
// they load again with new game data.
//
// Main thread only.

#include <string>
#include <string_view>

namespace vyk::quillon {

class IGameText {
 public:
  virtual ~IGameText() = default;
  virtual std::string Get(std::string_view pTextId) const = 0;
  virtual void Reset() = 0;
};

}  // namespace vyk::quillon
