/*
 * Makes each context afresh and hands it to the caller without keeping a reference. Services are
 * looked up during the call, so one bound later isn't passed to a context already made.
 */
#include "app/installer/GameContextFactory.h"

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseContext.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "map/model/IMapManager.h"
#include "map/model/MapContext.h"
#include "social/quests/notifications/NotificationUI.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

std::shared_ptr<library::IGameContext> GameContextFactory::CreatePlayerBaseContext() {
  return std::make_shared<PlayerBaseContext>();
}

std::shared_ptr<library::IGameContext> GameContextFactory::CreateMapContext() {
  // The arguments are positional, and the gesture controller is the one lookup made by id.
  auto context = std::make_shared<map::MapContext>(
      container->TryResolve<library::IMainLoopUtility>(),
      container->TryResolve<IFingerGesturesController>(WindowUIManager::MAP_GESTURES_ID),
      container->TryResolve<IMapAssetManager>(), container->TryResolve<map::IMapManager>(),
      container->TryResolve<library::IDataCenter>(), container->TryResolve<IGameData>());
  // The notification entry pairs a scene name with a function, so its data is made when that
  // function runs, not here.
  context->SetStartWindows(map::MapContext::DefaultStartWindows(
      {NotificationUIData::SCENE_NAME, [] { return std::make_shared<NotificationUIData>(); }}));
  return context;
}

}  // namespace vyk::quillon
