/*
 * Turns the JSON style sheet into entry lists and answers look-ups by identifier from tables
 * derived from those lists. LoadFromJson fills only the lists; a table is built by the first
 * getter that needs it and then kept, so later changes to a list show only after a build method
 * runs again. The colour and effects builds both go through EnsureColorDefinition first.
 * StylesheetProvider sits in front, holding one shared sheet and turning load errors into a log
 * line and a null result.
 */
#include "ui/game/widgets/Stylesheet.h"

#include <fmt/format.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {
using json = nlohmann::json;

// Checks before inserting so that a repeat can be reported: with two "Body" fonts, the first stays
// in the table and the second is logged and dropped.
template <class Table, class Value>
void AddOnce(Table& pTable, const std::string& pKey, Value pValue, std::string_view pList) {
  if (pTable.contains(pKey)) {
    Debug::LogError(DebugFilterConsts::UTILITY,
                    fmt::format("the style sheet lists \"{}\" twice in {}; the first entry stays", pKey, pList));
    return;
  }
  pTable.emplace(pKey, std::move(pValue));
}

// Absent and malformed are treated differently: a missing name gives pDefault, while a present
// value must be exactly two numbers. So [3, -1] is read as (3, -1), but [3] or [3, "x"] throws.
engine::Vector2 ReadPair(const json& pEntry, std::string_view pName, engine::Vector2 pDefault) {
  const auto found = pEntry.find(pName);
  if (found == pEntry.end()) return pDefault;
  if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
    throw std::runtime_error(fmt::format("\"{}\" is not a pair of numbers", pName));
  }
  return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}
}  // namespace

// Keeps a definition that is already set, so one assigned to ColorDefinition beforehand is used
// instead of the loaded one.
void Stylesheet::EnsureColorDefinition() {
  if (!ColorDefinition) ColorDefinition = GameColorDefinition::Load();
}

// The reference points into a table that the next fonts build replaces, so don't hold it across
// BuildStandardizedFontsDictionary or RebuildAll. The colour and effects getters work the same
// way.
const Stylesheet::FontTable& Stylesheet::StandardizedFontsByID() {
  if (!_standardizedFontsByID) BuildStandardizedFontsDictionary();
  return *_standardizedFontsByID;
}

const Stylesheet::ColorTable& Stylesheet::StandardizedColorsByID() {
  if (!_standardizedColorsByID) BuildStandardizedColorsDictionary();
  return *_standardizedColorsByID;
}

const Stylesheet::EffectsTable& Stylesheet::StandardizedEffectsByID() {
  if (!_standardizedEffectsByID) BuildStandardizedEffectsDictionary();
  return *_standardizedEffectsByID;
}

// Reads the table rather than the list, so an identifier listed twice appears once, and the call
// may trigger the first build.
std::vector<std::string> Stylesheet::FontIdentifiers() {
  std::vector<std::string> keys;
  for (const auto& entry : StandardizedFontsByID()) keys.push_back(entry.first);
  return keys;
}

std::vector<std::string> Stylesheet::ColorIdentifiers() {
  std::vector<std::string> keys;
  for (const auto& entry : StandardizedColorsByID()) keys.push_back(entry.first);
  return keys;
}

std::vector<std::string> Stylesheet::EffectsIdentifiers() {
  std::vector<std::string> keys;
  for (const auto& entry : StandardizedEffectsByID()) keys.push_back(entry.first);
  return keys;
}

void Stylesheet::BuildStandardizedFontsDictionary() {
  auto table = std::make_unique<FontTable>();
  for (const StylesheetFontEntry& entry : StandardizedFonts) AddOnce(*table, entry.Identifier, entry.Value, "the fonts");
  // Replaces the old table only once the new one is complete; an exception while filling leaves
  // the previous table in place.
  _standardizedFontsByID = std::move(table);
}

void Stylesheet::BuildStandardizedColorsDictionary() {
  EnsureColorDefinition();
  auto table = std::make_unique<ColorTable>();
  for (const GameColorEntry& entry : ColorDefinition->GameColors) AddOnce(*table, entry.ID, entry.Color, "the colours");
  _standardizedColorsByID = std::move(table);
}

// Works on the shared effect data, not on copies: the colour written here is seen through the
// entry list and through the table alike.
void Stylesheet::BuildStandardizedEffectsDictionary() {
  EnsureColorDefinition();
  auto table = std::make_unique<EffectsTable>();
  const std::vector<GameColorEntry>& colors = ColorDefinition->GameColors;
  for (const StylesheetEffectsEntry& entry : StandardizedEffects) {
    const int32_t index = entry.Value->EffectColorIndex;
    // The sign is tested before the cast, because a negative index cast to size_t would become a
    // huge number. With 4 colours, 0 to 3 are accepted; -1 and 4 are logged.
    if (index >= 0 && static_cast<size_t>(index) < colors.size()) {
      entry.Value->EffectColor = colors[static_cast<size_t>(index)].Color;
    } else {
      Debug::LogError(DebugFilterConsts::UTILITY,
                      fmt::format("the style sheet's effect \"{}\" names colour {} of {}; its colour stays as it was",
                                  entry.Identifier, index, colors.size()));
    }
    // Runs for a bad colour index too, so the effect can still be found by its identifier.
    AddOnce(*table, entry.Identifier, entry.Value, "the effects");
  }
  _standardizedEffectsByID = std::move(table);
}

