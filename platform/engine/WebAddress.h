#pragma once
// WebAddress: the one reading of web addresses that decides where the client may send or fetch
// something: the scheme test (letter case ignored, as schemes are) and the loopback test.
//
//   HasScheme("HTTPS://host/x", "https")   true: "<scheme>:" at the start, any letter case
//   IsHttp(address)                        http:// or https://
//   IsLoopback(address)                    an http(s) address whose host is this machine:
//                                          127.0.0.0/8 written as four decimal numbers (no
//                                          leading zeros), "localhost" (any case) or [::1];
//                                          no user information, a port of digits only.
//                                          "http://127.0.0.1.example.net/" is not one.
//   IsSecureOrLoopback(address)            https anywhere, plain http only to this machine.
//   Host(address)                          the host of an http(s) address, lower case, without
//                                          its port or brackets; empty for any other address
//                                          and for one with user information or a
//                                          backslash before its path.
//
// Pure functions; any thread.

#include <string>
#include <string_view>

namespace vyk::engine {

struct WebAddress {
  static bool HasScheme(std::string_view pAddress, std::string_view pScheme);
  static bool IsHttp(std::string_view pAddress);
  static bool IsHttps(std::string_view pAddress) { return HasScheme(pAddress, "https") && HasSlashes(pAddress, 6); }
  static bool IsLoopback(std::string_view pAddress);
  static bool IsSecureOrLoopback(std::string_view pAddress) { return IsHttps(pAddress) || IsLoopback(pAddress); }
  static std::string Host(std::string_view pAddress);

 private:
  static bool HasSlashes(std::string_view pAddress, size_t pAt) { return pAddress.substr(pAt, 2) == "//"; }
};

}  // namespace vyk::engine
