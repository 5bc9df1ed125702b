#pragma once
// Gift bars: the reward tracks of live events as the server counts them, one instance per bar
// and calendar repetition, published under "GiftbarSharedData" (its read-only view:
// player/GiftbarSharedData.h).
//
//   - An instance's stored tick is the server's tick minus 1; its start and end are those of
//     that repetition of the bar's calendar; it is active while now is before its end.
//   - Each bar's instances are kept newest tick first; an instance of a tick already stored is
//     dropped (the first one received stays).
//   - GetActiveGiftBars looks at each bar's newest instance only; a given collection is
//     appended to and returned.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/messages/SharedMessages.h"
#include "player/GiftbarSharedData.h"

namespace vyk::quillon {

class GiftbarInstance final : public IGiftbarInstance {
 public:
  using NowSource = std::function<Clock::time_point()>;
  GiftbarInstance(std::string pReference, std::vector<network::servermessages::GiftbarReward> pRewards,
                  int64_t pCalendarTick, int64_t pPlayerPoints, Clock::time_point pStartTime, Clock::time_point pExpireTime,
                  std::string pObjectivesReference, NowSource pNow = {});
  const std::string& Reference() const override { return reference; }
  const std::vector<network::servermessages::GiftbarReward>& Rewards() const override { return rewards; }
  int64_t PlayerPoints() const override { return playerPoints; }
  void SetPlayerPoints(int64_t pPoints) { playerPoints = pPoints; }
  Clock::time_point FinishTime() const override { return finishTime; }
  Clock::time_point StartTime() const override { return startTime; }
  int64_t CalendarTick() const override { return calendarTick; }
  bool IsActive() const override;
  const std::string& ObjectivesId() const override { return objectivesId; }

 private:
  std::string reference;
  std::vector<network::servermessages::GiftbarReward> rewards;
  int64_t playerPoints = 0;
  Clock::time_point startTime;
  Clock::time_point finishTime;
  int64_t calendarTick = 0;
  std::string objectivesId;
  NowSource now;
};

class GiftbarSharedDataInternal final : public GiftbarSharedData {
 public:
  using Instances = std::vector<std::shared_ptr<GiftbarInstance>>;

  std::vector<std::shared_ptr<IGiftbarInstance>>& GetActiveGiftBars(
      std::vector<std::shared_ptr<IGiftbarInstance>>& pOutput) const override;
  std::vector<std::shared_ptr<IGiftbarInstance>> GetActiveGiftBars() const override;
  std::shared_ptr<IGiftbarInstance> GetActiveGiftBar(const std::string& pReference) const override;
  std::shared_ptr<IGiftbarInstance> GetGiftBar(const std::string& pReference, int64_t pCalendarTick) const override;

  void Clear() { giftbarInstances.clear(); }
  // False when an instance of that bar and tick is already stored (the new one is dropped).
  bool AddGiftbarInstance(std::shared_ptr<GiftbarInstance> pInstance);
  Instances& GetInstanceList(const std::string& pReference) { return giftbarInstances[pReference]; }
  std::shared_ptr<GiftbarInstance> ActiveInstance(const std::string& pReference) const;

 private:
  std::map<std::string, Instances> giftbarInstances;
};

}  // namespace vyk::quillon
