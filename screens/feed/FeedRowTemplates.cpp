#include "screens/feed/FeedRowTemplates.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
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
#include "social/feed/entries/UIFeedLabelView.h"
#include "social/feed/entries/UIFeedViews.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/RawImage.h"
#include "screens/feed/HeadshotSprites.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon::feed {
namespace {

// A row's height in its list (the list lays its rows out one below the other); a chat line's
// parts stand one below the other in its own height.
constexpr float ROW_HEIGHT = 40.0F;
constexpr float CHAT_ROW_HEIGHT = 60.0F;

template <class Row>
engine::GameObject* MakeRow(const char* pName, float pHeight = ROW_HEIGHT) {
  engine::GameObject* row = engine::GameObject::CreateUI(pName);
  row->SetActive(false);
  row->AddComponent<Row>();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform())) rect->SetSizeDelta({rect->sizeDelta().x, pHeight});
  return row;
}

engine::GameObject* Part(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* part = engine::GameObject::CreateUI(pName);
  part->transform()->SetParent(pParent->transform(), false);
  return part;
}

// The image that takes a row control's taps (drawn clear: the control's hit area); every copy of
// the row has its own.
engine::GameObject* Tappable(engine::GameObject* pControl) {
  pControl->AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
  return pControl;
}

// A row's control at the row's right end, a finger-sized square beside the row's texts and
// pictures; pParent spans the row.
engine::GameObject* AtRowEnd(engine::GameObject* pControl) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pControl->transform())) {
    rect->SetAnchorMin({1.0F, 0.5F});
    rect->SetAnchorMax({1.0F, 0.5F});
    rect->SetPivot({1.0F, 0.5F});
    rect->SetSizeDelta({44.0F, ROW_HEIGHT - 4.0F});
    rect->SetAnchoredPosition({-4.0F, 0.0F});
  }
  return Tappable(pControl);
}

