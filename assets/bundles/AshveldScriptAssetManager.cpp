/*
 * Turns a folder of script files into an in-memory table and answers lookups from it. Storing and
 * looking up both go through AssetName, so a request matches whatever folders or extension it
 * carries. Initialize has to complete before LoadFile or LoadModule can find anything, and the
 * state it sets keeps repeated runs from loading again.
 */
#include "assets/bundles/AshveldScriptAssetManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "log/Debug.h"

namespace vyk::quillon {

std::string AshveldScriptAssetManager::AssetName(const std::string& pPath) {
  const size_t slash = pPath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? pPath : pPath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // A dot in first place is not taken for an extension: ".lua" stays whole, while "shared.lua"
  // becomes "shared".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

engine::Routine AshveldScriptAssetManager::Initialize() {
  while (initState == InitializationState::Initializing) co_await engine::WaitForNextFrame{};
  if (initState == InitializationState::Initialized) co_return;
  initState = InitializationState::Initializing;
  scriptNameToContent.clear();
  const std::optional<std::string> folder = assetManager ? assetManager->GetBundleFolder(SCRIPTS_BUNDLE_NAME) : std::nullopt;
  std::string failure = folder ? LoadFolder(*folder) : std::string("no bundle folder");
  if (!failure.empty()) {
    // Not loaded: the next start-up pass (the scripting jobs retry) reads the bundle again.
    scriptNameToContent.clear();
    // Has to change before the throw: left at Initializing, later runs would wait in the loop
    // above forever.
    initState = InitializationState::Uninitialized;
    throw std::runtime_error(std::string("The script bundle \"") + SCRIPTS_BUNDLE_NAME + "\" could not be loaded: " + failure);
  }
  initState = InitializationState::Initialized;
}

std::string AshveldScriptAssetManager::LoadFolder(const std::string& pFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator it(pFolder, fs::directory_options::skip_permission_denied, error);
  if (error) return "the folder could not be read: " + error.message();
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    // Entries directly in the folder have depth 0, so files down to depth 16 are read; deeper
    // entries are skipped and not descended into, which bounds the walk.
    if (it.depth() > 16) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    const fs::path& path = it->path();
    if (path.extension() != ".lua" && path.extension() != ".txt" && path.extension() != ".bytes") continue;
    if (it->file_size(error) > MAX_SCRIPT_BYTES) {
      Debug::LogError(DEBUG_FILTER, "Script asset too large, skipped: " + path.filename().string());
      continue;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) continue;
    // Scripts are told apart by file name alone: a second one would make LoadFile ambiguous.
    const std::string name = AssetName(path.filename().string());
    // try_emplace keeps the first text and reports the clash: "a/x.lua" and "b/x.txt" both come
    // out as "x".
    if (!scriptNameToContent.try_emplace(name, text.str()).second) return "two scripts are named '" + name + "'";
  }
  // A failed increment moves the iterator to the end and so leaves the loop; its error is picked
  // up here.
  if (error) return "the folder could not be read: " + error.message();
  return "";
}

void AshveldScriptAssetManager::Reset() {
  scriptNameToContent.clear();
  initState = InitializationState::Uninitialized;
}

std::optional<std::string> AshveldScriptAssetManager::LoadFile(const std::string& pScriptPath) {
  auto found = scriptNameToContent.find(AssetName(pScriptPath));
  // Unlike LoadModule, an unknown name still gives a value, so callers cannot tell it from an
  // empty script.
  return found == scriptNameToContent.end() ? std::string() : found->second;
}

std::optional<std::string> AshveldScriptAssetManager::LoadModule(const std::string& pModuleName) {
  auto found = scriptNameToContent.find(AssetName(pModuleName));
  if (found == scriptNameToContent.end()) return std::nullopt;
  return found->second;
}

}  // namespace vyk::quillon
