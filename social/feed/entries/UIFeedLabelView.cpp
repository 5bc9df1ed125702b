/*
 * Turns a value from the model context into the text of a feed label. A value update picks a text
 * id or a literal text; for a known id, a map of placeholders is filled from the event's members
 * and the game's tables, and the substituted text goes through ApplyFormat to SetText. When the
 * event names a player by id, a profile request may answer later, complete the same map and set
 * the whole text again. A generation counter and a life token tie that answer to the value and
 * label that asked for it. A missing service or member leaves its placeholder out or blank instead
 * of stopping the update.
 */
#include "social/feed/entries/UIFeedLabelView.h"

#include <charconv>

#include "app/runtime/GameContainer.h"
#include "app/services/GameColorDefinition.h"
#include "app/services/IGameData.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/BundleGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "player/IUserProfileManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon::feed {
namespace {

using library::Value;

std::string Colored(const std::string& pText) {
  return GameColorDefinition::Load()->ColorCodeText(pText, UIFeedLabelView::USERNAME_TEXT_COLOR_ID);
}

// Text written by a player: shown as given, its mark-up (links, colours, sizes) kept as text.
std::string PlayerText(const std::string& pText) { return library::TextMarkup::EscapeTags(pText); }

// The pointer leads into the dictionary itself, so it is good only while that dictionary lives
// unchanged. Null means the key is absent; a key holding a null value still gives a pointer.
const Value* Member(const library::ValueDictionary& pDictionary, const std::string& pKey) {
  auto it = pDictionary.find(pKey);
  return it == pDictionary.end() ? nullptr : &it->second;
}

std::optional<int64_t> Int64Member(const library::ValueDictionary& pDictionary, const std::string& pKey) {
  const Value* value = Member(pDictionary, pKey);
  return value != nullptr ? value->TryToInt64() : std::nullopt;
}

// A null value, list or dictionary counts as missing, so callers need one test for absent and
// unusable names.
std::optional<std::string> StringMember(const library::ValueDictionary& pDictionary, const std::string& pKey) {
  const Value* value = Member(pDictionary, pKey);
  if (value == nullptr || !value->IsBasic() || value->IsNull()) return std::nullopt;
  return value->TryToString();
}

// The whole text must be one 32-bit decimal: "12" gives 12 and "-3" gives -3, while "", "12a", "
// 12", "+5" and "2147483648" give nothing.
std::optional<int32_t> ParseDecimal(const std::string& pText) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  if (pText.empty() || error != std::errc() || end != pText.data() + pText.size()) return std::nullopt;
  return value;
}

// The localised name of a package; nothing without a "LocNameReference".
std::optional<std::string> NameOf(const data::DisplayPackageData& pPackage) {
  const std::string reference = pPackage.Get("LocNameReference");
  if (reference.empty()) return std::nullopt;
  return GameText::Get(reference);
}

}  // namespace

void UIFeedLabelView::Reset() {
  // Fills the reference only when it is empty, so a group assigned beforehand is kept.
  if (!TextGroupComponent.Get()) TextGroupComponent = GetComponent<UITextGroup>();
}

void UIFeedLabelView::SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IUserProfileManager> pProfiles,
                                  std::shared_ptr<library::IDataCenter> pDataCenter) {
  // Replaces all three, null included; ResolveServices later looks up whichever are still null.
  gameData = std::move(pGameData);
  profiles = std::move(pProfiles);
  dataCenter = std::move(pDataCenter);
}

void UIFeedLabelView::ResolveServices() {
  // Looks up only the unset services, so those given through SetServices win. It runs on each
  // value update, which gives a service not found earlier another chance.
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!gameData) gameData = container->TryResolve<IGameData>();
  if (!profiles) profiles = container->TryResolve<IUserProfileManager>();
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
}

std::optional<Value> UIFeedLabelView::Find(const std::string& pKey) {
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return std::nullopt;
  Value value;
  // A key that holds null is treated like a missing key, so the steps that read through here need
  // no null test of their own.
  if (!context->SearchWithKey(pKey, value, EnableRecursiveSearch) || value.IsNull()) return std::nullopt;
  return value;
}

