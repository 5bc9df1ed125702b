/*
 * Builds the popup's object tree and fills it with rows at each set-up. BuildTemplate hangs the
 * item root and the two hidden row templates under the given root; Setup finds them by name, makes
 * its collections over them when it has none, and appends the sample rows. The base set-up runs
 * last, when the rows are in place.
 */
#include "screens/economy/boosts/BonusDetailsUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::boosts {

void BonusDetailsUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* root = engine::GameObject::CreateUI(ITEM_ROOT);
  root->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* templates = engine::GameObject::CreateUI("Templates");
  templates->transform()->SetParent(pRoot->transform(), false);
  BonusDetailsHeaderItem::BuildTemplate(templates->transform(), HEADER_ITEM_TEMPLATE)->SetActive(false);
  BonusDetailsItem::BuildTemplate(templates->transform(), ITEM_TEMPLATE)->SetActive(false);
  pRoot->AddComponent<BonusDetailsUI>();
}

engine::GameObject* BonusDetailsUI::Named(const char* pName) const {
  engine::Transform* found = transform()->Find(std::string("Templates/") + pName);
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::Transform* BonusDetailsUI::ItemRoot() const { return transform()->Find(ITEM_ROOT); }

void BonusDetailsUI::Setup(BonusDetailsUIData& pData) {
  // 1. The two collections on the item root (the rows of an earlier set-up go back first).
  if (headerCollection) headerCollection->Clear();
  if (itemCollection) itemCollection->Clear();
  // Made on the first set-up and kept for later ones, so the templates and the item root must
  // exist by then.
  if (!headerCollection) headerCollection = std::make_unique<UICollection<BonusDetailsHeaderItem>>(HeaderItemTemplate(), ItemRoot());
  if (!itemCollection) itemCollection = std::make_unique<UICollection<BonusDetailsItem>>(ItemTemplate(), ItemRoot());
  // 2. The sample content.
  const int32_t headers = engine::Random::Range(MIN_SAMPLE_COUNT, MAX_SAMPLE_COUNT);
  for (int32_t h = 0; h < headers; ++h) {
    if (BonusDetailsHeaderItem* header = headerCollection->AppendItem()) header->Set(SAMPLE_TEXT_ID);
    // Drawn anew under each header, so groups may differ in length: the whole list has from 3 + 3
    // * 3 = 12 to 5 + 5 * 5 = 30 rows. The header is appended before its rows because both
    // collections share one parent.
    const int32_t rows = engine::Random::Range(MIN_SAMPLE_COUNT, MAX_SAMPLE_COUNT);
    for (int32_t i = 0; i < rows; ++i) {
      const engine::Color gradient{1.0F, 1.0F, 1.0F, i % 2 == 1 ? ODD_ROW_ALPHA : EVEN_ROW_ALPHA};
      if (BonusDetailsItem* item = itemCollection->AppendItem()) item->Set(SAMPLE_TEXT_ID, SAMPLE_VALUE, gradient);
    }
  }
  // 3.
  AshveldUI::Setup(pData);
}

// The two collections are not touched here; the next Setup clears them.
void BonusDetailsUI::TearDown() { AshveldUI::TearDown(); }

}  // namespace vyk::quillon::boosts
