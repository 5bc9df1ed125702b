// The local server's binary document answers: frame layout, sequence ids, compression and
// the default answers to the three document requests.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <liblzf/lzf.h>

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "codec/DocumentCodec.h"
#include "codec/documents/PlayerDocumentBuilders.h"
#include "records/StringUtil.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// Records what the protocol sends instead of a socket.
class RecordingConnection final : public TcpConnection {
 public:
  uint64_t Id() const override { return 1; }
  void Send(std::vector<uint8_t> pBytes) override { sent.insert(sent.end(), pBytes.begin(), pBytes.end()); }
  void SendAfter(std::chrono::milliseconds, std::vector<uint8_t> pBytes, std::function<void()> pQueued) override {
    Send(std::move(pBytes));
    if (pQueued) pQueued();
  }
  void Close() override { closed = true; }
  std::vector<uint8_t> sent;
  bool closed = false;
};

struct ServerFrame {
  uint8_t protocol = 0;
  uint8_t compression = 0;
  uint16_t messageType = 0;
  int32_t sequenceId = 0;
  std::vector<uint8_t> body;
};

// Reads the 12-byte header by its layout (big-endian fields).
std::vector<ServerFrame> ParseFrames(const std::vector<uint8_t>& pBytes) {
  std::vector<ServerFrame> frames;
  size_t at = 0;
  auto u32 = [&](size_t i) {
    return (uint32_t{pBytes[i]} << 24) | (uint32_t{pBytes[i + 1]} << 16) | (uint32_t{pBytes[i + 2]} << 8) |
           uint32_t{pBytes[i + 3]};
  };
  while (at + 12 <= pBytes.size()) {
    ServerFrame f;
    f.protocol = pBytes[at];
    f.compression = pBytes[at + 1];
    f.messageType = static_cast<uint16_t>((pBytes[at + 2] << 8) | pBytes[at + 3]);
    f.sequenceId = static_cast<int32_t>(u32(at + 4));
    const uint32_t size = u32(at + 8);
    f.body.assign(pBytes.begin() + static_cast<std::ptrdiff_t>(at + 12),
                  pBytes.begin() + static_cast<std::ptrdiff_t>(at + 12 + size));
    at += 12 + size;
    frames.push_back(std::move(f));
  }
  EXPECT_EQ(at, pBytes.size());
  return frames;
}

std::vector<uint8_t> ClientFrame(const std::string& pClass, int32_t pId) {
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"},
                      {"id", pId}};
  const std::string text = envelope.dump();
  const auto n = static_cast<uint32_t>(text.size());
  std::vector<uint8_t> frame;
  frame.reserve(4 + text.size());
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(n >> shift));
  for (char c : text) frame.push_back(static_cast<uint8_t>(c));
  return frame;
}

std::vector<uint8_t> Decompress(const std::vector<uint8_t>& pBody) {
  std::vector<uint8_t> out(204800);
  const unsigned n = lzf_decompress(pBody.data(), static_cast<unsigned>(pBody.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
  out.resize(n);
  return out;
}

std::string AsText(const std::vector<uint8_t>& pBytes) { return {pBytes.begin(), pBytes.end()}; }

TEST(GameProtocolDocumentTest, DefaultAnswersAreTheSampleDocumentsWithTheRequestId) {
  struct Case {
    const char* request;
    uint16_t type;
  };
  const Case cases[] = {{"MapForViewNetRequest", 1}, {"PlayerDocumentNetRequest", 2}, {"GetRelicCitiesNetRequest", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    GameProtocol protocol;
    RecordingConnection connection;
    protocol.OnReceived(connection, ClientFrame(c.request, 17));
    const auto frames = ParseFrames(connection.sent);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].protocol, 1);
    EXPECT_EQ(frames[0].compression, 0);
    EXPECT_EQ(frames[0].messageType, c.type);
    EXPECT_EQ(frames[0].sequenceId, 17);
    const std::string body = AsText(frames[0].body);
    switch (c.type) {
      case 1: {
        auto decoded = codec::DecodeMapView(body);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), GameProtocol::SampleMapView());
        EXPECT_FALSE(decoded.value().BaseBuildings.empty());
        break;
      }
      case 2: {
        auto decoded = codec::DecodePlayerDocument(body);
        ASSERT_TRUE(decoded.ok());
        // A request naming no sections gets the root members only.
        EXPECT_EQ(decoded.value(), GameProtocol::SamplePlayerDocumentSections(nullptr));
        EXPECT_FALSE(decoded.value().profile);
        EXPECT_EQ(decoded.value().userId, 42);
        break;
      }
      default: {
        auto decoded = codec::DecodeRelicCities(body);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), GameProtocol::SampleRelicCities());
        EXPECT_EQ(decoded.value().cities.size(), 2u) << "a request naming no city gets the realm's two";
      }
    }
  }
}

