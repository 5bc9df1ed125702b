/*
 * Fills hero cards, star rank rows and tribe panels with data their callers pass in. The scene
 * parts are held as references that may be unset, and the two small helpers skip an unset one, so
 * a scene can leave parts out. A card keeps the id and callback of its last SetData for a later
 * click, while the tribe panel keeps one collection that each Setup empties and refills. A copied
 * component starts with references to the source's parts, so RemapCopiedParts has to run before
 * the copy is filled, or it would write into the source.
 */
#include "screens/heroes/HeroItems.h"

#include <vector>

#include "app/services/IGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

void Show(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

void SetLabel(const engine::Ref<engine::Text>& pLabel, const std::string& pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(pText);
}

// A record without a display package gives an empty string, which callers have to expect as a
// value.
std::string DisplayValue(const data::MercenaryData& pRecord, const char* pKey) {
  return pRecord.DisplayPackage ? pRecord.DisplayPackage->Get(pKey) : std::string();
}

}  // namespace

// ---- card ----

HeroItem::HeroItem(const HeroItem& pOther)
    : Cloneable(pOther),
      RankUpIcon(pOther.RankUpIcon),
      RankUpBubble(pOther.RankUpBubble),
      LevelLabel(pOther.LevelLabel),
      RarityLabel(pOther.RarityLabel),
      HeroName(pOther.HeroName),
      StarIcon(pOther.StarIcon),
      HeroIcon(pOther.HeroIcon),
      HeroBacking(pOther.HeroBacking),
      HeroBorder(pOther.HeroBorder),
      HeroColors(pOther.HeroColors) {}

// The id and callback are stored before the record is looked up, so a card whose mercenary is not
// in the game data still answers clicks. Its labels and tint then stay as they were; only the two
// rank-up marks are hidden in every case.
void HeroItem::SetData(const IPlayerMercenary& pHero, std::function<void(int64_t)> pCallback, const IGameData* pGamedata) {
  heroUniqueID = pHero.MercenaryId();
  clickedCallback = std::move(pCallback);
  Show(RankUpIcon, false);
  Show(RankUpBubble, false);
  const auto mercenaries = pGamedata ? pGamedata->Mercenaries() : nullptr;
  const data::MercenaryData* record = mercenaries ? mercenaries->GetMercenaryFromId(pHero.MercenaryId()) : nullptr;
  if (record == nullptr) return;
  SetLabel(HeroName, GameText::Get(DisplayValue(*record, "LocNameReference")));
  SetLabel(LevelLabel, GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(pHero.Level()));
  SetLabel(RarityLabel, GameText::Get(GameTextID::GetHeroRarityID(record->Rarity, false)));
  // The card's own palette takes precedence over the shared one. The rarity is resolved to a tint
  // once, so label, backing and border match.
  const auto colours = HeroColors ? HeroColors : HeroRarityColorDefinition::Instance();
  const engine::Vector4 tint = colours->GetTintForRarity(record->Rarity);
  if (engine::Text* label = RarityLabel.Get()) label->SetColor(tint);
  if (engine::Image* image = HeroBacking.Get()) image->SetColor(tint);
  if (engine::Image* image = HeroBorder.Get()) image->SetColor(tint);
}

// Without a callback the click does nothing. That includes a fresh copy, because the copy
// constructor carries over neither the callback nor the id.
void HeroItem::OnBodyClicked() {
  if (clickedCallback) clickedCallback(heroUniqueID);
}

// ---- star rank ----

HeroStarRankItem::HeroStarRankItem(const HeroStarRankItem& pOther)
    : Cloneable(pOther),
      OnRoot(pOther.OnRoot),
      OffRoot(pOther.OffRoot),
      OnStarIcon(pOther.OnStarIcon),
      OnBonusTitleLabel(pOther.OnBonusTitleLabel),
      OnBonusValueLabel(pOther.OnBonusValueLabel),
      OffStarIcon(pOther.OffStarIcon),
      OffBonusTitleLabel(pOther.OffBonusTitleLabel),
      OffBonusValueLabel(pOther.OffBonusValueLabel),
      NextBonusRoot(pOther.NextBonusRoot),
      NextBonusLabel(pOther.NextBonusLabel),
      MaxLevelRoot(pOther.MaxLevelRoot),
      MaxLevelLabel(pOther.MaxLevelLabel),
      StarRank(pOther.StarRank),
      RankUpButton(pOther.RankUpButton),
      AlwaysHideRankupButton(pOther.AlwaysHideRankupButton) {}

