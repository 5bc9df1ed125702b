#pragma once
// SkillGameData ("Skills.bytes"): the skills mercenaries learn and level, the effects a skill
// applies, the actions and modifiers those consist of, and each skill progression's upgrade
// cost per level. The client finds skills, prices and limits upgrades, lists a skill's effects
// and writes a skill's localised description with its numbers for a level.
//
// Guarantees:
//   - The look-ups by id and name answer null for a miss; GetSkillFromName hashes with the
//     strict reference hash (the empty name throws ZeroHashError).
//   - The strict operations (GetSkillUpgradeCosts, GetSkillMaximumLevel, GetAllEffectsFromSkill,
//     the descriptions) throw GameDataKeyNotFoundError naming the table and the skill id,
//     progression, effect or action they do not find, and GameDataRowError for an action
//     without the condition or target its description reads.
//   - The effect walks never loop: the description visits each effect once; listing a skill's
//     effects fails with GameDataRowError naming an effect that reaches itself (an effect
//     reached along two paths is listed twice). Both walks fail with GameDataRowError, naming
//     the effect they started from, when effects apply one another more than MAX_EFFECT_DEPTH
//     deep.
//   - A description builds its wildcards in a map of its own, so descriptions never share
//     scratch state.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards. The descriptions read the current
// texts (data/text/GameText.h): main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/OrderedMap.h"
#include "records/SkillDataRoot.h"

namespace vyk::quillon {

class SkillGameData {
 public:
  static constexpr const char* TABLE_NAME = "SkillGameData";
  // The most effects one skill may list (a bound on the walk of outside data).
  static constexpr size_t MAX_EFFECTS_PER_SKILL = 4096;
  // The longest chain of effects applying one another that the walks follow (a bound on their depth).
  static constexpr size_t MAX_EFFECT_DEPTH = 64;
  using Wildcards = library::OrderedMap<std::string, std::string>;

  explicit SkillGameData(data::SkillDataRoot pRoot) : root(std::move(pRoot)) {}
  static std::shared_ptr<const SkillGameData> Create(const std::string& pBinaryData);
  static std::shared_ptr<const SkillGameData> CreateFromJson(const std::string& pJsonData);
  void Initialize() {}

  const data::SkillDataRoot& Root() const { return root; }

  const data::SkillData* GetSkillFromId(int32_t pID) const;
  const data::SkillData* GetSkillFromName(std::string_view pName) const;
  const std::vector<data::Obtainable>* GetSkillUpgradeCost(const data::Text& pReferenceName, int32_t pLevel) const;
  const std::vector<data::Obtainable>& GetSkillUpgradeCosts(int32_t pSkillId, int32_t pSkillLevel) const;
  int32_t GetSkillMaximumLevel(int32_t pSkillId) const;

  std::string GetSkillLocalizedDescription(int32_t pSkillId, int32_t pLevel, bool pIsMaxLevel) const;
  std::string GetSkillLocalizedDescription(int32_t pSkillId, int32_t pLevel) const;
  // The same, or empty with a warning where the tables cannot write it (an unknown skill or
  // progression): for windows that show what they can of outside data.
  std::string GetSkillLocalizedDescriptionOrEmpty(int32_t pSkillId, int32_t pLevel) const;

  // The description's steps, each adding to pWildcards.
  void PopulateWildcards(const data::SkillData& pSkill, int32_t pLevel, bool pIsMaxLevel, Wildcards& pWildcards) const;
  void PopulateWildcards(const std::string& pEffectName, int32_t pLevel, bool pIsMaxLevel,
                         std::unordered_set<std::string>& pSeen, Wildcards& pWildcards) const;
  void PopulateWildcards(const std::string& pModifierName, const data::SkillModifierData& pModifier, int32_t pLevel,
                         bool pIsMaxLevel, Wildcards& pWildcards) const;
  void PopulateWildcards(const std::string& pActionName, const data::SkillActionData& pAction, int32_t pLevel,
                         bool pIsMaxLevel, std::unordered_set<std::string>& pSeen, Wildcards& pWildcards) const;
  static void InjectCalculatedSkillValue(const data::SkillScaleData& pScaleData, const std::string& keyString,
                                         int32_t pLevel, bool pIsMaxLevel, Wildcards& pWildcards);

  std::vector<const data::EffectData*> GetAllEffectsFromSkill(int32_t pSkillID) const;
  void GetEffectsFromEffect(const data::EffectData& pEffectData, std::vector<const data::EffectData*>& effectList) const;

  const data::EffectData& RequireEffect(const std::string& pName) const;
  const data::SkillActionData& RequireAction(const std::string& pName) const;
  const data::SkillModifierData& RequireModifier(const std::string& pName) const;
  // Whether an action of this kind applies the effect it refers to.
  static bool AppliesEffect(const data::SkillActionData& pAction);
  size_t RowCount() const { return root.skillsById.size() + root.effectsByName.size(); }

 private:
  const data::SkillData& RequireSkill(int32_t pSkillId) const;
  // Adds pNext to pChain (the effects from the first one of a walk to the current one), failing
  // when the chain would pass MAX_EFFECT_DEPTH.
  static void Deeper(std::vector<std::string>& pChain, const std::string& pNext);
  void DescribeEffect(const std::string& pEffectName, int32_t pLevel, bool pIsMaxLevel,
                      std::unordered_set<std::string>& pSeen, std::vector<std::string>& pChain,
                      Wildcards& pWildcards) const;
  void DescribeAction(const std::string& pActionName, const data::SkillActionData& pAction, int32_t pLevel,
                      bool pIsMaxLevel, std::unordered_set<std::string>& pSeen, std::vector<std::string>& pChain,
                      Wildcards& pWildcards) const;
  void CollectEffects(const data::EffectData& pEffect, std::vector<std::string>& pPath,
                      std::vector<const data::EffectData*>& pEffectList) const;

  data::SkillDataRoot root;
};

}  // namespace vyk::quillon
