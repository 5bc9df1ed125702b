/*
 * Keeps arrows on the border of the radar view for markers that are out of sight. An arrow object
 * announces itself on the notification bus, and the handler answers by giving it an icon and a
 * status callback. From then on each change of the object's status, each swipe and the first
 * frame's Init lead to SetArrow, which hides the icon or works out its angle and edge point again.
 * ArrowDictionary, keyed by the object's address, ties the two together until the object's removal
 * notice destroys the icon.
 */
#include "screens/radar/RadarOffscreenArrows.h"

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "screens/radar/RadarEntities.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarViewHandler.h"
#include "social/radar/RadarManager.h"

namespace vyk::quillon {

namespace {

// Angles are kept in degrees throughout; these factors convert them around the trigonometric
// calls, which work in radians.
constexpr float DEG = 57.29578F;
constexpr float RAD = 0.017453292F;

// Returns null when there is no game container; callers then go on without notifications.
std::shared_ptr<library::INotificationCenter> ResolveBus() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<library::INotificationCenter>() : nullptr;
}

}  // namespace

// --- arrow object -------------------------------------------------------------------------------

RadarOffScreenArrowObject::RadarOffScreenArrowObject(const RadarOffScreenArrowObject& pOther)
    : Cloneable(pOther),
      VisibilityReceiver(pOther),
      RadarEntity(pOther.RadarEntity),
      notificationCenter(pOther.notificationCenter),
      isActive(pOther.isActive),
      arrowColor(pOther.arrowColor),
      arrowGlowColor(pOther.arrowGlowColor) {
  // The copied reference still names the source's marker, so it is remapped once the cloning is
  // done; the token check skips a copy that has died by then. The status callback and the showing
  // and visible flags are not copied, so a copy starts unseen and unannounced.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::Remap(pMap, RadarEntity);
  });
}

void RadarOffScreenArrowObject::Awake() {
  if (!notificationCenter) notificationCenter = ResolveBus();
  if (!notificationCenter) return;
  // Announcing here reaches a handler that is already listening. One that is enabled later sends
  // REQUEST_OFFSCREEN_ARROW, and the listener added below answers it with a second announcement.
  AddToManager();
  notificationCenter->AddListener(RadarNotifications::REQUEST_OFFSCREEN_ARROW,
                                  library::NotifyDelegate<>::From(this, &RadarOffScreenArrowObject::OnRequest));
  listening = true;
}

void RadarOffScreenArrowObject::OnDestroy() {
  StatusChangedCallback = nullptr;
  if (!listening || !notificationCenter) return;
  listening = false;
  radarscene::ForgetListeners([&] {
    notificationCenter->RemoveListener(RadarNotifications::REQUEST_OFFSCREEN_ARROW,
                                       library::NotifyDelegate<>::From(this, &RadarOffScreenArrowObject::OnRequest));
    // The handler must hear this while the object still exists, because RemoveArrow writes to the
    // object's callback as well as using its address as key.
    notificationCenter->Notify(RadarNotifications::REMOVE_OFFSCREEN_ARROW, this);
  });
}

void RadarOffScreenArrowObject::AddToManager() {
  if (notificationCenter) notificationCenter->Notify(RadarNotifications::ADD_OFFSCREEN_ARROW, this);
}

void RadarOffScreenArrowObject::CheckStatus() {
  if (RadarEntity.Get() == nullptr) return;
  // All three conditions must hold. isVisable starts false, so an object whose renderer has not
  // yet been seen counts as off screen and shows its arrow as soon as it is enabled with a marker
  // set.
  const bool show = !isVisable && gameObject()->activeInHierarchy() && isActive;
  if (show == isShowingArrow) return;
  // The flag is stored before the callback runs because SetArrow reads it through GetStatus.
  // Repeated events with the same outcome stop at the comparison above and cause no work.
  isShowingArrow = show;
  UpdateStatus();
}

void RadarOffScreenArrowObject::UpdateStatus() {
  if (StatusChangedCallback) {
    // The handler's callback leads to AddArrow, which assigns StatusChangedCallback again. Calling
    // a copy keeps the running function alive while the member is replaced.
    auto callback = StatusChangedCallback;
    callback(this);
  }
}