// Both halves get the same texts, so the callers choose the visible one just by switching the
// roots.
void HeroStarRankItem::Labels(const std::string& pBonusTitle, const std::string& pBonusValue) {
  SetLabel(OnBonusTitleLabel, pBonusTitle);
  SetLabel(OnBonusValueLabel, pBonusValue);
  SetLabel(OffBonusTitleLabel, pBonusTitle);
  SetLabel(OffBonusValueLabel, pBonusValue);
}

// Also serves SetActiveMaxLevel, with the active half on. The extra labels are emptied as well as
// hidden, so a reused row keeps no text from an earlier state.
void HeroStarRankItem::SetCompact(const std::string& pBonusTitle, const std::string& pBonusValue, bool pIsActive) {
  Labels(pBonusTitle, pBonusValue);
  Show(OnRoot, pIsActive);
  Show(OffRoot, !pIsActive);
  Show(NextBonusRoot, false);
  SetLabel(NextBonusLabel, "");
  Show(MaxLevelRoot, false);
  SetLabel(MaxLevelLabel, "");
}

// Shows the next bonus and clears the maximum level; SetInactive does the reverse.
void HeroStarRankItem::SetActive(const std::string& pBonusTitle, const std::string& pBonusValue, const std::string& pNextBonusValue) {
  Labels(pBonusTitle, pBonusValue);
  Show(OnRoot, true);
  Show(OffRoot, false);
  Show(NextBonusRoot, true);
  SetLabel(NextBonusLabel, pNextBonusValue);
  Show(MaxLevelRoot, false);
  SetLabel(MaxLevelLabel, "");
}

void HeroStarRankItem::SetInactive(const std::string& pBonusTitle, const std::string& pBonusValue, const std::string& pNextMaxLevel) {
  Labels(pBonusTitle, pBonusValue);
  Show(OnRoot, false);
  Show(OffRoot, true);
  Show(NextBonusRoot, false);
  SetLabel(NextBonusLabel, "");
  Show(MaxLevelRoot, true);
  SetLabel(MaxLevelLabel, pNextMaxLevel);
}

std::string HeroStarRankItem::GetStarSpriteName(int32_t pRank, bool pIsActive) {
  // Ranks 0 and 1 share the first star whatever the flag; ranks 2 to 5 have a filled and a grey one.
  static const char* const filled[] = {"1_fill_star", "1_fill_star", "2_fill_star", "3_fill_star", "4_fill_star", "5_fill_star"};
  static const char* const grey[] = {"1_fill_star", "1_fill_star", "2_gray_star", "3_gray_star", "4_gray_star", "5_gray_star"};
  // Keeps the index inside the six-entry tables. Rank 3 gives "3_fill_star" when active and
  // "3_gray_star" when not, while rank 1 gives "1_fill_star" both times.
  if (pRank < 0 || pRank > 5) return {};
  return (pIsActive ? filled : grey)[pRank];
}

// ---- tribe panel ----

void HeroDetailTribeUI::Awake() {
  // The template is only the model for the cards, so it is hidden itself; Setup switches each
  // appended card on.
  if (UIMercenaryModelContext* card = Template.Get()) card->gameObject()->SetActive(false);
}

// Gives null before the first Setup and for an index past the last card.
UIMercenaryModelContext* HeroDetailTribeUI::Card(size_t pIndex) const {
  return MercenariesCollection && pIndex < MercenariesCollection->ItemList.size() ? MercenariesCollection->ItemList[pIndex].Get() : nullptr;
}

