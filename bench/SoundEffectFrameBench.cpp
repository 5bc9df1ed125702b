// One frame of the sound-effect player with 100 playing pooled sources (each an engine audio
// source advancing its clip and the source component watching it), against a plain loop over
// 100 records doing the same step. Both sides run one engine frame per iteration over a scene of
// 100 objects with two components each (the frame's walk over the components costs the same on
// both sides); in the reference the components do nothing and the plain loop does the work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "assets/audio/VYKAudioSource.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class Idle final : public vyk::engine::Component {};

using vyk::engine::Engine;
using vyk::engine::GameObject;

constexpr int kSources = 100;
constexpr float kFrame = 1.0f / 60;

void BM_SoundEffectPlayerFrame(benchmark::State& state) {
  Engine engine;
  auto clip = vyk::engine::AudioClip::Create("loop", 600);
  for (int i = 0; i < kSources; ++i) {
    auto* object = GameObject::Create("Source");
    auto* source = object->AddComponent<vyk::engine::AudioSource>();
    auto* watcher = object->AddComponent<vyk::quillon::VYKAudioSource>();
    watcher->PlayEvent(nullptr, nullptr);
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetPitch(1.0f + 0.001f * static_cast<float>(i));
    source->Play();
  }
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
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
  engine.Step(kFrame);
  for (auto _ : state) {
    engine.Step(kFrame);
    const float dt = engine.time().deltaTime();
    for (auto& source : sources) {
      source.runningTime += dt;
      if (!source.playing) continue;
      source.time += dt * source.pitch;
      if (source.time >= source.length) {
        if (source.loop) {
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
