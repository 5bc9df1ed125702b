/*
 * Copies the device table into entries of plain text, driven by a list that pairs each column
 * header with the member it fills.
 */
#include "tools/import/importers/DeviceScalerJSONData.h"

#include <utility>

#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {

// A new column needs only a new pair in the list, provided the entry has a text member for it.
// Header and member are matched by the pair and not by spelling: "MaxMipMapLevel" fills
// MaxMipmapLevel.
void DeviceScalerJSONData::Populate(CSVDataBag& pDataBag) {
  using Entry = quillon::data::DeviceScalerDataEntry;
  // The columns in the order they are read, and the member each fills.
  static constexpr std::pair<std::string_view, quillon::data::Text Entry::*> kColumns[] = {
      {"Reference", &Entry::Reference},
      {"ParentReference", &Entry::ParentReference},
      {"Platform", &Entry::Platform},
      {"Memory", &Entry::Memory},
      {"DeviceId", &Entry::DeviceId},
      {"GPU", &Entry::GPU},
      {"GraphicsMemory", &Entry::GraphicsMemory},
      {"QualitySettingsName", &Entry::QualitySettingsName},
      {"ScreenResolutionHeight", &Entry::ScreenResolutionHeight},
      {"ShadowDistance", &Entry::ShadowDistance},
      {"ShadowQuality", &Entry::ShadowQuality},
      {"ShadowResolution", &Entry::ShadowResolution},
      {"MaxMipMapLevel", &Entry::MaxMipmapLevel},
      {"BattleSFXRequiredTag", &Entry::BattleSFXRequiredTag},
      {"BattleVFXRequiredTag", &Entry::BattleVFXRequiredTag},
      {"BattleEntityCountModifier", &Entry::BattleEntityCountModifier},
      {"BattleMiscSpawnModifier", &Entry::BattleMiscSpawnModifier},
      {"RoundedCornerBuffer", &Entry::RoundedCornerBuffer},
      {"MaxLOD", &Entry::MaxLOD},
      {"AggressiveUnload", &Entry::AggressiveUnload},
      {"PromptLowDeviceSpecs", &Entry::PromptLowDeviceSpecs},
  };
  const CSVData& table = pDataBag.Devices();
  std::vector<Entry> entries;
  for (int32_t row = 1; row < table.height(); ++row) {
    Entry entry;
    // Each value goes in through its member pointer, without conversion, so an empty cell stays
    // empty text.
    for (const auto& [header, member] : kColumns) entry.*member = table.GetCell(header, row);
    entries.push_back(std::move(entry));
  }
  // The finished list replaces the old one in one step. A read that throws midway leaves
  // deviceEntries as it was, and a second Populate does not double the rows.
  deviceEntries = std::move(entries);
}

}  // namespace vyk::import