library::ValueDictionaryPtr UIFeedLabelView::Dictionary(const std::string& pKey) {
  auto value = Find(pKey);
  return value ? value->AsDictionary() : nullptr;
}

std::string UIFeedLabelView::ApplyFormat(std::string pText) const {
  if (TextFormat.empty()) return pText;
  // TextFormat may be a text id or the format itself. With the format "Lv. {0}", the text "7"
  // becomes "Lv. 7".
  const std::string format = GameText::HasID(TextFormat) ? GameText::Get(TextFormat) : TextFormat;
  return StringUtil::SubstituteString(format, "{0}", pText, nullptr);
}

void UIFeedLabelView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  // Raised before the early return below, so that a profile answer still pending for the old value
  // cannot write over the new text or over a cleared label.
  ++generation;
  ResolveServices();
  // Left unset when no source below supplies an id or text; the content is then empty.
  std::optional<std::string> textId;
  // A player's text (a literal key) is shown as it is, never taken for a text id.
  bool literal = false;
  if (pEventData.eventType == UpdateValueEventType::NonExistent) {
    if (!UseKeyAsLocId) {
      SetText("");
      return;
    }
    // With UseKeyAsLocId the key itself is the text id, so a missing value does not clear the
    // label.
    textId = Key;
  } else if (UseKeyAsLocId) {
    textId = Key;
  } else if (const std::string* text = pEventData.value.GetIf<std::string>()) {
    textId = *text;
    literal = pEventData.value.IsLiteralText() || (GetModel() != nullptr && GetModel()->IsLiteralKey(Key));
  } else {
    // The value is not text, so the event's body may choose the text id instead.
    std::string overrideId;
    if (GetLocalizationOverrides(overrideId)) textId = overrideId;
  }

  std::string text;
  // Literal text is excluded before the id lookup; otherwise a player who typed a text id would
  // see the game's text in its place.
  if (textId && !textId->empty() && AttemptLocalizeKey && !literal && GameText::HasID(*textId)) {
    // Shared, because a profile answer may write into this map after this method has returned.
    auto inputs = std::make_shared<Inputs>();
    GenerateWildCardInputs(*textId, inputs);
    // An empty map means the event supplied no placeholder at all; LocalizeValue then makes the
    // text.
    if (!inputs->empty()) {
      text = GameText::GetSubstitution(*textId, *inputs);
    } else {
      text = LocalizeValue(Key, pEventData.value);
    }
  } else if (textId) {
    // Not one of the game's texts (a player's text, most often): shown as given, its link
    // mark-up kept as text.
    text = library::TextMarkup::EscapeLinks(*textId);
  }
  // Empty text is formatted too: with "Lv. {0}" the result is "Lv. ", which HideIfNoContent does
  // not treat as empty. The early return above bypasses the format.
  SetText(ApplyFormat(std::move(text)));
}

void UIFeedLabelView::SetText(const std::string& pContent) {
  if (UITextGroup* group = TextGroupComponent.Get()) {
    // The object is switched on as well as off, so a group hidden by empty content returns with
    // the next text. Without HideIfNoContent it is made active even for empty content.
    group->gameObject()->SetActive(!(HideIfNoContent && pContent.empty()));
    group->Set(pContent);
    return;
  }
  UIModelLabelView::SetText(pContent);
}

bool UIFeedLabelView::GetLocalizationOverrides(std::string& pOverrideLocId) {
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return false;
  auto body = context->GetContextInstanceData().AsRecord<network::servermessages::FeedItemContent>();
  auto* upgrade = dynamic_cast<const UpgradeCompleteFeedContent*>(body.get());
  // Gives an override for upgrade events of level 1 and up. The cast of a missing body or of
  // another event type yields null and ends here too.
  if (upgrade == nullptr || upgrade->Level < 1) return false;
  pOverrideLocId = "FEED_MESSAGE_BUILDING_UPGRADED";
  return true;
}

