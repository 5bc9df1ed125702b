#include "platform/engine/Resources.h"

#include <filesystem>
#include <optional>

#include "platform/engine/AssetFiles.h"

namespace vyk::engine {

namespace {
std::string& FolderState() {
  static std::string folder;
  return folder;
}
int32_t& SweepCount() {
  static int32_t sweeps = 0;
  return sweeps;
}
std::optional<std::filesystem::path> ResourceFile(std::string_view pPath) {
  if (FolderState().empty() || !IsSafeAssetPath(pPath)) return std::nullopt;
  const std::filesystem::path relative{std::string(pPath)};
  return FindAssetFile(std::filesystem::path(FolderState()) / relative.parent_path(), relative.filename().string());
}
}  // namespace

void Resources::SetFolder(std::string pFolder) { FolderState() = std::move(pFolder); }
const std::string& Resources::Folder() { return FolderState(); }

// The resource file read by pRead; none when missing or unreadable.
template <class Reader>
auto ReadResource(std::string_view pPath, Reader pRead) -> decltype(pRead(std::filesystem::path())) {
  const auto file = ResourceFile(pPath);
  if (!file) return nullptr;
  try {
    return pRead(*file);
  } catch (const AssetFileError&) {
    return nullptr;
  }
}

std::shared_ptr<TextAsset> Resources::Load(std::string_view pPath) { return ReadResource(pPath, &ReadTextAsset); }

std::shared_ptr<Resources::ResourceRequest> Resources::LoadAsync(std::string_view pPath) {
  return std::make_shared<ResourceRequest>(Load(pPath));
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view pPath) { return ReadResource(pPath, &ReadAsset); }

std::shared_ptr<Resources::AssetRequest> Resources::LoadAssetAsync(std::string_view pPath) {
  return std::make_shared<AssetRequest>(LoadAsset(pPath));
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& pAsset) {
  if (auto* prefab = dynamic_cast<TemplateAsset*>(pAsset.get())) prefab->Release();
}

void Resources::UnloadUnusedAssets() { ++SweepCount(); }

int32_t Resources::UnusedAssetSweeps() { return SweepCount(); }

}  // namespace vyk::engine
