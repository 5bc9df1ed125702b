#pragma once
// GameColorDefinition: the built-in table of named UI colours. Texts name a colour by its id in
// braces ("{PositiveColor}"), rich-text colour tags are made from ids, views tint images by id.
//
// What holds:
//   - Look-ups are ordinal (exact, case-sensitive). When the list names an id twice, the first
//     entry wins (Init keeps the first).
//   - An unknown id gives white and "FFFFFF"; ColorCodeText wraps the text in a white tag;
//     ReplaceColorCodes leaves an unknown "{id}" as it stands.
//   - A channel becomes two hex digits of round(value * 255), halves to the even neighbour
//     (0.5 -> 127.5 -> 128 -> "80"). The digits are made one by one from the quotient and the
//     remainder by 16, so a value outside 0..1 gives longer or signed text (2.0 -> "31E");
//     nothing is clamped.
//   - Hex texts are computed once per id and served from a cache afterwards (unknown ids
//     included). Init rebuilds the id map but keeps that cache.
//   - GetColorCodesInString walks the text with a brace depth: "{" goes one deeper, "}" at
//     depth 1 closes a candidate id, any other "}" goes one shallower (a leading "}" makes the
//     depth negative, so nothing is collected until enough "{" bring it above 0 again). Braces
//     never enter a candidate, so "{Pos{itive}Color}" collects "PositiveColor" but, since that
//     id in one pair of braces does not occur in the text, ReplaceColorCodes replaces nothing.
//
// The table is the built-in resource RESOURCE_PATH ("Debug/GameColorDefinition"), which this
// client keeps as a JSON document read through the resource loader the application installs:
//
//   { "GameColors": [ { "ID": "PositiveColor", "Color": { "r": 0, "g": 1, "b": 0, "a": 1 } } ] }
//
// LoadFromJson rejects a malformed document whole with a GameColorDefinitionError naming the
// fault (not an object, "GameColors" missing or not an array, an entry without a string "ID" or
// without numeric "r", "g", "b" and "a"). Load never throws: a missing or corrupt resource logs
// an error and gives an empty table (every id white), kept until the loader or the instance is
// replaced.
//
// Main thread only: ReplaceColorCodes reuses one scratch builder and list, and the maps have no
// lock (the text service calls it on the main thread only).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/services/IGameColorDefinition.h"
#include "core/OrderedMap.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class GameColorDefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameColorEntry {
  std::string ID;
  engine::Vector4 Color;  // red, green, blue, alpha
};

class GameColorDefinition final : public IGameColorDefinition {
 public:
  static constexpr std::string_view RESOURCE_PATH = "Debug/GameColorDefinition";
  static constexpr std::string_view PositiveColorID = "PositiveColor";
  static constexpr std::string_view NegativeColorID = "NegativeColor";
  static constexpr std::string_view RICHTEXT_COLOR_TAG = "<color=#{0}>{1}</color>";

  // Returns the text of a named built-in resource, or nullopt when there is none.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view pPath)>;

  // The authored list, in authored order. Call Init after changing it.
  std::vector<GameColorEntry> GameColors;

  GameColorDefinition() = default;
  explicit GameColorDefinition(std::vector<GameColorEntry> pColors) : GameColors(std::move(pColors)) {}

  // The process-wide table: loaded (and Init-ed) from RESOURCE_PATH at the first call, then the
  // same object every time. Never null.
  static std::shared_ptr<GameColorDefinition> Load();
  // Replaces the loader; the next Load reads the resource again.
  static void SetResourceLoader(ResourceLoader pLoader);
  // Installs a table directly (tools, tests), Init-ing it; null makes the next Load read the
  // resource again.
  static void SetInstance(std::shared_ptr<GameColorDefinition> pDefinition);
  // A table from the document described above, not yet Init-ed.
  static std::shared_ptr<GameColorDefinition> LoadFromJson(std::string_view pJson);

  void Init();
  // Every known id, in the order of their first entry.
  std::vector<std::string> Keys() const;
  bool HasColor(std::string_view pColorID) const;

  engine::Vector4 GetTintForColorID(std::string_view pColorID) const override;
  std::string ColorCodeText(std::string_view pText, std::string_view pColorId) override;
  std::string GetHexColorOfColorID(std::string_view pColorID) override;

  // pOriginal with each known "{id}" replaced by "#" + the id's hex text.
  std::string ReplaceColorCodes(std::string_view pOriginal);
  // Empties pBuilder and pCodes, then fills pCodes with the known ids found in braces, in the
  // order they close (an id found twice is listed twice).
  void GetColorCodesInString(std::string_view pText, std::string& pBuilder, std::vector<std::string>& pCodes) const;

  static std::string ColorToHex(const engine::Vector4& pColor);
  static std::string ChannelToHex(float pValue);
  // "A".."F" for 10..15, the decimal text of every other value.
  static std::string GetSingleHexDigit(int32_t pValue);

 private:
  library::OrderedMap<std::string, GameColorEntry> GameColorsByID;
  std::unordered_map<std::string, std::string> cachedColorHexCodeString = MakeHexCache();
  std::string auxiliarStringBuilder;
  std::vector<std::string> auxiliarStringList;

  static std::unordered_map<std::string, std::string> MakeHexCache() {
    std::unordered_map<std::string, std::string> cache;
    cache.reserve(32);
    return cache;
  }
};

}  // namespace vyk::quillon
