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
// object; when several are on, the one switched on last). With none on, the real camera keeps its
// own placement. Headless: nothing is drawn; the placements are plain transforms.
//
// A virtual camera, after every frame's updates, stands at its Follow target's position plus
// FollowOffset (when it has a Follow target) and turns its forward axis toward its LookAt target (when it has one). A CameraNoise on
// its object carries the amplitude and frequency gains of its hand-held shake (recorded only).
//
// The brain, after every frame's updates, notices a change of live camera and blends to it: the
// blend is the first custom blend of CustomBlends that names the previous and the new camera (by
// object name, CameraBlenderSettings::ANY_CAMERA matching any), else DefaultBlend; a Cut, a blend
// time of 0 or less, or no previous camera places it at once. While it blends, the brain's object
// goes from where it stood when the blend began to the live camera's placement, eased by the
// blend's style over the blend's time of scaled seconds.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  // An orthographic camera sees the box of half height orthographicSize (half width that times
  // its aspect) around its own position, along its forward axis, instead of its perspective.
  bool orthographic = false;
  float orthographicSize = 5.0f;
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

// How a blend eases from the previous camera to the next one.
enum class CameraBlendStyle : int32_t { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, HardIn = 4, HardOut = 5, Linear = 6 };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;

  // The eased weight of the new camera at pFraction of the blend (clamped to [0, 1]).
  float Weight(float pFraction) const;
  friend bool operator==(const CameraBlendDefinition&, const CameraBlendDefinition&) = default;
};

// A blend settings asset: blends between named cameras.
struct CameraBlenderSettings {
  static constexpr const char* ANY_CAMERA = "**ANY CAMERA**";
  struct CustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
  };
  std::vector<CustomBlend> customBlends;

  // The first blend naming pFrom and pTo: an exact pair first, then one side ANY_CAMERA, then both.
  std::optional<CameraBlendDefinition> Find(std::string_view pFrom, std::string_view pTo) const;
};

// The hand-held shake of a virtual camera on the same object: gains of its noise profile.
class CameraNoise final : public Cloneable<CameraNoise> {
 public:
  float AmplitudeGain = 1.0f;
  float FrequencyGain = 1.0f;
};

class VirtualCamera final : public Cloneable<VirtualCamera> {
 public:
  // The target the camera aims at and the one it moves with (none: its own placement).
  Ref<Transform> LookAt;
  Ref<Transform> Follow;
  // Where the camera stands from its Follow target, in world axes.
  Vector3 FollowOffset;

  // Raised when switched on: later switch-ons win over earlier ones.
  unsigned long long ActivationOrder() const { return activationOrder_; }
  // The on/off switch is the component's enabled flag; a camera on an inactive object is off.
  void SetLive(bool pLive) { SetEnabled(pLive); }
  bool IsLive() const { return isActiveAndEnabled(); }
  // The noise component on the camera's object (none without one).
  CameraNoise* Noise() const;
  // Moves to Follow and aims at LookAt now (also run after every frame's updates).
  void UpdatePlacement();

 protected:
  void OnEnable() override;
  void LateUpdate() override { UpdatePlacement(); }

 private:
  unsigned long long activationOrder_ = 0;
};

class VirtualCameraBrain final : public Cloneable<VirtualCameraBrain> {
 public:
  // The blend used between two cameras that no custom blend names.
  CameraBlendDefinition DefaultBlend;
  // Custom blends between named cameras (none: DefaultBlend for every switch).
  std::shared_ptr<const CameraBlenderSettings> CustomBlends;

  // The virtual camera that is live now, or nullptr for the camera's own placement.
  VirtualCamera* ActiveVirtualCamera() const;
  // The blend the next switch from pFrom to pTo uses.
  CameraBlendDefinition BlendFor(const VirtualCamera* pFrom, const VirtualCamera* pTo) const;
  // The camera the brain drives (the real camera on its object; none without one).
  Camera* OutputCamera() const;

  // The camera the brain last settled on or blends to, and the blend under way.
  VirtualCamera* CurrentCamera() const { return current_.Get(); }
  bool IsBlending() const { return blending_; }
  const CameraBlendDefinition& ActiveBlend() const { return activeBlend_; }
  // Seconds of the blend under way (0 when none).
  float BlendElapsed() const { return blendElapsed_; }
  // One step of pDeltaTime seconds (run after every frame's updates with the scaled frame time).
  void ManualUpdate(float pDeltaTime);

 protected:
  void LateUpdate() override;

 private:
  Ref<VirtualCamera> current_;
  bool blending_ = false;
  CameraBlendDefinition activeBlend_;
  float blendElapsed_ = 0.0f;
  Vector3 fromPosition_;
  Quaternion fromRotation_;
};

}  // namespace vyk::engine
