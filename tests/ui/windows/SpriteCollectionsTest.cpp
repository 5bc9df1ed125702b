// Sprites by name: collections, the holder's swap with and without the search of all collections,
// the changer's holder look-up and the temporary sprite system behind the UI helpers.

#include "ui/windows/widgets/SpriteCollections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {
namespace {

SpriteCollectionPtr Collection(std::string pName, std::vector<std::string> pSprites,
                               std::optional<std::string> pDefault = std::nullopt) {
  auto made = std::make_shared<SpriteCollection>();
  made->collectionName = std::move(pName);
  made->collection = std::move(pSprites);
  made->collectionDefaultSprite = std::move(pDefault);
  return made;
}

class SpriteCollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::Create("Root");
    holder = root->AddComponent<SpriteCollectionHolder>();
    holder->spriteCollections = {Collection("Icons", {"gold", "", "wood"}, "unknown"), nullptr,
                                 Collection("Heroes", {"knight", "gold"})};
    auto* middle = engine::GameObject::Create("Panel");
    middle->transform()->SetParent(root->transform(), false);
    auto* leaf = engine::GameObject::Create("Icon");
    leaf->transform()->SetParent(middle->transform(), false);
    image = leaf->AddComponent<engine::Image>();
    changer = leaf->AddComponent<SpriteChanger>();
    changer->ImageComponent = image;
    changer->CollectionName = "Icons";
  }
  void TearDown() override { TempSpriteSystem::ResetCollection(); }

  engine::Engine engine;
  SpriteCollectionHolder* holder = nullptr;
  engine::Image* image = nullptr;
  SpriteChanger* changer = nullptr;
};

TEST_F(SpriteCollectionsTest, ACollectionListsItsSpritesWithTheDefaultFirstWhenItIsNotAmongThem) {
  const auto icons = holder->GetCollection("Icons");
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->GetSpriteList(), (std::vector<std::string>{"unknown", "gold", "wood"}));
  EXPECT_EQ(icons->GetSprite("stone", true), std::optional<std::string>("unknown"));
  EXPECT_EQ(icons->GetSprite("stone", false), std::nullopt);
  EXPECT_EQ(icons->GetSprite("", false), std::nullopt) << "an empty slot is not a sprite";
  EXPECT_EQ(holder->GetCollectionList(), (std::vector<std::string>{"Icons", "", "Heroes"}));
  EXPECT_EQ(holder->GetCollection("icons"), nullptr);
}

TEST_F(SpriteCollectionsTest, TheChangerSwapsThroughTheNearestHolderAndSearchesAllCollectionsWhenAsked) {
  EXPECT_TRUE(changer->SetSprite("wood", false));
  EXPECT_EQ(image->sprite(), "wood");
  EXPECT_FALSE(changer->SetSprite("knight", false));
  EXPECT_EQ(image->sprite(), "") << "a miss without the search empties the image";
  EXPECT_TRUE(changer->SetSprite("knight", true));
  EXPECT_EQ(image->sprite(), "knight");
  EXPECT_EQ(changer->GetCollectionName(), "Heroes") << "a hit elsewhere renames the changer's collection";
  changer->SetCollectionName("Icons");
  EXPECT_FALSE(changer->SetSprite("dragon", true));
  EXPECT_EQ(image->sprite(), "unknown") << "a miss everywhere shows the named collection's default";
  EXPECT_FALSE(changer->SetSprite("", true));
  EXPECT_FALSE(changer->WasSetWhileDisabled());
  changer->gameObject()->SetActive(false);
  changer->SetToPreviousSettings();
  EXPECT_TRUE(changer->WasSetWhileDisabled());
}

TEST_F(SpriteCollectionsTest, TheUIHelpersSwapThroughTheTemporarySystemOnlyWhileItIsSetUp) {
  image->SetSprite("before");
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "knight"));
  TempSpriteSystem::Setup(*holder);
  EXPECT_TRUE(UIUtils::ChangeImageSprite(image, "knight"));
  EXPECT_EQ(image->sprite(), "knight");
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "dragon"));
  EXPECT_EQ(image->sprite(), "knight") << "a miss keeps the sprite";
  TempSpriteSystem::ResetCollection();
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "gold"));
  EXPECT_EQ(image->sprite(), "knight");
}

}  // namespace
}  // namespace vyk::quillon
