/*
 * Answers the idle march requests from one atomic start time, where 0 means no march is out.
 * Install wraps each handler in a check of the failing set, so a failing class never reaches the
 * code that changes the start. The handlers share ownership of options and state and so do not
 * need the script object to stay alive.
 */
#include "tools/localserver/IdleMarchScript.h"

#include <chrono>
#include <utility>
#include <vector>

namespace vyk::localserver {

namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<ScriptedAction> One(Json pMessage) { return {ScriptedAction::Reply(std::move(pMessage))}; }

}  // namespace

IdleMarchScript::IdleMarchScript(IdleMarchOptions pOptions)
    : options(std::make_shared<const IdleMarchOptions>(std::move(pOptions))) {
  // A negative start counts as no march out.
  state->startedAt = options->startedAt > 0 ? options->startedAt : 0;
}

Json IdleMarchScript::Reward(int32_t pType, int32_t pSubType, int64_t pAmount) {
  return {{"Type", pType}, {"SubType", pSubType}, {"Amount", pAmount}};
}

void IdleMarchScript::Install(GameProtocol& pProtocol) const {
  const auto o = options;
  const auto s = state;
  const auto handle = [&pProtocol, o](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetHandler(pClass, [o, pClass, pHandler = std::move(pHandler)](const Json& pRequest) {
      if (o->failing.count(pClass) > 0) {
        return One({{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "SCRIPTED_FAILURE"}, {"clazz", pClass}});
      }
      return pHandler(pRequest);
    });
  };
  const auto status = [s] {
    return One({{"$type", Tag("GetIdleMarchStatusNetResponse")}, {"status", {{"startedAt", s->startedAt.load()}}}});
  };
  handle("GetIdleMarchStatusNetRequest", [status](const Json&) { return status(); });
  handle("StartIdleMarchNetRequest", [s, status](const Json&) {
    int64_t none = 0;
    // Stores the time only if the start is still 0. With 5000 stored the exchange fails, and the
    // status below reports 5000.
    s->startedAt.compare_exchange_strong(none, NowMs());
    return status();
  });
  handle("EndIdleMarchNetRequest", [o, s](const Json&) {
    // Reading and clearing are one step, so a second end request sees 0 and gets an empty list.
    const bool wasOut = s->startedAt.exchange(0) > 0;
    return One({{"$type", Tag("EndIdleMarchNetResponse")}, {"Rewards", wasOut ? o->rewards : Json::array()}});
  });
}

}  // namespace vyk::localserver
