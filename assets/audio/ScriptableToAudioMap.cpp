/*
 * Reads a list that pairs variables with event names and plays those events when a variable
 * changes. Load passes the resource text to FromJson, which resolves the names; nothing is heard
 * until Init subscribes to the variables. Each change then reaches
 * HandleScriptableVariableChangedEvent, which looks up the variable by address and picks a
 * position. Dispose undoes Init and leaves the definition in place, so Init can be called again.
 */
#include "assets/audio/ScriptableToAudioMap.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "assets/audio/VYKAudio.h"
#include "core/ScriptableVariableDatabase.h"
#include "log/Debug.h"
#include "platform/engine/BundleIndex.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

std::shared_ptr<ScriptableToAudioMap> ScriptableToAudioMap::Load() {
  auto asset = engine::Resources::Load(RESOURCE_NAME);
  if (!asset) {
    Debug::LogError(VYKAudio::DEBUG_FILTER, fmt::format("The built-in resource \"{}\" is missing", RESOURCE_NAME));
    return nullptr;
  }
  return FromJson(asset->text());
}

std::shared_ptr<ScriptableToAudioMap> ScriptableToAudioMap::FromJson(std::string_view pText) {
  auto fail = [](const std::string& pWhy) -> std::shared_ptr<ScriptableToAudioMap> {
    Debug::LogError(VYKAudio::DEBUG_FILTER, fmt::format("The scriptable-to-audio map cannot be read: {}", pWhy));
    return nullptr;
  };
  // Checked before parsing, so deep text never reaches the parser. The expected form nests four
  // levels: the object, its list, an entry and the entry's audio list.
  if (!engine::JsonDepthAtMost(pText, MAX_DEPTH)) return fail("it nests too deep");
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(pText);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  if (!document.is_object() || !document.contains("definition") || !document["definition"].is_array()) {
    return fail("it has no list \"definition\"");
  }
  auto made = std::make_shared<ScriptableToAudioMap>();
  for (const auto& entry : document["definition"]) {
    if (!entry.is_object() || !entry.contains("variable") || !entry["variable"].is_string()) {
      return fail("an entry names no variable");
    }
    ScriptableToAudioEntry read;
    const std::string name = entry["variable"].get<std::string>();
    // If the database has several entries under the name, the first is taken.
    if (const auto* found = library::ScriptableVariableDatabase::FindEntries(name); found && !found->empty()) {
      read.variable = found->front();
    }
    if (!read.variable) {
      Debug::LogError(VYKAudio::DEBUG_FILTER, fmt::format("The scriptable-to-audio map names the unknown variable \"{}\"", name));
      continue;
    }
    // An entry without "audio" is kept with an empty list, so its variable is watched but plays
    // nothing. A malformed list rejects the whole map, including entries already read.
    if (entry.contains("audio")) {
      if (!entry["audio"].is_array()) return fail("an entry's \"audio\" is not a list");
      for (const auto& audio : entry["audio"]) {
        if (!audio.is_string()) return fail("an entry's \"audio\" holds a non-name");
        read.audio.push_back(audio.get<std::string>());
      }
    }
    made->definition.push_back(std::move(read));
  }
  return made;
}

void ScriptableToAudioMap::Init() {
  // Dropping the earlier subscriptions first keeps a second Init from registering the handler
  // twice.
  Dispose();
  for (const auto& entry : definition) {
    if (!entry.variable || map.count(entry.variable.get()) > 0) continue;
    map.emplace(entry.variable.get(), entry.audio);
    entry.variable->RegisterVariableChangeListener(Handler());
    // The map is keyed by raw pointer; this shared reference keeps the variable alive while its
    // key is in use.
    registered.push_back(entry.variable);
  }
}

void ScriptableToAudioMap::Dispose() {
  for (const auto& variable : registered) variable->UnregisterVariableChangeListener(Handler());
  registered.clear();
  map.clear();
}

void ScriptableToAudioMap::HandleScriptableVariableChangedEvent(library::ScriptableVariableBase& pVariable) {
  auto found = map.find(&pVariable);
  if (found == map.end()) return;
  engine::Vector3 position;
  const auto& meta = pVariable.GetMetaData();
  // A target takes precedence even at the origin: at (0, 0, 0) the extra value is not consulted
  // and the events play without a position, while (0, 0, 5) plays them there.
  if (engine::GameObject* target = meta.target.Get()) {
    position = target->transform()->position();
  } else if (meta.other) {
    if (auto stored = meta.other->find("targetPosition"); stored != meta.other->end()) {
      if (const auto* vector = stored->second.Unbox<engine::Vector3>()) position = *vector;
    }
  }
  const bool noPosition = position.x == 0 && position.y == 0 && position.z == 0;
  for (const auto& event : found->second) {
    if (noPosition) {
      VYKAudio::PlayEvent(event);
    } else {
      VYKAudio::PlayEvent(event, position);
    }
  }
}

}  // namespace vyk::quillon
