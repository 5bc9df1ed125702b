/*
 * Builds the frames a local game server sends, cuts the client's byte stream into messages and
 * answers each one. OnReceived buffers bytes per connection, records whole messages and passes
 * them to Handle, which picks a list of actions by class name; Run then carries those out on the
 * connection. Scripts, handlers, served extras and the record of received messages share one lock,
 * which Handle releases before Run takes it again. The Sample methods supply the fixed world that
 * the built-in answers are made from. Scripts and handlers take effect from the next message
 * handled, so they belong in place before the client asks.
 */
#include "tools/localserver/GameProtocol.h"

#include <liblzf/lzf.h>

#include "codec/documents/SamplePlayerDocument.h"
#include "codec/records/PlayerDocumentSections.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace vyk::localserver {

namespace {

constexpr const char* kNamespace = "VYK.Quillon.Network.ServerMessages.";
// The module name the client expects at the end of every "$type".
constexpr const char* kModule = "VYK.Quillon.ServerMessages";

// Appends the value in big-endian order: 258 becomes 00 00 01 02. The cast to unsigned keeps the
// shifts plain bit moves for negative values too, so -1 goes out as FF FF FF FF.
void PutInt32(std::vector<uint8_t>& pOut, int32_t pValue) {
  const auto v = static_cast<uint32_t>(pValue);
  pOut.push_back(static_cast<uint8_t>(v >> 24));
  pOut.push_back(static_cast<uint8_t>(v >> 16));
  pOut.push_back(static_cast<uint8_t>(v >> 8));
  pOut.push_back(static_cast<uint8_t>(v));
}

}  // namespace

// The server's header is 12 bytes: protocol, compression flag, two bytes of message type, four of
// sequence id and four of body length. The length counts the body as sent, so a compressed body
// gives its compressed size, and the header is not included: a 5 byte body makes a 17 byte frame
// with length 5. Client frames differ; OnReceived expects just a four byte length before the JSON.
std::vector<uint8_t> GameProtocol::MakeServerFrame(uint8_t pProtocol, uint8_t pCompression, uint16_t pMessageType,
                                                   int32_t pSequenceId, std::span<const uint8_t> pBody) {
  std::vector<uint8_t> frame;
  frame.reserve(12 + pBody.size());
  frame.push_back(pProtocol);
  frame.push_back(pCompression);
  frame.push_back(static_cast<uint8_t>(pMessageType >> 8));
  frame.push_back(static_cast<uint8_t>(pMessageType));
  PutInt32(frame, pSequenceId);
  PutInt32(frame, static_cast<int32_t>(pBody.size()));
  frame.insert(frame.end(), pBody.begin(), pBody.end());
  return frame;
}

std::vector<uint8_t> GameProtocol::LzfCompress(std::span<const uint8_t> pBody) {
  // liblzf expands incompressible input by at most one byte in 32, plus a little.
  std::vector<uint8_t> out(pBody.size() + pBody.size() / 16 + 64);
  // The output size passed here is the room available, so 1600 input bytes get 1600 + 100 + 64 =
  // 1764. The return value is the number of bytes written.
  const unsigned int n = lzf_compress(pBody.data(), static_cast<unsigned int>(pBody.size()), out.data(),
                                      static_cast<unsigned int>(out.size()));
  // Zero is how liblzf reports that the result did not fit, so it must not be taken for a length.
  if (n == 0) throw std::runtime_error("lzf_compress failed");
  // Trims the spare room, since MakeServerFrame takes the body length from the size of this
  // vector.
  out.resize(n);
  return out;
}

// Wraps the message as {"data": ...}, the same envelope OnReceived demands of the client's
// messages.
std::vector<uint8_t> GameProtocol::MakeJsonFrame(const nlohmann::ordered_json& pMessage, bool pCompress) {
  nlohmann::ordered_json envelope;
  envelope["data"] = pMessage;
  return MakeJsonTextFrame(envelope.dump(), pCompress);
}

// JSON frames go out as protocol 0 with message type and sequence id left at 0; the id of the
// request being answered travels inside the JSON, where Run puts it. The text is viewed, not
// copied, until the frame is built, so it must outlive this call.
std::vector<uint8_t> GameProtocol::MakeJsonTextFrame(std::string_view pText, bool pCompress) {
  std::span<const uint8_t> body(reinterpret_cast<const uint8_t*>(pText.data()), pText.size());
  if (!pCompress) return MakeServerFrame(0, 0, 0, 0, body);
  const std::vector<uint8_t> compressed = LzfCompress(body);
  return MakeServerFrame(0, 1, 0, 0, compressed);
}

