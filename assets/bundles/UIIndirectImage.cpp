/*
 * Drives a raw image from an indirect texture reference, holding the texture while the picture is
 * wanted and releasing it some time after it is culled or disabled. Enabling, culling and setting
 * a reference all lead to LoadResource, which acts only on a visible image with nothing loaded.
 * The loaded flag marks a reference that UnloadResource must give back through textureReference,
 * so that field may change only after the unload. Delayed work holds a Ref to the image and checks
 * it before use, as the image may be destroyed meanwhile.
 */
#include "assets/bundles/UIIndirectImage.h"

#include <memory>
#include <utility>

#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

namespace {
// Takes the action by value so that the coroutine owns it across the wait.
engine::Routine AtEndOfFrame(std::function<void()> pAction) {
  co_await engine::WaitForEndOfFrame{};
  pAction();
}
}  // namespace

UIIndirectImage::UIIndirectImage(const UIIndirectImage& pOther)
    : Cloneable(pOther),
      RawImageComponent(pOther.RawImageComponent),
      StartingTexture(pOther.StartingTexture),
      OnlyUnloadOnDestroy(pOther.OnlyUnloadOnDestroy),
      LoadAsynchronously(pOther.LoadAsynchronously),
      CullWait(pOther.CullWait),
      LoadingState(pOther.LoadingState),
      OnAssetLoaded(pOther.OnAssetLoaded),
      OnAssetUnloaded(pOther.OnAssetUnloaded) {
  // The reference shown, its load and routines stay with the original: the copy takes none.
  const bool originalShowsTexture = pOther.loaded;
  // Until this fixup runs, the copied fields still point at the original's picture and loading
  // indicator; it swaps them for their copies.
  engine::CloneRemap::AddFixup([self = LifeToken(), this, originalShowsTexture](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    engine::RawImage* original = RawImageComponent.Get();
    RawImageComponent = pMap.CopyOfAs(original);
    if (engine::GameObject* indicator = LoadingState.Get()) LoadingState = pMap.CopyOf(indicator);
    // The copied picture would show the original's texture, on which the copy holds no reference.
    if (originalShowsTexture && RawImageComponent.Get() != original) {
      RawImageComponent.Get()->SetTexture(nullptr);
      HideRawImage();
    }
  });
}

void UIIndirectImage::SetTextureReferencePath(const std::string& pPath) {
  SetTextureReference(pPath.empty() ? IndirectTexture() : IndirectTexture(pPath));
}

void UIIndirectImage::SetTextureReference(const IndirectTexture& pValue) {
  if (loaded && pValue.Equals(textureReference) && dynamicTextureEnabled) return;
  dynamicTextureEnabled = true;
  // Cancelling and releasing both go through textureReference, so the old reference must be
  // dropped before the new one is assigned; the other way round, the new path would lose a count
  // it never took.
  UnloadResource();
  textureReference = pValue;
  // An inactive image only records the reference. The unload has cleared the picture's texture, so
  // EnableCheck will find none and load it later.
  if (!isActiveAndEnabled()) return;
  if (CullWait) {
    engine::Ref<UIIndirectImage> self(this);
    StartCoroutine(AtEndOfFrame([self] {
      if (auto* image = self.Get()) image->LoadResource();
    }));
  } else {
    LoadResource();
  }
}

bool UIIndirectImage::IsVisible() const {
  if (IsDestroyed() || !gameObject() || !isActiveAndEnabled()) return false;
  const engine::RawImage* raw = RawImageComponent.Get();
  return raw && !raw->culled();
}

// Returns false for a null texture without touching the picture, the loaded flag or the event, so
// each caller decides what a failed load looks like.
bool UIIndirectImage::Show(const std::shared_ptr<engine::Texture2D>& pTexture) {
  if (!pTexture) return false;
  if (auto* raw = RawImageComponent.Get()) raw->SetTexture(pTexture);
  ShowRawImage();
  loaded = true;
  OnAssetLoaded.Invoke();
  return true;
}

