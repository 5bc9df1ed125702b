/*
 * Turns the JSON text of the audio database into event objects and finds them by name. Parse works
 * in passes: it reads each entry through a table of makers keyed by kind, then replaces the names
 * inside multishots with the real events, then bounds how deep multishots nest. The readers report
 * bad input by throwing, and Parse turns that into an error text, so one bad entry rejects the
 * whole database. The name index is built on the first lookup and stores positions in the entry
 * list, which must be complete by then.
 */
#include "assets/audio/VYKAudioDatabase.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_set>

#include "assets/audio/VYKPersistentAudioEvent.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/BundleIndex.h"

namespace vyk::quillon {

namespace {

using json = nlohmann::json;

// Derives from std::runtime_error so that one catch of std::exception in Parse covers it together
// with the JSON library's own errors.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The result refers into pObject, so it is valid only while the parsed document lives; Parse keeps
// the document until it returns.
const json& Required(const json& pObject, const char* pKey) {
  auto found = pObject.find(pKey);
  if (found == pObject.end()) throw DatabaseError(fmt::format("the member \"{}\" is missing", pKey));
  return *found;
}

// The default stands in only for an absent member; one that is present with an unsuitable type,
// null included, is an error. Numbers convert between kinds, so 2.7 read as an int32_t gives 2.
template <class T>
T Optional(const json& pObject, const char* pKey, T pDefault) {
  auto found = pObject.find(pKey);
  if (found == pObject.end()) return pDefault;
  try {
    return found->get<T>();
  } catch (const json::exception&) {
    // Rethrown so that the message names the member, which the library's own text would not do.
    throw DatabaseError(fmt::format("the member \"{}\" has the wrong type", pKey));
  }
}

IndirectAudioClip ReadClip(const json& pClip) {
  if (!pClip.is_object()) throw DatabaseError("a clip is not an object");
  const json& path = Required(pClip, "path");
  if (!path.is_string() || path.get<std::string>().empty()) throw DatabaseError("a clip's \"path\" is not a name");
  const std::string bundle = Optional<std::string>(pClip, "bundle", "");
  // An empty bundle counts the same as an absent one and selects the constructor that takes the
  // path alone.
  return bundle.empty() ? IndirectAudioClip(path.get<std::string>()) : IndirectAudioClip(path.get<std::string>(), bundle);
}

void ReadGroup(const json& pGroup, VYKAudioGroup& pInto) {
  if (!pGroup.is_object()) throw DatabaseError("\"clips\" is not an object");
  // An absent mode means Shuffle, while any other spelling, including a different case, is refused
  // rather than replaced by the default.
  const std::string mode = Optional<std::string>(pGroup, "playmode", "Shuffle");
  if (mode == "Shuffle") {
    pInto.playmode = VYKAudioGroup::PlayMode::Shuffle;
  } else if (mode == "Sequential") {
    pInto.playmode = VYKAudioGroup::PlayMode::Sequential;
  } else {
    throw DatabaseError(fmt::format("unknown play mode \"{}\"", mode));
  }
  // Older assets saved the list as "entry".
  auto list = pGroup.find("entries");
  // Tried only when "entries" is absent, so the newer name wins if an asset has both.
  if (list == pGroup.end()) list = pGroup.find("entry");
  if (list == pGroup.end()) throw DatabaseError("the member \"entries\" is missing");
  if (!list->is_array()) throw DatabaseError("\"entries\" is not a list");
  for (const auto& entry : *list) {
    if (!entry.is_object()) throw DatabaseError("a group entry is not an object");
    VYKAudioGroup::AudioEntry made;
    made.clip = ReadClip(Required(entry, "clip"));
    made.volume = Optional<float>(entry, "volume", 1.0f);
    made.weight = Optional<float>(entry, "weight", 1.0f);
    // Written as a negated >= because a NaN fails every comparison and would slip past a plain "<
    // 0". A weight of zero is accepted.
    if (!(made.weight >= 0)) throw DatabaseError("a group entry's weight is negative");
    pInto.entries.push_back(std::move(made));
  }
}

void ReadEffects(const json& pEvent, VYKAudioEffectGroup& pInto) {
  auto list = pEvent.find("effects");
  // The list is optional: without it the event simply keeps no added effects.
  if (list == pEvent.end()) return;
  if (!list->is_array()) throw DatabaseError("\"effects\" is not a list");
  for (const auto& effect : *list) {
    if (!effect.is_object()) throw DatabaseError("an effect is not an object");
    const std::string kind = Optional<std::string>(effect, "kind", "");
    // A missing kind was read as an empty text, so it ends in this same error.
    if (kind != "PitchRangeEffect") throw DatabaseError(fmt::format("unknown effect kind \"{}\"", kind));
    auto pitch = std::make_shared<PitchRangeEffect>();
    // Both bounds default to 1, which leaves the pitch unchanged.
    pitch->pitchMin = Optional<float>(effect, "pitchMin", 1.0f);
    pitch->pitchMax = Optional<float>(effect, "pitchMax", 1.0f);
    pInto.effects.push_back(std::move(pitch));
  }
}

using Maker = std::function<std::shared_ptr<VYKAudioEvent>(const std::string&, const json&)>;

// Makes the maker for kinds whose only special member is "clips". T needs a constructor taking the
// name and a VYKAudioGroup called clips.
template <class T>
Maker GroupKind() {
  return [](const std::string& pName, const json& pEvent) {
    auto made = std::make_shared<T>(pName);
    ReadGroup(Required(pEvent, "clips"), made->clips);
    return made;
  };
}

// The one list of kinds: ReadEvent picks the maker from it and KnownKinds takes its names from it,
// so a kind added here is known to both.
const std::vector<std::pair<std::string, Maker>>& Kinds() {
  static const std::vector<std::pair<std::string, Maker>> kinds = {
      {"VYKOneShotEvent", GroupKind<VYKOneShotEvent>()},
      {"VYKSimpleSoundEvent", GroupKind<VYKSimpleSoundEvent>()},
      {"VYKLoopingSoundEvent", GroupKind<VYKLoopingSoundEvent>()},
      {"VYKSimpleMusicEvent",
       [](const std::string& pName, const json& pEvent) {
         auto made = std::make_shared<VYKSimpleMusicEvent>(pName);
         made->clip = ReadClip(Required(pEvent, "clip"));
         return made;
       }},
      {"VYKMultishotEvent",
       [](const std::string& pName, const json& pEvent) {
         auto made = std::make_shared<VYKMultishotEvent>(pName);
         const json& list = Required(pEvent, "events");
         if (!list.is_array()) throw DatabaseError("\"events\" is not a list");
         // The events are named here and found once every entry is read.
         for (const auto& entry : list) {
           if (!entry.is_object()) throw DatabaseError("a multishot entry is not an object");
           const json& named = Required(entry, "event");
           if (!named.is_string()) throw DatabaseError("a multishot entry's \"event\" is not a name");
           made->events.push_back({std::make_shared<VYKOneShotEvent>(named.get<std::string>()),
                                   Optional<float>(entry, "delay", 0.0f)});
         }
         return made;
       }},
      {"VYKMusicProgressionEvent",
       [](const std::string& pName, const json& pEvent) {
         auto made = std::make_shared<VYKMusicProgressionEvent>(pName);
         const json& list = Required(pEvent, "clipValues");
         if (!list.is_array()) throw DatabaseError("\"clipValues\" is not a list");
         for (const auto& entry : list) {
           if (!entry.is_object()) throw DatabaseError("a clip value is not an object");
           made->clipValues.push_back({ReadClip(Required(entry, "clip")), Optional<float>(entry, "value", 0.0f)});
         }
         const std::string driver = Optional<std::string>(pEvent, "driver", "");
         if (!driver.empty()) {
           std::vector<std::shared_ptr<library::ScriptableVariable<float>>> found;
           // The variable must already be registered when the database is parsed, otherwise the
           // whole parse fails.
           if (library::ScriptableVariableDatabase::TryGetVariables<float>(driver, found) && !found.empty()) {
             // Only the first match is considered. If it is not a FloatScriptableVariable the cast
             // gives null, which the next test reports like an unknown name.
             made->driver = std::dynamic_pointer_cast<library::FloatScriptableVariable>(found.front());
           }
           if (!made->driver) throw DatabaseError(fmt::format("the driver \"{}\" is not a known number variable", driver));
         }
         return made;
       }},
      {"VYKAmbienceEvent",
       [](const std::string& pName, const json& pEvent) {
         auto made = std::make_shared<VYKAmbienceEvent>(pName);
         ReadGroup(Required(pEvent, "clips"), made->clips);
         made->minNextClipDelay = Optional<float>(pEvent, "minNextClipDelay", 10.0f);
         made->maxNextClipDelay = Optional<float>(pEvent, "maxNextClipDelay", 30.0f);
         // Each limit falls back by itself: an entry that gives only a maxDistance of 50 gets the
         // range 3 to 50.
         made->minDistance = Optional<float>(pEvent, "minDistance", 3.0f);
         made->maxDistance = Optional<float>(pEvent, "maxDistance", 20.0f);
         return made;
       }},
      {"VYKAmbientMusicEvent",
       [](const std::string& pName, const json& pEvent) {
         auto made = std::make_shared<VYKAmbientMusicEvent>(pName);
         ReadGroup(Required(pEvent, "clips"), made->clips);
         made->minTimeBetween = Optional<float>(pEvent, "minTimeBetween", 30.0f);
         made->maxTimeBetween = Optional<float>(pEvent, "maxTimeBetween", 60.0f);
         return made;
       }},
  };
  return kinds;
}

std::shared_ptr<VYKAudioEvent> ReadEvent(const json& pEvent) {
  if (!pEvent.is_object()) throw DatabaseError("the entry is not an object");
  const json& kind = Required(pEvent, "kind");
  const json& name = Required(pEvent, "name");
  if (!kind.is_string()) throw DatabaseError("\"kind\" is not a text");
  if (!name.is_string() || name.get<std::string>().empty()) throw DatabaseError("\"name\" is not a name");
  const Maker* maker = nullptr;
  for (const auto& [known, make] : Kinds()) {
    // The pointer stays valid after the loop because the table is static. The kinds are distinct,
    // so running on past a match changes nothing.
    if (known == kind.get<std::string>()) maker = &make;
  }
  if (!maker) throw DatabaseError(fmt::format("unknown kind \"{}\"", kind.get<std::string>()));
  auto made = (*maker)(name.get<std::string>(), pEvent);
  made->priority = Optional<int32_t>(pEvent, "priority", 128);
  // Both ends are allowed: 0 and 256 pass, -1 and 257 are refused.
  if (made->priority < 0 || made->priority > 256) throw DatabaseError("\"priority\" is outside 0 to 256");
  made->loadAtStartup = Optional<bool>(pEvent, "loadAtStartup", false);
  made->minDelay = Optional<float>(pEvent, "minDelay", 0.0f);
  made->maxDelay = Optional<float>(pEvent, "maxDelay", 0.0f);
  made->path = Optional<std::string>(pEvent, "path", "");
  made->maxInstances = Optional<int32_t>(pEvent, "maxInstances", 0);
  ReadEffects(pEvent, made->effects);
  return made;
}

}  // namespace

const std::vector<std::string>& VYKAudioDatabase::KnownKinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, make] : Kinds()) out.push_back(name);
    return out;
  }();
  return names;
}

