/*
 * Turns feed item JSON bodies into typed content objects and writes their members back to JSON. A
 * static table maps category numbers and class names to makers; the converter picks a maker by the
 * body's category, and the new object then fills its own members through the virtual ReadMembers.
 * Server bodies enter through ReadServerBody, which checks the form of the category before it
 * hands over to ReadJson. ReadMembers and WriteMembers of a class use the same literal keys, so a
 * key renamed in one half must be renamed in the other or stored contents stop loading that
 * member.
 */
#include "social/feed/FeedItemContents.h"

#include <functional>
#include <limits>
#include <unordered_map>

#include "net/JsonWriter.h"
#include "social/feed/ChatTextFilter.h"

namespace vyk::quillon::feed {

namespace {

using network::FindMember;
using network::JsonTraits;

// A key that is not found leaves the field untouched, so on a new content the default from the
// class declaration stays.
template <class T>
void Read(const Json& pBody, const char* pKey, T& pField) {
  if (const Json* value = FindMember(pBody, pKey)) JsonTraits<T>::Read(*value, pField);
}

// JsonTraits writes text through a JsonWriter rather than a Json value, so the text is parsed back
// before it is put under the key.
template <class T>
void Write(Json& pOut, const char* pKey, const T& pField) {
  std::string text;
  network::JsonWriter writer(text);
  JsonTraits<T>::Write(pField, writer);
  pOut[pKey] = Json::parse(text);
}

using Maker = std::function<std::shared_ptr<FeedItemContent>()>;

// The maker captures nothing and allocates on each call, so two contents never share an object.
template <class T>
Maker Make() {
  return [] { return std::make_shared<T>(); };
}

// The converter's table: the content class of every category a class serves (and every class by
// name, for the stored events), built from the content classes in their declared order.
struct Tables {
  // Keyed by the enum's value as int32_t, the form in which CategoryOf delivers a body's category.
  std::unordered_map<int32_t, Maker> byCategory;
  std::unordered_map<std::string, Maker> byName;
};

// The function-local static is built on the first call, once even with several threads, and is
// const afterwards, so lookups need no lock.
const Tables& feedItemContentTypes() {
  static const Tables tables = [] {
    using C = FeedEventCategory;
    Tables made;
    // The maker is run once here just to ask an instance for its class name. emplace does not
    // overwrite: if two rows named the same category, the earlier row would keep it and the later
    // one would be ignored without an error.
    const auto add = [&made](Maker pMaker, std::initializer_list<C> pCategories) {
      made.byName.emplace(pMaker()->ContentClassName(), pMaker);
      for (C category : pCategories) made.byCategory.emplace(static_cast<int32_t>(category), pMaker);
    };
    add(Make<GenericChatFeedContent>(), {C::RealmChatMessage, C::AllianceChatMessage});
    add(Make<PersonalChatFeedContent>(), {C::PersonalChatMessage});
    add(Make<BattleReportFeedContent>(), {C::PlayerBattleReport, C::AllianceBattleReport});
    add(Make<SharedBattleReportFeedContent>(),
        {C::PlayerSharedBattleReport, C::AllianceSharedBattleReport, C::RealmSharedBattleReport});
    add(Make<AllianceCreatedFeedContent>(), {C::AllianceCreated});
    // A body whose category is None therefore becomes a UnitAddedFeedContent, not the base
    // content.
    add(Make<UnitAddedFeedContent>(), {C::None});
    add(Make<UnitCompleteFeedContent>(), {C::UnitComplete});
    add(Make<RepairCompleteFeedContent>(), {C::RepairComplete});
    add(Make<UpgradeCompleteFeedContent>(), {C::ConstructionComplete});
    add(Make<UnlockZoneCompleteFeedContent>(), {C::UnlockZoneComplete});
    add(Make<DestroyCompleteFeedContent>(), {C::DeconstructionComplete});
    // Listed by name only; by category the base class is the fallback in CreateFeedItemContent.
    add(Make<FeedItemContent>(), {});
    return made;
  }();
  return tables;
}

}  // namespace

void GenericChatFeedContent::ReadMembers(const Json& pBody) {
  Read(pBody, "message", Message);
  // Another player's text: only clamped size tags stay live (received and stored alike).
  Message = ChatTextFilter::CleanReceived(Message);
  Read(pBody, "player", Player);
  Read(pBody, "isFromAnotherFeed", IsFromAnotherFeed);
}
void GenericChatFeedContent::WriteMembers(Json& pOut) const {
  Write(pOut, "message", Message);
  Write(pOut, "player", Player);
  Write(pOut, "isFromAnotherFeed", IsFromAnotherFeed);
}

void PersonalChatFeedContent::ReadMembers(const Json& pBody) {
  // The base call also brings the cleaning of the message text; without it the text, sender and
  // flag would keep their defaults.
  GenericChatFeedContent::ReadMembers(pBody);
  Read(pBody, "target", Target);
}
void PersonalChatFeedContent::WriteMembers(Json& pOut) const {
  GenericChatFeedContent::WriteMembers(pOut);
  Write(pOut, "target", Target);
}

void BattleReportFeedContent::ReadMembers(const Json& pBody) {
  Read(pBody, "attacker", Attacker);
  Read(pBody, "defender", Defender);
  Read(pBody, "battleId", BattleId);
  Read(pBody, "victor", Victor);
  // An absent key leaves Victors without a value, which differs from a present but empty list.
  Read(pBody, "victors", Victors);
  Read(pBody, "attackerPowerLoss", AttackerPowerLoss);
  Read(pBody, "defenderPowerLoss", DefenderPowerLoss);
}
void BattleReportFeedContent::WriteMembers(Json& pOut) const {
  Write(pOut, "attacker", Attacker);
  Write(pOut, "defender", Defender);
  Write(pOut, "battleId", BattleId);
  Write(pOut, "victor", Victor);
  Write(pOut, "victors", Victors);
  Write(pOut, "attackerPowerLoss", AttackerPowerLoss);
  Write(pOut, "defenderPowerLoss", DefenderPowerLoss);
}

void SharedBattleReportFeedContent::ReadMembers(const Json& pBody) {
  BattleReportFeedContent::ReadMembers(pBody);
  Read(pBody, "player", Player);
  Read(pBody, "comment", Comment);
  // Another player's text, cleaned as a received chat line is.
  Comment = ChatTextFilter::CleanReceived(Comment);
}
void SharedBattleReportFeedContent::WriteMembers(Json& pOut) const {
  BattleReportFeedContent::WriteMembers(pOut);
  Write(pOut, "player", Player);
  Write(pOut, "comment", Comment);
}

void AllianceCreatedFeedContent::ReadMembers(const Json& pBody) {
  Read(pBody, "player", Player);
  Read(pBody, "name", Name);
  Read(pBody, "tag", Tag);
}
void AllianceCreatedFeedContent::WriteMembers(Json& pOut) const {
  Write(pOut, "player", Player);
  Write(pOut, "name", Name);
  Write(pOut, "tag", Tag);
}

// UnitCompleteFeedContent and RepairCompleteFeedContent inherit this pair, so a key changed here
// changes for them as well.
void UnitAddedFeedContent::ReadMembers(const Json& pBody) { Read(pBody, "units", Units); }
void UnitAddedFeedContent::WriteMembers(Json& pOut) const { Write(pOut, "units", Units); }
int32_t UnitAddedFeedContent::GetFirstUnitTypeID() const {
  return Units && !Units->empty() ? Units->front().UnitType : 0;
}
// Sums the platoons whatever their unit types: quantities 5 and 7 give 12. No list, or an empty
// one, gives 0.
int64_t UnitAddedFeedContent::GetAmount() const {
  int64_t amount = 0;
  if (Units) {
    for (const auto& platoon : *Units) amount += platoon.Quantity;
  }
  return amount;
}

void UpgradeCompleteFeedContent::ReadMembers(const Json& pBody) {
  Read(pBody, "buildingType", BuildingType);
  Read(pBody, "level", Level);
}
void UpgradeCompleteFeedContent::WriteMembers(Json& pOut) const {
  Write(pOut, "buildingType", BuildingType);
  Write(pOut, "level", Level);
}

void UnlockZoneCompleteFeedContent::ReadMembers(const Json& pBody) { Read(pBody, "zoneId", ZoneId); }
void UnlockZoneCompleteFeedContent::WriteMembers(Json& pOut) const { Write(pOut, "zoneId", ZoneId); }

void DestroyCompleteFeedContent::ReadMembers(const Json& pBody) { Read(pBody, "buildingType", BuildingType); }
void DestroyCompleteFeedContent::WriteMembers(Json& pOut) const { Write(pOut, "buildingType", BuildingType); }

// The result is never null, so ReadJson can use it unchecked; CreateByClassName makes no such
// promise.
std::shared_ptr<FeedItemContent> FeedItemContentJsonConverter::CreateFeedItemContent(int32_t pId) {
  const auto& table = feedItemContentTypes().byCategory;
  auto it = table.find(pId);
  return it == table.end() ? std::make_shared<FeedItemContent>() : it->second();
}

std::shared_ptr<FeedItemContent> FeedItemContentJsonConverter::CreateByClassName(const std::string& pName) {
  const auto& table = feedItemContentTypes().byName;
  auto it = table.find(pName);
  return it == table.end() ? nullptr : it->second();
}

std::shared_ptr<FeedItemContent> FeedItemContentJsonConverter::ReadJson(const Json& pBody) {
  if (!pBody.is_object()) {
    throw network::JsonContractError("Cannot read " + network::DescribeJsonValue(pBody) + " as a feed item body.");
  }
  const int32_t category = FeedItemContent::CategoryOf(pBody);
  auto content = CreateFeedItemContent(category);
  // Virtual call: the class picked by the category reads its own keys. If it throws, the
  // half-filled content is dropped and no caller sees it.
  content->ReadMembers(pBody);
  // The number is kept even when no class serves it, so a base content still tells which category
  // it came with.
  content->Category = category;
  content->RawData = pBody;
  return content;
}

std::shared_ptr<FeedItemContent> FeedItemContentJsonConverter::ReadServerBody(const Json& pBody) {
  if (!pBody.is_object()) {
    throw network::JsonContractError("Cannot read " + network::DescribeJsonValue(pBody) + " as a feed item body.");
  }
  // The class follows the body's own "category": a 32-bit integer, or a text (a text that is no
  // number counts as 0). A body without one, or with one of another kind, is no feed body.
  const auto declared = pBody.find("category");
  if (declared == pBody.end()) throw network::JsonContractError("A feed item body has no \"category\".");
  if (declared->is_number_integer()) {
    // An unsigned value is compared as uint64_t because as int64_t a huge one could turn negative:
    // 18446744073709551615 would become -1 and pass. 2147483647 fits, 2147483648 does not.
    const bool fits = declared->is_number_unsigned()
                          ? declared->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : declared->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                declared->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw network::JsonContractError("A feed item body's \"category\" is not a 32-bit number.");
  } else if (!declared->is_string()) {
    throw network::JsonContractError("Cannot read " + network::DescribeJsonValue(*declared) +
                                     " as a feed item body's \"category\".");
  }
  return ReadJson(pBody);
}

// The factory is a pointer to a static function, so no converter object has to stay alive.
// FeedManager calls this in its constructor.
void FeedItemContentJsonConverter::Install() { FeedItemContent::SetContentFactory(&ReadServerBody); }

}  // namespace vyk::quillon::feed
