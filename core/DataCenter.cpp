/*
 * Holds the process's one data centre in a static slot and maps keys to containers inside it.
 * Create or Inject fills the slot, Destroy empties it and disposes the centre, and disposal is
 * final for that object even if callers still share it.
 */
#include "core/DataCenter.h"

#include <cassert>

#include "log/Debug.h"

namespace vyk::library {

namespace {
std::shared_ptr<IDataCenter>& InstanceSlot() {
  static std::shared_ptr<IDataCenter> instance;
  return instance;
}
}  // namespace

DataCenter::~DataCenter() {
  if (!disposed) Dispose();
}

void DataCenter::Create() {
  if (!InstanceSlot()) InstanceSlot() = std::make_shared<DataCenter>();
}

void DataCenter::Inject(std::shared_ptr<IDataCenter> pCenter) {
  // The first centre wins: a later one is dropped until Destroy empties the slot.
  if (!InstanceSlot()) InstanceSlot() = std::move(pCenter);
}

void DataCenter::Destroy() {
  // The slot is emptied before Dispose, so code reached from a container's disposal gets null from
  // Instance().
  auto center = std::move(InstanceSlot());
  InstanceSlot().reset();
  if (center) center->Dispose();
}

std::shared_ptr<IDataCenter> DataCenter::Instance() { return InstanceSlot(); }

void DataCenter::CheckThread() const {
  assert(std::this_thread::get_id() == owner && "the shared data centre is used off the main thread");
}

bool DataCenter::Remove(std::string_view pKey) {
  CheckThread();
  auto it = dataMap.find(pKey);
  if (it == dataMap.end()) return false;
  // This copy keeps the container alive past the erase, so it is disposed when look-ups no longer
  // find it.
  auto container = it->second;
  dataMap.erase(pKey);
  if (container) container->Dispose();
  return true;
}

void DataCenter::Dispose() {
  if (disposed) return;
  disposed = true;
  // With the flag set and the map moved to a local, a container's Dispose may call back into
  // Remove or StoreContainer without disturbing this loop.
  auto containers = std::move(dataMap);
  dataMap.clear();
  for (auto& [key, container] : containers) {
    if (container) container->Dispose();
  }
}

std::shared_ptr<IDataContainer> DataCenter::FindContainer(std::string_view pKey) {
  CheckThread();
  auto it = dataMap.find(pKey);
  return it == dataMap.end() ? nullptr : it->second;
}

void DataCenter::StoreContainer(std::string_view pKey, std::shared_ptr<IDataContainer> pContainer) {
  CheckThread();
  // A disposed centre keeps nothing: the container stays with its caller alone.
  if (disposed) return;
  dataMap[std::string(pKey)] = std::move(pContainer);
}

std::string DataCenter::GetAllListeners() const {
  std::string text;
  for (const auto& [key, container] : dataMap) {
    if (!container) continue;
    std::string listing = container->GetAllListeners();
    if (!listing.empty()) text += listing + "\n";
  }
  return text;
}

std::string DataCenter::PrintLeaks() const {
  std::string listeners = GetAllListeners();
  if (listeners.empty()) return {};
  std::string text = "Leaked shared data listeners:\r" + listeners;
  Debug::LogWarning(DEBUG_FILTER, text);
  return text;
}

}  // namespace vyk::library
