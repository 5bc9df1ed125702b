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

bool Handheld::PlayFullScreenMovie(std::string_view pPath) {
  Engine* engine = Engine::Current();
  if (!engine || pPath.empty()) return false;
  detail::EngineImpl::Of(*engine).movies.emplace_back(pPath);
  return true;
}

std::vector<std::string> Handheld::moviesPlayed() {
  Engine* engine = Engine::Current();
  return engine ? detail::EngineImpl::Of(*engine).movies : std::vector<std::string>{};
}

}  // namespace vyk::engine
