#pragma once
// IBattleReportSharing: posting a battle report, with the player's comment, to the realm feed,
// the alliance feed or one player. The feed service implements it; the server's answer is the
// feed's own business (nothing waits for it).
//
// Main thread only.

#include <cstdint>
#include <string>

namespace vyk::quillon {

class IBattleReportSharing {
 public:
  virtual ~IBattleReportSharing() = default;
  virtual void PostRealmBattleReport(const std::string& pReportId, const std::string& pComment) = 0;
  virtual void PostAllianceBattleReport(const std::string& pReportId, const std::string& pComment) = 0;
  virtual void PostPrivateBattleReport(const std::string& pReportId, int64_t pRecipientId, const std::string& pComment) = 0;
};

}  // namespace vyk::quillon
