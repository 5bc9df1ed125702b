/*
 * Picks one row of the device scaling table for the running device and applies its quality,
 * shadow, texture and resolution values to the engine. InitializeManager drives the sequence: read
 * the device's figures, choose a row, apply it, then hold up the game start if the row asks for a
 * low-specs prompt. The row in force is kept as an immutable shared object that CurrentSettings
 * and the prompt read. A halt lasts until ResumeGame finishes the task handed out by HaltGame.
 */
#include "diag/device/DeviceScalerManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"

namespace vyk::library::device {

namespace {

using engine::QualitySettings;
using engine::Screen;

// A blank cell counts the same as an absent one, so neither overrides an engine setting.
bool IsSet(const quillon::data::Text& pText) { return pText.has_value() && !pText->empty(); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view pText, std::string_view pPrefix) {
  if (pPrefix.size() > pText.size()) return false;
  for (size_t i = 0; i < pPrefix.size(); ++i) {
    if (Lower(pText[i]) != Lower(pPrefix[i])) return false;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsWithIgnoringCase(a, b); }

// A decimal integer as the table writes it (blanks around it and a sign allowed).
int32_t ParseInt(const std::string& pText, std::string_view pField) {
  std::string_view text = pText;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so the plus is removed by hand: " +12 " gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover characters, an empty text or a number outside 32 bits are errors, not a zero.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument(fmt::format("Device scaling: {} '{}' is not an integer", pField, pText));
  }
  return value;
}

// Takes a name, exact in case, or its position as a number: for the shadow quality names,
// "HardOnly" and "1" both give 1, while "hardonly" and "3" throw.
template <class Enum, size_t N>
Enum ParseNamed(const std::string& pText, const std::array<std::string_view, N>& pNames, std::string_view pField) {
  for (size_t i = 0; i < N; ++i) {
    if (pText == pNames[i]) return static_cast<Enum>(i);
  }
  const int32_t number = ParseInt(pText, pField);
  if (number < 0 || number >= static_cast<int32_t>(N)) {
    throw std::invalid_argument(fmt::format("Device scaling: {} '{}' is not a known value", pField, pText));
  }
  return static_cast<Enum>(number);
}

// The index becomes the enum value, so the order of both lists has to follow the engine's enums.
constexpr std::array<std::string_view, 3> SHADOW_QUALITY_NAMES = {"Disable", "HardOnly", "All"};
constexpr std::array<std::string_view, 4> SHADOW_RESOLUTION_NAMES = {"Low", "Medium", "High", "VeryHigh"};

// The values are texts because they pass through the same parsing as table rows. Fields left out
// stay unset and leave the engine as it is, whereas MaxLOD "0" counts as set and does get applied.
DeviceScalerDataEntry MakeDefault() {
  DeviceScalerDataEntry entry;
  entry.Reference = "DEFAULT";
  entry.QualitySettingsName = "Simple";
  entry.BattleEntityCountModifier = "1.0";
  entry.BattleMiscSpawnModifier = "1.0";
  entry.RoundedCornerBuffer = "0";
  entry.MaxLOD = "0";
  return entry;
}

}  // namespace

// --- TargetDeviceScaling, DeviceStats ----------------------------------------------------------

TargetDeviceScaling::TargetDeviceScaling(DeviceScalerDataEntry pEntry) : entry(std::move(pEntry)) {
  if (IsSet(entry.AggressiveUnload)) {
    if (EqualsIgnoringCase(*entry.AggressiveUnload, "true")) {
      aggressiveUnload = true;
    } else if (EqualsIgnoringCase(*entry.AggressiveUnload, "false")) {
      aggressiveUnload = false;
    } else {
      throw std::invalid_argument(
          fmt::format("Device scaling: AggressiveUnload '{}' is not a boolean", *entry.AggressiveUnload));
    }
  }
}

std::string DeviceStats::ToString() const {
  nlohmann::ordered_json json;
  json["deviceModel"] = deviceModel;
  json["memory"] = memory;
  json["maxTextureSize"] = maxTextureSize;
  json["graphicsDeviceName"] = graphicsDeviceName;
  json["graphicsDeviceType"] = graphicsDeviceType;
  json["graphicsMemorySize"] = graphicsMemorySize;
  json["currentPlatform"] = currentPlatform;
  // The replace handler swaps invalid UTF-8 in a device name for a replacement character; the
  // default handler would throw.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

DeviceStats DeviceStats::FromSystem() {
  DeviceStats stats;
  stats.deviceModel = engine::SystemInfo::deviceModel();
  stats.memory = engine::SystemInfo::systemMemorySize();
  stats.maxTextureSize = engine::SystemInfo::maxTextureSize();
  stats.graphicsDeviceName = engine::SystemInfo::graphicsDeviceName();
  stats.graphicsDeviceType = engine::SystemInfo::graphicsDeviceType();
  stats.graphicsMemorySize = engine::SystemInfo::graphicsMemorySize();
  stats.currentPlatform = DeviceScalerManager::CURRENT_PLATFORM;
  return stats;
}

// --- the manager -------------------------------------------------------------------------------

DeviceScalerManager::DeviceScalerManager() : DEFAULT(MakeDefault()) {}

DeviceScalerManager::DeviceScalerManager(EntriesSource pEntries,
                                         std::shared_ptr<quillon::IInitializationManager> pInitializationManager,
                                         std::shared_ptr<ITaskRunner> pTaskRunner)
    : entries(std::move(pEntries)),
      initializationManager(std::move(pInitializationManager)),
      taskRunner(std::move(pTaskRunner)),
      DEFAULT(MakeDefault()) {}

const std::vector<quillon::MethodDeclaration<DeviceScalerManager>>& DeviceScalerManager::StartupMethods() {
  using quillon::InitializingFlag;
  using quillon::InitializingMethodAttribute;
  using quillon::ResettingFlags;
  using quillon::ResettingMethodAttribute;
  static const std::vector<quillon::MethodDeclaration<DeviceScalerManager>> table = {
      {"InitializeManager", &DeviceScalerManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::DependOnData, 1), std::nullopt},
      {"ResetManager", &DeviceScalerManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void DeviceScalerManager::Inject(di::Container& pContainer) {
  // Either service may be absent; PromptIfLowEnd then does nothing and the start is not held up.
  initializationManager = pContainer.TryResolve<quillon::IInitializationManager>();
  taskRunner = pContainer.TryResolve<ITaskRunner>();
  BaseGameManager::Inject(pContainer);
}

std::optional<DeviceScalerDataEntry> DeviceScalerManager::CurrentSettings() const {
  if (!currentScalingSettings) return std::nullopt;
  return currentScalingSettings->Entry();
}

void DeviceScalerManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  // The order counts: row selection compares against currentDeviceStats, and the prompt reads the
  // settings just stored. An exception from a malformed row leaves before FinishInitialization.
  currentDeviceStats = DeviceStats::FromSystem();
  SetDeviceSettings(GetBestMatchingSetting());
  PromptIfLowEnd();
  FinishInitialization();
}

void DeviceScalerManager::ResetManager() { ResetInitialization(); }

DeviceScalerDataEntry DeviceScalerManager::GetBestMatchingSetting() {
  // The default is put in place first, so readers have settings even if a row below fails to
  // parse.
  currentScalingSettings = std::make_shared<const TargetDeviceScaling>(DEFAULT);
  const std::vector<DeviceScalerDataEntry> rows = entries ? entries().value_or(std::vector<DeviceScalerDataEntry>{})
                                                          : std::vector<DeviceScalerDataEntry>{};
  const DeviceScalerDataEntry* candidate = nullptr;
  int32_t acceptedMemory = 0;
  for (const auto& row : rows) {
    const bool hasDeviceId = IsSet(row.DeviceId);
    // A row naming this device ends the search at once, by exact model or by prefix in any case:
    // "ab1" matches the model "AB1200". The first such row in table order wins over any memory
    // match, and its own Platform and Memory are not looked at.
    if (hasDeviceId && *row.DeviceId == currentDeviceStats.deviceModel) return row;
    if (hasDeviceId && StartsWithIgnoringCase(currentDeviceStats.deviceModel, *row.DeviceId)) return row;
    if (IsSet(row.Platform) && *row.Platform != CURRENT_PLATFORM) continue;
    if (IsSet(row.Memory)) {
      // The limit is strict, and a higher one below the device's memory is preferred. On a device
      // with 4000, rows without a DeviceId and with limits 2000, 3000 and 6000, in that order,
      // leave 3000, as 6000 is not below 4000. Of equal limits the later row wins.
      const int32_t memory = ParseInt(*row.Memory, "Memory");
      if (memory >= currentDeviceStats.memory) continue;
      if (acceptedMemory != 0 && memory < acceptedMemory) continue;
      acceptedMemory = memory;
    }
    if (!hasDeviceId) candidate = &row;
  }
  if (candidate != nullptr) return *candidate;
  // Without a candidate the first row serves as fallback, whatever its own conditions; DEFAULT is
  // returned only for an empty or absent table.
  if (!rows.empty()) return rows.front();
  return DEFAULT;
}

void DeviceScalerManager::SetDeviceSettings(const DeviceScalerDataEntry& pEntry) {
  // Building the object first checks AggressiveUnload, so a bad value throws before the engine is
  // touched. The player's choice follows the row so that it has the last word on resolution, and
  // the event comes last so that listeners find the new settings in place.
  auto scaling = std::make_shared<const TargetDeviceScaling>(pEntry);
  ApplyDeviceSettings(scaling->Entry());
  ApplyPlayerResolutionChoice();
  currentScalingSettings = std::move(scaling);
  deviceSettingsDidChange.Invoke();
}

void DeviceScalerManager::ApplyDeviceSettings(const DeviceScalerDataEntry& pEntry) {
  // Every field is read before anything is applied, so a data error leaves the engine as it was.
  std::optional<int32_t> height, shadowDistance, mipmap, lod;
  std::optional<engine::ShadowQuality> shadowQuality;
  std::optional<engine::ShadowResolution> shadowResolution;
  if (IsSet(pEntry.ScreenResolutionHeight)) height = ParseInt(*pEntry.ScreenResolutionHeight, "ScreenResolutionHeight");
  if (IsSet(pEntry.ShadowDistance)) shadowDistance = ParseInt(*pEntry.ShadowDistance, "ShadowDistance");
  if (IsSet(pEntry.ShadowQuality)) {
    shadowQuality = ParseNamed<engine::ShadowQuality>(*pEntry.ShadowQuality, SHADOW_QUALITY_NAMES, "ShadowQuality");
  }
  if (IsSet(pEntry.ShadowResolution)) {
    shadowResolution =
        ParseNamed<engine::ShadowResolution>(*pEntry.ShadowResolution, SHADOW_RESOLUTION_NAMES, "ShadowResolution");
  }
  if (IsSet(pEntry.MaxMipmapLevel)) mipmap = ParseInt(*pEntry.MaxMipmapLevel, "MaxMipmapLevel");
  if (IsSet(pEntry.MaxLOD)) lod = ParseInt(*pEntry.MaxLOD, "MaxLOD");

  // The level is set before the single values, so these are compared with and written over
  // whatever the chosen level brings. An unknown name leaves the level as it is.
  if (IsSet(pEntry.QualitySettingsName)) {
    const auto& names = QualitySettings::names();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == *pEntry.QualitySettingsName) {
        QualitySettings::SetQualityLevel(static_cast<int>(i));
        break;
      }
    }
  }
  // A row can only lower the resolution. The width keeps the aspect ratio: 720 on a 1920 x 1080
  // screen gives 1280 x 720.
  if (height && *height > 0 && *height < Screen::height() && Screen::height() > 0) {
    const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const auto width = static_cast<int32_t>(static_cast<float>(*height) * ratio);
    Screen::SetResolution(width, *height, true);
  }
  if (shadowDistance && static_cast<float>(*shadowDistance) != QualitySettings::shadowDistance()) {
    QualitySettings::SetShadowDistance(static_cast<float>(*shadowDistance));
  }
  if (shadowQuality && *shadowQuality != QualitySettings::shadows()) QualitySettings::SetShadows(*shadowQuality);
  if (shadowResolution && *shadowResolution != QualitySettings::shadowResolution()) {
    QualitySettings::SetShadowResolution(*shadowResolution);
  }
  if (mipmap && *mipmap != QualitySettings::globalTextureMipmapLimit()) {
    QualitySettings::SetGlobalTextureMipmapLimit(*mipmap);
  }
  if (lod && *lod != QualitySettings::maximumLODLevel()) QualitySettings::SetMaximumLODLevel(*lod);
}

void DeviceScalerManager::ApplyPlayerResolutionChoice() {
  if (!engine::PlayerPrefs::HasKey(RESOLUTION_HEIGHT_SETTINGS_KEY)) return;
  const int32_t height = engine::PlayerPrefs::GetInt(RESOLUTION_HEIGHT_SETTINGS_KEY, 0);
  if (height <= 0 || Screen::height() <= 0) return;
  // Unlike a table row, the player's choice may also raise the height. The product is taken in 64
  // bits because a large stored height times the width could overflow an int; 720 on 1920 x 1080
  // gives 1382400 / 1080 = 1280.
  const int64_t width = static_cast<int64_t>(height) * Screen::width() / Screen::height();
  Screen::SetResolution(static_cast<int>(width), height, true);
}

void DeviceScalerManager::PromptIfLowEnd() {
  if (!initializationManager || !taskRunner || !currentScalingSettings) return;
  const auto& prompt = currentScalingSettings->Entry().PromptLowDeviceSpecs;
  // The match is exact, so "true" in lower case does not prompt.
  if (!prompt || *prompt != "TRUE" || !shouldPrompt) return;
  // The task has to exist before the callback is registered, since HaltGame hands out this very
  // pointer, and before the event, so that a listener can ask IsHalting.
  haltGameTask = taskRunner->CreateDummyTask<void>();
  initializationManager->HaltGameStartupForGameUpdate([this] { return HaltGame(); });
  lowEndDevicePromptStatusChanged.Invoke();
}

std::shared_ptr<ITask<void>> DeviceScalerManager::HaltGame() { return haltGameTask; }

bool DeviceScalerManager::IsHalting() const { return haltGameTask && !haltGameTask->IsFinished(); }

void DeviceScalerManager::ResumeGame() {
  // A call with no halt pending raises no event, and a finished task is not finished twice.
  if (!IsHalting()) return;
  haltGameTask->Done();
  lowEndDevicePromptStatusChanged.Invoke();
}

void DeviceScalerManager::ResumeGameFromLowEndDevicePause() {
  // Cleared before resuming, so that a later PromptIfLowEnd does not halt the start again;
  // ResumeGame alone leaves the prompt armed.
  shouldPrompt = false;
  ResumeGame();
}

}  // namespace vyk::library::device