// This is the marker's own wish for an arrow, separate from whether the game object is active in
// the scene.
void RadarOffScreenArrowObject::SetActive(bool pIsActive) {
  isActive = pIsActive;
  CheckStatus();
}

void RadarOffScreenArrowObject::OnBecameVisible() {
  isVisable = true;
  CheckStatus();
}

void RadarOffScreenArrowObject::OnBecameInvisible() {
  isVisable = false;
  CheckStatus();
}

// --- icon ---------------------------------------------------------------------------------------

RadarOffscreenArrowIcon::RadarOffscreenArrowIcon(const RadarOffscreenArrowIcon& pOther)
    : Cloneable(pOther), ArrowRect(pOther.ArrowRect), ArrowIcon(pOther.ArrowIcon), ArrowGlowIcon(pOther.ArrowGlowIcon) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, ArrowRect, ArrowIcon, ArrowGlowIcon);
  });
}

void RadarOffscreenArrowIcon::SetColor(engine::Vector4 pColor, engine::Vector4 pGlowColor) {
  if (engine::Image* icon = ArrowIcon.Get()) icon->SetColor(pColor);
  if (engine::Image* glow = ArrowGlowIcon.Get()) glow->SetColor(pGlowColor);
}

// --- handler ------------------------------------------------------------------------------------

RadarOffscreenArrowHandler::RadarOffscreenArrowHandler(const RadarOffscreenArrowHandler& pOther)
    : Cloneable(pOther),
      viewHandler(pOther.viewHandler),
      ArrowTemplate(pOther.ArrowTemplate),
      TopRoot(pOther.TopRoot),
      BottomRoot(pOther.BottomRoot),
      verticalHalfArcTop(pOther.verticalHalfArcTop),
      horiontalArcTop(pOther.horiontalArcTop),
      verticalHalfArcBottom(pOther.verticalHalfArcBottom),
      horiontalArcBottom(pOther.horiontalArcBottom),
      crossAngle1(pOther.crossAngle1),
      crossAngle2(pOther.crossAngle2),
      crossAngle3(pOther.crossAngle3),
      crossAngle4(pOther.crossAngle4) {
  // References are remapped to the copy's own parts. ArrowDictionary and inited are left at their
  // defaults, so a copy makes its own icons and runs Init on its own first frame.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, viewHandler, ArrowTemplate, TopRoot, BottomRoot);
  });
}

RadarOffscreenArrowHandler::~RadarOffscreenArrowHandler() { Unsubscribe(); }

void RadarOffscreenArrowHandler::Awake() {
  di::Container* container = library::GameContainer::Container();
  // Services set beforehand are kept; the container is asked just for those still unset.
  if (!notificationCenter) notificationCenter = ResolveBus();
  if (!gestureController && container != nullptr) {
    gestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::RADAR_ID);
  }
}

// Listening follows the handler's life in the scene: a cached copy of the window (inactive) takes
// no arrows in.
void RadarOffscreenArrowHandler::OnEnable() {
  if (listening) return;
  if (notificationCenter) {
    notificationCenter->AddListener(RadarNotifications::ADD_OFFSCREEN_ARROW,
                                    library::NotifyDelegate<RadarOffScreenArrowObject*>::From(
                                        this, &RadarOffscreenArrowHandler::AddArrowObject));
    notificationCenter->AddListener(RadarNotifications::REMOVE_OFFSCREEN_ARROW,
                                    library::NotifyDelegate<RadarOffScreenArrowObject*>::From(
                                        this, &RadarOffscreenArrowHandler::RemoveArrowObject));
    listening = true;
    // Sent after both listeners are in place, since objects that woke earlier answer by announcing
    // themselves again, and ADD_OFFSCREEN_ARROW has to be heard for that to count.
    notificationCenter->Notify(RadarNotifications::REQUEST_OFFSCREEN_ARROW);
  }
  if (gestureController) {
    pinch = gestureController->GetGesture<PinchGesture>();
    swipe = gestureController->GetGesture<SwipeGesture>();
    if (PinchGesture* p = pinch.Get()) {
      p->OnGestureOccurring.Subscribe(library::Delegate<void(float)>::From(this, &RadarOffscreenArrowHandler::OnPinchChange));
    }
    // A swipe moves the view's centre, which changes the direction to every marker, so all arrows
    // are placed again at each step.
    if (SwipeGesture* s = swipe.Get()) {
      s->OnGestureOccurring.Subscribe(
          library::Delegate<void(engine::Vector3)>::From(this, &RadarOffscreenArrowHandler::OnSwipeChange));
    }
  }
}

