/*
 * Builds the audio object tree in code, wiring the service, the players, the mixer bindings and
 * the context music together. Everything is assembled under an inactive root, which is switched on
 * as the last step. Players and bindings get their volume variables from VolumeVariable, so both
 * sides work on the same object for a given name.
 */
#include "assets/audio/VYKAudioScene.h"

#include <limits>

#include "assets/audio/VYKMixerScriptablesSystem.h"
#include "assets/audio/VYKMusicStack.h"
#include "assets/audio/VYKMusicSystem.h"
#include "assets/audio/VYKSoundEffectSystem.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Audio.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::Create(pName);
  // Passing false keeps the child's local placement instead of its world placement.
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

engine::GameObject* SourceTemplate(engine::GameObject* pParent) {
  engine::GameObject* object = Child(pParent, "AudioSourceTemplate");
  // Stays inactive because it only serves the players as a model for their sources and must not
  // play or update itself.
  object->SetActive(false);
  object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  object->AddComponent<VYKAudioSource>();
  return object;
}

template <class T>
T* AddPlayer(engine::GameObject* pRoot, const char* pName, const char* pMixer, const char* pVolume) {
  engine::GameObject* object = Child(pRoot, pName);
  auto* player = object->AddComponent<T>();
  player->mixer = pMixer;
  player->volumeVariable = VYKAudioScene::VolumeVariable(pVolume);
  return player;
}

}  // namespace

// Takes the first float variable the database finds under the name, provided it has the expected
// type. Otherwise a variable is made on first request and kept in a static map, so later calls
// with that name return the same one; separate instances would cut the player off from the mixer
// binding.
std::shared_ptr<library::FloatScriptableVariable> VYKAudioScene::VolumeVariable(const char* pName) {
  std::vector<std::shared_ptr<library::ScriptableVariable<float>>> found;
  if (library::ScriptableVariableDatabase::TryGetVariables<float>(pName, found) && !found.empty()) {
    if (auto typed = std::dynamic_pointer_cast<library::FloatScriptableVariable>(found.front())) return typed;
  }
  static std::unordered_map<std::string, std::shared_ptr<library::FloatScriptableVariable>> own;
  auto& made = own[pName];
  if (!made) made = std::make_shared<library::FloatScriptableVariable>(pName, 1.0f, 1.0f);
  return made;
}

engine::AnimationCurve VYKAudioScene::DecibelCurve() {
  constexpr float EDGE = 0.001f;
  const float inf = std::numeric_limits<float>::infinity();
  return engine::AnimationCurve({{0, -80, 0, inf}, {EDGE, 20 * EDGE - 20, inf, 20}, {1, 0, 20, 20}});
}

engine::GameObject* VYKAudioScene::Create() {
  engine::GameObject* root = engine::GameObject::Create(OBJECT_NAME);
  // Held inactive so that no component starts before its fields below are filled in.
  root->SetActive(false);
  auto* audio = root->AddComponent<VYKAudio>();
  audio->_audioMixer = IndirectAudioMixer(MIXER_PATH, VYKAudio::AudioAssetBundleName);
  audio->_database = IndirectAudioDatabase(DATABASE_PATH, VYKAudio::AudioAssetBundleName);

  engine::GameObject* templates = Child(root, "Templates");
  engine::GameObject* sourceTemplate = SourceTemplate(templates);

  auto* music = AddPlayer<VYKMusicSystem>(root, "Music", "Music", MUSIC_VOLUME);
  music->gameObject()->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* musicSource = music->gameObject()->AddComponent<VYKMusicSource>();
  // The two fades mirror each other and add up to 1 throughout: halfway, at 0.75 seconds, both
  // stand at 0.5.
  musicSource->FadeOutCurve = engine::AnimationCurve::Linear(0, 1, MUSIC_FADE_SECONDS, 0);
  musicSource->FadeInCurve = engine::AnimationCurve::Linear(0, 0, MUSIC_FADE_SECONDS, 1);

  // Ambience and sound effects share one source template and one volume variable, so a low
  // SOUNDFX_VOLUME disables both.
  AddPlayer<VYKAmbienceSystem>(root, "Ambience", "Ambience", SOUNDFX_VOLUME)->audioSourceTemplate = sourceTemplate;
  AddPlayer<VYKSoundEffectSystem>(root, "SFX", "SFX", SOUNDFX_VOLUME)->audioSourceTemplate = sourceTemplate;

  auto* bindings = Child(root, "MixerBindings")->AddComponent<VYKMixerScriptablesSystem>();
  bindings->Bindings = {
      {MUSIC_VOLUME, VolumeVariable(MUSIC_VOLUME), MUSIC_VOLUME, true, DecibelCurve()},
      {SOUNDFX_VOLUME, VolumeVariable(SOUNDFX_VOLUME), SOUNDFX_VOLUME, true, DecibelCurve()},
  };
  Child(root, "ContextMusic")->AddComponent<VYKPushAudioByGameContext>()->ContextPairs = {
      {BASE_CONTEXT, nullptr, BASE_MUSIC},
      {MAP_CONTEXT, nullptr, MAP_MUSIC},
  };
  // Comes last: anything added after this point would start with the tree already live.
  root->SetActive(true);
  return root;
}

}  // namespace vyk::quillon
