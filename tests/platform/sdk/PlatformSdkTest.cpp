// The account platform stand-in: answers in request order, never inside the request, from the
// script current at the request; answering by itself on the engine's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/ScriptedTolvManager.h"

namespace vyk::sdk {
namespace {

TEST(ScriptedTolvManagerTest, AnswersLaterInRequestOrderFromTheScriptOfTheRequest) {
  ScriptedTolvManager tolv;
  std::vector<std::string> log;
  tolv.GetAppConfig([&](const TolvAppConfigData&) { log.push_back("config"); },
                    [&](const std::string& pMessage) { log.push_back("config failed: " + pMessage); });
  TolvLoginData account;
  account.VykId = 9;
  tolv.SetLogin(account);
  tolv.TolvLogin(SocialAccountTypes::Auto, false,
                 [&](const TolvLoginData& pData) { log.push_back("login " + std::to_string(pData.VykId)); },
                 [&](const std::string& pMessage) { log.push_back("login failed: " + pMessage); });
  // A later script does not change the answer of a request already made.
  tolv.SetLoginFailure("banned");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tolv.Pump(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"config failed: No platform configuration", "login 9"}));
  EXPECT_EQ(tolv.Pump(), 0);
}

TEST(ScriptedTolvManagerTest, AnswersOnTheEnginesFramesOnceAskedTo) {
  auto tolv = std::make_shared<ScriptedTolvManager>();
  EXPECT_FALSE(tolv->AnswerEachFrame());  // no engine yet
  engine::Engine engine;
  ASSERT_TRUE(tolv->AnswerEachFrame());
  ASSERT_TRUE(tolv->AnswerEachFrame());  // made once
  int answers = 0;
  tolv->GetAppConfig([&](const TolvAppConfigData&) { ++answers; }, [&](const std::string&) { ++answers; });
  EXPECT_EQ(answers, 0);
  engine.Step(1.0f / 30);  // the pump starts
  engine.Step(1.0f / 30);
  EXPECT_EQ(answers, 1);
  // A manager gone before the engine leaves the pump idle.
  tolv.reset();
  engine.Step(1.0f / 30);
}

}  // namespace
}  // namespace vyk::sdk
