/*
 * Shows a texture loaded by asset name and a placeholder group while there is none. SetImage
 * stores the name and starts a load; OnLoaded keeps the result only if it is still wanted, and
 * UnloadResource takes the texture down and gives the load's reference back to the asset manager.
 * With UnloadType::OnVisible, enabling, disabling and culling all lead to CheckVisible, which
 * loads or unloads the stored name. A delivered asset holds a reference that one UnloadAsset must
 * match.
 */
#include "ui/windows/widgets/UIAssetImage.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IAshveldAssetManager.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

UIAssetImage::UIAssetImage(const UIAssetImage& pOther)
    : engine::Cloneable<UIAssetImage, engine::RawImage>(pOther),
      ISaveListener(pOther),
      PlaceHolderGroup(pOther.PlaceHolderGroup),
      UnloadTrigger(pOther.UnloadTrigger),
      IsStaticImage(pOther.IsStaticImage),
      referenceItem(pOther.referenceItem) {
  // The copy has made no load of its own, so it must not show, or later release, a texture taken
  // over from the source. imageName is not copied either.
  SetTexture(nullptr);
}

void UIAssetImage::Awake() {
  engine::RawImage::Awake();
  if (UnloadTrigger == UnloadType::OnVisible && !isListeningToCull) {
    // The listener holds a reference rather than a bare this, so a call after the image is gone
    // does nothing.
    const engine::Ref<UIAssetImage> self(this);
    cullListener = onCullStateChanged.AddListener([self](bool) {
      if (UIAssetImage* image = self.Get()) image->CheckVisible();
    });
    isListeningToCull = true;
  }
  if (IsStaticImage) SetImage(referenceItem.AssetName);
}

void UIAssetImage::OnEnable() {
  engine::RawImage::OnEnable();
  CheckVisible();
}

void UIAssetImage::OnDisable() {
  engine::RawImage::OnDisable();
  CheckVisible();
}

void UIAssetImage::OnDestroy() {
  // Set before the unload, so IsVisible answers false from here on and a load that finishes later
  // is given back by OnLoaded.
  isDestroyed = true;
  UnloadResource();
  if (isListeningToCull) {
    onCullStateChanged.RemoveListener(cullListener);
    isListeningToCull = false;
  }
  engine::RawImage::OnDestroy();
}

bool UIAssetImage::IsVisible() const {
  if (isDestroyed || gameObject() == nullptr) return false;
  return isActiveAndEnabled() && !culled();
}

void UIAssetImage::CheckVisible() {
  if (UnloadTrigger != UnloadType::OnVisible || imageName.empty()) return;
  const bool visible = IsVisible();
  // A null texture also covers a load still under way, so a second load of the same name can start
  // here; OnLoaded returns the surplus reference.
  if (visible && texture() == nullptr) {
    LoadResource();
  } else if (!visible && texture() != nullptr) {
    UnloadResource();
  }
}

void UIAssetImage::SetImage(const std::string& pImageName) {
  if (pImageName == imageName) return;
  // Must run before the name changes, because UnloadResource releases under imageName. With "a"
  // shown, SetImage("b") releases "a" and then loads "b"; if "a" is still loading, OnLoaded later
  // finds the name changed and gives "a" back.
  if (!imageName.empty()) UnloadResource();
  imageName = pImageName;
  if (!imageName.empty()) LoadResource();
}

void UIAssetImage::SetImageEmpty() {
  UnloadResource();
  imageName.clear();
  // Needed although UnloadResource also hides: that method returns early when no texture is shown.
  Hide();
}

void UIAssetImage::LoadResource() {
  if (imageName.empty()) return;
  auto manager = library::GameContainer::Resolve<IAshveldAssetManager>();
  if (!manager) return;
  // Copied because imageName may have changed by the time the load completes; the reference must
  // be returned under the name it was requested with.
  const std::string requested = imageName;
  const engine::Ref<UIAssetImage> self(this);
  // The continuation holds the manager weakly: a load the manager keeps pending must not keep the
  // manager alive through its own task.
  const std::weak_ptr<IAshveldAssetManager> weakManager = manager;
  manager->LoadEngineAsset(requested)->ThenRunInMainThread(
      [self, requested, weakManager](const std::shared_ptr<engine::Asset>& pAsset) {
        const auto owner = weakManager.lock();
        if (!owner) return;
        if (UIAssetImage* image = self.Get()) {
          image->OnLoaded(requested, pAsset, owner);
        } else if (pAsset) {
          // The image is gone: its load holds a reference nobody will show.
          owner->UnloadAsset(requested);
        }
      })
      // An unknown name loads nothing: the placeholder stays, and nothing is reported.
      ->RecoverInMainThreadWith([](const std::exception_ptr&) {});
}

