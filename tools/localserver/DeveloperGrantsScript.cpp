/*
 * Checks each grant request as a whole before it records anything, so a refused request leaves the
 * totals and the inventory as they were. Item and gear grants are kept in shared totals that the
 * getters read under the same lock; resource grants are only echoed and passed on. SetInventory
 * has to be called before Install, because the handlers capture the inventory pointer as it is at
 * that moment.
 */
#include "tools/localserver/DeveloperGrantsScript.h"

#include <climits>

#include <string>
#include <vector>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

std::vector<ScriptedAction> Reply(Json pBody) { return {ScriptedAction::Reply(std::move(pBody))}; }

std::vector<ScriptedAction> BadRequest(const char* pClass) {
  return Reply({{"$type", Tag("ErrorNetResponse")},
                {"errorCode", DeveloperGrantsScript::BAD_REQUEST_CODE},
                {"errorMsg", "BAD_REQUEST"},
                {"clazz", pClass}});
}

// An integer map key written as JSON text ("7").
bool ParseKey(const std::string& pText, int32_t& pValue) {
  // The stoll call throws on text without a number or beyond 64 bits, which the catch turns into
  // false. It also stops at the first odd character, so the used count is compared with the
  // length: "7x" uses 1 of 2 and is refused. On failure pValue is left untouched.
  try {
    size_t used = 0;
    const long long value = std::stoll(pText, &used);
    if (used != pText.size() || value < INT32_MIN || value > INT32_MAX) return false;
    pValue = static_cast<int32_t>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<int32_t> DeveloperGrantsScript::AddedGear() const {
  std::lock_guard<std::mutex> guard(totals->lock);
  return totals->gear;
}

// Looks up with find so that asking about an obtainable never given adds no empty entry; the
// answer is then 0.
int64_t DeveloperGrantsScript::GivenItems(int32_t pType, int32_t pSubType) const {
  std::lock_guard<std::mutex> guard(totals->lock);
  auto type = totals->items.find(pType);
  if (type == totals->items.end()) return 0;
  auto sub = type->second.find(pSubType);
  return sub == type->second.end() ? 0 : sub->second;
}

void DeveloperGrantsScript::Install(GameProtocol& pProtocol) {
  const auto held = inventory;
  pProtocol.SetHandler("DebugGrantResourcesNetRequest", [held](const Json& pRequest) {
    if (!pRequest.is_object() || !pRequest.contains("resources") || !pRequest["resources"].is_array()) {
      return BadRequest("DebugGrantResourcesNetRequest");
    }
    // Collected in full before the inventory is called, so one bad entry, even the last, means
    // nothing is granted.
    std::vector<ScriptedHolding> goods;
    for (const auto& entry : pRequest["resources"]) {
      if (!entry.is_object() || !entry.contains("amount") || !entry["amount"].is_number_integer() ||
          !entry.contains("resourceType") || !entry["resourceType"].is_number_integer()) {
        return BadRequest("DebugGrantResourcesNetRequest");
      }
      // Resources are obtainables of type 1.
      goods.push_back(ScriptedHolding{1, entry["resourceType"].get<int32_t>(), entry["amount"].get<int64_t>(), 0.0F});
    }
    auto actions = Reply({{"$type", Tag("DebugGrantResourcesNetResponse")}, {"resources", pRequest["resources"]}});
    // The push goes after the reply in the list. Both the pointer and the function inside it may
    // be empty, and then the reply goes out alone.
    if (held && *held) actions.push_back(ScriptedAction::Push((*held)(goods)));
    return actions;
  });
  auto shared = totals;
  pProtocol.SetHandler("DebugGiveItemsNetRequest", [shared, held](const Json& pRequest) {
    if (!pRequest.is_object() || !pRequest.contains("giveItems") || !pRequest["giveItems"].is_object()) {
      return BadRequest("DebugGiveItemsNetRequest");
    }
    // Held to the end of the handler, the inventory callback included, so that callback must not
    // call GivenItems or AddedGear on this script: the mutex is not recursive.
    std::lock_guard<std::mutex> guard(shared->lock);
    std::map<int32_t, std::map<int32_t, int64_t>> added;
    for (auto type = pRequest["giveItems"].begin(); type != pRequest["giveItems"].end(); ++type) {
      int32_t typeId = 0;
      if (!ParseKey(type.key(), typeId) || !type.value().is_object()) return BadRequest("DebugGiveItemsNetRequest");
      for (auto sub = type.value().begin(); sub != type.value().end(); ++sub) {
        int32_t subId = 0;
        if (!ParseKey(sub.key(), subId) || !sub.value().is_number_integer()) return BadRequest("DebugGiveItemsNetRequest");
        // Added up rather than assigned, since different texts can parse to one number: "7" and
        // "07" both land on 7.
        added[typeId][subId] += sub.value().get<int64_t>();
      }
    }
    std::vector<ScriptedHolding> goods;
    for (const auto& [type, subs] : added) {
      for (const auto& [sub, amount] : subs) {
        shared->items[type][sub] += amount;
        goods.push_back(ScriptedHolding{type, sub, amount, 0.0F});
      }
    }
    // The answer carries the totals of all grants so far, while goods holds only this one: after
    // giving 5 and then 3 of an item, the second answer says 8 and the inventory receives 3.
    Json userItems = Json::object();
    for (const auto& [type, subs] : shared->items) {
      Json byType = Json::object();
      for (const auto& [sub, amount] : subs) byType[std::to_string(sub)] = amount;
      userItems[std::to_string(type)] = byType;
    }
    auto actions = Reply({{"$type", Tag("DebugGiveItemsNetResponse")}, {"userItems", userItems}});
    if (held && *held) actions.push_back(ScriptedAction::Push((*held)(goods)));
    return actions;
  });
  pProtocol.SetHandler("DebugAddGearNetRequest", [shared](const Json& pRequest) {
    // Gear table ids are positive.
    if (!pRequest.is_object() || !pRequest.contains("gearId") || !pRequest["gearId"].is_number_integer() ||
        pRequest["gearId"].get<int64_t>() <= 0 || pRequest["gearId"].get<int64_t>() > INT32_MAX) {
      return BadRequest("DebugAddGearNetRequest");
    }
    std::lock_guard<std::mutex> guard(shared->lock);
    // The same id may be added repeatedly and is listed each time. The range check above was made
    // on 64 bits, so this narrower read keeps the value.
    shared->gear.push_back(pRequest["gearId"].get<int32_t>());
    return Reply({{"$type", Tag("SuccessNetResponse")}});
  });
}

}  // namespace vyk::localserver
