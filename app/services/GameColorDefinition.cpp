/*
 * Turns colour ids into tints and hex text, and rewrites ids written in braces inside UI texts.
 * One shared table is built at first demand: JSON text from the installed loader is checked and
 * parsed into the authored list, and Init then indexes that list by id. Look-ups go to the index,
 * not to the list, so a table answers white for any id until Init has run. Replacing codes joins
 * the pieces: a brace walk finds the known ids, each id's tint becomes hex text, and that text
 * goes into the string.
 */
#include "app/services/GameColorDefinition.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "core/SaturatingCast.h"
#include "core/StringFormat.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {

using nlohmann::json;

// A function-local static exists from its first use, so the loader can be installed even from
// another file's static initialiser.
GameColorDefinition::ResourceLoader& Loader() {
  static GameColorDefinition::ResourceLoader loader;
  return loader;
}

std::shared_ptr<GameColorDefinition>& Held() {
  static std::shared_ptr<GameColorDefinition> held;
  return held;
}

[[noreturn]] void Fail(const std::string& pWhy) {
  throw GameColorDefinitionError(fmt::format("Colour definitions \"{}\": {}", GameColorDefinition::RESOURCE_PATH, pWhy));
}

float Channel(const json& pColor, const char* pName, const std::string& pId) {
  const auto it = pColor.find(pName);
  if (it == pColor.end() || !it->is_number()) {
    Fail(fmt::format("the colour of \"{}\" has no numeric \"{}\"", pId, pName));
  }
  return it->get<float>();
}

// The search resumes behind the inserted text, so a replacement that contains pFrom is not
// replaced again. An empty pFrom is refused because it would match at each position and the loop
// would not end while the text grows.
void ReplaceAll(std::string& pText, std::string_view pFrom, std::string_view pTo) {
  if (pFrom.empty()) return;
  std::string::size_type at = 0;
  while ((at = pText.find(pFrom, at)) != std::string::npos) {
    pText.replace(at, pFrom.size(), pTo);
    at += pTo.size();
  }
}

}  // namespace

std::shared_ptr<GameColorDefinition> GameColorDefinition::Load() {
  auto& held = Held();
  if (held) return held;
  std::optional<std::string> text;
  if (Loader()) text = Loader()(RESOURCE_PATH);
  std::shared_ptr<GameColorDefinition> loaded;
  if (!text) {
    Debug::LogError(DebugFilterConsts::UTILITY,
                    fmt::format("Could not find asset named [{}]; every colour id reads as white", RESOURCE_PATH));
  } else {
    try {
      loaded = LoadFromJson(*text);
    } catch (const std::exception& e) {
      Debug::LogError(DebugFilterConsts::UTILITY, fmt::format("{}; every colour id reads as white", e.what()));
    }
  }
  // Null here means either no text or a rejected document. Holding the empty table keeps later
  // calls from reading the resource and logging the error again.
  if (!loaded) loaded = std::make_shared<GameColorDefinition>();
  loaded->Init();
  held = std::move(loaded);
  return held;
}

void GameColorDefinition::SetResourceLoader(ResourceLoader pLoader) {
  Loader() = std::move(pLoader);
  // Callers still holding the old pointer keep the old table; they see the new one after calling
  // Load again.
  Held().reset();
}

void GameColorDefinition::SetInstance(std::shared_ptr<GameColorDefinition> pDefinition) {
  if (pDefinition) pDefinition->Init();
  Held() = std::move(pDefinition);
}

std::shared_ptr<GameColorDefinition> GameColorDefinition::LoadFromJson(std::string_view pJson) {
  json root;
  // Parser exceptions are turned into the error type of the checks below, so the message names the
  // resource whichever step rejects it.
  try {
    root = library::BoundedJson::Parse<json>(pJson);
  } catch (const json::exception& e) {
    Fail(fmt::format("not JSON ({})", e.what()));
  }
  if (!root.is_object()) Fail("the document is not an object");
  const auto colors = root.find("GameColors");
  if (colors == root.end() || !colors->is_array()) Fail("\"GameColors\" is missing or not an array");
  auto definition = std::make_shared<GameColorDefinition>();
  definition->GameColors.reserve(colors->size());
  // Zero-based; it identifies an entry in messages written before its id has been read.
  std::size_t index = 0;
  for (const json& entry : *colors) {
    if (!entry.is_object()) Fail(fmt::format("entry {} is not an object", index));
    const auto id = entry.find("ID");
    if (id == entry.end() || !id->is_string()) Fail(fmt::format("entry {} has no string \"ID\"", index));
    const std::string name = id->get<std::string>();
    const auto color = entry.find("Color");
    if (color == entry.end() || !color->is_object()) Fail(fmt::format("the colour of \"{}\" is not an object", name));
    definition->GameColors.push_back(GameColorEntry{
        name, engine::Vector4(Channel(*color, "r", name), Channel(*color, "g", name), Channel(*color, "b", name),
                              Channel(*color, "a", name))});
    ++index;
  }
  return definition;
}

