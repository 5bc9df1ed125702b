/*
 * Connects two volume sliders to a shared sound service. Start copies stored preferences into the
 * service once, and from then on Draw reads the volumes from it and writes the slider results
 * back.
 */
#include "diag/debugmenu/AudioDebugMenu.h"

#if defined(VYK_DEBUG)

#include "assets/audio/SoundManager.h"
#include "platform/engine/GUI.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon::debug {

using engine::GUI;
using engine::PlayerPrefs;
using library::audio::SoundManager;

void AudioDebugMenu::Start() {
  if (!soundManager) return;
  // Without the key check, a volume that was never stored would be overwritten with whatever
  // GetFloat yields for a missing key.
  if (PlayerPrefs::HasKey(SoundManager::MUSIC_VOLUME_PARAM)) {
    soundManager->SetMusicVolume(PlayerPrefs::GetFloat(SoundManager::MUSIC_VOLUME_PARAM));
  }
  if (PlayerPrefs::HasKey(SoundManager::SOUNDFX_VOLUME_PARAM)) {
    soundManager->SetSoundFXVolume(PlayerPrefs::GetFloat(SoundManager::SOUNDFX_VOLUME_PARAM));
  }
}

void AudioDebugMenu::Draw(float /*pScreenWidth*/) {
  DrawCommonWindow(
      TITLE,
      [this] {
        // Read afresh at each drawing, so a volume changed elsewhere moves the slider instead of
        // being overwritten by an old value.
        const float music = soundManager ? soundManager->GetMusicVolume() : 0;
        const float effects = soundManager ? soundManager->GetSoundFXVolume() : 0;
        GUI::Label("Music");
        const float newMusic = GUI::HorizontalSlider(music, 0, 1, 0);
        GUI::Label("SFX");
        const float newEffects = GUI::HorizontalSlider(effects, 0, 1, 0);
        if (soundManager) {
          soundManager->SetMusicVolume(newMusic);
          soundManager->SetSoundFXVolume(newEffects);
        }
      },
      false);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