TEST(GameProtocolDocumentTest, PlayerDocumentRequestGetsOnlyItsNamedSections) {
  GameProtocol protocol;
  RecordingConnection connection;
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetRequest, VYK.Quillon.ServerMessages"},
                      {"sections", {"buildings", "power", "nosuchsection"}},
                      {"id", 3}};
  const std::string text = envelope.dump();
  std::vector<uint8_t> frame(4 + text.size());
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
  std::copy(text.begin(), text.end(), frame.begin() + 4);
  protocol.OnReceived(connection, frame);
  const auto frames = ParseFrames(connection.sent);
  ASSERT_EQ(frames.size(), 1u);
  auto decoded = codec::DecodePlayerDocument(AsText(frames[0].body));
  ASSERT_TRUE(decoded.ok());
  const auto sample = GameProtocol::SamplePlayerDocument();
  EXPECT_EQ(decoded.value().buildings, sample.buildings);
  EXPECT_EQ(decoded.value().power, sample.power);
  EXPECT_TRUE(decoded.value().buildings);
  EXPECT_FALSE(decoded.value().profile);
  EXPECT_FALSE(decoded.value().tech);
  EXPECT_FALSE(decoded.value().leaderBoards);
  EXPECT_EQ(decoded.value().userId, sample.userId);
  EXPECT_EQ(decoded.value().assignedInventory, sample.assignedInventory);
}

// The player document asked for with the given sections, decoded.
quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto AskDocument(GameProtocol& pProtocol,
                                                                                   const Json& pSections) {
  RecordingConnection connection;
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages.PlayerDocumentNetRequest, VYK.Quillon.ServerMessages"},
                      {"sections", pSections},
                      {"id", 5}};
  const std::string text = envelope.dump();
  std::vector<uint8_t> frame(4 + text.size());
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
  std::copy(text.begin(), text.end(), frame.begin() + 4);
  pProtocol.OnReceived(connection, frame);
  const auto frames = ParseFrames(connection.sent);
  EXPECT_EQ(frames.size(), 1u);
  if (frames.size() != 1) return {};
  auto decoded = codec::DecodePlayerDocument(AsText(frames[0].body));
  EXPECT_TRUE(decoded.ok());
  return decoded.ok() ? decoded.value() : quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto();
}

std::vector<std::tuple<int32_t, int32_t, int64_t>> Stacks(
    const quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
  std::vector<std::tuple<int32_t, int32_t, int64_t>> stacks;
  if (!pDocument.inventory || !pDocument.inventory->stackables) return stacks;
  for (const auto& item : pDocument.inventory->stackables->items) stacks.emplace_back(item.mainType, item.subType, item.quantity);
  return stacks;
}

