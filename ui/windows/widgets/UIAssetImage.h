#pragma once
// UIAssetImage: a raw image that shows a texture loaded by asset name from the asset bundles,
// with an optional placeholder shown until the texture is there.
//
// What holds:
// - Each shown texture holds exactly one reference of its asset (IAshveldAssetManager::
//   LoadEngineAsset), released by UnloadAsset at the end of the frame in which the texture is
//   taken off the image (on the main-loop routine runner, so the release outlives the image;
//   the frame that may still draw the texture never loses it).
// - SetImage with the name already wanted does nothing. A completion that arrives for a name no
//   longer wanted, after the image was destroyed, while a texture is already shown, or with an
//   asset that is not a texture, releases its reference at once and shows nothing.
// - With UnloadTrigger OnVisible the texture is also given back while the image is not visible
//   (disabled, inactive or culled by its mask) and loaded again when it is; the name is kept.
// - The placeholder and the image's alpha always show exactly one of the two.
// - An unknown name loads nothing (the placeholder stays); nothing is reported.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class IAshveldAssetManager;

// The scene editor's save notifications; nothing to do at run time.
class ISaveListener {
 public:
  virtual ~ISaveListener() = default;
  virtual void OnSceneOpened() = 0;
  virtual void OnScenePreSave() = 0;
  virtual void OnScenePostSave() = 0;
};

class UIAssetImage final : public engine::Cloneable<UIAssetImage, engine::RawImage>, public ISaveListener {
 public:
  enum class UnloadType : int32_t { OnDestroyOnly = 0, OnVisible = 1 };
  // An editor-set reference to a bundle asset.
  struct AssetReference {
    std::string AssetName;
  };

  UIAssetImage() = default;
  // A copy takes the authored settings only: it shows no texture and holds no reference until it
  // loads one itself (a static image loads its asset when the copy is created).
  UIAssetImage(const UIAssetImage& pOther);
  // The copy's placeholder is the copy of the original's (when it was copied with it).
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(PlaceHolderGroup, pMap); }

  engine::Ref<engine::CanvasGroup> PlaceHolderGroup;
  UnloadType UnloadTrigger = UnloadType::OnDestroyOnly;
  bool IsStaticImage = false;
  AssetReference referenceItem;

  void SetImage(const std::string& pImageName);
  void SetImageEmpty();
  const std::string& ImageName() const { return imageName; }

  void OnSceneOpened() override {}
  void OnScenePreSave() override {}
  void OnScenePostSave() override {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsVisible() const;
  void CheckVisible();
  void LoadResource();
  void OnLoaded(const std::string& pRequested, const std::shared_ptr<engine::Asset>& pAsset,
                const std::shared_ptr<IAshveldAssetManager>& pManager);
  void UnloadResource();
  void Show();
  void Hide();
  static engine::Routine DelayedRelease(std::string pName, std::shared_ptr<engine::Texture2D> pTexture,
                                        std::shared_ptr<IAshveldAssetManager> pManager);

  std::string imageName;
  bool isListeningToCull = false;
  bool isDestroyed = false;
  engine::UIEvent<bool>::ListenerId cullListener = 0;
};

// Three small helpers of the UI.
struct UIUtilityExtension {
  // Puts pObject at sibling index pSiblingIndex, then moves the index on by one.
  static void Sequence(int32_t& pSiblingIndex, engine::GameObject* pObject);
  // The graphic keeps its red, green and blue and takes pAlpha.
  static void AdjustAlpha(engine::Graphic* pGraphic, float pAlpha);
  // Whether the rectangle's four world corners lie inside its root canvas (false when the
  // rectangle's object is not active in the scene, or without a canvas above it).
  static bool IsRectTransformOnScreen(const engine::RectTransform* pRect);
};

}  // namespace vyk::quillon
