#pragma once
// SoundDefinition: the data of the library sound manager (SoundManager.h): the mixer with the
// names of its music and effects groups, the channels (how many sources each owns, music or not)
// and the sounds (name, channel, the clip's asset name). It is a design asset, JSON:
//
//   {"Mixer": "Audio/SoundMixer", "MusicMixerGroup": "Music", "SoundFXMixerGroup": "SFX",
//    "SoundChannels": [{"ChannelName": "Music", "ChannelLimit": 2, "IsMusic": true}],
//    "Sounds": [{"SoundName": "Music_Base", "ChannelName": "Music", "AssetName": "music_base"}]}
//
// "Mixer" is the built-in resource path of the mixer (none when empty or missing: the definition
// is then not loaded). Init fills the look-ups: the first channel of a name holds, a sound with
// an empty name, a name seen before or an unknown channel is left out.
//
// Guarantees:
//   - FromJson never throws: text that is not a definition (nesting deeper than MAX_DEPTH, a
//     field of the wrong type, a channel limit outside 0..MAX_CHANNEL_LIMIT) gives none and the
//     reason.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/library/AssetManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"

namespace vyk::library::audio {

struct ChannelData {
  std::string ChannelName;
  int32_t ChannelLimit = 0;
  bool IsMusic = false;
};

struct SoundData {
  std::string SoundName;
  std::string ChannelName;
  BundleAssetReference AssetReference;
  const std::string& AssetName() const { return AssetReference.AssetName(); }
};

struct SoundChannelPair {
  SoundData Sound;
  ChannelData Channel;
};

// Marks a text field that holds a sound name: the definition asset whose sounds the field offers.
struct SoundAttribute {
  explicit SoundAttribute(const std::string& pSoundDefinitionName)
      : SoundDefinitionAssetName(pSoundDefinitionName + ".asset") {}
  std::string SoundDefinitionAssetName;
};

class SoundDefinition {
 public:
  static constexpr int32_t MAX_DEPTH = 4;
  static constexpr int32_t MAX_CHANNEL_LIMIT = 64;

  // The definition of the JSON text; none (and pError, when given, says why) for other text.
  static std::shared_ptr<SoundDefinition> FromJson(std::string_view pText, std::string* pError = nullptr);

  void Init();
  bool isLoaded() const { return Mixer != nullptr; }
  // The sound of that name, none when Init left it out.
  const SoundChannelPair* FindSound(const std::string& pSoundName) const;
  // The first music sub-group, then the first effects sub-group, whose name is pName.
  std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(const std::string& pName) const;

  std::shared_ptr<engine::AudioMixer> Mixer;
  std::string MusicMixerGroup;
  std::string SoundFXMixerGroup;
  std::vector<ChannelData> SoundChannels;
  std::vector<SoundData> Sounds;

  // Filled by Init.
  std::vector<std::shared_ptr<engine::AudioMixerGroup>> MusicMixerSubGroups;
  std::vector<std::shared_ptr<engine::AudioMixerGroup>> SoundFXMixerSubGroups;
  std::unordered_map<std::string, SoundChannelPair> SoundDictionary;
};

}  // namespace vyk::library::audio