// Served stackables follow the sample's own in the inventory section, in the order given; a
// document asked for without that section gains none.
TEST(GameProtocolDocumentTest, ServedStackablesFollowTheSamplesOwnInTheInventorySection) {
  GameProtocol protocol;
  const auto sample = Stacks(GameProtocol::SamplePlayerDocument());
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(Stacks(AskDocument(protocol, Json::array({"inventory"}))), sample) << "none set: the sample's";
  protocol.SetServedStackables({{}, {}});
  protocol.SetServedStackables({codec::builders::Item(6, 745896559, 2), codec::builders::Item(9, 1361605361, 300)});
  auto expected = sample;
  expected.emplace_back(6, 745896559, 2);
  expected.emplace_back(9, 1361605361, 300);
  EXPECT_EQ(Stacks(AskDocument(protocol, Json::array({"inventory"}))), expected) << "the last set replaces the earlier";
  EXPECT_EQ(Stacks(AskDocument(protocol, Json::array({"inventory"}))), expected) << "the same on every fetch";
  const auto buildingsOnly = AskDocument(protocol, Json::array({"buildings"}));
  EXPECT_FALSE(buildingsOnly.inventory);
  EXPECT_TRUE(buildingsOnly.buildings);
}

// The local server's world serves, beside the sample document's stackables, two marchless
// generators "Camp" (type 6), vehicles of two roles (type 7: the assault "Raider", the strike
// "Striker"), damaged "Raider" vehicles (type 9), the junk "ScrapMetal" and "OldGear" (type 5)
// and intel (type 3) of "Brute", a mercenary the player does not hold; 800 recon "Harvester"
// (type 7); two speed-ups "Item_Speedup_5m" (type 0), two march speed-ups, one of each move item
// and 100 gems; the squad emblems "Emblem_Wolf" and
// "Emblem_Bear" (type 12); and the 900 metal (resource 6) and 600 oil (resource 7) the HUD's
// resource bar shows. Ids: the reference hashes (python3).
TEST(GameProtocolDocumentTest, TheSampleWorldServesCampGeneratorsVehiclesJunkAndIntel) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const auto stacks = Stacks(AskDocument(protocol, Json::array({"inventory"})));
  auto expected = Stacks(GameProtocol::SamplePlayerDocument());
  expected.emplace_back(6, 745896559, 2);
  expected.emplace_back(7, 1361605361, 4000);
  expected.emplace_back(7, 1974219352, 1000);
  expected.emplace_back(9, 1361605361, 300);
  expected.emplace_back(5, -1250133173, 12);
  expected.emplace_back(5, 288943311, 3);
  expected.emplace_back(3, 990985751, 6);
  expected.emplace_back(7, vyk::quillon::StringUtil::GetStringHash("Harvester"), 800);
  expected.emplace_back(0, vyk::quillon::StringUtil::GetStringHash("Item_Speedup_5m"), 2);
  expected.emplace_back(0, -844812964, 2);  // the march speed-up
  expected.emplace_back(0, -1939221057, 1);  // the move to a chosen cell
  expected.emplace_back(0, 1464584807, 1);   // the random move
  expected.emplace_back(1052799369, 2126316782, 100);  // gems ("Currency", "Gems")
  expected.emplace_back(12, vyk::quillon::StringUtil::GetStringHash("Emblem_Wolf"), 1);
  expected.emplace_back(12, vyk::quillon::StringUtil::GetStringHash("Emblem_Bear"), 1);
  expected.emplace_back(1, 2, 900);  // metal
  expected.emplace_back(1, 3, 600);  // oil
  expected.emplace_back(1, 4, 300);  // coins
  EXPECT_EQ(stacks, expected);
  // One gold holding (resource 5) of the sample's 500, not a second one beside the document's own.
  std::vector<int64_t> gold;
  for (const auto& [type, subType, quantity] : stacks) {
    if (type == 1 && subType == GameProtocol::SAMPLE_GOLD_ID) gold.push_back(quantity);
  }
  EXPECT_EQ(gold, std::vector<int64_t>{GameProtocol::SAMPLE_GOLD});
}

