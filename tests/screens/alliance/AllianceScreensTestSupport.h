#pragma once
// The alliance windows over the real window stacks with the alliance service talking to the local
// server over a real socket: texts, languages, bad words, the name and tag patterns and banner
// rows of the tests' own, a recording prompt service and a stand-in profile window.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/services/IGamePrompts.h"
#include "core/BadWordFilter.h"
#include "core/BadWordsData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/text/GameText.h"
#include "net/QuillonServerConnection.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceManager.h"
#include "tests/app/NullGameData.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LoopbackTraffic.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/SocialScript.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon::gametest {

class AlliancePrompts final : public IGamePrompts {
 public:
  bool OpenPrompt(const std::string& pTitle, const std::string& pContent, std::vector<GamePromptButton> pButtons) override {
    titles.push_back(pTitle);
    contents.push_back(pContent);
    buttons.push_back(std::move(pButtons));
    return true;
  }
  // The player's answer to the latest prompt: its button of the type runs its action; false when
  // the prompt has no such button.
  bool Answer(GamePromptButtonType pType) {
    if (buttons.empty()) return false;
    for (const GamePromptButton& button : buttons.back()) {
      if (button.type != pType) continue;
      if (button.action) button.action();
      return true;
    }
    return false;
  }
  std::vector<std::string> titles;
  std::vector<std::string> contents;
  std::vector<std::vector<GamePromptButton>> buttons;
};

// Names of 3 to 20 letters or blanks, tags of 2 to 4 capitals; one banner row per layer.
class AllianceScreenGameData final : public testing::NullGameData {
 public:
  AllianceScreenGameData() {
    data::GameVariablesDataStorage variables;
    variables.Variables.insert_or_assign("validAllianceNameRegex", std::string("^[A-Za-z ]{3,20}$"));
    variables.Variables.insert_or_assign("validAllianceTagRegex", std::string("^[A-Z]{2,4}$"));
    gameVariables = std::make_shared<const GameVariablesGameData>(std::move(variables));
    data::AllianceGameDataStorage storage;
    storage.allianceBannerData = std::vector<data::AllianceBannerData>{
        {0x00000001, "fore"}, {0x00000100, "mid"}, {0x00010000, "back"}, {0x01000000, "flag"}};
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return gameVariables; }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const GameVariablesGameData> gameVariables;
  std::shared_ptr<const AllianceGameData> alliance;
};

// Stands in for the alliance profile window the creation and search windows open.
class ProfileStub final : public engine::Cloneable<ProfileStub, AshveldUI<AllianceProfileUIData>> {
 public:
  int64_t Shown() { return Data() ? Data()->AllianceID : -1; }
};

