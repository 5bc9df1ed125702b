#pragma once
// The messages of the session start-up: the login pair, the maintenance reply and its pushes,
// the server time pair, the game data update push and the player's base cell.
//
// Written by hand in the class-descriptor form of net/messages/CoreMessages.h until the
// vocabulary schema carries them (GameDataUpdateNetPush belongs to the data group). The online
// push and the base cell reply are generated (account and marches groups).
//
// Secrets: the session key of the login request and the auth key of the login reply are
// marked Secret, so the message log writes "***" in their place.
//
// Date-times of UserData travel as ISO 8601 text and are kept as that text here.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "net/BaseMessage.h"
#include "net/MessageTypeRegistry.h"
// OnlineNotificationNetPush and MapBaseForUserNetResponse come from the generated vocabulary.
#include "net/messages/AccountMessages.h"
#include "net/messages/MarchesMessages.h"

namespace vyk::quillon::network::servermessages {

// What the login reply and the maintenance reply share (the version and data location).
class IAuthNetResponse {
 public:
  virtual ~IAuthNetResponse() = default;
  virtual int64_t GetMinClientAndroid() const = 0;
  virtual int64_t GetMinClientIos() const = 0;
  virtual const std::string& GetStaticGameDataUrl() const = 0;
  virtual int32_t GetVersionNumber() const = 0;
};

struct UserData {
  using JsonRoot = UserData;
  UserData() = default;
  UserData(int64_t pId, std::string pCreated, std::string pLastLogin, bool pBan, bool pMute)
      : Id(pId), Created(std::move(pCreated)), LastLogin(std::move(pLastLogin)), Ban(pBan), Mute(pMute) {}

  int64_t Id = 0;
  std::string Created;    // ISO 8601
  std::string LastLogin;  // ISO 8601
  bool Ban = false;
  bool Mute = false;

  static const ClassDescriptor<UserData>& JsonDescriptor();
};

class AuthNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(AuthNetRequest)
 public:
  int64_t VykId = -1;
  std::optional<std::string> VykSessionKey;
  std::string DeviceId;
  int32_t AuthType = 1;
  std::string GameId;
  std::optional<std::map<std::string, std::string>> AuthDetails;
  int32_t RealmSelectionBehaviour = 0;
  std::vector<int32_t> RealmIds;
  std::string UserIP;
  int32_t ClientBuild = 0;
  std::string Platform = "android";
};

class AuthNetResponse final : public BaseResponseMessage, public IAuthNetResponse {
  VYK_NET_MESSAGE(AuthNetResponse)
 public:
  std::string AuthKey;
  int32_t Avatar = 0;
  std::string Name;
  std::shared_ptr<UserData> User;
  int64_t MinClientAndroid = 0;
  int64_t MinClientIos = 0;
  std::string StaticGameDataUrl;
  int32_t VersionNumber = 0;

  int64_t GetMinClientAndroid() const override { return MinClientAndroid; }
  int64_t GetMinClientIos() const override { return MinClientIos; }
  const std::string& GetStaticGameDataUrl() const override { return StaticGameDataUrl; }
  int32_t GetVersionNumber() const override { return VersionNumber; }
};

// Sent in place of AuthNetResponse while the server is in maintenance.
class MaintenanceNetResponse : public BaseResponseMessage, public IAuthNetResponse {
  VYK_NET_MESSAGE(MaintenanceNetResponse)
 public:
  std::string LocalizationId;
  int64_t EndTime = 0;  // Unix epoch milliseconds
  int64_t MinClientAndroid = 0;
  int64_t MinClientIos = 0;
  std::string StaticGameDataUrl;
  int32_t VersionNumber = 0;

  int64_t GetMinClientAndroid() const override { return MinClientAndroid; }
  int64_t GetMinClientIos() const override { return MinClientIos; }
  const std::string& GetStaticGameDataUrl() const override { return StaticGameDataUrl; }
  int32_t GetVersionNumber() const override { return VersionNumber; }
};

class MaintenanceNotificationNetPush final : public MaintenanceNetResponse {
  VYK_NET_MESSAGE(MaintenanceNotificationNetPush)
};

class GetServerTimeNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(GetServerTimeNetRequest)
};

class GetServerTimeNetResponse final : public BaseResponseMessage {
  VYK_NET_MESSAGE(GetServerTimeNetResponse)
 public:
  GetServerTimeNetResponse() = default;
  explicit GetServerTimeNetResponse(int64_t pTime) : Time(pTime) {}
  int64_t Time = 0;  // Unix epoch milliseconds
};

class GameDataUpdateNetPush final : public BaseResponseMessage {
  VYK_NET_MESSAGE(GameDataUpdateNetPush)
 public:
  std::string Version;
};

VYK_TYPE_NAME(UserData, "VYK.Quillon.Network.ServerMessages.UserData")
VYK_TYPE_NAME(AuthNetRequest, "VYK.Quillon.Network.ServerMessages.AuthNetRequest")
VYK_TYPE_NAME(AuthNetResponse, "VYK.Quillon.Network.ServerMessages.AuthNetResponse")
VYK_TYPE_NAME(MaintenanceNetResponse, "VYK.Quillon.Network.ServerMessages.MaintenanceNetResponse")
VYK_TYPE_NAME(MaintenanceNotificationNetPush, "VYK.Quillon.Network.ServerMessages.MaintenanceNotificationNetPush")
VYK_TYPE_NAME(GetServerTimeNetRequest, "VYK.Quillon.Network.ServerMessages.GetServerTimeNetRequest")
VYK_TYPE_NAME(GetServerTimeNetResponse, "VYK.Quillon.Network.ServerMessages.GetServerTimeNetResponse")
VYK_TYPE_NAME(GameDataUpdateNetPush, "VYK.Quillon.Network.ServerMessages.GameDataUpdateNetPush")

// Registers every class above (idempotent), and the generated online push and base cell reply.
void RegisterStartupMessages(MessageTypeRegistry& pRegistry);

}  // namespace vyk::quillon::network::servermessages
