/*
 * Serves boot texts from one static cache that holds the id-to-text pairs of a single language.
 * GetText treats an empty cache as not loaded: it picks the language first, then
 * LoadLanguageIntoCache reads that choice from the shared cache to select the section of the JSON
 * document. Execute carries the looked-up text to the label, with AssetName turning the stored
 * asset path into the resource name. ClearLanguageCache makes the next lookup choose the language
 * again.
 */
#include "data/text/TinyGameText.h"

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {
struct BootCache {
  std::string currentLanguage = "EN";
  // The transparent comparator lets GetText search with a string_view without building a
  // std::string first.
  std::map<std::string, std::string, std::less<>> loadedLanguageData;
};
BootCache& Cache() {
  static BootCache cache;
  return cache;
}
}  // namespace

std::string TinyGameText::GetText(std::string_view pTextId, std::string_view pTextAssetName) {
  BootCache& cache = Cache();
  if (cache.loadedLanguageData.empty()) {
    cache.currentLanguage = engine::PlayerPrefs::HasKey(GameText::GAMETEXT_PREF_KEY)
                                ? engine::PlayerPrefs::GetString(GameText::GAMETEXT_PREF_KEY)
                                : GameText::GetDefaultLanguageBasedOnSystemLanguage();
    // The asset name counts only while the cache is empty; once texts are loaded, a different name
    // loads nothing.
    LoadLanguageIntoCache(pTextAssetName);
  }
  auto found = cache.loadedLanguageData.find(pTextId);
  return found == cache.loadedLanguageData.end() ? std::string(pTextId) : found->second;
}

void TinyGameText::LoadLanguageIntoCache(std::string_view pTextAssetName) {
  auto asset = engine::Resources::Load(pTextAssetName);
  if (!asset) return;
  BootCache& cache = Cache();
  try {
    const auto document = library::BoundedJson::Parse<nlohmann::json>(asset->text());
    if (document.is_object() && document.contains(cache.currentLanguage)) {
      const auto& texts = document.at(cache.currentLanguage);
      if (texts.is_object()) {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
          // Values that are not strings are skipped one by one, so a bad entry costs only its own
          // text and its id is shown instead.
          if (it.value().is_string()) cache.loadedLanguageData[it.key()] = it.value().get<std::string>();
        }
      }
    }
  } catch (const nlohmann::json::exception& error) {
    // A parse error is caught here so that control still reaches the unload below.
    Debug::LogWarning("GameText", "The boot texts '" + std::string(pTextAssetName) + "' could not be read: " + error.what());
  }
  engine::Resources::UnloadAsset(asset);
}

void TinyGameText::ClearLanguageCache() { Cache().loadedLanguageData.clear(); }

// Gives "EN" until a first lookup has chosen a language, and keeps the old choice after
// ClearLanguageCache until the next lookup.
const std::string& TinyGameText::CurrentLanguage() { return Cache().currentLanguage; }

std::string TinyGameText::AssetName() const {
  constexpr std::string_view kResources = "Assets/Resources/";
  std::string_view path = AssetPath;
  if (path.substr(0, kResources.size()) != kResources) return std::string(DEFAULT_RESOURCE_PATH);
  path.remove_prefix(kResources.size());
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot counts as an extension only after the last slash: "ui/v1.2/Boot.txt" becomes
  // "ui/v1.2/Boot", while "ui/v1.2/Boot" stays whole because its last dot belongs to a folder.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) path = path.substr(0, dot);
  return path.empty() ? std::string(DEFAULT_RESOURCE_PATH) : std::string(path);
}

void TinyGameText::Execute() {
  std::string text = GetText(TextId, AssetName());
  // GetText already returns the id for an unknown text; this covers an id whose stored text is the
  // empty string.
  if (text.empty()) text = TextId;
  if (engine::Text* label = TextComponent.Get()) {
    label->SetText(text);
    label->SetEnabled(true);
    if (auto* layout = engine::LayoutGroup::FindOnSelfOrParents(label->gameObject(), LAYOUT_SEARCH_LEVELS)) {
      layout->RebuildLayoutImmediate();
    }
  }
}

void TinyGameText::Update() {
  if (!engine::Application::isPlaying()) Execute();
}

void TinyGameText::Reset() {
  if (TextComponent.Get() == nullptr) {
    if (auto* own = GetComponent<engine::Text>()) TextComponent = engine::Ref<engine::Text>(own);
  }
  constexpr std::string_view kResources = "Assets/Resources/";
  // The bare prefix with nothing after it names no resource, so it is replaced like a path outside
  // the folder.
  if (AssetPath.substr(0, kResources.size()) != kResources || AssetPath.size() == kResources.size()) {
    SetToDefaultAsset();
  }
}

}  // namespace vyk::quillon
