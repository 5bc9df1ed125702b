// The alliance store item: shown with its placeholder name and description whatever it is given.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "screens/social/alliance/AllianceStoreItem.h"

namespace vyk::quillon {
namespace {

TEST(AllianceStoreItemTest, SetDataShowsThePlaceholdersAndLeavesTheOtherLabels) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::CreateUI("StoreItem");
  object->SetActive(false);
  auto* item = object->AddComponent<AllianceStoreItem>();
  const auto label = [&](const char* pName) {
    engine::GameObject* child = engine::GameObject::CreateUI(pName);
    child->transform()->SetParent(object->transform(), false);
    auto* text = child->AddComponent<engine::Text>();
    text->SetText("unset");
    return text;
  };
  item->nameLabel = label("Name");
  item->descriptionLabel = label("Description");
  item->priceLabel = label("Price");
  item->SetData(library::Value(int32_t{12}));
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(item->nameLabel.Get()->text(), "Placeholder");
  EXPECT_EQ(item->descriptionLabel.Get()->text(), "Placeholder description");
  EXPECT_EQ(item->priceLabel.Get()->text(), "unset");
  item->OnBuyPressed();
  item->OnStockPressed();
  EXPECT_EQ(item->priceLabel.Get()->text(), "unset") << "the buttons do nothing";
}

}  // namespace
}  // namespace vyk::quillon
