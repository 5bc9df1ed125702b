/*
 * Reads the text values of a display package as coloured names, durations and flags, and scales
 * numbers by level. For durations and flags, empty text becomes a neutral value, while text of a
 * wrong form throws. Durations are summed in 64-bit integers and turned into float only at the
 * end.
 */
#include "data/core/DisplayPackageDataExtensions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "core/SaturatingCast.h"
#include "core/Utf16.h"
#include "data/text/GameText.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {

// from_chars takes no leading plus, so one is dropped first. The whole text must be consumed and
// fit 64 bits: "12x" and a number out of range both give false.
bool ParseWhole(std::string_view pText, int64_t& pValue) {
  if (!pText.empty() && pText.front() == '+') pText.remove_prefix(1);
  const auto result = std::from_chars(pText.data(), pText.data() + pText.size(), pValue);
  return result.ec == std::errc() && result.ptr == pText.data() + pText.size() && !pText.empty();
}

int64_t SaturatingMultiplyAdd(int64_t pSum, int64_t pPiece, int64_t pFactor) {
  int64_t product = 0;
  if (__builtin_mul_overflow(pPiece, pFactor, &product)) {
    product = (pPiece < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  int64_t sum = 0;
  if (__builtin_add_overflow(pSum, product, &sum)) {
    // A sum can overflow only when both operands have the same sign, so the product's sign tells
    // which limit to take.
    sum = product < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return sum;
}

}  // namespace

std::string DisplayPackageDataExtensions::GetColorizedName(const data::DisplayPackageData& pDisplayPackage) {
  return GetColorizedName(pDisplayPackage, pDisplayPackage.Get("RarityColor"));
}

std::string DisplayPackageDataExtensions::GetColorizedName(const data::DisplayPackageData& pDisplayPackage,
                                                           std::string_view pColorId) {
  const std::string name = GameText::Get(pDisplayPackage.Get("LocNameReference"), true);
  return GameColorDefinition::Load()->ColorCodeText(name, pColorId);
}

float DisplayPackageDataExtensions::ParseTime(std::string_view pValue) {
  if (pValue.empty()) return 0.0F;
  int64_t whole = 0;
  if (ParseWhole(pValue, whole)) return static_cast<float>(whole);
  const bool days = pValue.find('d') != std::string_view::npos;
  const bool hours = pValue.find('h') != std::string_view::npos;
  const bool minutes = pValue.find('m') != std::string_view::npos;
  const bool seconds = pValue.find('s') != std::string_view::npos;
  // The factors run from days to seconds whatever the order in the text, and are later paired with
  // the pieces by position, so units must be written from largest to smallest.
  std::vector<int64_t> factors;
  if (days) factors.push_back(86400);
  if (hours) factors.push_back(3600);
  if (minutes) factors.push_back(60);
  if (seconds) factors.push_back(1);
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The loop runs one step past the last character so that a piece ending with the text is closed
  // too.
  for (std::size_t i = 0; i <= pValue.size(); ++i) {
    const bool split = i == pValue.size() || pValue[i] == ' ' || (days && pValue[i] == 'd') ||
                       (hours && pValue[i] == 'h') || (minutes && pValue[i] == 'm') || (seconds && pValue[i] == 's');
    if (!split) continue;
    // Neighbouring separators give no piece: in "1d 2h" the space right after the d adds nothing,
    // leaving "1" and "2".
    if (i > start) pieces.push_back(pValue.substr(start, i - start));
    start = i + 1;
  }
  // A number without its unit shows up here: "5 2h" has two pieces but only one factor.
  if (pieces.size() != factors.size()) {
    throw DisplayValueFormatError("misMatch in Parsing Time to Seconds, amounts != conversion values !!!");
  }
  int64_t total = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int64_t piece = 0;
    if (!ParseWhole(pieces[i], piece)) {
      throw DisplayValueFormatError("failed to parse to int for time : " + std::string(pValue));
    }
    total = SaturatingMultiplyAdd(total, piece, factors[i]);
  }
  return static_cast<float>(total);
}

float DisplayPackageDataExtensions::GetAsTime(const data::DisplayPackageData& pDisplayPackage, std::string_view pKey) {
  return ParseTime(pDisplayPackage.Get(pKey));
}

bool DisplayPackageDataExtensions::GetAsBool(const data::DisplayPackageData& pDisplayPackage, std::string_view pKey) {
  const std::string value = pDisplayPackage.Get(pKey);
  if (value.empty()) return false;
  if (library::EqualsIgnoreCaseAscii(value, "true")) return true;
  if (library::EqualsIgnoreCaseAscii(value, "false")) return false;
  throw DisplayValueFormatError("Cell could not be Parsed to bool " + value);
}

int64_t DisplayUtilities::Scale(int32_t pLevel, float pNumber, float pScaleValue, std::string_view pScaleType) {
  // Widening before the subtraction keeps the lowest 32-bit level from overflowing. Level 1 means
  // no steps, so "Compound" and "LinearAdd" both start from the number itself; at level 3, with
  // number 100 and scale value 1.5, they give 225 and 103.
  const float steps = static_cast<float>(static_cast<int64_t>(pLevel) - 1);
  if (pScaleType == "Absolute") return library::SaturatingCast<int64_t>(pNumber);
  if (pScaleType == "Compound") return library::SaturatingCast<int64_t>(std::pow(pScaleValue, steps) * pNumber);
  if (pScaleType == "LinearAdd") return library::SaturatingCast<int64_t>(steps * pScaleValue + pNumber);
  Debug::LogError("DisplayUtilities",
                  "Asked to Scale for a type we don't handle. Please add type: [" + std::string(pScaleType) + "]");
  return library::SaturatingCast<int64_t>(pNumber);
}

}  // namespace vyk::quillon
