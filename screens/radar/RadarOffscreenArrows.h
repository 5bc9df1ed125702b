#pragma once
// The radar's off-screen arrows: a marker that matters carries an arrow object
// (RadarOffScreenArrowObject) that decides whether its arrow shows (its renderer unseen, itself
// active, the marker wanting one); the window's handler (RadarOffscreenArrowHandler) owns the
// icons (RadarOffscreenArrowIcon) and pins each to the border of the view on the ray from the
// view's centre towards its marker. The two sides meet only through ADD_OFFSCREEN_ARROW,
// REQUEST_OFFSCREEN_ARROW and REMOVE_OFFSCREEN_ARROW, so either may come first.
//
// Guarantees:
//   - GetAngle(d) is the map angle of d + 45 degrees in [0, 360).
//   - Init takes the corner angles from the two halves' rectangles: atan2(H, W / 2) above and
//     below (45 / 135 and 225 / 315 for a half twice as wide as high); until then 45, 135, 225,
//     315.
//   - A marker at the view's centre, a hidden object or one the marker does not want shows no
//     icon; g = 90 pins to (0.5, 1), g = 270 to (0.5, 0).
//   - One icon per arrow object, however often it is announced; an icon goes with its object.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>

#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RendererVisibility.h"

namespace vyk::quillon {

class IFingerGesturesController;
class PinchGesture;
class RadarBaseEntity;
class RadarViewHandler;
class SwipeGesture;

class RadarOffScreenArrowObject final : public engine::Cloneable<RadarOffScreenArrowObject>, public engine::VisibilityReceiver {
 public:
  RadarOffScreenArrowObject() = default;
  RadarOffScreenArrowObject(const RadarOffScreenArrowObject& pOther);
  RadarOffScreenArrowObject& operator=(const RadarOffScreenArrowObject&) = delete;

  engine::Ref<RadarBaseEntity> RadarEntity;
  std::function<void(RadarOffScreenArrowObject*)> StatusChangedCallback;
  // Injected at creation (the game container's when unset).
  std::shared_ptr<library::INotificationCenter> notificationCenter;

  void AddToManager();
  void CheckStatus();
  void UpdateStatus();
  void SetActive(bool pIsActive);
  void SetArrowColor(engine::Vector4 pColor, engine::Vector4 pGlowColor) {
    arrowColor = pColor;
    arrowGlowColor = pGlowColor;
  }
  bool GetStatus() const { return isShowingArrow; }
  bool IsActive() const { return isActive; }
  bool IsVisible() const { return isVisable; }
  engine::Vector4 GetArrowColor() const { return arrowColor; }
  engine::Vector4 GetArrowGlowColor() const { return arrowGlowColor; }
  RadarBaseEntity* GetRadarEntity() const { return RadarEntity.Get(); }

  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 protected:
  void Awake() override;
  void OnEnable() override { CheckStatus(); }
  void OnDisable() override { CheckStatus(); }
  void OnDestroy() override;

 private:
  void OnRequest() { AddToManager(); }

  bool isShowingArrow = false;
  bool isVisable = false;
  bool isActive = true;
  bool listening = false;
  engine::Vector4 arrowColor{1, 1, 1, 1};
  engine::Vector4 arrowGlowColor{1, 1, 1, 1};
};

class RadarOffscreenArrowIcon final : public engine::Cloneable<RadarOffscreenArrowIcon> {
 public:
  RadarOffscreenArrowIcon() = default;
  RadarOffscreenArrowIcon(const RadarOffscreenArrowIcon& pOther);
  engine::Ref<engine::RectTransform> ArrowRect;
  engine::Ref<engine::Image> ArrowIcon;
  engine::Ref<engine::Image> ArrowGlowIcon;
  engine::RectTransform* Rect() const { return ArrowRect.Get(); }
  void SetColor(engine::Vector4 pColor, engine::Vector4 pGlowColor);
};

class RadarOffscreenArrowHandler final : public engine::Cloneable<RadarOffscreenArrowHandler> {
 public:
  RadarOffscreenArrowHandler() = default;
  RadarOffscreenArrowHandler(const RadarOffscreenArrowHandler& pOther);
  RadarOffscreenArrowHandler& operator=(const RadarOffscreenArrowHandler&) = delete;
  ~RadarOffscreenArrowHandler() override;

  engine::Ref<RadarViewHandler> viewHandler;
  engine::Ref<RadarOffscreenArrowIcon> ArrowTemplate;
  engine::Ref<engine::RectTransform> TopRoot;
  engine::Ref<engine::RectTransform> BottomRoot;
  // Injected at creation (the game container's when unset; the radar's gesture set).
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IFingerGesturesController> gestureController;

  float verticalHalfArcTop = 45;
  float horiontalArcTop = 90;
  float verticalHalfArcBottom = 45;
  float horiontalArcBottom = 90;
  float crossAngle1 = 45;
  float crossAngle2 = 135;
  float crossAngle3 = 225;
  float crossAngle4 = 315;

  void AddArrowObject(RadarOffScreenArrowObject* pItem) { SetArrow(pItem); }
  void OnArrowStatusChanged(RadarOffScreenArrowObject* pItem) { SetArrow(pItem); }
  void RemoveArrowObject(RadarOffScreenArrowObject* pItem) { RemoveArrow(pItem); }
  void AddArrow(RadarOffScreenArrowObject* pArrowObject);
  void SetArrow(RadarOffScreenArrowObject* pArrowObject);
  void RemoveArrow(RadarOffScreenArrowObject* pArrowObject);
  void UpdateAllArrows();
  void Init();
  static float GetAngle(engine::Vector2 pDirection);
  static void SetArrowEdgePosition(engine::RectTransform* pArrowRect, float xAnchor, float yAnchor);
  void OnSwipeChange(engine::Vector3) { UpdateAllArrows(); }
  void OnPinchChange(float) {}

  bool IsInited() const { return inited; }
  RadarOffscreenArrowIcon* IconOf(const RadarOffScreenArrowObject* pObject) const;
  size_t IconCount() const { return ArrowDictionary.size(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  struct ArrowEntry {
    engine::Ref<RadarOffScreenArrowObject> object;
    engine::Ref<RadarOffscreenArrowIcon> icon;
  };
  std::map<const RadarOffScreenArrowObject*, ArrowEntry> ArrowDictionary;
  engine::Ref<PinchGesture> pinch;
  engine::Ref<SwipeGesture> swipe;
  bool inited = false;
  bool listening = false;
};

}  // namespace vyk::quillon
