#pragma once
// BaseBuilderUI: the layout editor's window of the player base (scene "BaseBuilderUI", layer
// "HUD"). So far it holds what trades the live base for its still picture: at set-up it takes the
// base camera's record and the context cover on the current game stack, and OptimizeScreenView
// shows the live base (its main camera on, the cover hidden) or the captured cover (the camera
// off, the cover shown). Each half is skipped when its part is missing.
//
// The tray: WindowStartupDelayToContentPopulation seconds after set-up (the delayed start-up) the
// window makes the list provider its data names by class name ("BaseBuildingInventoryDataProvider"
// or "BasePropsInventoryDataProvider"; another name gives none), sets it up and writes the list's
// size under "ItemCount" of the screen context on every new list; tear-down purges it. The title
// bar shows "BASE_BUILDER_UI_TITLE" and its back action closes the window.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/services/ItemListDataProvider.h"

#include "assets/loaders/CameraSharedData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon {

class BaseBuilderUI final : public engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>> {
 public:
  BaseBuilderUI() = default;
  // A copy finds its own camera record and cover at its set-up.
  BaseBuilderUI(const BaseBuilderUI& pOther) : engine::Cloneable<BaseBuilderUI, AshveldUI<BaseBuilderUIData>>(pOther) {
    cameraSharedData.reset();
    coverContext = nullptr;
    provider.reset();
  }

  static constexpr float DEFAULT_STARTUP_DELAY = 0.3F;
  static constexpr const char* ITEM_COUNT_KEY = "ItemCount";

  float WindowStartupDelayToContentPopulation = DEFAULT_STARTUP_DELAY;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // The tray provider of a class name; null for a name no provider has.
  static std::shared_ptr<ItemListDataProvider> MakeProvider(const std::string& pClassName);

  void OptimizeScreenView(bool pEnable);
  CoverContextUI* CoverContext() const { return coverContext.Get(); }
  const std::shared_ptr<ItemListDataProvider>& Provider() const { return provider; }

 protected:
  void Setup(BaseBuilderUIData& pData) override;
  void DelayedStartup() override;
  void TearDown() override;

 private:
  std::shared_ptr<CameraSharedData> cameraSharedData;
  engine::Ref<CoverContextUI> coverContext;
  std::shared_ptr<ItemListDataProvider> provider;
};

}  // namespace vyk::quillon
