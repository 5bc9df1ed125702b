/*
 * Fills the feed rows made for particular kinds of event. Data enters through SetData; rows with a
 * typed body go on in SetSpecificData, while the relic-city and report-group rows override SetData
 * and work on the whole event. Game data is looked up after ResolveServices, and missing tables or
 * entries are met with null checks. Click handlers use the ids kept by the last fill. The copy
 * constructors share one scheme: copy the references, then re-point them in a fixup.
 */
#include "social/feed/entries/FeedEntryViews.h"

#include "core/TextMarkup.h"
#include "platform/engine/CloneRemap.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/reports/BattleLogUIData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/actions/ProfileUIData.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon::feed {
namespace {

// A label reference that yields null is skipped, so a template may leave out labels it does not
// show.
void SetLabel(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

}  // namespace

// --- relic cities ------------------------------------------------------------------------

AllianceRelicCityItemBase::AllianceRelicCityItemBase(const AllianceRelicCityItemBase& pOther)
    : FeedEventItem<FeedItemContent>(pOther), ModelContext(pOther.ModelContext), battleReportId(pOther.battleReportId) {
  // An ordinary copy outside a clone operation keeps the references it copied.
  if (!engine::CloneRemap::IsCopying()) return;
  // The member still refers to the template's context at this point, so the swap is left to a
  // fixup that receives the clone map. The life token is checked first because the lambda holds a
  // bare this, and the copy may be gone by the time it runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) ModelContext = pMap.CopyOfAs(ModelContext.Get());
  });
}

void AllianceRelicCityItemBase::SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) {
  if (!pFeedEventData) return;
  FeedEventItem<FeedItemContent>::SetData(pFeedEventData);
  ResolveServices();
  UIModelContextBase* context = ModelContext.Get();
  // Without a wired context the one on the row's own object serves; without either, the event is
  // stored but no values are written.
  if (context == nullptr) context = gameObject()->GetComponent<UIModelContextBase>();
  if (context == nullptr) return;
  FeedEntryContext::Fill(context, pFeedEventData, gameData.get());

  int32_t relicCityId = 0;
  context->SearchWithKey("relicCityId", relicCityId, true);
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  const data::RelicCityMapData* city = cities ? cities->GetCityByID(relicCityId) : nullptr;
  if (city != nullptr) {
    // This comes after Fill so that the city's package replaces same-named values of the
    // category's package. Without a matching city the category's values stay.
    if (auto packages = gameData->DisplayPackages()) context->SetValues(&packages->GetFromRelicCityId(city->RelicCityGdId));
    context->SetValue("Location", library::Value(GameText::FormatGet("COORD_TEXT", city->Location.x, city->Location.y)));
  }

  std::string reportId;
  const bool found = context->SearchWithKey("battleReportId", reportId, true);
  // Cleared when the event names no report, so a row filled a second time does not keep the id of
  // the earlier event.
  battleReportId = found ? reportId : std::string();
  context->SetValue("ShowReportButton", library::Value(found));
}

void AllianceRelicCityItemBase::OnClickBattleReport() {
  if (IWindowUIStack* stack = CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<BattleLogUIData>(battleReportId, ReportType::Battle));
  }
}

// --- new alliances -----------------------------------------------------------------------

NewAllianceFeedEventItem::NewAllianceFeedEventItem(const NewAllianceFeedEventItem& pOther)
    : Cloneable(pOther),
      AllianceIcon(pOther.AllianceIcon),
      AllianceNameLabel(pOther.AllianceNameLabel),
      AllianceTagLabel(pOther.AllianceTagLabel),
      AllianceLeaderLabel(pOther.AllianceLeaderLabel),
      allianceID(pOther.allianceID) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    AllianceIcon = pMap.CopyOfAs(AllianceIcon.Get());
    for (auto* label : {&AllianceNameLabel, &AllianceTagLabel, &AllianceLeaderLabel}) *label = pMap.CopyOfAs(label->Get());
  });
}

void NewAllianceFeedEventItem::SetSpecificData(const AllianceCreatedFeedContent& pData) {
  // -1 stands for no alliance and is what the click handler tests. It is set on each fill, so a
  // refilled row cannot open the alliance of an earlier event.
  allianceID = pData.Player && pData.Player->Alliance ? pData.Player->Alliance->Id : -1;
  // The name, the tag and the leader's name are the players' own text: none of their mark-up is live.
  using library::TextMarkup;
  SetLabel(AllianceNameLabel, TextMarkup::EscapeTags(pData.Name));
  // Escaping is applied to the tag alone, before the header is built, so any mark-up that
  // ConstructHeader adds itself is left intact.
  SetLabel(AllianceTagLabel,
           GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::TAG), TextMarkup::EscapeTags(pData.Tag)}}));
  SetLabel(AllianceLeaderLabel,
           GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::NAME),
                                       pData.Player ? TextMarkup::EscapeTags(pData.Player->Name) : std::string()}}));
}

