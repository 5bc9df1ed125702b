/*
 * Turns the quest JSON text into four vectors of records and one index by id across them. Create
 * parses the text and reads the four arrays; ReadBase fills the fields both quest kinds share, and
 * the two ReadJson overloads add those of their own kind. The constructor then takes over the
 * vectors and enters their elements through Add. The index holds pointers into these vectors, so
 * they must be in their final place before the first Add and must not change size afterwards.
 */
#include "data/core/QuestGameData.h"

#include <charconv>
#include <map>
#include <string>

#include <fmt/format.h>

#include "core/JsonHelpers.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

namespace data {

namespace {

// The range is tested on the plain integer before the cast, so an outside value never becomes an
// Enum. With pLast 3, both 0 and 3 pass, while -1 and 4 throw. The test relies on the enumerators
// filling 0 to pLast without gaps and on the caller passing the highest one.
template <class Enum>
Enum EnumIn(int32_t pValue, int32_t pLast, const char* pWhat) {
  if (pValue < 0 || pValue > pLast) {
    throw library::JsonSettingsError(fmt::format("{} {} is not one of 0 to {}", pWhat, pValue, pLast));
  }
  return static_cast<Enum>(pValue);
}

void ReadBase(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, QuestData& pQuest) {
  pContext.ReadMember(pIn, "ID", pQuest.ID);
  // The local starts from the record's present value, so the quest keeps that value if the read
  // leaves the local alone. The bound below is the number of VIP: an enumerator placed after it is
  // refused until the bound follows.
  int32_t type = static_cast<int32_t>(pQuest.Type);
  pContext.ReadMember(pIn, "QuestType", type);
  pQuest.Type = EnumIn<QuestType>(type, static_cast<int32_t>(QuestType::VIP), "the quest type");
  pContext.ReadMember(pIn, "LocalizedName", pQuest.LocalizedName);
  pContext.ReadMember(pIn, "LocalizedDesc", pQuest.LocalizedDesc);
  std::optional<std::string> required;
  pContext.ReadMember(pIn, "RequiredReference", required);
  if (required && !required->empty()) pQuest.RequiredReference = std::move(required);
  std::map<std::string, int64_t> resources;
  pContext.ReadMember(pIn, "ResourceRewards", resources);
  for (const auto& [key, amount] : resources) {
    int32_t resource = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), resource);
    // from_chars stops at the first character it cannot use, so its end has to be checked as well:
    // "12x" yields 12 without an error but leaves end at the x and is refused. A number too large
    // for 32 bits shows up in error instead.
    if (error != std::errc() || end != key.data() + key.size() || key.empty()) {
      throw library::JsonSettingsError("the resource type \"" + key + "\" is not a whole number");
    }
    // "2" and "02" name one resource: a second reward of it fails the quest, as in the book.
    AddUnique(pQuest.ResourceRewards, resource, amount, "QuestData rewards");
  }
  pContext.ReadMember(pIn, "ItemRewards", pQuest.ItemRewards);
}

}  // namespace

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, EmpireQuestData& pQuest) {
  ReadBase(pContext, pIn, pQuest);
  pContext.ReadMember(pIn, "Priority", pQuest.Priority);
  pContext.ReadMember(pIn, "RequirementType", pQuest.RequirementType);
  pContext.ReadMember(pIn, "RequirementCount", pQuest.RequirementCount);
  pContext.ReadMember(pIn, "RequirementQualifier1", pQuest.RequirementQualifier1);
  pContext.ReadMember(pIn, "RequirementQualifier2", pQuest.RequirementQualifier2);
  pContext.ReadMember(pIn, "UiGroup", pQuest.UiGroup);
  pContext.ReadMember(pIn, "UiGroupInternalOrder", pQuest.UiGroupInternalOrder);
}

