#pragma once
// TinyGameText: the boot texts, shown before any asset bundle is available (the loading
// screen). They come from the built-in resource "InitialText": a JSON object from language
// symbol to an object from text id to text. As a component it fills its label with the boot
// text of its TextId when it starts.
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

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class TinyGameText : public engine::Cloneable<TinyGameText> {
 public:
  static constexpr std::string_view DEFAULT_RESOURCE_PATH = "InitialText";
  static constexpr std::string_view DEFAULT_ASSET_PATH = "Assets/Resources/InitialText";

  static std::string GetText(std::string_view pTextId, std::string_view pTextAssetName = DEFAULT_RESOURCE_PATH);
  static void LoadLanguageIntoCache(std::string_view pTextAssetName);
  static void ClearLanguageCache();
  static const std::string& CurrentLanguage();

  // The label to fill, the text id, and the resource path of the boot texts ("Assets/Resources/
  // InitialText.txt" names the resource "InitialText"; empty for the default).
  engine::Ref<engine::Text> TextComponent;
  std::string TextId;
  std::string AssetPath;

  static constexpr std::string_view DEFAULT_ASSET_FILE = "Assets/Resources/InitialText.txt";
  // How many parents up Execute looks for a layout group to rebuild.
  static constexpr int LAYOUT_SEARCH_LEVELS = 5;

  void Start() override { Execute(); }
  // Live preview while the application is not playing (an editor); nothing while it plays.
  void Update() override;
  // Sets the label to the boot text of TextId (the id itself when it has none), enables it,
  // and rebuilds the nearest layout group (on the label's object or up to five parents up) so
  // the new text is measured in the same frame.
  void Execute();
  // The editor's reset: takes the label on this object when none is set, and the default
  // boot-text asset when the asset path names no loadable resource.
  void Reset();
  void SetToDefaultAsset() { AssetPath = std::string(DEFAULT_ASSET_FILE); }
  // The resource name of AssetPath: below "Assets/Resources/", without extension.
  std::string AssetName() const;
  // A copy fills the copy of its label.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TextComponent, pMap); }
};

}  // namespace vyk::quillon
