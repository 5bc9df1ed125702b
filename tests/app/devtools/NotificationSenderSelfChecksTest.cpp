#include "app/devtools/NotificationSenderSelfChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/runtime/EngineHeartbeat.h"
#include "app/devtools/NotificationCenterBloatTest.h"
#include "core/SceneCheckRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::library::tests {
namespace {

constexpr float FRAME = 1.0f / 30;
using Keys = NotificationSenderTestKeys;

class NotificationSenderSelfChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneCheckRunner::Reset();
    setup = engine::GameObject::Create("Setup");
    setup->AddComponent<NotificationSenderTestSetup>();
  }
  void TearDown() override {
    NotificationCenter::Destroy();
    SceneCheckRunner::Reset();
  }

  // A sender on an inactive object (its settings are in place before it wakes).
  NotificationSender* AddSender(engine::GameObject* pObject, const NotificationKeyBase& pKey,
                                NotificationSender::Moment pMoment, NotificationSender::Parameter pParameter) {
    auto* sender = pObject->AddComponent<NotificationSender>();
    sender->notificationToSend = pKey.OriginalValue();
    sender->moment = pMoment;
    sender->parameter = pParameter;
    return sender;
  }
  static engine::GameObject* Inactive(const char* pName) {
    auto* object = engine::GameObject::Create(pName);
    object->SetActive(false);
    return object;
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(FRAME);
  }

  engine::Engine engine;
  engine::GameObject* setup = nullptr;
};

TEST_F(NotificationSenderSelfChecksTest, SetupMakesTheBusAndDestroysOnlyItsOwn) {
  ASSERT_NE(NotificationCenter::Instance(), nullptr);
  ASSERT_NE(setup->GetComponent<EngineHeartbeat>(), nullptr);
  engine::DestroyImmediate(setup);
  EXPECT_EQ(NotificationCenter::Instance(), nullptr);

  // A bus that was already there is left to its owner.
  library::testing::ManualHeartbeat heartbeat;
  NotificationCenter::Create(&heartbeat);
  auto existing = NotificationCenter::Instance();
  auto* second = engine::GameObject::Create("Setup2");
  second->AddComponent<NotificationSenderTestSetup>();
  engine::DestroyImmediate(second);
  EXPECT_EQ(NotificationCenter::Instance(), existing);
  NotificationCenter::Destroy();  // before the local heartbeat goes
}

TEST_F(NotificationSenderSelfChecksTest, StartAndUpdateChecksPassOnTheirMoments) {
  auto* check = Inactive("Checks");
  check->AddComponent<NotificationSenderTestSendingOnStart>();
  check->AddComponent<NotificationSenderTestSendingSceneObjectOnUpdate>();
  AddSender(check, Keys::KEY_NO_PARAMETER, NotificationSender::Moment::Start, NotificationSender::Parameter::None);
  AddSender(check, Keys::KEY_SCENEOBJECT_PARAMETER, NotificationSender::Moment::UpdateCount,
            NotificationSender::Parameter::SceneObject)
      ->frameCount = 2;
  check->SetActive(true);
  Frames(1);
  EXPECT_TRUE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingOnStart::CHECK_NAME));
  EXPECT_FALSE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingSceneObjectOnUpdate::CHECK_NAME));
  Frames(3);
  EXPECT_TRUE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingSceneObjectOnUpdate::CHECK_NAME));
  EXPECT_EQ(SceneCheckRunner::Passes().size(), 2u);  // single-shot listeners
}

TEST_F(NotificationSenderSelfChecksTest, SceneObjectOfAnotherObjectDoesNotPass) {
  auto* check = Inactive("Check");
  check->AddComponent<NotificationSenderTestSendingSceneObjectOnUpdate>();
  auto* other = Inactive("Other");
  AddSender(other, Keys::KEY_SCENEOBJECT_PARAMETER, NotificationSender::Moment::Start,
            NotificationSender::Parameter::SceneObject);
  check->SetActive(true);
  other->SetActive(true);
  Frames(2);
  EXPECT_TRUE(SceneCheckRunner::Passes().empty());
}

TEST_F(NotificationSenderSelfChecksTest, IntegerCheckEnablesItsTargetAfterADelay) {
  auto* target = Inactive("Target");
  auto* sender =
      AddSender(target, Keys::KEY_INTEGER_PARAMETER, NotificationSender::Moment::WhenEnabled, NotificationSender::Parameter::Integer);
  sender->intParameter = 33;
  auto* checkObject = Inactive("Check");
  auto* check = checkObject->AddComponent<NotificationSenderTestSendingIntegerWhenEnabled>();
  check->sceneObjectToEnable = target;
  checkObject->SetActive(true);

  Frames(2);  // under 0.1 s
  EXPECT_FALSE(target->activeSelf());
  Frames(3);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingIntegerWhenEnabled::CHECK_NAME));
}

