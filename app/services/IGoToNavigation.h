#pragma once
// IGoToNavigation: the game's generic go-to, which takes the player to where the target of a
// request can be fulfilled (a condition set, a technology, an objective set ...). The game-wide
// rules install it once at start-up; buttons and prompts reach it through GoToNavigation.
//
// Two forms of a request:
//   - a model context: the target is the context's own data;
//   - a dictionary whose entry "Context" holds the target (null when the target is unknown).
//
// GoToNavigation holds the installed navigation. Until one is installed, Installed() is null
// and callers log that the request went nowhere; nothing else happens.
//
// Main thread only, no lock.
//
//   GoToNavigation::Install(std::make_shared<GameGoTo>());
//   if (auto navigation = GoToNavigation::Installed()) navigation->HandleGoTo(request);

#include <memory>
#include <string_view>
#include <utility>

#include "core/IUIModelContext.h"
#include "core/Value.h"

namespace vyk::quillon {

class IGoToNavigation {
 public:
  static constexpr std::string_view CONTEXT_KEY = "Context";

  virtual ~IGoToNavigation() = default;
  virtual void HandleGoTo(const std::shared_ptr<library::IUIModelContext>& pRequirementContext) = 0;
  virtual void HandleGoTo(const library::ValueDictionaryPtr& pContext) = 0;
};

class GoToNavigation {
 public:
  GoToNavigation() = delete;

  // Replaces the installed navigation; null uninstalls it.
  static void Install(std::shared_ptr<IGoToNavigation> pNavigation) { installed = std::move(pNavigation); }
  static const std::shared_ptr<IGoToNavigation>& Installed() { return installed; }

 private:
  static inline std::shared_ptr<IGoToNavigation> installed;
};

}  // namespace vyk::quillon
