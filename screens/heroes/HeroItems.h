#pragma once
// Small companions of the hero screens, placed by scenes:
//   - HeroItem: a hero card (name, level, rarity text, rarity tint on the label, backing and
//     border) whose body click calls back with the card's mercenary id.
//   - HeroStarRankItem: one star rank row with its active and inactive halves, the next bonus
//     and the maximum level; GetStarSpriteName names a rank's star ("" for ranks outside 0-5).
//   - HeroDetailTribeUI: the cards of one tribe ("Tribe" of the display package, compared
//     ordinally): the roster's mercenaries of it (last held first), then the table's others.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "binding/lists/UICollection.h"
#include "data/core/PlayerHoldings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "records/MercenariesData.h"

namespace vyk::engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class HeroRarityColorDefinition;
class IGameData;
class IPlayerMercenary;
class IWindowUIManager;
class UIMercenaryModelContext;

class HeroItem : public engine::Cloneable<HeroItem> {
 public:
  engine::Ref<engine::GameObject> RankUpIcon;
  engine::Ref<engine::GameObject> RankUpBubble;
  engine::Ref<engine::Text> LevelLabel;
  engine::Ref<engine::Text> RarityLabel;
  engine::Ref<engine::Text> HeroName;
  engine::Ref<engine::Image> StarIcon;
  engine::Ref<engine::Image> HeroIcon;
  engine::Ref<engine::Image> HeroBacking;
  engine::Ref<engine::Image> HeroBorder;
  std::shared_ptr<HeroRarityColorDefinition> HeroColors;

  HeroItem() = default;
  HeroItem(const HeroItem& pOther);
  // A copy drives its own marks, labels and images.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void SetData(const IPlayerMercenary& pHero, std::function<void(int64_t)> pCallback, const IGameData* pGamedata);
  void OnBodyClicked();
  int64_t HeroUniqueID() const { return heroUniqueID; }

 private:
  int64_t heroUniqueID = 0;
  std::function<void(int64_t)> clickedCallback;
};

class HeroStarRankItem : public engine::Cloneable<HeroStarRankItem> {
 public:
  engine::Ref<engine::GameObject> OnRoot;
  engine::Ref<engine::GameObject> OffRoot;
  engine::Ref<engine::Image> OnStarIcon;
  engine::Ref<engine::Text> OnBonusTitleLabel;
  engine::Ref<engine::Text> OnBonusValueLabel;
  engine::Ref<engine::Image> OffStarIcon;
  engine::Ref<engine::Text> OffBonusTitleLabel;
  engine::Ref<engine::Text> OffBonusValueLabel;
  engine::Ref<engine::GameObject> NextBonusRoot;
  engine::Ref<engine::Text> NextBonusLabel;
  engine::Ref<engine::GameObject> MaxLevelRoot;
  engine::Ref<engine::Text> MaxLevelLabel;
  int32_t StarRank = 0;
  engine::Ref<engine::GameObject> RankUpButton;
  bool AlwaysHideRankupButton = false;

  HeroStarRankItem() = default;
  HeroStarRankItem(const HeroStarRankItem& pOther);
  // A copy drives its own halves, icons, labels and button.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void Set(const IPlayerMercenary& pHero, const IGameData* pGameData, bool pIsAllAwaysCompact) {
    (void)pHero;
    (void)pGameData;
    (void)pIsAllAwaysCompact;
  }
  void SetCompact(const std::string& pBonusTitle, const std::string& pBonusValue, bool pIsActive);
  void SetActiveMaxLevel(const std::string& pBonusTitle, const std::string& pBonusValue) { SetCompact(pBonusTitle, pBonusValue, true); }
  void SetActive(const std::string& pBonusTitle, const std::string& pBonusValue, const std::string& pNextBonusValue);
  void SetInactive(const std::string& pBonusTitle, const std::string& pBonusValue, const std::string& pNextMaxLevel);
  static std::string GetStarSpriteName(int32_t pRank, bool pIsActive);

 private:
  void Labels(const std::string& pBonusTitle, const std::string& pBonusValue);
};

class HeroDetailTribeUI : public engine::Cloneable<HeroDetailTribeUI> {
 public:
  engine::Ref<UIMercenaryModelContext> Template;
  engine::Ref<engine::Transform> Root;

  HeroDetailTribeUI() = default;
  HeroDetailTribeUI(const HeroDetailTribeUI& pOther) : Cloneable(pOther), Template(pOther.Template), Root(pOther.Root) {}
  // A copy fills its own root from its own template.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void Setup(const std::string& pTribeID, const std::shared_ptr<const MercenarySharedData>& pHeroSharedData,
             const std::shared_ptr<IGameData>& pGameData, const std::shared_ptr<IWindowUIManager>& pWindowUIManager);
  size_t CardCount() const { return MercenariesCollection ? MercenariesCollection->ItemList.size() : 0; }
  UIMercenaryModelContext* Card(size_t pIndex) const;

 protected:
  void Awake() override;

 private:
  std::optional<UICollection<UIMercenaryModelContext>> MercenariesCollection;
};

}  // namespace vyk::quillon
