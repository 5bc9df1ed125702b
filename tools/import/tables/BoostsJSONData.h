#pragma once
// BoostsJSONData: the check of the boost group table "BoostGroup.tsv" (one row per boost of a
// group: "Reference" the group, "Boost" the boost). A (group, boost) pair may appear once;
// the same boost in two groups is fine. Every row is scanned before the stop.

#include <string_view>

namespace vyk::import {

class CSVDataBag;

class BoostsJSONData {
 public:
  static constexpr std::string_view BOOSTS_GROUPS = "BoostGroup.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "BoostDisplayPackage.tsv";
  static constexpr std::string_view COLUMN_BOOST_REF = "Reference";
  static constexpr std::string_view COLUMN_BOOST = "Boost";

  // Throws TableError "Boosts Groups contain duplicate data!" naming the repeated pairs.
  static void ValidateBoostsData(CSVDataBag& pDataBag);
};

}  // namespace vyk::import