// Needed after the lists or the colour definition change. The definition itself is not loaded
// again if one is already held.
void Stylesheet::RebuildAll() {
  BuildStandardizedFontsDictionary();
  BuildStandardizedColorsDictionary();
  BuildStandardizedEffectsDictionary();
}

// Builds the sheet in a local object and returns it only at the end, so a fault in one entry
// rejects the whole document. Both sections are optional; a missing one leaves its list empty.
std::shared_ptr<Stylesheet> Stylesheet::LoadFromJson(std::string_view pJson) {
  json root;
  try {
    root = library::BoundedJson::Parse<json>(pJson);
  } catch (const json::exception& e) {
    // Rethrown as runtime_error, so parse errors reach the caller in the same form as the
    // structural errors below.
    throw std::runtime_error(fmt::format("the style sheet is not JSON ({})", e.what()));
  }
  if (!root.is_object()) throw std::runtime_error("the style sheet is not an object");
  auto sheet = std::make_shared<Stylesheet>();
  if (const auto fonts = root.find("StandardizedFonts"); fonts != root.end()) {
    if (!fonts->is_array()) throw std::runtime_error("\"StandardizedFonts\" is not an array");
    for (const json& entry : *fonts) {
      const auto id = entry.is_object() ? entry.find("Identifier") : entry.end();
      const auto value = entry.is_object() ? entry.find("Value") : entry.end();
      // The is_object test must stay first: for a non-object entry both iterators are end(), and
      // the short circuit keeps them from being dereferenced.
      if (!entry.is_object() || id == entry.end() || !id->is_string() || value == entry.end() || !value->is_string()) {
        throw std::runtime_error("a font entry needs a text \"Identifier\" and a text \"Value\"");
      }
      sheet->StandardizedFonts.emplace_back(id->get<std::string>(), std::make_shared<engine::Font>(value->get<std::string>()));
    }
  }
  if (const auto effects = root.find("StandardizedEffects"); effects != root.end()) {
    if (!effects->is_array()) throw std::runtime_error("\"StandardizedEffects\" is not an array");
    for (const json& entry : *effects) {
      const auto id = entry.is_object() ? entry.find("Identifier") : entry.end();
      if (!entry.is_object() || id == entry.end() || !id->is_string()) {
        throw std::runtime_error("an effects entry needs a text \"Identifier\"");
      }
      // A null value makes the constructor create fresh data with the default sizes. An entry
      // without "Value" therefore keeps those sizes and colour index 0, the first colour of the
      // definition.
      StylesheetEffectsEntry made(id->get<std::string>(), nullptr);
      if (const auto value = entry.find("Value"); value != entry.end()) {
        if (!value->is_object()) throw std::runtime_error("an effects entry's \"Value\" is not an object");
        if (const auto index = value->find("EffectColorIndex"); index != value->end()) {
          if (!index->is_number_integer()) throw std::runtime_error("\"EffectColorIndex\" is not an integer");
          made.Value->EffectColorIndex = index->get<int32_t>();
        }
        made.Value->OutlineSize = ReadPair(*value, "OutlineSize", made.Value->OutlineSize);
        made.Value->ShadowSize = ReadPair(*value, "ShadowSize", made.Value->ShadowSize);
      }
      sheet->StandardizedEffects.push_back(std::move(made));
    }
  }
  return sheet;
}

// The provider is created on the first request and shared from then on, and the loaded sheet with
// it.
std::shared_ptr<Stylesheet> StylesheetProvider::GetMasterStylesheet() {
  if (!CachedInstance) CachedInstance = std::make_shared<StylesheetProvider>();
  return CachedInstance->GetStylesheet();
}

std::shared_ptr<Stylesheet> StylesheetProvider::GetStylesheet() {
  // Destroy only sets a flag on the sheet, so a non-null pointer is not enough to reuse it.
  if (MasterStylesheet && !MasterStylesheet->IsDestroyed()) return MasterStylesheet;
  MasterStylesheet.reset();
  // Counted before the load, so attempts that find no resource or a malformed one are included.
  ++loads;
  const auto asset = engine::Resources::Load(RESOURCE_PATH);
  if (!asset) return nullptr;
  try {
    MasterStylesheet = Stylesheet::LoadFromJson(asset->text());
  } catch (const std::exception& e) {
    // MasterStylesheet was reset above and is assigned only on success, so after a failure it is
    // still null and the next request tries again.
    Debug::LogError(DebugFilterConsts::UTILITY, fmt::format("{} (\"{}\"); no style sheet", e.what(), RESOURCE_PATH));
  }
  return MasterStylesheet;
}

}  // namespace vyk::quillon
