/*
 * Keeps a pointer on the border of a HUD rectangle aimed at a map cell. Start resolves the
 * services, subscribes to the camera and player records and starts the timer; the two callbacks
 * only store the map camera and the target, and UpdateTrack turns them into position, rotation,
 * alpha and label on its next run. Two cameras are involved: the map camera links viewport points
 * with the ground, the canvas camera places the track rectangle in the viewport. Both give
 * normalised viewport coordinates, which is what lets the two be compared.
 */
#include "screens/map/LocateTrackWidget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Timer.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/StringFormat.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "map/model/MapNotifications.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

namespace {
using CameraCallback = library::DataContainer<CameraSharedData>::Callback;
using PlayerCallback = library::DataContainer<MapPlayerSharedData>::Callback;
constexpr float kRadToDeg = 57.29578F;
constexpr float kDegToRad = 0.017453292F;

// Moves at most pStep toward pTo without passing it: from (0, 0) to (30, 40) with a step of 3 the
// length is 50, so the result is (1.8, 2.4). Returning pTo for short distances also keeps a zero
// length out of the division.
engine::Vector2 MoveTowards(engine::Vector2 pFrom, engine::Vector2 pTo, float pStep) {
  const engine::Vector2 d = pTo - pFrom;
  const float length = d.magnitude();
  if (length <= pStep || length == 0.0F) return pTo;
  return pFrom + d * (pStep / length);
}

float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }
}  // namespace

LocateTrackWidget::LocateTrackWidget(const LocateTrackWidget& pOther)
    : Cloneable(pOther),
      LocateMode(pOther.LocateMode),
      LocateOffset(pOther.LocateOffset),
      TrackMode(pOther.TrackMode),
      OnTrackRoot(pOther.OnTrackRoot),
      LocationRotatedRoots(pOther.LocationRotatedRoots),
      IsReversedIfInsideTrack(pOther.IsReversedIfInsideTrack),
      TrackCanvasGroup(pOther.TrackCanvasGroup),
      AlphaFadeStart(pOther.AlphaFadeStart),
      AlphaFadeDistance(pOther.AlphaFadeDistance),
      MinimumAlpha(pOther.MinimumAlpha),
      DistanceMode(pOther.DistanceMode),
      DistanceLabel(pOther.DistanceLabel),
      DistanceNumberFormat(pOther.DistanceNumberFormat),
      DistanceFormatTextID(pOther.DistanceFormatTextID) {
  // The references still point at the source's objects here and are exchanged when the clone pass
  // runs its fixups. The life token covers a copy destroyed before then, whose members must not be
  // touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    OnTrackRoot = pMap.CopyOfAs(OnTrackRoot.Get());
    for (auto& root : LocationRotatedRoots) root = pMap.CopyOfAs(root.Get());
    TrackCanvasGroup = pMap.CopyOfAs(TrackCanvasGroup.Get());
    DistanceLabel = pMap.CopyOfAs(DistanceLabel.Get());
  });
}

LocateTrackWidget::~LocateTrackWidget() { Unsubscribe(); }

void LocateTrackWidget::Start() {
  trackRect = gameObject()->GetComponent<engine::RectTransform>();
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  if (library::GameContainer::IsAvailable()) {
    if (di::Container* container = library::GameContainer::Container()) {
      // A service assigned before Start is kept; only an empty one is resolved from the container.
      if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
      if (!notificationCenter) notificationCenter = container->TryResolve<library::INotificationCenter>();
      mainLoop = container->TryResolve<library::IMainLoopUtility>();
    }
  }
  if (dataCenter) {
    GameUtil::RegisterOnDataChanged<CameraSharedData>(
        CameraSharedData::MAP_KEY, CameraCallback::From(this, &LocateTrackWidget::OnCameraDataChanged), true, dataCenter.get());
    GameUtil::RegisterOnDataChanged<MapPlayerSharedData>(
        MapPlayerSharedData::KEY, PlayerCallback::From(this, &LocateTrackWidget::OnMapPlayerDataChanged), true,
        dataCenter.get());
    subscribed = true;
  }
  // A camera given through SetTrackWorldCamera before Start wins over the root canvas's own.
  if (!trackWorldCamera) {
    if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) {
      if (engine::Canvas* root = canvas->rootCanvas()) trackWorldCamera = root->worldCamera();
    }
  }
  updateTimer = std::make_unique<library::Timer>(UPDATE_INTERVAL, mainLoop);
  updateTimer->SubscribeElapsed(library::Timer::TimerElapsed([this](library::Timer&) { UpdateTrack(); }));
  // The first update is made at once, so the pointer does not wait a full interval for its place.
  UpdateTrack();
  updateTimer->Start();
}

