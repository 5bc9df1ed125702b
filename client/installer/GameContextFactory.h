#pragma once
// GameContextFactory: the game contexts of this client, made with the services of the container
// they are bound in. The installer binds it in every run (unless the container holds a factory
// already), so the game flows enter the player base at the end of the start-up and the named
// actions "EnterBase" / "EnterMap" switch between the base and the map.
//
// It makes three classes of context, one row each in its types table (ContextTypes):
//   - PlayerBaseContext ("MainBaseContext"), the context the flows push;
//   - map::MapContext ("MapContext"), filled with the main-loop utility, the map's gesture
//     controller ("map_gesture_controller"), the map asset service, the map service, the data
//     centre and the game data; it opens the map HUD, the notification overlay and the context
//     cover on the map stack when it starts;
//   - BattleContext ("BattleContext"), the class BattleContextType() names, with the window manager
//     and the notification centre; its report is set by whoever pushes it (BattleContext::Setup).
// A service that is not bound is left empty (the context skips what needs it). CreateContext
// with a class that is not in the table throws std::invalid_argument naming the classes it makes;
// nothing is made then.
//
// The container must outlive the factory (the installer binds it there).
//
// Main thread only.
//
//   auto factory = std::make_shared<GameContextFactory>(container);
//   auto battle = factory->CreateBattleContext();
//   battle->Setup(report);
//   contexts->PushContext(battle);

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/flow/IGameContextFactory.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

class BattleContext;

class GameContextFactory final : public IGameContextFactory {
 public:
  // One class of context this factory makes: its class, its context name and how it is made.
  struct ContextType {
    const std::type_info* Type = nullptr;
    std::string_view Name;
    std::shared_ptr<library::IGameContext> (*Make)(GameContextFactory&) = nullptr;
  };

  explicit GameContextFactory(di::Container& pContainer) : container(&pContainer) {}

  // The types table, in look-up order.
  static const std::vector<ContextType>& ContextTypes();

  // A new context of class pType; throws std::invalid_argument for a class the table has not.
  std::shared_ptr<library::IGameContext> CreateContext(const std::type_info& pType);

  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override;
  std::shared_ptr<library::IGameContext> CreateMapContext() override;
  const std::type_info* BattleContextType() const override;
  // A player-base context preloads its three windows; any other context is left alone.
  void PreloadPlayerBaseUI(library::IGameContext& pContext) override;
  // A new battle context without a report.
  std::shared_ptr<BattleContext> CreateBattleContext();

 private:
  di::Container* container;
};

}  // namespace vyk::quillon