void HeroDetailTribeUI::Setup(const std::string& pTribeID, const std::shared_ptr<const MercenarySharedData>& pHeroSharedData,
                              const std::shared_ptr<IGameData>& pGameData, const std::shared_ptr<IWindowUIManager>& pWindowUIManager) {
  // Old cards go before the data is checked, so a call without game data leaves an empty panel,
  // not the previous tribe.
  if (MercenariesCollection) {
    MercenariesCollection->Clear();
  } else {
    MercenariesCollection.emplace(Template.Get(), Root.Get(), false);
  }
  const auto mercenaries = pGameData ? pGameData->Mercenaries() : nullptr;
  if (!mercenaries || Template.Get() == nullptr) return;
  std::vector<std::shared_ptr<const IPlayerMercenary>> held;
  if (pHeroSharedData) pHeroSharedData->GetOwnedMercenaries(held);
  // Walks the roster backwards: held A, B, C gives cards C, B, A. Entries that are null, unknown
  // to the game data or of another tribe are passed over.
  for (auto mercenary = held.rbegin(); mercenary != held.rend(); ++mercenary) {
    const data::MercenaryData* record = *mercenary ? mercenaries->GetMercenaryFromId((*mercenary)->MercenaryId()) : nullptr;
    // An empty tribe id matches nothing. Without that test it would equal the empty value of
    // records that have no display package.
    if (record == nullptr || DisplayValue(*record, "Tribe") != pTribeID || pTribeID.empty()) continue;
    UIMercenaryModelContext* card = MercenariesCollection->AppendItem();
    if (card == nullptr) continue;
    card->gameObject()->SetActive(true);
    // This pointer shares ownership of the whole mercenary table but points at one record. The
    // table therefore stays alive while the pointer is held, and the record is neither copied nor
    // deleted on its own.
    card->Setup(std::shared_ptr<const data::MercenaryData>(mercenaries, record), *mercenary, pHeroSharedData);
  }
  for (const data::MercenaryData* record : mercenaries->GetMercenaries()) {
    if (record == nullptr || pTribeID.empty() || DisplayValue(*record, "Tribe") != pTribeID) continue;
    // Held mercenaries already have a card from the first loop and would appear twice. Without
    // roster data nothing counts as held, so the whole tribe is listed here in table order.
    if (pHeroSharedData && pHeroSharedData->HasMercenary(record->Id)) continue;
    UIMercenaryModelContext* card = MercenariesCollection->AppendItem();
    if (card == nullptr) continue;
    card->gameObject()->SetActive(true);
    card->Setup(std::shared_ptr<const data::MercenaryData>(mercenaries, record), pHeroSharedData, pWindowUIManager);
  }
}

// HeroColors is left out because it is a shared palette, not a part of the scene.
void HeroItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(RankUpIcon, pMap);
  engine::RemapToCopy(RankUpBubble, pMap);
  engine::RemapToCopy(LevelLabel, pMap);
  engine::RemapToCopy(RarityLabel, pMap);
  engine::RemapToCopy(HeroName, pMap);
  engine::RemapToCopy(StarIcon, pMap);
  engine::RemapToCopy(HeroIcon, pMap);
  engine::RemapToCopy(HeroBacking, pMap);
  engine::RemapToCopy(HeroBorder, pMap);
}

void HeroStarRankItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(OnRoot, pMap);
  engine::RemapToCopy(OffRoot, pMap);
  engine::RemapToCopy(OnStarIcon, pMap);
  engine::RemapToCopy(OnBonusTitleLabel, pMap);
  engine::RemapToCopy(OnBonusValueLabel, pMap);
  engine::RemapToCopy(OffStarIcon, pMap);
  engine::RemapToCopy(OffBonusTitleLabel, pMap);
  engine::RemapToCopy(OffBonusValueLabel, pMap);
  engine::RemapToCopy(NextBonusRoot, pMap);
  engine::RemapToCopy(NextBonusLabel, pMap);
  engine::RemapToCopy(MaxLevelRoot, pMap);
  engine::RemapToCopy(MaxLevelLabel, pMap);
  engine::RemapToCopy(RankUpButton, pMap);
}

// The collection is not copied, so the copy's first Setup builds one from these two references.
// They must be remapped by then, since the collection is handed the template and root only when it
// is created.
void HeroDetailTribeUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(Template, pMap);
  engine::RemapToCopy(Root, pMap);
}

}  // namespace vyk::quillon