// Binary frames are protocol 1 and carry the message type and the request's id in the header,
// because the body has no JSON "id" to hold it.
std::vector<uint8_t> GameProtocol::MakeBinaryFrame(uint16_t pMessageType, int32_t pSequenceId,
                                                   std::span<const uint8_t> pBody, bool pCompress) {
  if (!pCompress) return MakeServerFrame(1, 0, pMessageType, pSequenceId, pBody);
  const std::vector<uint8_t> compressed = LzfCompress(pBody);
  return MakeServerFrame(1, 1, pMessageType, pSequenceId, compressed);
}

// A fixed full view of kingdom 1 with one base, one resource field, one camp and two relic cities.
// The entity ids must stay distinct within the view. The reference ids and cells of the relic
// cities match SampleRelicCities (1 at 30,30 and 2 at 4,5), so a change in one method needs the
// same change in the other.
quillon::network::servermessages::protobuf::MapViewData GameProtocol::SampleMapView() {
  using namespace quillon::network::servermessages::protobuf;
  MapViewData view;
  view.UpdateType = static_cast<int32_t>(MapViewUpdateType::FullView);
  view.KingdomId = 1;
  MapBaseEntityData base;
  base.Basic = GeneralEntityData{.EntityId = 1001, .CellX = 10, .CellY = 12, .Extensions = {}};
  base.PlayerId = 42;
  base.PlayerName = "LocalPlayer";
  base.BaseLevel = 3;
  view.BaseBuildings.push_back(base);
  ResourceEntityData field;
  field.Basic = GeneralEntityData{.EntityId = 2001, .CellX = 14, .CellY = 9, .Extensions = {}};
  field.ResourceType = 4;  // coins
  field.ResourceLevel = 2;
  field.ResourceQuantityAtLootStart = 5000;
  view.ResourceBuildings.push_back(field);
  RaiderCampEntityData camp;
  camp.Basic = GeneralEntityData{.EntityId = 3001, .CellX = 20, .CellY = 20, .Extensions = {}};
  camp.ArmyId = 9;
  camp.ArmyTypeId = 1;
  camp.Level = 1;
  camp.Health = 1000;
  view.NeutralArmyCamps.push_back(camp);
  // The realm's two relic cities, where the sample relic city map places them.
  RelicCityEntityData city;
  city.Basic = GeneralEntityData{.EntityId = 4001, .CellX = 30, .CellY = 30, .Extensions = {}};
  city.ReferenceId = 1;
  view.RelicCities.push_back(city);
  RelicCityEntityData fort;
  fort.Basic = GeneralEntityData{.EntityId = 4002, .CellX = 4, .CellY = 5, .Extensions = {}};
  fort.ReferenceId = 2;
  view.RelicCities.push_back(fort);
  return view;
}

quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto GameProtocol::SamplePlayerDocument() {
  // The whole document, every section filled. Its achievements are the sample world's (ids the
  // hashes of their references, as the import tool makes them): "Ach_FirstFarm" completed and
  // claimed, "Ach_Trainer" in progress; none waits to be claimed, so a clean start claims nothing
  // (a claim opens the rewards popup, a window of the game's assets the built-in resources lack).
  auto document = codec::SamplePlayerDocument(42);
  // emplace starts a new achievements section, so whatever the codec's sample held there is
  // dropped and just the two set below remain.
  auto& achievements = document.achievements.emplace();
  achievements.complete = {SAMPLE_ACHIEVEMENT_COMPLETED};
  achievements.inProgress = {SAMPLE_ACHIEVEMENT_IN_PROGRESS};
  // The objective of the achievement in progress ("TrainUnits", five units trained), none trained yet.
  if (document.objectives) {
    quillon::network::playerdocument::protobuf::ObjectiveProgressDTOProto trainer;
    trainer.source = "achievement";
    trainer.objectiveRef = "TrainUnits";
    trainer.scaledTarget = 5;
    trainer.progress = 0;
    trainer.numCompleted = 0;
    trainer.id = 9002;
    document.objectives->objectives.push_back(trainer);
  }
  // The player's gold (resource "Gold", id 5 of the resource table), which the item store's prices
  // and the gold finishes take: the document's one gold holding, held SAMPLE_GOLD times.
  if (document.inventory && document.inventory->stackables) {
    auto& items = document.inventory->stackables->items;
    // An existing gold stack is overwritten rather than joined by a second one, so the document
    // does not list the same resource twice. The push_back below covers a sample without any gold.
    const auto held = std::find_if(items.begin(), items.end(), [](const auto& pItem) {
      return pItem.mainType == 1 && pItem.subType == SAMPLE_GOLD_ID;
    });
    if (held != items.end()) {
      held->quantity = SAMPLE_GOLD;
    } else {
      quillon::network::playerdocument::protobuf::InventoryItemDTOProto gold;
      gold.mainType = 1;
      gold.subType = SAMPLE_GOLD_ID;
      gold.quantity = SAMPLE_GOLD;
      items.push_back(gold);
    }
  }
  return document;
}

