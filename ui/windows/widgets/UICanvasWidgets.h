#pragma once
// Components that place UI elements in drawing order or on screen:
//   UIOverrideCanvasSort       a nested canvas's sort order from its height on the root canvas:
//                              ValueRange.x at the bottom to ValueRange.y at the top (y - value
//                              with Invert), rounded down; t = y / root height clamped to 0..1,
//                              0 for a root canvas without height; saturated to 32 bits
//   UIRelativeCanvasSortOrder  a nested canvas SortOffset steps above the canvas it sits in
//   UIFollowWorldTransform     keeps an element over a point of the 3D world
//   UIHideOnCulled             hides a set of objects while a graphic is culled by its mask, one
//                              frame after the cull state changed (not inside the culling pass)
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class UIOverrideCanvasSort final : public engine::Cloneable<UIOverrideCanvasSort> {
 public:
  enum class SortMode : int32_t { YBased = 0 };

  UIOverrideCanvasSort() = default;
  // A copy takes the settings; it finds its own canvas and getter when enabled.
  UIOverrideCanvasSort(const UIOverrideCanvasSort& pOther)
      : engine::Cloneable<UIOverrideCanvasSort>(pOther), SortingMode(pOther.SortingMode), ValueRange(pOther.ValueRange), Invert(pOther.Invert) {}

  SortMode SortingMode = SortMode::YBased;
  engine::Vector2 ValueRange{0, 0};
  bool Invert = false;

  void AssignSortValue();
  float SortBasedOnYPos();
  // The order a value gives: the largest integer not above it, saturated to 32 bits.
  static int32_t OrderOf(float pValue);

 protected:
  void OnEnable() override;
  void Update() override { AssignSortValue(); }

 private:
  engine::Ref<engine::RectTransform> cachedTransform;
  engine::Ref<engine::Canvas> cachedCanvas;
  std::function<float()> cachedSortValueGetter;
  std::optional<float> cachedY;
  float cachedVal = 0;
};

class UIRelativeCanvasSortOrder final : public engine::Cloneable<UIRelativeCanvasSortOrder> {
 public:
  int32_t SortOffset = 1;
  engine::Ref<engine::Canvas> CanvasComponent;
  engine::Ref<engine::Canvas> CanvasSource;
  bool UpdateEveryFrame = true;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(CanvasComponent, pMap);
    engine::RemapToCopy(CanvasSource, pMap);
  }

  void QuickSetup();
  void Execute();

 protected:
  void OnEnable() override;
  void Update() override {
    if (UpdateEveryFrame) Execute();
  }
};

class UIFollowWorldTransform final : public engine::Cloneable<UIFollowWorldTransform> {
 public:
  engine::Ref<engine::Camera> WorldCam;
  engine::Ref<engine::RectTransform> ScreenRect;
  engine::Ref<engine::Transform> FollowTarget;
  engine::Vector2 Offset{0, 0};
  bool IsStatic = false;

  // A copy moves in, and follows, the copied window's own parts (outside ones stay as they are).
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(WorldCam, pMap);
    engine::RemapToCopy(ScreenRect, pMap);
    engine::RemapToCopy(FollowTarget, pMap);
  }

  void Set();
  void SetTarget(engine::Transform* pTarget);

 protected:
  void OnEnable() override;
  void Update() override {
    if (!IsStatic) Set();
  }
};

class UIHideOnCulled final : public engine::Cloneable<UIHideOnCulled> {
 public:
  UIHideOnCulled() = default;
  // A copy takes the settings; it subscribes to its graphic itself when enabled.
  UIHideOnCulled(const UIHideOnCulled& pOther)
      : engine::Cloneable<UIHideOnCulled>(pOther), TargetGraphicListener(pOther.TargetGraphicListener), TargetsToHide(pOther.TargetsToHide) {}

  engine::Ref<engine::Graphic> TargetGraphicListener;
  std::vector<engine::Ref<engine::Transform>> TargetsToHide;

  // A copy watches its own graphic and hides its own targets.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TargetGraphicListener, pMap);
    for (auto& target : TargetsToHide) engine::RemapToCopy(target, pMap);
  }

  // The editor's reset hook.
  void Reset();
  bool CulledState() const { return culledState; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool culledState = false;
  bool desiredCulledState = false;
  bool listening = false;
  engine::Graphic::ListenerId cullListener = 0;
};

}  // namespace vyk::quillon
