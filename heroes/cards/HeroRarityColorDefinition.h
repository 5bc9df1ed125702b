#pragma once
// HeroRarityColorDefinition: the five mercenary rarity colours, a built-in resource
// (RESOURCE_PATH "Debug/HeroRarityColorDefinition") kept as a JSON document:
//
//   { "CommonTint": {"r":..,"g":..,"b":..,"a":..}, "UncommonTint": .., "RareTint": ..,
//     "EpicTint": .., "LegendaryTint": .. }
//
//   - Instance() loads the resource at the first call and keeps it; a missing or malformed
//     resource (or a missing colour) is logged and reads as white.
//   - GetTintForRarity: 1 Common, 2 Uncommon, 3 Rare, 4 Epic, 5 Legendary; any other rarity
//     white. ColorToHex: eight upper-case digits, red, green, blue, alpha.
//   - ColorCodeText wraps a text in "<color=#RRGGBBAA>" ... "</color>".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace vyk::quillon {

class HeroRarityColorDefinition {
 public:
  static constexpr std::string_view RESOURCE_PATH = "Debug/HeroRarityColorDefinition";
  static constexpr engine::Vector4 WHITE{1.0F, 1.0F, 1.0F, 1.0F};

  engine::Vector4 CommonTint = WHITE;
  engine::Vector4 UncommonTint = WHITE;
  engine::Vector4 RareTint = WHITE;
  engine::Vector4 EpicTint = WHITE;
  engine::Vector4 LegendaryTint = WHITE;

  // The process-wide definition (never null).
  static std::shared_ptr<HeroRarityColorDefinition> Instance();
  // Installs a definition (tools, tests); null makes the next Instance load the resource again.
  static void SetInstance(std::shared_ptr<HeroRarityColorDefinition> pDefinition);
  // A definition from the document above; throws std::runtime_error for a malformed one.
  static std::shared_ptr<HeroRarityColorDefinition> FromJson(std::string_view pJson);

  engine::Vector4 GetTintForRarity(int32_t pRarity) const;
  std::string GetHexColorOfRarity(int32_t pRarity) const { return ColorToHex(GetTintForRarity(pRarity)); }
  std::string ColorCodeText(std::string_view pText, int32_t pRarity) const;

  static std::string ColorToHex(const engine::Vector4& pColor);
  static std::string ChannelToHex(float pValue);
  static std::string GetSingleHexDigit(int32_t pValue);
};

}  // namespace vyk::quillon