// Both cities belong to realm 1, and the pair of reference id and realm id is what
// SampleRelicCitiesAsked matches a request against. The cells repeat those of SampleMapView.
quillon::network::servermessages::protobuf::RelicCityServerDataProto GameProtocol::SampleRelicCities() {
  using namespace quillon::network::servermessages::protobuf;
  RelicCityServerDataProto cities;
  RelicCityServerCityDataProto city;
  city.id = RelicCityIdProto{.referenceId = 1, .realmId = 1, .Extensions = {}};
  city.location = CoordProto{.x = 30, .y = 30, .Extensions = {}};
  RelicCityRewardProto rewards;
  rewards.allianceBoostsReference = "";
  rewards.playerBoostsReference = "relic_player_boosts_1";
  rewards.giftsReference = "relic_gifts_1";
  city.rewards = rewards;
  cities.cities.push_back(city);
  RelicCityServerCityDataProto fort;
  fort.id = RelicCityIdProto{.referenceId = 2, .realmId = 1, .Extensions = {}};
  fort.location = CoordProto{.x = 4, .y = 5, .Extensions = {}};
  RelicCityRewardProto held;
  held.allianceBoostsReference = "RuinsHeld";
  held.playerBoostsReference = "RuinsHeld";
  held.giftsReference = "RuinsGift";
  fort.rewards = held;
  cities.cities.push_back(fort);
  return cities;
}

// Narrows the sample cities to those a request lists. A request without a "relicCityIds" array
// gets them all, while an empty array gets none. Asking for referenceId 2 in realm 1 leaves the
// second city alone; asking for it in realm 2 leaves nothing.
quillon::network::servermessages::protobuf::RelicCityServerDataProto GameProtocol::SampleRelicCitiesAsked(
    const nlohmann::ordered_json& pRequest) {
  auto cities = SampleRelicCities();
  if (!pRequest.is_object() || !pRequest.contains("relicCityIds") || !pRequest["relicCityIds"].is_array()) return cities;
  auto asked = [&pRequest](const quillon::network::servermessages::protobuf::RelicCityIdProto& pId) {
    for (const auto& id : pRequest["relicCityIds"]) {
      if (!id.is_object()) continue;
      const auto reference = id.find("referenceId");
      const auto realm = id.find("realmId");
      // A malformed entry is skipped instead of failing the request, so the well-formed ones
      // beside it still count.
      if (reference == id.end() || realm == id.end() || !reference->is_number_integer() || !realm->is_number_integer()) continue;
      // Compared as 64-bit values, so a large number is not cut down to a matching one: 4294967297
      // narrowed to 32 bits would read as 1.
      if (reference->get<int64_t>() == pId.referenceId && realm->get<int64_t>() == pId.realmId) return true;
    }
    return false;
  };
  // The check for a missing id comes first because the lambda dereferences it.
  std::erase_if(cities.cities, [&](const auto& pCity) { return !pCity.id || !asked(*pCity.id); });
  return cities;
}

// Gives the bare class name that scripts, handlers and counts are keyed by, or an empty string
// when there is no text "$type".
std::string GameProtocol::ClassNameOf(const nlohmann::ordered_json& pMessage) {
  if (!pMessage.is_object() || !pMessage.contains("$type") || !pMessage["$type"].is_string()) return {};
  std::string tag = pMessage["$type"].get<std::string>();
  // The module part must go before the search for the last dot, as it has dots of its own.
  // "VYK.Quillon.Network.ServerMessages.PingNetRequest, VYK.Quillon.ServerMessages" gives
  // "PingNetRequest"; without this cut it would give "ServerMessages". A tag without a comma is
  // kept whole.
  tag = tag.substr(0, tag.find(','));
  const size_t dot = tag.rfind('.');
  return dot == std::string::npos ? tag : tag.substr(dot + 1);
}

