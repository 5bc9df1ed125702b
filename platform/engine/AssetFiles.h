#pragma once
// AssetFiles: text assets kept as plain files, the headless form of the engine's asset bundles
// and built-in resources. An asset is one file; its name is the file name without its last
// extension ("Text_EN.bytes" is the asset "Text_EN").
//
// Guarantees:
//   - Only regular files directly inside a folder count (no sub-folders, nothing hidden
//     behind a link to a folder, not a bundle's index "bundle.json"); they come in file-name
//     order, so a walk is the same on every machine.
//   - An asset path is checked before it reaches the file system: relative, "/"-separated,
//     with no empty, "." or ".." segment and no backslash; any other path names no asset.
//   - ReadTextAsset and ReadAsset throw AssetFileError naming the file when it cannot be read;
//     ReadAsset gives the asset the kind of its extension (Asset.h).
//
// Any thread (no shared state).

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/engine/TextAsset.h"

namespace vyk::engine {

class AssetFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for a relative asset path that stays inside its folder.
bool IsSafeAssetPath(std::string_view pPath);
// The asset files of a folder, in file-name order; none when it is not a folder.
std::vector<std::filesystem::path> AssetFilesOf(const std::filesystem::path& pFolder);
// The first asset file of the folder whose name without extension is pName.
std::optional<std::filesystem::path> FindAssetFile(const std::filesystem::path& pFolder, std::string_view pName);
// The file as a text asset named without its extension.
std::shared_ptr<TextAsset> ReadTextAsset(const std::filesystem::path& pFile);
// The file as an asset of the kind of its extension, named without its extension.
std::shared_ptr<Asset> ReadAsset(const std::filesystem::path& pFile);

}  // namespace vyk::engine
