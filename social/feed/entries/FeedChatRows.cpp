/*
 * Fills feed rows from their event data. The three chat rows follow one path: resolve services,
 * find or create the model context, decide whether the line is the player's own, let WriteLine set
 * the shared keys and layout, then add the name parts of their kind. UIChatMessageView listens to
 * the message key and passes the text on to ChatWithCoordinates. The building and unit rows skip
 * the context and write straight to their icon and labels.
 */
#include "social/feed/entries/FeedChatRows.h"

#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/Regex.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/engine/GameObject.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon::feed {
namespace {

using library::Value;

void SetLabel(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

// Gives -1 when the user container, its data or the user info is missing. The container is looked
// up before its data is requested.
int64_t LocalUserId(library::IDataCenter* pDataCenter) {
  if (pDataCenter == nullptr || !pDataCenter->FindContainer(UserSharedData::KEY)) return -1;
  auto user = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : -1;
}

// Empty without a player or an alliance, so callers can put the result in front of a name
// unconditionally. The tag is escaped before it goes into the bracket text.
std::string TagText(const GenericPlayerData* pPlayer) {
  if (pPlayer == nullptr || !pPlayer->Alliance) return {};
  return GameText::FormatGet(GameTextID::SQUAREBRACKETS_SYMBOL, library::TextMarkup::EscapeTags(pPlayer->Alliance->Tag));
}

// Tries the reference set in the template, then a context on the row's object, and adds one as a
// last resort. The result is stored in the layout, so later fills of the row use the same context.
UIModelContextBase* ContextOf(ChatLineLayout& pLayout, engine::GameObject* pObject) {
  UIModelContextBase* context = pLayout.modelContext.Get();
  if (context == nullptr) context = pObject->GetComponent<UIModelContextBase>();
  if (context == nullptr) context = pObject->AddComponent<UIModelContextBase>();
  pLayout.modelContext = context;
  return context;
}

// The keys every chat line writes, and its layout.
void WriteLine(ChatLineLayout& pLayout, UIModelContextBase& pContext, bool pOwn, const GenericPlayerData* pShown,
               const std::string& pMessage, const IGameData* pGameData) {
  // The state text and the layout below depend on the same pOwn flag and have to change together.
  pContext.SetValue("state", Value(std::string(pOwn ? "SelfRoot" : "RegularRoot")));
  const auto commanders = pGameData ? pGameData->Commander() : nullptr;
  pContext.SetValue("icon", Value(commanders && pShown ? commanders->GetHeadShotIconNameForCommander(pShown->Avatar) : ""));
  pContext.SetLiteralValue("playerNameOnly", pShown ? library::TextMarkup::EscapeTags(pShown->Name) : std::string());
  pContext.SetLiteralValue("message", GameUtil::ChatCoordsToHyperlinks(pMessage));
  // Each fill writes the original message, so a flag left by an earlier translation in this row is
  // taken back.
  pContext.SetValue("isTranslated", Value(false));
  if (engine::VerticalLayoutGroup* layout = pLayout.ItemLayout.Get()) {
    layout->childAlignment = pOwn ? pLayout.SelfContentAnchor : pLayout.RegularContentAnchor;
    layout->padding.top = pOwn ? pLayout.SelfTopPad : pLayout.RegularTopPad;
  }
}

}  // namespace

void AllianceChatFeedEventItem::SetSpecificData(const GenericChatFeedContent& pData) {
  ResolveServices();
  UIModelContextBase* context = ContextOf(*this, gameObject());
  const int64_t me = LocalUserId(dataCenter.get());
  const GenericPlayerData* player = pData.Player.get();
  // A line counts as own when its author is the local user, whose id is also published below for
  // the row's bindings.
  WriteLine(*this, *context, AuthorId() == me, player, pData.Message, gameData.get());
  context->SetValue("currentUserId", Value(me));
  std::string rankText;
  auto alliance = dataCenter && dataCenter->FindContainer(AllianceSharedData::KEY)
                      ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)
                      : nullptr;
  auto mine = alliance ? alliance->MyAllianceInfo() : nullptr;
  const auto allianceTable = gameData ? gameData->Alliance() : nullptr;
  // The rank needs the author's alliance, the local player's alliance info and the rank table. If
  // one is missing, or the rank is None, rankText stays empty and playerName is the bare name.
  if (player && player->Alliance && mine && allianceTable) {
    const AllianceMemberRank rank = alliance->GetMemberRank(player->Id);
    if (rank != AllianceMemberRank::None) {
      // The rank's name depends on the style of the local player's alliance as well as on the rank
      // itself.
      const std::string name = GameText::Get(allianceTable->GetRankTextID(mine->StyleId, static_cast<int32_t>(rank)), true);
      const std::string wrapped = GameText::FormatGet(GameTextID::BRACKETS_SYMBOL, name);
      // Formatting happens twice because the rank's name may hold a placeholder of its own. If the
      // bracket text is "({0})" and the name "Rank {0}", the first step gives "(Rank {0})" and
      // this one, for rank 4, "(Rank 4)".
      rankText = library::StringFormat::Format(wrapped, static_cast<int32_t>(rank));
    }
  }
  context->SetValue("rankOnly", Value(rankText));
  context->SetLiteralValue("playerName", (player ? library::TextMarkup::EscapeTags(player->Name) : std::string()) + rankText);
}

