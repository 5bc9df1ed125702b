/*
 * Reads the mercenary tables in one pass and joins them by reference into the inherited record,
 * which both serializers then encode. Populate first gathers levels, skills, gear slots,
 * acquisitions and default gear into maps, because the mercenary loop looks each of them up by
 * reference. Parties come last and depend only on the probability trees. Faults are handled in
 * three ways: some are only logged, some are collected and raised together at the end, and some
 * throw at the row where they occur.
 */
#include "tools/import/importers/MercenaryJSONData.h"

#include <algorithm>
#include <map>

#include "codec/tables/TableCodec.h"
#include "records/EnumerationNames.h"
#include "records/MercenaryPartyLimits.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

// One row of an unlock cost list, as written.
struct UnlockCost {
  std::string type;
  // May hold RELATIVE_SUBTYPE, which is kept as written here and resolved only when a skill uses
  // the list, since skills of different mercenaries can name the same list.
  std::string subType;
  int64_t amount = 0;
};

// A tree counts as known when its reference stands in the branches table. Loot trees and both
// trees of a party row go through this check.
bool IsTree(CSVDataBag& pDataBag, const std::string& pTree) {
  return pDataBag.ProbabilityBranches().CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, pTree, false);
}

}  // namespace

// Fills the inherited members by adding to them and clears nothing first, so a second call on the
// same object would add every mercenary and party member again.
void MercenaryJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors errors;

  // 1. Levels.
  const CSVData& progression = pDataBag.MercenaryProgression();
  for (int32_t row = 1; row < progression.height(); ++row) {
    const std::string reference = progression.GetCell(COLUMN_REFERENCE, row);
    // Levels are keyed by the hash of the reference, not its text, so the lookup in step 6 must
    // hash the progression reference the same way. The first row of a progression creates its
    // level map.
    auto& levels = levelDataByProgressionId.try_emplace(CSVToJSONUtil::GetStringHash(reference)).first->second;
    if (!levels) levels.emplace();
    const std::string condition = progression.GetCell(COLUMN_CONDITION, row);
    // The check comes before the test for a repeated level, so conditions of ignored rows are
    // reported too. The row is still imported with its condition as written.
    if (!condition.empty() && !ConditionJSONData::Exists(pDataBag, condition)) {
      ImportLog::Error(progression
                           .Fault(COLUMN_CONDITION, row,
                                  "Gear [" + reference + "] Error. Invalid <b>Condition</b> data: [" + condition +
                                      "] does not exist",
                                  CellExpectation::ConditionReference)
                           .what());
    }
    const int32_t level = progression.GetCellAsInt(COLUMN_LEVEL, row);
    // Rows for levels 1, 2 and 2 keep the first two. The third is left before its experience and
    // troop limit are read, so a bad number there goes unnoticed.
    if (levels->contains(level)) continue;
    MercenaryLevelData data;
    data.expForNextLevel = progression.GetCellAsLong(COLUMN_EXPFORNEXTLEVEL, row);
    data.troopLimit = progression.GetCellAsLong(COLUMN_TROOPLIMIT, row);
    data.condition = condition;
    levels->try_emplace(level, std::move(data));
  }

  // 2. Display packages.
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.MercenaryDisplayPackage());

  // 3. Skills, with their unlock costs.
  Map<std::string, std::vector<UnlockCost>> costLists;
  const CSVData& costs = pDataBag.MercenaryUnlockCost();
  for (int32_t row = 1; row < costs.height(); ++row) {
    // The list is created by the first row that names it, and later rows append to it, so costs
    // keep their row order.
    costLists[costs.GetCell(COLUMN_REFERENCE, row)].push_back(
        {costs.GetCell(COLUMN_TYPE, row), costs.GetCell(COLUMN_SUBTYPE, row), costs.GetCellAsLong(COLUMN_AMOUNT, row)});
  }
  Map<std::string, std::vector<MercenarySkillData>> skillsByMercenary;
  const CSVData& skills = pDataBag.MercenarySkills();
  const CSVData& skillTable = pDataBag.Skills();
  for (int32_t row = 1; skills.height() >= 2 && row < skills.height(); ++row) {
    const std::string mercenary = skills.GetCell(COLUMN_MERCREF, row);
    // This reference stays in use until the push at the end of the loop body, so nothing may be
    // inserted into skillsByMercenary in between.
    auto& list = skillsByMercenary[mercenary];
    MercenarySkillData skill;
    skill.LevelUnlocked = skills.GetCellAsInt(COLUMN_UNLOCK_LEVEL, row);
    const std::string skillReference = skills.GetCell(COLUMN_SKILLREF, row);
    // An unknown skill is collected and the row carries on, so its condition is still checked in
    // the same run.
    if (!skillTable.CellExistsUnderHeader(COLUMN_REFERENCE, skillReference, false)) {
      errors.Add("[" + mercenary + "] has a bad skill reference, does not exist: [" + skillReference + "]", skills,
                 COLUMN_SKILLREF, row, "the Reference of a skill");
    }
    skill.SkillId = CSVToJSONUtil::GetStringHash(skillReference);
    const std::string costReference = skills.GetCell(COLUMN_UNLOCK_COST_REF, row);
    // An empty reference, or one that finds no list, leaves the skill without unlock costs and
    // reports nothing. The name list means the cost list only inside this if; after it, it is the
    // mercenary's skill list again.
    if (const auto list = costLists.find(costReference); !costReference.empty() && list != costLists.end()) {
      for (const UnlockCost& cost : list->second) {
        // For a skill of mercenary A, a cost with the subtype "Relative" becomes an obtainable for
        // A, and the same cost list used by B yields one for B. Other subtypes pass through
        // unchanged.
        skill.unlockCost.push_back(pDataBag.GenerateObtainable(
            cost.type, cost.subType == RELATIVE_SUBTYPE ? mercenary : cost.subType, cost.amount));
      }
    }
    const std::string npcCondition = skills.GetCell(COLUMN_NPCUNLOCKCONDITION, row);
    if (!npcCondition.empty() && !ConditionJSONData::Exists(pDataBag, npcCondition)) {
      throw skills.Fault(COLUMN_NPCUNLOCKCONDITION, row,
                         "Mercenary SKill Loadout [" + mercenary + "] Error. Invalid <b>Condition</b> data: [" +
                             npcCondition + "] does not exist",
                         CellExpectation::ConditionReference);
    }
    skill.NPCUnlockCondition = npcCondition;
    list.push_back(std::move(skill));
  }

  // 4. Gear loadouts.
  Map<std::string, std::vector<MercenaryGearSlotData>> loadouts;
  const CSVData& gearLoadout = pDataBag.MercenaryGearLoadout();
  for (int32_t row = 1; row < gearLoadout.height(); ++row) {
    const std::string reference = gearLoadout.GetCell(COLUMN_REFERENCE, row);
    // Slots gather under their loadout reference in row order, so several mercenaries can name one
    // loadout and each gets its own copy in step 6.
    auto& slots = loadouts[reference];
    const std::string condition = gearLoadout.GetCell(COLUMN_CONDITION, row);
    if (!condition.empty() && !ConditionJSONData::Exists(pDataBag, condition)) {
      throw gearLoadout.Fault(COLUMN_CONDITION, row,
                              "Mercenary Gear Loadout [" + reference + "] Error. Invalid <b>Condition</b> data: [" +
                                  condition + "] does not exist",
                              CellExpectation::ConditionReference);
    }
    slots.push_back(MercenaryGearSlotData::FromFields(gearLoadout.GetCell(COLUMN_SLOT, row),
                                                      gearLoadout.GetCellAsInt(COLUMN_LEVELUNLOCKED, row), condition));
  }

  // 5. Acquisitions (the first row of a reference wins) and default gear trees (once each).
  Map<std::string, MercenaryAcquisitionData> acquisitions;
  const CSVData& acquisition = pDataBag.MercenaryAcquisition();
  for (int32_t row = 1; row < acquisition.height(); ++row) {
    const std::string reference = acquisition.GetCell(COLUMN_REFERENCE, row);
    // Repeated rows are left before their numbers are parsed, so only the first row of a reference
    // has to be readable.
    if (acquisitions.contains(reference)) continue;
    acquisitions.try_emplace(reference, MercenaryAcquisitionData{acquisition.GetCellAsInt(COLUMN_REQUIREDINTEL, row),
                                                                 acquisition.GetCellAsInt(COLUMN_SUGGESTEDSPAWNDISTANCE, row)});
  }
  Map<std::string, std::string> defaultGear;
  const CSVData& defaults = pDataBag.MercenaryDefaultGear();
  for (int32_t row = 1; row < defaults.height(); ++row) {
    // Rows without a mercenary are passed over first; otherwise two blank rows would count as a
    // repeated mercenary.
    if (defaults.IsCellEmpty(COLUMN_MERCREF, row)) continue;
    const std::string mercenary = defaults.GetCell(COLUMN_MERCREF, row);
    // try_emplace reports false when the mercenary already has an entry, which is how a second row
    // is detected without a separate lookup.
    if (!defaultGear.try_emplace(mercenary, defaults.GetCell(COLUMN_GEARTREE, row)).second) {
      throw defaults.Fault(COLUMN_MERCREF, row, "Mercenary [" + mercenary + "] has more than one default gear row",
                           CellExpectation::Unique);
    }
  }

  // 6. Mercenaries.
  const CSVData& definitions = pDataBag.MercenaryDefinitions();
  for (int32_t row = 1; definitions.height() >= 2 && row < definitions.height(); ++row) {
    const std::string reference = definitions.GetCell(COLUMN_REFERENCE, row);
    std::optional<DisplayPackageData> package;
    // A failed lookup here does not end the row. The mercenary is built with what was found, so
    // one run can report its missing package, progression, loadout, acquisition and loot tree
    // together.
    if (const auto found = packages.find(reference); found != packages.end()) {
      package = found->second;
    } else {
      errors.Add("Mercenary [" + reference + "] has no display package", definitions, COLUMN_REFERENCE, row,
                 "a Reference that has a display package");
    }
    std::vector<MercenarySkillData> skillData;
    // Having no skills is allowed: the list stays empty and no error is added.
    if (const auto found = skillsByMercenary.find(reference); found != skillsByMercenary.end()) {
      skillData = found->second;
    }
    const std::string progressionReference = definitions.GetCell(COLUMN_PROGRESSIONREF, row);
    if (!levelDataByProgressionId.contains(CSVToJSONUtil::GetStringHash(progressionReference))) {
      errors.Add("Mercenary [" + reference + "] has an unknown progression: [" + progressionReference + "]",
                 definitions, COLUMN_PROGRESSIONREF, row, "the Reference of a progression");
    }
    std::vector<MercenaryGearSlotData> slots;
    const std::string loadout = definitions.GetCell(COLUMN_GEARLOADOUTREF, row);
    if (const auto found = loadouts.find(loadout); found != loadouts.end()) {
      slots = found->second;
    } else {
      errors.Add("Mercenary [" + reference + "] has an unknown gear loadout: [" + loadout + "]", definitions,
                 COLUMN_GEARLOADOUTREF, row, "the Reference of a gear loadout");
    }
    std::optional<MercenaryAcquisitionData> acquired;
    const std::string acquisitionReference = definitions.GetCell(COLUMN_ACQUISITIONREFERENCE, row);
    if (const auto found = acquisitions.find(acquisitionReference); found != acquisitions.end()) {
      acquired = found->second;
    } else {
      errors.Add("Mercenary [" + reference + "] has an unknown acquisition: [" + acquisitionReference + "]",
                 definitions, COLUMN_ACQUISITIONREFERENCE, row, "the Reference of an acquisition");
    }
    const std::string lootTree = definitions.GetCell(COLUMN_LOOTTREE, row);
    if (!IsTree(pDataBag, lootTree)) {
      errors.Add("Mercenary [" + reference + "] has an unknown loot tree: [" + lootTree + "]", definitions,
                 COLUMN_LOOTTREE, row, CellExpectation::TreeReference);
    }
    Text defaultGearTree;
    // A mercenary without a default gear row keeps an empty tree reference, and this is not an
    // error.
    if (const auto found = defaultGear.find(reference); found != defaultGear.end()) defaultGearTree = found->second;
    const auto role = definitions.GetCellAsEnum<UnitRole>(COLUMN_VEHICLEROLE, row);
    const auto preferred = definitions.GetCellAsEnum<quillon::HeroArmyPosition>(COLUMN_PREFFEREDPOSITION, row);
    const auto target = definitions.GetCellAsEnum<quillon::HeroArmyPosition>(COLUMN_TARGETPOSITION, row);
    const int32_t rarity = definitions.GetCellAsInt(COLUMN_RARITY, row);
    // Reached also for mercenaries with collected errors; the throw at the end of Populate keeps
    // such a result from counting as a successful import.
    mercenaries.push_back(MercenaryData::FromFields(
        reference, progressionReference, static_cast<int32_t>(role), static_cast<int32_t>(preferred),
        static_cast<int32_t>(target), rarity, std::move(package), std::move(slots), acquired, std::move(skillData),
        lootTree, defaultGearTree));
  }

  // 7. Parties. A party's members are bounded, in each row and in all its rows together.
  const CSVData& parties = pDataBag.MercenaryParties();
  constexpr int32_t maxMembers = MercenaryPartyLimits::MAX_PARTY_MEMBERS;
  const std::string atMost = "at most " + std::to_string(maxMembers) + " members in a party";
  std::map<std::string, int32_t> membersByParty;  // of the rows accepted so far
  for (int32_t row = 1; parties.height() >= 2 && row < parties.height(); ++row) {
    if (parties.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string party = parties.GetCell(COLUMN_REFERENCE, row);
    MercenaryPartyMemberData member;
    member.Count = parties.GetCellAsInt(COLUMN_COUNT, row);
    const std::string mercenaryTree = parties.GetCell(COLUMN_MERCENARYTREE, row);
    const std::string gearTree = parties.GetCell(COLUMN_GEARTREE, row);
    member.MercenaryTree = mercenaryTree;
    member.GearTree = gearTree;
    member.MercenaryLevelModifier = parties.GetCellAsInt(COLUMN_MERCLEVELMOD, row);
    member.SkillLevelModifier = parties.GetCellAsInt(COLUMN_SKILLLEVELMOD, row);
    member.GearLevelModifier = parties.GetCellAsInt(COLUMN_GEARLEVELMOD, row);
    member.TroopTier = parties.GetCellAsInt(COLUMN_TROOPTIER, row);
    member.ArmyGroup = parties.GetCellAsInt(COLUMN_ARMYGROUP, row);
    // A flag instead of an early continue lets one row report a bad count and both unknown trees
    // at once.
    bool accepted = true;
    // Stays between 0 and maxMembers, as only accepted rows are added. The references of std::map
    // remain valid while other parties are inserted.
    int32_t& members = membersByParty[party];
    // A negative Count adds nothing to the sum, so it cannot make room for further members. The
    // member itself keeps the Count as read.
    const int32_t added = std::max(0, member.Count);
    // Testing the single row first also bounds the sum in the next message: there both numbers are
    // at most maxMembers, so adding them cannot overflow unless the limit itself is huge.
    if (member.Count > maxMembers) {
      errors.Add("Mercenary party [" + party + "] has a Count of " + std::to_string(member.Count) + " in one row",
                 parties, COLUMN_COUNT, row, atMost);
      accepted = false;
    } else if (added > maxMembers - members) {
      errors.Add("Mercenary party [" + party + "] would have " + std::to_string(members + added) + " members with this row",
                 parties, COLUMN_COUNT, row, atMost);
      accepted = false;
    }
    if (!IsTree(pDataBag, mercenaryTree)) {
      errors.Add("Mercenary party [" + party + "] has an unknown mercenary tree: [" + mercenaryTree + "]", parties,
                 COLUMN_MERCENARYTREE, row, CellExpectation::TreeReference);
      accepted = false;
    }
    if (!IsTree(pDataBag, gearTree)) {
      errors.Add("Mercenary party [" + party + "] has an unknown gear tree: [" + gearTree + "]", parties,
                 COLUMN_GEARTREE, row, CellExpectation::TreeReference);
      accepted = false;
    }
    if (!accepted) continue;
    // Refused rows never get here and use up no room. With a limit of 10 and 7 members so far, a
    // row of 4 is refused because 4 > 3, and a later row of 3 still fits.
    members += added;
    // The party entry is made by its first accepted row, so a party whose rows are all refused
    // does not appear in partyData.
    auto& data = partyData.try_emplace(party).first->second;
    if (!data) {
      data.emplace();
      data->PartyName = party;
    }
    data->members.push_back(std::move(member));
  }

  // Raised only after the parties, so a single run reports the collected errors of skills,
  // mercenaries and parties. The members are already filled by then, so a caller that catches this
  // must not use them as a finished import.
  errors.ThrowIfAny("Bad Mercenary data! READ PRIOR ERROR MESSAGE/s");
}

std::string MercenaryJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

// Works from the same record object as SerializeProtobuf, so a change made in Populate reaches
// both outputs.
std::string MercenaryJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
