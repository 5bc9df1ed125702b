#pragma once
// Components that fit a rectangle to other rectangles:
//   - DivideAnchorPoints: divides the parent's width (X) or height (Y) into equal slices, one
//     per item whose object is itself active, in array order (the first item takes the left,
//     or the bottom, slice); offsets and inactive items are left alone.
//   - UIAnchorPosition: puts the own pivot on the centre, or the middle of one side, of a target
//     rectangle anywhere in the hierarchy, plus an offset, on the chosen axes.
//   - UIAnchorStretch: pulls each edge of the own rectangle to a side of a target rectangle, plus
//     a pixel offset; the option's TargetSide decides which own edge moves.
// The two anchor components run at start whatever their Anchor mode, when enabled for
// WhenEnabled and OnUpdate, and every frame for OnUpdate. Without a target nothing moves.
// A copy follows the copies of the items and targets that lie inside the copied subtree (the
// others stay as they are) and takes its own rectangle when it is created.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

enum class AnchorUpdate : int32_t { OnStart = 0, WhenEnabled = 1, OnUpdate = 2 };

class DivideAnchorPoints : public engine::Cloneable<DivideAnchorPoints> {
 public:
  enum class AxisEnum : int32_t { X = 0, Y = 1 };
  std::vector<engine::Ref<engine::RectTransform>> Items;
  AxisEnum Axis = AxisEnum::X;

  DivideAnchorPoints() = default;
  DivideAnchorPoints(const DivideAnchorPoints& pOther);

  int32_t GetActiveCount() const;
  void RecalculateAnchors();
};

class UIAnchorPosition : public engine::Cloneable<UIAnchorPosition> {
 public:
  enum class Position : int32_t { Center = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };
  AnchorUpdate Anchor = AnchorUpdate::OnUpdate;
  engine::Ref<engine::RectTransform> Target;
  Position positionTarget = Position::Center;
  bool xPosition = true;
  bool yPosition = true;
  engine::Vector2 positionOffset;

  UIAnchorPosition() = default;
  UIAnchorPosition(const UIAnchorPosition& pOther);

  void Execute();

 protected:
  void Awake() override { rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }
  void Start() override { Execute(); }
  void OnEnable() override {
    if (Anchor != AnchorUpdate::OnStart) Execute();
  }
  void Update() override {
    if (Anchor == AnchorUpdate::OnUpdate) Execute();
  }

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};

class UIAnchorStretch : public engine::Cloneable<UIAnchorStretch> {
 public:
  enum class Side : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
  struct AnchorOption {
    AnchorOption(Side pTargetSide, engine::RectTransform* pTarget, int32_t pPixelOffset)
        : TargetSide(pTargetSide), Target(pTarget), PixelOffset(pPixelOffset) {}
    Side TargetSide;
    engine::Ref<engine::RectTransform> Target;
    int32_t PixelOffset;
  };
  AnchorUpdate Anchor = AnchorUpdate::OnUpdate;
  AnchorOption leftAnchor{Side::Left, nullptr, 0};
  AnchorOption rightAnchor{Side::Right, nullptr, 0};
  AnchorOption topAnchor{Side::Top, nullptr, 0};
  AnchorOption bottomAnchor{Side::Bottom, nullptr, 0};

  UIAnchorStretch() = default;
  UIAnchorStretch(const UIAnchorStretch& pOther);

  void Execute();
  void Process(const AnchorOption& pAnchor);

 protected:
  void Awake() override { rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }
  void Start() override { Execute(); }
  void OnEnable() override {
    if (Anchor != AnchorUpdate::OnStart) Execute();
  }
  void Update() override {
    if (Anchor == AnchorUpdate::OnUpdate) Execute();
  }

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};

}  // namespace vyk::quillon
