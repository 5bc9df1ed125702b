/*
 * Keeps the camera, the canvas scales and the fades in step with one view state, viewCoord and
 * viewZoomValue, which only SetRadarView writes. Pan, pinch and every tween frame compute a new
 * centre or zoom and hand it to that method as an immediate request. A request that is not
 * immediate merely stores a goal; Step then works towards it frame by frame through Tween. The
 * selected marker outranks that goal, and either one blocks pan and pinch. Init has to run before
 * selections arrive or the map tints can fade.
 */
#include "screens/radar/RadarViewHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Asset.h"
#include "screens/radar/RadarEntities.h"
#include "screens/radar/RadarSceneParts.h"
#include "social/radar/RadarManager.h"

namespace vyk::quillon {

namespace {

constexpr const char* LOG_FILTER = "Radar";

// Equal within a millionth of the larger magnitude.
bool ApproximatelyEqual(float pA, float pB) {
  const float scale = std::max(std::fabs(pA), std::fabs(pB));
  // The tolerance is relative: near a zoom of 10, differences up to about 0.00001 count as equal.
  // The tiny floor keeps the tolerance above zero when both values are 0.
  return std::fabs(pA - pB) <= 1e-6F * std::max(scale, 1e-30F);
}

float MoveTowards(float pCurrent, float pTarget, float pMaxDelta) {
  // Returns the target itself within reach, so repeated steps land exactly and do not swing around
  // it: from 9.5 towards 10 with a step of 1 gives 10.
  if (std::fabs(pTarget - pCurrent) <= pMaxDelta) return pTarget;
  return pCurrent + (pTarget > pCurrent ? pMaxDelta : -pMaxDelta);
}

engine::Color WithAlpha(engine::Color pColor, float pAlpha) {
  pColor.a = pAlpha;
  return pColor;
}

}  // namespace

void RadarZoomEvent::Unsubscribe(const void* pOwner) {
  // Searches from the newest entry and removes one per call, so an owner that subscribed twice
  // must unsubscribe twice. The order of the remaining subscribers is kept.
  for (auto it = subscribers.rbegin(); it != subscribers.rend(); ++it) {
    if (it->first == pOwner) {
      // A reverse iterator's base() points one element past the one it refers to, hence the step
      // forward before converting.
      subscribers.erase(std::next(it).base());
      return;
    }
  }
}

void RadarZoomEvent::Invoke(float pScale) const {
  // Since the round runs over the copy, a subscriber removed during it is still called once more,
  // and one added during it waits for the next change.
  const auto snapshot = subscribers;  // a subscriber may leave while it is called
  for (const auto& [owner, callback] : snapshot) {
    if (callback) callback(pScale);
  }
}

// Copies the scene settings and the clock but no running state: zoom subscribers, notification
// center, material copies, view position, tween and selection start at their defaults. The clone
// therefore needs its own Init.
RadarViewHandler::RadarViewHandler(const RadarViewHandler& pOther)
    : Cloneable(pOther),
      MapCamera(pOther.MapCamera),
      OffsetRoot(pOther.OffsetRoot),
      BaseOffset(pOther.BaseOffset),
      ServerButtonCanvasRoots(pOther.ServerButtonCanvasRoots),
      RegionLabelCanvasRoots(pOther.RegionLabelCanvasRoots),
      ZoneTexture(pOther.ZoneTexture),
      ZoneBaseAlpha(pOther.ZoneBaseAlpha),
      GridTexture(pOther.GridTexture),
      GridBaseAlpha(pOther.GridBaseAlpha),
      MapGraphicsAlpha1Zoom(pOther.MapGraphicsAlpha1Zoom),
      MapGraphicsAlpha0Zoom(pOther.MapGraphicsAlpha0Zoom),
      ServerButtonGroups(pOther.ServerButtonGroups),
      ServerButtonAlpha1Zoom(pOther.ServerButtonAlpha1Zoom),
      ServerButtonAlpha0Zoom(pOther.ServerButtonAlpha0Zoom),
      RegionLabelGroups(pOther.RegionLabelGroups),
      RegionLabelAlpha1Zoom(pOther.RegionLabelAlpha1Zoom),
      RegionLabelAlpha0Zoom(pOther.RegionLabelAlpha0Zoom),
      LineRenderers(pOther.LineRenderers),
      LineBaseAlpha(pOther.LineBaseAlpha),
      LineAlpha1Zoom(pOther.LineAlpha1Zoom),
      LineAlpha0Zoom(pOther.LineAlpha0Zoom),
      ReferenceZoomValue(pOther.ReferenceZoomValue),
      MinZoomValue(pOther.MinZoomValue),
      BaseZoomValue(pOther.BaseZoomValue),
      MaxZoomValue(pOther.MaxZoomValue),
      TiledArea(pOther.TiledArea),
      PaddingLTRB(pOther.PaddingLTRB),
      MoveInputWeight(pOther.MoveInputWeight),
      ZoomInputWeight(pOther.ZoomInputWeight),
      TweenSpeed(pOther.TweenSpeed),
      Coord(pOther.Coord),
      ZoomValue(pOther.ZoomValue),
      isImmediate(pOther.isImmediate),
      time(pOther.time) {
  // The references copied above are still those of the source object, so they are remapped later,
  // when the clone map is available. The life token covers a clone destroyed before then, whose
  // captured this would dangle.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    radarscene::RemapAll(pMap, MapCamera, OffsetRoot, ServerButtonCanvasRoots, RegionLabelCanvasRoots, ZoneTexture,
                         GridTexture, ServerButtonGroups, RegionLabelGroups, LineRenderers);
  });
}