void UIAssetImage::OnLoaded(const std::string& pRequested, const std::shared_ptr<engine::Asset>& pAsset,
                            const std::shared_ptr<IAshveldAssetManager>& pManager) {
  if (!pAsset) return;
  auto loaded = std::dynamic_pointer_cast<engine::Texture2D>(pAsset);
  // Every reference this completion cannot show is given back at once: a destroyed image, a
  // name no longer wanted (a later SetImage overtook this load), a texture already shown (a
  // second load of the same name), an asset that is not a texture.
  if (isDestroyed || pRequested != imageName || texture() != nullptr || !loaded) {
    pManager->UnloadAsset(pRequested);
    return;
  }
  SetTexture(std::move(loaded));
  Show();
}

void UIAssetImage::UnloadResource() {
  // A pending load is not cancelled here; its result is judged in OnLoaded.
  if (texture() == nullptr || imageName.empty()) return;
  auto manager = library::GameContainer::Resolve<IAshveldAssetManager>();
  std::shared_ptr<engine::Texture2D> shown = texture();
  SetTexture(nullptr);
  Hide();
  if (!manager) return;
  auto loop = library::GameContainer::Resolve<library::IMainLoopUtility>();
  if (loop) {
    // The routine gets its own copies of the name and the pointers, since SetImage overwrites
    // imageName right after this call and the routine outlives it.
    loop->StartRoutine(DelayedRelease(imageName, std::move(shown), manager));
  } else {
    manager->UnloadAsset(imageName);
  }
}

engine::Routine UIAssetImage::DelayedRelease(std::string pName, std::shared_ptr<engine::Texture2D> pTexture,
                                             std::shared_ptr<IAshveldAssetManager> pManager) {
  co_await engine::WaitForEndOfFrame{};
  // The routine's own hold on the texture is dropped first, so it no longer keeps the texture
  // alive when the manager unloads the asset.
  pTexture.reset();
  pManager->UnloadAsset(pName);
}

void UIAssetImage::Show() {
  // Only alpha changes. The object stays active, so showing or hiding does not trigger OnEnable or
  // OnDisable and through them CheckVisible.
  UIUtilityExtension::AdjustAlpha(this, 1);
  if (engine::CanvasGroup* placeholder = PlaceHolderGroup.Get()) placeholder->SetAlpha(0);
}

void UIAssetImage::Hide() {
  UIUtilityExtension::AdjustAlpha(this, 0);
  if (engine::CanvasGroup* placeholder = PlaceHolderGroup.Get()) placeholder->SetAlpha(1);
}

// --- small helpers ----------------------------------------------------------------------------

void UIUtilityExtension::Sequence(int32_t& pSiblingIndex, engine::GameObject* pObject) {
  if (pObject != nullptr) pObject->transform()->SetSiblingIndex(pSiblingIndex);
  // The index advances for a null object too, so later siblings keep their numbers: from 3, a null
  // object leaves 4 for the next one.
  ++pSiblingIndex;
}

void UIUtilityExtension::AdjustAlpha(engine::Graphic* pGraphic, float pAlpha) {
  if (pGraphic == nullptr) return;
  engine::Vector4 colour = pGraphic->color();
  // Only the alpha component is replaced, which keeps the graphic's tint.
  colour.w = pAlpha;
  pGraphic->SetColor(colour);
}

bool UIUtilityExtension::IsRectTransformOnScreen(const engine::RectTransform* pRect) {
  if (pRect == nullptr || !pRect->gameObject()->activeInHierarchy()) return false;
  const engine::Canvas* canvas = UIUtils::RootCanvasOf(pRect->gameObject());
  if (canvas == nullptr || canvas->rectTransform() == nullptr) return false;
  engine::Vector3 corners[4];
  pRect->GetWorldCorners(corners);
  // All four corners must lie inside the root canvas, so a partly visible rectangle counts as off
  // screen.
  for (const engine::Vector3& corner : corners) {
    if (!engine::RectTransformUtility::RectangleContainsScreenPoint(canvas->rectTransform(),
                                                                    engine::Vector2(corner.x, corner.y))) {
      return false;
    }
  }
  return true;
}

}  // namespace vyk::quillon
