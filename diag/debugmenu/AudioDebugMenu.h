#pragma once
// AudioDebugMenu: a developer page with the music and sound-effect volume sliders (0 to 1), which
// write the volumes back every drawing. A copy of a scene object holding it (Instantiate) holds a
// page of its own on the same volume service. When it starts it applies the stored preferences
// "MusicVolume" and "SoundFXVolume" that exist. It is not one of the menu's pages: a developer
// scene places it with the scene's volume service (none: the sliders show 0 and change nothing).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "app/runtime/DebugMenuController.h"

namespace vyk::library::audio {
class SoundManager;
}

namespace vyk::quillon::debug {

class AudioDebugMenu final : public engine::Cloneable<AudioDebugMenu, DebugSubMenu> {
 public:
  static constexpr const char* TITLE = "Audio Debug Menu";

  explicit AudioDebugMenu(std::shared_ptr<library::audio::SoundManager> pSoundManager = nullptr)
      : soundManager(std::move(pSoundManager)) {}
  // A copy (a scene template's) works the same volume service.
  AudioDebugMenu(const AudioDebugMenu& pOther) : Cloneable(pOther), soundManager(pOther.soundManager) {}
  AudioDebugMenu& operator=(const AudioDebugMenu&) = delete;
  void Draw(float pScreenWidth) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<library::audio::SoundManager> soundManager;
  engine::Vector2 scrollPosition;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
