#pragma once
// Small image components placed in the editor:
//   UIImageExtended            a mesh modifier that mirrors each quad of its graphic about the
//                              rectangle's centre (Horizontal, Vertical, both) and turns it a
//                              quarter turn per rotation step inside the same quad
//   UIMaintainImageAspectRatio keeps an aspect-ratio fitter at its raw image's texture ratio,
//                              keeping the rectangle's size delta and anchors
//   UIBestFitImage             keeps a graphic within MaximumDimensions (see the .cpp)
//   UISpriteSequence           plays a list of sprites as a flip-book (Once, Loop, PingPong);
//                              ping-pong shows its end frames twice (0, 1, 2, 2, 1, 0, 0, ...)
//   UIColorDefinitionController colours a graphic with a colour id of the game's colour table
//
// Also: a sequence without frames does nothing (no frame is shown and nothing is clamped), and a
// texture of zero height leaves the fitter alone.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/MeshEffect.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class UIImageExtended final : public engine::Cloneable<UIImageExtended, engine::BaseMeshEffect> {
 public:
  enum Flip : int32_t { None = 0, Vertical = 1, Horizontal = 2 };
  enum class Rotation : int32_t { Rotate0 = 0, Rotate90 = 1, Rotate180 = 2, Rotate270 = 3 };

  int32_t m_flipSettings = None;

  UIImageExtended() = default;
  UIImageExtended(const UIImageExtended& pOther)
      : engine::Cloneable<UIImageExtended, engine::BaseMeshEffect>(pOther), m_flipSettings(pOther.m_flipSettings), m_rotation(pOther.m_rotation) {}

  int32_t FlipSettings() const { return m_flipSettings; }
  void SetFlipSettings(int32_t pValue);
  Rotation RotationSettings() const { return m_rotation; }
  void SetRotationSettings(Rotation pValue);
  void ModifyMesh(engine::VertexHelper& pHelper) override;

 private:
  Rotation m_rotation = Rotation::Rotate0;
};

class UIMaintainImageAspectRatio final : public engine::Cloneable<UIMaintainImageAspectRatio> {
 public:
  engine::Ref<engine::AspectRatioFitter> Fitter;
  engine::Ref<engine::RawImage> RawImage;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Fitter, pMap);
    engine::RemapToCopy(RawImage, pMap);
  }

  void Execute();

 protected:
  void Update() override { Execute(); }
};

class UIBestFitImage final : public engine::Cloneable<UIBestFitImage> {
 public:
  engine::Ref<engine::Graphic> GraphicComponent;
  engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
  engine::Vector2 MaximumDimensions{0, 0};

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(GraphicComponent, pMap);
    engine::RemapToCopy(aspectRatioFitter, pMap);
  }

 protected:
  void Update() override;
};

class UISpriteSequence final : public engine::Cloneable<UISpriteSequence> {
 public:
  enum class PlayStyle : int32_t { Once = 0, Loop = 1, PingPong = 2 };

  engine::Ref<engine::Image> imageComponent;
  std::vector<std::string> sprites;
  PlayStyle playStyle = PlayStyle::Once;
  int32_t framesPerSecond = 24;
  bool playOnEnable = true;

  UISpriteSequence() = default;
  // A copy takes the frames and settings and shows its own image; it starts from the first frame.
  UISpriteSequence(const UISpriteSequence& pOther)
      : engine::Cloneable<UISpriteSequence>(pOther),
        imageComponent(pOther.imageComponent),
        sprites(pOther.sprites),
        playStyle(pOther.playStyle),
        framesPerSecond(pOther.framesPerSecond),
        playOnEnable(pOther.playOnEnable) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(imageComponent, pMap); }

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }
  void ResetToBeginning();
  void SetSpriteIndex(int32_t pIndex);
  void UpdateSpriteIndex(float pDelta);
  int32_t SpriteIndex() const { return spriteIndex; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float SequenceTime() const { return framesPerSecond > 0 ? 1.0f / static_cast<float>(framesPerSecond) : 0.0f; }
  float sequenceTime = 1.0f / 24;
  float timer = 0;
  int32_t spriteIndex = 0;
  int32_t direction = 1;
  bool isPlaying = false;
};

class UIColorDefinitionController final : public engine::Cloneable<UIColorDefinitionController> {
 public:
  engine::Ref<engine::Graphic> GraphicTarget;
  std::string Key;
  bool ignoreAlpha = false;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(GraphicTarget, pMap); }

  void ApplyColor();
  void SetKey(const std::string& pKey);
  const std::string& GetKey() const { return Key; }

 protected:
  void OnEnable() override { ApplyColor(); }
};

}  // namespace vyk::quillon
