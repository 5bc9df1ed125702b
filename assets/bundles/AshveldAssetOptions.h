#pragma once
// AshveldAssetOptions: the developer options that point the live update at another bundle location
// and game version, kept in local preferences. They redirect what the client downloads (code
// included), so they exist in developer builds only (VYK_DEBUG): in other builds
// UseAlternativeBundleLocation() is always false and the setters change nothing.
//
//   "__use_alternative_bundle_location__"   int 0 or 1 (default 0)
//   "___alternative_bundle_location_url__"  text (default DEFAULT_LOCATION)
//   "___alternative_bundle_version__"       int (default 0)
//
// GetTreatedAlternativeBundleLocation: a location starting "http:", "https:", "file:" or "jar:"
// is used as it is; anything else is a path of the device, made absolute, given two leading
// slashes (PrepareStartingSlashes) and prefixed "file:".
//
// DrawAlternativeOptions is the developer panel of these options, drawn in a GUI pass
// (platform/engine/GUI.h): the toggle " Use Alternative Location" (switching it on sets the
// version to the stored game version + 1), then, taking input only while the toggle is on, the
// version field (text that is not a whole number changes nothing), the location field and the
// button "Built-In" (the application's built-in bundle folder); GUI input is restored after it.
// In other builds it draws nothing.
//
// Main thread only (the preferences have no lock).

#include <cstdint>
#include <string>

namespace vyk::quillon {

struct AshveldAssetOptions {
  static constexpr const char* KEY_USE_ALTERNATIVE_LOCATION = "__use_alternative_bundle_location__";
  static constexpr const char* KEY_ALTERNATIVE_LOCATION_URL = "___alternative_bundle_location_url__";
  static constexpr const char* KEY_ALTERNATIVE_VERSION = "___alternative_bundle_version__";
  static constexpr const char* DEFAULT_LOCATION = "http://127.0.0.1:8000/bundles";
  static constexpr bool SimulateAssetBundleInEditor = false;

  static bool UseAlternativeBundleLocation();
  static void SetUseAlternativeBundleLocation(bool pUse);
  static std::string AlternativeBundleLocation();
  static void SetAlternativeBundleLocation(const std::string& pLocation);
  static int32_t AlternativeBundleVersion();
  static void SetAlternativeBundleVersion(int32_t pVersion);

  static std::string GetTreatedAlternativeBundleLocation();
  static void DrawAlternativeOptions(float pWidth);
  // Fewer than two leading "/": "/" is prepended until there are exactly two; otherwise unchanged.
  static std::string PrepareStartingSlashes(std::string pUrl);
};

}  // namespace vyk::quillon
