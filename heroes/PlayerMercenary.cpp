/*
 * Fills one mercenary from server records and answers look-ups on its gear and skills. The
 * constructor takes the document record, and the two updates take the older form, one of them also
 * serving the static creator. Each of these ends by rebuilding the slot-sorted gear view, so the
 * view and the gear map agree once a fill returns. Potential stats are not stored but worked out
 * on each call through the service container.
 */
#include "heroes/PlayerMercenary.h"

#include <stdexcept>

#include "app/services/IGameData.h"
#include "app/runtime/GameContainer.h"
#include "data/core/SimMercenary.h"
#include "data/core/NewMercenaryData.h"

namespace vyk::quillon::mercenary {

PlayerMercenary::PlayerMercenary(const network::playerdocument::protobuf::MercenaryDTOProto& pRecord)
    : mercenaryId(pRecord.id),
      experience(pRecord.xp),
      level(pRecord.level),
      status(static_cast<MercenaryStatus>(pRecord.assignment)) {
  // The first entry wins when a record names an id twice; the updates below let the last one win.
  for (const auto& skill : pRecord.skills) skills.try_emplace(skill.id, skill.level);
  for (const auto& gear : pRecord.gear) gears.try_emplace(gear.id, gear.gearUid);
  RefreshGearView();
}

std::shared_ptr<PlayerMercenary> PlayerMercenary::CreateFromDeprecatedData(
    const network::servermessages::MercenaryServerDataDEPRECATED& pData) {
  // The new object starts at level 0 and experience 0, so a record without progress leaves both
  // there.
  auto made = std::make_shared<PlayerMercenary>();
  made->UpdateWithDeprecatedData(pData);
  return made;
}

int64_t PlayerMercenary::GetGearIdAssignedToSlotIndex(int32_t pSlotIndex) const {
  const auto found = gears.find(pSlotIndex);
  return found == gears.end() ? -1 : found->second;
}

std::vector<int64_t> PlayerMercenary::GetGearIDs() const {
  std::vector<int64_t> ids;
  ids.reserve(gears.size());
  for (const auto& [slot, gear] : gears) ids.push_back(gear);
  return ids;
}

// Refills the same map object, so a reference from GetAllGearBySlotIndex stays valid and shows the
// new gear, but iterators into it do not survive.
void PlayerMercenary::RefreshGearView() {
  gearView.clear();
  for (const auto& [slot, gear] : gears) gearView.emplace(slot, gear);
}

int32_t PlayerMercenary::GetSlotIndexOfGear(int64_t pGearUniqueId) const {
  for (const auto& [slot, gear] : gears) {
    if (gear == pGearUniqueId) return slot;
  }
  return -1;
}

int64_t PlayerMercenary::GetSkillLevel(int32_t pSkill) const {
  const auto found = skills.find(pSkill);
  return found == skills.end() ? 0 : found->second;
}

std::array<double, 2> PlayerMercenary::GetPotentialStats() const {
  auto* container = library::GameContainer::Container();
  auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  auto dataCenter = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
  if (!gameData || !dataCenter) throw std::logic_error("PlayerMercenary: no game data or data centre is bound");
  // The calculator may be null here. The temporary that owns it lives until the full expression
  // ends, so the raw pointer holds for the whole call.
  return NewMercenaryData::PotentialStatsOf(*this, *gameData, *dataCenter,
                                            container->TryResolve<IArmyPowerCalculator>().get());
}

void PlayerMercenary::UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED* pData) {
  if (pData == nullptr) throw std::invalid_argument("PlayerMercenary: no old-form mercenary record to take over");
  mercenaryId = pData->MercId;
  experience = pData->Progress.Xp;
  level = pData->Progress.Level;
  status = pData->State;
  for (const auto& [skill, skillLevel] : pData->SkillLevels) skills.insert_or_assign(skill, skillLevel);
  gears.clear();
  for (const auto& [slot, gear] : pData->Gear) gears.insert_or_assign(slot, gear);
  RefreshGearView();
}

void PlayerMercenary::UpdateWithDeprecatedData(const network::servermessages::MercenaryServerDataDEPRECATED& pData) {
  mercenaryId = pData.MercId;
  // A push without progress keeps the level and experience it had.
  if (pData.Progress) {
    experience = pData.Progress->Xp;
    level = pData.Progress->Level;
  }
  status = static_cast<MercenaryStatus>(pData.State);
  if (pData.SkillLevels) {
    for (const auto& [skill, skillLevel] : *pData.SkillLevels) skills.insert_or_assign(skill, skillLevel);
  }
  // Cleared before the check, so a push without gear leaves every slot empty.
  gears.clear();
  if (pData.Gear) {
    for (const auto& [slot, gear] : *pData.Gear) gears.insert_or_assign(slot, gear);
  }
  RefreshGearView();
}

}  // namespace vyk::quillon::mercenary
