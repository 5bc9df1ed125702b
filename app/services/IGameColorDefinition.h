#pragma once
// IGameColorDefinition: the named UI colours as a service: the tint of an id, a text wrapped in
// the rich-text colour tag of an id, and an id's hex text. GameColorDefinition implements it;
// the installer binds the loaded table under this contract.
//
// An unknown id is never an error: it gives white (1, 1, 1, 1) and the hex text "FFFFFF".
//
// Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace vyk::quillon {

class IGameColorDefinition {
 public:
  virtual ~IGameColorDefinition() = default;
  // Red, green, blue, alpha (x, y, z, w), each 0..1 for authored colours.
  virtual engine::Vector4 GetTintForColorID(std::string_view pColorID) const = 0;
  // pText unchanged for an empty id; otherwise "<color=#" + hex + ">" + pText + "</color>".
  virtual std::string ColorCodeText(std::string_view pText, std::string_view pColorId) = 0;
  // Six upper-case hex digits, red, green, blue; no alpha, no "#".
  virtual std::string GetHexColorOfColorID(std::string_view pColorID) = 0;
};

}  // namespace vyk::quillon
