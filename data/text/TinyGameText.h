#pragma once
// TinyGameText: the boot texts, shown before any asset bundle is available (the loading
// screen). They come from the built-in resource "InitialText": a JSON object from language
// symbol to an object from text id to text.
//
// Guarantees:
//   - The cache is filled once, for the language chosen at that moment (the preference
//     "Language", else the system-based default), and emptied only by ClearLanguageCache.
//   - A missing resource, one that is not such an object, or one without the chosen language
//     leaves the cache empty (the next call tries again) and every text shows its id.
//   - An id that is not cached is returned itself.
//
// Main thread only (static cache without a lock).

#include <map>
#include <string>
#include <string_view>

namespace vyk::quillon {

class TinyGameText {
 public:
  static constexpr std::string_view DEFAULT_RESOURCE_PATH = "InitialText";
  static constexpr std::string_view DEFAULT_ASSET_PATH = "Assets/Resources/InitialText";

  static std::string GetText(std::string_view pTextId, std::string_view pTextAssetName = DEFAULT_RESOURCE_PATH);
  static void LoadLanguageIntoCache(std::string_view pTextAssetName);
  static void ClearLanguageCache();
  static const std::string& CurrentLanguage();
};

}  // namespace vyk::quillon
