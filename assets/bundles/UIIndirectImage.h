#pragma once
// UIIndirectImage: the UI component that shows a texture named by an indirect reference
// (IndirectTexture) on a raw image of its object. It loads the texture only while the image is
// drawn (the component active and enabled, its raw image not culled), at once or asynchronously
// with a loading indicator, and gives it back UNLOAD_TIME seconds after the image stops being
// drawn or is disabled (with OnlyUnloadOnDestroy: only when destroyed). Before code assigns a
// texture the scene's StartingTexture is shown (always loaded synchronously); the first code
// assignment switches the component to code-driven textures for good.
//
// Guarantees:
//   - Assigning the reference already shown (same resource path) after a code assignment does
//     nothing: no reload, no flicker.
//   - A reference that gives no texture (unknown path, bundle art asked synchronously, a failed
//     load) leaves the image hidden (alpha 0) and unloaded; no error.
//   - Every texture reference taken is released once: an asynchronous load still running when
//     the texture is unloaded or replaced is cancelled, so its answer never lands on the next
//     reference.
//   - A copy (Instantiate of a template holding the image) keeps the scene fields, with its raw
//     image and loading indicator pointing at its own copies, and starts unloaded: it holds no
//     reference of the original's, shows none of its texture and shares none of its routines.
//
// Main thread only.

#include <functional>
#include <string>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIIndirectImage final : public engine::Cloneable<UIIndirectImage> {
 public:
  static constexpr float UNLOAD_TIME = 4.0f;
  static constexpr std::string_view DEBUG_FILTER = "AssetManager";

  // Scene fields.
  engine::Ref<engine::RawImage> RawImageComponent;  // the object's own raw image when unset
  IndirectTexture StartingTexture;
  bool OnlyUnloadOnDestroy = false;
  bool LoadAsynchronously = false;
  bool CullWait = true;
  engine::Ref<engine::GameObject> LoadingState;
  engine::UIEvent<> OnAssetLoaded;
  engine::UIEvent<> OnAssetUnloaded;

  UIIndirectImage() = default;
  UIIndirectImage(const UIIndirectImage& pOther);

  // An empty path clears the texture.
  void SetTextureReferencePath(const std::string& pPath);
  const IndirectTexture& TextureReference() const { return textureReference; }
  void SetTextureReference(const IndirectTexture& pValue);

  bool IsLoading() const { return isLoading; }
  bool IsLoaded() const { return loaded; }
  bool IsVisible() const;

  void LoadResource();
  void UnloadResource();
  bool PreloadResource();
  // Without a callback when the image is already loaded or loading.
  void PreloadAsync(std::function<void()> pCallback);
  engine::RawImage* GetRawImageComponent() const { return RawImageComponent.Get(); }
  void OnCullStateChanged(bool pCulled);
  engine::Routine DelayedUnload(std::function<void()> pCallback);

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetLoadingState(bool pLoading);
  void ShowRawImage();
  void HideRawImage();
  void EnableCheck();
  void VisibleCheck();
  void ShowStartingTexture();
  // Shows a texture that came; false when none did.
  bool Show(const std::shared_ptr<engine::Texture2D>& pTexture);
  void CancelAsyncLoad();
  void StartIndependentRoutine(engine::Routine pRoutine);
  void StopIndependentRoutine();

  IndirectTexture textureReference;
  bool dynamicTextureEnabled = false;
  bool loaded = false;
  bool isLoading = false;
  engine::Coroutine asyncLoadRoutine;
  engine::Coroutine independentRoutine;
  engine::UIEvent<bool>::ListenerId cullListener = 0;
};

}  // namespace vyk::quillon
