#pragma once
// Camera: a view into the scene. Headless: it renders nothing; it carries a field of view and is
// listed among the scene's cameras while it is enabled and its object active.
//
// Its geometry is a perspective view along the object's forward axis (up its up axis) with the
// vertical field of view fieldOfView (degrees) over the camera's part of the screen: rect, a
// normalised rectangle of the screen ((0, 0, 1, 1) by default: the whole screen), clipped to it;
// pixelRect is the same part in pixels of the current screen size (pixelWidth x pixelHeight its
// size). Viewport (0, 0) is the lower-left corner of that part, (1, 1) its upper right; screen
// points are pixels of the whole screen. ViewportPointToRay starts on the near plane and points
// away from the camera; WorldToScreenPoint gives pixels with z the distance in front of the camera
// along its forward axis (negative behind it, where x and y mirror).
//
// VirtualCamera and VirtualCameraBrain stand in for a virtual-camera blending kit: a brain sits on
// a real camera and blends it to the virtual camera that is switched on (enabled on an active
// object; when several are on, the one switched on last), over its default blend time. With none
// on, the real camera keeps its own placement. Headless, the brain only reports which virtual
// camera it follows and the blend time it would use.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

// The extra textures a camera renders besides its image (flags).
enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

class Camera final : public Cloneable<Camera> {
 public:
  float fieldOfView = 60.0f;
  // Headless: recorded only.
  DepthTextureMode depthTextureMode = DepthTextureMode::None;
  float nearClipPlane = 0.3f;

  // The drawing order among cameras: a higher depth draws later (on top).
  float depth = 0.0f;

  // The enabled cameras on active objects, in the order they were made.
  static std::vector<Camera*> allCameras();

  // The camera's part of the screen, normalised. Setting it clips it to (0, 0, 1, 1).
  Rect rect() const { return rect_; }
  void SetRect(Rect pRect);
  // The same part in pixels of the current screen; setting it stores the normalised rectangle.
  Rect pixelRect() const;
  void SetPixelRect(Rect pPixelRect);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Ray ViewportPointToRay(Vector3 pViewportPoint) const;
  Ray ScreenPointToRay(Vector3 pScreenPoint) const;
  Vector3 WorldToScreenPoint(Vector3 pWorldPosition) const;
  Vector3 WorldToViewportPoint(Vector3 pWorldPosition) const;

  // What the camera clears before it draws, the colour of a solid clear, and the texture it draws
  // into (none: the screen). Render draws once, by hand: it is counted, with the clearing and the
  // target of that render.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  std::shared_ptr<RenderTexture> targetTexture;
  void Render();
  int32_t renderCount() const { return renderCount_; }
  CameraClearFlags lastRenderClearFlags() const { return lastRenderClearFlags_; }
  Color lastRenderBackground() const { return lastRenderBackground_; }

 private:
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  int32_t renderCount_ = 0;
  CameraClearFlags lastRenderClearFlags_ = CameraClearFlags::Skybox;
  Color lastRenderBackground_;
};

class VirtualCamera final : public Cloneable<VirtualCamera> {
 public:
  // The target the camera aims at and the one it moves with (none: its own placement).
  Ref<Transform> LookAt;
  Ref<Transform> Follow;

  // Raised when switched on: later switch-ons win over earlier ones.
  unsigned long long ActivationOrder() const { return activationOrder_; }
  // The on/off switch is the component's enabled flag; a camera on an inactive object is off.
  void SetLive(bool pLive) { SetEnabled(pLive); }
  bool IsLive() const { return isActiveAndEnabled(); }

 protected:
  void OnEnable() override;

 private:
  unsigned long long activationOrder_ = 0;
};

class VirtualCameraBrain final : public Cloneable<VirtualCameraBrain> {
 public:
  // Seconds a switch between virtual cameras takes.
  float defaultBlendTime = 2.0f;

  // The virtual camera the brain follows, or nullptr for the camera's own placement.
  VirtualCamera* ActiveVirtualCamera() const;
};

}  // namespace vyk::engine
