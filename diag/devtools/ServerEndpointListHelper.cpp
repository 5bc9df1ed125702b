/*
 * Fetches a monitoring server's target list and turns it into endpoint entries. RetrieveEndpoints
 * hands back a Request that owns the transfer and the callback; the caller keeps it and polls it
 * until it returns true. Poll passes a finished body through ParseTargets, which builds each entry
 * with MakeEntry. A failed transfer and an unusable body both reach the callback as no list, while
 * a valid reply without targets gives an empty one.
 */
#include "diag/devtools/ServerEndpointListHelper.h"

#if defined(VYK_DEBUG)

#include <nlohmann/json.hpp>

#include "core/BoundedJson.h"
#include "core/Utf16.h"
#include "net/startup/HttpRequest.h"

namespace vyk::quillon::debug {

ServerEndpointListHelper::Request::Request(std::unique_ptr<library::HttpRequest> pRequest, Callback pCallback)
    : request(std::move(pRequest)), callback(std::move(pCallback)) {}

// Defined here because the header only declares HttpRequest, and unique_ptr needs the complete
// type to delete it.
ServerEndpointListHelper::Request::~Request() = default;

bool ServerEndpointListHelper::Request::Poll() {
  if (called) return true;
  if (!request->IsDone()) return false;
  // Set before the callback runs, so a Poll made from inside it returns at once and cannot call it
  // a second time.
  called = true;
  std::optional<Entries> entries;
  if (!request->Failed()) entries = ParseTargets(request->Body());
  if (callback) callback(std::move(entries));
  return true;
}

std::unique_ptr<ServerEndpointListHelper::Request> ServerEndpointListHelper::RetrieveEndpoints(
    const std::string& pMonitorBaseAddress, Callback pCallback) {
  library::HttpRequest::Options options;
  options.maxBodyBytes = 1024 * 1024;
  auto request = std::make_unique<library::HttpRequest>(pMonitorBaseAddress + TARGETS_PATH, options);
  return std::make_unique<Request>(std::move(request), std::move(pCallback));
}

library::ValueDictionary ServerEndpointListHelper::MakeEntry(std::optional<std::string> pName, std::string pUrl,
                                                             int32_t pPort, bool pHealth) {
  library::ValueDictionary entry;
  // The key is present even without a name; it then holds a default-made Value.
  entry.insert_or_assign("name", pName ? library::Value(*pName) : library::Value());
  entry.insert_or_assign("url", library::Value(std::move(pUrl)));
  entry.insert_or_assign("port", library::Value(pPort));
  entry.insert_or_assign("health", library::Value(pHealth));
  return entry;
}

std::optional<ServerEndpointListHelper::Entries> ServerEndpointListHelper::ParseTargets(std::string_view pBody) {
  // Bytes that are not UTF-8 read as U+FFFD, as a text decoder does, so one odd byte in a label
  // does not lose the whole list.
  const std::string body = library::FromUtf16(library::ToUtf16(pBody.substr(0, MAX_BODY_BYTES)));
  nlohmann::json json;
  try {
    json = library::BoundedJson::Parse<nlohmann::json>(body);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!json.is_object()) return std::nullopt;
  const auto data = json.find("data");
  if (data == json.end() || !data->is_object()) return std::nullopt;
  const auto targets = data->find("activeTargets");
  if (targets == data->end() || !targets->is_array()) return std::nullopt;
  Entries entries;
  for (const auto& target : *targets) {
    // A break, not a continue: with a malformed third target, the first two entries are returned
    // and later targets are not looked at.
    if (!target.is_object()) break;
    const auto labels = target.find("labels");
    const auto health = target.find("health");
    if (labels == target.end() || !labels->is_object() || health == target.end()) break;
    const auto instance = labels->find("instance");
    if (instance == labels->end() || !instance->is_string()) break;
    std::optional<std::string> name;
    // A missing group, or one that is not a string, only leaves the name empty; the target is
    // still listed.
    if (const auto group = labels->find("group"); group != labels->end() && group->is_string()) name = group->get<std::string>();
    const std::string& address = instance->get_ref<const std::string&>();
    // "game-1:9100" gives the url "game-1"; the port in the label is dropped for GAME_SERVER_PORT.
    // Without a colon, find returns npos and substr keeps the whole label. A health value that is
    // not a string counts as false.
    entries.push_back(MakeEntry(std::move(name), address.substr(0, address.find(':')), GAME_SERVER_PORT,
                                health->is_string() && health->get_ref<const std::string&>() == "up"));
  }
  return entries;
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
