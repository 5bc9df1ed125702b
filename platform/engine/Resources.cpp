#include "platform/engine/Resources.h"

#include <filesystem>

#include "platform/engine/AssetFiles.h"

namespace vyk::engine {

namespace {
std::string& FolderState() {
  static std::string folder;
  return folder;
}
}  // namespace

void Resources::SetFolder(std::string pFolder) { FolderState() = std::move(pFolder); }
const std::string& Resources::Folder() { return FolderState(); }

std::shared_ptr<TextAsset> Resources::Load(std::string_view pPath) {
  if (FolderState().empty() || !IsSafeAssetPath(pPath)) return nullptr;
  const std::filesystem::path relative{std::string(pPath)};
  const auto file = FindAssetFile(std::filesystem::path(FolderState()) / relative.parent_path(),
                                  relative.filename().string());
  if (!file) return nullptr;
  try {
    return ReadTextAsset(*file);
  } catch (const AssetFileError&) {
    return nullptr;
  }
}

std::shared_ptr<Resources::ResourceRequest> Resources::LoadAsync(std::string_view pPath) {
  return std::make_shared<ResourceRequest>(Load(pPath));
}

}  // namespace vyk::engine