// Once scripts queue up and are used in the order added, one per request; any other use replaces
// the standing script for the class. With two Once scripts and a standing one, the first two
// requests use up the queue and the third gets the standing script.
void GameProtocol::Script(const std::string& pClassName, std::vector<ScriptedAction> pActions, Use pUse) {
  std::lock_guard guard(lock);
  if (pUse == Use::Once) {
    onceScripts[pClassName].push_back(std::move(pActions));
  } else {
    scripts[pClassName] = std::move(pActions);
  }
}

// Replaces the earlier list. Handle appends these items to the sample's own stacks, without
// merging equal types, whenever the inventory section is sent.
void GameProtocol::SetServedStackables(
    std::vector<quillon::network::playerdocument::protobuf::InventoryItemDTOProto> pItems) {
  std::lock_guard guard(lock);
  servedStackables = std::move(pItems);
}

// Maps a gear id of the sample document to the id sent in its place. Pieces not in the map keep
// their own.
void GameProtocol::SetServedGearIds(std::map<int32_t, int32_t> pIds) {
  std::lock_guard guard(lock);
  servedGearIds = std::move(pIds);
}

void GameProtocol::SetServedMercenaries(
    std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> pMercenaries) {
  std::lock_guard guard(lock);
  servedMercenaries = std::move(pMercenaries);
}

// Patches add up and run in the order added. An empty one is dropped here because Handle calls
// each stored patch without checking it.
void GameProtocol::AddDocumentPatch(DocumentPatch pPatch) {
  std::lock_guard guard(lock);
  if (pPatch) documentPatches.push_back(std::move(pPatch));
}

// Removes the standing script alone; Once scripts still queued for the class stay and will be
// used.
void GameProtocol::ClearScript(const std::string& pClassName) {
  std::lock_guard guard(lock);
  scripts.erase(pClassName);
}

// One handler per class: a second call replaces the first. A script for the same class takes
// precedence over it.
void GameProtocol::SetHandler(const std::string& pClassName, Handler pHandler) {
  std::lock_guard guard(lock);
  handlers[pClassName] = std::move(pHandler);
}

// Returns a copy, so the caller can keep or wrap the handler after the lock is released. With no
// handler set the result is empty and must be tested before it is called.
GameProtocol::Handler GameProtocol::FindHandler(const std::string& pClassName) const {
  std::lock_guard guard(lock);
  auto it = handlers.find(pClassName);
  return it != handlers.end() ? it->second : Handler();
}

// Wraps the handler so that the set of failing names is looked up at each request, not when the
// handler is installed. A null set means no scripted failure. The wrapped handler does not run for
// a failed request, so its state stays unchanged.
void GameProtocol::SetFailableHandler(const std::string& pClassName, std::shared_ptr<const std::set<std::string>> pFailing,
                                      int32_t pErrorCode, Handler pHandler) {
  SetHandler(pClassName, [pClassName, pFailing, pErrorCode, pHandler](const nlohmann::ordered_json& pRequest) {
    if (pFailing && pFailing->count(pClassName) > 0) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(
          {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
           {"errorCode", pErrorCode},
           {"errorMsg", "SCRIPTED_FAILURE"},
           {"clazz", pClassName}})};
    }
    return pHandler(pRequest);
  });
}

// Begins with a full copy and clears the sections, so fields outside any section keep their sample
// values, then copies back the ones named. Anything but an array, such as a request without
// "sections", yields no sections; unknown names and entries that are not text are passed over.
quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto GameProtocol::SamplePlayerDocumentSections(
    const nlohmann::ordered_json& pSectionNames) {
  using quillon::network::playerdocument::protobuf::PlayerDocumentSections;
  auto sample = SamplePlayerDocument();
  quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto answer = sample;
  for (const auto& section : PlayerDocumentSections::All()) section.clear(answer);
  if (!pSectionNames.is_array()) return answer;
  for (const auto& name : pSectionNames) {
    if (!name.is_string()) continue;
    if (const auto* section = PlayerDocumentSections::Find(name.get<std::string>())) section->copy(answer, sample);
  }
  return answer;
}

