/*
 * Shared helpers behind the script commands: they turn Lua arguments into typed values and reach
 * the game's services. A command turns its table into a dictionary once and then reads keys from
 * it, where an absent or unsuitable entry comes back as an empty optional. The log set and the
 * random generator are function-local statics without a lock, shared by the callers for the whole
 * run.
 */
#include "scripting/commands/GameCommandSupport.h"

#include <charconv>
#include <set>
#include <stdexcept>

#include "log/Debug.h"
#include "scripting/ScriptingUtil.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon::commands {

void LogUnboundOnce(std::string_view pService, std::string_view pCommand) {
  static std::set<std::string> logged;
  // Service and command together form the key, so "story player|Story.Play" is logged once and
  // another command missing the same service still gets its own line.
  std::string key = std::string(pService) + "|" + std::string(pCommand);
  if (!logged.insert(key).second) return;
  Debug::LogWarning(LOG_FILTER, std::string("The script command \"") + std::string(pCommand) + "\" does nothing: no " +
                                    std::string(pService) + " is bound.");
}

library::ValueDictionaryPtr TableArgument(const lua::LuaRef& pValue) {
  if (!pValue.IsTable()) return nullptr;
  library::Value converted = ScriptingUtil::ToModelViewFormat(pValue);
  if (auto dictionary = converted.AsDictionary()) return dictionary;
  // A table that does not convert to a dictionary becomes an empty one, so null means only "not a
  // table".
  return std::make_shared<library::ValueDictionary>();
}

std::optional<std::string> TextAt(const library::ValueDictionary& pTable, std::string_view pKey) {
  auto found = pTable.find(std::string(pKey));
  if (found == pTable.end()) return std::nullopt;
  if (const auto* text = found->second.GetIf<std::string>()) return *text;
  return std::nullopt;
}

std::optional<float> NumberAt(const library::ValueDictionary& pTable, std::string_view pKey) {
  auto found = pTable.find(std::string(pKey));
  if (found == pTable.end()) return std::nullopt;
  const std::optional<std::string> text = found->second.TryToString();
  if (!text) return std::nullopt;
  float number = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first: "
  // +1.5" gives 1.5.
  if (begin != end && *begin == '+') ++begin;
  auto [rest, error] = std::from_chars(begin, end, number);
  // The whole text must be used up: "1.5s" stops at the "s" and gives none, as does a number out
  // of float range.
  if (error != std::errc() || rest != end) return std::nullopt;
  return number;
}

float SecondsOf(const library::Value& pValue) {
  if (const auto* flag = pValue.GetIf<bool>()) return *flag ? 1.0f : 0.0f;
  return pValue.ToSingle();
}

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

WindowUIStack* CurrentGameStack(GameContext& pContext) {
  WindowUIManager* windows = pContext.WindowManager();
  return windows != nullptr ? windows->CurrentStack() : nullptr;
}

}  // namespace vyk::quillon::commands
