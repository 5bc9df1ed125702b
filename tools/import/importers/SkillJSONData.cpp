/*
 * Turns the skill tables into maps keyed by name, plus the skills keyed by id, in an order that
 * matters: targets, then gameplay rows as actions and modifiers, then the effects that list those
 * by name, then upgrade costs and claims, and last the skills that join them. Records refer to one
 * another by name, so each stage looks up what an earlier one stored. Names met on the way are
 * gathered in codeRequired. Errors of the collected kind do not stop the pass; they are thrown
 * together after the effect chains have been walked.
 */
#include "tools/import/importers/SkillJSONData.h"

#include <algorithm>
#include <cmath>

#include "codec/tables/TableCodec.h"
#include "core/OrderedMap.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/MercenaryJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

constexpr std::string_view kModifier = "Modifier";
constexpr std::string_view kAction = "Action";
constexpr std::string_view kNone = "None";
constexpr std::string_view kRelative = "Relative";
constexpr std::string_view kIntel = "MercenaryIntel";
// The actions whose Reference names another effect. Both the link check in Import and the chain
// walk in DetectEffectRecursion rest on this list, so a new linking action has to be added here to
// be covered by them.
constexpr std::string_view kEffectLinks[] = {"ApplyEffect", "TriggerEffectActions", "PlayEffectActions"};

bool LinksAnEffect(const Text& pAction) {
  for (std::string_view link : kEffectLinks) {
    if (pAction == link) return true;
  }
  return false;
}

// Erases each "Relative" and searches again from the start, so that one formed by joining the text
// around an erased one goes too. "RelativeLinear" becomes "Linear", and plain "Relative" becomes
// an empty text.
std::string WithoutRelative(std::string pText) {
  for (size_t at = pText.find(kRelative); at != std::string::npos; at = pText.find(kRelative)) {
    pText.erase(at, kRelative.size());
  }
  return pText;
}

// Serves both record names and column headers: set "Burn" with 2 gives "Burn2", header "Tag" with
// 1 gives "Tag1".
std::string Numbered(const std::string& pBase, int32_t pNumber) { return pBase + std::to_string(pNumber); }

}  // namespace

