// The two replies of the local server's sample world that the client takes but never asks for (the
// client through the installer, BaseHudLoopbackFixture.h): the radar locations and the base setup.
// Asked over the client's own connection, each arrives as the client decodes it, with the world's
// entries, and the client's listeners leave what the player sees as it was: the radar's lists come
// from the map, and the base's buildings from the player document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "base/IPlayerBaseManager.h"
#include "binding/views/IGameFunctionMap.h"
#include "core/IDataCenter.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/BuildingsMessages.h"
#include "net/messages/ScansMessages.h"
#include "screens/radar/RadarUI.h"
#include "screens/radar/RadarUIMap.h"
#include "social/radar/RadarManager.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon {
namespace {

namespace sm = network::servermessages;

class UnaskedRepliesLoopbackTest : public BaseHudLoopbackTest {
 protected:
  void StartWithTheSampleWorld() {
    ASSERT_NO_FATAL_FAILURE(StartInTheBase({}, [&] { world = localserver::InstallSampleWorld(server->protocol); }));
    connection = container->Resolve<network::IQuillonServerConnection>();
    ASSERT_NE(connection, nullptr);
  }

  // Sends the request over the client's connection; the reply that completed it, or none.
  std::shared_ptr<sm::BaseResponseMessage> Ask(std::shared_ptr<sm::BaseMessage> pRequest) {
    auto task = connection->SendMessageTask(std::move(pRequest), true);
    if (!RunUntil([&] { return task->IsFinished(); }, 600) || task->Exception() != nullptr) return nullptr;
    return task->Result();
  }

  std::shared_ptr<localserver::SampleWorldScripts> world;
  std::shared_ptr<network::IQuillonServerConnection> connection;
};

// The rows of a location list the radar map publishes, as (title, detail, distance).
std::vector<std::tuple<std::string, std::string, std::string>> Rows(const RadarUIMap& pMap, const char* pKey,
                                                                    const char* pTitle, const char* pDetail) {
  std::vector<std::tuple<std::string, std::string, std::string>> rows;
  library::ValueListPtr list;
  if (UIModelContextBase* context = pMap.modelContextBase.Get()) context->SearchWithKey(pKey, list, false);
  for (const auto& value : list ? *list : library::ValueList{}) {
    const library::ValueDictionaryPtr& row = value.AsDictionary();
    if (!row) continue;
    const auto text = [&](const char* pName) {
      const library::Value* found = row->TryGet(pName);
      return found != nullptr ? found->ToString() : std::string();
    };
    rows.emplace_back(text(pTitle), text(pDetail), text("distance"));
  }
  return rows;
}

// The radar locations are the world's resource fields and raider camps, each its entity id and
// cell; the reply feeds no list of the radar.
TEST_F(UnaskedRepliesLoopbackTest, TheRadarLocationsReplyCarriesTheWorldsFieldsAndCampsAndTheRadarKeepsItsLists) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheSampleWorld());
  auto actions = container->TryResolve<IGameFunctionMap>();
  ASSERT_NE(actions, nullptr);
  actions->Call("OpenRadarStation");
  RadarUI* radar = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    radar = OnGameStack<RadarUI>();
    return radar != nullptr && radar->IsSetup() && radar->radarMap.Get() != nullptr;
  }, 600)) << "the radar never opened";
  const RadarUIMap& map = *radar->radarMap.Get();
  const auto resources = Rows(map, RadarUIMap::RESOURCE_LIST_KEY, "resourceTitle", "resourceAmount");
  const auto raiders = Rows(map, RadarUIMap::RAIDER_LIST_KEY, "raiderTitle", "levelLabel");
  const auto record = container->Resolve<library::IDataCenter>()->GetData<RadarSharedData>(RadarSharedData::DATA_KEY);
  ASSERT_NE(record, nullptr);

  std::shared_ptr<sm::RetrieveRadarLocationsNetResponse> heard;
  const auto listener = network::IQuillonServerConnection::ListenerCallback<sm::RetrieveRadarLocationsNetResponse>(
      [&heard](const std::shared_ptr<sm::RetrieveRadarLocationsNetResponse>& pReply) { heard = pReply; });
  connection->RegisterMessageListener<sm::RetrieveRadarLocationsNetResponse>(listener);
  const auto reply = std::dynamic_pointer_cast<sm::RetrieveRadarLocationsNetResponse>(
      Ask(std::make_shared<sm::RetrieveRadarLocationsNetRequest>()));
  connection->UnregisterMessageListener<sm::RetrieveRadarLocationsNetResponse>(listener);
  ASSERT_NE(reply, nullptr) << "no radar locations came back";
  EXPECT_EQ(heard, reply) << "the reply passed the client's listeners";
  ASSERT_TRUE(reply->Locations.has_value());
  // The world's fields (the sample view's, then the three around the base) and camps.
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> expected = {
      {2001, 14, 9}, {2100, 8, 22}, {2101, 12, 22}, {2102, 16, 22}, {3001, 20, 20}, {3100, 26, 8}};
  std::vector<std::tuple<int32_t, int32_t, int32_t>> got;
  for (const auto& location : *reply->Locations) got.emplace_back(location.LocationId, location.CoordX, location.CoordY);
  EXPECT_EQ(got, expected);

  // The radar lists the locations the map holds (in the base, where no map is loaded, none); the
  // reply adds none.
  RunUntil([] { return false; }, 5);
  EXPECT_TRUE(record->GetLocateList()->empty()) << "the radar took the locations in";
  EXPECT_EQ(Rows(map, RadarUIMap::RESOURCE_LIST_KEY, "resourceTitle", "resourceAmount"), resources);
  EXPECT_EQ(Rows(map, RadarUIMap::RAIDER_LIST_KEY, "raiderTitle", "levelLabel"), raiders);
}