class AllianceScreensFixture : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    AllianceCompositeBannerWidget::ForgetLayerLists();
    AllianceWindowScenes::Register();
    engine::SceneManager::RegisterScene(AllianceProfileUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(AllianceProfileUIData::SCENE_NAME)->AddComponent<ProfileStub>();
    });
    GameText::UseLanguages(GameText::GameLanguageData::Create(
        R"({"LanguageData": [{"Symbol": "en", "Text": "English", "Image": "flag_en", "LanguageID": 1},
                             {"Symbol": "de", "Text": "Deutsch", "Image": "flag_de", "LanguageID": 2}]})"));
    testing::UseTexts({{"DIVIDE_SYMBOL", "{0}/{1}"},
                       {"ANY_TEXT", "Any"},
                       {"ALLIANCE_PUBLIC_TEXT", "Public"},
                       {"ALLIANCE_PRIVATE_TEXT", "Private"},
                       {"ALLIANCE_INVITATION_TEXT", "Invitation"},
                       {"ALLIANCE_TAG_CONTAINS_BAD_WORD_TITLE", "Bad word"},
                       {"ALLIANCE_CONTAINS_BAD_WORD_TEXT", "Choose another"},
                       {"ALLIANCE_TAG_ALREADY_TAKEN_TITLE", "Tag taken"},
                       {"ALLIANCE_TAG_ALREADY_TAKEN_TEXT", "Choose another tag"}});
    library::BadWordFilter::Initialize(library::BadWordsData("en", {{std::optional<std::string>("darn")}}).Serialize());
    if (!boundGameData) boundGameData = gameData;
    container.BindInstance<IGameData>(boundGameData);
    container.BindInstance<IGamePrompts>(prompts);
  }
  void TearDown() override {
    // The windows close while the services they follow are still there.
    for (const char* layer : {"HUD", "StackablePopup"}) Stack()->CloseAll(layer);
    Settle(3);
    if (connection) connection->Dispose();
    alliances.reset();
    connection.reset();
    if (server) server->Stop();
    library::BadWordFilter::Clear();
    AllianceCompositeBannerWidget::ForgetLayerLists();
    engine::Resources::ClearTemplates();  // the alliance contents' templates
    GameWindowFixture::TearDown();
  }
  // The local server with the social script, the connection to it and the alliance service.
  void StartServer(localserver::SocialOptions pOptions) {
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    StartServerWith([this](localserver::GameProtocol& pProtocol) {
      playerState.Install(pProtocol);  // the connection's pings among others
      script->Install(pProtocol);
    });
  }
  // The same with the server's handlers installed by pInstall (the sample world, say).
  void StartServerWith(const std::function<void(localserver::GameProtocol&)>& pInstall) {
    pInstall(protocol);
    localserver::LocalServerOptions options;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    std::shared_ptr<library::ITime> engineTime(&library::Time::Default(), [](library::ITime*) {});
    connection = std::make_shared<network::QuillonServerConnection>(h.mainLoop, nullptr, engineTime, clock);
    traffic = std::make_unique<testsupport::LoopbackTraffic>(protocol, *connection);
    connection->SubscribeConnected(network::IQuillonServerConnection::EventDelegate([this] { connected = true; }));
    connection->Connect("127.0.0.1", server->TcpPort());
    ASSERT_TRUE(Pump([this] { return connected; }));
    alliances = std::make_shared<AllianceManager>(connection, h.dataCenter, h.bus, nullptr, nullptr, boundGameData,
                                                  h.taskRunner, allianceConditions, allianceTime);
    container.BindInstance<AllianceManager>(alliances);
    allianceStartup = h.mainLoop->StartRoutine(alliances->InitializeManager());
    ASSERT_TRUE(Pump([this] { return alliances->IsInitialized(); }));
  }
  // Frames with the traffic in flight settled first, until the condition holds.
  // The socket threads get a slice between frames (a yield, never a sleep).
  bool Pump(const std::function<bool()>& pDone, int pMaxFrames = 600) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
      if (traffic) traffic->Settle();
      clock->AdvanceSeconds(0.1F);
      h.Frame();
      if (pDone()) return true;
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    return pDone();
  }
  void PumpFrames(int pFrames) { Pump([] { return false; }, pFrames); }
  std::vector<nlohmann::ordered_json> Sent(const char* pClass) { return protocol.Received(pClass); }

  std::shared_ptr<AllianceScreenGameData> gameData = std::make_shared<AllianceScreenGameData>();
  // The game data the container serves (gameData unless a test sets its own before SetUp).
  std::shared_ptr<IGameData> boundGameData;
  std::shared_ptr<AlliancePrompts> prompts = std::make_shared<AlliancePrompts>();
  // The rank rules of the alliance service's own kick action (none: it kicks nobody).
  std::shared_ptr<ILevelConditionEvaluator> allianceConditions;
  // The real time the alliance service reads for its refresh cooldown (the process's own unless
  // a test sets one before StartServer).
  std::shared_ptr<library::ITime> allianceTime;
  localserver::GameProtocol protocol;
  localserver::PlayerStateScript playerState;
  std::unique_ptr<localserver::SocialScript> script;
  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<::vyk::nettest::ManualClock> clock = std::make_shared<::vyk::nettest::ManualClock>();
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::unique_ptr<testsupport::LoopbackTraffic> traffic;
  std::shared_ptr<AllianceManager> alliances;
  engine::Coroutine allianceStartup;
  bool connected = false;
};

// The commander appearance 1 (every member of the local server's alliance has it), by its head
// shot "head_general".
inline std::shared_ptr<const CommanderGameData> GeneralsHeadshot() {
  data::CommanderGameDataStorage faces;
  faces.commanderAppearanceData.emplace();
  data::CommanderAppearanceData face;
  face.ID = 1;
  face.HeadshotName = std::string("head_general");
  faces.commanderAppearanceData->push_back(face);
  return std::make_shared<const CommanderGameData>(std::move(faces));
}

}  // namespace vyk::quillon::gametest
