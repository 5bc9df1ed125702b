#pragma once
// BattleReportFeedItem: the feed entry of one battle: a title from the attacker's side, the
// attacker on the left and the defender on the right with names, head-shot icons and power
// losses, a slash over the loser's icon, and for a report another player shared, the sharing
// player with the comment. Its report button opens the battle log window for the battle.
//
// Guarantees:
//   - Names and comments written by players go into plain text labels: their mark-up is shown
//     as text, never interpreted.
//   - A defender whose name is a number names a display package: its "LocNameReference" text
//     and "Headshot" are shown when the reference is set; otherwise the defender's header and
//     avatar.
//   - The report button does nothing before the item was filled; it opens the battle log as the
//     single instance of its scene on the current game stack.
//   - A copy of a row (the feed list instantiates its template) fills its own labels, slashes and
//     icons: references into the copied row are moved to the copy's parts.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEventItem.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::feed {

class BattleReportFeedItem final
    : public engine::Cloneable<BattleReportFeedItem, FeedEventItem<BattleReportFeedContent>> {
 public:
  static constexpr const char* ATTACK_WON_TITLE = "DEPLOY_VICTORY_TITLE";
  static constexpr const char* DEFENSE_WON_TITLE = "DEFENSE_VICTORY_TITLE";
  // The report button's object below the row.
  static constexpr const char* REPORT_BUTTON = "ReportButton";

  BattleReportFeedItem() = default;
  // A copy's scene references inside the copied row become the copy's own parts.
  BattleReportFeedItem(const BattleReportFeedItem& pOther);

  // Set in the scene.
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<SpriteChanger> LeftPlayerIcon;
  engine::Ref<SpriteChanger> RightPlayerIcon;
  engine::Ref<engine::GameObject> LeftPlayerIconSlash;
  engine::Ref<engine::GameObject> RightPlayerIconSlash;
  engine::Ref<engine::Text> LeftPlayerPowerLabel;
  engine::Ref<engine::Text> RightPlayerPowerLabel;
  engine::Ref<engine::Text> LeftPlayerNameLabel;
  engine::Ref<engine::Text> RightPlayerNameLabel;
  engine::Ref<engine::GameObject> SharingRoot;
  engine::Ref<SpriteChanger> SharingPlayerIcon;
  engine::Ref<engine::Text> SharingPlayerNameLabel;
  engine::Ref<engine::Text> SharingCommentLabel;
  std::string EmptyCommentFallbackLoc;

  void SetSpecificData(const BattleReportFeedContent& pContent) override;
  void OnSeeReportClicked();

  static bool IsVictor(const BattleReportFeedContent& pContent, int64_t pPlayerId);
  static const char* GetTitleTextId(bool pIsAttackerVictorious) {
    return pIsAttackerVictorious ? ATTACK_WON_TITLE : DEFENSE_WON_TITLE;
  }
  // The alliance tag then the name, or the name alone (as they are before the texts load).
  static std::string PlayerHeader(const GenericPlayerData& pPlayer);
  const std::optional<std::string>& ReportId() const { return reportId; }

 private:
  std::string HeadShot(int32_t pAvatar) const;

  std::optional<std::string> reportId;
};

}  // namespace vyk::quillon::feed
