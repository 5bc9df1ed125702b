#include "platform/engine/Handheld.h"

#include "platform/engine/EngineImpl.h"

namespace vyk::engine {

void Handheld::Vibrate() {
  if (Engine* engine = Engine::Current()) ++detail::EngineImpl::Of(*engine).vibrations;
}

int Handheld::vibrationCount() {
  Engine* engine = Engine::Current();
  return engine ? detail::EngineImpl::Of(*engine).vibrations : 0;
}

}  // namespace vyk::engine
