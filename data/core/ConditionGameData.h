#pragma once
// ConditionGameData: the table of condition sets ("Conditions.bytes"), by set name. Records
// elsewhere gate things by a set's name; the verdict of a set comes from the shared script
// condition module through the condition evaluator (logic/conditions/ConditionEvaluator.h).
// This table holds the sets themselves, their description texts and the one client-side rule
// global scripts may call (ClientEvaluate).
//
// Guarantees:
//   - Look-ups never throw: a null, empty or unknown name answers null.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode;
//     the loader keeps the previous table then.
//   - ClientEvaluate passes wherever its data is missing: no map, no key, no type, a kind of
//     test it does not know, a value under "victoryResult" that is no number. List entries that
//     are not OwnedConditionEntry records are not counted.
//   - GetLocalizedDescription fills one class-wide placeholder map (cleared first at each call),
//     so two descriptions are never built at once; it never throws for a set without a
//     display package (the bad-description text then).
//
// Built on a loader pool thread; read on the main thread only; nothing changes after Create.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Value.h"
#include "records/ConditionDataStorage.h"

namespace vyk::quillon {

// One entry that "PlayerOwnedRelative" counts: the reference of its table row (a mercenary's
// or a mission's) and, for a mercenary, the references of the gear rows it wears. Listed as
// records under "Mercenaries" or "Missions" of a ClientEvaluate context.
struct OwnedConditionEntry {
  std::string Reference;
  std::vector<std::string> EquippedGearReferences;
};

class ConditionGameData {
 public:
  explicit ConditionGameData(std::shared_ptr<const data::ConditionDataStorage> pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const ConditionGameData> Create(const std::string& pBinaryData);

  // The decoded storage; null when the file held something else.
  const std::shared_ptr<const data::ConditionDataStorage>& Storage() const { return storage; }
  // The condition sets the table holds (the load summary counts them).
  size_t RowCount() const { return storage ? storage->conditionsByRef.size() : 0; }

  // The set of that name; null for a null or empty name and for an unknown one. The pointer
  // shares the table's lifetime.
  std::shared_ptr<const data::ConditionData> GetConditionData(std::string_view pReference) const;
  // The set's conditions in table order; null when the set is unknown (empty for a set without).
  std::shared_ptr<const std::vector<data::Condition>> GetConditions(std::string_view pConditionReference) const;

  // The set's description: the text under its display package's "LocDescriptionReference" with
  // "{ValueN}" / "{OperationN}" (and "{Value}" / "{Operation}" for the first condition) put in.
  static std::string GetLocalizedDescription(const data::ConditionData& pSet);
  // The class-wide placeholder map the last description was built with.
  static const library::OrderedMap<std::string, std::string>& AuxiliarDictionary();

  // The client-side rule: a number computed from a string-keyed map context, compared with
  // Condition::Evaluate. Kinds: "MatchEndResult" (the integer under "victoryResult") and
  // "PlayerOwnedRelative" (how many listed entries match the reference of the probability tree
  // node under "ProbabilityData", a record of data::ProbabilityTreeData).
  static bool ClientEvaluate(const data::Condition& pCondition, const library::Value& pContext);

 private:
  std::shared_ptr<const data::ConditionDataStorage> storage;
};

}  // namespace vyk::quillon
