#pragma once
// QualitySettings: the engine's graphics quality settings, headless.
//
// The project's quality levels are a list of names (the project settings give
// them; default "Simple", "Good", "Beautiful", level 0 active). Shadows, the
// global texture mip limit and the level-of-detail limit are plain values the
// client sets and reads back; nothing is rendered. ResetToDefaults restores
// everything. Main thread only.

#include <string>
#include <vector>

namespace vyk::engine {

enum class ShadowQuality : int { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution : int { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
// The colour space the project renders in (a project setting).
enum class ColorSpace : int { Uninitialized = -1, Gamma = 0, Linear = 1 };

class QualitySettings {
 public:
  QualitySettings() = delete;

  static const std::vector<std::string>& names();
  // Replaces the levels; the active level becomes 0 (or stays -1 without levels).
  static void SetNames(std::vector<std::string> pNames);
  // The active level's index.
  static int GetQualityLevel();
  // An index outside the list changes nothing and returns false.
  static bool SetQualityLevel(int pIndex);

  // Default 150.
  static float shadowDistance();
  static void SetShadowDistance(float pValue);
  // Default All.
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality pValue);
  // Default Medium.
  static ShadowResolution shadowResolution();
  static void SetShadowResolution(ShadowResolution pValue);
  // Top mip levels skipped for every texture; default 0.
  static int globalTextureMipmapLimit();
  static void SetGlobalTextureMipmapLimit(int pValue);
  // The lowest level-of-detail index in use; default 0.
  static int maximumLODLevel();
  static void SetMaximumLODLevel(int pValue);
  // The project's desired colour space; default Gamma.
  static ColorSpace desiredColorSpace();
  static void SetDesiredColorSpace(ColorSpace pValue);

  static void ResetToDefaults();
};

}  // namespace vyk::engine