// Once the role's dictionary exists, its three placeholders are written even if blank, so a player
// without an alliance leaves a gap and not a raw "{donorAllianceName}". A role the event lacks
// writes nothing.
void UIFeedLabelView::GeneratePlayerInputs(Inputs& pInputs, const std::string& pID) {
  auto player = Dictionary(pID);
  if (!player) return;
  std::string userName;
  if (auto name = StringMember(*player, "name")) {
    const int64_t id = Int64Member(*player, "id").value_or(0);
    // An id of zero or less, or no id, shows the camp's name in place of the stored one. Without a
    // name member the user name stays blank whatever the id.
    userName = Colored(id <= 0 ? GameText::Get("RaiderCamp") : PlayerText(*name));
  }
  pInputs["{" + pID + "UserName}"] = userName;
  std::string allianceName, allianceTag;
  const Value* alliance = Member(*player, "alliance");
  if (alliance != nullptr && alliance->AsDictionary()) {
    const auto& members = *alliance->AsDictionary();
    if (auto name = StringMember(members, "name"); name && !name->empty()) allianceName = PlayerText(*name);
    if (auto tag = StringMember(members, "tag"); tag && !tag->empty()) {
      // The tag is escaped before it is coloured, since escaping afterwards would also hit the
      // colour mark-up: "ABC" becomes a coloured "[ABC]".
      allianceTag = Colored("[" + PlayerText(*tag) + "]");
    }
  }
  pInputs["{" + pID + "AllianceName}"] = allianceName;
  pInputs["{" + pID + "AllianceTag}"] = allianceTag;
}

// Buildings, zones and units share "{targetName}", and the last step to write it wins. A package
// without a reference leaves the earlier entry in place.
void UIFeedLabelView::GenerateTargetSubjectInputs(Inputs& pInputs, const data::DisplayPackageData* pDisplayPackage) {
  if (pDisplayPackage == nullptr) return;
  const std::string name = pDisplayPackage->Get("LocNameReference");
  if (!name.empty()) pInputs["{targetName}"] = GameText::Get(name);
  const std::string description = pDisplayPackage->Get("LocDescriptionReference");
  if (!description.empty()) pInputs["{targetDescription}"] = GameText::Get(description);
}

// Keys and values run in parallel, so a pair is added only for a member that is present. With x
// and y but no realm, two pairs are passed and "{realmID}" gets no value.
std::string UIFeedLabelView::GenerateCoordinateText(const library::ValueDictionary& pCoordData) {
  std::vector<std::string> keys, values;
  const std::pair<const char*, const char*> members[] = {{"realm", "{realmID}"}, {"x", "{positionX}"}, {"y", "{positionY}"}};
  for (const auto& [member, placeholder] : members) {
    if (const Value* value = Member(pCoordData, member)) {
      keys.emplace_back(placeholder);
      values.push_back(value->TryToString().value_or(""));
    }
  }
  return GameText::GetSubstitution(REALM_COORD_POSITION_LOC_ID, keys, values);
}

