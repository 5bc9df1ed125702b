#pragma once
// The bound views that put pictures and colours from the context onto UI elements:
//   UIModelImageView          a texture by path on an indirect raw image (ResourcePath + "/" +
//                             value; the "/" only when ResourcePath is non-empty and does not
//                             end in one); missing key, or a value under overrideKey: disabled
//   UIModelRenderTextureView  a camera from the context rendered into a texture of its own
//                             (512 x 512, 24-bit depth, ARGB32, anti-aliasing 2), every frame
//                             while UpdateEveryFrame; a depth-only camera is rendered over
//                             transparent black
//   UIModelColorView          a colour id's tint on a graphic (unknown ids change nothing)
//   UIModelParticleColorView  a colour id's tint as a particle system's start colour, at every
//                             whole-context change
//   UIModelAlphaView          an opacity on a canvas group, else on a graphic (1 - a with Invert)
//
// Every key handler first runs the base key handling (it cancels a pending re-search). The
// views with a second key register it right after Key, under the same conditions.
//
// A copy of a window or row template (Instantiate) listens to the copy of its context and drives
// the copied image, graphic, canvas group, particle system and camera when those were copied with
// it; a render texture view's copy makes a texture of its own.
//
// Main thread only.

#include <memory>
#include <string>

#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/UIModelView.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RenderTexture.h"

namespace vyk::quillon {

class GameColorDefinition;

// ResourcePath + "/" + pName, the separator only when ResourcePath is non-empty and does not end
// in one.
std::string JoinResourcePath(const std::string& pResourcePath, const std::string& pName);

class UIModelImageView : public engine::Cloneable<UIModelImageView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ImageComponent, pMap);
    cachedHandleOverrideKeyUpdated = {};
  }

  engine::Ref<UIIndirectImage> ImageComponent;
  std::string ResourcePath;
  std::string overrideKey;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void HandleOverrideKeyUpdated(const BlackboardValueEventData& pEventData);
  void QuickSetup() override;

 protected:
  void Awake() override;
  void RegisterFurtherKeys(bool pInvokedFromStart) override;
  void UnregisterFurtherKeys() override;

 private:
  ContextKeyChangedCallback cachedHandleOverrideKeyUpdated;
};

class UIModelRenderTextureView : public engine::Cloneable<UIModelRenderTextureView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ImageComponent, pMap);
    engine::RemapToCopy(cameraReference, pMap);
    // A texture the original made stays the original's; the copy makes its own when created.
    if (instanced) {
      RenderTexture.reset();
      instanced = false;
    }
  }

  static constexpr int32_t TEXTURE_SIZE = 512;

  engine::Ref<engine::RawImage> ImageComponent;
  bool UpdateEveryFrame = true;
  std::shared_ptr<engine::RenderTexture> RenderTexture;
  bool instanced = false;

  engine::Camera* CameraReference() const { return cameraReference.Get(); }
  void SetCameraReference(engine::Camera* pCamera);
  void RenderCameraToTexture();
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Camera> cameraReference;
};

class UIModelColorView : public engine::Cloneable<UIModelColorView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(GraphicTarget, pMap);
    cachedColor = engine::Vector4();
  }

  engine::Ref<engine::Graphic> GraphicTarget;
  bool IgnoreAlpha = false;
  std::shared_ptr<GameColorDefinition> cachedColorsDefinition;
  engine::Vector4 cachedColor;

  void StartView(bool pInvokedFromStart) override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelParticleColorView : public engine::Cloneable<UIModelParticleColorView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TargetParticle, pMap);
  }

  engine::Ref<engine::ParticleSystem> TargetParticle;

  void HandleContextChanged() override;
  void QuickSetup() override;
};

class UIModelAlphaView : public engine::Cloneable<UIModelAlphaView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(GraphicTarget, pMap);
    engine::RemapToCopy(CanvasGroup, pMap);
    cachedColor = engine::Vector4();
  }

  engine::Ref<engine::Graphic> GraphicTarget;
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  bool Invert = false;
  engine::Vector4 cachedColor;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