void GameColorDefinition::Init() {
  // Entries are copied into the map, so a later edit of GameColors shows in look-ups only after
  // another Init.
  GameColorsByID.clear();
  for (const GameColorEntry& entry : GameColors) {
    GameColorsByID.try_emplace(entry.ID, entry);  // the first entry of an id wins
  }
}

std::vector<std::string> GameColorDefinition::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(GameColorsByID.size());
  for (const auto& [id, entry] : GameColorsByID) keys.push_back(id);
  return keys;
}

bool GameColorDefinition::HasColor(std::string_view pColorID) const { return GameColorsByID.contains(pColorID); }

engine::Vector4 GameColorDefinition::GetTintForColorID(std::string_view pColorID) const {
  if (const GameColorEntry* entry = GameColorsByID.TryGet(pColorID)) return entry->Color;
  return engine::Vector4::one();
}

std::string GameColorDefinition::GetHexColorOfColorID(std::string_view pColorID) {
  const std::string key(pColorID);
  if (const auto it = cachedColorHexCodeString.find(key); it != cachedColorHexCodeString.end()) return it->second;
  std::string hex = ColorToHex(GetTintForColorID(pColorID));
  cachedColorHexCodeString.emplace(key, hex);
  return hex;
}

std::string GameColorDefinition::ColorCodeText(std::string_view pText, std::string_view pColorId) {
  if (pColorId.empty()) return std::string(pText);
  return library::StringFormat::Format(RICHTEXT_COLOR_TAG, GetHexColorOfColorID(pColorId), pText);
}

std::string GameColorDefinition::ReplaceColorCodes(std::string_view pOriginal) {
  // Codes are collected from the original before anything is replaced, so inserted text is not
  // scanned for ids. An id listed twice costs a second pass that finds nothing, as the first
  // replaced all its occurrences: with green as 0, 1, 0, "{PositiveColor} {PositiveColor}" is
  // already "#00FF00 #00FF00" after one pass.
  GetColorCodesInString(pOriginal, auxiliarStringBuilder, auxiliarStringList);
  std::string text(pOriginal);
  for (const std::string& code : auxiliarStringList) {
    ReplaceAll(text, "{" + code + "}", "#" + GetHexColorOfColorID(code));
  }
  return text;
}

void GameColorDefinition::GetColorCodesInString(std::string_view pText, std::string& pBuilder,
                                                std::vector<std::string>& pCodes) const {
  pBuilder.clear();
  pCodes.clear();
  // '{' and '}' are single bytes that never occur inside a multi-byte UTF-8 sequence, so a
  // byte walk sees the same braces as a walk by characters.
  int64_t depth = 0;
  // In "}{A}" the depth runs -1, 0, -1, so A is not gathered. In "{A} {B" A closes at depth 1,
  // while B stays in pBuilder uncollected until the next call clears it.
  for (const char c : pText) {
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth == 1) {
        if (GameColorsByID.contains(pBuilder)) pCodes.push_back(pBuilder);
        // Emptied for unknown candidates too, or their letters would become the start of the next
        // id.
        pBuilder.clear();
        depth = 0;
      } else {
        --depth;
      }
    } else if (depth > 0) {
      pBuilder.push_back(c);
    }
  }
}

// Alpha is left out; three channels within 0..1 give six digits.
std::string GameColorDefinition::ColorToHex(const engine::Vector4& pColor) {
  return ChannelToHex(pColor.x) + ChannelToHex(pColor.y) + ChannelToHex(pColor.z);
}

// 0.8 scales to 204, and 204 / 16 = 12 with 204 % 16 = 12 makes "CC". Integer division truncates
// towards zero, so a negative value signs both parts: -1.0 gives -255, then -15 and -15, hence
// "-15-15".
std::string GameColorDefinition::ChannelToHex(float pValue) {
  const float scaled = pValue * 255.0f;
  const int32_t n = library::RoundToInt<int32_t>(scaled);
  return GetSingleHexDigit(n / 16) + GetSingleHexDigit(n % 16);
}

std::string GameColorDefinition::GetSingleHexDigit(int32_t pValue) {
  if (pValue >= 10 && pValue <= 15) return std::string(1, static_cast<char>('A' + (pValue - 10)));
  return std::to_string(pValue);
}

}  // namespace vyk::quillon
