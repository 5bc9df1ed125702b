/*
 * Holds the quality settings in one process-wide state, created with its defaults on first use,
 * that every getter and setter goes through. The level is an index into the list of names, and the
 * two are kept consistent by SetNames and SetQualityLevel. The other values are independent of the
 * level: switching it leaves shadows, limits and colour space as they were, and their setters
 * store what they are given without a range check.
 */
#include "platform/engine/QualitySettings.h"

#include <utility>

namespace vyk::engine {

namespace {
struct State {
  std::vector<std::string> names{"Simple", "Good", "Beautiful"};
  int level = 0;
  float shadowDistance = 150.0f;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  int mipmapLimit = 0;
  int maximumLOD = 0;
  ColorSpace colorSpace = ColorSpace::Gamma;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }
void QualitySettings::SetNames(std::vector<std::string> pNames) {
  S().names = std::move(pNames);
  // Tests the stored list, since pNames has been moved from. An earlier choice is dropped even if
  // its index would still fit the new list.
  S().level = S().names.empty() ? -1 : 0;
}
int QualitySettings::GetQualityLevel() { return S().level; }
bool QualitySettings::SetQualityLevel(int pIndex) {
  // With the three default names 0 to 2 pass and 3 is refused. With no names every index is
  // refused, so the level stays -1.
  if (pIndex < 0 || pIndex >= static_cast<int>(S().names.size())) return false;
  S().level = pIndex;
  return true;
}
float QualitySettings::shadowDistance() { return S().shadowDistance; }
void QualitySettings::SetShadowDistance(float pValue) { S().shadowDistance = pValue; }
ShadowQuality QualitySettings::shadows() { return S().shadows; }
void QualitySettings::SetShadows(ShadowQuality pValue) { S().shadows = pValue; }
ShadowResolution QualitySettings::shadowResolution() { return S().shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution pValue) { S().shadowResolution = pValue; }
int QualitySettings::globalTextureMipmapLimit() { return S().mipmapLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int pValue) { S().mipmapLimit = pValue; }
int QualitySettings::maximumLODLevel() { return S().maximumLOD; }
void QualitySettings::SetMaximumLODLevel(int pValue) { S().maximumLOD = pValue; }
ColorSpace QualitySettings::desiredColorSpace() { return S().colorSpace; }
void QualitySettings::SetDesiredColorSpace(ColorSpace pValue) { S().colorSpace = pValue; }
void QualitySettings::ResetToDefaults() { S() = State{}; }

}  // namespace vyk::engine