engine::GameObject* SpanRow(engine::GameObject* pPart) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pPart->transform())) {
    rect->SetAnchorMin({0.0F, 0.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetOffsetMin({0.0F, 0.0F});
    rect->SetOffsetMax({0.0F, 0.0F});
  }
  return pPart;
}

// A chat line row: its message label (the message with its first coordinate as a link) and its
// translate control, which translates the message.
template <class Row>
engine::GameObject* MakeChatRow(const char* pName) {
  engine::GameObject* row = MakeRow<Row>(pName, CHAT_ROW_HEIGHT);
  row->AddComponent<SceneModelContext>();
  engine::GameObject* message = Part(row, FeedRowTemplates::MESSAGE);
  auto* chat = message->AddComponent<ChatWithCoordinates>();
  chat->textTarget = message->AddComponent<engine::Text>();
  auto* shown = message->AddComponent<UIChatMessageView>();
  shown->Key = "message";
  shown->Chat = chat;
  auto* translate = row->AddComponent<TranslateText>();
  buttonwiring::AddButton(Tappable(Part(row, FeedRowTemplates::TRANSLATE_BUTTON)))
      ->onClick.AddPersistentListener(translate, [](TranslateText& pRow) { pRow.Translate(); });
  // The line is laid out as the player's own or another's; the author's name opens the author's
  // profile.
  auto* item = row->GetComponent<Row>();
  item->ItemLayout = row->AddComponent<engine::VerticalLayoutGroup>();
  engine::GameObject* author = Tappable(Part(row, FeedRowTemplates::PLAYER_BUTTON));
  auto* authorName = author->AddComponent<UIModelLabelView>();
  authorName->Key = "playerName";
  authorName->TextComponent = author->AddComponent<engine::Text>();
  buttonwiring::AddButton(author)->onClick.AddPersistentListener(item, [](Row& pRow) { pRow.ProfileButtonClicked(); });
  // The author's head shot, and the side the line stands on ("state").
  engine::GameObject* icon = Part(row, FeedRowTemplates::ICON);
  icon->AddComponent<engine::RawImage>();
  auto* headShot = icon->AddComponent<UIModelImageView>();
  headShot->Key = "icon";
  headShot->ImageComponent = icon->AddComponent<UIIndirectImage>();
  AddBoundStates(row, FeedRowTemplates::LINE_SIDE, "state", {"RegularRoot", "SelfRoot"});
  return row;
}

// A head-shot icon pName under pParent: an image whose sprite a changer picks from the row's
// head-shot collection.
SpriteChanger* HeadshotIcon(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* icon = Part(pParent, pName);
  auto* changer = icon->AddComponent<SpriteChanger>();
  changer->ImageComponent = icon->AddComponent<engine::Image>();
  changer->CollectionName = HeadshotSprites::COLLECTION_NAME;
  return changer;
}

// The battle report row: the title, both sides' head shots, names, power losses and slashes, the
// sharing area (hidden until a shared report fills it: the sharing player's head shot and name,
// the comment, or FeedRowTemplates::EMPTY_COMMENT_TEXT when there is none) and the report button,
// which opens the battle's report. The head shots come from the row's own collection of them. The
// row's references to its parts move to a copy's parts.
engine::GameObject* MakeBattleReportRow() {
  engine::GameObject* row = MakeRow<BattleReportFeedItem>("BattleReportFeedItem");
  row->AddComponent<SpriteCollectionHolder>();
  row->AddComponent<HeadshotSprites>();
  auto* item = row->GetComponent<BattleReportFeedItem>();
  const auto label = [row](const char* pName) { return Part(row, pName)->AddComponent<engine::Text>(); };
  item->TitleLabel = label("Title");
  item->LeftPlayerIcon = HeadshotIcon(row, "LeftPlayerIcon");
  item->LeftPlayerNameLabel = label("LeftPlayerName");
  item->LeftPlayerPowerLabel = label("LeftPlayerPower");
  item->LeftPlayerIconSlash = Part(row, "LeftPlayerIconSlash");
  item->RightPlayerIcon = HeadshotIcon(row, "RightPlayerIcon");
  item->RightPlayerNameLabel = label("RightPlayerName");
  item->RightPlayerPowerLabel = label("RightPlayerPower");
  item->RightPlayerIconSlash = Part(row, "RightPlayerIconSlash");
  engine::GameObject* sharing = Part(row, "Sharing");
  sharing->SetActive(false);
  item->SharingRoot = sharing;
  item->SharingPlayerIcon = HeadshotIcon(sharing, "SharingPlayerIcon");
  item->SharingPlayerNameLabel = Part(sharing, "SharingPlayerName")->AddComponent<engine::Text>();
  item->SharingCommentLabel = Part(sharing, "SharingComment")->AddComponent<engine::Text>();
  item->EmptyCommentFallbackLoc = FeedRowTemplates::EMPTY_COMMENT_TEXT;
  buttonwiring::AddButton(AtRowEnd(Part(row, BattleReportFeedItem::REPORT_BUTTON)))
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
  buttonwiring::AddButton(AtRowEnd(Part(row, NewAllianceFeedEventItem::VIEW_ALLIANCE_BUTTON)))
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

// A state object over child objects named after its states, switched by a feed state view.
void MakeStates(engine::GameObject* pRow, const char* pName, UIFeedStateView::DefinedStates pType,
                std::initializer_list<const char*> pStates) {
  engine::GameObject* part = Part(pRow, pName);
  for (const char* state : pStates) Part(part, state);
  auto* states = part->AddComponent<StatefulObject>();
  states->SetupValuesFromTarget(part);
  auto* view = part->AddComponent<UIFeedStateView>();
  view->StateType = pType;
  view->Target = states;
}

// A text line of the event, bound to pKey of the row's model context.
template <class View>
View* MakeLine(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* part = Part(pRow, pName);
  auto* view = part->AddComponent<View>();
  view->Key = pKey;
  // The category's display package lies under "Display", where a change of a key deeper in the
  // context is not announced: each change of the row's context searches the key again.
  view->UpdateOn = View::UpdateType::OnAnyChange;
  view->TextComponent = part->AddComponent<engine::Text>();
  return view;
}

// A row's text label.
engine::Text* MakeLabel(engine::GameObject* pRow, const char* pName) { return Part(pRow, pName)->AddComponent<engine::Text>(); }

// A relic city gained or lost: its model context, the city's name (its display package's text)
// and cell, and the control that opens the battle's report, shown only when the event names one.
template <class Row>
engine::GameObject* MakeRelicCityRow(const char* pName) {
  engine::GameObject* row = MakeRow<Row>(pName);
  auto* item = row->GetComponent<Row>();
  item->ModelContext = row->AddComponent<SceneModelContext>();
  MakeLine<UIFeedLabelView>(row, FeedRowTemplates::MESSAGE, FeedRowTemplates::MESSAGE_KEY);
  MakeLine<UIModelLabelView>(row, FeedRowTemplates::LOCATION, "Location");
  engine::GameObject* area = SpanRow(Part(row, FeedRowTemplates::REPORT_AREA));
  engine::GameObject* report = AtRowEnd(Part(area, "ReportButton"));
  buttonwiring::AddButton(report)->onClick.AddPersistentListener(item, [](Row& pRow) { pRow.OnClickBattleReport(); });
  auto* shown = area->AddComponent<UIModelActiveView>();
  shown->Key = "ShowReportButton";
  shown->Target = report;
  return row;
}

// A finished construction: the building's picture and name, "constructed" or "upgraded", the level.
engine::GameObject* MakeConstructionRow() {
  engine::GameObject* row = MakeRow<ConstructionCompleteFeedEventItem>("ConstructionCompleteFeedEventItem");
  auto* item = row->GetComponent<ConstructionCompleteFeedEventItem>();
  engine::GameObject* icon = Part(row, FeedRowTemplates::ICON);
  icon->AddComponent<engine::RawImage>();
  item->Icon = icon->AddComponent<UIIndirectImage>();
  item->BuildingLabel = MakeLabel(row, FeedRowTemplates::BUILDING);
  item->ActionLabel = MakeLabel(row, FeedRowTemplates::ACTION);
  item->LevelLabel = MakeLabel(row, FeedRowTemplates::LEVEL);
  return row;
}

// An unlocked zone: the storage picture and the zone's name.
engine::GameObject* MakeZoneRow() {
  engine::GameObject* row = MakeRow<ZoneUnlockedFeedEventItem>("ZoneUnlockedFeedEventItem");
  auto* item = row->GetComponent<ZoneUnlockedFeedEventItem>();
  item->Icon = Part(row, FeedRowTemplates::ICON)->AddComponent<engine::Image>();
  item->ZoneLabel = MakeLabel(row, FeedRowTemplates::ZONE);
  return row;
}

// A demolished building: its picture and name.
engine::GameObject* MakeDeconstructionRow() {
  engine::GameObject* row = MakeRow<DeconstructionCompleteFeedEventItem>("DeconstructionCompleteFeedEventItem");
  auto* item = row->GetComponent<DeconstructionCompleteFeedEventItem>();
  engine::GameObject* icon = Part(row, FeedRowTemplates::ICON);
  icon->AddComponent<engine::RawImage>();
  item->Icon = icon->AddComponent<UIIndirectImage>();
  item->BuildingLabel = MakeLabel(row, FeedRowTemplates::BUILDING);
  return row;
}

// Units built or repaired: their picture, amount and name, and which of the two.
engine::GameObject* MakeUnitAddedRow() {
  engine::GameObject* row = MakeRow<UnitAddedFeedEventItem>("UnitAddedFeedEventItem");
  auto* item = row->GetComponent<UnitAddedFeedEventItem>();
  engine::GameObject* icon = Part(row, FeedRowTemplates::ICON);
  icon->AddComponent<engine::RawImage>();
  item->Icon = icon->AddComponent<UIIndirectImage>();
  item->AmountLabel = MakeLabel(row, FeedRowTemplates::AMOUNT);
  item->ActionLabel = MakeLabel(row, FeedRowTemplates::ACTION);
  return row;
}

// A time divider: how long ago the row below it happened.
engine::GameObject* MakeTimeDividerRow() {
  engine::GameObject* row = MakeRow<FeedTimeDividerItem>("FeedTimeDividerItem");
  row->GetComponent<FeedTimeDividerItem>()->Label = MakeLabel(row, FeedRowTemplates::TIME_AGO);
  return row;
}

// A group of reports: how many it holds.
engine::GameObject* MakeReportsGroupRow() {
  engine::GameObject* row = MakeRow<ReportsGroupFeedItem>("ReportsGroupFeedItem");
  row->GetComponent<ReportsGroupFeedItem>()->ReportCountLabel = MakeLabel(row, FeedRowTemplates::REPORT_COUNT);
  return row;
}

// The generic row: any event's model context, its text lines and cells, its picture, its
// player's and target's allegiance ("Self", "Ally", "Enemy"), its donation request's state, its
// player's alliance banner and the control that opens the hero window of the event's mercenary.
engine::GameObject* MakeGenericRow() {
  engine::GameObject* row = MakeRow<GenericFeedItem>("GenericFeedItem");
  row->AddComponent<SceneModelContext>();
  MakeLine<UIFeedLabelView>(row, FeedRowTemplates::MESSAGE, FeedRowTemplates::MESSAGE_KEY);
  MakeLine<UIFeedLabelView>(row, FeedRowTemplates::DETAIL, FeedRowTemplates::DETAIL_KEY);
  for (const auto& [name, key] : {std::pair{FeedRowTemplates::COORDINATES, "coord"}, std::pair{FeedRowTemplates::ORIGIN, "origin"}}) {
    MakeLine<UIFeedCoordLabelView>(row, name, key)->HideIfNoContent = true;
  }
  MakeIcon(row);
  using States = UIFeedStateView::DefinedStates;
  MakeStates(row, FeedRowTemplates::ALLEGIANCE, States::PlayerAllegiance, {"Self", "Ally", "Enemy"});
  MakeStates(row, FeedRowTemplates::TARGET_ALLEGIANCE, States::TargetPlayerAllegiance, {"Self", "Ally", "Enemy"});
  MakeStates(row, FeedRowTemplates::DONATION_REQUEST, States::AllianceDonationRequestState, {"SelfActive", "Active", "Inactive"});
  engine::GameObject* bannerObject = Part(row, FeedRowTemplates::BANNER);
  AllianceCompositeBannerWidget* banner = AddCompositeBannerLayers(bannerObject);
  bannerObject->AddComponent<UIFeedBannerImageView>()->CompositeBanner = banner;
  // The hero control's own context holds the mercenary the event names (the row fills it); a
  // press hands that context to the control, which opens that mercenary's hero window when the
  // event names a cell ("coord"), or the mercenary centre when the event names no mercenary.
  engine::GameObject* hero = AtRowEnd(Part(row, FeedRowTemplates::HERO_BUTTON));
  auto* heroContext = hero->AddComponent<SceneModelContext>();
  row->GetComponent<GenericFeedItem>()->MercenaryContext = heroContext;
  auto* heroView = hero->AddComponent<UIFeedCoordButton>();
  heroView->Key = "coord";
  buttonwiring::AddButton(hero)->onClick.AddPersistentListener(heroView, [](UIFeedCoordButton& pView) {
    pView.OnClick(pView.GetComponent<UIModelContextBase>());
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
      MakeRelicCityRow<AllianceRelicCityGainItem>("AllianceRelicCityGainItem"),
      MakeRelicCityRow<AllianceRelicCityLossItem>("AllianceRelicCityLossItem"),
      MakeNewAllianceRow(),
      MakeConstructionRow(),
      MakeZoneRow(),
      MakeReportsGroupRow(),
      MakeTimeDividerRow(),
      MakeChatRow<AllianceChatFeedEventItem>("AllianceChatFeedEventItem"),
      MakeChatRow<GlobalChatFeedEventItem>("GlobalChatFeedEventItem"),
      MakeChatRow<PersonalChatFeedEventItem>("PersonalChatFeedEventItem"),
      MakeDeconstructionRow(),
      MakeUnitAddedRow(),
  };
  engine::Resources::RegisterTemplate(FeedEventTemplateDefinition::RESOURCE_PATH, holder);
  return definition->TemplateCount();
}

}  // namespace vyk::quillon::feed