std::vector<std::tuple<int32_t, int64_t, int32_t>> GearOf(
    const quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
  std::vector<std::tuple<int32_t, int64_t, int32_t>> gear;
  if (!pDocument.inventory) return gear;
  for (const auto& piece : pDocument.inventory->gear) gear.emplace_back(piece.id, piece.uid, piece.assignee);
  return gear;
}

std::vector<int32_t> MercenaryIdsOf(const quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
  std::vector<int32_t> ids;
  if (!pDocument.mercenaries) return ids;
  for (const auto& mercenary : pDocument.mercenaries->mercenaries) ids.push_back(mercenary.id);
  return ids;
}

// Served gear ids replace the sample's ids they name (the pieces keep their unique ids and
// wearers; an id that is no key stays); served mercenaries follow the sample's own. Both only
// in the sections asked for, the same on every fetch.
TEST(GameProtocolDocumentTest, ServedGearIdsAndMercenariesChangeOnlyTheirSections) {
  GameProtocol protocol;
  const auto sample = GameProtocol::SamplePlayerDocument();
  const auto sampleGear = GearOf(sample);
  ASSERT_EQ(sampleGear.size(), 2u);
  const auto sampleMercenaries = MercenaryIdsOf(sample);
  ASSERT_FALSE(sampleMercenaries.empty());
  EXPECT_EQ(GearOf(AskDocument(protocol, Json::array({"inventory"}))), sampleGear) << "none set: the sample's";

  const int32_t firstId = std::get<0>(sampleGear[0]);
  protocol.SetServedGearIds({{firstId, 1234567}, {-99, 5}});
  quillon::network::playerdocument::protobuf::MercenaryDTOProto extra;
  extra.id = 4242;
  extra.level = 3;
  protocol.SetServedMercenaries({extra});
  auto expectedGear = sampleGear;
  std::get<0>(expectedGear[0]) = 1234567;
  auto expectedMercenaries = sampleMercenaries;
  expectedMercenaries.push_back(4242);
  for (int fetch = 0; fetch < 2; ++fetch) {
    const auto both = AskDocument(protocol, Json::array({"inventory", "mercenaries"}));
    EXPECT_EQ(GearOf(both), expectedGear) << fetch;
    EXPECT_EQ(MercenaryIdsOf(both), expectedMercenaries) << fetch;
    ASSERT_TRUE(both.mercenaries);
    EXPECT_EQ(both.mercenaries->mercenaries.back(), extra) << fetch;
  }
  const auto buildingsOnly = AskDocument(protocol, Json::array({"buildings"}));
  EXPECT_FALSE(buildingsOnly.inventory);
  EXPECT_FALSE(buildingsOnly.mercenaries);
}

// The sample world's pieces are its gear rows "Cannon" (70001, worn by 101) and "Plating"
// (70002), and the player holds its turret "Bastion" beside the sample's mercenaries.
TEST(GameProtocolDocumentTest, TheSampleWorldServesItsOwnGearRowsAndTheTurret) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const auto document = AskDocument(protocol, Json::array({"inventory", "mercenaries"}));
  EXPECT_EQ(GearOf(document), (std::vector<std::tuple<int32_t, int64_t, int32_t>>{{-236408293, 70001, 101},
                                                                                   {1130910684, 70002, 0}}));
  auto expected = MercenaryIdsOf(GameProtocol::SamplePlayerDocument());
  expected.push_back(969847629);
  expected.push_back(703359773);   // the sendable "Scout"
  expected.push_back(262988634);   // "Ranger"
  expected.push_back(2084113690);  // "Gunner"
  EXPECT_EQ(MercenaryIdsOf(document), expected);
}

