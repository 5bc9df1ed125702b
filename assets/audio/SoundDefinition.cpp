/*
 * Turns JSON text into a SoundDefinition and builds its look-ups, in two steps. FromJson walks the
 * document through small field readers that throw a ReadError at the first bad field, and it hands
 * that reason to the caller in place of a definition. Init then resolves the mixer groups and
 * joins each kept sound with its channel. FindSound and GetMixerGroup search what Init filled, so
 * Init has to run before them.
 */
#include "assets/audio/SoundDefinition.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "platform/engine/Resources.h"

namespace vyk::library::audio {

namespace {

struct ReadError {
  std::string why;
};

// A null counts as missing, so an optional field then reads as an empty text; a value of another
// type is an error even for an optional field.
std::string Text(const nlohmann::json& pObject, const char* pField, bool pRequired) {
  auto found = pObject.find(pField);
  if (found == pObject.end() || found->is_null()) {
    if (pRequired) throw ReadError{fmt::format("\"{}\" is missing", pField)};
    return {};
  }
  if (!found->is_string()) throw ReadError{fmt::format("\"{}\" is not a text", pField)};
  return found->get<std::string>();
}

const nlohmann::json& List(const nlohmann::json& pObject, const char* pField) {
  // The function returns a reference, so the empty list has to outlive the call.
  static const nlohmann::json empty = nlohmann::json::array();
  auto found = pObject.find(pField);
  if (found == pObject.end() || found->is_null()) return empty;
  if (!found->is_array()) throw ReadError{fmt::format("\"{}\" is not a list", pField)};
  return *found;
}

const nlohmann::json& Entry(const nlohmann::json& pEntry, const char* pList) {
  if (!pEntry.is_object()) throw ReadError{fmt::format("an entry of \"{}\" is not an object", pList)};
  return pEntry;
}

}  // namespace

std::shared_ptr<SoundDefinition> SoundDefinition::FromJson(std::string_view pText, std::string* pError) {
  auto fail = [pError](std::string pWhy) -> std::shared_ptr<SoundDefinition> {
    if (pError) *pError = std::move(pWhy);
    return nullptr;
  };
  nlohmann::json document;
  try {
    document = library::BoundedJson::Parse<nlohmann::json>(pText, MAX_DEPTH);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  if (!document.is_object()) return fail("it is not an object");
  auto made = std::make_shared<SoundDefinition>();
  try {
    const std::string mixer = Text(document, "Mixer", false);
    made->MusicMixerGroup = Text(document, "MusicMixerGroup", false);
    made->SoundFXMixerGroup = Text(document, "SoundFXMixerGroup", false);
    for (const auto& entry : List(document, "SoundChannels")) {
      const auto& channel = Entry(entry, "SoundChannels");
      ChannelData read{Text(channel, "ChannelName", true), 0, false};
      // Without the field the limit stays 0 and the channel gets no items. A null is rejected
      // here, unlike in Text and List, and so is 2.0, which parses as a float; 64 passes and 65
      // fails.
      if (auto limit = channel.find("ChannelLimit"); limit != channel.end()) {
        if (!limit->is_number_integer() || *limit < 0 || *limit > MAX_CHANNEL_LIMIT) {
          throw ReadError{fmt::format("the channel \"{}\" has a limit outside 0..{}", read.ChannelName,
                                      MAX_CHANNEL_LIMIT)};
        }
        read.ChannelLimit = limit->get<int32_t>();
      }
      if (auto music = channel.find("IsMusic"); music != channel.end()) {
        if (!music->is_boolean()) throw ReadError{fmt::format("the channel \"{}\" has a non-flag \"IsMusic\"", read.ChannelName)};
        read.IsMusic = music->get<bool>();
      }
      made->SoundChannels.push_back(std::move(read));
    }
    for (const auto& entry : List(document, "Sounds")) {
      const auto& sound = Entry(entry, "Sounds");
      made->Sounds.push_back({Text(sound, "SoundName", true), Text(sound, "ChannelName", true),
                              BundleAssetReference(Text(sound, "AssetName", false))});
    }
    // Comes last so that a text with a bad field loads no mixer. A resource of another type casts
    // to null, and the definition is then returned but not loaded.
    if (!mixer.empty()) made->Mixer = std::dynamic_pointer_cast<engine::AudioMixer>(engine::Resources::LoadAsset(mixer));
  } catch (const ReadError& e) {
    return fail(e.why);
  }
  return made;
}

void SoundDefinition::Init() {
  // The rules below keep the first entry of a name, so entries of an earlier Init would win over
  // the current data if they stayed.
  MusicMixerSubGroups.clear();
  SoundFXMixerSubGroups.clear();
  SoundDictionary.clear();
  if (Mixer) {
    MusicMixerSubGroups = Mixer->FindMatchingGroups(MusicMixerGroup);
    SoundFXMixerSubGroups = Mixer->FindMatchingGroups(SoundFXMixerGroup);
  }
  std::unordered_map<std::string, const ChannelData*> channels;
  for (const auto& channel : SoundChannels) {
    if (!channel.ChannelName.empty()) channels.try_emplace(channel.ChannelName, &channel);
  }
  for (const auto& sound : Sounds) {
    // Only sounds already in the dictionary count as seen: one dropped for its unknown channel
    // does not block a later one of the same name.
    if (sound.SoundName.empty() || SoundDictionary.count(sound.SoundName) > 0) continue;
    auto channel = channels.find(sound.ChannelName);
    if (channel == channels.end()) continue;
    // Both parts are copied, so later edits of Sounds or SoundChannels show only after another
    // Init.
    SoundDictionary.emplace(sound.SoundName, SoundChannelPair{sound, *channel->second});
  }
}

const SoundChannelPair* SoundDefinition::FindSound(const std::string& pSoundName) const {
  auto found = SoundDictionary.find(pSoundName);
  // The pointer leads into SoundDictionary and is dead once Init clears it.
  return found == SoundDictionary.end() ? nullptr : &found->second;
}

std::shared_ptr<engine::AudioMixerGroup> SoundDefinition::GetMixerGroup(const std::string& pName) const {
  for (const auto* groups : {&MusicMixerSubGroups, &SoundFXMixerSubGroups}) {
    for (const auto& group : *groups) {
      if (group && group->name() == pName) return group;
    }
  }
  return nullptr;
}

}  // namespace vyk::library::audio