// The base setup lists the player document's buildings under their slots, the farm's upgrade
// still to run; the base keeps the buildings it has.
TEST_F(UnaskedRepliesLoopbackTest, TheBaseSetupReplyListsTheDocumentsBuildingsAndTheBaseKeepsItsOwn) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheSampleWorld());
  auto base = container->Resolve<IPlayerBaseManager>();
  ASSERT_NE(base, nullptr);
  struct Seen {
    int32_t type;
    int32_t level;
    bool upgrading;
    bool operator==(const Seen&) const = default;
  };
  // A building of the base by its id (the sample document's buildings have their slots as ids).
  const auto seen = [&](int64_t pId) {
    const auto building = base->TryGetConstructedBuildingByUniqueID(pId);
    return building ? Seen{building->BuildingType(), building->BuildingLevel(), building->IsBeingUpgraded()} : Seen{0, -1, false};
  };
  ASSERT_TRUE(RunUntil([&] { return seen(0).level == 5 && seen(14).level >= 1; }, 600))
      << "the base never set up its buildings: " << seen(0).type << "/" << seen(0).level << ", " << seen(14).type << "/" << seen(14).level;
  const Seen headquarters = seen(0);
  const Seen farm = seen(14);

  const auto reply = std::dynamic_pointer_cast<sm::RetrievePlayerBaseSetupNetResponse>(
      Ask(std::make_shared<sm::RetrievePlayerBaseSetupNetRequest>()));
  ASSERT_NE(reply, nullptr) << "no base setup came back";
  ASSERT_TRUE(reply->Buildings.has_value());
  ASSERT_EQ(reply->Buildings->size(), 4u) << "the headquarters, the farm, the repair bay and the vehicle depot";
  const auto& hq = (*reply->Buildings)[0];
  EXPECT_EQ(hq.BuildingServerId, 0);
  EXPECT_EQ(hq.SlotId, 0);
  EXPECT_EQ(hq.BuildingTypeId, -1110236352);
  EXPECT_EQ(hq.Level, 5);
  EXPECT_EQ(hq.TimeSinceLastCollect.Milliseconds, 3'600'000);
  EXPECT_EQ(hq.TimeToUpgradeCompletion.Milliseconds, -2147483648LL) << "no upgrade runs: the declared default";
  const auto& upgrading = (*reply->Buildings)[1];
  EXPECT_EQ(upgrading.BuildingServerId, 14);
  EXPECT_EQ(upgrading.SlotId, 14);
  EXPECT_EQ(upgrading.BuildingTypeId, 1963910821);
  EXPECT_EQ(upgrading.Level, 1);
  EXPECT_EQ(upgrading.TimeToUpgradeCompletion.Milliseconds, 8000);
  EXPECT_EQ(upgrading.TimeToDemolitionCompletion.Milliseconds, -2147483648LL);
  const auto& repairBay = (*reply->Buildings)[2];
  EXPECT_EQ(repairBay.SlotId, 21);
  EXPECT_EQ(repairBay.BuildingTypeId, 776274259);
  EXPECT_EQ(repairBay.Level, 1);
  const auto& depot = (*reply->Buildings)[3];
  EXPECT_EQ(depot.SlotId, 2);
  EXPECT_EQ(depot.BuildingTypeId, 1786798149);
  EXPECT_EQ(depot.Level, 1);

  RunUntil([] { return false; }, 5);
  EXPECT_EQ(seen(0), headquarters);
  // The farm's own upgrade may end meanwhile: its type stands.
  EXPECT_EQ(seen(14).type, farm.type);
}

}  // namespace
}  // namespace vyk::quillon