// The "data" object of the one JSON reply to a request of the class with the given members.
Json AskJson(GameProtocol& pProtocol, const std::string& pClass, Json pMembers) {
  RecordingConnection connection;
  Json envelope;
  envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"}, {"id", 9}};
  for (const auto& [key, value] : pMembers.items()) envelope["data"][key] = value;
  const std::string text = envelope.dump();
  std::vector<uint8_t> frame(4 + text.size());
  for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
  std::copy(text.begin(), text.end(), frame.begin() + 4);
  pProtocol.OnReceived(connection, frame);
  const auto frames = ParseFrames(connection.sent);
  EXPECT_EQ(frames.size(), 1u);
  if (frames.size() != 1) return {};
  const auto body = frames[0].compression == 0 ? frames[0].body : Decompress(frames[0].body);
  return Json::parse(AsText(body)).at("data");
}

// The client's blob store reads the index "blob" first thing at every start: the sample world's
// player has one (listing no blobs), so that read is answered, never refused as an unknown key.
// Any other unknown key still is.
TEST(GameProtocolDocumentTest, TheSampleWorldKeepsTheBlobIndexTheClientReadsFirst) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const Json index = AskJson(protocol, "PlayerKvsGetNetRequest", {{"key", "blob"}});
  ASSERT_EQ(index.at("$type"), "VYK.Quillon.Network.ServerMessages.PlayerKvsGetNetResponse, VYK.Quillon.ServerMessages");
  EXPECT_EQ(index.at("key"), "blob");
  EXPECT_EQ(Json::parse(index.at("value").get<std::string>()), Json::parse(R"({"versionByKey":{}})"));
  const Json unknown = AskJson(protocol, "PlayerKvsGetNetRequest", {{"key", "KnownCombos"}});
  EXPECT_EQ(unknown.at("errorCode"), 23000);
  EXPECT_EQ(unknown.at("errorMsg"), "KEY_NOT_FOUND");
}

// A quest script that serves its tasks in the documents: the "tasks" section shows the scripted
// tasks as they stand, so a claim shows in the next document; a document asked for without the
// section gains none. The sample world's one task is a completed instance of the sample tables'
// daily task row.
std::vector<std::tuple<std::string, std::string, bool, std::vector<std::tuple<int32_t, int32_t, int64_t>>>> Tasks(
    const quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
  std::vector<std::tuple<std::string, std::string, bool, std::vector<std::tuple<int32_t, int32_t, int64_t>>>> tasks;
  if (!pDocument.tasks) return tasks;
  for (const auto& task : pDocument.tasks->tasks) {
    for (const auto& entry : task.inProgress) {
      std::vector<std::tuple<int32_t, int32_t, int64_t>> rewards;
      if (entry.rewards) {
        for (const auto& item : entry.rewards->stackables) rewards.emplace_back(item.mainType, item.subType, item.quantity);
      }
      EXPECT_EQ(entry.taskReference, task.taskReference) << "an entry sits under its own task";
      tasks.emplace_back(task.taskReference.value_or(""), entry.objectiveInstance.value_or(""), entry.completed, rewards);
    }
  }
  return tasks;
}

TEST(GameProtocolDocumentTest, ServedTasksFollowTheQuestScriptsClaims) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  using Task = std::tuple<std::string, std::string, bool, std::vector<std::tuple<int32_t, int32_t, int64_t>>>;
  EXPECT_EQ(Tasks(AskDocument(protocol, Json::array({"tasks"}))),
            (std::vector<Task>{{"DailyTasks", "oi_daily_1", true, {{1, 0, 1000}}}}));
  EXPECT_FALSE(AskDocument(protocol, Json::array({"buildings"})).tasks) << "a section not asked for is not made up";
  const auto claim = protocol.FindHandler("ClaimCompletedTasksNetRequest");
  ASSERT_TRUE(claim);
  claim(Json::object());
  EXPECT_EQ(Tasks(AskDocument(protocol, Json::array({"tasks"}))), std::vector<Task>{}) << "the claimed task is gone";

  // Without the switch the document keeps the sample's own tasks.
  GameProtocol plain;
  QuestScript(QuestOptions{}).Install(plain);
  EXPECT_EQ(Tasks(AskDocument(plain, Json::array({"tasks"}))), Tasks(GameProtocol::SamplePlayerDocument()));
}