void RadarOffscreenArrowHandler::Update() {
  // inited is not reset on disabling, so the corner angles are measured once and kept when the
  // window is enabled again.
  if (inited) return;
  inited = true;
  Init();
}

void RadarOffscreenArrowHandler::OnDisable() { Unsubscribe(); }

void RadarOffscreenArrowHandler::OnDestroy() { Unsubscribe(); }

// Reached from OnDisable, OnDestroy and the destructor, so it has to bear repeated calls: the
// listening flag and the cleared gesture references turn a later call's unsubscribing into
// nothing.
void RadarOffscreenArrowHandler::Unsubscribe() {
  if (listening && notificationCenter) {
    listening = false;
    radarscene::ForgetListeners([&] {
      notificationCenter->RemoveListener(RadarNotifications::ADD_OFFSCREEN_ARROW,
                                         library::NotifyDelegate<RadarOffScreenArrowObject*>::From(
                                             this, &RadarOffscreenArrowHandler::AddArrowObject));
      notificationCenter->RemoveListener(RadarNotifications::REMOVE_OFFSCREEN_ARROW,
                                         library::NotifyDelegate<RadarOffScreenArrowObject*>::From(
                                             this, &RadarOffscreenArrowHandler::RemoveArrowObject));
    });
  }
  if (PinchGesture* p = pinch.Get()) {
    p->OnGestureOccurring.Unsubscribe(library::Delegate<void(float)>::From(this, &RadarOffscreenArrowHandler::OnPinchChange));
  }
  if (SwipeGesture* s = swipe.Get()) {
    s->OnGestureOccurring.Unsubscribe(
        library::Delegate<void(engine::Vector3)>::From(this, &RadarOffscreenArrowHandler::OnSwipeChange));
  }
  pinch = nullptr;
  swipe = nullptr;
  // The objects keep no callback into a handler that is gone.
  for (auto& [key, entry] : ArrowDictionary) {
    (void)key;
    // Entries and icons stay. When the handler is enabled again, the objects' new announcements
    // pass through AddArrow, which sets the callback anew.
    if (RadarOffScreenArrowObject* live = entry.object.Get()) live->StatusChangedCallback = nullptr;
  }
}

void RadarOffscreenArrowHandler::Init() {
  if (engine::RectTransform* top = TopRoot.Get()) {
    const engine::Rect r = top->rect();
    // The angle at which a ray from the middle of the half's inner edge meets its upper corner. A
    // half 400 wide and 100 high gives atan2(100, 200) = 26.6 degrees, leaving 126.9 for the top
    // edge; with both halves alike the corners lie at 26.6, 153.4, 206.6 and 333.4.
    verticalHalfArcTop = std::atan2(r.height, r.width * 0.5F) * DEG;
    horiontalArcTop = 180.0F - 2.0F * verticalHalfArcTop;
  }
  if (engine::RectTransform* bottom = BottomRoot.Get()) {
    const engine::Rect r = bottom->rect();
    verticalHalfArcBottom = std::atan2(r.height, r.width * 0.5F) * DEG;
    horiontalArcBottom = 180.0F - 2.0F * verticalHalfArcBottom;
  }
  crossAngle1 = verticalHalfArcTop;
  crossAngle2 = verticalHalfArcTop + horiontalArcTop;
  crossAngle3 = verticalHalfArcBottom + 180.0F;
  crossAngle4 = verticalHalfArcBottom + 180.0F + horiontalArcBottom;
  // Arrows placed before this used the default corners, so they are all placed again.
  UpdateAllArrows();
}

void RadarOffscreenArrowHandler::UpdateAllArrows() {
  // The references are gathered first because SetArrow can write to ArrowDictionary; an object
  // gone by its turn is skipped.
  std::vector<engine::Ref<RadarOffScreenArrowObject>> objects;
  for (const auto& [key, entry] : ArrowDictionary) {
    (void)key;
    objects.push_back(entry.object);
  }
  for (const auto& object : objects) {
    if (RadarOffScreenArrowObject* live = object.Get()) SetArrow(live);
  }
}

