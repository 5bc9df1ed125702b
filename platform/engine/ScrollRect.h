#pragma once
// ScrollRect: a UI element that scrolls its content rectangle inside its own rectangle (the
// viewport). Headless: nothing is drawn; the normalised positions are what scroll code sets and
// reads, and drags move them.
//
// What holds:
// - verticalNormalizedPosition and horizontalNormalizedPosition are clamped to [0, 1]; 1 is the
//   top (vertical) or the right end (horizontal), 0 the bottom or the left end. Every change of
//   either raises onValueChanged with both (x horizontal, y vertical).
// - content is held by reference: a destroyed content reads as none. A scroll rect copied
//   together with its content (Instantiate of a tree holding both) scrolls the copied content.
// - Drags (the handlers below, with the left button, while the scroll rect is enabled on an
//   active object): the potential drag stops the movement; a drag moves the content with the
//   pointer's movement along each axis the rect scrolls and whose content is larger than the
//   viewport (a pointer moving up scrolls toward the bottom, one moving left toward the right
//   end); the end of the drag lets the content coast.
// - velocity is the content's speed in pixels per second (positive: the content moves up or
//   right). During a drag it follows the movement of each late update; afterwards, with
//   inertia, it decays by decelerationRate per second, moves the content, and drops to zero
//   below 1 pixel per second or at an end of the content. StopMovement zeroes it; disabling the
//   scroll rect stops it too.
// - The content follows the normalised position: setting it places the content so that, along
//   each axis the rect scrolls and whose content is larger than the viewport, the content's
//   lower-left corner sits normalised x (extent) left of, and normalised y (extent) below, the
//   viewport's lower-left corner (the engine's bounds rule: 0 the left or bottom end).
// - Content moved by code (its anchored position set directly) is seen at the next late update:
//   the normalised position is read back from the content's place and onValueChanged is raised,
//   also when the normalised value itself is unchanged (a content no larger than the viewport).
// - movementType: Unrestricted lets the content go anywhere (normalised positions are not
//   clamped and content moved by code stays where it is put); Clamped keeps it inside its
//   bounds; Elastic is the engine's spring back to the bounds, which the headless rect does at
//   once, at the late update that sees the content outside them.
// - onBeginDrag and onEndDrag are raised to their listeners from the drag handlers, after the
//   rect's own handling (a drag the rect refuses raises nothing).
//
// Main thread only.

#include <algorithm>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  bool vertical = true;
  bool horizontal = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  UIEvent<Vector2> onValueChanged;
  UIEvent<> onBeginDrag;
  UIEvent<> onEndDrag;

  RectTransform* content() const { return content_.target.Get(); }
  void SetContent(RectTransform* pContent) {
    content_.target = pContent;
    RecordContentPosition();
  }
  // The scroll rect's own rectangle (none on an object that is not a UI element).
  RectTransform* viewRect() const;

  float verticalNormalizedPosition() const { return normalized_.y; }
  void SetVerticalNormalizedPosition(float pValue) { SetNormalizedPosition({normalized_.x, pValue}); }
  float horizontalNormalizedPosition() const { return normalized_.x; }
  void SetHorizontalNormalizedPosition(float pValue) { SetNormalizedPosition({pValue, normalized_.y}); }
  Vector2 normalizedPosition() const { return normalized_; }
  void SetNormalizedPosition(Vector2 pValue);

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 pValue) { velocity_ = pValue; }
  void StopMovement() { velocity_ = Vector2{}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(const PointerEventData& pEventData) override;
  void OnBeginDrag(const PointerEventData& pEventData) override;
  void OnDrag(const PointerEventData& pEventData) override;
  void OnEndDrag(const PointerEventData& pEventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override {
    dragging_ = false;
    StopMovement();
  }

 private:
  bool CanDrag(const PointerEventData& pEventData) const {
    return pEventData.button == InputButton::Left && isActiveAndEnabled();
  }
  // The content's scrollable length along each axis (0 where it does not scroll).
  Vector2 Extent() const;
  // The content's rectangle in the viewport's local space (lower-left corner and size).
  Rect ContentBoundsInView() const;
  // Moves the content to the place the normalised position gives it.
  void PlaceContent();
  void RecordContentPosition();
  // Reads back a content moved by code and raises the value change.
  void FollowMovedContent();
  // The content's offset in pixels: 0 at the left and top ends, growing toward the content's
  // movement (up and right).
  Vector2 Offset() const;
  void SetOffset(Vector2 pOffset);

  // The content's handle; its copy made by Instantiate points at the copied content.
  struct ContentRef {
    Ref<RectTransform> target;
    ContentRef() = default;
    ContentRef(const ContentRef& pOther);
    ContentRef& operator=(const ContentRef&) = default;
  };
  ContentRef content_;
  Vector2 normalized_{0.0f, 1.0f};
  Vector2 velocity_;
  Vector2 previousOffset_;
  Vector2 lastContentPosition_;
  bool dragging_ = false;
};

}  // namespace vyk::engine
