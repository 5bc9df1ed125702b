/*
 * Describes how each start-up message maps to JSON and enters the types in the message registry.
 * Each descriptor pairs wire names with member pointers and links to its parent's descriptor, so
 * inherited fields are declared once, in the class that owns them. A new message needs both a
 * descriptor and a line in RegisterStartupMessages().
 */
#include "net/startup/StartupMessages.h"

namespace vyk::quillon::network::servermessages {

// The one type here that is not a message: it has no parent descriptor, is its own JSON root and
// is not registered. It travels as the User member of AuthNetResponse.
const ClassDescriptor<UserData>& UserData::JsonDescriptor() {
  // A function-local static is built once, on first use, and initialization is thread-safe. Since
  // a descriptor calls its parent's function, this also avoids depending on the initialization
  // order of globals across source files.
  static const auto descriptor = MakeClassDescriptor<UserData>(
      TypeNameOf<UserData>(), nullptr,
      {JsonMember("Id", &UserData::Id), JsonMember("Created", &UserData::Created),
       JsonMember("LastLogin", &UserData::LastLogin), JsonMember("Ban", &UserData::Ban),
       JsonMember("Mute", &UserData::Mute)});
  return descriptor;
}

// The options' template argument repeats the member's exact type, here an optional string, whereas
// AuthKey in the reply is a plain string. The Secret flag must stay on the key, or the message log
// would show it.
const ClassDescriptor<BaseMessage>& AuthNetRequest::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<AuthNetRequest>(
      TypeNameOf<AuthNetRequest>(), &BaseMessage::JsonDescriptor(),
      {JsonMember("VykId", &AuthNetRequest::VykId),
       JsonMember("VykSessionKey", &AuthNetRequest::VykSessionKey,
                  MemberOptions<std::optional<std::string>>{.flags = MemberFlags::Secret}),
       JsonMember("DeviceId", &AuthNetRequest::DeviceId), JsonMember("AuthType", &AuthNetRequest::AuthType),
       JsonMember("GameId", &AuthNetRequest::GameId), JsonMember("AuthDetails", &AuthNetRequest::AuthDetails),
       JsonMember("RealmSelectionBehaviour", &AuthNetRequest::RealmSelectionBehaviour),
       JsonMember("RealmIds", &AuthNetRequest::RealmIds), JsonMember("UserIP", &AuthNetRequest::UserIP),
       JsonMember("ClientBuild", &AuthNetRequest::ClientBuild), JsonMember("Platform", &AuthNetRequest::Platform)});
  return descriptor;
}

// The version and data address fields are listed here and again for the maintenance reply, because
// IAuthNetResponse shares only getters and has no descriptor.
const ClassDescriptor<BaseMessage>& AuthNetResponse::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<AuthNetResponse>(
      TypeNameOf<AuthNetResponse>(), &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("AuthKey", &AuthNetResponse::AuthKey, MemberOptions<std::string>{.flags = MemberFlags::Secret}),
       JsonMember("Avatar", &AuthNetResponse::Avatar), JsonMember("Name", &AuthNetResponse::Name),
       JsonMember("User", &AuthNetResponse::User), JsonMember("MinClientAndroid", &AuthNetResponse::MinClientAndroid),
       JsonMember("MinClientIos", &AuthNetResponse::MinClientIos),
       JsonMember("StaticGameDataUrl", &AuthNetResponse::StaticGameDataUrl),
       JsonMember("VersionNumber", &AuthNetResponse::VersionNumber)});
  return descriptor;
}

const ClassDescriptor<BaseMessage>& MaintenanceNetResponse::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<MaintenanceNetResponse>(
      TypeNameOf<MaintenanceNetResponse>(), &BaseResponseMessage::JsonDescriptor(),
      {JsonMember("LocalizationId", &MaintenanceNetResponse::LocalizationId),
       JsonMember("EndTime", &MaintenanceNetResponse::EndTime),
       JsonMember("MinClientAndroid", &MaintenanceNetResponse::MinClientAndroid),
       JsonMember("MinClientIos", &MaintenanceNetResponse::MinClientIos),
       JsonMember("StaticGameDataUrl", &MaintenanceNetResponse::StaticGameDataUrl),
       JsonMember("VersionNumber", &MaintenanceNetResponse::VersionNumber)});
  return descriptor;
}

// Adds no members: its fields come through the parent's descriptor, so one added to
// MaintenanceNetResponse reaches this push too. Only the type name tells the two apart.
const ClassDescriptor<BaseMessage>& MaintenanceNotificationNetPush::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<MaintenanceNotificationNetPush>(
      TypeNameOf<MaintenanceNotificationNetPush>(), &MaintenanceNetResponse::JsonDescriptor(), {});
  return descriptor;
}

// The request has no fields of its own; its type name carries the meaning.
const ClassDescriptor<BaseMessage>& GetServerTimeNetRequest::JsonDescriptor() {
  static const auto descriptor = MakeClassDescriptor<GetServerTimeNetRequest>(
      TypeNameOf<GetServerTimeNetRequest>(), &BaseMessage::JsonDescriptor(), {});
  return descriptor;
}

// Time feeds the server clock, which adds the real time elapsed since delivery: a Time of 1000000
// received at second 10.0 reads as 1002500 at second 12.5.
const ClassDescriptor<BaseMessage>& GetServerTimeNetResponse::JsonDescriptor() {
  static const auto descriptor =
      MakeClassDescriptor<GetServerTimeNetResponse>(TypeNameOf<GetServerTimeNetResponse>(),
                                                    &BaseResponseMessage::JsonDescriptor(),
                                                    {JsonMember("Time", &GetServerTimeNetResponse::Time)});
  return descriptor;
}

// Version is text here, unlike the integer VersionNumber of the login and maintenance replies, so
// the two cannot be compared directly.
const ClassDescriptor<BaseMessage>& GameDataUpdateNetPush::JsonDescriptor() {
  static const auto descriptor =
      MakeClassDescriptor<GameDataUpdateNetPush>(TypeNameOf<GameDataUpdateNetPush>(),
                                                 &BaseResponseMessage::JsonDescriptor(),
                                                 {JsonMember("Version", &GameDataUpdateNetPush::Version)});
  return descriptor;
}

// Each SessionStartup calls this on the same default registry, so registering a type again must
// stay harmless. The online push and the base cell pair are registered here although their
// descriptors are not defined above.
void RegisterStartupMessages(MessageTypeRegistry& pRegistry) {
  pRegistry.Register<AuthNetRequest>();
  pRegistry.Register<AuthNetResponse>();
  pRegistry.Register<MaintenanceNetResponse>();
  pRegistry.Register<MaintenanceNotificationNetPush>();
  pRegistry.Register<OnlineNotificationNetPush>();
  pRegistry.Register<GetServerTimeNetRequest>();
  pRegistry.Register<GetServerTimeNetResponse>();
  pRegistry.Register<GameDataUpdateNetPush>();
  pRegistry.Register<GetMapBaseForUserNetRequest>();
  pRegistry.Register<MapBaseForUserNetResponse>();
}

}  // namespace vyk::quillon::network::servermessages
