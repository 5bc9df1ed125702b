#pragma once
// Md5: the MD5 digest of a text's bytes (OpenSSL EVP), as 32 lowercase hexadecimal digits, two
// per byte in byte order. For signatures a peer expects, never for secrets.
//
// Stateless; any thread.

#include <string>
#include <string_view>

namespace vyk::library {

struct Md5 {
  static std::string Hex(std::string_view pText);
};

}  // namespace vyk::library
