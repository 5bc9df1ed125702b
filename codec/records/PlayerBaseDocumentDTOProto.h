#pragma once
// PlayerBaseDocumentDTOProto: the root of the player document (binary message
// type 2), the server-owned state of the local player: a user id, a version
// number and one nested record per section.
//
// A decoded root holds only the sections its body carried; every other
// section stays absent (a zero-length section field gives a present, empty
// section). A new root has no sections and 0 in userId and version. Field
// numbers without a member (8, 16, 20, 25 to 27, 29 to 49 and above 50) go to
// the root's `Extensions` and are written back after `version`.
//
// Decoded on the connection's receiving thread; afterwards read on the main
// thread, where the player document service swaps whole sections.

#include <cstdint>
#include <optional>

#include "codec/records/ExtensionStore.h"
#include "codec/records/PlayerDocAllianceSectionDTOProto.h"
#include "codec/records/PlayerDocArmySectionDTOProto.h"
#include "codec/records/PlayerDocCoreSections.h"
#include "codec/records/PlayerDocEconomySections.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"
#include "codec/records/PlayerDocLeaderBoardSectionDTOProto.h"
#include "codec/records/PlayerDocMercenarySectionDTOProto.h"
#include "codec/records/PlayerDocProgressSections.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// The root. Members are listed in field-number order; `version` is field 50.
// The comment after each section names the section as the document service
// requests and merges it.
struct PlayerBaseDocumentDTOProto {
  int64_t userId = 0;                                                       // 1
  std::optional<PlayerDocProfileSectionDTOProto> profile;                   // 2 "profile"
  std::optional<PlayerDocLocationSectionDTOProto> location;                 // 3 "location"
  std::optional<PlayerDocTechSectionDTOProto> tech;                         // 4 "tech"
  std::optional<PlayerDocBoostsSectionDTOProto> boosts;                     // 5 "boosts"
  std::optional<PlayerDocMercenarySectionDTOProto> mercenaries;             // 6 "mercenaries"
  std::optional<PlayerDocAllianceSectionDTOProto> alliance;                 // 7 "alliance"
  std::optional<PlayerDocInventorySectionDTOProto> inventory;               // 9 "inventory"
  std::optional<PlayerDocGiftCoolDownSectionDTOProto> giftCoolDowns;        // 10 "giftcooldowns"
  std::optional<PlayerStoreSectionDTOProto> stores;                         // 11 "stores"
  std::optional<PlayerDocPayoutsSectionDTOProto> payouts;                   // 12 "payouts"
  std::optional<PlayerDocManufacturingSectionDTOProto> manufacturing;       // 13 "manufacturing"
  std::optional<PlayerAchievementsSectionDTOProto> achievements;            // 14 "achievements"
  std::optional<PlayerOneTimeRewardsSectionDTOProto> oneTimeRewards;        // 15 "onetimerewards"
  std::optional<PlayerDocArmySectionDTOProto> army;                         // 17 "army"
  std::optional<PlayerDocBuildingsSectionDTOProto> buildings;               // 18 "buildings"
  std::optional<PlayerDocPowerSectionDTOProto> power;                       // 19 "power"
  std::optional<PlayerDocObjectivesSectionDTOProto> objectives;             // 21 "objectives"
  std::optional<PlayerGiftBarSectionDTOProto> giftBars;                     // 22 "giftbars"
  std::optional<PlayerTasksSectionDTOProto> tasks;                          // 23 "tasks"
  std::optional<PlayerDocLeaderBoardSectionDTOProto> leaderBoards;          // 24 "leaderboards"
  std::optional<PlayerDocInventorySectionDTOProto> assignedInventory;       // 28, optional, no section name
  int32_t version = 0;                                                      // 50
  ExtensionStore Extensions;
  bool operator==(const PlayerBaseDocumentDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
