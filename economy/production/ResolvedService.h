#pragma once
// ResolvedService(given): the given service, else the one bound in the game container (null
// when neither), for the screens' logic that takes its services from its window or from tests.

#include <memory>

#include "app/runtime/GameContainer.h"

namespace vyk::quillon {

template <class T>
std::shared_ptr<T> ResolvedService(std::shared_ptr<T> pGiven) {
  return pGiven ? pGiven : library::GameContainer::Resolve<T>();
}

}  // namespace vyk::quillon
