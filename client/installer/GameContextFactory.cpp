/*
 * Makes game contexts from a fixed table that pairs each class with a function building it. The
 * typed creators all go through CreateContext, which finds the row by class and calls its function
 * with the factory, whose container supplies the services. Services are looked up anew for each
 * context, so a context gets what is bound at the moment it is made. The factory keeps no context
 * itself; the caller receives the shared pointer.
 */
#include "client/installer/GameContextFactory.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseContext.h"
#include "base/scene/IBuildingAssetManager.h"
#include "combat/replay/BattleContext.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "map/model/IMapManager.h"
#include "map/model/MapContext.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

// Built once, at the first call, and shared by all factories. The row functions capture nothing,
// as they are stored as plain function pointers, so each reaches the container through the factory
// passed in. The class pointers stay valid because type_info objects live until the program ends.
const std::vector<GameContextFactory::ContextType>& GameContextFactory::ContextTypes() {
  static const std::vector<ContextType> types = {
      {&typeid(PlayerBaseContext), PlayerBaseContext::NAME,
       [](GameContextFactory& pSelf) -> std::shared_ptr<library::IGameContext> {
         di::Container& services = *pSelf.container;
         auto context = std::make_shared<PlayerBaseContext>(
             nullptr, services.TryResolve<IBuildingAssetManager>(), services.TryResolve<library::IMainLoopUtility>(),
             services.TryResolve<IFingerGesturesController>(WindowUIManager::BASE_GESTURES_ID));
         auto windows = PlayerBaseContext::DefaultStartWindows(
             {NotificationUIData::SCENE_NAME, [] { return std::make_shared<NotificationUIData>(); }});
         // The progress tracker's panel over the base, as over the map.
         windows.push_back({ProgressTrackerHUDData::SCENE_NAME, [] { return std::make_shared<ProgressTrackerHUDData>(); }});
         // The list is complete before it is handed over: the default windows first, the progress
         // tracker appended at the end.
         context->SetStartWindows(std::move(windows));
         return context;
       }},
      {&typeid(map::MapContext), map::MapContext::NAME,
       [](GameContextFactory& pSelf) -> std::shared_ptr<library::IGameContext> {
         di::Container& services = *pSelf.container;
         auto context = std::make_shared<map::MapContext>(
             services.TryResolve<library::IMainLoopUtility>(),
             services.TryResolve<IFingerGesturesController>(WindowUIManager::MAP_GESTURES_ID),
             services.TryResolve<IMapAssetManager>(), services.TryResolve<map::IMapManager>(),
             services.TryResolve<library::IDataCenter>(), services.TryResolve<IGameData>());
         auto windows = map::MapContext::DefaultStartWindows(
             {NotificationUIData::SCENE_NAME, [] { return std::make_shared<NotificationUIData>(); }});
         // The progress tracker's panel over the map.
         windows.push_back({ProgressTrackerHUDData::SCENE_NAME, [] { return std::make_shared<ProgressTrackerHUDData>(); }});
         context->SetStartWindows(std::move(windows));
         return context;
       }},
      {&typeid(BattleContext), BattleContext::NAME,
       [](GameContextFactory& pSelf) -> std::shared_ptr<library::IGameContext> {
         di::Container& services = *pSelf.container;
         // The window manager is the container's for the process; the context keeps a plain
         // pointer to it, as its window steps need the concrete stacks.
         const auto windows = services.TryResolve<IWindowUIManager>();
         // The cast gives null both when no window manager is bound and when the bound one is
         // another implementation; the context is made in either case.
         return std::make_shared<BattleContext>(dynamic_cast<WindowUIManager*>(windows.get()),
                                                services.TryResolve<library::INotificationCenter>());
       }},
  };
  return types;
}

// Compares exact classes, so a class derived from a listed one is not found. The names of the rows
// passed over are collected on the way and serve only the error text: an unknown class yields
// "MainBaseContext, MapContext, BattleContext", while a match returns before the text is used.
std::shared_ptr<library::IGameContext> GameContextFactory::CreateContext(const std::type_info& pType) {
  std::string made;
  for (const ContextType& row : ContextTypes()) {
    if (*row.Type == pType) return row.Make(*this);
    // The separator goes in front of every name but the first, so the list has no trailing comma.
    made += made.empty() ? "" : ", ";
    made += row.Name;
  }
  throw std::invalid_argument(
      fmt::format("GameContextFactory: no game context of class '{}' is made here (it makes {}).", pType.name(), made));
}

std::shared_ptr<library::IGameContext> GameContextFactory::CreatePlayerBaseContext() {
  return CreateContext(typeid(PlayerBaseContext));
}

std::shared_ptr<library::IGameContext> GameContextFactory::CreateMapContext() { return CreateContext(typeid(map::MapContext)); }

// Points to the same type_info the table's battle row uses, so passing it back to CreateContext
// finds that row.
const std::type_info* GameContextFactory::BattleContextType() const { return &typeid(BattleContext); }

void GameContextFactory::PreloadPlayerBaseUI(library::IGameContext& pContext) {
  // The cast doubles as the class test: a context of another class gives null and is skipped.
  if (auto* playerBase = dynamic_cast<PlayerBaseContext*>(&pContext)) playerBase->PreloadUI();
}

std::shared_ptr<BattleContext> GameContextFactory::CreateBattleContext() {
  // An unchecked cast is enough, since the row for this class makes exactly a BattleContext and a
  // failed look-up throws before the cast.
  return std::static_pointer_cast<BattleContext>(CreateContext(typeid(BattleContext)));
}

}  // namespace vyk::quillon