VYKAudioDatabase::ParseResult VYKAudioDatabase::Parse(std::string_view pText) {
  // Done on the raw text, before the parser builds anything from it.
  if (!engine::JsonDepthAtMost(pText, MAX_DEPTH)) return {nullptr, "the audio database nests too deep"};
  json document;
  try {
    document = json::parse(pText);
  } catch (const json::exception& e) {
    return {nullptr, fmt::format("the audio database is not JSON: {}", e.what())};
  }
  // The order of the tests matters: operator[] on a non-const document throws for a value that is
  // neither object nor null, and inserts a null member for an absent key.
  if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array()) {
    return {nullptr, "the audio database has no list \"entries\""};
  }
  auto database = std::make_shared<VYKAudioDatabase>();
  std::unordered_set<std::string> names;
  size_t index = 0;
  for (const auto& entry : document["entries"]) {
    try {
      auto event = ReadEvent(entry);
      // Duplicates are tracked in a separate set because TryGetEvent would build the name index
      // here, from a list that is still growing.
      if (!names.insert(event->name()).second) {
        throw DatabaseError(fmt::format("a second event is named \"{}\"", event->name()));
      }
      database->entries.push_back(std::move(event));
    } catch (const std::exception& e) {
      // The index counts from 0, so a fault in the third entry is reported as entry 2.
      return {nullptr, fmt::format("audio database entry {}: {}", index, e.what())};
    }
    ++index;
  }
  // The events a multishot names, now that every entry is known.
  for (const auto& event : database->entries) {
    auto* multishot = dynamic_cast<VYKMultishotEvent*>(event.get());
    if (!multishot) continue;
    for (auto& entry : multishot->events) {
      std::shared_ptr<VYKAudioEvent> found;
      const std::string named = entry.audioEvent->name();
      // The first call builds the name index, which is possible now that the list has its final
      // length and order.
      if (!database->TryGetEvent(named, found)) {
        return {nullptr, fmt::format("the multishot \"{}\" plays the unknown event \"{}\"", event->name(), named)};
      }
      // The multishot shares the very object held in the database, not a copy, so settings read
      // for that event apply here too.
      entry.audioEvent = found;
    }
  }
  // A multishot's preload walks the multishots it plays: a cycle would never end.
  std::function<bool(const VYKMultishotEvent&, int32_t)> bounded = [&](const VYKMultishotEvent& pShot, int32_t pDepth) {
    // The depth limit catches both faults at once. In a chain A, B, C started from A, C is checked
    // at depth 2; a multishot that plays itself climbs one level per call until it passes the
    // limit.
    if (pDepth > MAX_MULTISHOT_NESTING) return false;
    for (const auto& entry : pShot.events) {
      // Only multishots are followed; an event of another kind ends its branch.
      if (auto* inner = dynamic_cast<const VYKMultishotEvent*>(entry.audioEvent.get()); inner && !bounded(*inner, pDepth + 1)) {
        return false;
      }
    }
    return true;
  };
  for (const auto& event : database->entries) {
    auto* multishot = dynamic_cast<VYKMultishotEvent*>(event.get());
    // Each multishot is checked as a start of its own at depth 0, so a cycle is found wherever it
    // sits in the list.
    if (multishot && !bounded(*multishot, 0)) {
      return {nullptr, fmt::format("the multishot \"{}\" nests multishots in a cycle or too deep", event->name())};
    }
  }
  return {database, {}};
}