void GlobalChatFeedEventItem::SetSpecificData(const GenericChatFeedContent& pData) {
  ResolveServices();
  UIModelContextBase* context = ContextOf(*this, gameObject());
  const int64_t me = LocalUserId(dataCenter.get());
  const GenericPlayerData* player = pData.Player.get();
  WriteLine(*this, *context, AuthorId() == me, player, pData.Message, gameData.get());
  context->SetValue("currentUserId", Value(me));
  const std::string tag = TagText(player);
  context->SetLiteralValue("tagOnly", tag);
  // Tag and name are joined without a blank; any gap has to come from the bracket text.
  context->SetLiteralValue("playerName", tag + (player ? library::TextMarkup::EscapeTags(player->Name) : std::string()));
}

void PersonalChatFeedEventItem::SetSpecificData(const PersonalChatFeedContent& pData) {
  ResolveServices();
  UIModelContextBase* context = ContextOf(*this, gameObject());
  // The group's subcategory holds the id of the chat partner. With partner 42, a line sent by 7 is
  // own and one sent by 42 is not. Without event data the partner is 0 and the line is treated as
  // the other side's.
  const int64_t partner = FeedEventData ? FeedEventData->Group.SubCategory : 0;
  const bool own = FeedEventData && FeedEventData->Sender != partner;
  // Picks Player if that is the partner, otherwise Target. With partner 42 and a Player of id 7,
  // the name, tag and icon come from Target; if that is null, they stay empty.
  const GenericPlayerData* shown = pData.Player && pData.Player->Id == partner ? pData.Player.get() : pData.Target.get();
  WriteLine(*this, *context, own, shown, pData.Message, gameData.get());
  const std::string tag = TagText(shown);
  context->SetLiteralValue("tagOnly", tag);
  context->SetLiteralValue("playerName", tag + (shown ? library::TextMarkup::EscapeTags(shown->Name) : std::string()));
}

// "go <hyperlink:a>R:1</hyperlink> now" becomes "go R:1 now". The plain search first spares texts
// without a link the regex. The inner group is lazy, so two links in one text are replaced
// separately instead of as one long match.
std::string UIChatMessageView::WithoutLinks(const std::string& pText) {
  if (pText.find("<hyperlink:") == std::string::npos) return pText;
  static const library::Regex link("<hyperlink:[^>\\n]*>(.*?)</hyperlink>");
  return link.Replace(pText, [](const library::Regex::Match& pMatch, std::string_view pWhole) {
    return std::string(pMatch.Group(pWhole, 1));
  });
}

void UIChatMessageView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  ChatWithCoordinates* chat = Chat.Get();
  if (chat == nullptr) return;
  std::string text;
  // A key that no longer exists leaves the text empty, which clears the label instead of keeping
  // the old message.
  if (pEventData.eventType != UpdateValueEventType::NonExistent) pEventData.value.TryConvertTo(text);
  // Links must come out first: SetTextWithCoordinates escapes link mark-up, so they would
  // otherwise appear as raw text. It then makes its own link from the visible coordinate.
  chat->SetTextWithCoordinates(WithoutLinks(text));
}

void DeconstructionCompleteFeedEventItem::SetSpecificData(const DestroyCompleteFeedContent& pData) {
  ResolveServices();
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const data::BuildingData* building = buildings ? buildings->GetBuildingByType(pData.BuildingType) : nullptr;
  // An unknown building type or one without a display package leaves the icon and label as they
  // were.
  if (building == nullptr || !building->DisplayPackage) return;
  if (UIIndirectImage* icon = Icon.Get()) icon->SetTextureReferencePath(building->DisplayPackage->Get("Image"));
  SetLabel(BuildingLabel, GameText::Get(building->DisplayPackage->Get("LocNameReference"), true));
}

void UnitAddedFeedEventItem::SetSpecificData(const UnitAddedFeedContent& pData) {
  // Returns before the first unit's id is read, since an empty list has none.
  if (!pData.Units || pData.Units->empty()) return;
  ResolveServices();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return;
  id = pData.GetFirstUnitTypeID();
  // gameData needs no further test, because packages could only come from it.
  const auto units = gameData->Unit();
  // An id known to the unit table uses that unit's display package; other ids are looked up among
  // the obtainables.
  const data::DisplayPackageData& package = units && units->GetUnitData(static_cast<int32_t>(id)) != nullptr
                                                ? packages->GetFromUnitId(static_cast<int32_t>(id))
                                                : packages->GetFromObtainable(9, static_cast<int32_t>(id));
  if (UIIndirectImage* icon = Icon.Get()) icon->SetTextureReferencePath(package.Get("Image"));
  // The amount covers the event, while picture and name are those of the first unit type only.
  SetLabel(AmountLabel, GameText::GetAmountStringOf(pData.GetAmount()) + " " + GameText::Get(package.Get("LocNameReference"), true));
  SetLabel(ActionLabel, GameText::Get(pData.IsRepair() ? "FEED_REPAIRED_TEXT" : "FEED_BUILT_TEXT", true));
}

}  // namespace vyk::quillon::feed
