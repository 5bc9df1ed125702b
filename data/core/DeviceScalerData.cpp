/*
 * Flattens the parent links of device profiles into self-contained entries during construction.
 * For each distinct name it walks up to the root, then copies settings back down to the profile. A
 * broken chain throws out of the constructor, so no partly resolved table is ever handed out.
 */
#include "data/core/DeviceScalerData.h"

#include <unordered_set>
#include <vector>

#include "core/OrderedMap.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

namespace {

using Entry = data::DeviceScalerDataEntry;

// The settings a profile inherits, in table order.
constexpr data::Text Entry::*kInherited[] = {
    &Entry::DeviceId,           &Entry::Memory,          &Entry::Platform,
    &Entry::QualitySettingsName, &Entry::ScreenResolutionHeight, &Entry::ShadowDistance,
    &Entry::ShadowQuality,      &Entry::ShadowResolution, &Entry::MaxMipmapLevel,
    &Entry::RoundedCornerBuffer, &Entry::MaxLOD,          &Entry::AggressiveUnload,
    &Entry::PromptLowDeviceSpecs, &Entry::BattleSFXRequiredTag, &Entry::BattleVFXRequiredTag,
    &Entry::BattleEntityCountModifier, &Entry::BattleMiscSpawnModifier,
};
static_assert(std::size(kInherited) == DeviceScalerData::PROMO_MEMBER_COUNT);

}  // namespace

void DeviceScalerData::CopyParameterIfValid(data::Text& pParameter, const data::Text& pValue) {
  if (pValue && !pValue->empty()) pParameter = pValue;
}

DeviceScalerData::DeviceScalerData(const data::DeviceScalerDataStorage& pStorage) {
  library::OrderedMap<std::string, const Entry*> byName;
  // A row without a Reference is filed under the empty name. The pointers refer to pStorage and
  // serve only during this constructor.
  for (const auto& entry : pStorage.deviceEntries) byName[entry.Reference.value_or("")] = &entry;

  entries.reserve(byName.size());
  std::vector<const Entry*> chain;
  std::unordered_set<std::string> onChain;
  for (const auto& [name, profile] : byName) {
    chain.clear();
    onChain.clear();
    const Entry* link = profile;
    std::string linkName = name;
    while (true) {
      // The names seen are kept per chain, since different profiles may share an ancestor. With A
      // under B and B under A, resolving A fails when A comes up again.
      if (!onChain.insert(linkName).second) {
        throw DeviceScalerDataError("Device profile '" + name + "' inherits from itself through '" + linkName + "'");
      }
      chain.push_back(link);
      const std::string parent = link->ParentReference.value_or("");
      if (parent.empty()) break;
      auto found = byName.find(parent);
      if (found == byName.end()) {
        throw DeviceScalerDataError("Device profile '" + name + "' names the parent '" + parent +
                                    "', which is no profile");
      }
      link = found->second;
      linkName = parent;
    }
    Entry resolved;
    resolved.Reference = name;
    // The chain was gathered from profile to root, so it is read backwards: a root value of "50"
    // and a child value of "20" end as "20", and an empty child value leaves "50".
    for (auto element = chain.rbegin(); element != chain.rend(); ++element) {
      for (auto setting : kInherited) CopyParameterIfValid(resolved.*setting, (*element)->*setting);
    }
    // The list must take its copy before the next statement moves the entry away.
    entries.push_back(resolved);
    flattenEntriesByReference.insert_or_assign(name, std::move(resolved));
  }
}

std::shared_ptr<const DeviceScalerData> DeviceScalerData::Create(const std::string& pBinaryData) {
  return std::make_shared<const DeviceScalerData>(DecodeTableFile<data::DeviceScalerDataStorage>(pBinaryData));
}

}  // namespace vyk::quillon