void SkillJSONData::Import(CSVDataBag& pDataBag) {
  // Set before the work starts, so after an import that threw, a later Populate on the same object
  // returns without reading again.
  imported = true;
  CollectedErrors errors;
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.SkillsDisplayPackage());
  // Every category first: the references below stay valid only while no entry is added.
  for (const char* category : {"Events", "Actions", "Modifiers", "Conditions", "ModifierApplicationTypes", "ScaleTypes",
                               "TargetType", "TargetAllegiance"}) {
    codeRequired.try_emplace(category);
  }
  auto& events = codeRequired["Events"];
  auto& actionNames = codeRequired["Actions"];
  auto& modifierNames = codeRequired["Modifiers"];
  auto& conditionTypes = codeRequired["Conditions"];
  auto& applicationTypes = codeRequired["ModifierApplicationTypes"];
  auto& scaleTypes = codeRequired["ScaleTypes"];
  auto& targetTypes = codeRequired["TargetType"];
  auto& allegiances = codeRequired["TargetAllegiance"];

  // Targets, and the default target of conditions.
  Map<std::string, SkillTargetData> targets;
  const CSVData& targetTable = pDataBag.SkillsTargeting();
  // Row 0 holds the headers, so data starts at row 1. A repeated target reference keeps its first
  // row, yet the type and allegiance of the repeated row still enter the report.
  for (int32_t row = 1; row < targetTable.height(); ++row) {
    SkillTargetData target;
    target.Type = targetTable.GetCell(COLUMN_TYPE, row);
    target.Filter = targetTable.GetCell(COLUMN_FILTER, row);
    target.Allegiance = targetTable.GetCell(COLUMN_ALLEGIANCE, row);
    target.Limit = targetTable.GetCellAsInt(COLUMN_LIMIT, row);
    targetTypes.Add(target.Type);
    allegiances.Add(target.Allegiance);
    targets.try_emplace(targetTable.GetCell(COLUMN_REFERENCE, row), std::move(target));
  }
  // Stands in for a condition target when the override cell is empty or says "None", so that
  // neither case is looked up in the targets or logged as unknown.
  const SkillTargetData defaultTarget{std::string(kNone), std::string(), std::string(), 0};

  // Gameplay rows: actions and modifiers.
  const CSVData& gameplay = pDataBag.SkillsEffectGameplay();
  const CSVData& effectTable = pDataBag.SkillsEffects();
  const CSVData& powers = pDataBag.SkillsPowerProgression();
  const CSVData& conditions = pDataBag.Conditions();
  // Builds the power of one gameplay row from its power progression and the row's own values. A
  // progression type containing "Relative" derives the power from the row; any other type takes
  // base and scale from the progression and leaves the level bonus unset.
  const auto powerScale = [&](const std::string& pReference, float pBase, float pScale, float pMaxBonus,
                              float pMultiplier) {
    const int32_t row = powers.GetFirstRowOf(COLUMN_REFERENCE, pReference);
    const float base = powers.GetCellAsPercent(COLUMN_BASEVALUE, row);
    const float scale = powers.GetCellAsPercent(COLUMN_VALUESCALE, row);
    const std::string type = powers.GetCell(COLUMN_VALUESCALE_TYPE, row);
    auto power = std::make_shared<SkillScaleData>();
    if (type.find(kRelative) != std::string::npos) {
      // The progression's scale is a share of the row's base value, whose sign is dropped so that
      // a negative base does not flip the power. With scale 0.5, base -2 and multiplier 1.5 the
      // value is 0.5 * 2 * 1.5 = 1.5. Growth and level bonus then follow the row itself.
      power->Value = scale * std::fabs(pBase) * pMultiplier;
      power->ScaleValue = pScale;
      power->ScaleType = WithoutRelative(type);
      power->LevelMaxValueBonus = pMaxBonus;
    } else {
      // The row's base value plays no part here: a progression base of 0.4 with multiplier 1.5
      // gives 0.6.
      power->Value = base * pMultiplier;
      power->ScaleValue = scale;
      power->ScaleType = type;
    }
    scaleTypes.Add(power->ScaleType);
    return power;
  };
  for (int32_t row = 1; gameplay.height() >= 2 && row < gameplay.height(); ++row) {
    if (gameplay.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string set = gameplay.GetCell(COLUMN_REFERENCE, row);
    SkillScaleData scale;
    scale.Value = gameplay.GetCellAsPercent(COLUMN_BASEVALUE, row);
    scale.ScaleValue = gameplay.GetCellAsPercent(COLUMN_VALUESCALE, row);
    scale.LevelMaxValueBonus = gameplay.GetCellAsPercent(COLUMN_LEVELMAXVALUEBONUS, row);
    scale.ScaleType = gameplay.GetCell(COLUMN_VALUESCALE_TYPE, row);
    scaleTypes.Add(scale.ScaleType);
    // An empty cell means no change, so it counts as 1 and not as 0, which would wipe out the
    // power.
    const float multiplier = gameplay.IsCellEmpty(COLUMN_LAZY_POWER_MULTIPLIER, row)
                                 ? 1.0F
                                 : gameplay.GetCellAsFloat(COLUMN_LAZY_POWER_MULTIPLIER, row);
    auto power = powerScale(gameplay.GetCell(COLUMN_SKILLPOWER, row), scale.Value, scale.ScaleValue,
                            scale.LevelMaxValueBonus, multiplier);
    const std::string type = gameplay.GetCell(COLUMN_TYPE, row);
    const std::string text = gameplay.GetCell(COLUMN_SUBTYPE, row);
    if (type == kModifier) {
      std::string name = set;
      // Numbering starts at 2 because the first record bears the bare set name: three modifier
      // rows of G become G, G2 and G3. Effects find them again by counting the same way.
      for (int32_t n = 2; modifiersByName.contains(name); ++n) name = Numbered(set, n);
      auto modifier = std::make_shared<SkillModifierData>(SkillModifierData::FromFields(scale, text, power));
      modifierNames.Add(modifier->Modifier);
      applicationTypes.Add(modifier->Application);
      modifiersByName.try_emplace(name, std::move(modifier));
      continue;
    }
    // The row is dropped, but the loop goes on so that later rows can add their own errors.
    if (type != kAction) {
      errors.Add("Skill gameplay [" + set + "] has the type [" + type + "], neither Modifier nor Action", gameplay,
                 COLUMN_TYPE, row, "Modifier or Action");
      continue;
    }
    auto condition = std::make_shared<SkillConditionData>();
    condition->ConditionReference = gameplay.GetCell(COLUMN_CONDITION, row);
    condition->Value = gameplay.GetCellAsPercent(COLUMN_CONDITIONVALUE, row);
    condition->ScaleValue = gameplay.GetCellAsPercent(COLUMN_CONDITIONVALUESCALE, row);
    condition->LevelMaxValueBonus = gameplay.GetCellAsPercent(COLUMN_CONDITIONVALUELEVELMAXVALUEBONUS, row);
    condition->ScaleType = gameplay.GetCell(COLUMN_CONDITIONVALUESCALE_TYPE, row);
    scaleTypes.Add(condition->ScaleType);
    const std::string stat = gameplay.GetCell(COLUMN_STAT, row);
    // Stays empty when the target is unknown. The action is still built, which lets the remaining
    // checks of the row run; the logged error makes the import fail in the end.
    std::optional<SkillTargetData> target;
    const std::string targetReference = gameplay.GetCell(COLUMN_TARGET, row);
    if (const auto found = targets.find(targetReference); found != targets.end()) {
      target = found->second;
    } else {
      errors.Add("Skill gameplay [" + set + "] has an unknown target: [" + targetReference + "]", gameplay,
                 COLUMN_TARGET, row, "the Reference of a skill target");
    }
    const std::string targetOverride = gameplay.GetCell(COLUMN_CONDITIONTARGETOVERRIDE, row);
    if (targetOverride.empty() || targetOverride == kNone) {
      condition->Target = defaultTarget;
    } else if (const auto found = targets.find(targetOverride); found != targets.end()) {
      condition->Target = found->second;
    } else {
      errors.Add("Skill gameplay [" + set + "] has an unknown condition target: [" + targetOverride + "]", gameplay,
                 COLUMN_CONDITIONTARGETOVERRIDE, row, "the Reference of a skill target");
    }
    // One condition reference can span several rows, and the type of each of them is reported as
    // needed by game code.
    if (conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, *condition->ConditionReference, false)) {
      for (int32_t conditionRow :
           conditions.GetAllRowsOf(ConditionJSONData::COLUMN_REFERENCE, *condition->ConditionReference)) {
        conditionTypes.Add(conditions.GetCell(ConditionJSONData::COLUMN_TYPE, conditionRow));
      }
    } else {
      errors.Add("Skill gameplay [" + set + "] has an unknown condition: [" + *condition->ConditionReference + "]",
                 gameplay, COLUMN_CONDITION, row, CellExpectation::ConditionReference);
    }
    std::string name = set;
    // The name must be free among actions and modifiers alike, so actions that follow the
    // modifiers of their set continue the numbering: after modifiers G and G2 the first action is
    // G3.
    for (int32_t n = 2; actionsByName.contains(name) || modifiersByName.contains(name); ++n) name = Numbered(set, n);
    auto action = std::make_shared<SkillActionData>(
        SkillActionData::FromFields(scale, text, target, condition, power, stat));
    actionNames.Add(action->Action);
    // Looks in the raw effect table because effectsByName is still empty here: effects are built
    // later, as they need the finished actions.
    if (LinksAnEffect(action->Action) &&
        (!action->Reference || !effectTable.CellExistsUnderHeader(COLUMN_REFERENCE, *action->Reference, false))) {
      errors.Add("Skill gameplay [" + set + "] links to no effect: [" + text + "]", gameplay, COLUMN_SUBTYPE, row,
                 "the Reference of a skill effect");
    }
    actionsByName.try_emplace(name, std::move(action));
  }

  // Effects.
  Map<std::string, int32_t> effectRows;
  for (int32_t row = 1; effectTable.height() >= 2 && row < effectTable.height(); ++row) {
    if (effectTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = effectTable.GetCell(COLUMN_REFERENCE, row);
    // A repeated reference is skipped before its events are read, so those do not reach the
    // report.
    if (effectsByName.contains(reference)) continue;
    EffectData effect;
    effect.Reference = reference;
    const std::string set = effectTable.GetCell(COLUMN_EFFECTGAMEPLAY_REF, row);
    effect.ActionEvent = effectTable.GetCell(COLUMN_ACTIONEVENT, row);
    effect.RemoveEvent = effectTable.GetCell(COLUMN_REMOVEEVENT, row);
    events.Add(effect.ActionEvent);
    events.Add(effect.RemoveEvent);
    effect.RemoveEventCount = effectTable.GetCellAsInt(COLUMN_REMOVECOUNT, row);
    SkillEffectStackData stack;
    stack.GlobalStack = effectTable.GetCellAsInt(COLUMN_GLOBALSTACK, row);
    const int32_t source = effectTable.GetCellAsInt(COLUMN_SOURCESTACK, row);
    // A source stack that is not below the global stack is stored as 0: with a global stack of 5,
    // a source of 3 stays 3, while 5 or 8 becomes 0.
    stack.SourceStack = source < stack.GlobalStack ? source : 0;
    effect.StackData = stack;
    effect.Category = effectTable.GetCell(COLUMN_CATEGORY, row);
    // Tags are read from Tag1 upward and end at the first number without a value, so with Tag2
    // empty a filled Tag3 is not read.
    for (int32_t n = 1; CSVToJSONUtil::HasValueUnderHeader(effectTable, Numbered(std::string(COLUMN_TAG), n), row); ++n) {
      effect.tags.push_back(effectTable.GetCell(Numbered(std::string(COLUMN_TAG), n), row));
    }
    // Shared by both loops below. With modifiers G and G2 and actions G3 and G4, the modifier loop
    // stops at 3 and the action loop goes on from there. Without modifiers it is still 2, so the
    // actions are G, then G2 and up.
    int32_t counter = 2;
    if (modifiersByName.contains(set)) {
      effect.modifiers.push_back(set);
      for (; modifiersByName.contains(Numbered(set, counter)); ++counter) effect.modifiers.push_back(Numbered(set, counter));
    }
    if (actionsByName.contains(set)) effect.actions.push_back(set);
    for (; actionsByName.contains(Numbered(set, counter)); ++counter) effect.actions.push_back(Numbered(set, counter));
    // Remembers the row so that the chain check, which runs over the finished effects, can still
    // point at a cell.
    effectRows.try_emplace(reference, row);
    effectsByName.try_emplace(reference, std::move(effect));
  }

  // Upgrade costs as written.
  Map<std::string, library::OrderedMap<int32_t, std::vector<HumanReadableObtainable>>> costsRead;
  const CSVData& progression = pDataBag.SkillsProgression();
  for (int32_t row = 1; progression.height() >= 2 && row < progression.height(); ++row) {
    if (progression.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = progression.GetCell(COLUMN_REFERENCE, row);
    auto& levels = costsRead[reference];
    const int32_t level = progression.GetCellAsInt(COLUMN_LEVEL, row);
    // Thrown at once and not collected, unlike the gap check below.
    if (levels.contains(level)) {
      throw progression.Fault(COLUMN_LEVEL, row,
                              "Skill progression [" + reference + "] has level " + std::to_string(level) + " twice",
                              "a level no other row of the skill holds");
    }
    // Looks at the rows read so far, so level 3 written above level 2 is logged even though level
    // 2 follows. The level is stored all the same, which keeps one gap to one error: levels 1, 3,
    // 4 log only level 3.
    if (level > 1 && !levels.contains(level - 1)) {
      errors.Add("Skill progression [" + reference + "] has level " + std::to_string(level) + " without level " +
                     std::to_string(level - 1) + " before it",
                 progression, COLUMN_LEVEL, row, "the levels from 1 up, in order");
    }
    std::vector<HumanReadableObtainable> costs;
    // Costs are numbered from 1 and end at the first number whose three columns fail the check. A
    // level without costs still gets its empty list.
    for (int32_t n = 1;; ++n) {
      const std::string type = Numbered(std::string(COLUMN_COSTTYPE), n);
      const std::string subType = Numbered(std::string(COLUMN_COSTSUBTYPE), n);
      const std::string amount = Numbered(std::string(COLUMN_COSTAMOUNT), n);
      if (!CSVToJSONUtil::HasValuesUnderHeaders(progression, {type, subType, amount}, row)) break;
      costs.push_back({progression.GetCell(type, row), progression.GetCell(subType, row),
                       progression.GetCellAsLong(amount, row)});
    }
    levels.try_emplace(level, std::move(costs));
  }

  // The mercenaries that claim skills: the first claim wins.
  Map<std::string, std::string> claims;
  const CSVData& mercenarySkills = pDataBag.MercenarySkills();
  for (int32_t row = 1; row < mercenarySkills.height(); ++row) {
    if (mercenarySkills.IsCellEmpty(MercenaryJSONData::COLUMN_MERCREF, row)) continue;
    const std::string mercenary = mercenarySkills.GetCell(MercenaryJSONData::COLUMN_MERCREF, row);
    const std::string skill = mercenarySkills.GetCell(MercenaryJSONData::COLUMN_SKILLREF, row);
    // A later claim does not replace the first and is only a warning, so it does not fail the
    // import. The same mercenary listing a skill twice warns as well.
    const auto [claim, first] = claims.try_emplace(skill, mercenary);
    if (!first) {
      ImportLog::Warning("Skill [" + skill + "] has been claimed by [" + claim->second + "] but [" + mercenary +
                         "] also wants it, relative upgrade costs may be unintended if this is a playable ownable "
                         "mercenary");
    }
  }

  // Skills.
  const CSVData& skills = pDataBag.Skills();
  for (int32_t row = 1; row < skills.height(); ++row) {
    const std::string reference = skills.GetCell(COLUMN_REFERENCE, row);
    const int32_t id = CSVToJSONUtil::GetStringHash(reference);
    // Compares ids, which are hashes of the references, and skips a row whose id is already held
    // together with all its checks.
    if (skillsById.contains(id)) continue;
    std::optional<DisplayPackageData> package;
    if (const auto found = packages.find(reference); found != packages.end()) package = found->second;
    std::vector<std::string> effects;
    for (int32_t n = 1; CSVToJSONUtil::HasValueUnderHeader(skills, Numbered(std::string(COLUMN_EFFECT_REF), n), row);
         ++n) {
      const std::string header = Numbered(std::string(COLUMN_EFFECT_REF), n);
      const std::string effect = skills.GetCell(header, row);
      if (effectsByName.contains(effect)) {
        effects.push_back(effect);
      } else {
        errors.Add("Skill [" + reference + "] has an unknown effect: [" + effect + "]", skills, header, row,
                   "the Reference of a skill effect");
      }
    }
    const std::string costReference = skills.GetCell(COLUMN_PROGRESSION_REF, row);
    // The key names the cost entry the skill will use. Progression "Epic" claimed by "Vera" gives
    // "EpicVera", unclaimed it stays "Epic"; skills that end up with the same key share one entry,
    // built for the first of them.
    std::string key = costReference;
    const auto levels = costsRead.find(costReference);
    if (levels == costsRead.end()) {
      errors.Add("Skill [" + reference + "] has an unknown progression: [" + costReference + "]", skills,
                 COLUMN_PROGRESSION_REF, row, "the Reference of a skill progression");
    } else {
      const auto claim = claims.find(reference);
      if (claim != claims.end()) key += claim->second;
      if (!skillUpgradeCostsPerLevelByReference.contains(key)) {
        Map<int32_t, std::optional<std::vector<Obtainable>>> byLevel;
        for (const auto& [level, costs] : levels->second) {
          std::vector<Obtainable> list;
          for (const HumanReadableObtainable& cost : costs) {
            // Has to come before the next lines, which read the claim: for an unclaimed skill
            // there is none to read. The level itself stays, even if its list ends up empty.
            if (cost.type == kIntel && claim == claims.end()) continue;
            const bool relative = cost.type == kIntel && cost.subType == kRelative;
            // Only the subtype "Relative" is replaced: MercenaryIntel / Relative / 20 of a skill
            // claimed by "Vera" becomes MercenaryIntel / Vera / 20, while an intel cost naming a
            // mercenary keeps that name.
            list.push_back(pDataBag.GenerateObtainable(cost.type, relative ? claim->second : cost.subType, cost.amount));
          }
          byLevel.try_emplace(level, std::move(list));
        }
        skillUpgradeCostsPerLevelByReference.try_emplace(key, std::move(byLevel));
      }
    }
    skillsById.try_emplace(id, SkillData::FromFields(reference, std::move(package), key, std::move(effects)));
  }

  // Effect chains that come back to themselves.
  for (const auto& [reference, effect] : effectsByName) {
    if (const auto chain = DetectEffectRecursion(*effect, {reference})) {
      std::string names;
      for (const std::string& name : *chain) names += (names.empty() ? "" : " > ") + name;
      errors.Add("Effect reference recursion detected! Effect Name: [" + reference + "] [" + names + "]", effectTable,
                 COLUMN_EFFECTGAMEPLAY_REF, effectRows.at(reference), "effects that do not lead back to themselves");
    }
  }

  // Must stay last, since an error added after it would be lost. The maps are already filled when
  // it throws.
  errors.ThrowIfAny("Above error/s would have created invalid JSON. JSON not saved. Please review and fix any errors.");
}

// Follows links in a loop, with pVisited as its own copy of the chain. The caller must put the
// effect's own reference in first, or a link straight back to it is noticed one round late.
std::optional<std::vector<std::string>> SkillJSONData::DetectEffectRecursion(const EffectData& pEffect,
                                                                             std::vector<std::string> pVisited) const {
  const EffectData* effect = &pEffect;
  // Every step adds a reference not yet on the chain, so the walk ends within the effect count.
  while (effect != nullptr) {
    const SkillActionData* link = nullptr;
    for (const std::string& name : effect->actions) {
      const auto action = actionsByName.find(name);
      if (action != actionsByName.end() && action->second && LinksAnEffect(action->second->Action)) {
        link = action->second.get();
        break;
      }
    }
    if (link == nullptr || !link->Reference) return std::nullopt;
    const std::string& next = *link->Reference;
    // Tested before the push, since afterwards the name would always be found. The push still
    // comes before the return so that the answer shows the closing name: from {Burn} it grows to
    // Burn, Poison, Burn.
    const bool seen = std::find(pVisited.begin(), pVisited.end(), next) != pVisited.end();
    pVisited.push_back(next);
    if (seen) return pVisited;
    const auto found = effectsByName.find(next);
    // A reference without a stored effect ends the walk with no answer; Import has already logged
    // such links.
    effect = found != effectsByName.end() && found->second ? &*found->second : nullptr;
  }
  return std::nullopt;
}

// Encodes the SkillDataRoot part alone, so codeRequired does not reach the output.
std::string SkillJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

}  // namespace vyk::import
