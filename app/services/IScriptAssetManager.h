#pragma once
// IScriptAssetManager: the script text source that script managers are given. LoadFile gives the
// text of a script by path: the script whose name, without folders and extension, is the path's;
// the empty text when there is none (none only from a source that has no texts at all). The same
// source serves the interpreters' module requests, by name.
//
// Main thread only.

#include <optional>
#include <string>

namespace vyk::quillon {

class IScriptAssetManager {
 public:
  virtual ~IScriptAssetManager() = default;
  virtual std::optional<std::string> LoadFile(const std::string& pScriptPath) = 0;
  // The text of a module requested by a script; none for an unknown module.
  virtual std::optional<std::string> LoadModule(const std::string& pModuleName) = 0;
};

}  // namespace vyk::quillon
