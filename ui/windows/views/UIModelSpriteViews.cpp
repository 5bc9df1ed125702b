/*
 * Turns values delivered under a view's keys into visible changes on image, asset image and
 * desaturation widgets. The flexible image reads its two keys together when the whole context
 * changes; the other views react to single key events. The sprite and asset image views also
 * listen to a second key, with a callback that Awake builds and that registering and unregistering
 * share. Both listeners of such a view write to the same widget, so the latest delivery decides
 * what is seen. QuickSetup fills component references that are still empty and keeps those already
 * assigned.
 */
#include "ui/windows/views/UIModelSpriteViews.h"

#include "binding/views/UIModelImageViews.h"
#include "core/Utf16.h"
#include "platform/engine/Asset.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {
bool IsModified(const BlackboardValueEventData& pEventData) {
  return pEventData.eventType == UpdateValueEventType::Modified;
}
}  // namespace

// --- sprite -----------------------------------------------------------------------------------

void UIModelSpriteView::Awake() {
  UIModelKeySearchView::Awake();
  // Bound to this instance and kept in a field, so that unregistering passes the same callback as
  // registering. A copied view has the field cleared and relies on its own Awake to fill it.
  cachedHandleAvatarKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelSpriteView::HandleAvatarKeyUpdated);
}

void UIModelSpriteView::RegisterFurtherKeys(bool pInvokedFromStart) {
  RegisterKeyChangeListener(FALLBACK_ANIMATED_CHARACTER_KEY, cachedHandleAvatarKeyUpdated, pInvokedFromStart);
}

void UIModelSpriteView::UnregisterFurtherKeys() {
  UnregisterKeyChangeListener(FALLBACK_ANIMATED_CHARACTER_KEY, cachedHandleAvatarKeyUpdated);
}

void UIModelSpriteView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<engine::Image>();
}

void UIModelSpriteView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Image* image = ImageComponent.Get();
  if (image == nullptr) return;
  // The image keeps its sprite while hidden, so the same name arriving again only has to enable
  // it.
  if (!IsModified(pEventData)) {
    image->SetEnabled(false);
    return;
  }
  const library::Value& value = pEventData.value;
  // A null value in a Modified event changes nothing, whereas a missing key or an empty name hides
  // the image.
  if (value.IsNull()) return;
  if (const std::string* name = value.GetIf<std::string>()) {
    if (name->empty()) {
      image->SetEnabled(false);
      cachedValue.clear();
      return;
    }
    // Stays true when the look-up is skipped, because the image already carries that sprite: with
    // "Sword" on the image, "sword" just enables it. A look-up that fails hides the image.
    bool found = true;
    // Sprite names compare without letter case here: the same name needs no look-up.
    if (image->sprite().empty() || !library::EqualsIgnoreCaseAscii(image->sprite(), *name)) {
      found = UIUtils::ChangeImageSprite(image, *name);
      cachedValue = *name;
    }
    image->SetEnabled(found);
    return;
  }
  // A sprite object brings its own name, so it is set without UIUtils and compared with
  // cachedValue, not with the image. A value that is neither text nor a sprite changes nothing.
  if (const auto sprite = value.AsRecord<engine::Sprite>()) {
    if (!library::EqualsIgnoreCaseAscii(sprite->name(), cachedValue)) {
      image->SetSprite(sprite->name());
      cachedValue = sprite->name();
    }
    image->SetEnabled(true);
  }
}

void UIModelSpriteView::HandleAvatarKeyUpdated(const BlackboardValueEventData& pEventData) {
  // The base version is named explicitly: the override would read the avatar value as a sprite
  // name. When the avatar key goes away, nothing is shown again here; that waits for a delivery
  // under the main key.
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Image* image = ImageComponent.Get();
  if (image != nullptr && IsModified(pEventData)) image->SetEnabled(false);
}

// --- asset image ------------------------------------------------------------------------------

void UIModelAssetImageView::Awake() {
  UIModelKeySearchView::Awake();
  cachedHandleOverrideKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelAssetImageView::HandleOverrideKeyUpdated);
}

void UIModelAssetImageView::RegisterFurtherKeys(bool pInvokedFromStart) {
  RegisterKeyChangeListener(overrideKey, cachedHandleOverrideKeyUpdated, pInvokedFromStart);
}

void UIModelAssetImageView::UnregisterFurtherKeys() {
  UnregisterKeyChangeListener(overrideKey, cachedHandleOverrideKeyUpdated);
}

void UIModelAssetImageView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<UIAssetImage>();
}