void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, TimerQuestData& pQuest) {
  ReadBase(pContext, pIn, pQuest);
  int32_t rarity = static_cast<int32_t>(pQuest.QuestRarity);
  pContext.ReadMember(pIn, "QuestRarity", rarity);
  pQuest.QuestRarity = EnumIn<QuestRarityType>(rarity, static_cast<int32_t>(QuestRarityType::Legendary), "the rarity");
  pContext.ReadMember(pIn, "QuestWeighting", pQuest.QuestWeighting);
  pContext.ReadMember(pIn, "DurationSeconds", pQuest.DurationSeconds);
}

}  // namespace data

QuestGameData::QuestGameData(std::vector<data::EmpireQuestData> pEmpireQuests,
                             std::vector<data::TimerQuestData> pAllianceQuests,
                             std::vector<data::TimerQuestData> pVIPQuests,
                             std::vector<data::TimerQuestData> pDailyQuests)
    : empireQuests(std::move(pEmpireQuests)),
      allianceQuests(std::move(pAllianceQuests)),
      vipQuests(std::move(pVIPQuests)),
      dailyQuests(std::move(pDailyQuests)) {
  for (const auto& quest : empireQuests) Add(quest, &quest, nullptr);
  // Both loops bind the quests by reference because Add stores their addresses; a loop variable
  // held by value would leave dangling pointers in the index.
  for (const auto* family : {&allianceQuests, &vipQuests, &dailyQuests}) {
    for (const auto& quest : *family) Add(quest, nullptr, &quest);
  }
}

// One of pEmpire and pTimed is null and the other points to the same quest as pQuest. The typed
// GetQuestData returns the pointer of the kind asked for, so a quest of the other kind comes back
// as null without a cast.
void QuestGameData::Add(const data::QuestData& pQuest, const data::EmpireQuestData* pEmpire,
                        const data::TimerQuestData* pTimed) {
  AddUnique(questDictionary, pQuest.ID, Entry{&pQuest, pEmpire, pTimed}, "QuestsData");
}

std::shared_ptr<const QuestGameData> QuestGameData::Create(std::string_view pJsonData) {
  std::vector<data::EmpireQuestData> empire;
  std::vector<data::TimerQuestData> alliance, vip, daily;
  try {
    const auto document = library::BoundedJson::Parse(pJsonData);
    // Valid JSON of another shape, such as [] or 5, gets through the parser but has no members to
    // read, so it is refused here.
    if (!document.is_object()) throw library::JsonSettingsError("the text is not an object");
    library::JsonContext context(library::JsonHelpers::DefaultSerializationHelper().Settings());
    context.ReadMember(document, "empireQuests", empire);
    context.ReadMember(document, "allianceQuests", alliance);
    context.ReadMember(document, "vipQuests", vip);
    context.ReadMember(document, "dailyQuests", daily);
  } catch (const std::exception& failure) {
    // Failures of the parser, of EnumIn and of ReadBase all become one exception type here. The
    // index is built after this block, so an error about a repeated id leaves without this prefix.
    throw GameDataLoadError(std::string("QuestsData: ") + failure.what());
  }
  return std::make_shared<const QuestGameData>(std::move(empire), std::move(alliance), std::move(vip),
                                               std::move(daily));
}

// The pointer leads into one of the book's own vectors, so the caller must keep the book alive
// while using it.
const data::QuestData* QuestGameData::GetQuestData(int32_t pID) const {
  auto found = questDictionary.find(pID);
  return found == questDictionary.end() ? nullptr : found->second.quest;
}

// Amounts of one type are not added up: {2, 100} followed by {2, 50} fails at the second entry
// rather than giving 150.
data::Map<int32_t, int64_t> QuestGameData::ResourceRewardsOf(const std::vector<data::ResourceAmount>& pRewards) {
  data::Map<int32_t, int64_t> rewards;
  for (const auto& reward : pRewards) AddUnique(rewards, reward.ResourceType, reward.Amount, "QuestData rewards");
  return rewards;
}

}  // namespace vyk::quillon
