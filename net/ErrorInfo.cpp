/*
 * Turns socket error types and subtypes into their enumerator names for log and error text.
 */
#include "net/ErrorInfo.h"

#include <fmt/format.h>

namespace vyk::library::networkconsts {

std::string_view ToString(ErrorType pType) {
  switch (pType) {
    case ErrorType::Unknown: return "Unknown";
    case ErrorType::OnConnectError: return "OnConnectError";
    case ErrorType::StreamError: return "StreamError";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, which then reads as
  // Unknown.
  return "Unknown";
}

std::string_view ToString(ErrorSubType pSubType) {
  switch (pSubType) {
    case ErrorSubType::NotApplicable: return "NotApplicable";
    case ErrorSubType::ConnectionTimeout: return "ConnectionTimeout";
    case ErrorSubType::ConnectionError: return "ConnectionError";
    case ErrorSubType::AlreadyConnected: return "AlreadyConnected";
    case ErrorSubType::ConnectionRefused: return "ConnectionRefused";
    case ErrorSubType::ReadError: return "ReadError";
    case ErrorSubType::WriteError: return "WriteError";
  }
  // Same fallback for subtypes: an unlisted value reads as NotApplicable.
  return "NotApplicable";
}

std::string ErrorInfo::ToString() const {
  // The namespace qualifier is needed because the member ToString hides the free functions of that
  // name.
  return fmt::format("[ErrorInfo: SubType={}, Type={}]", networkconsts::ToString(SubType),
                     networkconsts::ToString(Type));
}

}  // namespace vyk::library::networkconsts
