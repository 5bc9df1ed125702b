#pragma once
// The music stack: the source on top plays its music; when it leaves, the source below plays its
// music again. VYKMusicStack is on the stack while it is enabled (a scene or window with music of
// its own); VYKPushAudioByGameContext is on it while the current game context has music (its
// ContextPairs map context names to music events).
//
//   VYKPushAudioByGameContext::OnReset   reset callback, game reset, priority 0
//
// A context name given twice is a set-up error: logged, the first pair holds. A pair may name its
// event instead of holding it; a name the database lacks (or any name before the database is
// loaded) counts as no music for that context.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "app/startup/StartupDeclarations.h"
#include "assets/audio/VYKAudioEvent.h"
#include "core/TypeName.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class iVYKMusicStackSource {
 public:
  virtual ~iVYKMusicStackSource() = default;
  virtual void PushEvent() = 0;
};

class VYKMusicStack final : public engine::Cloneable<VYKMusicStack>, public iVYKMusicStackSource {
 public:
  VYKMusicStack() = default;
  // A copy is on no stack until it is enabled itself.
  VYKMusicStack(const VYKMusicStack& pOther)
      : Cloneable(pOther), iVYKMusicStackSource(), eventToPush(pOther.eventToPush), eventName(pOther.eventName) {}
  VYKMusicStack& operator=(const VYKMusicStack&) = delete;

  static void PushSource(iVYKMusicStackSource* pSource);
  static void PopSource(iVYKMusicStackSource* pSource);
  static const std::vector<iVYKMusicStackSource*>& Stack() { return _musicStack; }
  void PushEvent() override;

  // "The event to push, this takes priority over eventName".
  std::shared_ptr<VYKAudioEvent> eventToPush;
  // The audio database's event played when eventToPush is empty.
  std::string eventName;

 protected:
  void OnEnable() override { PushSource(this); }
  void OnDisable() override { PopSource(this); }

 private:
  engine::Routine PlayNextFrame();
  static inline std::vector<iVYKMusicStackSource*> _musicStack;
};

class VYKPushAudioByGameContext final : public engine::Component,
                                        public iVYKMusicStackSource,
                                        public IDeclaresStartupMethods {
 public:
  struct ContextToAudioPair {
    std::string contextName;
    std::shared_ptr<VYKAudioEvent> audioEvent;
    // The audio database's event of this name, looked up when the context changes (the event
    // objects of the database are made anew by each of its loads); used when audioEvent is empty.
    std::string audioEventName = {};
  };

  static const std::vector<MethodDeclaration<VYKPushAudioByGameContext>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void PushEvent() override;
  void OnReset();
  void HandleGameContextBound(std::shared_ptr<library::IGameContextManager> pManager);
  const std::shared_ptr<VYKAudioEvent>& CurrentMusic() const { return _currentMusic; }

  // Set in the scene.
  std::vector<ContextToAudioPair> ContextPairs;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Handle_ContextChanged(const std::string& pContextName);
  void Handle_ContextFinished(const std::string& pContextName);
  void ClearAndPop();
  library::IGameContextManager::ContextEventDelegate Changed() {
    return library::IGameContextManager::ContextEventDelegate::From(this, &VYKPushAudioByGameContext::Handle_ContextChanged);
  }
  library::IGameContextManager::ContextEventDelegate Finished() {
    return library::IGameContextManager::ContextEventDelegate::From(this,
                                                                    &VYKPushAudioByGameContext::Handle_ContextFinished);
  }

  std::unordered_map<std::string, ContextToAudioPair> _contextToEventMap;
  std::shared_ptr<VYKAudioEvent> _currentMusic;
  std::shared_ptr<library::IGameContextManager> _gameContextManager;
  bool registered = false;
};

VYK_TYPE_NAME(VYKPushAudioByGameContext, "VYK.Quillon.VYKPushAudioByGameContext")

}  // namespace vyk::quillon
