#pragma once
// ErrorInfo: how the transport reports a socket failure. The type follows the state the socket
// was in: OnConnectError while connecting (a failed attempt), StreamError once connected (a
// drop), Unknown otherwise. The transport always reports SubType NotApplicable.

#include <cstdint>
#include <string>
#include <string_view>

namespace vyk::library::networkconsts {

enum class ErrorType : int32_t { Unknown = 0, OnConnectError = 1, StreamError = 2 };

enum class ErrorSubType : int32_t {
  NotApplicable = 0,
  ConnectionTimeout = 1,
  ConnectionError = 2,
  AlreadyConnected = 3,
  ConnectionRefused = 4,
  ReadError = 5,
  WriteError = 6,
};

std::string_view ToString(ErrorType pType);
std::string_view ToString(ErrorSubType pSubType);

struct ErrorInfo {
  ErrorInfo() = default;
  ErrorInfo(ErrorSubType pSubType, ErrorType pType) : SubType(pSubType), Type(pType) {}

  ErrorSubType SubType = ErrorSubType::NotApplicable;
  ErrorType Type = ErrorType::Unknown;

  // "[ErrorInfo: SubType=<name>, Type=<name>]"
  std::string ToString() const;
};

}  // namespace vyk::library::networkconsts
