/*
 * Reads and writes three developer settings straight through the player preferences, with no state
 * of its own, so a change shows in the next getter call. A compile-time flag gates the setters,
 * the panel and the answer whether the alternative is in use. The location and version getters
 * read the store in any build, so their values alone do not tell that the alternative applies.
 */
#include "assets/bundles/AshveldAssetOptions.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "assets/bundles/AshveldAssetManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GUI.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {

namespace {
constexpr bool kDeveloperBuild =
#ifdef VYK_DEBUG
    true;
#else
    false;
#endif
}  // namespace

bool AshveldAssetOptions::UseAlternativeBundleLocation() {
  // Only a stored 1 counts as on; the flag is tested first, so other builds do not even read the
  // preference.
  return kDeveloperBuild && engine::PlayerPrefs::GetInt(KEY_USE_ALTERNATIVE_LOCATION, 0) == 1;
}

void AshveldAssetOptions::SetUseAlternativeBundleLocation(bool pUse) {
  if (kDeveloperBuild) engine::PlayerPrefs::SetInt(KEY_USE_ALTERNATIVE_LOCATION, pUse ? 1 : 0);
}

std::string AshveldAssetOptions::AlternativeBundleLocation() {
  return engine::PlayerPrefs::GetString(KEY_ALTERNATIVE_LOCATION_URL, DEFAULT_LOCATION);
}

void AshveldAssetOptions::SetAlternativeBundleLocation(const std::string& pLocation) {
  if (kDeveloperBuild) engine::PlayerPrefs::SetString(KEY_ALTERNATIVE_LOCATION_URL, pLocation);
}

int32_t AshveldAssetOptions::AlternativeBundleVersion() { return engine::PlayerPrefs::GetInt(KEY_ALTERNATIVE_VERSION, 0); }

void AshveldAssetOptions::SetAlternativeBundleVersion(int32_t pVersion) {
  if (kDeveloperBuild) engine::PlayerPrefs::SetInt(KEY_ALTERNATIVE_VERSION, pVersion);
}

std::string AshveldAssetOptions::PrepareStartingSlashes(std::string pUrl) {
  // "/data/b" has one slash and becomes "//data/b", "data/b" gains two, and "///b" stays as it is.
  size_t slashes = 0;
  while (slashes < pUrl.size() && pUrl[slashes] == '/') ++slashes;
  if (slashes < 2) pUrl.insert(0, 2 - slashes, '/');
  return pUrl;
}

std::string AshveldAssetOptions::GetTreatedAlternativeBundleLocation() {
  const std::string location = AlternativeBundleLocation();
  for (const char* scheme : {"http:", "https:", "file:", "jar:"}) {
    // rfind from position 0 can match at the beginning only, so this is a prefix test. It is
    // case-sensitive: "HTTP:" would be treated as a path.
    if (location.rfind(scheme, 0) == 0) return location;
  }
  std::error_code error;
  const auto absolute = std::filesystem::absolute(location, error);
  return "file:" + PrepareStartingSlashes(error ? location : absolute.generic_string());
}

void AshveldAssetOptions::DrawAlternativeOptions(float pWidth) {
  if (!kDeveloperBuild) return;
  using engine::GUI;
  const bool wasEnabled = GUI::enabled();
  GUI::SetEnabled(true);
  GUI::Space(5);
  const bool use = UseAlternativeBundleLocation();
  const bool chosen = GUI::Toggle(use, " Use Alternative Location");
  if (chosen != use) {
    SetUseAlternativeBundleLocation(chosen);
    // A stored game version 7 gives alternative version 8; a missing one counts as 0 and gives 1.
    if (chosen) SetAlternativeBundleVersion(engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, 0) + 1);
  }
  GUI::SetEnabled(chosen);
  GUI::Space(10);
  GUI::Label("Alternative Version:", 120);
  const std::string version = std::to_string(AlternativeBundleVersion());
  const std::string typedVersion = GUI::TextField(version, pWidth - 130);
  if (typedVersion != version) {
    int32_t parsed = 0;
    const char* end = typedVersion.data() + typedVersion.size();
    const auto [last, error] = std::from_chars(typedVersion.data(), end, parsed);
    // The whole text must parse: "12a" stops before the end, "" has no digits, and a number beyond
    // int32 reports a range error, so the stored version stays.
    if (error == std::errc() && last == end) SetAlternativeBundleVersion(parsed);
  }
  GUI::Label("Location:", 120);
  const std::string location = AlternativeBundleLocation();
  const std::string typedLocation = GUI::TextField(location, pWidth - 225);
  if (typedLocation != location) SetAlternativeBundleLocation(typedLocation);
  if (GUI::Button("Built-In", 80)) SetAlternativeBundleLocation(engine::Application::streamingAssetsPath());
  GUI::SetEnabled(wasEnabled);
}

}  // namespace vyk::quillon
