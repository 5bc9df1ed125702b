// The player document and the server blob store in the client's start-up job graph, made by the
// service container as the installer makes them, against the local server over loopback: the
// document fetch follows the login; the blob store's load waits for the user record.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataCenter.h"
#include "player/PlayerDocumentManager.h"
#include "player/ServerBlobManager.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/net/StartupGraphHarness.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

// Runs one ordered scenario: script the server's stored keys, start the graph, let the document
// fetch finish, show that idle frames leave the blob store unready, then publish a user and read a
// key back. The managers are instantiated before the graph starts, and each frame moves the jobs
// and the traffic on. One data centre is shared by the container binding, both managers and the
// user record. The inner block ends the graph, the container and the managers before that data
// centre is destroyed.
TEST(PlayerStartupGraphTest, TheDocumentFollowsTheLoginAndTheBlobStoreWaitsForTheUser) {
  TempFolder folder;
  ::vyk::nettest::Server server(::vyk::nettest::Opts(localserver::StartupMode::Normal));
  localserver::PlayerStateOptions options;
  // Both presets give IdleMarch version 1, so the index and the stored entry agree.
  options.presetKvs["blob"] = R"({"versionByKey":{"IdleMarch":1}})";
  options.presetKvs["IdleMarch"] = R"({"_key":"IdleMarch","_version":1,"_data":{"a":"b"}})";
  localserver::PlayerStateScript playerState(options);
  playerState.Install(server.protocol);

  library::DataCenter::Create();
  auto center = library::DataCenter::Instance();
  {
    quillon::nettest::StartupGraphOptions graphOptions;
    graphOptions.configUrl = server.ConfigUrl();
    graphOptions.ipEchoUrl = server.IpUrl();
    // Binds the same instance that the managers below receive, so a record published through
    // center reaches whatever the container resolves.
    graphOptions.beforeServices = [&](di::Container& pContainer) { pContainer.BindInstance<library::IDataCenter>(center); };
    quillon::nettest::StartupGraphHarness graph(folder.path, graphOptions);
    engine::PlayerPrefs::Reload();
    auto& container = graph.container;
    auto document = container.Instantiate<PlayerDocumentManager>(graph.connection, graph.taskRunner, *center);
    auto blobs = container.Instantiate<ServerBlobManager>(graph.connection, graph.taskRunner, center, graph.mainLoop);
    graph.Start();

    ASSERT_TRUE(graph.RunUntil([&] { return graph.Loader().IsJobFinished("PLAYER_DOCUMENT_FETCH"); }));
    EXPECT_TRUE(graph.Loader().IsJobFinished("LOGIN_DONE"));
    ASSERT_TRUE(document->playerDoc());
    EXPECT_TRUE(document->playerDoc()->tech);
    EXPECT_FALSE(document->playerDoc()->profile);  // not a start-up section

    // An absence needs time to prove: without these frames the job could be unfinished merely
    // because nothing had run.
    for (int i = 0; i < 30; ++i) graph.Frame();
    EXPECT_FALSE(graph.Loader().IsJobFinished("BLOB_MANAGER_READY"));
    EXPECT_TRUE(server.protocol.Received("PlayerKvsGetNetRequest").empty());

    auto user = UserSharedDataInternal::Create(blobs);
    // The user is set before the record is published, so those told of the new container find a
    // current user at once.
    user->SetUserInfo(std::make_shared<UserInfo>(1001, "Local Player", 1));
    center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(user));
    ASSERT_TRUE(graph.RunUntil([&] { return graph.Loader().IsJobFinished("BLOB_MANAGER_READY"); }));
    EXPECT_TRUE(blobs->IsReady());
    EXPECT_EQ(server.protocol.Received("PlayerKvsGetAllNetRequest").size(), 1u);
    // The result is the content of "_data" alone; "_key" and "_version" belong to the stored
    // wrapper.
    auto read = blobs->GetData<std::map<std::string, std::string>>("IdleMarch");
    ASSERT_TRUE(graph.RunUntil([&] { return read->IsFinished(); }));
    EXPECT_EQ(read->Result(), (std::map<std::string, std::string>{{"a", "b"}}));
    document->Dispose();
  }
  // Drops the test's own reference before the singleton goes.
  center.reset();
  library::DataCenter::Destroy();
}

}  // namespace
}  // namespace vyk::quillon::playertest
