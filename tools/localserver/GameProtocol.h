#pragma once
// GameProtocol: the game server's TCP frames for the local server (test scaffolding).
//
// Plug OnReceived into LocalServerOptions::onTcpReceived. It cuts the client's stream into
// frames (a signed 32-bit big-endian length, then the JSON envelope {"data":{"$type":...}}),
// records every received message, and answers by the request's class name (the "$type" text
// up to the comma, without namespace) from a script:
//   - Reply(message)           the message (a JSON object with its "$type") with "id" set to
//                              the request's id, as one JSON frame;
//   - ReplyCompressed(message) the same with an LZF-compressed body (liblzf's compressor);
//   - Push(message)            the message as it is (no id: the client reads -1);
//   - PushAfter(message, delay) the same, written once the delay has passed (a push the
//                              server makes on its own time; the stall switches are not
//                              consulted again then, and a connection gone by then gets none);
//   - PushMadeAfter(make, delay) the messages make() returns, each as a push in order, made
//                              once the delay has passed (a change of the server's state on
//                              its own time, read when it happens; make runs on the TCP
//                              thread, outside the protocol's lock, and never for a
//                              connection gone by then);
//   - Raw(bytes)               bytes written as given (malformed frames, partial frames);
//   - ReplySplit(message, n)   the reply frame written in pieces of n bytes;
//   - ReplyBinary(type, body, compress)
//                              a binary frame (protocol 1) of message type `type` whose
//                              sequence id is the request's id and whose body is the given
//                              bytes (a corrupt body, an unknown type), LZF-compressed when
//                              asked;
//   - ReplyDocument(document, compress)
//                              the same with a document encoded by the client's own codec
//                              (codec/DocumentCodec.h: type 1 map view, 2 player document,
//                              3 relic cities);
//   - Drop()                   closes the connection;
//   - Stall(true/false)        stops (or resumes) answering anything on every connection;
//   - StallConnection()        stops answering anything on this connection for good (what it
//                              sends is still recorded): a peer that has gone silent.
// Scripts queued with Once are used first, one per request, in order; a persistent script
// (Always) answers every further request of that class. Without any script, a
// "PingNetRequest" is answered with a "PingNetResponse" and every other request with an
// "ErrorNetResponse" of code 19 (UNHANDLED_MESSAGE); an unscripted "RetryNetRequest" is
// answered with a "SuccessNetResponse". The three document requests are answered with small
// fixed documents: "MapForViewNetRequest" with SampleMapView() (type 1),
// "PlayerDocumentNetRequest" with the sections of SamplePlayerDocument() its "sections" names
// (type 2; names it does not know are left out) and
// "GetRelicCitiesNetRequest" with the SampleRelicCities() it asks for (type 3). Replies to a "RetryNetRequest" carry its "responseId"
// as their id (the retried request's). A script with no action answers nothing.
//
// A client frame that cannot be read (negative or huge length, JSON that is not an envelope)
// closes that connection; nothing the client sends can stop the server.
//
// Thread safety: OnReceived runs on the server's TCP thread; the scripting and inspection
// calls may come from any thread (one lock).

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/DocumentCodec.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::localserver {

struct ScriptedAction {
  enum class Kind {
    Reply,
    ReplyCompressed,
    Push,
    PushAfter,
    PushMadeAfter,
    Raw,
    ReplySplit,
    ReplyBinary,
    Drop,
    Stall,
    StallConnection
  };
  using Maker = std::function<std::vector<nlohmann::ordered_json>()>;

  static ScriptedAction Reply(nlohmann::ordered_json pMessage) { return {Kind::Reply, std::move(pMessage)}; }
  static ScriptedAction ReplyCompressed(nlohmann::ordered_json pMessage) {
    return {Kind::ReplyCompressed, std::move(pMessage)};
  }
  static ScriptedAction Push(nlohmann::ordered_json pMessage) { return {Kind::Push, std::move(pMessage)}; }
  static ScriptedAction PushAfter(nlohmann::ordered_json pMessage, std::chrono::milliseconds pDelay) {
    ScriptedAction action{Kind::PushAfter, std::move(pMessage)};
    action.delay = pDelay;
    return action;
  }
  static ScriptedAction PushMadeAfter(Maker pMake, std::chrono::milliseconds pDelay) {
    ScriptedAction action{Kind::PushMadeAfter};
    action.make = std::move(pMake);
    action.delay = pDelay;
    return action;
  }
  static ScriptedAction Raw(std::vector<uint8_t> pBytes) { return {Kind::Raw, nullptr, std::move(pBytes)}; }
  static ScriptedAction ReplySplit(nlohmann::ordered_json pMessage, size_t pChunk) {
    return {Kind::ReplySplit, std::move(pMessage), {}, pChunk};
  }
  static ScriptedAction ReplyBinary(uint16_t pMessageType, std::vector<uint8_t> pBody, bool pCompress = false) {
    ScriptedAction action{Kind::ReplyBinary, nullptr, std::move(pBody)};
    action.messageType = pMessageType;
    action.compress = pCompress;
    return action;
  }
  static ScriptedAction ReplyDocument(const codec::BinaryDocument& pDocument, bool pCompress = false) {
    codec::BinaryBody body = codec::EncodeBinaryBody(pDocument);
    return ReplyBinary(static_cast<uint16_t>(body.messageType), std::vector<uint8_t>(body.body.begin(), body.body.end()),
                       pCompress);
  }
  static ScriptedAction Drop() { return {Kind::Drop}; }
  static ScriptedAction Stall(bool pStalled) { return {Kind::Stall, nullptr, {}, 0, pStalled}; }
  static ScriptedAction StallConnection() { return {Kind::StallConnection}; }

  Kind kind = Kind::Reply;
  nlohmann::ordered_json message{};
  std::vector<uint8_t> bytes{};
  size_t chunk = 0;
  bool stalled = false;
  uint16_t messageType = 0;
  bool compress = false;
  std::chrono::milliseconds delay{0};
  Maker make{};
};

class GameProtocol {
 public:
  static constexpr size_t MAX_CLIENT_FRAME = 16 * 1024 * 1024;

  // One server frame: the 12-byte header (protocol, compression, type, sequence id, size)
  // and the body as given.
  static std::vector<uint8_t> MakeServerFrame(uint8_t pProtocol, uint8_t pCompression, uint16_t pMessageType,
                                              int32_t pSequenceId, std::span<const uint8_t> pBody);
  // A JSON frame of {"data": pMessage}.
  static std::vector<uint8_t> MakeJsonFrame(const nlohmann::ordered_json& pMessage, bool pCompress = false);
  // A JSON frame (protocol 0) whose body is pBody as given, LZF-compressed when asked: for
  // bodies no JSON value of this process should hold (nesting far past any reader's bound).
  static std::vector<uint8_t> MakeJsonTextFrame(std::string_view pBody, bool pCompress = false);
  // A binary frame (protocol 1) carrying pBody, compressed with LzfCompress when asked.
  static std::vector<uint8_t> MakeBinaryFrame(uint16_t pMessageType, int32_t pSequenceId,
                                              std::span<const uint8_t> pBody, bool pCompress = false);
  // liblzf's compressor (with room for liblzf's worst case, so any body compresses).
  static std::vector<uint8_t> LzfCompress(std::span<const uint8_t> pBody);

  // The small documents of the default answers (fixed contents, the same every time).
  static quillon::network::servermessages::protobuf::MapViewData SampleMapView();
  // The achievements of the sample document: the sample world's "Ach_FirstFarm" (completed and
  // claimed) and "Ach_Trainer" (in progress), by the ids the import tool gives them.
  static constexpr int32_t SAMPLE_ACHIEVEMENT_COMPLETED = 1486528545;
  static constexpr int32_t SAMPLE_ACHIEVEMENT_IN_PROGRESS = -55602668;
  // The sample document's gold: resource 5 ("Gold" in the resource table), 500 held.
  static constexpr int32_t SAMPLE_GOLD_ID = 5;
  static constexpr int64_t SAMPLE_GOLD = 500;
  static quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto SamplePlayerDocument();
  // The sample realm's relic cities (realm 1): map id 1 at (30, 30), map id 2 at (4, 5).
  static quillon::network::servermessages::protobuf::RelicCityServerDataProto SampleRelicCities();
  // Those of them a "GetRelicCitiesNetRequest" asks for ("relicCityIds": reference and realm id),
  // in the sample's order; all of them when the request lists none.
  static quillon::network::servermessages::protobuf::RelicCityServerDataProto SampleRelicCitiesAsked(
      const nlohmann::ordered_json& pRequest);

  // Answers computed from the request (stateful scripts such as a key-value store); consulted
  // after the Once and Always scripts of the class. Runs on the TCP thread under the protocol's
  // lock: a handler never calls back into the protocol.
  using Handler = std::function<std::vector<ScriptedAction>(const nlohmann::ordered_json& pRequest)>;
  void SetHandler(const std::string& pClassName, Handler pHandler);
  // The same, except that while the class is in *pFailing the request is answered with an
  // ErrorNetResponse of pErrorCode ("SCRIPTED_FAILURE") instead (the scripts' error switch).
  void SetFailableHandler(const std::string& pClassName, std::shared_ptr<const std::set<std::string>> pFailing,
                          int32_t pErrorCode, Handler pHandler);
  // The handler installed for the class, empty when none is (a script that takes over part of a
  // class passes the rest on to it).
  Handler FindHandler(const std::string& pClassName) const;

  // The sample player document with only the named sections (root members always).
  static quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto SamplePlayerDocumentSections(
      const nlohmann::ordered_json& pSectionNames);

  enum class Use { Once, Always };
  // pClassName: the request's class name without namespace ("PingNetRequest").
  void Script(const std::string& pClassName, std::vector<ScriptedAction> pActions, Use pUse = Use::Always);
  void SetStalled(bool pStalled);
  // When set, the player documents served carry their buildings' timers moved from the sample's
  // clock (codec::kSampleNowMs) to now, so a timer of the sample ends that long after the fetch.
  void SetRebaseBuildingTimers(bool pRebase) { rebaseBuildingTimers = pRebase; }
  // Stackables the player documents served hold beside the sample's own (appended to the
  // inventory section's stackables whenever that section is served), so a scripted world can
  // hold more than the shared sample document does: generators, units, damaged vehicles.
  void SetServedStackables(std::vector<quillon::network::playerdocument::protobuf::InventoryItemDTOProto> pItems);
  // Gear ids the served player documents' gear pieces carry in place of the sample's own (sample
  // id -> served id; a piece whose id is no key keeps it), so a scripted world's pieces name rows
  // of its own game data: the shared sample's gear ids are no reference hashes.
  void SetServedGearIds(std::map<int32_t, int32_t> pIds);
  // Mercenaries the player documents served hold beside the sample's own (appended to the
  // mercenaries section's list whenever that section is served).
  void SetServedMercenaries(std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> pMercenaries);
  // A change every served player document goes through (after the timers and stackables above),
  // in the order added: a script whose state the document shows (the player's tasks) keeps the
  // document in step with its answers. Runs on the TCP thread under the protocol's lock: it
  // never calls back into the protocol.
  using DocumentPatch = std::function<void(quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto&)>;
  void AddDocumentPatch(DocumentPatch pPatch);
  // Forgets the persistent script of a class (its handler, if any, answers again).
  void ClearScript(const std::string& pClassName);

  // The hook for LocalServerOptions::onTcpReceived.
  void OnReceived(TcpConnection& pConnection, std::span<const uint8_t> pBytes);

  // Every message received so far (the envelope's "data" objects), in order.
  std::vector<nlohmann::ordered_json> Received() const;
  // The received messages whose class name is pClassName.
  std::vector<nlohmann::ordered_json> Received(const std::string& pClassName) const;
  // Waits until at least pCount messages of the class (all classes when empty) have arrived.
  bool WaitForReceived(size_t pCount, const std::string& pClassName = {},
                       std::chrono::milliseconds pTimeout = std::chrono::seconds(10)) const;

  // Messages whose handling (every scripted answer written) has finished, and the whole frames
  // written so far (replies and pushes; raw bytes are not counted). A test harness compares them
  // with what its client sent and decoded, to know whether an answer is still on its way.
  size_t HandledCount() const { return handled.load(); }
  size_t WrittenFrameCount() const { return written->load(); }
  // The pushes made on the server's own time (PushAfter, PushMadeAfter) whose delay has not
  // passed yet (one whose connection ended first stays counted).
  size_t DelayedPushCount() const { return delayed->load(); }

  // "VYK.Quillon.Network.ServerMessages.PingNetRequest, Module" -> "PingNetRequest".
  static std::string ClassNameOf(const nlohmann::ordered_json& pMessage);

 private:
  void Handle(TcpConnection& pConnection, const nlohmann::ordered_json& pMessage);
  void Run(TcpConnection& pConnection, const ScriptedAction& pAction, int32_t pRequestId);
  size_t CountLocked(const std::string& pClassName) const;

  mutable std::mutex lock;
  mutable std::condition_variable receivedChanged;
  std::map<uint64_t, std::vector<uint8_t>> partial;
  std::map<std::string, std::vector<std::vector<ScriptedAction>>> onceScripts;
  std::map<std::string, std::vector<ScriptedAction>> scripts;
  std::map<std::string, Handler> handlers;
  std::vector<nlohmann::ordered_json> received;
  bool stalled = false;
  std::set<uint64_t> stalledConnections;
  std::atomic<bool> rebaseBuildingTimers{false};
  std::vector<quillon::network::playerdocument::protobuf::InventoryItemDTOProto> servedStackables;
  std::map<int32_t, int32_t> servedGearIds;
  std::vector<quillon::network::playerdocument::protobuf::MercenaryDTOProto> servedMercenaries;
  std::vector<DocumentPatch> documentPatches;
  std::atomic<size_t> handled{0};
  // Shared with the timed pushes still waiting on the server's loop.
  std::shared_ptr<std::atomic<size_t>> written = std::make_shared<std::atomic<size_t>>(0);
  std::shared_ptr<std::atomic<size_t>> delayed = std::make_shared<std::atomic<size_t>>(0);
};

}  // namespace vyk::localserver