void NewAllianceFeedEventItem::OnViewAllianceClicked() {
  if (allianceID == -1) return;
  if (IWindowUIStack* stack = CurrentGameStack()) stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(allianceID));
}

// --- constructions -----------------------------------------------------------------------

ConstructionCompleteFeedEventItem::ConstructionCompleteFeedEventItem(const ConstructionCompleteFeedEventItem& pOther)
    : Cloneable(pOther),
      Icon(pOther.Icon),
      BuildingLabel(pOther.BuildingLabel),
      ActionLabel(pOther.ActionLabel),
      LevelLabel(pOther.LevelLabel) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Icon = pMap.CopyOfAs(Icon.Get());
    for (auto* label : {&BuildingLabel, &ActionLabel, &LevelLabel}) *label = pMap.CopyOfAs(label->Get());
  });
}

void ConstructionCompleteFeedEventItem::SetSpecificData(const UpgradeCompleteFeedContent& pData) {
  ResolveServices();
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const data::BuildingData* building = buildings ? buildings->GetBuildingByType(pData.BuildingType) : nullptr;
  // An unknown building type leaves the action and level labels untouched too, not just the name
  // and picture.
  if (building == nullptr) return;
  if (building->DisplayPackage) {
    const data::DisplayPackageData& package = *building->DisplayPackage;
    if (auto name = package["LocNameReference"]) SetLabel(BuildingLabel, GameText::Get(*name));
    if (auto image = package["Image"]) {
      if (UIIndirectImage* icon = Icon.Get()) icon->SetTextureReferencePath(*image);
    }
  }
  // Level 1 shows the constructed text and an empty level label; level 3 shows the upgraded text
  // and the level text followed by " 3". The empty text matters on reuse, since it removes the
  // level of an earlier event.
  if (pData.Level < 2) {
    SetLabel(ActionLabel, GameText::Get("FEED_CONSTRUCTED_TEXT"));
    SetLabel(LevelLabel, "");
  } else {
    SetLabel(ActionLabel, GameText::Get("FEED_UPGRADED_TEXT"));
    SetLabel(LevelLabel, GameText::Get("LEVEL_FULL_TEXT") + " " + std::to_string(pData.Level));
  }
}

// --- zones -------------------------------------------------------------------------------

ZoneUnlockedFeedEventItem::ZoneUnlockedFeedEventItem(const ZoneUnlockedFeedEventItem& pOther)
    : Cloneable(pOther), Icon(pOther.Icon), ZoneLabel(pOther.ZoneLabel) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Icon = pMap.CopyOfAs(Icon.Get());
    ZoneLabel = pMap.CopyOfAs(ZoneLabel.Get());
  });
}

void ZoneUnlockedFeedEventItem::SetSpecificData(const UnlockZoneCompleteFeedContent& pData) {
  // The icon does not depend on the zone, so it is set before the lookup and appears even for a
  // zone the table lacks.
  if (engine::Image* icon = Icon.Get()) UIUtils::ChangeImageSprite(icon, ZONE_ICON);
  ResolveServices();
  const auto zones = gameData ? gameData->SlotZone() : nullptr;
  if (const data::SlotZoneData* zone = zones ? zones->GetZoneData(pData.ZoneId) : nullptr) {
    if (zone->NameTextID) SetLabel(ZoneLabel, GameText::Get(*zone->NameTextID));
  }
}

// --- report groups -----------------------------------------------------------------------

ReportsGroupFeedItem::ReportsGroupFeedItem(const ReportsGroupFeedItem& pOther)
    : Cloneable(pOther), ReportCountLabel(pOther.ReportCountLabel), ids(pOther.ids) {
  // The report ids are plain values and need no translation; the label reference does.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) ReportCountLabel = pMap.CopyOfAs(ReportCountLabel.Get());
  });
}

void ReportsGroupFeedItem::SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) {
  if (!pFeedEventData) return;
  FeedEventItem<>::SetData(pFeedEventData);
  // The report ids belong to the event's own class, not to its body, hence the cast of the event.
  // For an event of another class the label and ids stay as they were.
  if (auto* group = dynamic_cast<const ReportsGroupEventDataClass*>(pFeedEventData.get())) {
    SetLabel(ReportCountLabel, std::to_string(group->ReportIDs.size()));
    ids = group->ReportIDs;
  }
}

}  // namespace vyk::quillon::feed