void UIFeedLabelView::GenerateWildCardInputs(const std::string& pText, const std::shared_ptr<Inputs>& pInputs) {
  // While this is set, LateUpdateText does nothing, so a profile answer arriving during the steps
  // below only fills the map and the caller builds the text. It must be cleared on every way out,
  // or later answers would stay unseen; an early return added here would break that.
  isInMainWildCardGeneration = true;
  Inputs& inputs = *pInputs;
  // Packages exist only if gameData does, which is why later steps that test packages use gameData
  // without testing it again.
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  auto int32Of = [&](const std::string& pKey) -> std::optional<int32_t> {
    auto value = Find(pKey);
    return value ? value->TryToInt32() : std::nullopt;
  };
  auto int64Of = [&](const std::string& pKey) -> std::optional<int64_t> {
    auto value = Find(pKey);
    return value ? value->TryToInt64() : std::nullopt;
  };
  auto stringOf = [&](const std::string& pKey) -> std::optional<std::string> {
    auto value = Find(pKey);
    if (!value || !value->IsBasic()) return std::nullopt;
    return value->TryToString();
  };

  // 1. Players.
  for (const char* role : {"player", "recipient", "donor", "target", "rallyLeader"}) GeneratePlayerInputs(inputs, role);
  // 2. Rank, named in the style of the local player's own alliance.
  if (auto rank = int64Of("rank")) {
    // The index is set even when the rank's name cannot be found, as happens when the local
    // player's alliance is unknown.
    inputs["{rankIndex}"] = std::to_string(*rank);
    auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
    auto mine = alliance ? alliance->MyAllianceInfo() : nullptr;
    const auto allianceTable = gameData ? gameData->Alliance() : nullptr;
    if (mine && allianceTable) {
      const std::string rankText = allianceTable->GetRankTextID(mine->StyleId, static_cast<int32_t>(*rank));
      if (!rankText.empty()) inputs["{rankName}"] = GameText::Get(rankText);
    }
  }
  // 3, 4. Coordinates.
  if (auto origin = Dictionary("origin")) inputs["{originPos}"] = GenerateCoordinateText(*origin);
  if (auto coord = Dictionary("coord")) inputs["{targetPos}"] = GenerateCoordinateText(*coord);
  // 5. Mercenary (hero id first).
  auto heroId = int32Of("heroId");
  if (!heroId) heroId = int32Of("mercenaryId");
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  // The id is checked against the mercenary table first, because the package lookup returns a
  // reference and so cannot answer null.
  if (heroId && packages && mercenaries && mercenaries->GetMercenaryFromId(*heroId) != nullptr) {
    const auto& package = packages->GetFromMercenaryId(*heroId);
    // NameOf serves only as a test that the package has a name; the text shown is the colourised
    // one.
    if (NameOf(package)) inputs["{mercenaryName}"] = DisplayPackageDataExtensions::GetColorizedName(package);
  }
  // 6. Level.
  if (auto level = int32Of("level")) inputs["{mercLevel}"] = inputs["{level}"] = std::to_string(*level);
  // 7. Bundle.
  if (auto bundleId = stringOf("bundleId"); bundleId && packages && gameData->Bundles()) {
    if (const auto* bundle = gameData->Bundles()->GetBundleDefinitionData(*bundleId); bundle && bundle->BundleName) {
      if (auto name = NameOf(packages->GetFromBundleName(*bundle->BundleName))) inputs["{bundleName}"] = *name;
    }
  }
  // 8. Building.
  if (auto typeText = stringOf("buildingType")) {
    const auto buildings = gameData ? gameData->Building() : nullptr;
    // A type that is not a whole decimal number, such as "4x", skips the step.
    if (auto type = ParseDecimal(*typeText); type && buildings) {
      if (const auto* building = buildings->GetBuildingByType(*type); building && building->DisplayPackage) {
        GenerateTargetSubjectInputs(inputs, &*building->DisplayPackage);
      }
    }
  }
  // 9. Construction levels.
  if (UIModelContextBase* context = GetModel()) {
    auto body = context->GetContextInstanceData().AsRecord<network::servermessages::FeedItemContent>();
    if (auto* upgrade = dynamic_cast<const UpgradeCompleteFeedContent*>(body.get())) {
      // The event's level is the one before the upgrade: 4 gives "{targetLevel}" 5 and
      // "{prevLevel}" 4. Widening before the addition keeps the largest 32-bit level from
      // overflowing.
      inputs["{targetLevel}"] = std::to_string(static_cast<int64_t>(upgrade->Level) + 1);
      inputs["{prevLevel}"] = std::to_string(upgrade->Level);
    }
  }
  // 10. Zone.
  if (auto zoneId = int32Of("zoneId"); zoneId && gameData && gameData->SlotZone()) {
    if (const auto* zone = gameData->SlotZone()->GetZoneData(*zoneId); zone && zone->NameTextID) {
      // Replaces a "{targetName}" set by the building step.
      inputs["{targetName}"] = GameText::Get(*zone->NameTextID);
    }
  }
  // 11. Technology.
  if (auto researchId = int32Of("researchId"); researchId && gameData && gameData->Tech()) {
    if (const auto* tech = gameData->Tech()->GetTech(*researchId); tech && tech->DisplayPackage) {
      if (auto name = NameOf(*tech->DisplayPackage)) inputs["{techName}"] = *name;
    }
  }
  // 12. Units: the first entry's members, then its unit (or the damaged-unit display).
  if (auto units = Find("units"); units && units->AsList() && !units->AsList()->empty()) {
    if (const auto& first = units->AsList()->front().AsDictionary()) {
      // Member names become placeholders as they are: an integer amount of 1500 fills "{amount}"
      // with "1500" and "{#amount}" with the game's amount text. A member can replace an earlier
      // entry, so "level" here overrides the event's own "{level}".
      for (const auto& [key, value] : *first) {
        inputs["{" + key + "}"] = value.TryToString().value_or("");
        if (const int64_t* number = value.GetIf<int64_t>()) inputs["{#" + key + "}"] = GameText::GetAmountStringOf(*number);
      }
      const Value* unitType = Member(*first, "unitType");
      auto unitId = unitType ? unitType->TryToInt32() : std::nullopt;
      if (unitId && packages) {
        const auto unitTable = gameData->Unit();
        const auto* unit = unitTable ? unitTable->GetUnitDataById(*unitId) : nullptr;
        // An id the unit table does not know falls back to the package listed under obtainable
        // type 9 with the same id.
        const data::DisplayPackageData& package = unit != nullptr ? packages->GetFromUnitId(*unitId)
                                                                  : packages->GetFromObtainable(9, *unitId);
        GenerateTargetSubjectInputs(inputs, &package);
      }
    }
  }
  // 13. Resource tile.
  auto resourceType = int32Of("resourceType");
  auto resourceLevel = int32Of("resourceLevel");
  // Type and level together select the tile, so either one alone fills neither placeholder.
  if (resourceType && resourceLevel && gameData && gameData->MapTiles()) {
    if (auto tile = gameData->MapTiles()->GetResourceTileData(*resourceType, *resourceLevel); tile && tile->NameTextID) {
      inputs["{resourceName}"] = GameText::Get(*tile->NameTextID);
      inputs["{resourceLevel}"] = std::to_string(*resourceLevel);
    }
  }
  // 14. Obtainable list, formats by list position.
  if (auto obtainables = Dictionary("obtainables")) {
    struct Item {
      int32_t type, subType;
      int64_t amount;
    };
    // Collected first because the choice of format below needs the total. Entries with a
    // non-decimal key or an amount not stored as an integer are left out.
    std::vector<Item> items;
    for (const auto& [typeKey, inner] : *obtainables) {
      auto type = ParseDecimal(typeKey);
      const auto& subTypes = inner.AsDictionary();
      if (!type || !subTypes) continue;
      for (const auto& [subKey, amount] : *subTypes) {
        auto subType = ParseDecimal(subKey);
        const int64_t* value = amount.GetIf<int64_t>();
        if (subType && value) items.push_back({*type, *subType, *value});
      }
    }
    std::string list;
    for (size_t i = 0; i < items.size() && packages; ++i) {
      auto name = NameOf(packages->GetFromObtainable(items[i].type, items[i].subType));
      if (!name) continue;
      // The head test comes first, so a single item uses the head format. Two items use head and
      // tail; three use head, segment and tail.
      const char* format = i == 0                  ? "OBTAINABLE_LIST_HEAD_FORMAT"
                           : i + 1 == items.size() ? "OBTAINABLE_LIST_TAIL_FORMAT"
                                                   : "OBTAINABLE_LIST_SEGMENT_FORMAT";
      list += GameText::FormatGet(format, GameText::GetAmountStringOf(items[i].amount), *name);
    }
    // Written even when no item qualified, so the placeholder turns blank.
    inputs["{obtainableList}"] = list;
  }
  // 15. A player named by id only: the names arrive later.
  if (auto playerId = int64Of("playerId")) FetchUserProfile(*playerId, "player", pText, pInputs);
  // 16, 17. Alliance research.
  if (auto researchId = int32Of("allianceResearchId"); researchId && packages) {
    if (auto name = NameOf(packages->GetFromAllianceResearchId(*researchId))) inputs["{allianceResearchName}"] = *name;
  }
  if (auto level = int32Of("allianceResearchLevel")) inputs["{allianceResearchLevel}"] = std::to_string(*level);
  // 18. Alliance.
  if (auto alliance = Dictionary("alliance")) {
    if (auto name = StringMember(*alliance, "name")) inputs["{allianceName}"] = PlayerText(*name);
  }
  // 19. Leaderboard.
  if (auto board = Dictionary("leaderboard"); board && packages && gameData->Leaderboard()) {
    auto name = StringMember(*board, "name");
    // The board must carry an id as well as a name, although the lookup uses the name alone.
    if (name && Member(*board, "id") != nullptr) {
      const auto* leaderboard = gameData->Leaderboard()->GetStandaloneLeaderboard(*name);
      if (leaderboard != nullptr && leaderboard->Calendar) {
        // The display name comes from the package of the leaderboard's calendar, so a board
        // without a calendar fills nothing.
        if (auto text = NameOf(packages->GetFromName(*leaderboard->Calendar))) inputs["{leaderboardName}"] = *text;
      }
    }
  }
  // 20. Leaderboard rank.
  if (auto rank = int64Of("leaderboardRank")) inputs["{leaderboardRank}"] = GameText::GetAmountStringOf(*rank);
  // 21. Gift bar.
  if (auto giftbar = Dictionary("giftbar"); giftbar && packages && gameData->GiftBar()) {
    if (auto reference = StringMember(*giftbar, "giftbarReference")) {
      const auto* bar = gameData->GiftBar()->GetGiftBar(*reference);
      if (bar != nullptr && bar->Calendar) {
        if (auto text = NameOf(packages->GetFromName(*bar->Calendar))) inputs["{giftbarName}"] = *text;
      }
    }
  }
  // 22. Gift bar points.
  if (auto points = int64Of("pointThreshold")) inputs["{giftbarPoints}"] = GameText::GetAmountStringOf(*points);
  // From here on a profile answer may set the label's text itself.
  isInMainWildCardGeneration = false;
}

