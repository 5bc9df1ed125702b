#pragma once
// The bound views that drive the window system's picture widgets:
//   UIModelSpriteView           a sprite by name (or a sprite object) on an image; a value under
//                               "avatar" hides the image (an animated character shows instead).
//                               A name equal to the current sprite's, ignoring letter case,
//                               skips the look-up.
//   UIModelAssetImageView       an asset image by name: the part after the last "/" of the value;
//                               a missing key or a value under overrideKey empties it
//   UIModelFlexibleImageView    at each whole-context change the texture named under ImageKey
//                               ("Display/Image") when it loads, else the sprite named under
//                               SpriteKey ("Display/Icon"), else nothing
//   UIModelCharacterView        an asset image by name, unless a character model stands in
//                               (runs no base key handling)
//   UIModelDesaturationView     a saturation value (1 - v with Invert) for a desaturation
//                               controller
//
// A copy of a window or row template (Instantiate) listens to the copy of its context and drives
// the copied image, sprite changer, asset image, character and desaturation controller when those
// were copied with it; it starts with no remembered sprite name.
//
// Main thread only.

#include <string>

#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/UIModelView.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "ui/windows/widgets/UIAssetImage.h"
#include "ui/windows/widgets/UIGreyscaleController.h"

namespace vyk::quillon {

class UIModelSpriteView : public engine::Cloneable<UIModelSpriteView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ImageComponent, pMap);
    cachedValue.clear();
    cachedHandleAvatarKeyUpdated = {};
  }

  static constexpr const char* FALLBACK_ANIMATED_CHARACTER_KEY = "avatar";

  engine::Ref<engine::Image> ImageComponent;
  std::string cachedValue;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void HandleAvatarKeyUpdated(const BlackboardValueEventData& pEventData);
  void QuickSetup() override;

 protected:
  void Awake() override;
  void RegisterFurtherKeys(bool pInvokedFromStart) override;
  void UnregisterFurtherKeys() override;

 private:
  ContextKeyChangedCallback cachedHandleAvatarKeyUpdated;
};

class UIModelAssetImageView : public engine::Cloneable<UIModelAssetImageView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ImageComponent, pMap);
    cachedHandleOverrideKeyUpdated = {};
  }

  engine::Ref<UIAssetImage> ImageComponent;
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

class UIModelFlexibleImageView : public engine::Cloneable<UIModelFlexibleImageView, UIModelView<UIModelContextBase>> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(RawImageComponent, pMap);
    engine::RemapToCopy(SpriteImageComponent, pMap);
    engine::RemapToCopy(SpriteChangerComponent, pMap);
  }

  engine::Ref<UIIndirectImage> RawImageComponent;
  std::string ImageKey = "Display/Image";
  engine::Ref<engine::Image> SpriteImageComponent;
  engine::Ref<SpriteChanger> SpriteChangerComponent;
  std::string SpriteKey = "Display/Icon";
  std::string ResourcePath;

  void HandleContextChanged() override;
  void QuickSetup() override;
  // Shows the texture of the image name, else the sprite of the icon name; hides both and
  // answers false when neither could be shown.
  bool SetImage(const std::string& pImageName, const std::string& pIconName);

 private:
  void SetRawImageEnabled(bool pEnabled);
  void SetSpriteImageEnabled(bool pEnabled);
};

class UIModelCharacterView : public engine::Cloneable<UIModelCharacterView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(character, pMap);
    engine::RemapToCopy(ImageComponent, pMap);
  }

  engine::Ref<engine::GameObject> character;
  engine::Ref<UIAssetImage> ImageComponent;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelDesaturationView : public engine::Cloneable<UIModelDesaturationView, UIModelKeySearchView> {
 public:
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(DesaturationController, pMap);
  }

  engine::Ref<UIColorDesaturationController> DesaturationController;
  bool Invert = false;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
