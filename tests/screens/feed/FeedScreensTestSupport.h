/*
 * Builds the ground the feed window and war tracker tests stand on. SetUp writes the filter file,
 * makes a row template and binds its creator before a test opens a window. StartFeed then starts
 * the server and builds the user and feed managers on the base fixture's connection and data
 * center, so it has to run after SetUp and before a window that shows a feed. TearDown goes the
 * other way: windows first, then the feed manager, then the base fixture.
 */
#pragma once
// The chat and feed windows over the real window stacks, with the alliance and feed services
// talking to the local server: the feed's filters, a generic row template, the game variables
// of the coordinate sharing, the local user and a record of the groups last marked viewed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Resources.h"
#include "player/UserManager.h"
#include "screens/feed/FeedWindowScenes.h"
#include "screens/feed/MiniChatBar.h"
#include "social/feed/FeedManager.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon::gametest {

// The server's local player and the local user record both take this id, so the two sides agree on
// who is playing.
constexpr int64_t FEED_ME = 1001;
constexpr int64_t FEED_ALLIANCE = 42;
constexpr int32_t FEED_REALM = 7;

class FeedScreenGameData final : public testing::NullGameData {
 public:
  FeedScreenGameData() {
    data::GameVariablesDataStorage variables;
    variables.Variables.insert_or_assign("shareCoordinateFormat", std::string("R:{0} X:{1} Y:{2}"));
    // Matches what the format above yields: 7, 10 and 20 give "R:7 X:10 Y:20". The parts are plain
    // digits, so a negative number would not match.
    variables.Variables.insert_or_assign("shareCoordinateRegex", std::string("R:\\d+ X:\\d+ Y:\\d+"));
    gameVariables = std::make_shared<const GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return gameVariables; }
  std::shared_ptr<const GameVariablesGameData> gameVariables;
};

class FeedScreensFixture : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    // A derived fixture that sets its own tables before calling SetUp keeps them, and feedData
    // with its coordinate variables is then not bound.
    if (!boundGameData) boundGameData = feedData;
    AllianceScreensFixture::SetUp();
    FeedWindowScenes::Register();
    // Static, so a value set by an earlier test in the same process would otherwise carry over.
    MiniChatBar::currentSelectedChat = MiniChatBar::ChatUIDataType::None;
    engine::Resources::SetFolder(folder.path.string());
    std::filesystem::create_directories(folder.path / "ScriptableObjects");
    // BattleReports stands in both groups but names category 321 in one and 401 in the other. The
    // temporary stream closes at the end of the statement, so the file is complete before the next
    // step runs.
    std::ofstream(folder.path / "ScriptableObjects" / "FeedFiltering.json")
        << R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "AllianceFilter", "FeedEventCategories": [301]},
                                                             {"Name": "BattleReports", "FeedEventCategories": [321]}]},
                                {"FeedType": 6, "filters": [{"Name": "BattleReports", "FeedEventCategories": [401]}]}]})";
    holder = engine::GameObject::Create("Definition");
    holder->SetActive(false);
    auto* definition = holder->AddComponent<feed::FeedEventTemplateDefinition>();
    engine::GameObject* row = engine::GameObject::CreateUI("Row");
    row->SetActive(false);
    row->AddComponent<feed::GenericFeedItem>();
    definition->DefaultItem = row;
    creator->Set(definition);
    container.BindInstance<feed::IFeedEventTemplateCreator>(creator);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(FEED_ME));
    h.bus->AddListener(MiniChatBar::SET_CHAT_TYPE,
                       library::NotifyDelegate<MiniChatBar::ChatUIDataType>([this](MiniChatBar::ChatUIDataType pType) {
                         chatTypes.push_back(pType);
                       }));
  }
  void TearDown() override {
    // The windows close while the feed manager still lives, since closing a feed window also ends
    // its viewing there.
    for (const char* layer : {"HUD", "StackablePopup"}) Stack()->CloseAll(layer);
    Settle(3);
    if (feed) feed->Dispose();
    feed.reset();
    AllianceScreensFixture::TearDown();
  }
  void StartFeed(localserver::SocialOptions pOptions) {
    pOptions.localPlayerId = FEED_ME;
    pOptions.realmId = FEED_REALM;
    // An alliance given without members gets the local player as its one member.
    if (pOptions.allianceId != 0 && pOptions.members.empty()) pOptions.members = {{FEED_ME, "Me", 5, 1}};
    StartServer(std::move(pOptions));
    // A fatal assertion inside StartServer returns from that call alone, so the failure has to be
    // checked before anything is built on the connection.
    if (HasFatalFailure()) return;
    users = std::make_shared<UserManager>(nullptr, nullptr, h.dataCenter, nullptr, nullptr, h.mainLoop, h.taskRunner,
                                          h.blobs);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(FEED_ME));
    container.BindInstance<UserManager>(users);
    // The feed store in the test's own folder.
    feed = std::make_shared<feed::FeedManager>(connection, login, h.dataCenter, objectives, h.blobs, nullptr, alliances,
                                               h.mainLoop, (folder.path / "feed_event_db.dat").string());
    feed->InitializeManager();
    container.BindInstance<feed::FeedManager>(feed);
    PumpFrames(5);
  }
  // Compares whole lists, so the order of the groups counts, and an empty list means nothing is
  // being viewed.
  bool Viewing(const std::vector<feed::FeedGroup>& pGroups) { return feed->CurrentlyViewing() == pGroups; }

  playertest::TempFolder folder;
  std::shared_ptr<FeedScreenGameData> feedData = std::make_shared<FeedScreenGameData>();
  std::shared_ptr<feed::FeedEventTemplateCreatorInternal> creator = std::make_shared<feed::FeedEventTemplateCreatorInternal>();
  engine::GameObject* holder = nullptr;
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<socialtest::FakeLogin> login = std::make_shared<socialtest::FakeLogin>();
  std::shared_ptr<UserManager> users;
  std::shared_ptr<feed::FeedManager> feed;
  std::vector<MiniChatBar::ChatUIDataType> chatTypes;
};

}  // namespace vyk::quillon::gametest
