#pragma once
// Records of the server key-value storage family. Unlike the document records
// they keep no unknown fields (a reader skips them) and every field is a plain
// optional text: written when present, "" included.

#include <optional>
#include <string>

namespace vyk::quillon::network::servermessages::protobuf::kvs {

// Base of the storage records that hold one JSON text (the user's social
// accounts derive from it). Only derived records are ever created, so the
// constructor is protected; the codec cannot make a bare JsonDataStorage.
struct JsonDataStorage {
  std::optional<std::string> json;  // field 1
  bool operator==(const JsonDataStorage&) const = default;

 protected:
  JsonDataStorage() = default;
};

// A two-text record the codec knows; nothing else in the client uses it.
struct Test {
  std::optional<std::string> query;       // field 1
  std::optional<std::string> testString;  // field 2
  bool operator==(const Test&) const = default;
};

}  // namespace vyk::quillon::network::servermessages::protobuf::kvs
