#pragma once
// The audio service on a running engine: built-in clip files written as WAV headers (8000 Hz,
// mono, 8 bits: 8000 bytes a second), a mixer file, and VYKAudio with its effect player made the
// way the client's first scene makes them. Frames are stepped by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKAudioSource.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "core/VykRandom.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "tests/assets/bundles/IndirectAssetFixture.h"

namespace vyk::quillon::testing {

// A WAV file of pSeconds of silence at 8000 Hz, mono, 8 bits.
inline std::string WaveOf(float pSeconds) {
  const uint32_t data = static_cast<uint32_t>(pSeconds * 8000);
  auto little = [](uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  std::string header = "RIFF" + little(36 + data) + "WAVEfmt " + little(16);
  header += std::string("\x01\x00\x01\x00", 4) + little(8000) + little(8000) + std::string("\x01\x00\x08\x00", 4);
  header += "data" + little(data);
  return header + std::string(data, '\x80');
}

class AudioFixture : public IndirectAssetFixture {
 protected:
  void SetUp() override {
    IndirectAssetFixture::SetUp();
    VYKAudio::SetRandom(std::make_shared<library::VykRandom>(7));
  }
  void TearDown() override {
    if (audioObject) engine::DestroyImmediate(audioObject);
    IndirectAssetFixture::TearDown();
  }

  // A built-in clip under resources/Audio; its reference path.
  std::string WriteClip(const std::string& pName, float pSeconds) {
    std::filesystem::create_directories(folder / "resources" / "Audio");
    std::ofstream(folder / "resources" / "Audio" / (pName + ".wav"), std::ios::binary) << WaveOf(pSeconds);
    return "Assets/Resources/Audio/" + pName + ".wav";
  }
  std::string WriteMixer() {
    std::filesystem::create_directories(folder / "resources" / "Audio");
    std::ofstream(folder / "resources" / "Audio" / "Mixer.mixer")
        << R"({"groups": ["Master", "Master/Music", "Master/SFX", "Master/Ambience"],
              "parameters": {"MusicVolume": 0, "SoundFXVolume": 0}})";
    return "Assets/Resources/Audio/Mixer.mixer";
  }

  // VYKAudio with an effect player on a child, started and set up.
  void MakeAudio(int pMaxSources = 100, int pMaxOneShots = 20) {
    audioObject = engine::GameObject::Create("VYKAudio");
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<VYKAudio>();
    audio->_audioMixer = IndirectAudioMixer(WriteMixer());
    auto* playerObject = engine::GameObject::Create("SFX");
    playerObject->transform()->SetParent(audioObject->transform(), false);
    sfx = playerObject->AddComponent<VYKSoundEffectSystem>();
    sfx->mixer = "SFX";
    sfx->maxAudioSources = pMaxSources;
    sfx->maxLoadedOneshots = pMaxOneShots;
    sourceTemplate = engine::GameObject::Create("AudioSourceTemplate");
    sourceTemplate->AddComponent<engine::AudioSource>();
    sourceTemplate->AddComponent<VYKAudioSource>();
    sourceTemplate->SetActive(false);
    sfx->audioSourceTemplate = sourceTemplate;
    auto* ambienceObject = engine::GameObject::Create("Ambience");
    ambienceObject->transform()->SetParent(audioObject->transform(), false);
    ambience = ambienceObject->AddComponent<VYKAmbienceSystem>();
    ambience->mixer = "Ambience";
    ambience->audioSourceTemplate = sourceTemplate;
    auto* musicObject = engine::GameObject::Create("Music");
    musicObject->transform()->SetParent(audioObject->transform(), false);
    musicObject->AddComponent<engine::AudioSource>();
    musicSource = musicObject->AddComponent<VYKMusicSource>();
    musicSource->FadeOutCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    musicSource->FadeInCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    music = musicObject->AddComponent<VYKMusicSystem>();
    music->mixer = "Music";
    music->volumeVariable = musicVolume;
    audioObject->SetActive(true);
    for (int i = 0; i < 20 && !audio->SystemsReady(); ++i) Step();
    ASSERT_TRUE(audio->SystemsReady());
  }
  // Steps frames until pDone holds (at most pFrames).
  template <class F>
  bool StepUntil(F pDone, int pFrames = 200) {
    for (int i = 0; i < pFrames; ++i) {
      if (pDone()) return true;
      Step();
    }
    return pDone();
  }

  engine::GameObject* audioObject = nullptr;
  engine::GameObject* sourceTemplate = nullptr;
  VYKSoundEffectSystem* sfx = nullptr;
  VYKAmbienceSystem* ambience = nullptr;
  VYKMusicSystem* music = nullptr;
  VYKMusicSource* musicSource = nullptr;
  std::shared_ptr<library::FloatScriptableVariable> musicVolume =
      std::make_shared<library::FloatScriptableVariable>("MusicVolume", 1.0f);
};

// An event of the kind T whose group plays the given clips in turn.
template <class T>
std::shared_ptr<T> GroupEvent(const std::string& pName, const std::vector<std::string>& pClips) {
  auto event = std::make_shared<T>(pName);
  event->clips.playmode = VYKAudioGroup::PlayMode::Sequential;
  for (const auto& clip : pClips) event->clips.entries.push_back({IndirectAudioClip(clip), 1, 1});
  return event;
}

}  // namespace vyk::quillon::testing
