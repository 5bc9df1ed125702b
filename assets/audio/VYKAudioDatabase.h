#pragma once
// VYKAudioDatabase: every audio event of the game, by name. The database is a design asset of
// the "audio" bundle holding JSON:
//
//   {"entries": [
//     {"kind": "VYKOneShotEvent", "name": "UI_Click", "priority": 128, "loadAtStartup": true,
//      "minDelay": 0, "maxDelay": 0, "path": "UI", "maxInstances": 0,
//      "effects": [{"kind": "PitchRangeEffect", "pitchMin": 0.9, "pitchMax": 1.1}],
//      "clips": {"playmode": "Shuffle", "entries": [
//         {"clip": {"path": "Assets/Audio/click.wav", "bundle": "audio"}, "volume": 1, "weight": 1}]}},
//     {"kind": "VYKSimpleMusicEvent", "name": "Music_Base", "clip": {"path": "...", "bundle": "audio"}}]}
//
// The kinds are a closed list (KnownKinds); each takes the members of its type and no others are
// read. A multishot names its events ({"events": [{"event": "UI_Click", "delay": 0.5}]}); a music
// progression names its driver as the variable database names it. "kind" and "name" are required, and so are a group kind's "clips" and a single-clip
// kind's "clip"; every other member has its default. A clip without "bundle" is a built-in
// resource.
//
// Guarantees:
//   - Parse never throws: an unreadable text, a document nesting deeper than MAX_DEPTH, an
//     unknown kind or effect, two events of one name, a missing required member or a member of
//     the wrong type fails the whole load with an error naming the entry; nothing is half loaded.
//   - TryGetEvent is ordinal (case-sensitive).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/audio/VYKAudioEvent.h"

namespace vyk::quillon {

class VYKAudioDatabase {
 public:
  static constexpr const char* AUTHORING_MENU = "Audio/Audio Database";
  static constexpr int32_t MAX_DEPTH = 8;
  // Multishots playing multishots, at most this deep (and never in a cycle).
  static constexpr int32_t MAX_MULTISHOT_NESTING = 4;

  struct ParseResult {
    std::shared_ptr<VYKAudioDatabase> database;
    std::string error;
  };
  static ParseResult Parse(std::string_view pText);
  static const std::vector<std::string>& KnownKinds();

  bool TryGetEvent(const std::string& pEntry, std::shared_ptr<VYKAudioEvent>& pAudioEvent);
  void GenerateMap();
  void PreloadStartupEvents();
  void UnloadStartupEvents();

  std::vector<std::shared_ptr<VYKAudioEvent>> entries;

 private:
  std::optional<std::unordered_map<std::string, size_t>> _nameToEntryMap;
};

}  // namespace vyk::quillon
