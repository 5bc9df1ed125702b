#pragma once
// ItemsCarouselModelViewer: the bound view of an items carousel that shows the selected entry's 3D
// model (the instance of its indirect template ModelRoot) and points the camera dolly at the
// camera of the model whose name the entry gives under Key.
//
//   - Enabled: remembers the dolly's parent and follows the template's reference changes,
//     instance creation and destruction; a new instance (or the enabling) takes the model's camera
//     collection as the dolly's references and goes to the named camera.
//   - Before the model is replaced or destroyed the dolly goes back under its own parent and to
//     its default camera, so it never stays inside a model that goes away.
//   - Animation events and controls of the window's scene play the model's clips, its named tween
//     groups and its sequence; each does nothing when the model lacks what it needs.
//   - CachedAnimator is the model's animator, looked up once; a model that replaces the one it
//     was found on is searched again.
//
// Main thread only.

#include <string>

#include "assets/bundles/UIIndirectTemplate.h"
#include "assets/input/CameraDolly.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/Animator.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class ItemsCarouselModelViewer final : public engine::Cloneable<ItemsCarouselModelViewer, UIModelKeySearchView> {
 public:
  ItemsCarouselModelViewer() = default;
  // A copy points at the copies of its dolly and model root (those copied with it).
  ItemsCarouselModelViewer(const ItemsCarouselModelViewer& pOther);
  ItemsCarouselModelViewer& operator=(const ItemsCarouselModelViewer&) = delete;

  engine::Ref<CameraDolly> cameraDolly;
  engine::Ref<UIIndirectTemplate> ModelRoot;

  void OnModelChange();
  void OnReferenceChanging() { SaveCamera(); }
  void SaveCamera();
  engine::Transform* CameraParent() const { return cameraParent.Get(); }

  engine::Animator* CachedAnimator();
  void PlayModelAnimation(const std::string& pAnimationName);
  void PlayTweenGroup(const std::string& pTweenGroupName);
  void ResetSequencer();
  void PlaySequencer();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::GameObject* ModelInstance() const;

  engine::Ref<engine::Transform> cameraParent;
  engine::Ref<engine::Animator> cachedAnimator;
  engine::Ref<UIIndirectTemplate> subscribedTo;
  engine::UIEvent<>::ListenerId changeId = 0, destroyedId = 0, createdId = 0;
};

}  // namespace vyk::quillon
