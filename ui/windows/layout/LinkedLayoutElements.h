#pragma once
// Layout helpers that tie one rectangle's size to another's:
//   - LinkLayoutElement copies its own size (size delta, optionally capped) into the minimum and
//     preferred sizes of a target layout element, when enabled and whenever its rectangle's
//     dimensions change, and marks the target's layout for rebuild once after its start.
//   - FixedAspectLayoutElement asks for a square-ish cell: one frame after it is enabled, the
//     width follows the height (HeightDrivesWidth) or the height the width.
//   - LinkScaleToSize sizes Target to a reference size times the own local scale.
//   - UIForceUpdateLayoutGroup runs the vertical, then the horizontal placement of the groups on
//     its object once, in its first late update.
//   - UINotifyOnDimensionChange tells a camera's viewport matcher (ICameraViewportMatch) to fit
//     itself when enabled, when its rectangle changes size, and every frame its transform's
//     changed flag is set (which it never clears).
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

// A camera viewport matcher of the map, as the dimension watcher sees it.
class ICameraViewportMatch {
 public:
  virtual ~ICameraViewportMatch() = default;
  virtual void UpdateToTargetTransform() = 0;
};

class LinkLayoutElement : public engine::Cloneable<LinkLayoutElement> {
 public:
  engine::Ref<engine::LayoutElement> LinkedTarget;
  bool isLinkedHorizontal = false;
  bool isLimitedHorizontal = false;
  float HorizontalLimit = 0;
  bool isLinkedVertical = false;
  bool isLimitedVertical = false;
  float VerticalLimit = 0;

  LinkLayoutElement() = default;
  LinkLayoutElement(const LinkLayoutElement& pOther);

  void Execute();

 protected:
  void OnEnable() override { Execute(); }
  void OnRectTransformDimensionsChange() override { Execute(); }
  void Start() override { StartCoroutine(MarkTargetAtEndOfFrame()); }

 private:
  engine::Routine MarkTargetAtEndOfFrame();
  engine::RectTransform* SelfRect();
  engine::Ref<engine::RectTransform> _selfRect;
};

class FixedAspectLayoutElement : public engine::Cloneable<FixedAspectLayoutElement, engine::LayoutElement> {
 public:
  enum class AspectType : int32_t { WidthDrivesHeight = 0, HeightDrivesWidth = 1 };
  AspectType Aspect = AspectType::WidthDrivesHeight;

  void ApplyAspect();

 protected:
  void OnEnable() override { StartCoroutine(ApplyNextFrame()); }

 private:
  engine::Routine ApplyNextFrame();
};

class LinkScaleToSize : public engine::Cloneable<LinkScaleToSize> {
 public:
  engine::Ref<engine::RectTransform> SizeReference;
  engine::Ref<engine::RectTransform> Target;

  LinkScaleToSize() = default;
  LinkScaleToSize(const LinkScaleToSize& pOther);

  void Execute();
  void Recalculate(engine::RectTransform* pRectTransform);
  static engine::Vector2 VectorScale(engine::Vector2 pSize, engine::Vector3 pScale) {
    return {pSize.x * pScale.x, pSize.y * pScale.y};
  }
};

class UIForceUpdateLayoutGroup : public engine::Cloneable<UIForceUpdateLayoutGroup> {
 public:
  bool updated = false;

 protected:
  void LateUpdate() override;
};

class UINotifyOnDimensionChange : public engine::Cloneable<UINotifyOnDimensionChange> {
 public:
  UINotifyOnDimensionChange() = default;
  UINotifyOnDimensionChange(const UINotifyOnDimensionChange& pOther);

  void SetCameraMatch(ICameraViewportMatch* pCameraMatch);
  void AskForMatch();

 protected:
  void OnEnable() override { AskForMatch(); }
  void OnRectTransformDimensionsChange() override { AskForMatch(); }
  void Update() override {
    if (transform()->hasChanged()) AskForMatch();
  }

 private:
  engine::Ref<engine::Component> cameraMatch;
};

}  // namespace vyk::quillon
