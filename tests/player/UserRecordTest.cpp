// The local user record: the identity with its bound accounts, the social account record, and
// the blocked list kept as a blob (here in the file store on real files); and the compressed
// storage record through the same store.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/runtime/TaskRunner.h"
#include "log/Debug.h"
#include "records/ViewedNewsDataStorage.h"
#include "player/CompressedStorageData.h"
#include "player/FileBlobManager.h"
#include "player/UserManager.h"
#include "player/UserSharedDataInternal.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

TEST(UserInfoTest, BoundTypesKeepTheirFirstPlace) {
  UserInfo user(7, "Ada", 3);
  EXPECT_EQ(user.VYKId(), 0);
  user.SetBoundAccount(SocialAccountTypes::Google_Play);
  user.SetBoundAccount(SocialAccountTypes::Facebook);
  user.SetBoundAccount(SocialAccountTypes::Google_Play);
  EXPECT_EQ(user.GetBoundAccountTypes(),
            (std::vector<SocialAccountTypes>{SocialAccountTypes::Google_Play, SocialAccountTypes::Facebook}));
  EXPECT_TRUE(user.IsSocialAccountBound(SocialAccountTypes::Facebook));
  EXPECT_FALSE(user.IsSocialAccountBound(SocialAccountTypes::WeChat));
  EXPECT_EQ(user.ToString(), "[UserInfo: Id=7, Name=Ada]");
}

TEST(UserInfoTest, SocialAccountDataKeepsOneBindPerTypeAndMergesTheOthersIds) {
  UserInfo::SocialAccountData record;
  record.SetBoundAccount(SocialAccountTypes::Facebook, "first");
  record.SetBoundAccount(SocialAccountTypes::Facebook, "second");
  ASSERT_EQ(record.GetSocialAccountBinds().size(), 1u);
  EXPECT_EQ(record.GetAccountId(SocialAccountTypes::Facebook), "second");
  EXPECT_FALSE(record.GetAccountId(SocialAccountTypes::WeChat));

  UserInfo::SocialAccountData mine;
  mine.SetBoundAccount(SocialAccountTypes::Facebook, "A");
  mine.SetBoundAccount(SocialAccountTypes::WeChat, "W");
  UserInfo::SocialAccountData other;
  other.SetBoundAccount(SocialAccountTypes::Facebook, "X");
  mine.Merge(other);
  EXPECT_EQ(mine.GetBoundSocialAccountTypes(),
            (std::vector<SocialAccountTypes>{SocialAccountTypes::Facebook, SocialAccountTypes::WeChat}));
  EXPECT_EQ(mine.GetAccountId(SocialAccountTypes::Facebook), "X");
  EXPECT_EQ(mine.GetAccountId(SocialAccountTypes::WeChat), "W");

  // A stored list naming a type twice reads back with its first bind.
  UserInfo::SocialAccountData stored;
  stored._boundAccounts = {{SocialAccountTypes::Google_Play, "g1"}, {SocialAccountTypes::Google_Play, "g2"}};
  stored.OnAfterDeserialize();
  ASSERT_EQ(stored.GetSocialAccountBinds().size(), 1u);
  EXPECT_EQ(stored.GetAccountId(SocialAccountTypes::Google_Play), "g1");
}

class BlockedListTest : public ::testing::Test {
 protected:
  template <class T>
  T Await(const std::shared_ptr<library::ITask<T>>& pTask) {
    loop->PumpUntil([&] { return pTask->IsFinished(); });
    return pTask->Result();
  }
  void Await(const std::shared_ptr<library::ITask<void>>& pTask) {
    pTask->Wait();
    ASSERT_FALSE(pTask->Exception());
  }

  TempFolder folder;
  std::shared_ptr<library::testing::FakeMainLoop> loop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(loop);
  std::shared_ptr<FileBlobManager> blobs = std::make_shared<FileBlobManager>(folder.path.string(), runner, 1001);
};

TEST_F(BlockedListTest, WithoutABlobStoreTheListStaysUnloadedAndNothingIsFetched) {
  auto record = UserSharedDataInternal::Create(nullptr);
  EXPECT_TRUE(record->GetBlockedPlayerIDs().empty());
  EXPECT_EQ(record->FetchBlockedPlayerIDs(), nullptr);
  EXPECT_EQ(record->BlockedPlayerIDs(), nullptr);
  // Nowhere to save: no task, and the user service's mute and unmute do nothing.
  EXPECT_EQ(record->SaveBlockedPlayerIDsToBlob(), nullptr);
  auto users = std::make_shared<UserManager>(nullptr, nullptr, nullptr, nullptr, nullptr, loop, runner, nullptr);
  users->MutePlayer(7);
  users->UnmutePlayer(7);
  EXPECT_FALSE(users->IsPlayerBlocked(7));
  EXPECT_EQ(users->GetBlockedUserIDs(), nullptr);
  users->Dispose();
}

