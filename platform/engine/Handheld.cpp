/*
 * Counts vibrations and logs movie requests on the current engine; without one, the actions do
 * nothing and the readers give zero or empty lists. The short PlayFullScreenMovie supplies default
 * options and forwards to the long one, which logs the request and then runs the playback
 * callback.
 */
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
  return PlayFullScreenMovie(pPath, Color::black(), FullScreenMovieControlMode::Full, FullScreenMovieScalingMode::AspectFit);
}

bool Handheld::PlayFullScreenMovie(std::string_view pPath, Color pBackground, FullScreenMovieControlMode pControlMode,
                                   FullScreenMovieScalingMode pScalingMode) {
  Engine* engine = Engine::Current();
  if (!engine || pPath.empty()) return false;
  auto& impl = detail::EngineImpl::Of(*engine);
  // Both lists are filled before the playback runs, so a callback that reads them finds its own
  // movie already there.
  impl.movies.emplace_back(pPath);
  MovieRequest request{std::string(pPath), pBackground, pControlMode, pScalingMode};
  impl.movieRequests.push_back(request);
  // A copy: the playback may replace itself.
  const auto playback = impl.moviePlayback;
  // The local request is passed, not the list's element: a playback that plays another movie may
  // grow movieRequests and move its elements.
  if (playback) playback(request);
  return true;
}

void Handheld::SetMoviePlayback(std::function<void(const MovieRequest&)> pPlayback) {
  if (Engine* engine = Engine::Current()) detail::EngineImpl::Of(*engine).moviePlayback = std::move(pPlayback);
}

std::vector<MovieRequest> Handheld::movieRequests() {
  Engine* engine = Engine::Current();
  return engine ? detail::EngineImpl::Of(*engine).movieRequests : std::vector<MovieRequest>{};
}

std::vector<std::string> Handheld::moviesPlayed() {
  Engine* engine = Engine::Current();
  return engine ? detail::EngineImpl::Of(*engine).movies : std::vector<std::string>{};
}

}  // namespace vyk::engine
