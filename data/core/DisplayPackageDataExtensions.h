#pragma once
// DisplayPackageDataExtensions and DisplayUtilities: reading a display package's values as
// names, durations and flags, and scaling a number by level.
//
// Guarantees:
//   - GetAsTime and GetAsBool read an absent or empty value as 0 and false; a value of another
//     form throws DisplayValueFormatError with the reason. Durations never overflow: pieces and
//     sums saturate at the 64-bit range before the float result.
//   - Scale computes in single precision and converts through the saturating cast.
//
// Main thread only (GetColorizedName reads the localised texts and the colour definition).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "records/DisplayPackageData.h"

namespace vyk::quillon {

class DisplayValueFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DisplayPackageDataExtensions {
 public:
  // The localised name ("LocNameReference"), coloured by "RarityColor" (or the given colour).
  static std::string GetColorizedName(const data::DisplayPackageData& pDisplayPackage);
  static std::string GetColorizedName(const data::DisplayPackageData& pDisplayPackage, std::string_view pColorId);
  // "120" is 120 s; "1d 2h" 93600 s; "2h30m" 9000 s.
  static float GetAsTime(const data::DisplayPackageData& pDisplayPackage, std::string_view pKey);
  // "true" / "false" without regard to case.
  static bool GetAsBool(const data::DisplayPackageData& pDisplayPackage, std::string_view pKey);
  static float ParseTime(std::string_view pValue);
};

class DisplayUtilities {
 public:
  // "Absolute": the number; "Compound": scaleValue^(level-1) × number; "LinearAdd":
  // (level-1) × scaleValue + number; any other type logs an error and gives the number.
  static int64_t Scale(int32_t pLevel, float pNumber, float pScaleValue, std::string_view pScaleType);
};

}  // namespace vyk::quillon