TEST_F(BlockedListTest, AnUnloadedListAnswersEmptyAndStartsAFetchThatFillsItInPlace) {
  {
    auto writer = UserSharedDataInternal::Create(blobs);
    writer->GetBlockedPlayerIDs();  // starts a fetch of a missing blob
    loop->PumpUntil([&] { return writer->BlockedPlayerIDs() != nullptr; });
    EXPECT_TRUE(writer->BlockedPlayerIDs()->empty());
    writer->BlockedPlayerIDs()->assign({11, 12});
    Await(writer->SaveBlockedPlayerIDsToBlob());
  }
  auto record = UserSharedDataInternal::Create(blobs);
  EXPECT_TRUE(record->GetBlockedPlayerIDs().empty());  // not loaded yet: empty, and a fetch starts
  const auto live = record->FetchBlockedPlayerIDs();
  EXPECT_EQ(Await(live), (std::vector<int64_t>{11, 12}));
  const auto* list = record->BlockedPlayerIDs().get();
  // A changed copy leaves the record alone; a fetch refills the same list.
  auto copy = record->GetBlockedPlayerIDs();
  copy.push_back(99);
  EXPECT_EQ(record->GetBlockedPlayerIDs(), (std::vector<int64_t>{11, 12}));
  Await(record->FetchBlockedPlayerIDs());
  EXPECT_EQ(record->BlockedPlayerIDs().get(), list);
  record->SetUserPower(500);
  record->SetUserInfo(std::make_shared<UserInfo>(1001, "Ada", 2));
  record->Clear();
  EXPECT_FALSE(record->CurrentUserInfo());
  EXPECT_EQ(record->CurrentUserPower(), 500);
}

// A stored blocked list that cannot be read is neither used nor overwritten: muting says why in
// an error line naming the blob, and nobody is marked blocked.
TEST_F(BlockedListTest, AnUnreadableStoredListMutesNobodyAndSaysWhy) {
  const auto file = folder.path / "1001" / "BlockedPlayerIDs";
  std::filesystem::create_directories(file.parent_path());
  const std::string stored = R"({"_key":"BlockedPlayerIDs","_version":3,"_data":"not a list"})";
  std::ofstream(file) << stored;
  std::vector<std::string> errors;
  const auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  auto users = std::make_shared<UserManager>(nullptr, nullptr, nullptr, nullptr, nullptr, loop, runner, blobs);
  users->MutePlayer(7);
  // Bounded, so a client that says nothing fails here instead of waiting for good.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (errors.empty() && std::chrono::steady_clock::now() < giveUp) {
    loop->Pump();
    std::this_thread::yield();
  }
  Debug::SetSink(oldSink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Player 7 was not muted"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("'BlockedPlayerIDs'"), std::string::npos) << errors.front();
  EXPECT_FALSE(users->IsPlayerBlocked(7));
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), stored);
  users->Dispose();
}

TEST_F(BlockedListTest, ACompressedRecordIsSavedAsTheBase64OfItsBytes) {
  auto news = std::make_shared<CompressedStorageData<data::NewsManager::ViewedNewsDataStorage>>("NewsBlob");
  news->SetData(data::NewsManager::ViewedNewsDataStorage{{3, 0, 7}});
  Await(blobs->SaveDataStorage(news));
  std::ifstream in(folder.path / "1001" / "NewsBlob");
  std::stringstream text;
  text << in.rdbuf();
  // python: base64.b64encode(bytes([8, 3, 8, 0, 8, 7]))
  EXPECT_EQ(text.str(), "{\n  \"_key\": \"NewsBlob\",\n  \"_version\": 1,\n  \"_data\": \"CAMIAAgH\"\n}");
  FileBlobManager again(folder.path.string(), runner, 1001);
  auto read = again.GetDataStorage<CompressedStorageData<data::NewsManager::ViewedNewsDataStorage>>("NewsBlob");
  auto record = read->Result();  // decoded on a pool thread: no main-thread step
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->Data());
  EXPECT_EQ(record->Data()->ids, (std::vector<int32_t>{3, 0, 7}));
}

TEST_F(BlockedListTest, ACompressedTextThatIsNotBase64FailsTheRead) {
  std::filesystem::create_directories(folder.path / "1001");
  std::ofstream(folder.path / "1001" / "NewsBlob") << R"({"_key":"NewsBlob","_version":1,"_data":"not base64!"})";
  auto read = blobs->GetDataStorage<CompressedStorageData<data::NewsManager::ViewedNewsDataStorage>>("NewsBlob");
  read->Wait();
  EXPECT_TRUE(read->Exception());
}

}  // namespace
}  // namespace vyk::quillon::playertest
