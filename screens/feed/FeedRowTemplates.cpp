#include "screens/feed/FeedRowTemplates.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/entries/FeedChatRows.h"
#include "social/feed/entries/FeedEntryViews.h"
#include "social/feed/entries/FeedEventItemCollection.h"
#include "social/feed/entries/FeedEventTemplates.h"

namespace vyk::quillon::feed {
namespace {

template <class Row>
engine::GameObject* MakeRow(const char* pName) {
  engine::GameObject* row = engine::GameObject::CreateUI(pName);
  row->SetActive(false);
  row->AddComponent<Row>();
  return row;
}

}  // namespace

int32_t FeedRowTemplates::Register() {
  engine::GameObject* holder = engine::GameObject::Create("FeedEventTemplateDefinition");
  holder->SetActive(false);
  auto* definition = holder->AddComponent<FeedEventTemplateDefinition>();
  definition->DefaultItem = MakeRow<GenericFeedItem>("GenericFeedItem");
  definition->FeedItemTemplates = {
      MakeRow<GenericFeedItem>("GenericFeedItem"),
      MakeRow<BattleReportFeedItem>("BattleReportFeedItem"),
      MakeRow<AllianceRelicCityGainItem>("AllianceRelicCityGainItem"),
      MakeRow<AllianceRelicCityLossItem>("AllianceRelicCityLossItem"),
      MakeRow<NewAllianceFeedEventItem>("NewAllianceFeedEventItem"),
      MakeRow<ConstructionCompleteFeedEventItem>("ConstructionCompleteFeedEventItem"),
      MakeRow<ZoneUnlockedFeedEventItem>("ZoneUnlockedFeedEventItem"),
      MakeRow<ReportsGroupFeedItem>("ReportsGroupFeedItem"),
      MakeRow<FeedTimeDividerItem>("FeedTimeDividerItem"),
      MakeRow<AllianceChatFeedEventItem>("AllianceChatFeedEventItem"),
      MakeRow<GlobalChatFeedEventItem>("GlobalChatFeedEventItem"),
      MakeRow<PersonalChatFeedEventItem>("PersonalChatFeedEventItem"),
      MakeRow<DeconstructionCompleteFeedEventItem>("DeconstructionCompleteFeedEventItem"),
      MakeRow<UnitAddedFeedEventItem>("UnitAddedFeedEventItem"),
  };
  engine::Resources::RegisterTemplate(FeedEventTemplateDefinition::RESOURCE_PATH, holder);
  return definition->TemplateCount();
}

}  // namespace vyk::quillon::feed