RadarViewHandler::~RadarViewHandler() { TearDown(); }

// Gives the renderer a material of its own, so tinting it leaves other users of the shared one
// unchanged. A missing renderer yields null, which SetAlphaValues skips.
std::shared_ptr<engine::Material> RadarViewHandler::CopyMaterial(engine::Renderer* pSurface) {
  if (pSurface == nullptr) return nullptr;
  const auto& shared = pSurface->sharedMaterialObject();
  auto copy = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>(pSurface->sharedMaterial());
  pSurface->SetSharedMaterialObject(copy);
  return copy;
}

void RadarViewHandler::Init() {
  if (initialized) return;
  if (!Usable()) {
    // Every scale of the view divides by the reference zoom: a view without one stays still.
    refused = true;
    Debug::LogError(LOG_FILTER, fmt::format("The radar view's ReferenceZoomValue must be above 0, not {}; the view "
                                            "does not move.",
                                            ReferenceZoomValue));
    return;
  }
  zoneMat = CopyMaterial(ZoneTexture.Get());
  gridMat = CopyMaterial(GridTexture.Get());
  // A center assigned beforehand takes precedence over the container's. With neither, the view
  // still works but hears of no selections.
  if (!notificationCenter) {
    if (di::Container* container = library::GameContainer::Container()) {
      notificationCenter = container->TryResolve<library::INotificationCenter>();
    }
  }
  if (notificationCenter) {
    notificationCenter->AddListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                                    library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarViewHandler::OnRadarEntitySelected));
    notificationCenter->AddListener(RadarNotifications::RADAR_ENTITY_UNSELECTED,
                                    library::NotifyDelegate<>::From(this, &RadarViewHandler::OnRadarEntityUnselected));
  }
  initialized = true;
}

void RadarViewHandler::TearDown() {
  // Both OnDestroy and the destructor come here; the flag makes the second call do nothing. It
  // also covers a view whose Init was refused, which has no listeners to remove.
  if (!initialized) return;
  initialized = false;
  zoneMat.reset();
  gridMat.reset();
  if (notificationCenter) {
    radarscene::ForgetListeners([&] {
      // The delegates are built again from the same object and method as in Init; the two pairs
      // must stay matched for the removal to find them.
      notificationCenter->RemoveListener(RadarNotifications::RADAR_ENTITY_SELECTED,
                                         library::NotifyDelegate<RadarBaseEntity*>::From(this, &RadarViewHandler::OnRadarEntitySelected));
      notificationCenter->RemoveListener(RadarNotifications::RADAR_ENTITY_UNSELECTED,
                                         library::NotifyDelegate<>::From(this, &RadarViewHandler::OnRadarEntityUnselected));
    });
  }
}