void UIModelAssetImageView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIAssetImage* image = ImageComponent.Get();
  if (image == nullptr) return;
  if (!IsModified(pEventData)) {
    image->SetImageEmpty();
    return;
  }
  std::string name;
  if (!pEventData.value.TryConvertTo(name)) return;
  // Folders before the asset's own name are dropped.
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  // For "Icons/Heroes/knight" the last slash is at 12, so 13 characters go and "knight" is asked
  // for.
  image->SetImage(name);
}

void UIModelAssetImageView::HandleOverrideKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIAssetImage* image = ImageComponent.Get();
  // What the override holds does not matter, just that it was delivered; its removal does not
  // restore the picture here.
  if (image != nullptr && IsModified(pEventData)) image->SetImageEmpty();
}

// --- flexible image ---------------------------------------------------------------------------

void UIModelFlexibleImageView::QuickSetup() {
  if (SpriteImageComponent.Get() == nullptr) SpriteImageComponent = GetComponentInChildren<engine::Image>();
  if (SpriteChangerComponent.Get() == nullptr) SpriteChangerComponent = GetComponentInChildren<SpriteChanger>();
  if (RawImageComponent.Get() == nullptr) RawImageComponent = GetComponentInChildren<UIIndirectImage>();
}

void UIModelFlexibleImageView::SetRawImageEnabled(bool pEnabled) {
  if (UIIndirectImage* raw = RawImageComponent.Get()) {
    raw->SetEnabled(pEnabled);
    if (engine::RawImage* shown = raw->GetRawImageComponent()) shown->SetEnabled(pEnabled);
  }
}

void UIModelFlexibleImageView::SetSpriteImageEnabled(bool pEnabled) {
  if (SpriteChanger* changer = SpriteChangerComponent.Get()) {
    if (engine::Image* image = changer->SpriteImage()) image->SetEnabled(pEnabled);
  }
  if (engine::Image* image = SpriteImageComponent.Get()) image->SetEnabled(pEnabled);
}

void UIModelFlexibleImageView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return;
  std::string imageName;
  std::string iconName;
  if (!ImageKey.empty()) context->SearchWithKey(ImageKey, imageName, true);
  if (!SpriteKey.empty()) context->SearchWithKey(SpriteKey, iconName, true);
  SetImage(imageName, iconName);
}

bool UIModelFlexibleImageView::SetImage(const std::string& pImageName, const std::string& pIconName) {
  if (!pImageName.empty()) {
    if (UIIndirectImage* raw = RawImageComponent.Get()) {
      raw->SetTextureReferencePath(JoinResourcePath(ResourcePath, pImageName));
      // The texture counts as shown only if it preloads. With image "bg" and icon "coin", a failed
      // preload turns the raw image off and goes on to "coin".
      if (raw->PreloadResource()) {
        SetRawImageEnabled(true);
        SetSpriteImageEnabled(false);
        return true;
      }
    }
    SetRawImageEnabled(false);
  }
  if (!pIconName.empty()) {
    bool found = false;
    // A sprite changer takes precedence over the plain image; with neither, found stays false and
    // both pictures end up hidden.
    if (SpriteChanger* changer = SpriteChangerComponent.Get()) {
      found = changer->SetSprite(pIconName, false);
    } else if (engine::Image* image = SpriteImageComponent.Get()) {
      found = UIUtils::ChangeImageSprite(image, pIconName);
    }
    SetSpriteImageEnabled(true);
    SetRawImageEnabled(false);
    if (found) return true;
  }
  SetSpriteImageEnabled(false);
  SetRawImageEnabled(false);
  return false;
}

// --- character --------------------------------------------------------------------------------

void UIModelCharacterView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<UIAssetImage>();
}

void UIModelCharacterView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  // A character model shown in the picture's place takes every delivery.
  if (character.Get() != nullptr) return;
  UIAssetImage* image = ImageComponent.Get();
  if (image == nullptr) return;
  // Null stands both for a missing key and for a value that is not text; either empties the image,
  // as an empty name does.
  const std::string* name = IsModified(pEventData) ? pEventData.value.GetIf<std::string>() : nullptr;
  if (name != nullptr && !name->empty()) {
    image->SetImage(*name);
  } else {
    image->SetImageEmpty();
  }
}

// --- desaturation -----------------------------------------------------------------------------

void UIModelDesaturationView::QuickSetup() {
  if (DesaturationController.Get() == nullptr) DesaturationController = GetComponent<UIColorDesaturationController>();
}

void UIModelDesaturationView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIColorDesaturationController* controller = DesaturationController.Get();
  if (controller == nullptr || !IsModified(pEventData)) return;
  float value = 0;
  // A value that cannot be converted counts as 0, so with Invert it sets 1; 0.25 inverted gives
  // 0.75. A missing key leaves the last percentage.
  if (!pEventData.value.TryConvertTo(value)) value = 0;
  controller->SetPercentage(Invert ? 1 - value : value);
}

}  // namespace vyk::quillon
