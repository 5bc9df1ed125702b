#pragma once
// The device scaling table ("Devices.bytes"): one entry per class of devices,
// each with a reference, the reference of the entry whose values fill its
// empty ones, and quality values, all as text (numbers in decimal).
//
// Fresh state: the storage holds an empty list; an entry holds 21 absent
// texts. An empty text is a value of its own (written, read back empty), not
// an absent one.

#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct DeviceScalerDataEntry {
  Text Reference;
  Text ParentReference;  // empty for none
  Text DeviceId;         // the device model name, or its start, that the entry matches
  Text Memory;           // the entry suits devices with more memory than this
  Text Platform;
  Text GPU;
  Text GraphicsMemory;
  Text QualitySettingsName;
  Text ScreenResolutionHeight;  // applied when below the device's own height
  Text ShadowDistance;
  Text ShadowQuality;
  Text ShadowResolution;
  Text MaxMipmapLevel;
  Text RoundedCornerBuffer;
  Text MaxLOD;
  Text AggressiveUnload;
  Text PromptLowDeviceSpecs;
  Text BattleSFXRequiredTag;
  Text BattleVFXRequiredTag;
  Text BattleEntityCountModifier;
  Text BattleMiscSpawnModifier;

  friend bool operator==(const DeviceScalerDataEntry&, const DeviceScalerDataEntry&) = default;
};

struct DeviceScalerDataStorage {
  std::vector<DeviceScalerDataEntry> deviceEntries;
};

}  // namespace vyk::quillon::data
