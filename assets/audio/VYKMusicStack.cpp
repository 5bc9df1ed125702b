/*
 * Decides which source's music is requested, using one static vector shared by all sources. The
 * vector holds plain pointers and owns nothing, so a source must leave it before it is destroyed:
 * VYKMusicStack does so when disabled, VYKPushAudioByGameContext when its music ends, on reset and
 * on destruction. The context component first waits for its services, then lets context notices
 * drive its pushes and pops. Popping the last source requests nothing, so the stack itself does
 * not stop the music.
 */
#include "assets/audio/VYKMusicStack.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/startup/IInitializationManager.h"
#include "assets/audio/VYKAudio.h"
#include "log/Debug.h"

namespace vyk::quillon {

// --- the stack ----------------------------------------------------------------------------------

void VYKMusicStack::PushSource(iVYKMusicStackSource* pSource) {
  if (!pSource) return;
  _musicStack.push_back(pSource);
  pSource->PushEvent();
}

void VYKMusicStack::PopSource(iVYKMusicStackSource* pSource) {
  auto found = std::find(_musicStack.begin(), _musicStack.end(), pSource);
  if (found == _musicStack.end()) return;
  // Taken before the erase, so that afterwards it equals the new size just when the top has left.
  // Of three sources, removing index 2 leaves size 2 and replays index 1; removing index 1 also
  // leaves size 2 and changes nothing. The test for index > 0 keeps back() off an empty vector.
  const size_t index = static_cast<size_t>(found - _musicStack.begin());
  _musicStack.erase(found);
  // Only leaving the top changes the music.
  if (index > 0 && index == _musicStack.size()) _musicStack.back()->PushEvent();
}

void VYKMusicStack::PushEvent() {
  if (!isActiveAndEnabled()) return;
  StartCoroutine(PlayNextFrame());
}

engine::Routine VYKMusicStack::PlayNextFrame() {
  // The event fields are read after the wait, so values assigned in the frame of the push still
  // count.
  co_await engine::WaitForNextFrame{};
  if (eventToPush) {
    VYKAudio::PlayEvent(eventToPush);
  } else if (!eventName.empty()) {
    VYKAudio::PlayEvent(eventName);
  }
}

// --- context music ------------------------------------------------------------------------------

const std::vector<MethodDeclaration<VYKPushAudioByGameContext>>& VYKPushAudioByGameContext::StartupMethods() {
  static const std::vector<MethodDeclaration<VYKPushAudioByGameContext>> table = {
      {"OnReset", &VYKPushAudioByGameContext::OnReset, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
  };
  return table;
}

void VYKPushAudioByGameContext::Start() {
  if (!library::GameContainer::IsAvailable()) return;
  // The callbacks may come after this component is gone; the reference then yields null and they
  // do nothing.
  engine::Ref<VYKPushAudioByGameContext> self(this);
  library::GameContainer::ResolveWhenInitialized<library::IGameContextManager>(
      library::GameContainer::Callback<library::IGameContextManager>(
          [self](std::shared_ptr<library::IGameContextManager> pManager) {
            if (VYKPushAudioByGameContext* live = self.Get()) live->HandleGameContextBound(std::move(pManager));
          }));
  library::GameContainer::ResolveWhenInitialized<IInitializationManager>(
      library::GameContainer::Callback<IInitializationManager>([self](std::shared_ptr<IInitializationManager> pManager) {
        VYKPushAudioByGameContext* live = self.Get();
        if (live && pManager && !live->registered) {
          // Set before the call, so a repeated callback cannot register the methods twice.
          live->registered = true;
          pManager->RegisterInitializingMethods(*live);
        }
      }));
}

void VYKPushAudioByGameContext::HandleGameContextBound(std::shared_ptr<library::IGameContextManager> pManager) {
  // Only the first manager is taken. A second would double the subscriptions, and OnDestroy could
  // undo those of one manager only.
  if (!pManager || _gameContextManager) return;
  _gameContextManager = std::move(pManager);
  _contextToEventMap.clear();
  for (const auto& pair : ContextPairs) {
    // Incomplete pairs are dropped before the map is filled, so they cannot take the place of a
    // later complete pair with the same context name.
    if (pair.contextName.empty() || (!pair.audioEvent && pair.audioEventName.empty())) continue;
    if (!_contextToEventMap.emplace(pair.contextName, pair).second) {
      Debug::LogError(VYKAudio::DEBUG_FILTER,
                      fmt::format("The context \"{}\" is given music twice; the first holds", pair.contextName));
    }
  }
  _gameContextManager->SubscribeOnContextActivated(Changed());
  _gameContextManager->SubscribeOnContextStarted(Changed());
  _gameContextManager->SubscribeOnContextFinished(Finished());
}

void VYKPushAudioByGameContext::Handle_ContextChanged(const std::string& pContextName) {
  auto found = pContextName.empty() ? _contextToEventMap.end() : _contextToEventMap.find(pContextName);
  std::shared_ptr<VYKAudioEvent> music;
  if (found != _contextToEventMap.end()) {
    music = found->second.audioEvent;
    if (!music && VYKAudio::instance()) music = VYKAudio::instance()->GetAudioEvent(found->second.audioEventName);
  }
  // An event of another category counts as no music, and takes this source off the stack.
  if (music && music->Category() == SoundCategory::Music) {
    // A non-null _currentMusic doubles as the mark that this source is on the stack, so it is read
    // before being overwritten. Pushing again on each change would leave duplicate entries.
    const bool wasOff = _currentMusic == nullptr;
    _currentMusic = std::move(music);
    if (wasOff) {
      VYKMusicStack::PushSource(this);
    } else {
      PushEvent();
    }
    return;
  }
  ClearAndPop();
}

void VYKPushAudioByGameContext::Handle_ContextFinished(const std::string&) { ClearAndPop(); }

void VYKPushAudioByGameContext::ClearAndPop() {
  if (!_currentMusic) return;
  // Cleared before the pop, so a further call, such as destruction after a reset, returns at once.
  _currentMusic.reset();
  VYKMusicStack::PopSource(this);
}

void VYKPushAudioByGameContext::PushEvent() {
  if (_currentMusic) VYKAudio::PlayEvent(_currentMusic);
}

void VYKPushAudioByGameContext::OnReset() { ClearAndPop(); }

void VYKPushAudioByGameContext::OnDestroy() {
  // Both the stack and the manager's subscriptions refer to this object, so both ties are cut
  // here.
  ClearAndPop();
  if (_gameContextManager) {
    _gameContextManager->UnsubscribeOnContextActivated(Changed());
    _gameContextManager->UnsubscribeOnContextStarted(Changed());
    _gameContextManager->UnsubscribeOnContextFinished(Finished());
  }
}

}  // namespace vyk::quillon