void UIIndirectImage::LoadResource() {
  if (loaded || !IsVisible()) return;
  if (LoadAsynchronously) {
    if (isLoading) return;
    // Must come before the request: a path already present is answered inside LoadAsync, and
    // switching the state on afterwards would leave the image loading for good. In that case the
    // call returns no handle, so asyncLoadRoutine stays empty.
    SetLoadingState(true);
    engine::Ref<UIIndirectImage> self(this);
    asyncLoadRoutine = textureReference.LoadAsync([self](std::shared_ptr<engine::Texture2D> pTexture) {
      UIIndirectImage* image = self.Get();
      if (!image) return;
      image->asyncLoadRoutine = {};
      if (!image->RawImageComponent) return;
      image->SetLoadingState(false);
      // No texture: the image stays hidden (it may never have been hidden, had the reference
      // been set before the image took its raw image).
      if (!image->Show(pTexture)) image->HideRawImage();
    });
    return;
  }
  auto texture = textureReference.Load();
  // Assigned even when null, since Show leaves the picture alone on null and an earlier texture
  // would otherwise remain set.
  if (auto* raw = RawImageComponent.Get()) raw->SetTexture(texture);
  if (!Show(texture)) HideRawImage();
}

void UIIndirectImage::CancelAsyncLoad() {
  if (asyncLoadRoutine) textureReference.CancelAsynLoadRequest(asyncLoadRoutine);
  asyncLoadRoutine = {};
}

void UIIndirectImage::UnloadResource() {
  // A load still running would land its texture, and its reference, on whatever comes next.
  CancelAsyncLoad();
  SetLoadingState(false);
  if (auto* raw = RawImageComponent.Get()) {
    raw->SetTexture(nullptr);
    HideRawImage();
  }
  // An image that shows nothing has nothing to give back, and clearing the flag before the event
  // keeps a listener that unloads again from releasing twice.
  if (loaded) {
    loaded = false;
    textureReference.Unload();
    OnAssetUnloaded.Invoke();
  }
}

// The picture is switched off while loading and on again afterwards, so UnloadResource, which ends
// the loading state, also enables the picture.
void UIIndirectImage::SetLoadingState(bool pLoading) {
  if (auto* raw = RawImageComponent.Get()) raw->SetEnabled(!pLoading);
  isLoading = pLoading;
  if (auto* indicator = LoadingState.Get()) indicator->SetActive(pLoading);
}

// Showing and hiding change only the alpha and keep the colour, leaving the enabled flag to the
// loading state. A tint with alpha 0.5 comes back as 1.
void UIIndirectImage::ShowRawImage() {
  if (auto* raw = RawImageComponent.Get()) {
    auto colour = raw->color();
    colour.w = 1;
    raw->SetColor(colour);
  }
}

void UIIndirectImage::HideRawImage() {
  if (auto* raw = RawImageComponent.Get()) {
    auto colour = raw->color();
    colour.w = 0;
    raw->SetColor(colour);
  }
}

void UIIndirectImage::Awake() {
  if (!RawImageComponent) RawImageComponent = GetComponent<engine::RawImage>();
}

void UIIndirectImage::ShowStartingTexture() {
  const engine::RawImage* raw = RawImageComponent.Get();
  if (!StartingTexture.IsLoadable()) return;
  if (StartingTexture.Equals(textureReference) && raw && raw->texture()) return;
  textureReference = StartingTexture;
  // The starting texture is loaded synchronously whatever the setting says; the flag is put back
  // right after, so later loads follow it again.
  const bool asynchronous = std::exchange(LoadAsynchronously, false);
  LoadResource();
  LoadAsynchronously = asynchronous;
}

void UIIndirectImage::EnableCheck() {
  const engine::RawImage* raw = RawImageComponent.Get();
  if (!raw || !IsVisible()) return;
  // The picture is visible again, so a delayed unload still waiting must not take its texture
  // away.
  StopIndependentRoutine();
  if (!dynamicTextureEnabled) {
    ShowStartingTexture();
  } else if (!raw->texture()) {
    LoadResource();
  }
}

void UIIndirectImage::VisibleCheck() {
  if (!IsVisible()) return;
  StopIndependentRoutine();
  if (dynamicTextureEnabled) {
    LoadResource();
  } else {
    ShowStartingTexture();
  }
}

void UIIndirectImage::OnEnable() {
  engine::Ref<UIIndirectImage> self(this);
  if (auto* raw = RawImageComponent.Get()) {
    raw->SetEnabled(true);
    cullListener = raw->onCullStateChanged.AddListener([self](bool pCulled) {
      if (auto* image = self.Get()) image->OnCullStateChanged(pCulled);
    });
  }
  // Waiting for the end of the frame lets code set a reference in the same frame as the enable;
  // EnableCheck then sees dynamicTextureEnabled and skips the starting texture.
  StartCoroutine(AtEndOfFrame([self] {
    if (auto* image = self.Get()) image->EnableCheck();
  }));
  if (engine::Application::isPlaying()) {
    if (auto* raw = RawImageComponent.Get()) {
      // Re-registers the picture with its canvas.
      const bool enabled = raw->enabled();
      raw->SetEnabled(false);
      raw->SetEnabled(enabled);
    }
  }
}

