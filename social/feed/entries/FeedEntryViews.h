#pragma once
// The feed rows of relic-city gains and losses, new alliances, finished constructions,
// unlocked zones and report groups.
//
//   AllianceRelicCityGainItem / AllianceRelicCityLossItem: the row's model context from the
//     event (FeedEntryContext), then "Display" from the relic city named by "relicCityId",
//     "Location" its "COORD_TEXT", and "ShowReportButton" whether the body names a
//     "battleReportId"; the report button opens that battle log.
//   NewAllianceFeedEventItem: the alliance's name, tag and leader; its button opens the
//     alliance profile (nothing for an alliance id of -1).
//   ConstructionCompleteFeedEventItem: the building's name and picture, "constructed" for
//     levels below 2, else "upgraded" with the level.
//   ZoneUnlockedFeedEventItem: the storage icon and the zone's name.
//   ReportsGroupFeedItem: the number of reports of a report group.
//
// A copy of a row (a list's copy of its template) writes into the copy's own labels, images and
// model context.
// Names written by players (alliance names, tags, leaders) go into plain text labels.
// A table row the game data lacks leaves the labels it would fill unchanged.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "assets/bundles/UIIndirectImage.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEventItem.h"

namespace vyk::quillon {
class UIModelContextBase;
}

namespace vyk::quillon::feed {

class AllianceRelicCityItemBase : public FeedEventItem<FeedItemContent> {
 public:
  AllianceRelicCityItemBase() = default;
  // A copy fills the copied context (the template's own stays the template's).
  AllianceRelicCityItemBase(const AllianceRelicCityItemBase& pOther);

  engine::Ref<UIModelContextBase> ModelContext;

  void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) override;
  void OnClickBattleReport();
  const std::string& BattleReportId() const { return battleReportId; }

 protected:
  std::string battleReportId;
};

class AllianceRelicCityGainItem final
    : public engine::Cloneable<AllianceRelicCityGainItem, AllianceRelicCityItemBase> {};
class AllianceRelicCityLossItem final
    : public engine::Cloneable<AllianceRelicCityLossItem, AllianceRelicCityItemBase> {};

class NewAllianceFeedEventItem final
    : public engine::Cloneable<NewAllianceFeedEventItem, FeedEventItem<AllianceCreatedFeedContent>> {
 public:
  // The row's control that opens the new alliance's profile.
  static constexpr const char* VIEW_ALLIANCE_BUTTON = "ViewAllianceButton";
  NewAllianceFeedEventItem() = default;
  // A copy's references point at the copy's own parts.
  NewAllianceFeedEventItem(const NewAllianceFeedEventItem& pOther);

  engine::Ref<engine::Image> AllianceIcon;
  engine::Ref<engine::Text> AllianceNameLabel;
  engine::Ref<engine::Text> AllianceTagLabel;
  engine::Ref<engine::Text> AllianceLeaderLabel;

  void SetSpecificData(const AllianceCreatedFeedContent& pData) override;
  void OnViewAllianceClicked();
  int64_t AllianceID() const { return allianceID; }

 private:
  int64_t allianceID = -1;
};

class ConstructionCompleteFeedEventItem final
    : public engine::Cloneable<ConstructionCompleteFeedEventItem, FeedEventItem<UpgradeCompleteFeedContent>> {
 public:
  ConstructionCompleteFeedEventItem() = default;
  ConstructionCompleteFeedEventItem(const ConstructionCompleteFeedEventItem& pOther);
  engine::Ref<UIIndirectImage> Icon;
  engine::Ref<engine::Text> BuildingLabel;
  engine::Ref<engine::Text> ActionLabel;
  engine::Ref<engine::Text> LevelLabel;

  void SetSpecificData(const UpgradeCompleteFeedContent& pData) override;
};

class ZoneUnlockedFeedEventItem final
    : public engine::Cloneable<ZoneUnlockedFeedEventItem, FeedEventItem<UnlockZoneCompleteFeedContent>> {
 public:
  static constexpr const char* ZONE_ICON = "icon_building_storage";
  ZoneUnlockedFeedEventItem() = default;
  ZoneUnlockedFeedEventItem(const ZoneUnlockedFeedEventItem& pOther);
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> ZoneLabel;

  void SetSpecificData(const UnlockZoneCompleteFeedContent& pData) override;
};

class ReportsGroupFeedItem final : public engine::Cloneable<ReportsGroupFeedItem, FeedEventItem<>> {
 public:
  ReportsGroupFeedItem() = default;
  ReportsGroupFeedItem(const ReportsGroupFeedItem& pOther);
  engine::Ref<engine::Text> ReportCountLabel;

  void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) override;
  void OnButtonClicked() {}
  const std::vector<int64_t>& Ids() const { return ids; }

 private:
  std::vector<int64_t> ids;
};

}  // namespace vyk::quillon::feed