void VYKAudioDatabase::GenerateMap() {
  _nameToEntryMap.emplace();
  _nameToEntryMap->reserve(entries.size());
  // Walks backwards so that the first entry of a repeated name is written last and wins: names a,
  // b, a store a at 2, b at 1, then a at 0. Testing before decrementing keeps the unsigned counter
  // from wrapping on an empty list.
  for (size_t i = entries.size(); i-- > 0;) {
    if (entries[i]) (*_nameToEntryMap)[entries[i]->name()] = i;
  }
}

bool VYKAudioDatabase::TryGetEvent(const std::string& pEntry, std::shared_ptr<VYKAudioEvent>& pAudioEvent) {
  // Built once and not refreshed by later calls, so entries must not be added, removed or
  // reordered after the first lookup.
  if (!_nameToEntryMap) GenerateMap();
  auto found = _nameToEntryMap->find(pEntry);
  // A miss overwrites the caller's pointer with null instead of leaving its old value.
  pAudioEvent = found == _nameToEntryMap->end() ? nullptr : entries[found->second];
  return pAudioEvent != nullptr;
}

void VYKAudioDatabase::PreloadStartupEvents() {
  // The results are ignored, so a start-up event whose preload fails is not reported from here.
  static const PreloadResultCallback nothing = [](bool) {};
  for (const auto& event : entries) {
    if (event && event->loadAtStartup) event->Preload(nothing);
  }
}

void VYKAudioDatabase::UnloadStartupEvents() {
  for (const auto& event : entries) {
    // Uses the same test as PreloadStartupEvents, so each start-up preload is matched by one
    // unload and other events are left alone. This holds only if loadAtStartup does not change in
    // between.
    if (event && event->loadAtStartup) event->Unload();
  }
}

}  // namespace vyk::quillon