// The added 45 degrees turn map axes into view directions: (1, 1) gives 90, straight up, (-1, -1)
// gives 270, straight down, and (1, -1) gives 0, to the right.
float RadarOffscreenArrowHandler::GetAngle(engine::Vector2 pDirection) {
  const float length = std::sqrt(pDirection.x * pDirection.x + pDirection.y * pDirection.y);
  // Written as a negation so that a NaN length also ends here, as a zero one does.
  if (!(length > 0)) return 45.0F;
  // Rounding could push the ratio just past 1, where asin yields NaN; the clamp prevents that.
  const float a = std::asin(std::clamp(pDirection.y / length, -1.0F, 1.0F)) * DEG;
  // asin covers -90 to 90, so directions with negative x are mirrored: 180 - a + 45. For (-1, 0)
  // that is 225. For (0, -1) the first case gives -45, which wraps to 315.
  float g = pDirection.x >= 0 ? a + 45.0F : 225.0F - a;
  if (g < 0) g += 360.0F;
  return g;
}

// Both anchors share one point and the offset is zero, so the arrow sits at that fraction of its
// parent, with (0, 0) at bottom left and (1, 1) at top right.
void RadarOffscreenArrowHandler::SetArrowEdgePosition(engine::RectTransform* pArrowRect, float xAnchor, float yAnchor) {
  if (pArrowRect == nullptr) return;
  pArrowRect->SetAnchorMin({xAnchor, yAnchor});
  pArrowRect->SetAnchorMax({xAnchor, yAnchor});
  pArrowRect->SetAnchoredPosition({0, 0});
}

RadarOffscreenArrowIcon* RadarOffscreenArrowHandler::IconOf(const RadarOffScreenArrowObject* pObject) const {
  const auto found = ArrowDictionary.find(pObject);
  return found != ArrowDictionary.end() ? found->second.icon.Get() : nullptr;
}

void RadarOffscreenArrowHandler::AddArrow(RadarOffScreenArrowObject* pArrowObject) {
  if (pArrowObject == nullptr) return;
  // A known object keeps its icon, yet still gets its callback below, since Unsubscribe may have
  // cleared it.
  if (IconOf(pArrowObject) == nullptr) {
    RadarOffscreenArrowIcon* icon = engine::Instantiate(ArrowTemplate.Get(), TopRoot ? TopRoot.Get() : nullptr, false);
    if (icon == nullptr) return;
    // A new icon stays hidden until SetArrow has found a place for it. TopRoot is a first parent;
    // SetArrow moves the icon to the half it needs.
    icon->gameObject()->SetActive(false);
    ArrowDictionary[pArrowObject] = ArrowEntry{engine::Ref<RadarOffScreenArrowObject>(pArrowObject), engine::Ref<RadarOffscreenArrowIcon>(icon)};
  }
  pArrowObject->StatusChangedCallback = [self = LifeToken(), this](RadarOffScreenArrowObject* pObject) {
    if (!self.expired()) OnArrowStatusChanged(pObject);
  };
}

