#pragma once
// AshveldScriptAssetManager: the script texts of the client, taken from the "lua_scripts" bundle.
//
// Initialize (a frame-stepped routine) loads every text file of the bundle's folder (the bundle
// cache's entry when the live update put one there) into a table from asset name (the file name
// without folders and extension) to text, once: while it loads, a second run waits; once loaded
// it ends at once. Reset empties the table.
//
// A bundle that cannot be read (no folder, an unreadable folder, two scripts of one name) fails
// the routine with the reason and leaves the loader uninitialised with an empty table, so the
// scripting jobs that run it fail and the next start-up pass reads the bundle again.
//
// Scripts are found by name in that table, never by a disk path: LoadFile("Ashveld/shared") gives
// the asset "shared" (as do "shared" and "Other/shared.lua"); an unknown name gives the empty
// text. Module requests are served the same way, but an unknown module gives none. Files larger
// than MAX_SCRIPT_BYTES are skipped (logged).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/services/IScriptAssetManager.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class AshveldScriptAssetManager final : public IScriptAssetManager {
 public:
  static constexpr const char* SCRIPTS_BUNDLE_NAME = "lua_scripts";
  static constexpr const char* DEBUG_FILTER = "Scripting";
  static constexpr uintmax_t MAX_SCRIPT_BYTES = 4u * 1024u * 1024u;

  explicit AshveldScriptAssetManager(std::shared_ptr<AshveldAssetManager> pAssetManager)
      : assetManager(std::move(pAssetManager)) {}

  enum class InitializationState : int32_t { Uninitialized = 0, Initializing = 1, Initialized = 2 };

  engine::Routine Initialize();
  void Reset();
  InitializationState InitState() const { return initState; }
  bool IsInitialized() const { return initState == InitializationState::Initialized; }

  std::optional<std::string> LoadFile(const std::string& pScriptPath) override;
  std::optional<std::string> LoadModule(const std::string& pModuleName) override;
  // The client has no editor: there is never an editor copy of a script.
  std::optional<std::string> LoadFileInEditor(const std::string& /*pPath*/) const { return std::nullopt; }
  // Module and file names are the scripts' own names: the interpreter's names pass unchanged.
  static std::string ResolveFileName(const std::string& pName) { return pName; }
  static std::string ResolveModuleName(const std::string& pName) { return pName; }

  // The asset name of a path: its last "/" or "\\" segment, cut before its last ".".
  static std::string AssetName(const std::string& pPath);
  // Loads the text files of a folder (what Initialize does with the bundle's folder); the reason
  // when it cannot, else empty.
  std::string LoadFolder(const std::string& pFolder);
  size_t ScriptCount() const { return scriptNameToContent.size(); }

 private:
  std::shared_ptr<AshveldAssetManager> assetManager;
  std::unordered_map<std::string, std::string> scriptNameToContent;
  InitializationState initState = InitializationState::Uninitialized;
};

}  // namespace vyk::quillon
