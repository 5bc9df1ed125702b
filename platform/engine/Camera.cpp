/*
 * Maps points between screen, viewport and world for a perspective camera, and moves a real
 * camera's object to follow virtual ones. Screen points pass through the viewport on their way to
 * a ray, and world points take the reverse path, with pixelRect, aspect and the half-angle tangent
 * shared by both. OnEnable stamps each virtual camera from one counter, and the brain follows the
 * highest stamp among those that are on. ManualUpdate then either copies that camera's pose or
 * eases toward it from a pose stored at the switch.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {

unsigned long long NextActivation() {
  // The first stamp is 1, so a camera that has been enabled outranks the initial 0.
  static unsigned long long counter = 0;
  return ++counter;
}

template <class T>
std::vector<T*> LiveEnabled() {
  std::vector<T*> found;
  Engine* engine = Engine::Current();
  if (!engine) return found;
  for (Component* c : detail::EngineImpl::Of(*engine).components) {
    auto* typed = dynamic_cast<T*>(c);
    if (typed && typed->isActiveAndEnabled()) found.push_back(typed);
  }
  return found;
}

}  // namespace

std::vector<Camera*> Camera::allCameras() { return LiveEnabled<Camera>(); }

void Camera::SetRect(Rect pRect) {
  // Clip to the unit square; a rectangle with a negative or non-finite side becomes empty there.
  auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
  const float xMin = std::clamp(finite(pRect.x), 0.0f, 1.0f);
  const float yMin = std::clamp(finite(pRect.y), 0.0f, 1.0f);
  // The far edges are clamped from the already clamped near ones, so a side can't come out
  // negative. With x = -0.25 and width = 0.5, xMin is 0 and xMax is 0.25, leaving a width of 0.25.
  const float xMax = std::clamp(finite(pRect.x + pRect.width), xMin, 1.0f);
  const float yMax = std::clamp(finite(pRect.y + pRect.height), yMin, 1.0f);
  rect_ = Rect{xMin, yMin, xMax - xMin, yMax - yMin};
}

Rect Camera::pixelRect() const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return Rect{rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

void Camera::SetPixelRect(Rect pPixelRect) {
  // At least one pixel, so a screen size of 0 can't cause a division by zero.
  const float width = static_cast<float>(std::max(1, Screen::width()));
  const float height = static_cast<float>(std::max(1, Screen::height()));
  SetRect(Rect{pPixelRect.x / width, pPixelRect.y / height, pPixelRect.width / width, pPixelRect.height / height});
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

namespace {
float TanHalfFieldOfView(float pFieldOfView) {
  constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
  return std::tan(pFieldOfView * 0.5f * kDegreesToRadians);
}
}  // namespace

// Maps 0..1 to -1..1 and scales by the view's half extents at depth 1; the point's z is ignored.
// With a field of view of 90 and an aspect of 2, viewport (1, 0.5) gives local (2, 0, 1).
Ray Camera::ViewportPointToRay(Vector3 pViewportPoint) const {
  const float tanHalf = TanHalfFieldOfView(fieldOfView);
  const Vector3 local{(pViewportPoint.x * 2.0f - 1.0f) * tanHalf * aspect(), (pViewportPoint.y * 2.0f - 1.0f) * tanHalf,
                      1.0f};
  const Vector3 direction = transform()->TransformDirection(local);
  // The direction is left unnormalised: its forward part is 1, so multiplying by nearClipPlane
  // lands on the near plane even for rays off the centre.
  return Ray(transform()->position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(Vector3 pScreenPoint) const {
  const Rect pixels = pixelRect();
  const float width = std::max(1.0f, pixels.width);
  const float height = std::max(1.0f, pixels.height);
  return ViewportPointToRay({(pScreenPoint.x - pixels.x) / width, (pScreenPoint.y - pixels.y) / height, pScreenPoint.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 pWorldPosition) const {
  const Vector3 local = transform()->InverseTransformDirection(pWorldPosition - transform()->position());
  const float tanHalf = TanHalfFieldOfView(fieldOfView);
  // A point level with the camera has no projection, so the centre with z = 0 is returned instead
  // of dividing by zero.
  if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  return {(local.x / (local.z * tanHalf * aspect()) + 1.0f) * 0.5f, (local.y / (local.z * tanHalf) + 1.0f) * 0.5f,
          local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 pWorldPosition) const {
  const Vector3 viewport = WorldToViewportPoint(pWorldPosition);
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

float CameraBlendDefinition::Weight(float pFraction) const {
  // Written as a negated test so that a NaN time also counts as a cut.
  if (style == CameraBlendStyle::Cut || !(time > 0.0f)) return 1.0f;
  // Clamping would let NaN through, so NaN is taken as a finished blend. For comparison, t = 0.25
  // weighs about 0.156 with EaseInOut, 0.0625 with EaseIn and 0.4375 with EaseOut.
  const float t = std::isnan(pFraction) ? 1.0f : std::clamp(pFraction, 0.0f, 1.0f);
  switch (style) {
    case CameraBlendStyle::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
      return t * t;
    case CameraBlendStyle::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::HardIn:
      return t * t * t;
    case CameraBlendStyle::HardOut:
      return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    default:
      return t;
  }
}

std::optional<CameraBlendDefinition> CameraBlenderSettings::Find(std::string_view pFrom, std::string_view pTo) const {
  const auto pass = [&](bool pFromAny, bool pToAny) -> const CustomBlend* {
    for (const CustomBlend& blend : customBlends) {
      const bool fromMatches = pFromAny ? blend.from == ANY_CAMERA : blend.from == pFrom;
      const bool toMatches = pToAny ? blend.to == ANY_CAMERA : blend.to == pTo;
      if (fromMatches && toMatches) return &blend;
    }
    return nullptr;
  };
  // Pass order outranks list order: for a switch from A to B, an entry from any camera to B beats
  // one from A to any camera, even if listed later. List order decides only within a pass.
  constexpr std::pair<bool, bool> PASSES[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& [fromAny, toAny] : PASSES) {
    if (const CustomBlend* found = pass(fromAny, toAny)) return found->blend;
  }
  return std::nullopt;
}

CameraNoise* VirtualCamera::Noise() const { return GetComponent<CameraNoise>(); }

Camera* VirtualCameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void VirtualCamera::OnEnable() { activationOrder_ = NextActivation(); }

void VirtualCamera::UpdatePlacement() {
  Transform* own = transform();
  // The move comes before the aim, because the direction to the LookAt target depends on where the
  // camera stands.
  if (Transform* follow = Follow.Get()) own->SetPosition(follow->position() + FollowOffset);
  if (Transform* target = LookAt.Get()) own->LookAt(target->position());
}

VirtualCamera* VirtualCameraBrain::ActiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : LiveEnabled<VirtualCamera>()) {
    if (!best || camera->ActivationOrder() > best->ActivationOrder()) best = camera;
  }
  return best;
}

CameraBlendDefinition VirtualCameraBrain::BlendFor(const VirtualCamera* pFrom, const VirtualCamera* pTo) const {
  // Without both cameras there is no pair of names to look up, so DefaultBlend applies.
  if (CustomBlends && pFrom != nullptr && pTo != nullptr) {
    if (auto found = CustomBlends->Find(pFrom->name(), pTo->name())) return *found;
  }
  return DefaultBlend;
}

void VirtualCameraBrain::ManualUpdate(float pDeltaTime) {
  VirtualCamera* live = ActiveVirtualCamera();
  Transform* own = transform();
  if (live != current_.Get()) {
    VirtualCamera* previous = current_.Get();
    // Recorded even when no camera is live, so the next one to switch on finds no previous camera
    // and is placed without a blend.
    current_ = live;
    blendElapsed_ = 0.0f;
    blending_ = false;
    if (live == nullptr) return;
    activeBlend_ = BlendFor(previous, live);
    blending_ = previous != nullptr && activeBlend_.style != CameraBlendStyle::Cut && activeBlend_.time > 0.0f;
    // The start is the object's own pose, not the previous camera's, so a switch in the middle of
    // a blend continues from there without a jump.
    fromPosition_ = own->position();
    fromRotation_ = own->rotation();
    // The step that starts a blend leaves the object in place and doesn't count its pDeltaTime.
    // With a time of 2 and steps of 0.5, the fourth step after this one completes the blend.
    if (blending_) return;
  } else if (live != nullptr && blending_ && std::isfinite(pDeltaTime) && pDeltaTime > 0.0f) {
    blendElapsed_ += pDeltaTime;
  }
  if (live == nullptr) return;
  const Transform* goal = live->transform();
  // Checked before weighing, so the finishing step falls through to the exact copy of the goal's
  // pose below.
  if (blending_ && blendElapsed_ >= activeBlend_.time) {
    blending_ = false;
    blendElapsed_ = 0.0f;
  }
  if (!blending_) {
    own->SetPosition(goal->position());
    own->SetRotation(goal->rotation());
    return;
  }
  const float weight = activeBlend_.Weight(blendElapsed_ / activeBlend_.time);
  // The goal is read afresh at each step, so a live camera that moves during the blend is still
  // met at its end.
  own->SetPosition(Vector3::Lerp(fromPosition_, goal->position(), weight));
  own->SetRotation(Slerp(fromRotation_, goal->rotation(), weight));
}

void VirtualCameraBrain::LateUpdate() {
  Engine* engine = Engine::Current();
  // Without an engine the step is 0: a switch is still noticed, but a running blend doesn't
  // advance.
  ManualUpdate(engine ? engine->time().deltaTime() : 0.0f);
}

}  // namespace vyk::engine