void LocateTrackWidget::OnDestroy() {
  Unsubscribe();
  if (updateTimer) updateTimer->Dispose();
  updateTimer.reset();
}

void LocateTrackWidget::Unsubscribe() {
  if (!subscribed || !dataCenter) return;
  // Cleared before the calls below, so that OnDestroy followed by the destructor unregisters once,
  // even when the first attempt throws.
  subscribed = false;
  try {
    // The callback is built anew from the same object and method as in Start, and it is by these
    // that the registration is found again.
    GameUtil::UnregisterOnDataChanged<CameraSharedData>(
        CameraSharedData::MAP_KEY, CameraCallback::From(this, &LocateTrackWidget::OnCameraDataChanged), dataCenter.get());
    GameUtil::UnregisterOnDataChanged<MapPlayerSharedData>(
        MapPlayerSharedData::KEY, PlayerCallback::From(this, &LocateTrackWidget::OnMapPlayerDataChanged), dataCenter.get());
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

void LocateTrackWidget::OnCameraDataChanged(const std::shared_ptr<CameraSharedData>& pData) {
  // A null camera is a valid state: UpdateTrack returns early until a camera arrives.
  mapCamera = pData ? pData->MainCamera() : nullptr;
}

void LocateTrackWidget::OnMapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>& pData) {
  if (LocateMode == LocateModeType::MapCenter) {
    // The centre is also set from this callback, so it too waits for the first player data; 768 /
    // 2 gives 384 on both axes.
    locatePoint = {MAP_SIZE.x / 2, MAP_SIZE.y / 2};
    return;
  }
  // While the base's location is unknown the previous target stays in place.
  if (pData && pData->HasPlayerBaseLocation() && pData->GetPlayerBaseLocation()) locatePoint = pData->GetPlayerBaseLocation()->Cell();
}

void LocateTrackWidget::OnMoveToLocation() {
  if (notificationCenter) notificationCenter->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, locatePoint);
}

engine::Vector2 LocateTrackWidget::MapPointUnder(engine::Vector2 pViewportPoint, size_t pSlot) {
  engine::Vector2& lastMapPoint = lastMapPoints[pSlot];
  const engine::Ray ray = mapCamera->ViewportPointToRay({pViewportPoint.x, pViewportPoint.y, 0.0F});
  // The ground is the plane y = 0. Map x and y are world x and z, here and in ViewportOf, so the
  // two methods must change together.
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  float distance = 0.0F;
  // A ray that misses the ground (looking above the horizon) keeps the last point found.
  if (!ground.Raycast(ray, distance)) return lastMapPoint;
  const engine::Vector3 point = ray.GetPoint(distance);
  lastMapPoint = {point.x, point.z};
  return lastMapPoint;
}

engine::Vector2 LocateTrackWidget::ViewportOf(engine::Vector2 pMapPoint) const {
  const engine::Vector3 v = mapCamera->WorldToViewportPoint({pMapPoint.x, 0.0F, pMapPoint.y});
  return {v.x, v.y};
}

std::optional<engine::Rect> LocateTrackWidget::TrackViewportRect() const {
  if (!trackRect || !trackWorldCamera) return std::nullopt;
  engine::Vector3 corners[4];
  trackRect->GetWorldCorners(corners);
  // Corners 0 and 2 are taken as the lower left and upper right ones; width and height are their
  // differences.
  const engine::Vector3 a = trackWorldCamera->WorldToViewportPoint(corners[0]);
  const engine::Vector3 b = trackWorldCamera->WorldToViewportPoint(corners[2]);
  engine::Rect rect;
  rect.x = a.x;
  rect.y = a.y;
  rect.width = b.x - a.x;
  rect.height = b.y - a.y;
  return rect;
}

