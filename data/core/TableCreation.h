#pragma once
// How a game data table is built from the bytes of its file: a table class with a static
// Create(bytes) builds itself; any other table is its decoded storage root. A file that does
// not decode throws GameDataLoadError with the codec's reason.

#include <memory>
#include <string>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

template <class Root>
std::shared_ptr<const Root> DecodeRoot(const std::string& pBytes) {
  auto decoded = codec::DecodeTable<Root>(pBytes);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::make_shared<const Root>(std::move(decoded).value());
}

template <class T>
std::shared_ptr<const T> CreateTable(const std::string& pBytes) {
  if constexpr (requires { T::Create(pBytes); }) {
    return T::Create(pBytes);
  } else {
    return DecodeRoot<T>(pBytes);
  }
}

}  // namespace vyk::quillon
