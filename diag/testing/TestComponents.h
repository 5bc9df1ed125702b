#pragma once
// Small components that developers place in test scenes (desktop keys):
//
//   - AnimationCraneTest: keys 1, 2 and 3 play the clips "Start" (logging "1: Start"), "Loop"
//     and "End" on the first animation among its children.
//   - AnimationTest: key 1 plays theStartParticle, key 3 theEndParticle (with their children),
//     each when set.
//   - clicktextTest: shows "one two <color=red>three</color> four" in testText; each check()
//     moves the container image over the next of the four words (character indices count the
//     mark-up), then starts again with the first.
//   - UIFunctionTest: a marker with no behaviour.
//   - VCTestController: switches the tagged virtual cameras' active type (VirtualCameraTag) to
//     activeType when it changes: a refused type puts activeType back; an accepted one switches
//     on one camera of the type (the only one, or one picked at random) and then switches off the
//     camera that was active before (so a pick of the active camera ends switched off).
//
// (The common set-up of the time-out web request tests is net/startup/TimeoutWWWTest.h.)
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include "combat/replay/VirtualCameraTag.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}

namespace vyk::quillon::debug {

class AnimationCraneTest final : public engine::Cloneable<AnimationCraneTest> {
 protected:
  void Update() override;
};

class AnimationTest final : public engine::Cloneable<AnimationTest> {
 public:
  engine::Ref<engine::ParticleSystem> theStartParticle;
  engine::Ref<engine::ParticleSystem> theEndParticle;

  // A copy plays its own particles (those of its copied subtree).
  void RemapCopiedParts(const engine::CloneRemap& pMap);

 protected:
  void Update() override;
};

class clicktextTest final : public engine::Cloneable<clicktextTest> {
 public:
  static constexpr const char* TEXT = "one two <color=red>three</color> four";

  engine::Ref<engine::Text> testText;
  engine::Ref<engine::Image> container;

  // A copy shows its own label and moves its own container, starting at the first word.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // Highlights the next word and advances (bound to a control).
  void check();
  // Places the container over the characters pIndex .. pIndex + pLength - 1 of pText's layout.
  void Hightlight(int pIndex, int pLength, engine::Text& pText);
  int Word() const { return word; }

 protected:
  void Start() override;

 private:
  engine::RectTransform* rect = nullptr;
  int word = 1;
};

class UIFunctionTest final : public engine::Cloneable<UIFunctionTest> {};

class VCTestController final : public engine::Cloneable<VCTestController> {
 public:
  VirtualCameraTag::TagType activeType = VirtualCameraTag::TagType::Idle;

  // A copy starts from its own scene value: what the original saw of the registry is dropped.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  VirtualCameraTag* NextActiveCam() const { return nexActiveCam.Get(); }
  VirtualCameraTag* CurrentActiveCam() const { return curActiveCam.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  VirtualCameraTag::TagType oldActiveType = VirtualCameraTag::TagType::Idle;
  engine::Ref<VirtualCameraTag> nexActiveCam;
  engine::Ref<VirtualCameraTag> curActiveCam;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
