/*
 * Leads one image through a fixed sequence of swaps and compares its sprite name and texture after
 * each reported step. Every step starts from the state the previous one left, so the order of the
 * calls is part of the check.
 */
#include "ui/windows/library/UISpriteSwapTest.h"

#include "platform/engine/Graphics.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

bool UISpriteSwapTest::Shows(const SpriteReference& pSprite) const {
  const engine::Image* image = testImage.Get();
  return image != nullptr && image->sprite() == pSprite.name && image->spriteTexture() == pSprite.texture;
}

void UISpriteSwapTest::Swap(const std::string& pName, const SpriteReference& pExpected, const std::string& pFailure) {
  // The answer of the swap is not used; only what the image shows afterwards counts.
  UIUtils::ChangeImageSprite(testImage.Get(), pName);
  engine::IntegrationTest::Assert(this, Shows(pExpected), pFailure);
}

void UISpriteSwapTest::Start() {
  const std::string& SpriteName1 = ReferenceSprite1_AtasA.name;
  const std::string& SpriteName2 = ReferenceSprite2_AtasA.name;
  const std::string& SpriteName3 = ReferenceSprite3_AtasB.name;
  const std::string& SpriteName4 = ReferenceSprite4_AtasB.name;
  const std::string& AtlasA = ReferenceSprite1_AtasA.texture;
  const std::string& AtlasB = ReferenceSprite3_AtasB.texture;

  engine::IntegrationTest::Assert(this, Shows(ReferenceSprite1_AtasA), "TestIssue : test image not started at first reference");
  const bool related = SpriteName1 != SpriteName2 && SpriteName1 == SpriteName3 && SpriteName4 != SpriteName1 &&
                       SpriteName4 != SpriteName2 && AtlasA != AtlasB && ReferenceSprite2_AtasA.texture == AtlasA &&
                       ReferenceSprite4_AtasB.texture == AtlasB;
  engine::IntegrationTest::Assert(this, related, "TestIssue : refernce sprite relationships not correct for test");

  Swap(SpriteName2, {SpriteName2, AtlasA}, "sprite 1 to 2 failed!");
  Swap(SpriteName1, {SpriteName1, AtlasA}, "sprite 2 to 1 failed!");
  // Name 3 equals name 1, and the image lies on atlas A, so sprite 1 of atlas A is expected, not
  // sprite 3 of atlas B.
  Swap(SpriteName3, {SpriteName1, AtlasA},
       "sprite 1 to 3 failed!, should been unchanged due to same name with current atlas getting priority");
  UIUtils::ChangeImageSprite(testImage.Get(), SpriteName1);
  // Moves the image to atlas B, which requires that atlas A holds no sprite of name 4.
  Swap(SpriteName4, {SpriteName4, AtlasB}, "sprite 1 to 4 failed!");
  Swap(SpriteName3, {SpriteName3, AtlasB}, "sprite 4 to 3 failed!");
  UIUtils::ChangeImageSprite(testImage.Get(), SpriteName4);
  // The mirror case: from atlas B the shared name must resolve to sprite 3.
  Swap(SpriteName1, {SpriteName3, AtlasB},
       "sprite 4 to 1 failed!, should been 4 to 3 due to same name with current atlas getting priority");
}

}  // namespace vyk::quillon
