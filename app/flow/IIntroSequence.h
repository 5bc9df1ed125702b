#pragma once
// IIntroSequence and IBattleReplayController: what the first-time game flow relies on of the
// intro scene's panel sequence and of the battle replay, as scene components (the flow finds them
// among the loaded scenes' objects). The intro's panels and the battle itself belong to their own
// features; only the operations below are used.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class IIntroSequence : public engine::Component {
 public:
  // Shows the next panel; false when there is none.
  virtual bool ShowNext() = 0;
  virtual bool IsPlaying() const = 0;
  virtual int32_t RemainingPanels() const = 0;

  // Raised when a next panel is shown, and when the player skips every panel.
  engine::UIEvent<> onShowNext;
  engine::UIEvent<> onSkipAll;
};

class IBattleReplayController : public engine::Component {
 public:
  // Holds (Yield...) and releases (Request...) the start of combat play.
  virtual void YieldCombatPlayExecutionStart() = 0;
  virtual void RequestCombatPlayExecutionStart() = 0;
  virtual bool IsCombatPlaying() const = 0;
  virtual bool IsLoading() const = 0;
};

// The first component of type T on the objects of the loaded scenes (inactive ones included), in
// scene load order; null when none exists.
template <class T>
T* FindInLoadedScenes() {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
  }
  return nullptr;
}

}  // namespace vyk::quillon
