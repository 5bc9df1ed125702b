#pragma once
// The content classes of feed items, one per kind of event, and their converter.
//
// A body (a JSON object) becomes the class that serves the category written inside it; the
// typed members are filled from the body's keys (a member's name with its first letter
// lower-cased; unknown keys are ignored, missing ones stay empty) and the whole body stays in
// RawData. A category no class serves gives the base FeedItemContent, holding only RawData.
// A member whose value has the wrong JSON type fails the read (and with it the message).
//
// Players' texts (names, tags, comments) are kept exactly as received; views show them as text.
// A chat message is read through ChatTextFilter::CleanReceived (sizes clamped, every other tag
// escaped), whether it comes from the server or from the feed store; RawData keeps the body as
// received.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/GenericPlayerData.h"
#include "net/messages/FeedItemContent.h"
#include "net/messages/SharedMessages.h"
#include "social/feed/FeedEventCategory.h"

namespace vyk::quillon::feed {

using network::Json;
using network::servermessages::FeedItemContent;
using PlayerPtr = std::shared_ptr<GenericPlayerData>;

class GenericChatFeedContent : public FeedItemContent {
 public:
  GenericChatFeedContent() = default;
  GenericChatFeedContent(std::string pMessage, PlayerPtr pPlayer, bool pIsFromAnotherFeed = false)
      : Message(std::move(pMessage)), Player(std::move(pPlayer)), IsFromAnotherFeed(pIsFromAnotherFeed) {}
  const char* ContentClassName() const override { return "GenericChatFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  std::string Message;
  PlayerPtr Player;
  bool IsFromAnotherFeed = false;
};

class PersonalChatFeedContent : public GenericChatFeedContent {
 public:
  PersonalChatFeedContent() = default;
  PersonalChatFeedContent(std::string pMessage, PlayerPtr pPlayer, PlayerPtr pTarget)
      : GenericChatFeedContent(std::move(pMessage), std::move(pPlayer)), Target(std::move(pTarget)) {}
  const char* ContentClassName() const override { return "PersonalChatFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  PlayerPtr Target;
};

class BattleReportFeedContent : public FeedItemContent {
 public:
  BattleReportFeedContent() = default;
  BattleReportFeedContent(PlayerPtr pAttacker, PlayerPtr pDefender, std::string pBattleId, int64_t pVictor,
                          std::vector<int64_t> pVictors, int64_t pAttackerPowerLoss, int64_t pDefenderPowerLoss)
      : Attacker(std::move(pAttacker)), Defender(std::move(pDefender)), BattleId(std::move(pBattleId)),
        Victor(pVictor), Victors(std::move(pVictors)), AttackerPowerLoss(pAttackerPowerLoss),
        DefenderPowerLoss(pDefenderPowerLoss) {}
  const char* ContentClassName() const override { return "BattleReportFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  PlayerPtr Attacker;
  PlayerPtr Defender;
  std::string BattleId;
  int64_t Victor = 0;
  std::optional<std::vector<int64_t>> Victors;
  int64_t AttackerPowerLoss = 0;
  int64_t DefenderPowerLoss = 0;
};

class SharedBattleReportFeedContent : public BattleReportFeedContent {
 public:
  SharedBattleReportFeedContent() = default;
  SharedBattleReportFeedContent(PlayerPtr pPlayer, PlayerPtr pAttacker, PlayerPtr pDefender, std::string pBattleId,
                                int64_t pVictor, std::vector<int64_t> pVictors, int64_t pAttackerPowerLoss,
                                int64_t pDefenderPowerLoss, std::string pComment)
      : BattleReportFeedContent(std::move(pAttacker), std::move(pDefender), std::move(pBattleId), pVictor,
                                std::move(pVictors), pAttackerPowerLoss, pDefenderPowerLoss),
        Player(std::move(pPlayer)), Comment(std::move(pComment)) {}
  const char* ContentClassName() const override { return "SharedBattleReportFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  PlayerPtr Player;
  std::string Comment;
};

class AllianceCreatedFeedContent : public FeedItemContent {
 public:
  AllianceCreatedFeedContent() = default;
  AllianceCreatedFeedContent(PlayerPtr pPlayer, std::string pName, std::string pTag)
      : Player(std::move(pPlayer)), Name(std::move(pName)), Tag(std::move(pTag)) {}
  const char* ContentClassName() const override { return "AllianceCreatedFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  PlayerPtr Player;
  std::string Name;
  std::string Tag;
};

class UnitAddedFeedContent : public FeedItemContent {
 public:
  using Platoon = network::servermessages::Platoon;
  UnitAddedFeedContent() = default;
  explicit UnitAddedFeedContent(std::vector<Platoon> pUnits) : Units(std::move(pUnits)) {}
  const char* ContentClassName() const override { return "UnitAddedFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  // The unit type of the first platoon (0 when there is none).
  int32_t GetFirstUnitTypeID() const;
  // More than one platoon, whatever their unit types.
  bool IsMixedTypes() const { return Units && Units->size() > 1; }
  int64_t GetAmount() const;
  virtual bool IsRepair() const { return false; }

  std::optional<std::vector<Platoon>> Units;
};

class UnitCompleteFeedContent : public UnitAddedFeedContent {
 public:
  using UnitAddedFeedContent::UnitAddedFeedContent;
  const char* ContentClassName() const override { return "UnitCompleteFeedContent"; }
};

class RepairCompleteFeedContent : public UnitAddedFeedContent {
 public:
  using UnitAddedFeedContent::UnitAddedFeedContent;
  const char* ContentClassName() const override { return "RepairCompleteFeedContent"; }
  bool IsRepair() const override { return true; }
};

class UpgradeCompleteFeedContent : public FeedItemContent {
 public:
  UpgradeCompleteFeedContent() = default;
  UpgradeCompleteFeedContent(int32_t pBuildingType, int32_t pLevel) : BuildingType(pBuildingType), Level(pLevel) {}
  const char* ContentClassName() const override { return "UpgradeCompleteFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  int32_t BuildingType = 0;
  int32_t Level = 0;
};

class UnlockZoneCompleteFeedContent : public FeedItemContent {
 public:
  UnlockZoneCompleteFeedContent() = default;
  explicit UnlockZoneCompleteFeedContent(int32_t pZoneId) : ZoneId(pZoneId) {}
  const char* ContentClassName() const override { return "UnlockZoneCompleteFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  int32_t ZoneId = 0;
};

class DestroyCompleteFeedContent : public FeedItemContent {
 public:
  DestroyCompleteFeedContent() = default;
  explicit DestroyCompleteFeedContent(int32_t pBuildingType) : BuildingType(pBuildingType) {}
  const char* ContentClassName() const override { return "DestroyCompleteFeedContent"; }
  void ReadMembers(const Json& pBody) override;
  void WriteMembers(Json& pOut) const override;

  int32_t BuildingType = 0;
};

// Reads feed item bodies into their content classes (installed into the server's JSON reader).
class FeedItemContentJsonConverter {
 public:
  // A new content of the class that serves the category, or a base content.
  static std::shared_ptr<FeedItemContent> CreateFeedItemContent(int32_t pId);
  // A new empty content of a class named by ContentClassName; null for a name not in the list.
  static std::shared_ptr<FeedItemContent> CreateByClassName(const std::string& pName);
  // The content of a body object: class by its "category", members and RawData from it.
  static std::shared_ptr<FeedItemContent> ReadJson(const Json& pBody);
  // ReadJson for a body from the server: one without "category", or whose "category" is neither
  // a 32-bit integer nor a text, is no feed body and fails (JsonContractError), and with it the
  // message that carries it.
  static std::shared_ptr<FeedItemContent> ReadServerBody(const Json& pBody);
  // Installs ReadServerBody as the reader's content factory (idempotent).
  static void Install();
};

}  // namespace vyk::quillon::feed
