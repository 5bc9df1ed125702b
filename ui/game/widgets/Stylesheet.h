#pragma once
// Stylesheet: the master style sheet of the UI texts: the standard fonts, the standard text
// effects and the named colours, each by identifier, with look-up tables built on first use.
// StylesheetProvider loads it once from the built-in resources ("ScriptableObjects/Stylesheet"),
// and again when the loaded sheet is gone. Named colours come from the game colour definition.
//
// The resource is a JSON document:
//
//   { "StandardizedFonts":   [ { "Identifier": "Body", "Value": "MainFont" } ],
//     "StandardizedEffects": [ { "Identifier": "Dark", "Value": { "EffectColorIndex": 1,
//                                "OutlineSize": [2, -2], "ShadowSize": [2, -2] } } ] }
//
// What holds:
// - "Override" and "None" are reserved identifiers (a custom setting, no entry).
// - An effects entry's sizes default to (2, -2); its colour is the colour at EffectColorIndex of
//   the colour definition's list (by position, not by id), copied into the entry when the effects
//   table is built. An index outside the list is reported and leaves the entry's colour as it was.
// - An identifier listed twice is reported; the first entry stays in the table.
// - A missing resource gives no sheet (nothing reported: a build may ship none); a malformed one
//   is reported and gives no sheet, and the next request reads the resource again.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "core/OrderedMap.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

template <class T>
struct StylesheetEntry {
  std::string Identifier;
  T Value{};

  StylesheetEntry() = default;
  StylesheetEntry(std::string pIdentifier, T pValue) : Identifier(std::move(pIdentifier)), Value(std::move(pValue)) {}
};

struct ShadowEffectData {
  engine::Vector4 EffectColor;
  int32_t EffectColorIndex = 0;
  engine::Vector2 OutlineSize;
  engine::Vector2 ShadowSize;
};

struct StylesheetFontEntry : StylesheetEntry<std::shared_ptr<engine::Font>> {
  using StylesheetEntry::StylesheetEntry;
};

struct StylesheetColorEntry : StylesheetEntry<engine::Vector4> {
  using StylesheetEntry::StylesheetEntry;
};

// The value is shared with the effects table, so the colour copied in at the table build is the
// entry's own.
struct StylesheetEffectsEntry : StylesheetEntry<std::shared_ptr<ShadowEffectData>> {
  StylesheetEffectsEntry(std::string pIdentifier, std::shared_ptr<ShadowEffectData> pValue)
      : StylesheetEntry(std::move(pIdentifier), pValue ? std::move(pValue) : std::make_shared<ShadowEffectData>()) {
    Value->OutlineSize = {2, -2};
    Value->ShadowSize = {2, -2};
  }
};

class Stylesheet {
 public:
  static constexpr std::string_view CustomIdentifier = "Override";
  static constexpr std::string_view NullIdentifier = "None";

  std::vector<StylesheetFontEntry> StandardizedFonts;
  std::vector<StylesheetEffectsEntry> StandardizedEffects;
  std::shared_ptr<GameColorDefinition> ColorDefinition;

  using FontTable = library::OrderedMap<std::string, std::shared_ptr<engine::Font>>;
  using ColorTable = library::OrderedMap<std::string, engine::Vector4>;
  using EffectsTable = library::OrderedMap<std::string, std::shared_ptr<ShadowEffectData>>;

  const FontTable& StandardizedFontsByID();
  const ColorTable& StandardizedColorsByID();
  const EffectsTable& StandardizedEffectsByID();
  std::vector<std::string> FontIdentifiers();
  std::vector<std::string> ColorIdentifiers();
  std::vector<std::string> EffectsIdentifiers();

  void BuildStandardizedFontsDictionary();
  void BuildStandardizedColorsDictionary();
  void BuildStandardizedEffectsDictionary();
  void RebuildAll();

  // A sheet from the document above; throws std::runtime_error naming the fault.
  static std::shared_ptr<Stylesheet> LoadFromJson(std::string_view pJson);

  // The sheet is gone (the engine unloaded or destroyed the asset).
  void Destroy() { destroyed = true; }
  bool IsDestroyed() const { return destroyed; }

 private:
  void EnsureColorDefinition();

  std::unique_ptr<FontTable> _standardizedFontsByID;
  std::unique_ptr<ColorTable> _standardizedColorsByID;
  std::unique_ptr<EffectsTable> _standardizedEffectsByID;
  bool destroyed = false;
};

class StylesheetProvider {
 public:
  static constexpr std::string_view RESOURCE_PATH = "ScriptableObjects/Stylesheet";

  inline static std::shared_ptr<StylesheetProvider> CachedInstance;
  std::shared_ptr<Stylesheet> MasterStylesheet;

  static std::shared_ptr<Stylesheet> GetMasterStylesheet();
  std::shared_ptr<Stylesheet> GetStylesheet();
  // Times the resource was read (for inspection).
  int32_t loads = 0;
};

}  // namespace vyk::quillon
