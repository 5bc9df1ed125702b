// The alliance store item: shown with its placeholder name and description whatever it is given;
// it and the alliance manage section are placed by scenes, and a copy of each acts on its own parts.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "screens/social/alliance/AllianceManageSection.h"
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

// A list copies its item template, and a window its sections: the copy's labels and root are the
// copy's own, so showing a copied item leaves the template's labels as they were.
TEST(AllianceStoreItemTest, ACopyWritesItsOwnLabelsAndASectionCopyKeepsItsOwnRoot) {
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
  engine::GameObject* copyObject = engine::Instantiate(object);
  auto* copy = copyObject->GetComponent<AllianceStoreItem>();
  ASSERT_NE(copy, nullptr);
  copy->SetData(library::Value());
  EXPECT_TRUE(copyObject->activeSelf());
  EXPECT_EQ(copyObject->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>()->text(), "Placeholder");
  EXPECT_EQ(copyObject->transform()->Find("Description")->gameObject()->GetComponent<engine::Text>()->text(), "Placeholder description");
  EXPECT_FALSE(object->activeSelf()) << "the template stays hidden";
  EXPECT_EQ(item->nameLabel.Get()->text(), "unset");
  EXPECT_EQ(item->descriptionLabel.Get()->text(), "unset");

  engine::GameObject* window = engine::GameObject::CreateUI("Manage");
  engine::GameObject* sectionRoot = engine::GameObject::CreateUI("Members");
  sectionRoot->transform()->SetParent(window->transform(), false);
  window->AddComponent<AllianceManageSection>()->root = sectionRoot->transform();
  engine::GameObject* windowCopy = engine::Instantiate(window);
  auto* section = windowCopy->GetComponent<AllianceManageSection>();
  ASSERT_NE(section, nullptr);
  section->InitData();
  EXPECT_EQ(section->root.Get(), windowCopy->transform()->Find("Members"));
}

}  // namespace
}  // namespace vyk::quillon
