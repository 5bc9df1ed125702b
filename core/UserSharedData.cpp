/*
 * Both getters go through InitSharedData, which fills one process-wide slot on demand and holds
 * the record there until ResetCache empties it.
 */
#include "core/UserSharedData.h"

#include "core/DataCenter.h"

namespace vyk::quillon {

namespace {
std::shared_ptr<UserSharedData>& Cached() {
  static std::shared_ptr<UserSharedData> sharedData;
  return sharedData;
}
}  // namespace

const std::shared_ptr<UserSharedData>& UserDataAccessor::InitSharedData() {
  auto& cached = Cached();
  // While the slot is null each call asks the data centre again, so an early call does not fix the
  // answer at "no user".
  if (!cached) {
    if (auto center = library::DataCenter::Instance()) {
      cached = center->GetDataContainer<UserSharedData>(UserSharedData::KEY)->Data();
    }
  }
  return cached;
}

int64_t UserDataAccessor::GetUserId() {
  const auto& data = InitSharedData();
  auto info = data ? data->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

std::string UserDataAccessor::GetUserName() {
  const auto& data = InitSharedData();
  auto info = data ? data->CurrentUserInfo() : nullptr;
  return info ? info->Name() : std::string();
}

void UserDataAccessor::ResetCache() { Cached().reset(); }

}  // namespace vyk::quillon