TEST_F(NotificationSenderSelfChecksTest, IntegerCheckFailsOnAnotherValue) {
  auto* target = Inactive("Target");
  AddSender(target, Keys::KEY_INTEGER_PARAMETER, NotificationSender::Moment::WhenEnabled, NotificationSender::Parameter::Integer)
      ->intParameter = 34;
  auto* checkObject = Inactive("Check");
  checkObject->AddComponent<NotificationSenderTestSendingIntegerWhenEnabled>()->sceneObjectToEnable = target;
  checkObject->SetActive(true);
  Frames(6);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(SceneCheckRunner::Passes().empty());
}

TEST_F(NotificationSenderSelfChecksTest, TransformCheckDisablesItsTarget) {
  auto* target = Inactive("Target");
  AddSender(target, Keys::KEY_TRANSFORM_PARAMETER, NotificationSender::Moment::WhenDisabled,
            NotificationSender::Parameter::Transform);
  target->SetActive(true);
  auto* checkObject = Inactive("Check");
  auto* check = checkObject->AddComponent<NotificationSenderTestSendingTransformWhenDisabled>();
  check->sceneObjectToEnable = target;
  check->transformToReceive = target->transform();
  checkObject->SetActive(true);
  Frames(6);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_TRUE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingTransformWhenDisabled::CHECK_NAME));
}

TEST_F(NotificationSenderSelfChecksTest, DestroyedCheckIsNotCalled) {
  auto* checkObject = Inactive("Check");
  checkObject->AddComponent<NotificationSenderTestSendingOnStart>();
  checkObject->SetActive(true);
  engine::DestroyImmediate(checkObject);
  NotificationCenter::Instance()->Notify(Keys::KEY_NO_PARAMETER);
  EXPECT_TRUE(SceneCheckRunner::Passes().empty());
}