// Holds back answers on all connections. Messages are still recorded and handled meanwhile, and
// the answers dropped are not sent later.
void GameProtocol::SetStalled(bool pStalled) {
  std::lock_guard guard(lock);
  stalled = pStalled;
}

// TCP may split or join frames at any byte, so the bytes gather in a buffer per connection until a
// frame is whole. Messages are collected under the lock and handled after it is released, since
// Handle takes the lock itself.
void GameProtocol::OnReceived(TcpConnection& pConnection, std::span<const uint8_t> pBytes) {
  std::vector<nlohmann::ordered_json> messages;
  bool broken = false;
  {
    std::lock_guard guard(lock);
    std::vector<uint8_t>& buffer = partial[pConnection.Id()];
    buffer.insert(buffer.end(), pBytes.begin(), pBytes.end());
    size_t offset = 0;
    while (buffer.size() - offset >= 4) {
      const uint8_t* p = buffer.data() + offset;
      const int32_t length = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                                                  (uint32_t{p[2]} << 8) | uint32_t{p[3]});
      // The length is judged before its body is awaited, so a wild value ends the connection
      // instead of letting the buffer grow towards it.
      if (length < 0 || static_cast<size_t>(length) > MAX_CLIENT_FRAME) {
        broken = true;
        break;
      }
      // The offset has not moved yet, so the length stays buffered along with the partial body and
      // is read again on the next call. A frame of 100 with 60 body bytes present waits for the
      // other 40.
      if (buffer.size() - offset - 4 < static_cast<size_t>(length)) break;
      const auto* body = reinterpret_cast<const char*>(p + 4);
      offset += 4 + static_cast<size_t>(length);
      try {
        auto envelope = nlohmann::ordered_json::parse(body, body + length);
        if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_object()) {
          broken = true;
          break;
        }
        messages.push_back(envelope["data"]);
      } catch (const nlohmann::json::exception&) {
        broken = true;
        break;
      }
    }
    // Drops the frames consumed and keeps the incomplete tail. This must come before the erase
    // from partial below, which destroys the vector that buffer refers to.
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
    if (broken) partial.erase(pConnection.Id());
    received.insert(received.end(), messages.begin(), messages.end());
  }
  // Waiters wake once the messages are recorded, before they are answered. The end of a
  // WaitForReceived therefore does not show that a reply has gone out.
  receivedChanged.notify_all();
  for (const auto& message : messages) {
    Handle(pConnection, message);
    handled.fetch_add(1);
  }
  // Closing comes last, so whole messages that arrived ahead of the broken frame are still
  // handled.
  if (broken) pConnection.Close();
}

