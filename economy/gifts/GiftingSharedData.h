#pragma once
// Gift cooldowns as the server reports them, published under "GiftingSharedData".
//
// Gift ids: a building's gift is "building_slot_<slot id>_<tree>"; a relic city's is
// "relic_city_<realm id>-<city id>_<tree>". All gifts of one owner share the prefix up to and
// including the "_" before the tree, so slot 1's look-up never returns slot 12's gifts.
//
// GiftingSharedDataInternal: the manager's writable table. Records that a server list does not
// mention are kept; SweepFinished drops the records whose countdown has run out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/CountdownTime.h"
#include "core/OrderedMap.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class IGiftingCooldownData {
 public:
  virtual ~IGiftingCooldownData() = default;
  virtual const std::string& GiftingId() const = 0;
  virtual const library::CountdownTime& RemainingTime() const = 0;
  virtual int64_t TimerId() const = 0;
};

class GiftingSharedData {
 public:
  static constexpr const char* KEY = "GiftingSharedData";
  // {0} the realm id, {1} the relic city's reference id, {2} the tree reference.
  static constexpr const char* RELIC_CITY_GIFT_PREFIX = "relic_city_{0}-{1}";
  static constexpr const char* RELIC_CITY_GIFT_ID = "relic_city_{0}-{1}_{2}";
  using Cooldown = std::shared_ptr<const IGiftingCooldownData>;
  virtual ~GiftingSharedData() = default;

  virtual Cooldown GetGiftingCooldown(const std::string& pGiftingId) const = 0;
  virtual void GetGiftingCooldownsWithPrefix(const std::string& pPrefix, std::vector<Cooldown>& pOutput) const = 0;

  static std::string GetGiftingIdForRelicCity(int32_t pReferenceId, int32_t pRealmId, const std::string& pTreeReference);
  static std::string GetGiftingPrefixForRelicCity(int32_t pReferenceId, int32_t pRealmId);
  Cooldown GetGiftingCooldownForRelicCity(int32_t pReferenceId, int32_t pRealmId, const std::string& pTreeId) const {
    return GetGiftingCooldown(GetGiftingIdForRelicCity(pReferenceId, pRealmId, pTreeId));
  }
  void GetGiftingCooldownsForRelicCity(int32_t pReferenceId, int32_t pRealmId, std::vector<Cooldown>& pOutput) const {
    GetGiftingCooldownsWithPrefix(GetGiftingPrefixForRelicCity(pReferenceId, pRealmId), pOutput);
  }
};
VYK_TYPE_NAME(GiftingSharedData, "VYK.Quillon.GiftingSharedData")

struct GiftingUtil {
  static constexpr const char* BUILDING_PREFIX = "building_slot_";
  static std::string GetGiftingIdPrefixForBuildingAtSlot(int32_t pSlotId) {
    return BUILDING_PREFIX + std::to_string(pSlotId);
  }
  static std::string GetGiftingIdForBuildingAtSlot(int32_t pSlotId, const std::string& pTreeReference) {
    return GetGiftingIdPrefixForBuildingAtSlot(pSlotId) + "_" + pTreeReference;
  }
  static bool IsBuildingGiftingId(const std::string& pGiftingId) { return pGiftingId.rfind(BUILDING_PREFIX, 0) == 0; }
  static GiftingSharedData::Cooldown GetGiftingCooldownForBuildingAtSlot(int32_t pSlotId, const std::string& pTreeId,
                                                                         const GiftingSharedData& pData) {
    return pData.GetGiftingCooldown(GetGiftingIdForBuildingAtSlot(pSlotId, pTreeId));
  }
  static void GetGiftingCooldownsForBuildingAtSlot(int32_t pSlotId, const GiftingSharedData& pData,
                                                   std::vector<GiftingSharedData::Cooldown>& pOutput) {
    pData.GetGiftingCooldownsWithPrefix(GetGiftingIdPrefixForBuildingAtSlot(pSlotId) + "_", pOutput);
  }
};

class GiftingSharedDataInternal final : public GiftingSharedData {
 public:
  class GiftingCooldownData final : public IGiftingCooldownData {
   public:
    GiftingCooldownData(std::string pGiftingId, std::string pTreeId, float pSeconds, int64_t pTimerId,
                        library::ITime& pTime)
        : giftingId(std::move(pGiftingId)), ProbabilityTreeId(std::move(pTreeId)), remaining(pSeconds, pTime),
          timerId(pTimerId) {}
    const std::string& GiftingId() const override { return giftingId; }
    const library::CountdownTime& RemainingTime() const override { return remaining; }
    int64_t TimerId() const override { return timerId; }
    void ResetData(float pSeconds, int64_t pTimerId) {
      remaining.Reset(pSeconds);
      timerId = pTimerId;
    }

   private:
    std::string giftingId;

   public:
    const std::string ProbabilityTreeId;

   private:
    library::CountdownTime remaining;
    int64_t timerId;
  };

  explicit GiftingSharedDataInternal(library::ITime* pTime = nullptr);

  Cooldown GetGiftingCooldown(const std::string& pGiftingId) const override;
  void GetGiftingCooldownsWithPrefix(const std::string& pPrefix, std::vector<Cooldown>& pOutput) const override;

  void Clear() { cooldownData.clear(); }
  void UpdateGiftCooldown(const std::string& pGiftingId, const std::string& pTreeId, float pSeconds, int64_t pTimerId);
  // Drops every finished record; true when any went.
  bool SweepFinished();
  size_t Count() const { return cooldownData.size(); }

 private:
  library::OrderedMap<std::string, std::shared_ptr<GiftingCooldownData>> cooldownData;
  std::vector<std::string> auxiliarList;
  library::ITime* timeControl;
};

}  // namespace vyk::quillon