// The section of a task list: entries grouped under their task reference in first appearance
// order; what does not fit the record's shape is left out.
TEST(GameProtocolDocumentTest, TasksSectionOfScriptedTasks) {
  const Json tasks = Json::parse(R"([
    {"taskReference": "A", "objectiveInstance": "a1", "completed": true,
     "rewards": {"inventoryByType": {"1": {"0": 5, "2": "x"}, "y": {"0": 7}, "3": 4}}},
    {"taskReference": "B", "objectiveInstance": 12},
    {"objectiveInstance": "lost"},
    {"taskReference": "A", "objectiveInstance": "a2", "completed": "yes"},
    "not a task"])");
  const auto section = QuestScript::TasksSection(tasks);
  ASSERT_EQ(section.tasks.size(), 2u);
  EXPECT_EQ(section.tasks[0].taskReference, std::optional<std::string>("A"));
  ASSERT_EQ(section.tasks[0].inProgress.size(), 2u);
  EXPECT_TRUE(section.tasks[0].inProgress[0].completed);
  ASSERT_TRUE(section.tasks[0].inProgress[0].rewards);
  ASSERT_EQ(section.tasks[0].inProgress[0].rewards->stackables.size(), 1u) << "only the numeric reward";
  EXPECT_EQ(section.tasks[0].inProgress[0].rewards->stackables[0].quantity, 5);
  EXPECT_FALSE(section.tasks[0].inProgress[1].completed) << "a completion that is no boolean is none";
  EXPECT_EQ(section.tasks[1].taskReference, std::optional<std::string>("B"));
  EXPECT_FALSE(section.tasks[1].inProgress[0].objectiveInstance);
  EXPECT_FALSE(section.tasks[1].inProgress[0].rewards);
  EXPECT_TRUE(QuestScript::TasksSection(Json::object()).tasks.empty());
}

// Served mercenaries follow the sample document's own in the mercenary section; the sample world
// serves its turret and three idle level 1 mercenaries of its tables: "Scout", "Ranger", "Gunner".
TEST(GameProtocolDocumentTest, ServedMercenariesFollowTheSamplesOwnInTheMercenarySection) {
  GameProtocol protocol;
  const auto sample = GameProtocol::SamplePlayerDocument().mercenaries->mercenaries;
  EXPECT_EQ(AskDocument(protocol, Json::array({"mercenaries"})).mercenaries->mercenaries, sample) << "none set: the sample's";
  const auto world = InstallSampleWorld(protocol);
  const auto served = AskDocument(protocol, Json::array({"mercenaries"})).mercenaries->mercenaries;
  ASSERT_EQ(served.size(), sample.size() + 4) << "the turret, then the three";
  EXPECT_TRUE(std::equal(sample.begin(), sample.end(), served.begin()));
  for (size_t i = 0; i < 3; ++i) {
    const auto& mercenary = served[sample.size() + 1 + i];
    const char* name = std::array{"Scout", "Ranger", "Gunner"}[i];
    EXPECT_EQ(mercenary.id, vyk::quillon::StringUtil::GetStringHash(name)) << name;
    EXPECT_EQ(mercenary.level, 1) << name;
    EXPECT_EQ(mercenary.assignment, 0) << name << " idle";
  }
  EXPECT_FALSE(AskDocument(protocol, Json::array({"inventory"})).mercenaries) << "only when the section is asked for";
}