void RadarOffscreenArrowHandler::SetArrow(RadarOffScreenArrowObject* pArrowObject) {
  if (pArrowObject == nullptr) return;
  AddArrow(pArrowObject);
  RadarOffscreenArrowIcon* icon = IconOf(pArrowObject);
  if (icon == nullptr) return;
  engine::GameObject* iconObject = icon->gameObject();
  if (!pArrowObject->GetStatus()) {
    iconObject->SetActive(false);
    return;
  }
  icon->SetColor(pArrowObject->GetArrowColor(), pArrowObject->GetArrowGlowColor());
  RadarBaseEntity* marker = pArrowObject->GetRadarEntity();
  RadarViewHandler* view = viewHandler.Get();
  if (marker == nullptr || view == nullptr) {
    iconObject->SetActive(false);
    return;
  }
  const engine::Vector2 p = marker->GetOffScreenArrowObjectPos();
  const float a = view->TiledArea.x;
  const float r = view->TiledArea.y - view->TiledArea.x;
  const engine::Vector2 c = view->GetViewCoord();
  if (r == 0) {
    iconObject->SetActive(false);
    return;
  }
  // Both points are scaled to fractions of the tiled area before subtracting. With an area from 10
  // to 110, a marker at (60, 85) and the centre at (35, 60), d is (0.25, 0.25) and the arrow
  // points straight up.
  const engine::Vector2 d{(p.x - a) / r - (c.x - a) / r, (p.y - a) / r - (c.y - a) / r};
  // GetAngle would return 45 for a zero vector, a direction with no meaning here, so the icon is
  // hidden instead.
  if (d.x == 0 && d.y == 0) {
    iconObject->SetActive(false);
    return;
  }
  const float g = GetAngle(d);
  float x = 0.5F;
  float y = 1.0F;
  // Up to 180 the ray leaves through the upper half, beyond that through the lower. The icon is
  // moved under that half because its anchors are fractions of the parent's rectangle.
  if (g <= 180.0F) {
    engine::RectTransform* top = TopRoot.Get();
    if (top != nullptr) icon->transform()->SetParent(top, false);
    const engine::Rect rect = top != nullptr ? top->rect() : engine::Rect{};
    const float w = rect.width;
    const float h = rect.height;
    // Straight up is set outright, since the tangent has no value at 90 degrees.
    if (g == 90.0F) {
      x = 0.5F;
      y = 1.0F;
    } else if (g <= crossAngle1) {
      x = 1.0F;
      // Right edge: the ray has climbed (w / 2) * tan(g) when it gets there. With w = 400, h = 200
      // and g = 30 that is 115.5, so y is 0.58. A half without height gives 0 instead of dividing
      // by it.
      y = h != 0 ? (w / 2) * std::tan(g * RAD) / h : 0.0F;
    } else if (g <= crossAngle2) {
      // Top edge: h / tan(g) is the sideways distance from the middle, scaled to half the width.
      // In the same half g = 60 gives x = 0.79; past 90 the tangent turns negative, so g = 120
      // gives 0.21.
      x = w != 0 ? (h / std::tan(g * RAD)) / (w / 2) * 0.5F + 0.5F : 0.5F;
      y = 1.0F;
    } else {
      x = 0.0F;
      y = h != 0 ? (w / 2) * std::tan((180.0F - g) * RAD) / h : 0.0F;
    }
  } else {
    engine::RectTransform* bottom = BottomRoot.Get();
    if (bottom != nullptr) icon->transform()->SetParent(bottom, false);
    const engine::Rect rect = bottom != nullptr ? bottom->rect() : engine::Rect{};
    const float w = rect.width;
    const float h = rect.height;
    if (g == 270.0F) {
      x = 0.5F;
      y = 0.0F;
    } else if (g <= crossAngle3) {
      x = 0.0F;
      // The lower half is measured downwards from its top edge, hence 1 minus the drop: with w =
      // 400 and h = 200, g = 210 gives y = 0.42 on the left edge.
      y = h != 0 ? 1.0F - (w / 2) * std::tan((g - 180.0F) * RAD) / h : 1.0F;
    } else if (g <= crossAngle4) {
      // 360 - g mirrors the angle upwards, so the top edge's formula applies: 300 gives x = 0.79
      // and 240 gives 0.21.
      x = w != 0 ? (h / std::tan((360.0F - g) * RAD)) / (w / 2) * 0.5F + 0.5F : 0.5F;
      y = 0.0F;
    } else {
      x = 1.0F;
      y = h != 0 ? 1.0F - (w / 2) * std::tan((360.0F - g) * RAD) / h : 1.0F;
    }
  }
  SetArrowEdgePosition(icon->Rect(), x, y);
  // g is also the icon's turn about the z axis, so an image that points right when unturned ends
  // up pointing along the ray.
  icon->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, g));
  iconObject->SetActive(true);
}

void RadarOffscreenArrowHandler::RemoveArrow(RadarOffScreenArrowObject* pArrowObject) {
  const auto found = ArrowDictionary.find(pArrowObject);
  if (found == ArrowDictionary.end()) return;
  // The icon reference is copied out because erasing the entry destroys the one it holds. The
  // entry goes first, so a repeated removal finds nothing and returns.
  engine::Ref<RadarOffscreenArrowIcon> icon = found->second.icon;
  ArrowDictionary.erase(found);
  if (pArrowObject != nullptr) pArrowObject->StatusChangedCallback = nullptr;
  if (RadarOffscreenArrowIcon* live = icon.Get()) engine::Destroy(live->gameObject());
}

}  // namespace vyk::quillon