class NotificationCenterBloatTestTest : public ::testing::Test {
 protected:
  void TearDown() override {
    NotificationCenter::Destroy();
    std::filesystem::remove_all(root);
  }
  engine::Engine engine;
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("vyk_bloat_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "_" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
};

TEST_F(NotificationCenterBloatTestTest, ShowsRegisteredThenNotifiedOnce) {
  auto* object = engine::GameObject::Create("Bloat");
  object->SetActive(false);
  auto* text = object->AddComponent<engine::Text>();
  auto* bloat = object->AddComponent<NotificationCenterBloatTest>();
  bloat->screenText = text;
  int touches = 0;
  bool dKey = false;
  bloat->touchCount = [&] { return touches; };
  bloat->keyDownD = [&] { return dKey; };
  object->SetActive(true);
  engine.Step(FRAME);
  EXPECT_NE(NotificationCenter::Instance(), nullptr);
  EXPECT_EQ(text->text(), "Notifications Registered!");

  touches = 2;  // two touches are not enough
  engine.Step(FRAME);
  EXPECT_FALSE(bloat->wasNotified);
  touches = 3;
  engine.Step(FRAME);
  EXPECT_TRUE(bloat->wasNotified);
  EXPECT_EQ(text->text(), "Notified!");

  text->SetText("later");
  dKey = true;
  engine.Step(FRAME);
  EXPECT_EQ(text->text(), "later");  // only the first time
}

TEST_F(NotificationCenterBloatTestTest, GeneratedFileNameGuardAndFrame) {
  EXPECT_EQ(NotificationCenterBloatTest::GuardLine(BloatDataSubtype::Struct, 12, BloatKeyType::NewKey, false),
            "#if BLOATC_12_NEWKEY_STRUCT\n");
  EXPECT_EQ(NotificationCenterBloatTest::GuardLine(BloatDataSubtype::System, 3, BloatKeyType::String, true),
            "#if BLOAT_3_STRING_SYSTEM\n");

  ASSERT_TRUE(NotificationCenterBloatTest::GenerateFile(BloatDataSubtype::Class, 2, BloatKeyType::String, false, root));
  const auto file = root / "Assets/Scripts/Test/Notifications/BloatTestNotificationsC_2_string_class.h";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  EXPECT_EQ(text.rfind("#if BLOATC_2_STRING_CLASS\n#include \"platform/engine/EngineLog.h\"\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 12), "\t};\n}\n#endif") << "the generated text ends without a line break";

  // Writing again replaces the file.
  ASSERT_TRUE(NotificationCenterBloatTest::GenerateFile(BloatDataSubtype::Class, 2, BloatKeyType::String, false, root));
  std::ifstream again(file, std::ios::binary);
  std::stringstream second;
  second << again.rdbuf();
  EXPECT_EQ(second.str(), text);

  ASSERT_TRUE(NotificationCenterBloatTest::GenerateFile(BloatDataSubtype::Struct, 1, BloatKeyType::NewKey, true, root));
  EXPECT_TRUE(std::filesystem::exists(root / "Assets/Scripts/Test/Notifications/BloatTestNotifications_1_newkey_struct.h"));
}

TEST_F(NotificationCenterBloatTestTest, UnwritableFolderReportsFailure) {
  std::filesystem::create_directories(root);
  std::ofstream(root / "Assets") << "a file where the folder should be";
  EXPECT_FALSE(NotificationCenterBloatTest::GenerateFile(BloatDataSubtype::Class, 1, BloatKeyType::String, true, root));
}


// The self-check objects can be copied: a copied check with its target switches the copy of
// the target and passes on the copy's notification; the copied setup makes no second bus.
TEST_F(NotificationSenderSelfChecksTest, CopiedChecksActOnTheirCopiedParts) {
  auto* scene = Inactive("CheckScene");
  auto* target = engine::GameObject::Create("Target");
  target->transform()->SetParent(scene->transform(), false);
  AddSender(target, Keys::KEY_TRANSFORM_PARAMETER, NotificationSender::Moment::WhenDisabled,
            NotificationSender::Parameter::Transform);
  auto* check = scene->AddComponent<NotificationSenderTestSendingTransformWhenDisabled>();
  check->sceneObjectToEnable = target;
  check->transformToReceive = target->transform();
  scene->AddComponent<NotificationSenderTestSendingOnStart>();
  scene->AddComponent<NotificationSenderTestSendingSceneObjectOnUpdate>();
  scene->AddComponent<NotificationSenderTestSendingIntegerWhenEnabled>()->valueToReceive = 12;
  auto bus = NotificationCenter::Instance();
  auto* setupTemplate = Inactive("SetupTemplate");
  setupTemplate->AddComponent<NotificationSenderTestSetup>();
  auto* setupCopy = engine::Instantiate(setupTemplate);
  ASSERT_NE(setupCopy, nullptr) << "the setup can be copied";
  setupCopy->SetActive(true);
  EXPECT_EQ(NotificationCenter::Instance(), bus) << "the copy keeps the bus it found";

  engine::GameObject* copy = engine::Instantiate(scene);
  ASSERT_NE(copy, nullptr) << "a scene of checks can be copied";
  engine::GameObject* copiedTarget = copy->transform()->Find("Target")->gameObject();
  auto* copiedCheck = copy->GetComponent<NotificationSenderTestSendingTransformWhenDisabled>();
  EXPECT_EQ(copiedCheck->sceneObjectToEnable.Get(), copiedTarget);
  EXPECT_EQ(copiedCheck->transformToReceive.Get(), copiedTarget->transform());
  EXPECT_EQ(copy->GetComponent<NotificationSenderTestSendingIntegerWhenEnabled>()->valueToReceive, 12);
  copy->SetActive(true);
  Frames(6);
  EXPECT_FALSE(copiedTarget->activeSelf()) << "the copy switched its own target off";
  EXPECT_TRUE(target->activeSelf()) << "the template's target is left alone";
  EXPECT_TRUE(SceneCheckRunner::HasPassed(NotificationSenderTestSendingTransformWhenDisabled::CHECK_NAME));
  engine::DestroyImmediate(setupCopy);
  EXPECT_EQ(NotificationCenter::Instance(), bus) << "a copy that made no bus destroys none";
}


TEST_F(NotificationCenterBloatTestTest, ACopyShowsOnItsOwnLabel) {
  auto* object = engine::GameObject::Create("Bloat");
  object->SetActive(false);
  auto* label = engine::GameObject::Create("Label");
  label->transform()->SetParent(object->transform(), false);
  auto* text = label->AddComponent<engine::Text>();
  auto* bloat = object->AddComponent<NotificationCenterBloatTest>();
  bloat->screenText = text;
  engine::GameObject* copy = engine::Instantiate(object);
  ASSERT_NE(copy, nullptr) << "the stress scene's component can be copied";
  auto* copiedText = copy->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(copy->GetComponent<NotificationCenterBloatTest>()->screenText.Get(), copiedText);
  copy->SetActive(true);
  engine.Step(FRAME);
  EXPECT_EQ(copiedText->text(), "Notifications Registered!");
  EXPECT_EQ(text->text(), "");
}

}  // namespace
}  // namespace vyk::library::tests
