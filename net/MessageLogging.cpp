#include "net/MessageLogging.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <set>

#include "core/BoundedJson.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon::network {

namespace {

struct State {
  std::mutex lock;
  bool loaded = false;
  std::set<std::string, std::less<>> ignoreLoggingSet;
};

State& GetState() {
  static State* state = new State();
  return *state;
}

// With the lock held.
void EnsureLoaded(State& pState) {
  if (pState.loaded) return;
  pState.loaded = true;
  if (!engine::PlayerPrefs::HasKey(MessageLogging::PLAYER_PREF_KEY)) return;
  try {
    const auto saved =
        library::BoundedJson::Parse<nlohmann::json>(engine::PlayerPrefs::GetString(MessageLogging::PLAYER_PREF_KEY));
    if (!saved.is_array()) return;
    for (const auto& name : saved) {
      if (name.is_string()) pState.ignoreLoggingSet.insert(name.get<std::string>());
    }
  } catch (const std::exception&) {
    pState.ignoreLoggingSet.clear();
  }
}

}  // namespace

void MessageLogging::Init() {
  State& state = GetState();
  std::lock_guard guard(state.lock);
  EnsureLoaded(state);
}

bool MessageLogging::ShouldLog(std::string_view pName) {
  State& state = GetState();
  std::lock_guard guard(state.lock);
  EnsureLoaded(state);
  return !state.ignoreLoggingSet.contains(pName);
}

bool MessageLogging::SetLogging(std::string_view pName, bool pEnable) {
  State& state = GetState();
  std::lock_guard guard(state.lock);
  EnsureLoaded(state);
  if (pEnable) {
    auto it = state.ignoreLoggingSet.find(pName);
    if (it == state.ignoreLoggingSet.end()) return false;
    state.ignoreLoggingSet.erase(it);
    return true;
  }
  return state.ignoreLoggingSet.emplace(pName).second;
}

void MessageLogging::EnableLogging(std::string_view pName, bool pEnable) {
  if (SetLogging(pName, pEnable)) SaveToPlayerPrefs();
}

void MessageLogging::EnableLoggingForBatch(const std::vector<std::string>& pNames, bool pEnable) {
  for (const std::string& name : pNames) SetLogging(name, pEnable);
  SaveToPlayerPrefs();
}

void MessageLogging::SaveToPlayerPrefs() {
  State& state = GetState();
  std::string text;
  {
    std::lock_guard guard(state.lock);
    EnsureLoaded(state);
    nlohmann::json names = nlohmann::json::array();
    for (const std::string& name : state.ignoreLoggingSet) names.push_back(name);
    text = names.dump();
  }
  engine::PlayerPrefs::SetString(PLAYER_PREF_KEY, text);
}

void MessageLogging::SetToDefault() {
  State& state = GetState();
  std::lock_guard guard(state.lock);
  state.loaded = true;
  state.ignoreLoggingSet.clear();
}

std::vector<const MessageTypeRegistry::Descriptor*> MessageLogging::GetAllMessageTypes(bool pRequestsOnly) {
  const auto& replyBase = servermessages::BaseResponseMessage::JsonDescriptor();
  std::vector<const MessageTypeRegistry::Descriptor*> result;
  for (const auto* descriptor : MessageTypeRegistry::Default().All()) {
    if (pRequestsOnly && MessageTypeRegistry::DerivesFrom(*descriptor, replyBase)) continue;
    result.push_back(descriptor);
  }
  return result;
}

std::vector<std::string> MessageLogging::GetAllMessageNames(bool pRequestsOnly) {
  const auto& replyBase = servermessages::BaseResponseMessage::JsonDescriptor();
  std::vector<std::string> names;
  for (const auto* descriptor : GetAllMessageTypes(pRequestsOnly)) {
    if (descriptor == &replyBase) continue;
    names.emplace_back(descriptor->SimpleName());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vyk::quillon::network
