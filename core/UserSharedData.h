#pragma once
// UserSharedData: the shared-data record of the user service. The service publishes the same
// record object under KEY and under POWER_KEY, so that subscribers of POWER_KEY hear only the
// notifications the service raises for power changes.
//
// UserDataAccessor reads the local user's id and name through the data centre. It caches the
// record the first time it finds one and keeps answering from it: a record republished later
// under KEY is not seen. Callers use it only after the user service has published.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IUserInfo.h"
#include "core/ReadOnlyDictionary.h"
#include "core/TypeName.h"

namespace vyk::library {
template <class T>
class ITask;
}

namespace vyk::quillon {

class UserSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.UserSharedData";
  static constexpr const char* POWER_KEY = "VYK.Quillon.UserSharedData.Power";

  virtual ~UserSharedData() = default;
  virtual std::shared_ptr<IUserInfo> CurrentUserInfo() const = 0;
  virtual int64_t CurrentUserPower() const = 0;
  virtual std::vector<int64_t> GetBlockedPlayerIDs() const = 0;
  virtual std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() = 0;
  virtual std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() = 0;
};
VYK_TYPE_NAME(UserSharedData, "VYK.Quillon.UserSharedData")

class UserDataAccessor {
 public:
  // The local user's id and name; 0 and "" while no user record has been published.
  static int64_t GetUserId();
  static std::string GetUserName();
  // Forgets the cached record (a new session, tests).
  static void ResetCache();

 private:
  static const std::shared_ptr<UserSharedData>& InitSharedData();
};

struct IDictionaryExtensions {
  // A read-only view that reads through to the dictionary.
  template <class Map>
  static library::ReadOnlyDictionary<typename Map::key_type, typename Map::mapped_type, Map> AsReadOnly(
      std::shared_ptr<Map> pDictionary) {
    return library::ReadOnlyDictionary<typename Map::key_type, typename Map::mapped_type, Map>(std::move(pDictionary));
  }
};

}  // namespace vyk::quillon
