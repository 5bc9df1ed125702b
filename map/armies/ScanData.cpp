/*
 * Keeps the scan tasks of one subject by info key and answers questions about their state. Most
 * readers go through Loaded, which turns absent, pending and failed tasks into null, so they need
 * no error handling of their own. The task map and the lifetime map are changed together and must
 * hold the same keys.
 */
#include "map/armies/ScanData.h"

namespace vyk::quillon {

ScanData::ScanData(library::ValueDictionary pRequestInfo, library::ITime& pTime)
    : requestInfoMap(std::move(pRequestInfo)), time(&pTime) {}

bool ScanData::HasRequestInfo(const std::string& pRequestInfoKey) const { return requestInfoMap.contains(pRequestInfoKey); }

// True for a pending key as well, which keeps a second request from being sent while the first is
// under way.
bool ScanData::HasInfo(const std::string& pInfoKey) const { return scanInfoMap.contains(pInfoKey); }

bool ScanData::HasInfoLoaded(const std::string& pInfoKey) const {
  const auto it = scanInfoMap.find(pInfoKey);
  return it != scanInfoMap.end() && it->second && it->second->IsFinished();
}

ScanData::Answer ScanData::Loaded(const std::string& pInfoKey) const {
  if (!HasInfoLoaded(pInfoKey)) return nullptr;
  const auto& task = scanInfoMap.at(pInfoKey);
  if (task->Exception()) return nullptr;  // the stored task recovers every failure
  return task->Result();
}

float ScanData::GetInfoScanTimestamp(const std::string& pInfoKey) const {
  const auto loaded = Loaded(pInfoKey);
  // -1 stands for no loaded answer.
  return loaded ? loaded->ScanTimeStamp : -1.0F;
}

// An absent key counts as expired, but a pending one does not, so a sweep never drops a request in
// flight. With a lifetime of 30 and an answer stored at 100, the key is live at 129 and expired at
// 130.
bool ScanData::HasInfoExpired(const std::string& pInfoKey) const {
  const auto lifetime = scanInfoLifetimeMap.find(pInfoKey);
  if (!scanInfoMap.contains(pInfoKey) || lifetime == scanInfoLifetimeMap.end()) return true;
  if (!HasInfoLoaded(pInfoKey)) return false;
  const auto loaded = Loaded(pInfoKey);
  if (loaded == nullptr || loaded->Transient) return true;
  return !(lifetime->second > time->RealTime() - loaded->ScanTimeStamp);
}

bool ScanData::HasInfoBeenDenied(const std::string& pInfoKey) const {
  const auto loaded = Loaded(pInfoKey);
  if (loaded == nullptr) return false;
  const auto piece = loaded->Contents.find(pInfoKey);
  // Denied means the key is present with an empty piece. A key the answer does not mention at all
  // is not reported as denied.
  return piece != loaded->Contents.end() && piece->second.empty();
}

bool ScanData::HasTransientDenial(const std::string& pInfoKey) const {
  const auto loaded = Loaded(pInfoKey);
  return loaded != nullptr && loaded->Transient;
}

// The pointer stays valid only while the record keeps this key's task, so read it before the key
// is cleared or replaced.
const network::Json* ScanData::FindData(std::string_view pInfoKey, std::string_view pData) const {
  const auto loaded = Loaded(std::string(pInfoKey));
  if (loaded == nullptr) return nullptr;
  const auto piece = loaded->Contents.find(std::string(pInfoKey));
  if (piece == loaded->Contents.end()) return nullptr;
  const auto value = piece->second.find(std::string(pData));
  // The answer object is shared by the record's task, which outlives this call's reader.
  return value == piece->second.end() ? nullptr : &value->second;
}

std::optional<std::string> ScanData::GetEntryJson(std::string_view pInfoKey, std::string_view pData) const {
  const network::Json* value = FindData(pInfoKey, pData);
  if (value == nullptr) return std::nullopt;
  return value->dump(2);
}

void ScanData::UpdateInfoTask(const std::string& pInfoKey, std::shared_ptr<ScanTask> pTask, float pLifetime) {
  scanInfoMap[pInfoKey] = std::move(pTask);
  scanInfoLifetimeMap[pInfoKey] = pLifetime;
}

void ScanData::ClearScanInfo(const std::string& pInfoKey) {
  scanInfoMap.erase(pInfoKey);
  scanInfoLifetimeMap.erase(pInfoKey);
}

size_t ScanData::RemoveExpiredInfoTasks() {
  // Keys are collected first because erasing from the map inside the loop would invalidate its
  // iterator.
  keysToRemove.clear();
  for (const auto& [key, task] : scanInfoMap) {
    if (HasInfoExpired(key)) keysToRemove.push_back(key);
  }
  for (const auto& key : keysToRemove) ClearScanInfo(key);
  keysToRemove.clear();
  return scanInfoMap.size();
}

}  // namespace vyk::quillon