void RadarViewHandler::SetRadarView(float pX, float pY, float pZoomValue, bool pIsImmediate,
                                    std::function<void()> pTweenEndCallback) {
  if (refused || !Usable()) return;
  // MinZoomValue is the largest number and MaxZoomValue the smallest, because the value is an
  // orthographic size. With 20 and 5, a request for 30 becomes 20 and one for 2 becomes 5.
  const float zoom = std::min(MinZoomValue, std::max(pZoomValue, MaxZoomValue));
  // The bounds are sorted first because std::clamp is undefined when its low limit exceeds the
  // high one, which negative padding can cause.
  const float x = std::clamp(pX, std::min(GetLeftBound(zoom), GetRightBound(zoom)), std::max(GetLeftBound(zoom), GetRightBound(zoom)));
  const float y = std::clamp(pY, std::min(GetBottomBound(zoom), GetTopBound(zoom)), std::max(GetBottomBound(zoom), GetTopBound(zoom)));
  // Only the goal is stored here; camera, scales and fades stay as they are until Step runs.
  if (!pIsImmediate) {
    goal = {x, y, std::min(zoom, ReferenceZoomValue)};
    isTweening = true;
    tweenEndCallback = std::move(pTweenEndCallback);
    return;
  }
  const float scale = zoom / ReferenceZoomValue;
  // Raised before the new state is stored, so a subscriber that reads the view still sees the old
  // zoom and must use the scale it is passed. The stored zoom starts at 0, so the first jump to a
  // positive zoom raises it too.
  if (ZoomCallback.HasSubscribers() && !ApproximatelyEqual(viewZoomValue, zoom)) ZoomCallback.Invoke(scale);
  viewZoomValue = zoom;
  viewCoord = {x, y};
  if (engine::Camera* camera = MapCamera.Get()) {
    engine::Transform* placement = camera->transform();
    // Only x and y follow the view; the camera keeps its depth.
    placement->SetLocalPosition({x, y, placement->localPosition().z});
    camera->orthographicSize = zoom;
  }
  SetCanvasScales(scale);
  SetAlphaValues(zoom);
  if (engine::Transform* offset = OffsetRoot.Get()) offset->SetLocalPosition({scale * BaseOffset, scale * BaseOffset, 0});
}

float RadarViewHandler::PullToCenterPastReference(float pZoom, float pValue) const {
  if (pZoom <= ReferenceZoomValue) return pValue;
  const float centre = (TiledArea.y - TiledArea.x) * 0.5F;
  const float range = MinZoomValue - ReferenceZoomValue;
  // Goes from 1 at the reference zoom to 0 at MinZoomValue. With a reference of 10, a minimum of
  // 20 and an area of 0 to 768 without padding, zoom 15 gives 0.5 and moves the bounds to 192 and
  // 576. The range check avoids dividing by zero when the two zooms are equal.
  const float t = range > 0 ? std::clamp(1.0F - (pZoom - ReferenceZoomValue) / range, 0.0F, 1.0F) : 0.0F;
  return centre + (pValue - centre) * t;
}

float RadarViewHandler::GetLeftBound(float pZoom) const {
  return PullToCenterPastReference(pZoom, TiledArea.x - PaddingLTRB.x * (pZoom / ReferenceZoomValue));
}
float RadarViewHandler::GetRightBound(float pZoom) const {
  return PullToCenterPastReference(pZoom, TiledArea.y + PaddingLTRB.z * (pZoom / ReferenceZoomValue));
}
float RadarViewHandler::GetBottomBound(float pZoom) const {
  return PullToCenterPastReference(pZoom, TiledArea.x - PaddingLTRB.w * (pZoom / ReferenceZoomValue));
}
float RadarViewHandler::GetTopBound(float pZoom) const {
  return PullToCenterPastReference(pZoom, TiledArea.y + PaddingLTRB.y * (pZoom / ReferenceZoomValue));
}