// The relic city answer holds the sample cities the request names (reference and realm id), in
// the sample's order, whatever order they were asked in; unknown ids and other realms get nothing.
TEST(GameProtocolDocumentTest, RelicCityRequestGetsTheSampleCitiesItNames) {
  struct Case {
    const char* name;
    Json ids;
    std::vector<int32_t> references;
  };
  const Case cases[] = {
      {"both, asked in reverse", Json::array({{{"referenceId", 2}, {"realmId", 1}}, {{"referenceId", 1}, {"realmId", 1}}}), {1, 2}},
      {"one and an unknown id", Json::array({{{"referenceId", 9}, {"realmId", 1}}, {{"referenceId", 2}, {"realmId", 1}}}), {2}},
      {"another realm", Json::array({{{"referenceId", 1}, {"realmId", 7}}}), {}},
      {"ids that are no numbers", Json::array({{{"referenceId", "1"}, {"realmId", 1}}, 5}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameProtocol protocol;
    RecordingConnection connection;
    Json envelope;
    envelope["data"] = {{"$type", "VYK.Quillon.Network.ServerMessages.GetRelicCitiesNetRequest, VYK.Quillon.ServerMessages"},
                        {"relicCityIds", c.ids},
                        {"id", 4}};
    const std::string text = envelope.dump();
    std::vector<uint8_t> frame(4 + text.size());
    for (size_t i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(text.size() >> (24 - 8 * i));
    std::copy(text.begin(), text.end(), frame.begin() + 4);
    protocol.OnReceived(connection, frame);
    const auto frames = ParseFrames(connection.sent);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].messageType, 3);
    auto decoded = codec::DecodeRelicCities(AsText(frames[0].body));
    ASSERT_TRUE(decoded.ok());
    std::vector<int32_t> references;
    for (const auto& city : decoded.value().cities) {
      ASSERT_TRUE(city.id.has_value());
      EXPECT_EQ(city.id->realmId, 1);
      references.push_back(city.id->referenceId);
    }
    EXPECT_EQ(references, c.references);
  }
}

TEST(GameProtocolDocumentTest, ScriptedBinaryRepliesPlainCompressedAndRaw) {
  GameProtocol protocol;
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyDocument(GameProtocol::SamplePlayerDocument(), true)},
                  GameProtocol::Use::Once);
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyBinary(2, {0x12, 0x05})}, GameProtocol::Use::Once);
  protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyBinary(7, {1, 2, 3}, true)}, GameProtocol::Use::Once);
  RecordingConnection connection;
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 1));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 2));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 3));
  protocol.OnReceived(connection, ClientFrame("PlayerDocumentNetRequest", 4));  // back to the default
  const auto frames = ParseFrames(connection.sent);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].compression, 1);
  EXPECT_EQ(frames[0].sequenceId, 1);
  EXPECT_EQ(AsText(Decompress(frames[0].body)), codec::EncodePlayerDocument(GameProtocol::SamplePlayerDocument()));
  EXPECT_EQ(frames[1].compression, 0);
  EXPECT_EQ(frames[1].body, (std::vector<uint8_t>{0x12, 0x05}));
  EXPECT_EQ(frames[2].messageType, 7);
  EXPECT_EQ(frames[2].compression, 1);
  EXPECT_EQ(Decompress(frames[2].body), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(frames[3].sequenceId, 4);
  EXPECT_EQ(AsText(frames[3].body), codec::EncodePlayerDocument(GameProtocol::SamplePlayerDocumentSections(nullptr)));
  EXPECT_FALSE(connection.closed);
}

TEST(GameProtocolDocumentTest, IncompressibleBodiesStillCompress) {
  // liblzf can grow incompressible input; the compressor leaves room for that.
  std::vector<uint8_t> noise(50000);
  uint32_t x = 12345;
  for (auto& b : noise) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 24);
  }
  const auto compressed = GameProtocol::LzfCompress(noise);
  EXPECT_EQ(Decompress(compressed), noise);
  const auto frame = GameProtocol::MakeBinaryFrame(3, 5, noise, true);
  ASSERT_GE(frame.size(), 12u);
  EXPECT_EQ(frame[0], 1);
  EXPECT_EQ(frame[1], 1);
}

}  // namespace
}  // namespace vyk::localserver