void UIIndirectImage::OnCullStateChanged(bool pCulled) {
  if (pCulled) {
    // Starting this replaces whatever routine is pending, including a visible check from a moment
    // ago, so quick changes of the cull state leave only the latest one at work.
    if (!OnlyUnloadOnDestroy) StartIndependentRoutine(DelayedUnload(nullptr));
    return;
  }
  if (!IsVisible()) return;
  if (engine::Application::isPlaying() && CullWait) {
    engine::Ref<UIIndirectImage> self(this);
    StartIndependentRoutine(AtEndOfFrame([self] {
      if (auto* image = self.Get()) image->VisibleCheck();
    }));
  } else {
    VisibleCheck();
  }
}

engine::Routine UIIndirectImage::DelayedUnload(std::function<void()> pCallback) {
  engine::Ref<UIIndirectImage> self(this);
  co_await engine::WaitForSeconds{UNLOAD_TIME};
  // Visibility is tested again after the wait: an image that came back in the meantime keeps its
  // texture. A disabled image counts as not visible, so this serves OnDisable too.
  if (auto* image = self.Get(); image && !image->IsVisible()) {
    image->CancelAsyncLoad();
    image->UnloadResource();
  }
  if (pCallback) pCallback();
}

void UIIndirectImage::OnDisable() {
  if (!OnlyUnloadOnDestroy) {
    if (engine::Application::isPlaying()) {
      StartIndependentRoutine(DelayedUnload(nullptr));
    } else {
      UnloadResource();
    }
  }
  if (auto* raw = RawImageComponent.Get()) {
    raw->onCullStateChanged.RemoveListener(cullListener);
    // Has to follow the immediate unload above, which enables the picture.
    raw->SetEnabled(false);
  }
  cullListener = 0;
}

// Unloads whatever OnlyUnloadOnDestroy says; with that flag set, neither culling nor disabling has
// released the texture.
void UIIndirectImage::OnDestroy() {
  StopIndependentRoutine();
  CancelAsyncLoad();
  UnloadResource();
}

// Loads without asking whether the image is visible. The answer is also true when the picture
// already shows a texture of the expected name.
bool UIIndirectImage::PreloadResource() {
  if (!loaded) {
    auto texture = textureReference.Load();
    if (auto* raw = RawImageComponent.Get()) raw->SetTexture(texture);
    if (Show(texture)) return true;
  }
  // A texture is named without its extension, which a built-in reference's asset name keeps.
  std::string expected = textureReference.AssetName();
  // Built-in "hero_01.png" becomes "hero_01". A bundle name has already lost its extension, so a
  // dot left in it belongs to the name and is kept.
  if (const std::size_t dot = expected.rfind('.'); dot != std::string::npos && textureReference.AssetBundle.empty()) {
    expected.resize(dot);
  }
  const engine::RawImage* raw = RawImageComponent.Get();
  return raw && !expected.empty() && raw->texture() && raw->texture()->name() == expected;
}

void UIIndirectImage::PreloadAsync(std::function<void()> pCallback) {
  if (loaded || isLoading) return;
  SetLoadingState(true);
  engine::Ref<UIIndirectImage> self(this);
  asyncLoadRoutine =
      textureReference.LoadAsync([self, pCallback = std::move(pCallback)](std::shared_ptr<engine::Texture2D> pTexture) {
        if (UIIndirectImage* image = self.Get()) {
          image->asyncLoadRoutine = {};
          image->SetLoadingState(false);
          image->Show(pTexture);
        }
        // Runs after a failed load too, and even if the image is gone by then.
        if (pCallback) pCallback();
      });
}

// Runs on the main-loop utility instead of this component, because the delayed unload begun in
// OnDisable has to go on while the component is disabled. Outside play mode the pending routine is
// stopped and the new one dropped.
void UIIndirectImage::StartIndependentRoutine(engine::Routine pRoutine) {
  StopIndependentRoutine();
  if (!engine::Application::isPlaying()) return;
  if (auto utility = library::MainLoopUtility::Instance()) independentRoutine = utility->StartRoutine(std::move(pRoutine));
}

void UIIndirectImage::StopIndependentRoutine() {
  if (!independentRoutine) return;
  if (auto utility = library::MainLoopUtility::Instance()) utility->StopRoutine(independentRoutine);
  independentRoutine = {};
}

}  // namespace vyk::quillon