// Gives the border point as a fraction of the rectangle, for an angle in degrees from -180 to 180.
// The diagonal's angle c decides which side is hit. For half sizes 200 x 100, c is about 26.6; 45
// degrees lies between c and 180 - c, so the top side is hit at x = 0.5 + 100 / 1 / 200 * 0.5 =
// 0.75, y = 1.
engine::Vector2 LocateTrackWidget::GetNormalPositionOnEdge(float pHalfWidth, float pHalfHeight, float pAngle) {
  // The axis angles return exact side midpoints, free of the rounding that tan brings near 90
  // degrees.
  if (pAngle == 0.0F) return {1.0F, 0.5F};
  if (pAngle == 90.0F) return {0.5F, 1.0F};
  if (pAngle == -90.0F) return {0.5F, 0.0F};
  if (pAngle == 180.0F || pAngle == -180.0F) return {0.0F, 0.5F};
  const float c = std::atan2(pHalfHeight, pHalfWidth) * kRadToDeg;
  const float t = std::tan(pAngle * kDegToRad);
  // The left side spans the jump from 180 to -180, so both the first and the last case return it.
  const engine::Vector2 left{0.0F, 0.5F - t * pHalfWidth / pHalfHeight * 0.5F};
  if (pAngle <= c - 180.0F) return left;
  if (pAngle <= -c) return {0.5F - pHalfHeight / t / pHalfWidth * 0.5F, 0.0F};
  if (pAngle <= c) return {1.0F, 0.5F + t * pHalfWidth / pHalfHeight * 0.5F};
  if (pAngle <= 180.0F - c) return {0.5F + pHalfHeight / t / pHalfWidth * 0.5F, 1.0F};
  return left;
}

engine::Vector2 LocateTrackWidget::GetNormalPositionOnEllipse(float pHalfWidth, float pHalfHeight, float pAngle) {
  if (pAngle == 0.0F) return {1.0F, 0.5F};
  if (pAngle == 90.0F) return {0.5F, 1.0F};
  if (pAngle == -90.0F) return {0.5F, 0.0F};
  if (pAngle == 180.0F || pAngle == -180.0F) return {0.0F, 0.5F};
  const float a = pHalfWidth;
  const float b = pHalfHeight;
  const float theta = pAngle * kDegToRad;
  // The polar form of an ellipse about its centre. For a = 200, b = 100 and 45 degrees r is about
  // 126.5, which gives the fraction (0.72, 0.95).
  const float r = a * b / std::sqrt((b * std::cos(theta)) * (b * std::cos(theta)) + (a * std::sin(theta)) * (a * std::sin(theta)));
  return {(r * std::cos(theta) + a) / (2.0F * a), (r * std::sin(theta) + b) / (2.0F * b)};
}

void LocateTrackWidget::SetToTrack(engine::RectTransform* pRoot, float pAngle) const {
  if (pRoot == nullptr || !trackRect) return;
  const engine::Vector2 half = trackRect->rect().size() * 0.5F;
  engine::Vector2 point;
  if (TrackMode == TrackModeType::Edge) {
    point = GetNormalPositionOnEdge(half.x, half.y, pAngle);
  } else if (TrackMode == TrackModeType::Elipse) {
    point = GetNormalPositionOnEllipse(half.x, half.y, pAngle);
  } else {
    return;
  }
  // Equal anchors with a zero offset pin the root to that fraction of its parent, so it stays on
  // the border when the rectangle is resized.
  pRoot->SetAnchorMin(point);
  pRoot->SetAnchorMax(point);
  pRoot->SetAnchoredPosition(engine::Vector2::zero());
}

