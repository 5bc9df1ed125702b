#pragma once
// CommonCommandLibrary: the factory of the generic host commands that every game script process
// gets: process and event control, waits, switching tagged scene objects, persistent values on
// the device, scripting-tag queries, pressing tagged controls and a few developer aids.
//
// CreateCommandInstances gives a fresh set of command objects, in a fixed order, for each new
// process; a later registration under a name replaces an earlier one. A derived library returns
// its own commands (and may leave these out, as the shared-logic library does).
//
// Tag arguments are scripting-tag ids: an unknown or nil id finds nothing, and the command then
// does nothing and gives its neutral result. Persistent values live in the device preferences
// under "SCRIPTING-" + the script's key, as the Lua text form of the value.
//
// Main thread only.

#include <memory>
#include <vector>

#include "scripting/commands/CommandBase.h"

namespace vyk::quillon {

class CommonCommandLibrary {
 public:
  static constexpr const char* COMMAND_LIBRARY_PERSISTENT_KEY = "SCRIPTING-";

  virtual ~CommonCommandLibrary() = default;
  virtual std::vector<std::unique_ptr<CommandBase>> CreateCommandInstances();

 protected:
  // The common commands in their fixed order.
  static std::vector<std::unique_ptr<CommandBase>> CreateCommonCommands();
};

}  // namespace vyk::quillon
