/*
 * Turns a stored JSON set of lightmap textures into the engine's lightmap list. The instance
 * SetLightmapData loads the text, FromJson checks it and resolves the texture paths, and the
 * static overload hands the pairs to the engine. A failure in the first two steps returns before
 * the engine's list is touched. The start-up job is separate from this path and installs nothing.
 */
#include "base/ambience/rendering/QuillonLightmapManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "log/Debug.h"
#include "platform/engine/LightmapSettings.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view LOG_FILTER = "Initialization";

// Gives null for a missing key, a value that is not a string or an asset that is not a Texture2D,
// so a bad texture leaves a gap in its entry instead of rejecting the set.
std::shared_ptr<engine::Texture2D> LoadTexture(const nlohmann::json& pEntry, const char* pKey) {
  const auto it = pEntry.find(pKey);
  if (it == pEntry.end() || !it->is_string()) return nullptr;
  return std::dynamic_pointer_cast<engine::Texture2D>(engine::Resources::LoadAsset(it->get<std::string>()));
}

}  // namespace

bool QuillonLightmapData::EnsureCorrectSize() {
  const size_t n = static_cast<size_t>(LIGHTMAP_GROUP_COUNT);
  // A missing array becomes three default entries. With two stored entries, both keep their places
  // and one default entry follows, whose group stays PlayerBase.
  if (groupData && groupData->size() == n) return false;
  std::vector<LightmapGroupData> sized(n);
  if (groupData) std::copy_n(groupData->begin(), std::min(groupData->size(), n), sized.begin());
  groupData = std::move(sized);
  return true;
}

std::shared_ptr<QuillonLightmapData> QuillonLightmapData::FromJson(std::string_view pText, std::string* pError) {
  auto fail = [&](const std::string& pWhy) -> std::shared_ptr<QuillonLightmapData> {
    if (pError != nullptr) *pError = pWhy;
    return nullptr;
  };
  // The false argument makes malformed text give a discarded value instead of throwing.
  const nlohmann::json document = nlohmann::json::parse(pText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return fail("not a JSON object");
  auto data = std::make_shared<QuillonLightmapData>();
  const auto groups = document.find("groupData");
  // A missing or null array is accepted and leaves the optional empty; installing such a set
  // replaces the scene's lightmaps with an empty list.
  if (groups == document.end() || groups->is_null()) return data;
  if (!groups->is_array()) return fail("\"groupData\" is not an array");
  std::vector<LightmapGroupData> entries;
  for (const nlohmann::json& entry : *groups) {
    if (!entry.is_object()) return fail("an entry of \"groupData\" is not an object");
    LightmapGroupData group;
    const auto kind = entry.find("group");
    if (kind != entry.end()) {
      if (!kind->is_number_integer()) return fail("a \"group\" is not an integer");
      // Read as 64 bits so that 4294967296 fails the range check instead of wrapping to 0 in a
      // 32-bit type.
      const int64_t value = kind->get<int64_t>();
      if (value < 0 || value >= LIGHTMAP_GROUP_COUNT) return fail("a \"group\" is outside 0 to 2");
      group.group = static_cast<LightmapGroup>(value);
    }
    group.near = LoadTexture(entry, "near");
    group.far = LoadTexture(entry, "far");
    entries.push_back(std::move(group));
  }
  data->SetGroupData(std::move(entries));
  return data;
}

void QuillonLightmapManager::SetLightmapData() {
  std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load(LIGHTMAP_DATA_RESOURCES_PATH);
  if (asset == nullptr) {
    Debug::LogWarning(LOG_FILTER, "No debug lightmap set at \"" + std::string(LIGHTMAP_DATA_RESOURCES_PATH) + "\"");
    return;
  }
  std::string error;
  const std::shared_ptr<QuillonLightmapData> data = QuillonLightmapData::FromJson(asset->text(), &error);
  if (data == nullptr) {
    Debug::LogError(LOG_FILTER, "The debug lightmap set \"" + std::string(LIGHTMAP_DATA_RESOURCES_PATH) +
                                    "\" cannot be read: " + error);
    return;
  }
  SetLightmapData(data.get());
}

void QuillonLightmapManager::SetLightmapData(const QuillonLightmapData* pData) {
  if (pData == nullptr) return;
  std::vector<engine::LightmapData> lightmaps;
  if (const auto& groups = pData->GroupData()) {
    // The position in the list decides the lightmap index; the entry's group value is not used
    // here, so the stored order matters.
    for (const LightmapGroupData& group : *groups) lightmaps.push_back({group.far, group.near});
  }
  engine::LightmapSettings::SetLightmaps(std::move(lightmaps));
}

engine::Routine QuillonLightmapManager::InitializeManager() {
  if (PrepareForInitialization(true, false)) co_await engine::WaitForNextFrame{};
}

const std::vector<MethodDeclaration<QuillonLightmapManager>>& QuillonLightmapManager::StartupMethods() {
  static const std::vector<MethodDeclaration<QuillonLightmapManager>> table = {
      {"InitializeManager", &QuillonLightmapManager::InitializeManager,
       InitializingMethodAttribute("LightmapSetup", InitializingFlag::BlockingManager, 0, {"GAME_DATA_LOADED"}),
       std::nullopt},
  };
  return table;
}

}  // namespace vyk::quillon
