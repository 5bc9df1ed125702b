/*
 * Loads the rarity tints from a JSON resource and turns a rarity number into a colour or a
 * coloured piece of rich text. Instance and SetInstance share one process-wide slot: Instance
 * fills it on demand through FromJson, and SetInstance replaces or empties it. Text colouring runs
 * from rarity to tint, then channel by channel to hex digits. FromJson throws on bad input, while
 * Instance catches that and falls back to an all-white definition.
 */
#include "heroes/cards/HeroRarityColorDefinition.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/SaturatingCast.h"
#include "log/Debug.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {

constexpr const char* LOG_FILTER = "Utility";

// The slot is returned by reference so that both Instance and SetInstance can write to it. As a
// function-local static it is created at first use, which avoids any dependence on static
// initialisation order.
std::shared_ptr<HeroRarityColorDefinition>& Held() {
  static std::shared_ptr<HeroRarityColorDefinition> held;
  return held;
}

// Names and channel pointers are paired by index, so both arrays must keep the same order. Whole
// numbers are accepted as well as fractions, but all four channels must be present: a colour
// without "a" throws.
engine::Vector4 ReadColor(const nlohmann::json& pDocument, const char* pName) {
  const auto found = pDocument.find(pName);
  if (found == pDocument.end() || !found->is_object()) {
    throw std::runtime_error(fmt::format("the colour \"{}\" is missing", pName));
  }
  engine::Vector4 color;
  float* channels[] = {&color.x, &color.y, &color.z, &color.w};
  const char* names[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    const auto channel = found->find(names[i]);
    if (channel == found->end() || !channel->is_number()) {
      throw std::runtime_error(fmt::format("the colour \"{}\" has no numeric \"{}\"", pName, names[i]));
    }
    *channels[i] = channel->get<float>();
  }
  return color;
}

}  // namespace

std::shared_ptr<HeroRarityColorDefinition> HeroRarityColorDefinition::Instance() {
  auto& held = Held();
  if (held) return held;
  std::shared_ptr<HeroRarityColorDefinition> loaded;
  if (auto asset = engine::Resources::Load(RESOURCE_PATH)) {
    try {
      loaded = FromJson(asset->text());
    } catch (const std::exception& failure) {
      Debug::LogError(LOG_FILTER, fmt::format("Rarity colours \"{}\": {}; every rarity reads as white", RESOURCE_PATH, failure.what()));
    }
  } else {
    Debug::LogError(LOG_FILTER, fmt::format("Could not find asset named [{}]; every rarity reads as white", RESOURCE_PATH));
  }
  // The fallback is stored too, so a failed load is logged once and not tried again on each call.
  // Only emptying the slot through SetInstance brings another attempt.
  held = loaded ? loaded : std::make_shared<HeroRarityColorDefinition>();
  return held;
}

void HeroRarityColorDefinition::SetInstance(std::shared_ptr<HeroRarityColorDefinition> pDefinition) {
  Held() = std::move(pDefinition);
}

std::shared_ptr<HeroRarityColorDefinition> HeroRarityColorDefinition::FromJson(std::string_view pJson) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into the same exception type that ReadColor throws.
  const auto document = nlohmann::json::parse(pJson, nullptr, false);
  if (document.is_discarded() || !document.is_object()) throw std::runtime_error("the document is no JSON object");
  // A throw from any ReadColor below drops this object, so a document with four good colours and
  // one bad one yields no definition at all.
  auto definition = std::make_shared<HeroRarityColorDefinition>();
  definition->CommonTint = ReadColor(document, "CommonTint");
  definition->UncommonTint = ReadColor(document, "UncommonTint");
  definition->RareTint = ReadColor(document, "RareTint");
  definition->EpicTint = ReadColor(document, "EpicTint");
  definition->LegendaryTint = ReadColor(document, "LegendaryTint");
  return definition;
}

engine::Vector4 HeroRarityColorDefinition::GetTintForRarity(int32_t pRarity) const {
  switch (pRarity) {
    case 1:
      return CommonTint;
    case 2:
      return UncommonTint;
    case 3:
      return RareTint;
    case 4:
      return EpicTint;
    case 5:
      return LegendaryTint;
    default:
      return WHITE;
  }
}

// An unknown rarity still gets a tag: the text "Axe" with rarity 9 gives
// "<color=#FFFFFFFF>Axe</color>".
std::string HeroRarityColorDefinition::ColorCodeText(std::string_view pText, int32_t pRarity) const {
  return "<color=#" + GetHexColorOfRarity(pRarity) + ">" + std::string(pText) + "</color>";
}

std::string HeroRarityColorDefinition::ColorToHex(const engine::Vector4& pColor) {
  return ChannelToHex(pColor.x) + ChannelToHex(pColor.y) + ChannelToHex(pColor.z) + ChannelToHex(pColor.w);
}

std::string HeroRarityColorDefinition::ChannelToHex(float pValue) {
  // An asset colour out of range (or not a number) gives digits, never an undefined cast.
  const int32_t value = library::RoundToInt<int32_t>(pValue * 255.0F);
  // The high digit comes first. For example, 0.8 becomes 204, which splits into 12 and 12 and
  // gives "CC".
  return GetSingleHexDigit(value / 16) + GetSingleHexDigit(value % 16);
}

std::string HeroRarityColorDefinition::GetSingleHexDigit(int32_t pValue) {
  if (pValue >= 10 && pValue <= 15) return std::string(1, static_cast<char>('A' + (pValue - 10)));
  return std::to_string(pValue);
}

}  // namespace vyk::quillon