// Chooses the answer in a fixed order: a queued Once script, the standing script, a handler, a
// built-in answer, and last an error naming the class. An empty action list counts as a choice too
// and sends nothing. A message without an integer "id" is answered with -1.
void GameProtocol::Handle(TcpConnection& pConnection, const nlohmann::ordered_json& pMessage) {
  const std::string name = ClassNameOf(pMessage);
  int32_t id = pMessage.contains("id") && pMessage["id"].is_number_integer() ? pMessage["id"].get<int32_t>() : -1;
  // A retry asks for the answer to an earlier request: replies carry that request's id.
  const bool isRetry = name == "RetryNetRequest";
  if (isRetry && pMessage.contains("responseId") && pMessage["responseId"].is_number_integer()) {
    id = pMessage["responseId"].get<int32_t>();
  }
  std::vector<ScriptedAction> actions;
  {
    std::lock_guard guard(lock);
    auto once = onceScripts.find(name);
    if (once != onceScripts.end() && !once->second.empty()) {
      // The script is used up here, even if a stall then makes Run drop its actions.
      actions = std::move(once->second.front());
      once->second.erase(once->second.begin());
    } else if (auto always = scripts.find(name); always != scripts.end()) {
      // Copied, not moved, as the standing script must serve later requests too.
      actions = always->second;
    } else if (auto handler = handlers.find(name); handler != handlers.end()) {
      // The handler runs with the lock held: it delays everything else that needs the lock, and
      // should not call methods of this object that take it, such as Received or SetHandler.
      actions = handler->second(pMessage);
    } else if (isRetry) {
      // Without a script or handler a retry is merely acknowledged; the earlier answer is not
      // replayed. With "id" 8 and "responseId" 5, the reply carries id 5.
      actions.push_back(ScriptedAction::Reply({{"$type", std::string(kNamespace) + "SuccessNetResponse, " + std::string(kModule)}}));
    } else if (name == "MapForViewNetRequest") {
      actions.push_back(ScriptedAction::ReplyDocument(SampleMapView()));
    } else if (name == "PlayerDocumentNetRequest") {
      const auto sections = pMessage.contains("sections") ? pMessage["sections"] : nlohmann::ordered_json();
      auto document = SamplePlayerDocumentSections(sections);
      if (rebaseBuildingTimers && document.buildings) {
        // The sample's times are fixed around kSampleNowMs, so adding the distance to the real
        // clock keeps the time remaining: a building due 60,000 ms after the sample's moment
        // becomes due 60,000 ms from now.
        const int64_t shift = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count() - codec::kSampleNowMs;
        for (auto& building : document.buildings->buildings) {
          // Zero stands for no timer and must stay zero, as shifting it would make an idle
          // building look busy.
          if (building.upgradeCompletionTime != 0) building.upgradeCompletionTime += shift;
          if (building.destroyCompletionTime != 0) building.destroyCompletionTime += shift;
        }
      }
      // Served extras go in just when the request asked for their section; an absent inventory is
      // not created for them.
      if (!servedStackables.empty() && document.inventory) {
        auto& stacks = document.inventory->stackables;
        if (!stacks) stacks.emplace();
        stacks->items.insert(stacks->items.end(), servedStackables.begin(), servedStackables.end());
      }
      if (document.inventory) {
        for (auto& piece : document.inventory->gear) {
          // Each piece is looked up once, by its original id, so a map of 1 to 2 and 2 to 3 turns
          // 1 into 2 and not into 3.
          if (const auto served = servedGearIds.find(piece.id); served != servedGearIds.end()) piece.id = served->second;
        }
      }
      if (!servedMercenaries.empty() && document.mercenaries) {
        auto& list = document.mercenaries->mercenaries;
        list.insert(list.end(), servedMercenaries.begin(), servedMercenaries.end());
      }
      // Patches run last and see the document with all the changes above. Sections the request did
      // not name may be absent, so a patch must check before using one. They too run under the
      // lock.
      for (const auto& patch : documentPatches) patch(document);
      actions.push_back(ScriptedAction::ReplyDocument(document));
    } else if (name == "GetRelicCitiesNetRequest") {
      actions.push_back(ScriptedAction::ReplyDocument(SampleRelicCitiesAsked(pMessage)));
    } else if (name == "GetUnlockedZonesNetRequest") {
      // The sample base's zones hold no unlock of their own: none is unlocked or unlocking.
      actions.push_back(ScriptedAction::Reply({{"$type", std::string(kNamespace) + "GetUnlockedZonesNetResponse, " + std::string(kModule)},
                                               {"unlockedZoneList", nlohmann::ordered_json::array()}}));
    } else if (name == "PingNetRequest") {
      actions.push_back(ScriptedAction::Reply({{"$type", std::string(kNamespace) + "PingNetResponse, " + std::string(kModule)}}));
    } else {
      actions.push_back(ScriptedAction::Reply({{"$type", std::string(kNamespace) + "ErrorNetResponse, " + std::string(kModule)},
                                               {"errorCode", 19},
                                               {"errorMsg", "UNHANDLED_MESSAGE"},
                                               {"clazz", name}}));
    }
  }
  for (const ScriptedAction& action : actions) Run(pConnection, action, id);
}

