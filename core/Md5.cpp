/*
 * Hashes the whole text in a single OpenSSL call, then spells each digest byte high half first, so
 * 0x0A becomes "0a"; if the call fails, it throws and no text is returned.
 */
#include "core/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace vyk::library {

std::string Md5::Hex(std::string_view pText) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(pText.data(), pText.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 is not available");
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += HEX[digest[i] >> 4];
    hex += HEX[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace vyk::library
