// The local server's idle march: the status it answers follows the starts and ends it was sent, a
// second start keeps the first start's time, an end with no march out brings nothing home, and a
// class switched to failing is refused without changing what the server holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/IdleMarchScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// The class name lies between the last dot before the comma and the comma itself. Searching back
// from the comma keeps dots in the assembly name out of it: "VYK.Net.ErrorNetResponse,
// VYK.Messages" has its dot at 7 and comma at 24, giving the 16 characters of ErrorNetResponse.
// Without a dot, npos + 1 wraps to 0 and the name starts at the beginning.
std::string ClassOf(const ScriptedAction& pAction) {
  const std::string type = pAction.message.value("$type", std::string());
  const size_t dot = type.rfind('.', type.find(','));
  return type.substr(dot + 1, type.find(',') - dot - 1);
}

// The one reply of a request.
Json Ask(GameProtocol& pProtocol, const std::string& pClass) {
  // The handler is called directly with an empty request, with no connection or framing involved.
  // EXPECT does not stop the test, so a missing handler or an empty answer is guarded against and
  // gives a null Json.
  const auto handler = pProtocol.FindHandler(pClass);
  EXPECT_TRUE(handler) << pClass;
  const std::vector<ScriptedAction> actions = handler ? handler(Json::object()) : std::vector<ScriptedAction>{};
  EXPECT_EQ(actions.size(), 1U) << pClass;
  if (actions.empty()) return Json();
  EXPECT_EQ(actions.front().kind, ScriptedAction::Kind::Reply) << pClass;
  Json reply = actions.front().message;
  reply["class"] = ClassOf(actions.front());
  return reply;
}

int64_t StartedAt(GameProtocol& pProtocol) {
  const Json status = Ask(pProtocol, "GetIdleMarchStatusNetRequest");
  EXPECT_EQ(status["class"], "GetIdleMarchStatusNetResponse");
  // The fallback is -1 because 0 is a real answer, meaning that no march is out.
  return status["status"].value("startedAt", int64_t{-1});
}

// Wall-clock milliseconds since the epoch, the scale on which a started march reports its time.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(IdleMarchScript, TheStatusFollowsTheStartAndTheEndAndOnlyAMarchOutBringsItsRewardsHome) {
  IdleMarchOptions options;
  options.rewards = Json::array({IdleMarchScript::Reward(1, 4, 50)});
  GameProtocol protocol;
  IdleMarchScript script(options);
  script.Install(protocol);
  EXPECT_EQ(StartedAt(protocol), 0) << "none out at the start";

  const Json ended = Ask(protocol, "EndIdleMarchNetRequest");
  EXPECT_EQ(ended["class"], "EndIdleMarchNetResponse");
  EXPECT_EQ(ended["Rewards"], Json::array()) << "nothing comes home while none is out";

  // The start time is taken inside the server, so the test can only bracket it between two
  // readings of the same clock.
  const int64_t before = NowMs();
  const Json started = Ask(protocol, "StartIdleMarchNetRequest");
  const int64_t after = NowMs();
  const int64_t start = started["status"].value("startedAt", int64_t{0});
  EXPECT_GE(start, before);
  EXPECT_LE(start, after);
  EXPECT_EQ(StartedAt(protocol), start);
  // The script object and the installed handlers must see the same state.
  EXPECT_EQ(script.StartedAt(), start);
  EXPECT_EQ(Ask(protocol, "StartIdleMarchNetRequest")["status"]["startedAt"], start) << "a second start keeps the first";

  const Json home = Ask(protocol, "EndIdleMarchNetRequest");
  EXPECT_EQ(home["Rewards"], Json::parse(R"([{"Type":1,"SubType":4,"Amount":50}])"));
  EXPECT_EQ(StartedAt(protocol), 0);
  EXPECT_EQ(Ask(protocol, "EndIdleMarchNetRequest")["Rewards"], Json::array()) << "brought home once";
}

TEST(IdleMarchScript, AFailingClassIsRefusedAndChangesNothing) {
  for (const char* failing : {"StartIdleMarchNetRequest", "EndIdleMarchNetRequest"}) {
    SCOPED_TRACE(failing);
    IdleMarchOptions options;
    // The march is already out, so an end that went through despite the refusal would show as 0
    // below.
    options.startedAt = 1000;
    options.rewards = Json::array({IdleMarchScript::Reward(1, 4, 50)});
    options.failing = {failing};
    GameProtocol protocol;
    // The script is a temporary that is gone after this statement, so the handlers must keep their
    // state alive themselves.
    IdleMarchScript(options).Install(protocol);
    const Json refused = Ask(protocol, failing);
    EXPECT_EQ(refused["class"], "ErrorNetResponse");
    EXPECT_EQ(refused["errorCode"], IdleMarchScript::ERROR_CODE);
    EXPECT_EQ(StartedAt(protocol), 1000) << "the march out stays out";
  }
}

}  // namespace
}  // namespace vyk::localserver
