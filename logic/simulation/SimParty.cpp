/*
 * Builds a party of simulated mercenaries by drawing from probability trees, or restores one from
 * its saved form. The spawning constructor calls GenerateMember for each member to spawn; that
 * wraps DrawMember, which makes the draws and adds the mercenary to its group, and then
 * NoteJoined, which updates the reference list. The groups are the authority, while
 * presentReferences is a cache that can be dropped and made again from them at any time. The order
 * matters: a member's own draws must not see it in the list, so the list changes only after
 * DrawMember has returned or thrown.
 */
#include "logic/simulation/SimParty.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/MercenariesGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/SimFluidContext.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

namespace vyk::quillon {

namespace {
// A level and a table's modifier, both any 32-bit number, summed without overflow and clamped to
// 1..pMaximum.
int32_t ModifiedLevel(int32_t pLevel, int32_t pModifier, int32_t pMaximum) {
  // The maximum must be at least 1, since std::clamp needs an ordered range; both callers ensure
  // it with std::max. Level 5 with modifier -10 gives -5 and so 1; level 50 with modifier 20 and
  // maximum 60 gives 60.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pLevel} + pModifier, 1, pMaximum));
}
}  // namespace

namespace {

// The evaluator of the skills' unlock conditions: the given one, else the executor's when it is
// one, else the service container's (held in pHeld).
ILevelConditionEvaluator* LevelConditions(ILevelConditionEvaluator* pGiven, const ProbabilityTreeExecutor& pExecutor,
                                          std::shared_ptr<ILevelConditionEvaluator>& pHeld) {
  // The result is a plain pointer that owns nothing. When it comes from the container only pHeld
  // keeps it alive, so the caller must keep pHeld for as long as it uses the result.
  if (pGiven != nullptr) return pGiven;
  if (auto* own = dynamic_cast<ILevelConditionEvaluator*>(pExecutor.GetConditionEvaluator().get())) return own;
  if (auto* container = library::GameContainer::Container()) pHeld = container->TryResolve<ILevelConditionEvaluator>();
  return pHeld.get();
}

}  // namespace

SimParty::SimParty(const data::MercenaryPartyData& pParty, int32_t pLevel, const IGameData& pGameData,
                   ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator)
    : partyName(pParty.PartyName.value_or("")), level(pLevel) {
  // Tested here as well as in DrawMember, so a party without any member to spawn also fails when
  // the tables are absent.
  if (!pGameData.Mercenaries() || !pGameData.GameVariables()) {
    throw SimPartyError("SimParty [" + partyName + "]: the mercenary table or the game variables are not loaded");
  }
  std::shared_ptr<ILevelConditionEvaluator> heldConditions;
  // Looked up once for the whole party: a non-null result is passed down and ends the lookup in
  // DrawMember at its first test. A null result makes DrawMember look again for each member.
  ILevelConditionEvaluator* conditions = LevelConditions(pConditionEvaluator, pExecutor, heldConditions);
  for (const auto& line : pParty.GetMembers()) {
    for (int32_t i = 0; i < line.Count; ++i) {
      mercenariesByArmyGroup.try_emplace(line.ArmyGroup);
      GenerateMember(line, pLevel, pGameData, pExecutor, conditions);
    }
  }
}

bool SimParty::GenerateMember(const data::MercenaryPartyMemberData& pMemberData, int32_t pLevel, const IGameData& pGameData,
                              ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator) {
  // The member joins the references its followers see once its own step has closed: its draws
  // saw the party without it.
  bool joined = false;
  // A throw can come after the member has joined, for example from the gear draw. The member then
  // stays in its group, so its reference is noted before the exception goes on; otherwise the list
  // would be one short.
  try {
    const bool drawn = DrawMember(pMemberData, pLevel, pGameData, pExecutor, pConditionEvaluator, joined);
    if (joined) NoteJoined(pMemberData.ArmyGroup, pGameData);
    return drawn;
  } catch (...) {
    if (joined) NoteJoined(pMemberData.ArmyGroup, pGameData);
    throw;
  }
}

const library::ValueListPtr& SimParty::PresentReferences(const MercenariesGameData& pMercenaries) {
  if (!presentReferences) {
    presentReferences = std::make_shared<library::ValueList>();
    for (const auto& [group, members] : mercenariesByArmyGroup) {
      for (const SimMercenary& member : members) {
        const data::MercenaryData* row = pMercenaries.GetMercenaryFromId(member.mercenaryId);
        // A mercenary without a row or reference still gets an empty text, so the list has one
        // entry per member. NoteJoined relies on this when it compares sizes and computes
        // positions.
        presentReferences->push_back(library::Value(row ? row->Reference.value_or("") : std::string()));
      }
    }
  }
  return presentReferences;
}

void SimParty::NoteJoined(int32_t pArmyGroup, const IGameData& pGameData) {
  if (!presentReferences) return;  // made from the groups when a draw first needs it
  // A list someone still holds keeps what it showed them.
  if (presentReferences.use_count() > 1) presentReferences = std::make_shared<library::ValueList>(*presentReferences);
  // Its place: after its group's members and those of every group made before it.
  size_t at = 0;
  size_t total = 0;
  const SimMercenary* member = nullptr;
  // Finds the position in the flattened list by counting members up to the end of the group. If
  // groups 1 and 2 hold 2 and 3 members after a join to group 1, at is 1 and total is 5; the list
  // still has 4 entries, and the new one goes in at index 1, before those of group 2.
  for (const auto& [group, members] : mercenariesByArmyGroup) {
    total += members.size();
    if (group == pArmyGroup && !members.empty()) {
      member = &members.back();
      at = total - 1;
    }
  }
  // The list must lack exactly the newest member; with any other difference the computed position
  // could not be relied on.
  if (member == nullptr || presentReferences->size() + 1 != total) {
    presentReferences.reset();  // out of step: made again from the groups when next needed
    return;
  }
  const auto mercenaries = pGameData.Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(member->mercenaryId) : nullptr;
  library::Value reference(row ? row->Reference.value_or("") : std::string());
  if (at == presentReferences->size()) {
    presentReferences->push_back(std::move(reference));
  } else {
    presentReferences->insert(presentReferences->begin() + static_cast<std::ptrdiff_t>(at), std::move(reference));
  }
}

bool SimParty::DrawMember(const data::MercenaryPartyMemberData& pMemberData, int32_t pLevel, const IGameData& pGameData,
                          ProbabilityTreeExecutor& pExecutor, ILevelConditionEvaluator* pConditionEvaluator, bool& pJoined) {
  const auto mercenaries = pGameData.Mercenaries();
  const auto variables = pGameData.GameVariables();
  if (!mercenaries || !variables) {
    throw SimPartyError("SimParty [" + partyName + "]: the mercenary table or the game variables are not loaded");
  }
  std::shared_ptr<ILevelConditionEvaluator> heldConditions;
  ILevelConditionEvaluator* conditions = LevelConditions(pConditionEvaluator, pExecutor, heldConditions);

  // What the member's trees see: the party level and who is in the party already.
  std::optional<SimFluidContext::Step> step;
  // The step is a local of this method, so it ends on return or throw, before GenerateMember calls
  // NoteJoined. Without an evaluator there is no context to fill and the list is not made.
  if (const auto& evaluator = pExecutor.GetConditionEvaluator()) {
    SimFluidContext& context = evaluator->Context();
    step.emplace(context.StepUp());
    context.Set(SimFluidContext::Key::Level, library::Value(pLevel));
    context.Set(SimFluidContext::Key::Value, library::Value(PresentReferences(*mercenaries)));
  }

  const std::string tree = pMemberData.MercenaryTree.value_or("");
  // No context is passed, so the executor takes the values just set in the fluid context; they
  // must be set before this call.
  const auto drawn = pExecutor.Generate(tree);
  // Leaves before any group is touched, and pJoined stays false.
  if (drawn.empty()) return false;
  const std::string reference = drawn.front().Reference.value_or("");
  const data::MercenaryData* definition =
      reference.empty() ? nullptr : mercenaries->GetMercenaryFromId(CSVToJSONUtil::GetStringHash(reference));
  // An empty reference ends here too, without being hashed. Nothing has joined yet, so the party
  // keeps the members it had.
  if (definition == nullptr) {
    throw SimPartyError("SimParty [" + partyName + "]: the mercenary tree [" + tree + "] drew [" + reference +
                        "], which names no mercenary of " + MercenariesGameData::TABLE_NAME);
  }
  const int32_t mercenaryLevel = ModifiedLevel(pLevel, pMemberData.MercenaryLevelModifier,
                                              std::max(1, mercenaries->GetMaxLevelFromMerc(*definition)));
  std::vector<SimMercenary>& group = mercenariesByArmyGroup[pMemberData.ArmyGroup];
  group.emplace_back(*definition, mercenaryLevel, pMemberData.TroopTier, pMemberData.SkillLevelModifier, pGameData,
                     conditions);
  // Set only after emplace_back has succeeded: if building the mercenary throws, NoteJoined must
  // not run, as the newest member of the group would be an earlier one.
  pJoined = true;
  const int32_t contentMaximum = std::max(1, variables->GetContentMaximumLevel());
  const int32_t gearLevel = ModifiedLevel(pLevel, pMemberData.GearLevelModifier, contentMaximum);
  // The gear is drawn within the same step, so its conditions see the party without this member
  // although it is already in its group.
  for (const auto& gear : pExecutor.Generate(pMemberData.GearTree.value_or(""))) {
    if (gear.Type.value_or("") != GEAR_TYPE) continue;
    // The last of the group is the member added above, as nothing else joins during this loop.
    group.back().Equip(SimMercenaryGear{CSVToJSONUtil::GetStringHash(gear.Reference.value_or("")), gearLevel, 0}, pGameData);
  }
  return true;
}

// The saved form has no party level, so Level() is 0 for a restored party. The reference list is
// left unmade until a later GenerateMember needs it.
SimParty::SimParty(const SimPartySaveData& pSave, const IGameData& pGameData) : partyName(pSave.name) {
  for (const auto& [group, saved] : pSave.savedMercenariesByArmyGroup) {
    // Made even when the saved list is empty, so a group whose draws gave nothing keeps its place
    // through saving and restoring.
    std::vector<SimMercenary>& members = mercenariesByArmyGroup[group];
    for (const SimMercenarySaveData& mercenary : saved) members.emplace_back(mercenary, pGameData);
  }
}

SimPartySaveData SimParty::GetSaveData() const {
  SimPartySaveData save;
  save.name = partyName;
  for (const auto& [group, members] : mercenariesByArmyGroup) {
    std::vector<SimMercenarySaveData>& saved = save.savedMercenariesByArmyGroup[group];
    for (const SimMercenary& mercenary : members) saved.push_back(mercenary.GetSaveData());
  }
  return save;
}

// Returns copies: changing them does not change the party.
std::vector<SimMercenary> SimParty::Mercenaries() const {
  std::vector<SimMercenary> all;
  for (const auto& [group, members] : mercenariesByArmyGroup) all.insert(all.end(), members.begin(), members.end());
  return all;
}

}  // namespace vyk::quillon
