/*
 * Finds condition sets by name, builds their description texts and judges some conditions from a
 * context map. Look-ups hand out pointers that share ownership of the whole storage, so a result
 * stays valid even after the table object is gone. The description and evaluation functions are
 * static and need no table object; descriptions share one placeholder map, which the next one
 * built overwrites.
 */
#include "data/core/ConditionGameData.h"

#include "records/ProbabilityTreeDataStorage.h"
#include "data/core/TableCreation.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {

library::OrderedMap<std::string, std::string>& Placeholders() {
  static library::OrderedMap<std::string, std::string> map;
  return map;
}

// The value under a key of a string-keyed map, or nothing.
const library::Value* Find(const library::ValueDictionary& pMap, const std::string& pKey) {
  auto found = pMap.find(pKey);
  return found == pMap.end() ? nullptr : &found->second;
}

// The listed entries of a key that are OwnedConditionEntry records.
std::vector<std::shared_ptr<OwnedConditionEntry>> EntriesOf(const library::ValueDictionary& pMap, const std::string& pKey) {
  std::vector<std::shared_ptr<OwnedConditionEntry>> entries;
  const library::Value* listed = Find(pMap, pKey);
  // An absent key and a value that is not a list both mean no entries, so a count made from them
  // stays 0.
  if (listed == nullptr || !listed->AsList()) return entries;
  for (const auto& item : *listed->AsList()) {
    if (auto entry = item.AsRecord<OwnedConditionEntry>()) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::shared_ptr<const ConditionGameData> ConditionGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const ConditionGameData>(DecodeRoot<data::ConditionDataStorage>(pBinaryData));
}

std::shared_ptr<const data::ConditionData> ConditionGameData::GetConditionData(std::string_view pReference) const {
  if (pReference.empty() || !storage) return nullptr;
  auto found = storage->conditionsByRef.find(pReference);
  if (found == storage->conditionsByRef.end() || !found->second) return nullptr;
  // The two-argument form points at the set while counting as an owner of the storage, so the set
  // is not copied.
  return std::shared_ptr<const data::ConditionData>(storage, &*found->second);
}

std::shared_ptr<const std::vector<data::Condition>> ConditionGameData::GetConditions(
    std::string_view pConditionReference) const {
  auto set = GetConditionData(pConditionReference);
  if (!set) return nullptr;
  if (!set->conditions) return std::make_shared<const std::vector<data::Condition>>();
  return std::shared_ptr<const std::vector<data::Condition>>(set, &*set->conditions);
}

const library::OrderedMap<std::string, std::string>& ConditionGameData::AuxiliarDictionary() { return Placeholders(); }

std::string ConditionGameData::GetLocalizedDescription(const data::ConditionData& pSet) {
  const std::string id = pSet.DisplayPackage ? pSet.DisplayPackage->Get("LocDescriptionReference") : std::string();
  if (id.empty() || !GameText::HasID(id)) {
    // This return comes before the clear, so AuxiliarDictionary still shows the placeholders of
    // the last description that was built.
    return "Condition: [" + pSet.Reference.value_or("") + "] has a bad LocDescription: [" + id + "]";
  }
  auto& placeholders = Placeholders();
  placeholders.clear();
  if (pSet.conditions) {
    size_t position = 0;
    for (const auto& condition : *pSet.conditions) {
      // Numbering starts at 1: with values 5 and 10, {Value1} and {Value} carry the first amount
      // and {Value2} the second.
      ++position;
      const std::string value = GameText::GetAmountStringOf(static_cast<double>(condition.Value));
      const std::string operation = GameText::Get(condition.ValueOperation.value_or(""), true);
      placeholders.insert_or_assign("{Value" + std::to_string(position) + "}", value);
      placeholders.insert_or_assign("{Operation" + std::to_string(position) + "}", operation);
      if (position == 1) {
        placeholders.insert_or_assign("{Value}", value);
        placeholders.insert_or_assign("{Operation}", operation);
      }
    }
  }
  return GameText::GetSubstitution(id, placeholders);
}

bool ConditionGameData::ClientEvaluate(const data::Condition& pCondition, const library::Value& pContext) {
  const auto& map = pContext.AsDictionary();
  if (!map || !pCondition.Type) return true;
  float calculated = 0;
  if (*pCondition.Type == "MatchEndResult") {
    const library::Value* result = Find(*map, "victoryResult");
    if (result == nullptr) return true;
    const auto code = result->TryToInt32();
    if (!code) return true;
    calculated = static_cast<float>(*code);
  } else if (*pCondition.Type == "PlayerOwnedRelative") {
    // Only the key's presence is tested here, and for every subtype: a MarchlessMission condition
    // also passes uncounted when "Mercenaries" is absent.
    if (Find(*map, "Mercenaries") == nullptr) return true;
    std::shared_ptr<data::ProbabilityTreeData> node;
    if (const library::Value* current = Find(*map, "ProbabilityData")) node = current->AsRecord<data::ProbabilityTreeData>();
    const std::string reference = node && node->Reference ? *node->Reference : std::string();
    const std::string subType = pCondition.SubType.value_or("");
    // Without a node, or with an unknown subtype, the count stays 0 and is still compared, unlike
    // an unknown type, which passes outright.
    int32_t count = 0;
    if (node && subType == "Mercenary") {
      for (const auto& mercenary : EntriesOf(*map, "Mercenaries")) count += mercenary->Reference == reference ? 1 : 0;
    } else if (node && subType == "Gear") {
      for (const auto& mercenary : EntriesOf(*map, "Mercenaries")) {
        // Every matching piece counts, so a mercenary wearing the same gear reference twice adds
        // 2.
        for (const auto& gear : mercenary->EquippedGearReferences) count += gear == reference ? 1 : 0;
      }
    } else if (node && subType == "MarchlessMission") {
      for (const auto& mission : EntriesOf(*map, "Missions")) count += mission->Reference == reference ? 1 : 0;
    }
    // For the Mercenary subtype, entries with references A, B and A under a node with reference A
    // give 2, so Evaluate receives 2.0.
    calculated = static_cast<float>(count);
  } else {
    return true;
  }
  return pCondition.Evaluate(calculated);
}

}  // namespace vyk::quillon
