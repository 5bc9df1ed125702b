#pragma once
// What the groups of the game command library share: the table each group offers its commands
// through (the library creates them in its own fixed order), the table arguments of the commands
// as dictionaries, the current game stack, and the one-time log of a service that is not bound.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/services/IWindowUIStack.h"
#include "core/Value.h"
#include "scripting/GameContext.h"
#include "scripting/commands/CommandBase.h"

namespace vyk::quillon {

class WindowUIStack;

namespace commands {

using CommandFactory = std::function<std::unique_ptr<CommandBase>()>;
using CommandFactories = std::unordered_map<std::string, CommandFactory>;

// Offers the command under its own Lua name.
template <class T>
void Offer(CommandFactories& pFactories) {
  pFactories.insert_or_assign(T().GetCommandName(), [] { return std::make_unique<T>(); });
}

// The groups, one file each.
void AddWindowCommands(CommandFactories& pFactories);
void AddFocusCommands(CommandFactories& pFactories);
void AddMediaCommands(CommandFactories& pFactories);
void AddBaseCommands(CommandFactories& pFactories);
void AddContextCommands(CommandFactories& pFactories);
void AddDataCommands(CommandFactories& pFactories);
void AddDynamicAgentCommands(CommandFactories& pFactories);

// The log filter of the commands.
inline constexpr const char* LOG_FILTER = "Scripting";

// Logs, once per service and command, that the command found no service to act on.
void LogUnboundOnce(std::string_view pService, std::string_view pCommand);
// The service bound now, logging once when there is none.
template <class T>
std::shared_ptr<T> FindService(GameContext& pContext, std::string_view pService, std::string_view pCommand) {
  auto found = pContext.Find<T>();
  if (!found) LogUnboundOnce(pService, pCommand);
  return found;
}

// A Lua table argument as a dictionary (ScriptingUtil::ToModelViewFormat); null when it is no table.
library::ValueDictionaryPtr TableArgument(const lua::LuaRef& pValue);
// The text under the key when it is a text.
std::optional<std::string> TextAt(const library::ValueDictionary& pTable, std::string_view pKey);
// The value's text form parsed as a single-precision number; none when absent or not a number.
std::optional<float> NumberAt(const library::ValueDictionary& pTable, std::string_view pKey);
// A number read as the interpreter reads seconds: numbers, numeric text, booleans (1 or 0);
// anything else throws the conversion error.
float SecondsOf(const library::Value& pValue);

// The random source of the commands that pick at random (seeded once per run).
std::mt19937& Generator();

// The window manager's current game stack (null without a window manager).
WindowUIStack* CurrentGameStack(GameContext& pContext);

}  // namespace commands
}  // namespace vyk::quillon
