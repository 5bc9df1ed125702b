#pragma once
// ItemsCarouselUI: the item carousel window (scene "ItemsCarouselUI", layer "HUD"), the base of the
// windows that show an item list provider's entries in a carousel with a main display of the
// selected one (the speed-up window, the gacha carousel). Its parts are found by name under the
// window's root: the title bar "TitleBar", the carousel "Carousel" (its items "Items" and its main
// display "MainDisplay", which holds the selected entry's model viewer "ModelViewer") and the
// screen context on the root itself (may be absent).
//
//   - Setup: the title bar shows the data's title and closes the window on back; the provider is
//     set up with the window's services (a provider set up before keeps its own) and bound to the
//     carousel, which selects the first entry; "ScreenState" = the provider's data type followed
//     by "State". An opener that names a provider instead of handing one over
//     ("GachaItemListDataProvider") gets a new one of that class.
//   - Every provider update first runs OnDataUpdated, which closes the window when the list is
//     empty (an empty list at opening closes nothing until the next update), then the carousel's
//     refresh, which keeps the selected entry or selects the first one.
//   - GoToFocusTarget(id, key) selects the first entry whose value under key is that id (a 32-bit
//     value widened, a 64-bit value as it is, any other type never matches); no match keeps the
//     selection.
//   - TearDown: the carousel's listeners go, the provider is purged and released by the window,
//     then the base tear-down.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IWindowUIStack.h"
#include "platform/engine/Math.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class ItemListDataProvider;
class TitleBar;
class UICarousel;
class UIModelContextBase;

class ItemsCarouselUI : public engine::Cloneable<ItemsCarouselUI, AshveldUI<ItemsCarouselUIData>> {
 public:
  static constexpr const char* TITLE_BAR_NAME = "TitleBar";
  static constexpr const char* CAROUSEL_NAME = "Carousel";
  // Under the carousel's main display: the model viewer of the selected entry.
  static constexpr const char* MODEL_VIEWER_NAME = "ModelViewer";
  static constexpr const char* MODEL_ROOT_NAME = "ModelRoot";
  // Beside the model root under the viewer: the rig (carrying the camera that draws the model)
  // and its home viewpoint, where it waits while no model frames it. The home's name is none of
  // a model's viewpoint names, so a model's viewpoint is never shadowed by it.
  static constexpr const char* CAMERA_RIG_NAME = "CameraDolly";
  // The viewpoint of a model the viewer frames it from, one every building model carries.
  static constexpr const char* DEFAULT_VIEWPOINT_NAME = "Default";
  static constexpr const char* HOME_CAMERA_NAME = "HomeCamera";
  static constexpr engine::Vector3 HOME_CAMERA_POSITION{0.0F, 3.0F, -9.0F};
  // Its model: the template the entry's display names under MODEL_TEMPLATE_KEY ("{Level}" the
  // entry's building level), among the building models of MODEL_RESOURCES.
  static constexpr const char* MODEL_TEMPLATE_KEY = "PlayerBaseTemplateName";
  static constexpr const char* MODEL_RESOURCES = "Debug/Building";
  static constexpr const char* SCREEN_STATE_KEY = "ScreenState";
  static constexpr const char* GACHA_PROVIDER_NAME = "GachaItemListDataProvider";

  ItemsCarouselUI() = default;
  // A copy holds no provider or listeners of its own until it is set up.
  ItemsCarouselUI(const ItemsCarouselUI& pOther) : Cloneable(pOther) {}
  ~ItemsCarouselUI() override;

  TitleBar* GetTitleBar() const;
  UICarousel* Carousel() const;
  UIModelContextBase* ScreenContext() const;
  const std::shared_ptr<ItemListDataProvider>& DataProvider() const { return provider; }

  void GoToFocusTarget(int64_t pItemID, const std::string& pItemIDKey);

  // The window's template under pRoot (the scene's first root); a derived window adds its own
  // parts and component after this.
  static void BuildParts(engine::GameObject* pRoot);
  // Puts a button on the carousel's item template of a template built by BuildParts: a tap on an
  // item selects it in the carousel.
  static void MakeItemsChoosable(engine::GameObject* pRoot);
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void Setup(ItemsCarouselUIData& pData) override;
  void TearDown() override;

  virtual void SetupDataProvider(ItemsCarouselUIData& pData);
  virtual void OnItemSelectionChanged();
  virtual void OnRefreshMainDisplay();
  virtual void OnDataUpdated();
  virtual void SetScreenState();

  // Takes the data's provider (made from its name when absent) without setting it up.
  void TakeProvider(ItemsCarouselUIData& pData);
  // The subscriptions of the binding, in their order: the data update, the main-display refresh,
  // the carousel over the provider's list (which selects the first entry), the item selection.
  void BindProvider();

 private:
  void ReleaseProvider();

  std::shared_ptr<ItemListDataProvider> provider;
  uint64_t providerListener = 0;
  uint64_t refreshListener = 0;
  uint64_t selectionListener = 0;
  // The carousel bound to the provider (found again while the window is torn down).
  engine::Ref<UICarousel> boundCarousel;
};

}  // namespace vyk::quillon
