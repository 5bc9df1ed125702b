#pragma once
// UISpriteSwapTest: the UI library's automatic check of the sprite swap by name, for its test
// scenes: before its first frame update it checks that the test image starts on the first
// reference sprite and that the four references relate as the check needs (names 1 and 2 differ,
// 1 and 3 are equal, 4 differs from 1 and 2, the two atlases differ, sprite 2 lies on atlas A and
// 4 on atlas B), then swaps the image's sprite by name (UIUtils::ChangeImageSprite) through a
// sequence whose expectations follow the atlas-priority rule (a name found in the current
// sprite's atlas wins), reporting each check to the engine's integration-test runner.
//
// A sprite here is its name and the atlas texture it lies on.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UISpriteSwapTest final : public engine::Cloneable<UISpriteSwapTest> {
 public:
  struct SpriteReference {
    std::string name;
    std::string texture;
  };

  SpriteReference ReferenceSprite1_AtasA;
  SpriteReference ReferenceSprite2_AtasA;
  SpriteReference ReferenceSprite3_AtasB;
  SpriteReference ReferenceSprite4_AtasB;
  engine::Ref<engine::Image> testImage;

 protected:
  void Start() override;

 private:
  // Swaps to pName and reports whether the image then shows pExpected.
  void Swap(const std::string& pName, const SpriteReference& pExpected, const std::string& pFailure);
  bool Shows(const SpriteReference& pSprite) const;
};

}  // namespace vyk::quillon