// Carries out one action. The stall kinds come ahead of the stalled check, so an action that
// switches the general stall off still works while it is on. Every other kind, Raw and Drop
// included, is discarded during a stall.
void GameProtocol::Run(TcpConnection& pConnection, const ScriptedAction& pAction, int32_t pRequestId) {
  if (pAction.kind == ScriptedAction::Kind::Stall) {
    // Called before the lock is taken, since SetStalled takes it itself.
    SetStalled(pAction.stalled);
    return;
  }
  {
    std::lock_guard guard(lock);
    if (pAction.kind == ScriptedAction::Kind::StallConnection) {
      stalledConnections.insert(pConnection.Id());
      return;
    }
    if (stalled || stalledConnections.contains(pConnection.Id())) return;
  }
  switch (pAction.kind) {
    case ScriptedAction::Kind::Reply:
    case ScriptedAction::Kind::ReplyCompressed:
    case ScriptedAction::Kind::ReplySplit: {
      nlohmann::ordered_json reply = pAction.message;
      // Overwrites any id the script wrote, so the client can match the reply to its request.
      reply["id"] = pRequestId;
      auto frame = MakeJsonFrame(reply, pAction.kind == ScriptedAction::Kind::ReplyCompressed);
      // A chunk of 0 is sent whole, because the loop below would never advance.
      if (pAction.kind != ScriptedAction::Kind::ReplySplit || pAction.chunk == 0) {
        pConnection.Send(std::move(frame));
        written->fetch_add(1);
        break;
      }
      // Sends the frame in pieces to exercise the client's reassembly: 25 bytes with a chunk of 10
      // go as 10, 10 and 5. The pieces count as one message written.
      for (size_t i = 0; i < frame.size(); i += pAction.chunk) {
        const size_t end = std::min(frame.size(), i + pAction.chunk);
        pConnection.Send(std::vector<uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(i),
                                              frame.begin() + static_cast<std::ptrdiff_t>(end)));
      }
      written->fetch_add(1);
      break;
    }
    case ScriptedAction::Kind::ReplyBinary:
      pConnection.Send(MakeBinaryFrame(pAction.messageType, pRequestId, pAction.bytes, pAction.compress));
      written->fetch_add(1);
      break;
    case ScriptedAction::Kind::Push:
      // A push answers no request, so no id is added to it.
      pConnection.Send(MakeJsonFrame(pAction.message));
      written->fetch_add(1);
      break;
    case ScriptedAction::Kind::PushAfter:
      // Counted when it is queued, so nothing waits on it as an answer still on its way.
      delayed->fetch_add(1);
      // The frame is built now, so its content is fixed at queueing time. The callback holds the
      // counters themselves instead of this object, and raises written before it lowers delayed,
      // so the message is never missing from both.
      pConnection.SendAfter(pAction.delay, MakeJsonFrame(pAction.message), [counter = written, waiting = delayed] {
        counter->fetch_add(1);
        waiting->fetch_sub(1);
      });
      break;
    case ScriptedAction::Kind::PushMadeAfter:
      // The connection runs the callback only while it lives, so it may write to it then.
      delayed->fetch_add(1);
      // Nothing is sent for the empty frame's sake; the messages are made when the delay ends and
      // so reflect the state at that time. Each one counts as written, while the whole batch
      // counts once as delayed.
      pConnection.SendAfter(pAction.delay, {},
                            [connection = &pConnection, make = pAction.make, counter = written, waiting = delayed] {
                              if (make) {
                                for (const auto& message : make()) {
                                  connection->Send(MakeJsonFrame(message));
                                  counter->fetch_add(1);
                                }
                              }
                              waiting->fetch_sub(1);
                            });
      break;
    case ScriptedAction::Kind::Raw:
      // The bytes go out exactly as scripted, without a header, and are not added to written.
      pConnection.Send(pAction.bytes);
      break;
    case ScriptedAction::Kind::Drop:
      pConnection.Close();
      break;
    // Both kinds have returned above; they are listed so that the switch names them.
    case ScriptedAction::Kind::Stall:
    case ScriptedAction::Kind::StallConnection:
      break;
  }
}

// Returns a copy, so the caller can read it while new messages arrive.
std::vector<nlohmann::ordered_json> GameProtocol::Received() const {
  std::lock_guard guard(lock);
  return received;
}

std::vector<nlohmann::ordered_json> GameProtocol::Received(const std::string& pClassName) const {
  std::lock_guard guard(lock);
  std::vector<nlohmann::ordered_json> result;
  for (const auto& message : received) {
    if (ClassNameOf(message) == pClassName) result.push_back(message);
  }
  return result;
}

// The caller must hold the lock. An empty name counts every message here, whereas Received with an
// empty name returns those without a readable class.
size_t GameProtocol::CountLocked(const std::string& pClassName) const {
  if (pClassName.empty()) return received.size();
  return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const auto& pMessage) {
    return ClassNameOf(pMessage) == pClassName;
  }));
}

// Counts from the start of the record, not from this call: with three messages already in, waiting
// for three returns at once, and waiting for the next one means asking for four. Returns false if
// the count is not reached in time.
bool GameProtocol::WaitForReceived(size_t pCount, const std::string& pClassName,
                                   std::chrono::milliseconds pTimeout) const {
  std::unique_lock guard(lock);
  return receivedChanged.wait_for(guard, pTimeout, [&] { return CountLocked(pClassName) >= pCount; });
}

}  // namespace vyk::localserver
