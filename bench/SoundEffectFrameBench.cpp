// One frame of the sound-effect player (VYKSoundEffectSystem, made under VYKAudio as the
// client's first scene makes it) with 100 looping events playing on its pooled sources (each an
// engine audio source advancing its clip and the source component watching it), against a plain
// loop over 100 records doing the same step. Both sides run one engine frame per iteration; in
// the reference the scene holds 100 objects with two idle components each and the plain loop
// does the work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/audio/VYKAudio.h"
#include "assets/audio/VYKAudioEvent.h"
#include "assets/audio/VYKAudioSource.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "assets/bundles/IndirectAsset.h"
#include "core/VykRandom.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace {

class Idle final : public vyk::engine::Component {};

using vyk::engine::Engine;
using vyk::engine::GameObject;

// Sets the number of play requests, the event's instance limit, the count the setup waits for and
// the number of plain records, so changing it scales both sides together.
constexpr int kSources = 100;
constexpr float kFrame = 1.0f / 60;

// 60 s of silence at 8000 Hz, mono, 8 bits, as a WAV file.
std::string Wave() {
  const uint32_t data = 60 * 8000;
  // Writes the low byte first whatever the host's byte order: 8000 (0x1F40) becomes 40 1F 00 00.
  auto little = [](uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  // The RIFF size leaves out its own 8-byte prefix: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  std::string header = "RIFF" + little(36 + data) + "WAVEfmt " + little(16);
  // The explicit length 4 is needed because these literals hold zero bytes; without it the string
  // would end after the first byte and shift all later fields.
  header += std::string("\x01\x00\x01\x00", 4) + little(8000) + little(8000) + std::string("\x01\x00\x08\x00", 4);
  header += "data" + little(data);
  // Unsigned 8-bit samples are centred on 0x80, so this byte is silence where 0 would be the
  // lowest level.
  return header + std::string(data, '\x80');
}

// The audio service over built-in resources in a folder of this process, with 100 loops playing.
struct PlayingEffects {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vyk_bench_sfx_" + std::to_string(getpid()));
  // Member initialisers run before the constructor body, so this holds the folder in force before
  // SetFolder replaces it; the destructor puts it back.
  std::string previousResources = vyk::engine::Resources::Folder();
  std::unique_ptr<Engine> engine;
  GameObject* audioObject = nullptr;
  vyk::quillon::VYKSoundEffectSystem* sfx = nullptr;
  int playing = 0;

  PlayingEffects() {
    using namespace vyk::quillon;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "resources" / "Audio");
    // The temporary stream closes at the end of the statement, so the whole clip is on disk before
    // anything loads it.
    std::ofstream(folder / "resources" / "Audio" / "loop.wav", std::ios::binary) << Wave();
    std::ofstream(folder / "resources" / "Audio" / "Mixer.mixer")
        << R"({"groups": ["Master", "Master/Music", "Master/SFX", "Master/Ambience"],
              "parameters": {"MusicVolume": 0, "SoundFXVolume": 0}})";
    vyk::engine::Resources::SetFolder((folder / "resources").string());
    engine = std::make_unique<Engine>();
    AndroidOBBDownloader::Run(nullptr).Step();
    auto* heartbeat = GameObject::Create("_ContainerHeartbeat")->AddComponent<vyk::library::EngineHeartbeat>();
    vyk::library::MainLoopUtility::Create(heartbeat, heartbeat);
    // The fixed seed makes random choices repeat from run to run.
    VYKAudio::SetRandom(std::make_shared<vyk::library::VykRandom>(7));

    audioObject = GameObject::Create("VYKAudio");
    // The object stays inactive until the mixer, the child player and its source template are all
    // in place; SetActive(true) below comes after the last of them.
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<VYKAudio>();
    audio->_audioMixer = IndirectAudioMixer("Assets/Resources/Audio/Mixer.mixer");
    auto* playerObject = GameObject::Create("SFX");
    playerObject->transform()->SetParent(audioObject->transform(), false);
    sfx = playerObject->AddComponent<VYKSoundEffectSystem>();
    sfx->mixer = "SFX";
    GameObject* sourceTemplate = GameObject::Create("AudioSourceTemplate");
    sourceTemplate->AddComponent<vyk::engine::AudioSource>();
    sourceTemplate->AddComponent<VYKAudioSource>();
    sourceTemplate->SetActive(false);
    sfx->audioSourceTemplate = sourceTemplate;
    audioObject->SetActive(true);
    // Gives the systems at most 20 frames to become ready. Running out is not reported here; it
    // shows up later as too few playing sources.
    for (int i = 0; i < 20 && !audio->SystemsReady(); ++i) engine->Step(kFrame);

    auto loop = std::make_shared<VYKLoopingSoundEvent>("Loop");
    loop->clips.playmode = VYKAudioGroup::PlayMode::Sequential;
    loop->clips.entries.push_back({IndirectAudioClip("Assets/Resources/Audio/loop.wav"), 1, 1});
    // All the requests below use this one event, so its limit has to admit kSources instances at
    // once.
    loop->maxInstances = kSources;
    std::vector<VYKAudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
      sources.push_back(VYKAudio::PlayEvent(loop, vyk::engine::Vector3{static_cast<float>(i), 0, 0}));
    }
    // Steps until all sources play, for at most 200 frames. The count restarts from zero on each
    // pass and is taken before the step, so no further frame runs once it reaches kSources.
    for (int i = 0; i < 200; ++i) {
      playing = 0;
      for (VYKAudioSource* source : sources) {
        if (source != nullptr && source->engineSource() != nullptr && source->engineSource()->isPlaying()) ++playing;
      }
      if (playing == kSources) break;
      engine->Step(kFrame);
    }
  }
  // Undoes the process-wide state so that the next benchmark starts fresh. The audio object and
  // the main loop utility go while the engine still exists, and the error_code overload keeps a
  // failed folder removal from throwing out of the destructor.
  ~PlayingEffects() {
    using namespace vyk::quillon;
    vyk::engine::DestroyImmediate(audioObject);
    IndirectAssetBase::ClearAllReferences();
    ResourcesEx::ResetForTests();
    AndroidOBBDownloader::ResetState();
    vyk::library::MainLoopUtility::Destroy();
    engine.reset();
    vyk::engine::Resources::SetFolder(previousResources);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

void BM_SoundEffectPlayerFrame(benchmark::State& state) {
  PlayingEffects effects;
  // With fewer sources playing, the frame would do less work and the timing would not be
  // comparable, so the run is reported as an error.
  if (effects.playing != kSources) {
    state.SkipWithError("the loops did not all start");
    return;
  }
  // Each iteration advances 1/60 s, so at normal speed the 60 s clip wraps about every 3,600
  // iterations.
  for (auto _ : state) effects.engine->Step(kFrame);
  state.counters["playing"] = effects.playing;
}
BENCHMARK(BM_SoundEffectPlayerFrame);

struct PlainSource {
  float time = 0;
  float pitch = 1;
  float length = 600;
  float runningTime = 0;
  bool loop = true;
  bool playing = true;
};

void BM_PlainLoopReference(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kSources; ++i) {
    auto* object = GameObject::Create("Source");
    object->AddComponent<Idle>();
    object->AddComponent<Idle>();
  }
  std::vector<PlainSource> sources(kSources);
  for (int i = 0; i < kSources; ++i) sources[static_cast<size_t>(i)].pitch = 1.0f + 0.001f * static_cast<float>(i);
  // One untimed step keeps the new objects' first frame out of the measurement.
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
    const float dt = engine.time().deltaTime();
    for (auto& source : sources) {
      // Running time advances even for a stopped record; only the clip position depends on
      // playing.
      source.runningTime += dt;
      if (!source.playing) continue;
      source.time += dt * source.pitch;
      if (source.time >= source.length) {
        if (source.loop) {
          // The remainder keeps the overshoot: a position of 600.25 continues at 0.25 instead of
          // restarting at 0.
          source.time = std::fmod(source.time, source.length);
        } else {
          source.playing = false;
        }
      }
    }
    benchmark::DoNotOptimize(sources.data());
  }
}
BENCHMARK(BM_PlainLoopReference);

}  // namespace
