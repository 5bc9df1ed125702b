#pragma once
// ErrorResponse: one failure reply of the game server, or an error raised locally by the
// client, as the start-up machinery and the error responses handle it (code, message and
// class text; local errors carry the class text "Local Error"). The server connection turns
// its error replies into this record (app/startup/IErrorResponseConnection.h).
//
// ErrorNotifications::ERROR ("ERROR") is raised with it for every server or local error.

#include <cstdint>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"

namespace vyk::quillon {

struct ErrorResponse {
  static constexpr const char* LOCAL_ERROR_CLASS = "Local Error";

  int32_t ErrorCode = 0;
  std::string ErrorMsg;
  std::string Clazz;

  friend bool operator==(const ErrorResponse&, const ErrorResponse&) = default;
};
VYK_TYPE_NAME(ErrorResponse, "VYK.Quillon.ErrorResponse")

struct ErrorNotifications {
  static inline const library::NotificationKey<ErrorResponse> ERROR{"ERROR"};
};

}  // namespace vyk::quillon
