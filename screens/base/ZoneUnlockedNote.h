#pragma once
// ZoneUnlockedNote: the content of the note that pops up when the player unlocks a zone of the
// base (the base scene's scriptable events open it when the unlocked-zone variable changes). The
// stored template TEMPLATE_NAME holds a model context with its content asset and the label
// ZONE_LABEL showing the popup's first parameter, the id of the unlocked zone.
//
// Main thread only.

namespace vyk::quillon {

struct ZoneUnlockedNote {
  static constexpr const char* TEMPLATE_NAME = "ZoneUnlockedNote";
  static constexpr const char* ZONE_LABEL = "Zone";
  static constexpr const char* ZONE_KEY = "FirstParameter";

  // Stores the template unless it is stored already; it is kept across scene loads.
  static void RegisterTemplate();
};

}  // namespace vyk::quillon