void RadarViewHandler::UpdateZoom(float pZoomInput) {
  if (isTweening || selectedEntity.Get() != nullptr) return;
  // Positive input lowers the zoom value and so zooms in.
  SetRadarView(viewCoord.x, viewCoord.y, viewZoomValue - ZoomInputWeight * pZoomInput, true, nullptr);
}

void RadarViewHandler::UpdatePosition(float pXInput, float pYInput) {
  if (isTweening || selectedEntity.Get() != nullptr || !Usable()) return;
  // Scaling by the zoom keeps a drag's effect on screen the same at every zoom: at zoom 5 with a
  // reference of 10, a weight of 1 becomes 0.5.
  const float k = MoveInputWeight * viewZoomValue / ReferenceZoomValue;
  // Turns the input by 45 degrees onto the map axes: with k at 0.5, input (2, 0) moves the centre
  // by (1, -1) and (0, 2) by (1, 1).
  SetRadarView(viewCoord.x + k * (pXInput + pYInput), viewCoord.y + k * (pYInput - pXInput), viewZoomValue, true, nullptr);
}

void RadarViewHandler::OnRadarEntitySelected(RadarBaseEntity* pEntity) { selectedEntity = pEntity; }

void RadarViewHandler::OnRadarEntityUnselected() { selectedEntity = nullptr; }

// Drops the pending callback without calling it.
void RadarViewHandler::Stop() {
  isTweening = false;
  tweenEndCallback = nullptr;
  selectedEntity = nullptr;
}

void RadarViewHandler::Step() {
  if (RadarBaseEntity* followed = selectedEntity.Get()) {
    const engine::Vector2 at = followed->GetOffScreenArrowObjectPos();
    // The result is ignored because a marker is followed until it is unselected. The stored goal
    // and its callback stay untouched meanwhile.
    Tween({at.x, at.y, followed->GetZoomGoal(viewZoomValue)});
    return;
  }
  if (isTweening && Tween(goal)) {
    isTweening = false;
    // The tween state is cleared before the call, so the callback may start another tween without
    // having it wiped afterwards.
    auto callback = std::move(tweenEndCallback);
    tweenEndCallback = nullptr;
    if (callback) callback();
  }
}

bool RadarViewHandler::Tween(engine::Vector3 pGoal) {
  if (refused || !Usable()) return false;
  const float delta = time != nullptr ? time->DeltaTime() : 0.0F;
  // The step shrinks as the view zooms in: zoom 5, reference 10, speed 20 and a frame of 0.05
  // seconds give 0.5.
  const float s = viewZoomValue / ReferenceZoomValue * TweenSpeed * delta;
  if (viewZoomValue > ReferenceZoomValue) {
    SetRadarView(viewCoord.x, viewCoord.y, MoveTowards(viewZoomValue, ReferenceZoomValue, s), true, nullptr);
    // Not an arrival even when the reference zoom is reached in this frame; moving towards the
    // goal starts with the next one.
    return false;
  }
  const engine::Vector3 current{viewCoord.x, viewCoord.y, viewZoomValue};
  const engine::Vector3 d{pGoal.x - current.x, pGoal.y - current.y, pGoal.z - current.z};
  // Centre and zoom share one distance, so they arrive together. For an offset of (3, 4, 0) the
  // length is 5; a step of 1 gives t = 0.2 and a move of (0.6, 0.8, 0).
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = MoveTowards(0.0F, length, s);
  const float t = length > 0 ? step / length : 0.0F;
  SetRadarView(current.x + d.x * t, current.y + d.y * t, current.z + d.z * t, true, nullptr);
  return engine::Approximately(step, length);
}

float RadarViewHandler::GetZoom() const {
  if (!Usable()) return 1.0F;
  // Before the first SetRadarView the stored zoom is 0, so the closest zoom stands in for it.
  return (viewZoomValue > 0 ? viewZoomValue : MaxZoomValue) / ReferenceZoomValue;
}

