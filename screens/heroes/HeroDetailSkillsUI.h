#pragma once
// HeroDetailSkillsUI: the skills panel of the hero detail window: one row per skill of the shown
// mercenary's record (state, costs, descriptions) with the learn and upgrade buttons; and
// SkillDetailsPopup, the same logic for one skill as the content of a generic content window
// (asset "SkillDetailsPopup").
//
//   - A row's "State" is "MercenaryNotOwnedState", "RequirementNotMetState" (mercenary below the
//     skill's unlock level), "LearnState" (not learned) or "DefaultState".
//   - "CanUpgradeBasedOnHeroLevel": not learned, at the maximum level, or below the mercenary's
//     level.
//   - Learning asks for level 1 after the unlock cost test; upgrading asks for level + 1 after the
//     test of that level's cost. A skill that is already learned is not learned again, and a skill
//     at its maximum level (no cost row for the next level) is not upgraded: nothing is sent.
//   - Every press re-maps the rows at once; the success callbacks run on the main thread only
//     when the request succeeds.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/lists/UIArray.h"
#include "data/core/IPlayerMercenary.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "records/SkillDataRoot.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class IWindowUIManager;
class UIArray;
class UIModelContextBase;
class VariableContentAsset;
namespace mercenary {
class IMercenaryManager;
}  // namespace mercenary

// One learned skill: the skill table id and the learned level (1 or more).
struct SkillInstance {
  SkillInstance(int32_t pSkillDefinitionID, int64_t pLevel)
      : SkillDefinitionID(pSkillDefinitionID), level(static_cast<int32_t>(pLevel)) {}
  // One with a random level from 1 to 5 (no screen uses it).
  static SkillInstance CreateDummyData(int32_t pSkillDefinitionID);
  int32_t SkillDefinitionID;
  int32_t level;
};

class HeroDetailSkillsUI : public engine::Cloneable<HeroDetailSkillsUI, InjectedUIItem> {
 public:
  std::function<void()> OnUpgradedSuccessfully;
  std::function<void()> OnLearnedSuccessfully;
  engine::Ref<UIArray> SkillArray;

  HeroDetailSkillsUI() = default;
  HeroDetailSkillsUI(const HeroDetailSkillsUI& pOther)
      : Cloneable(pOther),
        OnUpgradedSuccessfully(pOther.OnUpgradedSuccessfully),
        OnLearnedSuccessfully(pOther.OnLearnedSuccessfully),
        SkillArray(pOther.SkillArray) {
    // A copy of the window fills its own skill rows, not its template's.
    RemapRefsOnClone(*this, SkillArray);
  }

  void Init();
  void Setup();
  void Setup(int32_t mercID, int32_t skillID);
  void Setup(const data::MercenaryData* pMercenaryData, std::shared_ptr<const IPlayerMercenary> pPlayerHero);
  void MapSkillData(UIModelContextBase* target, const data::MercenarySkillData& mercenarySkillData, int32_t index);
  std::string GetSkillModelState(const SkillInstance* pSkillInstance, const data::MercenarySkillData& pMercenarySkill) const;
  std::vector<data::Obtainable> GetCosts(const SkillInstance* pSkillInstance, const data::MercenarySkillData& pMercenarySkill) const;
  bool UpgradeCostsMet(const SkillInstance* pSkillInstance, const data::MercenarySkillData& pMercenarySkill) const;
  std::string GetRequirementNotMetState(const SkillInstance* pSkillInstance, const data::MercenarySkillData& pMercenarySkill) const;
  void OnLearnButtonPressed(UIModelContextBase* pContext);
  void OnUpgradeButtonPressed(UIModelContextBase* pContext);

  const data::MercenaryData* ShownMercenary() const { return mercenaryData; }
  const std::shared_ptr<const IPlayerMercenary>& PlayerHero() const { return playerHero; }

 protected:
  int32_t SkillLevelOf(int32_t pSkillId) const;
  int32_t MercenaryLevel() const { return playerHero ? playerHero->Level() : 0; }
  int32_t MaximumLevelOf(int32_t pSkillId) const;
  void Ask(int32_t pSkillId, int32_t pLevel, bool pLearning);

  std::shared_ptr<mercenary::IMercenaryManager> mercenaryManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  const data::MercenaryData* mercenaryData = nullptr;
  std::shared_ptr<const IPlayerMercenary> playerHero;
  bool isInit = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// The skill details popup: its Context holds "Owner/ID" and "SkillId" of the skill row it shows.
class SkillDetailsPopup : public engine::Cloneable<SkillDetailsPopup, HeroDetailSkillsUI> {
 public:
  static constexpr const char* ASSET_NAME = "SkillDetailsPopup";
  engine::Ref<UIModelContextBase> Context;

  SkillDetailsPopup() = default;
  SkillDetailsPopup(const SkillDetailsPopup& pOther) : Cloneable(pOther), Context(pOther.Context) {}
  ~SkillDetailsPopup() override;

  using HeroDetailSkillsUI::Setup;
  void Setup();
  void Refresh();
  bool HasSubscribed() const { return hasSubscribedToVariableContentAssetDidLoad; }

  // Builds the popup's content (a model context and the popup) under pRoot.
  static void BuildContent(engine::GameObject* pRoot);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VariableContentAsset* ContentAsset();
  int32_t mercID = 0;
  int32_t skillID = 0;
  bool hasSubscribedToVariableContentAssetDidLoad = false;
  bool subscribedNow = false;
};

}  // namespace vyk::quillon
