/*
 * Keeps a table of running gift cooldowns keyed by gift id and builds the relic city ids used as
 * keys. Updates insert a record or restart the existing one, look-ups hand out shared read-only
 * records, and the sweep removes those that have run out.
 */
#include "economy/gifts/GiftingSharedData.h"

#include "app/runtime/Time.h"
#include "core/StringFormat.h"

namespace vyk::quillon {

std::string GiftingSharedData::GetGiftingIdForRelicCity(int32_t pReferenceId, int32_t pRealmId,
                                                        const std::string& pTreeReference) {
  // The realm goes first in the text although it is the second parameter: reference 7, realm 3 and
  // tree "A" give "relic_city_3-7_A".
  return library::StringFormat::Format(RELIC_CITY_GIFT_ID, pRealmId, pReferenceId, pTreeReference);
}

std::string GiftingSharedData::GetGiftingPrefixForRelicCity(int32_t pReferenceId, int32_t pRealmId) {
  return library::StringFormat::Format(RELIC_CITY_GIFT_PREFIX, pRealmId, pReferenceId) + "_";
}

GiftingSharedDataInternal::GiftingSharedDataInternal(library::ITime* pTime)
    : timeControl(pTime != nullptr ? pTime : &library::Time::Default()) {
  auxiliarList.reserve(8);
}

GiftingSharedData::Cooldown GiftingSharedDataInternal::GetGiftingCooldown(const std::string& pGiftingId) const {
  auto found = cooldownData.find(pGiftingId);
  return found == cooldownData.end() ? nullptr : found->second;
}

void GiftingSharedDataInternal::GetGiftingCooldownsWithPrefix(const std::string& pPrefix,
                                                              std::vector<Cooldown>& pOutput) const {
  for (const auto& [id, record] : cooldownData) {
    if (id.rfind(pPrefix, 0) == 0) pOutput.push_back(record);
  }
}

void GiftingSharedDataInternal::UpdateGiftCooldown(const std::string& pGiftingId, const std::string& pTreeId,
                                                   float pSeconds, int64_t pTimerId) {
  auto found = cooldownData.find(pGiftingId);
  if (found != cooldownData.end()) {
    // Restarting in place lets holders of the shared record see the new countdown; the tree id
    // passed in is ignored here.
    found->second->ResetData(pSeconds, pTimerId);
    return;
  }
  cooldownData.insert_or_assign(pGiftingId,
                                std::make_shared<GiftingCooldownData>(pGiftingId, pTreeId, pSeconds, pTimerId, *timeControl));
}

bool GiftingSharedDataInternal::SweepFinished() {
  // Ids are gathered first because erasing inside the loop would disturb the iteration.
  auxiliarList.clear();
  for (const auto& [id, record] : cooldownData) {
    if (record->RemainingTime().IsFinished()) auxiliarList.push_back(id);
  }
  for (const auto& id : auxiliarList) cooldownData.erase(id);
  return !auxiliarList.empty();
}

}  // namespace vyk::quillon