void UIFeedLabelView::FetchUserProfile(int64_t pUserID, const std::string& pID, const std::string& pText,
                                       const std::shared_ptr<Inputs>& pInputs) {
  // The three entries are blanked at once, so the text shown while waiting has gaps and not raw
  // placeholders. This also replaces what GeneratePlayerInputs wrote for the same role.
  const std::string userKey = "{" + pID + "UserName}", nameKey = "{" + pID + "AllianceName}",
                    tagKey = "{" + pID + "AllianceTag}";
  (*pInputs)[userKey] = (*pInputs)[nameKey] = (*pInputs)[tagKey] = "";
  // Without a profile service or a task the blanks stay for good.
  const auto task = profiles ? profiles->GetPlayerProfile(pUserID, false) : nullptr;
  if (!task) return;
  // The request can outlive the label, so the callback holds a weak token. It must test the token
  // before the generation, because reading the generation already touches the label.
  const std::weak_ptr<int> alive = life.token;
  const uint64_t askedFor = generation;
  task->ThenRunInMainThread([this, alive, askedFor, pID, pText, pInputs](const std::optional<PlayerProfileData>& pProfile) {
    // An answer for a label gone or since given another value is dropped.
    if (alive.expired() || askedFor != generation || !pProfile) return;
    OnFetchUserProfile(*pProfile, pID, pText, pInputs);
  });
}

