#pragma once
// VYKAudioScene: the audio object of the client's first scene. One object "VYKAudio" that
// survives scene loads, carrying the audio service, with children for the three category
// players (music with its cross-fading source, ambience, sound effects) and the mixer bindings
// of the two volume settings "MusicVolume" and "SoundFXVolume" (saved under the same preference
// keys, written to the mixer parameters of the same names in decibels: 20 x v - 20, -80 at 0),
// and the context music: the player base plays "Music_Base", the map "Music_Map".
//
// The mixer and the event database are the assets "AudioMixer" and "AudioDatabase" of the bundle
// "audio". The volume variables are the variable database's, or new ones at 1 without it.
//
// Main thread only.

#include <memory>

#include "assets/audio/VYKAudio.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

struct VYKAudioScene {
  static constexpr const char* OBJECT_NAME = "VYKAudio";
  static constexpr const char* MIXER_PATH = "Assets/Audio/AudioMixer.mixer";
  static constexpr const char* DATABASE_PATH = "Assets/Audio/AudioDatabase.asset";
  static constexpr const char* MUSIC_VOLUME = "MusicVolume";
  static constexpr const char* SOUNDFX_VOLUME = "SoundFXVolume";
  static constexpr float MUSIC_FADE_SECONDS = 1.5f;
  // The music of the game contexts (the child "ContextMusic"): these contexts, these events.
  static constexpr const char* BASE_CONTEXT = "MainBaseContext";
  static constexpr const char* BASE_MUSIC = "Music_Base";
  static constexpr const char* MAP_CONTEXT = "MapContext";
  static constexpr const char* MAP_MUSIC = "Music_Map";

  // Makes the object (started at the next frame); returns it.
  static engine::GameObject* Create();
  // The volume setting of that name: the variable database's, else a new variable at 1.
  static std::shared_ptr<library::FloatScriptableVariable> VolumeVariable(const char* pName);
  // 0..1 to decibels: 20 x v - 20 above 0, -80 at 0.
  static engine::AnimationCurve DecibelCurve();
};

}  // namespace vyk::quillon
