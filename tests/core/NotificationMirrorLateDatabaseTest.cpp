// Typed notifications raised before the variable database exists, and the database arriving
// afterwards: the mirroring stops asking the loader while nothing has changed, and picks the
// database up whichever way it arrives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/NotificationCenter.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library {
namespace {

using testing::ManualHeartbeat;

constexpr const char* LATE_NAME = "VYK.Tests.LATE_CELL";

const std::string DOCUMENT = R"({
  "assets": [ { "name": "Cell", "type": "Int" }, { "name": "Params", "type": "NotificationCenterParameters" } ],
  "notificationKeyMapping": [ { "key": "VYK.Tests.LATE_CELL", "variables": [ "Cell", "Params" ] } ]
})";

class NotificationMirrorLateDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptableVariableDatabase::SetInstance(nullptr);
    ScriptableVariableDatabase::SetResourceLoader({});
    center = std::make_shared<NotificationCenter>(&heartbeat);
  }
  void TearDown() override {
    center->Dispose();
    ScriptableVariableDatabase::SetInstance(nullptr);
    ScriptableVariableDatabase::SetResourceLoader({});
  }

  // A loader that counts its calls and gives the document only while `available`.
  void InstallCountingLoader() {
    ScriptableVariableDatabase::SetResourceLoader([this](std::string_view pName) -> std::optional<std::string> {
      ++loaderCalls;
      if (pName != ScriptableVariableDatabase::PATH || !available) return std::nullopt;
      return document;
    });
  }
  // The value the held database's variable has (loading it if none is held).
  static std::optional<int32_t> MirroredCell() {
    int32_t value = 0;
    if (!ScriptableVariableDatabase::TryGetVariable<int32_t>(LATE_NAME, value)) return std::nullopt;
    return value;
  }

  ManualHeartbeat heartbeat;
  std::shared_ptr<NotificationCenter> center;
  const NotificationKey<int32_t> LATE = LATE_NAME;
  int loaderCalls = 0;
  bool available = false;
  std::string document = DOCUMENT;
};

TEST_F(NotificationMirrorLateDatabaseTest, LoaderThatFindsNothingIsNotAskedAgainByEachNotification) {
  InstallCountingLoader();
  center->Notify(LATE, 1);
  EXPECT_EQ(loaderCalls, 1);
  available = true;  // nothing tells the bus: the notifications do not look again
  for (int32_t i = 0; i < 5; ++i) center->Notify(LATE, 2);
  EXPECT_EQ(loaderCalls, 1);
  // A direct request always tries, and what it finds is what the notifications mirror into.
  ASSERT_NE(ScriptableVariableDatabase::Instance(), nullptr);
  EXPECT_EQ(loaderCalls, 2);
  center->Notify(LATE, 3);
  EXPECT_EQ(MirroredCell(), 3);
  EXPECT_EQ(loaderCalls, 2);
}

// Each way the database can arrive after notifications that found none.
TEST_F(NotificationMirrorLateDatabaseTest, DatabaseArrivingAfterTheFirstNotificationsGetsTheMirror) {
  struct Case {
    const char* name;
    // Makes the situation before the database arrives (a first notification has run).
    std::function<void()> before;
    std::function<void()> arrive;
  };
  const std::vector<Case> cases = {
      {"installed directly", [] {},
       [] { ScriptableVariableDatabase::SetInstance(ScriptableVariableDatabase::LoadFromJson(DOCUMENT)); }},
      {"a loader set where there was none", [] {},
       [this] {
         available = true;
         InstallCountingLoader();
       }},
      {"a loader replacing one that found nothing", [this] { InstallCountingLoader(); },
       [this] {
         available = true;
         InstallCountingLoader();
       }},
      {"a loader replacing one with a corrupt document",
       [this] {
         document = "{broken";
         available = true;
         InstallCountingLoader();
       },
       [this] {
         document = DOCUMENT;
         InstallCountingLoader();
       }},
      {"a look-up loading it through the same loader", [this] { InstallCountingLoader(); },
       [this] {
         available = true;
         EXPECT_EQ(MirroredCell(), 0);
       }},
      {"installed and forgotten, then loaded", [] { ScriptableVariableDatabase::SetInstance(nullptr); },
       [this] {
         available = true;
         InstallCountingLoader();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptableVariableDatabase::SetInstance(nullptr);
    ScriptableVariableDatabase::SetResourceLoader({});
    available = false;
    document = DOCUMENT;
    c.before();
    center->Notify(LATE, 4);
    center->Notify(LATE, 5);
    c.arrive();
    center->Notify(LATE, 6);
    EXPECT_EQ(MirroredCell(), 6);
    std::vector<std::shared_ptr<NotificationCenterParametersScriptableVariable>> params;
    ASSERT_TRUE(ScriptableVariableDatabase::TryGetVariables(LATE_NAME, params));
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0]->Value(), std::vector<Value>{Value(int32_t{6})});
  }
}

TEST_F(NotificationMirrorLateDatabaseTest, QueuedNotificationIsMirroredIntoADatabaseThatArrivedBeforeTheHeartbeat) {
  center->Notify(LATE, 1);  // finds no database
  std::thread([&] { center->Notify(LATE, 8); }).join();
  ASSERT_EQ(center->QueuedCount(), 1u);
  auto database = ScriptableVariableDatabase::LoadFromJson(DOCUMENT);
  ScriptableVariableDatabase::SetInstance(database);
  heartbeat.Beat();
  EXPECT_EQ(MirroredCell(), 8);
}

}  // namespace
}  // namespace vyk::library