engine::Vector2 RadarViewHandler::GetNormalizedPositionOnRadar(engine::Vector2 pPos) const {
  return {GetNormalizedDistanceAlongAxis(pPos.x), GetNormalizedDistanceAlongAxis(pPos.y)};
}

float RadarViewHandler::GetNormalizedDistanceAlongAxis(float pTile) const {
  const float span = TiledArea.y - TiledArea.x;
  // Not limited to 0 to 1: in an area of 0 to 768, 192 gives 0.25, while cells outside give values
  // below 0 or above 1.
  return span != 0 ? (pTile - TiledArea.x) / span : 0.0F;
}

library::Point2D RadarViewHandler::GetMapCenterCoord() const {
  const auto span = static_cast<int32_t>(TiledArea.y - TiledArea.x);
  const int32_t c = span / 2;
  return {c, c};
}

// Linear fade between two zooms, in either direction. With alpha 0 at 20 and alpha 1 at 10, zoom
// 12 gives 0.8; with the bounds swapped it gives 0.2. Equal bounds reach no division and act as a
// switch, with 1 from the bound upwards.
float RadarViewHandler::GetAlphaValueFromBounds(float pValue, float p0Bound, float p1Bound) {
  if (p0Bound > p1Bound) {
    if (pValue <= p1Bound) return 1;
    if (pValue >= p0Bound) return 0;
    return 1 - (pValue - p1Bound) / (p0Bound - p1Bound);
  }
  if (pValue >= p1Bound) return 1;
  if (pValue <= p0Bound) return 0;
  return (pValue - p0Bound) / (p1Bound - p0Bound);
}

void RadarViewHandler::SetAlphaValues(float pZoomValue) {
  const float buttons = GetAlphaValueFromBounds(pZoomValue, ServerButtonAlpha0Zoom, ServerButtonAlpha1Zoom);
  for (const auto& group : ServerButtonGroups) {
    if (engine::CanvasGroup* g = group.Get()) {
      g->SetAlpha(buttons);
      g->SetInteractable(buttons != 0);
      // Fully faded buttons also stop blocking raycasts, so they do not swallow touches meant for
      // what lies behind them.
      g->SetBlocksRaycasts(buttons != 0);
    }
  }
  const float labels = GetAlphaValueFromBounds(pZoomValue, RegionLabelAlpha0Zoom, RegionLabelAlpha1Zoom);
  for (const auto& group : RegionLabelGroups) {
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(labels);
  }
  const float lines = GetAlphaValueFromBounds(pZoomValue, LineAlpha0Zoom, LineAlpha1Zoom);
  for (const auto& line : LineRenderers) {
    // The alpha is computed from the base value, not the current one, so repeated calls do not
    // compound the fade. Red, green and blue are kept.
    if (engine::SpriteRenderer* sprite = line.Get()) sprite->color = WithAlpha(sprite->color, LineBaseAlpha * lines);
  }
  const float graphics = GetAlphaValueFromBounds(pZoomValue, MapGraphicsAlpha0Zoom, MapGraphicsAlpha1Zoom);
  if (zoneMat) zoneMat->SetColor(TINT_COLOR, WithAlpha(zoneMat->GetColor(TINT_COLOR), ZoneBaseAlpha * graphics));
  if (gridMat) gridMat->SetColor(TINT_COLOR, WithAlpha(gridMat->GetColor(TINT_COLOR), GridBaseAlpha * graphics));
}

void RadarViewHandler::SetCanvasScales(float pScale) {
  for (const auto* roots : {&ServerButtonCanvasRoots, &RegionLabelCanvasRoots}) {
    for (const auto& root : *roots) {
      // Growing with the orthographic size offsets the camera's shrinking effect, so buttons and
      // labels keep their size on screen: zoom 20 with a reference of 10 gives scale 2.
      if (engine::Transform* t = root.Get()) t->SetLocalScale({pScale, pScale, pScale});
    }
  }
}

}  // namespace vyk::quillon