void LocateTrackWidget::UpdateTrack() {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || !mapCamera) return;
  const auto track = TrackViewportRect();
  if (!track) return;
  const engine::Rect R = *track;
  const engine::Vector2 centre = R.center();
  const engine::Vector2 T{static_cast<float>(locatePoint.x) + LocateOffset.x, static_cast<float>(locatePoint.y) + LocateOffset.y};
  // Slots 0, 1 and 2 belong to the screen centre, the track centre and the screen edge. Sharing
  // one would let a missed ray return another query's point.
  const engine::Vector2 S = MapPointUnder(screenCenterView, 0);
  const engine::Vector2 C = MapPointUnder(centre, 1);
  const float dScreen = (T - S).magnitude();
  const float dTrack = (T - C).magnitude();
  const engine::Vector2 vT = ViewportOf(T);
  // The direction is read from a point at most 3 map units toward the target. The projection of
  // the target itself is no good guide when it lies behind the camera.
  const engine::Vector2 vC3 = ViewportOf(MoveTowards(C, T, 3.0F));
  const engine::Vector2 vS3 = ViewportOf(MoveTowards(S, T, 3.0F));
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // Viewport offsets are scaled to pixels before the angle is taken. At 1920 x 1080 an offset of
  // (0.1, 0.1) is 192 x 108 pixels, about 29 degrees and not 45.
  const float trackAngle = std::atan2((vC3.y - centre.y) * height, (vC3.x - centre.x) * width) * kRadToDeg;
  const float screenAngle = std::atan2((vS3.y - 0.5F) * height, (vS3.x - 0.5F) * width) * kRadToDeg;
  const engine::Vector2 edge = GetNormalPositionOnEdge(static_cast<float>(engine::Screen::width() / 2),
                                                       static_cast<float>(engine::Screen::height() / 2), screenAngle);
  // The map distance from the target to the ground under the screen's border in its direction; it
  // is never negative, on or off screen.
  const float dEdge = (T - MapPointUnder(edge, 2)).magnitude();
  SetToTrack(OnTrackRoot.Get(), trackAngle);
  const bool insideTrack = vT.x >= R.x && vT.x <= R.xMax() && vT.y >= R.y && vT.y <= R.y + R.height;
  const float rotation = trackAngle + (insideTrack && IsReversedIfInsideTrack ? 180.0F : 0.0F);
  for (const auto& root : LocationRotatedRoots) {
    if (root) root->SetLocalRotation(engine::Quaternion::Euler(0.0F, 0.0F, rotation));
  }
  if (engine::CanvasGroup* group = TrackCanvasGroup.Get()) {
    const bool offScreen = vT.x < 0.0F || vT.x > 1.0F || vT.y < 0.0F || vT.y > 1.0F;
    float alpha = 0.0F;
    if (offScreen) {
      // With a start of 10 and a fade distance of 20, a dEdge of 20 gives (20 - 10) / 20 = 0.5.
      // The test for a fade distance of 0 or less avoids the division.
      alpha = AlphaFadeDistance <= 0.0F ? 1.0F : Clamp01((dEdge - AlphaFadeStart) / AlphaFadeDistance);
    } else if (AlphaFadeStart < 0.0F) {
      // On screen dEdge counts as negative: a start of -30 and a fade distance of 20 give 0.5 at
      // dEdge 20 and 1 at the border, where the off-screen rule also gives 1.
      alpha = AlphaFadeDistance <= 0.0F ? 1.0F : Clamp01((-dEdge - AlphaFadeStart) / AlphaFadeDistance);
    }
    // The exact comparison works because the clamp returns exactly 0. Just above it the alpha
    // jumps to MinimumAlpha; with 0.5, a value of 0.5 is shown as 0.75.
    if (alpha == 0.0F) {
      group->SetAlpha(0.0F);
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    } else {
      group->SetAlpha(MinimumAlpha + (1.0F - MinimumAlpha) * alpha);
      group->SetInteractable(true);
      group->SetBlocksRaycasts(true);
    }
  }
  if (engine::Text* label = DistanceLabel.Get()) {
    const float distance = DistanceMode == DistanceModeType::TrackCenter ? dTrack : dScreen;
    const std::string number = library::FormatNumber(distance, DistanceNumberFormat);
    label->SetText(DistanceFormatTextID.empty() ? number : GameText::FormatGet(DistanceFormatTextID, number));
  }
}

}  // namespace vyk::quillon
