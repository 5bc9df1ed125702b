#pragma once
// The local report store's JSON form of a BattleReport: the message vocabulary's own wire form
// (members with a lower-case first letter, unknown members ignored, absent ones zero or null),
// so a stored row reads back exactly as the server's record does.

#include <nlohmann/json.hpp>

#include <string>

#include "core/JsonSettings.h"
#include "net/JsonContract.h"
#include "net/JsonWriter.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon::network::servermessages {

inline void WriteJson(const library::JsonContext&, nlohmann::ordered_json& pOut, const BattleReport& pReport) {
  std::string text;
  JsonWriter writer(text);
  JsonTraits<BattleReport>::Write(pReport, writer);
  pOut = nlohmann::ordered_json::parse(text);
}

inline void ReadJson(const library::JsonContext&, const nlohmann::ordered_json& pIn, BattleReport& pReport) {
  JsonTraits<BattleReport>::Read(pIn, pReport);
}

}  // namespace vyk::quillon::network::servermessages
