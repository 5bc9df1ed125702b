#pragma once
// InjectedUIItem: the base of components that live inside windows (list items, panels): the game
// services are resolved into it once, from the service container, by InjectSelf. Its creation hook
// calls InjectSelf, and a derived item calls it again at the start of its own set-up, because a
// window's set-up can reach the item before the engine has created it; the later calls do nothing.
// Without a container nothing is resolved and the item stays uninjected, so a later call retries.
//
// Main thread only.

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class InjectedUIItem : public engine::Component {
 public:
  const std::shared_ptr<library::INotificationCenter>& NotificationCenter() const { return notificationCenter; }
  const std::shared_ptr<library::IDataCenter>& DataCenter() const { return dataCenter; }
  const std::shared_ptr<IGameData>& GameData() const { return gameData; }
  bool IsInjected() const { return isInjected; }

  void InjectSelf() {
    if (isInjected) return;
    di::Container* container = library::GameContainer::Container();
    if (container == nullptr) return;
    notificationCenter = container->TryResolve<library::INotificationCenter>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    gameData = container->TryResolve<IGameData>();
    conditionEvaluator = container->TryResolve<IConditionEvaluator>();
    isInjected = true;
  }

 protected:
  InjectedUIItem() = default;
  // A copy (an instance of the item's template) is injected on its own.
  InjectedUIItem(const InjectedUIItem& pOther) : engine::Component(pOther) {}

  void Awake() override { InjectSelf(); }

  std::shared_ptr<IConditionEvaluator> conditionEvaluator;

 private:
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  bool isInjected = false;
};

}  // namespace vyk::quillon