// Replaces only this player's three entries; the others in the shared map were filled by the main
// pass, so the whole text can be built again. A player without an alliance gets blanks.
void UIFeedLabelView::OnFetchUserProfile(const PlayerProfileData& pResult, const std::string& pID,
                                         const std::string& pText, const std::shared_ptr<Inputs>& pInputs) {
  (*pInputs)["{" + pID + "UserName}"] = Colored(PlayerText(pResult.Name));
  (*pInputs)["{" + pID + "AllianceName}"] = pResult.Alliance ? PlayerText(pResult.Alliance->Name) : "";
  (*pInputs)["{" + pID + "AllianceTag}"] = pResult.Alliance ? Colored("[" + PlayerText(pResult.Alliance->Tag) + "]") : "";
  LateUpdateText(pText, *pInputs);
}

void UIFeedLabelView::LateUpdateText(const std::string& pText, const Inputs& pWildCardInputs) {
  // During the main pass the map is still incomplete, and the caller sets the text once it is
  // filled.
  if (isInMainWildCardGeneration) return;
  // Uses the same substitution and format as the main path, so a late answer changes only the
  // player's parts of the text.
  SetText(ApplyFormat(GameText::GetSubstitution(pText, pWildCardInputs)));
}

}  // namespace vyk::quillon::feed
