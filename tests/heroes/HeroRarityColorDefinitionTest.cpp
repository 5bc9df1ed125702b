// The mercenary rarity colours: one tint per rarity 1 to 5 from the settings document, white for
// any other rarity; without the settings resource every rarity is white.
#include <gtest/gtest.h>

#include <memory>

#include "heroes/cards/HeroRarityColorDefinition.h"

namespace vyk::quillon {
namespace {

bool Same(const engine::Vector4& pA, const engine::Vector4& pB) {
  return pA.x == pB.x && pA.y == pB.y && pA.z == pB.z && pA.w == pB.w;
}

TEST(HeroRarityColorDefinitionTest, EachRarityHasItsTintAndEveryOtherIsWhite) {
  const auto colours = HeroRarityColorDefinition::FromJson(R"({
    "CommonTint": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1},
    "UncommonTint": {"r": 0, "g": 1, "b": 0, "a": 1},
    "RareTint": {"r": 0, "g": 0, "b": 1, "a": 1},
    "EpicTint": {"r": 0.6, "g": 0, "b": 0.8, "a": 1},
    "LegendaryTint": {"r": 1, "g": 0.8, "b": 0, "a": 0.5}})");
  const engine::Vector4 white{1, 1, 1, 1};
  EXPECT_TRUE(Same(colours->GetTintForRarity(1), engine::Vector4{0.5F, 0.5F, 0.5F, 1}));
  EXPECT_TRUE(Same(colours->GetTintForRarity(2), engine::Vector4{0, 1, 0, 1}));
  EXPECT_TRUE(Same(colours->GetTintForRarity(3), engine::Vector4{0, 0, 1, 1}));
  EXPECT_TRUE(Same(colours->GetTintForRarity(4), engine::Vector4{0.6F, 0, 0.8F, 1}));
  EXPECT_TRUE(Same(colours->GetTintForRarity(5), engine::Vector4{1, 0.8F, 0, 0.5F}));
  for (const int32_t other : {0, 6, -1}) EXPECT_TRUE(Same(colours->GetTintForRarity(other), white)) << other;
}

TEST(HeroRarityColorDefinitionTest, WithoutTheResourceEveryRarityIsWhiteAndAReplacedInstanceIsKept) {
  const engine::Vector4 white{1, 1, 1, 1};
  // Without the settings resource every rarity is white; a replaced instance is kept.
  HeroRarityColorDefinition::SetInstance(nullptr);
  EXPECT_TRUE(Same(HeroRarityColorDefinition::Instance()->GetTintForRarity(3), white));
  auto own = std::make_shared<HeroRarityColorDefinition>();
  own->EpicTint = engine::Vector4{0, 0, 0, 1};
  HeroRarityColorDefinition::SetInstance(own);
  EXPECT_EQ(HeroRarityColorDefinition::Instance(), own);
  HeroRarityColorDefinition::SetInstance(nullptr);
}

}  // namespace
}  // namespace vyk::quillon
