#include "screens/feed/FeedRowTemplates.h"

#include <string>

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "social/alliance/CompositeBannerLayers.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/chat/TranslateChatHelper.h"
#include "social/feed/entries/FeedChatRows.h"
#include "social/feed/entries/FeedEntryViews.h"
#include "social/feed/entries/FeedEventItemCollection.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "social/feed/entries/UIFeedViews.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/StatefulObject.h"
#include "platform/engine/RawImage.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::feed {
namespace {

template <class Row>
engine::GameObject* MakeRow(const char* pName) {
  engine::GameObject* row = engine::GameObject::CreateUI(pName);
  row->SetActive(false);
  row->AddComponent<Row>();
  return row;
}

engine::GameObject* Part(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* part = engine::GameObject::CreateUI(pName);
  part->transform()->SetParent(pParent->transform(), false);
  return part;
}

// A chat line row: its translate control translates its message.
template <class Row>
engine::GameObject* MakeChatRow(const char* pName) {
  engine::GameObject* row = MakeRow<Row>(pName);
  row->AddComponent<SceneModelContext>();
  auto* translate = row->AddComponent<TranslateText>();
  buttonwiring::AddButton(Part(row, FeedRowTemplates::TRANSLATE_BUTTON))
      ->onClick.AddPersistentListener(translate, [](TranslateText& pRow) { pRow.Translate(); });
  return row;
}

// The battle report row: the title, both sides' names, power losses and slashes, the sharing
// area (hidden until a shared report fills it) and the report button, which opens the battle's
// report. The row's references to its parts move to a copy's parts.
engine::GameObject* MakeBattleReportRow() {
  engine::GameObject* row = MakeRow<BattleReportFeedItem>("BattleReportFeedItem");
  auto* item = row->GetComponent<BattleReportFeedItem>();
  const auto label = [row](const char* pName) { return Part(row, pName)->AddComponent<engine::Text>(); };
  item->TitleLabel = label("Title");
  item->LeftPlayerNameLabel = label("LeftPlayerName");
  item->LeftPlayerPowerLabel = label("LeftPlayerPower");
  item->LeftPlayerIconSlash = Part(row, "LeftPlayerIconSlash");
  item->RightPlayerNameLabel = label("RightPlayerName");
  item->RightPlayerPowerLabel = label("RightPlayerPower");
  item->RightPlayerIconSlash = Part(row, "RightPlayerIconSlash");
  engine::GameObject* sharing = Part(row, "Sharing");
  sharing->SetActive(false);
  item->SharingRoot = sharing;
  item->SharingPlayerNameLabel = Part(sharing, "SharingPlayerName")->AddComponent<engine::Text>();
  item->SharingCommentLabel = Part(sharing, "SharingComment")->AddComponent<engine::Text>();
  buttonwiring::AddButton(Part(row, BattleReportFeedItem::REPORT_BUTTON))
      ->onClick.AddPersistentListener(item, [](BattleReportFeedItem& pRow) { pRow.OnSeeReportClicked(); });
  return row;
}

// The new-alliance row: the alliance's icon, name, tag and leader, and the control that opens the
// alliance's profile.
engine::GameObject* MakeNewAllianceRow() {
  engine::GameObject* row = MakeRow<NewAllianceFeedEventItem>("NewAllianceFeedEventItem");
  auto* item = row->GetComponent<NewAllianceFeedEventItem>();
  item->AllianceIcon = Part(row, "AllianceIcon")->AddComponent<engine::Image>();
  item->AllianceNameLabel = Part(row, "AllianceName")->AddComponent<engine::Text>();
  item->AllianceTagLabel = Part(row, "AllianceTag")->AddComponent<engine::Text>();
  item->AllianceLeaderLabel = Part(row, "AllianceLeader")->AddComponent<engine::Text>();
  buttonwiring::AddButton(Part(row, NewAllianceFeedEventItem::VIEW_ALLIANCE_BUTTON))
      ->onClick.AddPersistentListener(item, [](NewAllianceFeedEventItem& pRow) { pRow.OnViewAllianceClicked(); });
  return row;
}

// An image part: a texture (raw image) and a sprite (image) under one object.
UIFeedIconView* MakeIcon(engine::GameObject* pRow) {
  engine::GameObject* icon = Part(pRow, FeedRowTemplates::ICON);
  auto* view = icon->AddComponent<UIFeedIconView>();
  engine::GameObject* texture = Part(icon, "Texture");
  texture->AddComponent<engine::RawImage>();
  view->RawImageComponent = texture->AddComponent<UIIndirectImage>();
  view->SpriteImageComponent = Part(icon, "Sprite")->AddComponent<engine::Image>();
  return view;
}

// The generic row: any event's model context, its picture, its player's allegiance ("Self",
// "Ally", "Enemy"), its player's alliance banner and the control that opens the hero window.
engine::GameObject* MakeGenericRow() {
  engine::GameObject* row = MakeRow<GenericFeedItem>("GenericFeedItem");
  row->AddComponent<SceneModelContext>();
  MakeIcon(row);
  engine::GameObject* allegiance = Part(row, FeedRowTemplates::ALLEGIANCE);
  for (const char* state : {"Self", "Ally", "Enemy"}) Part(allegiance, state);
  auto* states = allegiance->AddComponent<StatefulObject>();
  states->SetupValuesFromTarget(allegiance);
  auto* allegianceView = allegiance->AddComponent<UIFeedStateView>();
  allegianceView->StateType = UIFeedStateView::DefinedStates::PlayerAllegiance;
  allegianceView->Target = states;
  engine::GameObject* bannerObject = Part(row, FeedRowTemplates::BANNER);
  AllianceCompositeBannerWidget* banner = AddCompositeBannerLayers(bannerObject);
  bannerObject->AddComponent<UIFeedBannerImageView>()->CompositeBanner = banner;
  engine::GameObject* hero = Part(row, FeedRowTemplates::HERO_BUTTON);
  auto* heroView = hero->AddComponent<UIFeedCoordButton>();
  heroView->Key = "hero";
  buttonwiring::AddButton(hero)->onClick.AddPersistentListener(heroView, [](UIFeedCoordButton& pView) {
    pView.OnClick(pView.GetModel());
  });
  return row;
}

}  // namespace

