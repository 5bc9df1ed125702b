#pragma once
// VariableContentUI: the generic content window (scene "VariableContentUI"). Many popups of the
// game are content templates shown inside it: the window data names the content template and the
// dictionary that fills the content's model context, the layer, and optionally a camera template
// that renders the content, a camera whose picture becomes the background, a close callback, a
// fixed popup offset and contexts the player can page through.
//
// Set-up: leftovers of an earlier content are removed, the snapshot background shows the snapshot
// camera's picture (that camera is switched off while shown), the preloading blocking screen shows
// while loading when the data blocks gestures, the window registers its two updates with the
// content manager under the content reference (owner: this window), and the camera template (when
// named) and the content template are asked of the asset provider. They may arrive in either
// order, inside the request or later; once both are there the content is placed: it renders on
// the camera template's camera (or the window's first UI camera) at the window's first camera
// depth, the backdrop goes under its first canvas, the camera context and the content context are
// applied, paging is set up, the title bar shows with the empty title and goes back through the
// content (or is hidden when the content says so), the blocking screen hides and the backdrop
// fades in (only as the single window of the "StackablePopup" layer).
//
// Guarantees beyond that:
//   - A template arriving after the window was destroyed or torn down is not placed (the copy is
//     destroyed).
//   - A template that cannot be had (the provider answers none) is reported once per name and the
//     window closes, so that neither the blocking screen nor the gesture block stays.
//   - Tear-down unregisters only this window's entry: another open window of the same content
//     reference keeps its updates.
//
// Paging: with an item key on the content and navigable contexts in the data, the contexts are
// taken by their item reference (the string at the item key's path, else at the fallback key's,
// else none), passing over empty, repeated and unnamed ones; fewer than two turn paging off and
// the content context is applied again with clearing. A page shows its context with "Next" set to
// the following page and, when it differs from it, "Previous" set to the page before (both
// wrapping around).
//
// The template: the window on a root with "DefaultCamera" (a camera), "SnapShotCanvas" (a canvas
// with the raw image "SnapShotBackground"), "PreloadingBlockingScreen", "Tapout" (the backdrop: a
// canvas group and its tween group) and "TitleBar".
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/IVariableContentCamera.h"
#include "ui/game/TitleBar.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon {

class IVariableContentManager;
class TweenGroup;
class VariableContentManager;

class VariableContentUI final : public engine::Cloneable<VariableContentUI, AshveldUI<VariableContentUIData>> {
 public:
  static constexpr const char* SCENE_NAME = VariableContentUIData::SCENE_NAME;
  static constexpr const char* NAVIGATEABLES_KEY = "Navigateables";
  static constexpr const char* NEXT_ITEM_KEY = "Next";
  static constexpr const char* PREVIOUS_ITEM_KEY = "Previous";
  static constexpr const char* DEBUG_FILTER = "WindowUI";


  // Builds the window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

  void UpdateCameraContext(const library::ValueDictionary& pContext, bool pClear);
  void UpdateContentsContext(const library::ValueDictionary& pContext, bool pClear);
  void CloseVariableContentAsset();
  void Navigate(bool pForward);
  void SetTapoutOpacity(bool pOn);

  VariableContentAsset* Contents() const { return contents.Get(); }
  IVariableContentCamera* CameraOverride() const;
  bool HasCamera() const { return hasCamera; }
  bool HasContents() const { return hasContents; }
  bool IsNavigateable() const { return isNavigateable; }
  int32_t CurrentContextIndex() const { return currentContextIndex; }
  const std::vector<std::string>& OrderedContextReferences() const { return orderedContextReferences; }
  engine::GameObject* PreloadingBlockingScreen() const { return preloadingBlockingScreen.Get(); }
  TweenGroup* TapoutTweenGroup() const { return tapoutTweenGroup.Get(); }
  quillon::TitleBar* TitleBar() const { return titleBar.Get(); }
  engine::RawImage* SnapShotBackground() const { return snapShotBackground.Get(); }
  // The reference of a context for paging (see the header comment).
  std::string GetReference(const library::ValueDictionary& pContext) const;

 protected:
  void Setup(VariableContentUIData& pData) override;
  void SelfInject() override;
  void TearDown() override;

 private:
  void FindParts();
  void RemoveLeftovers();
  void OnCameraTemplate(engine::GameObject* pTemplate, const std::string& pName);
  void OnContentTemplate(engine::GameObject* pTemplate, const std::string& pName);
  void OnMissingTemplate(const std::string& pName);
  bool IsGone() const;
  void CheckReadiness();
  void PlaceContent();
  void AttachBackdrop();
  void SetupPaging();
  void ShowPage(int32_t pIndex);
  int32_t StackablePopupCount() const;

  std::shared_ptr<IVariableContentManager> iVariableContentManager;
  std::shared_ptr<VariableContentManager> variableContentManager;
  engine::Ref<quillon::TitleBar> titleBar;
  engine::Ref<engine::GameObject> defaultCamera;
  engine::Ref<engine::GameObject> preloadingBlockingScreen;
  engine::Ref<TweenGroup> tapoutTweenGroup;
  engine::Ref<engine::Canvas> snapShotCanvas;
  engine::Ref<engine::RawImage> snapShotBackground;
  engine::Ref<engine::Camera> snapShotCamera;
  library::ValueDictionaryPtr cameraOverrideContext;
  library::ValueDictionaryPtr contentContext;
  bool hasCamera = false;
  bool hasContents = false;
  bool isPlaced = false;
  engine::Ref<engine::GameObject> cameraTemplate;
  engine::Ref<engine::Component> cameraOverride;
  engine::Ref<VariableContentAsset> contents;
  bool isNavigateable = false;
  std::map<std::string, library::ValueDictionaryPtr, std::less<>> ReferenceToContextsMap;
  std::vector<std::string> orderedContextReferences;
  int32_t currentContextIndex = 0;
  // Counts set-ups, so that a template asked for by an earlier one is not placed.
  int32_t setupGeneration = 0;
  std::string registeredReference;
  bool isRegistered = false;
};

}  // namespace vyk::quillon