int32_t FeedRowTemplates::Register() {
  engine::GameObject* holder = engine::GameObject::Create("FeedEventTemplateDefinition");
  holder->SetActive(false);
  auto* definition = holder->AddComponent<FeedEventTemplateDefinition>();
  definition->DefaultItem = MakeGenericRow();
  definition->FeedItemTemplates = {
      MakeGenericRow(),
      MakeBattleReportRow(),
      MakeRow<AllianceRelicCityGainItem>("AllianceRelicCityGainItem"),
      MakeRow<AllianceRelicCityLossItem>("AllianceRelicCityLossItem"),
      MakeNewAllianceRow(),
      MakeRow<ConstructionCompleteFeedEventItem>("ConstructionCompleteFeedEventItem"),
      MakeRow<ZoneUnlockedFeedEventItem>("ZoneUnlockedFeedEventItem"),
      MakeRow<ReportsGroupFeedItem>("ReportsGroupFeedItem"),
      MakeRow<FeedTimeDividerItem>("FeedTimeDividerItem"),
      MakeChatRow<AllianceChatFeedEventItem>("AllianceChatFeedEventItem"),
      MakeChatRow<GlobalChatFeedEventItem>("GlobalChatFeedEventItem"),
      MakeChatRow<PersonalChatFeedEventItem>("PersonalChatFeedEventItem"),
      MakeRow<DeconstructionCompleteFeedEventItem>("DeconstructionCompleteFeedEventItem"),
      MakeRow<UnitAddedFeedEventItem>("UnitAddedFeedEventItem"),
  };
  engine::Resources::RegisterTemplate(FeedEventTemplateDefinition::RESOURCE_PATH, holder);
  return definition->TemplateCount();
}

}  // namespace vyk::quillon::feed
