// The data, condition, game-flow and developer commands of the game library: the scripts' own
// saves in the blob store, preferences, condition checks, boosted player variables, game-flow
// calls, string ids, telemetry and the developer requests (sent by developer builds only).
#include <cmath>

#include "app/flow/IGameFlowManager.h"
#include "app/services/ITelemetryManager.h"
#include "core/BoundedJson.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "log/Debug.h"
#include "net/JsonContract.h"
#include "net/MessageTypeRegistry.h"
#include "net/MessageUtil.h"
#include "net/messages/DeveloperMessages.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/CompressedStorageData.h"
#include "records/StringUtil.h"
#include "scripting/GameScriptHostTypes.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/commands/CommonCommandLibrary.h"
#include "scripting/commands/GameCommandSupport.h"

namespace vyk::quillon::commands {

namespace {

using lua::LuaRef;
using ScriptSave = CompressedStorageData<std::string>;
namespace messages = network::servermessages;

// The thrown text is this prefix, the hashed string and the suffix, so the offending string stands
// between the brackets.
constexpr const char* ZERO_HASH_PREFIX =
    "GetStringHash just hashed something to 0! This can't happen, we use it as a default. Thing hashed: [";
constexpr const char* ZERO_HASH_SUFFIX = "] if this is empty, we cannot use it as an ID, give it a name!";

#if defined(VYK_DEBUG)
// Fixed at compile time and read only through MaySendDeveloperRequest, which the three Debug
// commands ask first.
constexpr bool DEVELOPER_REQUESTS = true;
#else
constexpr bool DEVELOPER_REQUESTS = false;
#endif

// The obtainable types by name.
std::optional<int32_t> ObtainableTypeOf(const std::string& pName) {
  // The position in this list is the type number sent to the server: "InventoryItem" is 0,
  // "Resource" is 1 and "Unit" is 7. Reordering or inserting would change the meaning of requests.
  // Names must match exactly, including case, so "unit" gives no value.
  static const std::vector<std::string> names = {"InventoryItem", "Resource",       "Mercenary",   "MercenaryIntel",
                                                 "Gear",          "Junk",           "MarchlessGenerator", "Unit",
                                                 "MarchlessMission", "Damaged",     "BuildingProp"};
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == pName) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

// Callers must ask this before any other work. The commands are registered in every build, so a
// script calling one elsewhere gets no error: the refusal is logged and the command ends.
bool MaySendDeveloperRequest(const std::string& pCommand) {
  if (!DEVELOPER_REQUESTS) LogUnboundOnce("developer build (developer requests are sent by developer builds only)", pCommand);
  return DEVELOPER_REQUESTS;
}

class CommandSaveData final : public CommandBaseSynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "SaveData"; }
  // Returns nil before anything is stored, and failures are swallowed. A script cannot learn from
  // this call whether its save succeeded.
  LuaRef Execute(std::string pKey, std::string saveData) override {
    // The local copy goes into the continuation and keeps the store alive until the read has
    // finished, independent of the game context.
    std::shared_ptr<IBlobManager> blobs = gameContext->BlobManager;
    if (!blobs) return {};
    // The save continues on the main thread, where the blob store lives.
    blobs->GetDataStorage<ScriptSave>(pKey)
        ->ThenRunInMainThread([blobs, pKey, saveData](const std::shared_ptr<ScriptSave>& pRecord) {
          // The first save under a key finds no record and makes one; later saves replace the text
          // in the record that was read.
          std::shared_ptr<ScriptSave> record = pRecord ? pRecord : std::make_shared<ScriptSave>(pKey);
          record->SetData(saveData);
          // The write is a task of its own and is not chained to the outer one, so it needs its
          // own handler. The handler after it covers the read and this continuation.
          blobs->SaveDataStorage(record)->RecoverInMainThreadWith([](std::exception_ptr) {});
        })
        ->RecoverInMainThreadWith([](std::exception_ptr) {});
    return {};
  }
};

class CommandLoadData final : public CommandBaseAsynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "LoadData"; }
  std::string_view GetCommandClassName() const override { return "CommandLoadData"; }
  engine::Routine Execute(std::string pKey) override { return Load(std::move(pKey)); }

 private:
  // A value is yielded only when a record with data was read. No blob store, a failed read, a
  // missing record and a record without data all end the routine with nothing yielded, so scripts
  // must expect no result.
  engine::Routine Load(std::string pKey) {
    std::shared_ptr<IBlobManager> blobs = gameContext->BlobManager;
    if (!blobs) co_return;
    auto reading = blobs->GetDataStorage<ScriptSave>(pKey);
    while (!reading->IsFinished()) co_await engine::WaitForEndOfFrame{};
    // The exception is tested before the result is taken, because a finished task may also be a
    // failed one.
    if (reading->Exception()) co_return;
    std::shared_ptr<ScriptSave> record = reading->Result();
    if (!record || !record->Data()) co_return;
    co_yield commandExecutor->ScriptInstance()->Make(*record->Data());
  }
};

class CommandCanLoadData final : public CommandBaseSynchronous<> {
 public:
  std::string GetCommandName() const override { return "CanLoadData"; }
  LuaRef Execute() override {
    // SaveData and LoadData test only that the store exists. Whether it is ready is answered here,
    // for scripts to ask first.
    return commandExecutor->ScriptInstance()->Make(gameContext->BlobManager && gameContext->BlobManager->IsReady());
  }
};

// Scripts read only their own preferences, those under the scripts' prefix (the shipped scripts
// read no other): the preferences also hold the game's own state, which is none of a script's
// business. Any other key reads as an unset preference, with a warning.
class CommandLoadPrefData final : public CommandBaseAsynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "LoadPrefData"; }
  std::string_view GetCommandClassName() const override { return "CommandLoadPrefData"; }
  engine::Routine Execute(std::string pKey) override { return Load(std::move(pKey)); }

 private:
  // Nothing is waited for: the value is yielded in the first step. Unlike LoadData it yields on
  // both paths, so an unset key and a refused key look the same to the script, apart from the
  // warning in the log.
  engine::Routine Load(std::string pKey) {
    std::string value;
    // The script passes the full key; the prefix is checked but not added. "SCRIPTING-intro" is
    // looked up, while "intro" is refused. The stored text is handed over as it is, without being
    // turned back into a Lua value.
    if (std::string_view(pKey).starts_with(CommonCommandLibrary::COMMAND_LIBRARY_PERSISTENT_KEY)) {
      value = engine::PlayerPrefs::GetString(pKey, "");
    } else {
      Debug::LogWarning("Scripting", "LoadPrefData: the preference '" + pKey +
                                         "' is not one scripts may read (only keys starting with '" +
                                         CommonCommandLibrary::COMMAND_LIBRARY_PERSISTENT_KEY + "').");
    }
    co_yield commandExecutor->ScriptInstance()->Make(value);
  }
};

class CheckCondition final : public CommandBaseSynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "CheckCondition"; }
  // The argument is taken as a raw Lua value so that one without text, such as nil, answers false
  // here. A missing name or a missing evaluator counts as a condition that does not hold.
  LuaRef Execute(LuaRef pConditionName) override {
    const std::optional<std::string> name = pConditionName.AsString();
    bool holds = false;
    if (name && !name->empty()) {
      auto evaluator = FindService<IConditionEvaluator>(*gameContext, "condition evaluator", GetCommandName());
      holds = evaluator && evaluator->EvaluateCondition(*name, nullptr);
    }
    return commandExecutor->ScriptInstance()->Make(holds);
  }
};

class AbstractCommandEvaluateBuildingCondition : public CommandBaseSynchronous<LuaRef, int32_t, int32_t> {
 protected:
  // Nil when the building type can reach the level; else the failed conditions (a list).
  LuaRef Evaluate(int32_t pBuildingType, int32_t pLevel) {
    lua::LuaInterpreter& script = *commandExecutor->ScriptInstance();
    // Without an evaluator the answer is an empty table, not nil. Nil means the upgrade is
    // possible, so a script testing for nil will not take an unchecked upgrade as allowed.
    if (!gameContext->ConditionEvaluator) return script.NewTable();
    IConditionEvaluator::Failures failures;
    if (gameContext->ConditionEvaluator->EvaluateUpgrade(pBuildingType, pLevel, &failures)) return {};
    LuaRef list = script.NewTable();
    // The failures keep the evaluator's order in the list, each wrapped as a host type the script
    // can read.
    for (const auto& condition : failures) list.Append(GameScriptHostTypes::Make(script, condition));
    return list;
  }
};

class CommandEvaluateBuildingCondition final : public AbstractCommandEvaluateBuildingCondition {
 public:
  std::string GetCommandName() const override { return "Condition.Building.Evaluate.Upgrade"; }
  // The first Lua argument is ignored but must stay in the signature: the building type and level
  // are read from the second and third positions.
  LuaRef Execute(LuaRef, int32_t pBuildingType, int32_t pLevel) override { return Evaluate(pBuildingType, pLevel); }
};

class CommandGetBoostValue final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "GetBoostValue"; }
  LuaRef Execute(std::string boostName) override {
    if (!gameContext->GameData || !gameContext->DataCenter) return commandExecutor->ScriptInstance()->Make(0);
    const int64_t value = PlayerVariableUtil::GetValue(boostName, *gameContext->GameData, *gameContext->DataCenter);
    // Lua gets the value as a double, which holds whole numbers exactly up to 9007199254740992 (2
    // to the power 53); larger ones may be rounded.
    return commandExecutor->ScriptInstance()->Make(static_cast<double>(value));
  }
};

// Both script names run the same code, so sending an event and calling a function differ only in
// the name they are registered under.
template <const char* Name>
class CommandGameFlowCall final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return Name; }
  LuaRef Execute(std::string functionName) override {
    if (!gameContext->GameFlowManager) return {};
    try {
      // Only the exception for an unknown function is caught. Any other exception from the flow
      // leaves the command.
      gameContext->GameFlowManager->InvokeFunction(functionName);
    } catch (const GameFlowFunctionException&) {
      // A name the current flow does not offer: nothing.
    }
    return {};
  }
};
constexpr char GAME_FLOW_SEND_EVENT[] = "GameFlow.SendEvent";
constexpr char GAME_FLOW_FUNCTION[] = "GameFlow.Function";
using CommandGameFlowEvents = CommandGameFlowCall<GAME_FLOW_SEND_EVENT>;
using CommandGameFlowFunction = CommandGameFlowCall<GAME_FLOW_FUNCTION>;

class CommandHashString final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.HashString"; }
  LuaRef Execute(std::string pText) override {
    const int32_t hash = StringUtil::GetStringHash(pText);
    // Zero is reserved as the default id, so it must not reach a script as a real one. The script
    // gets an error instead; Debug.DebugApplyObtainable likewise refuses a subtype that hashes to
    // 0.
    if (hash == 0) throw CommandScriptError(ZERO_HASH_PREFIX + pText + ZERO_HASH_SUFFIX);
    return commandExecutor->ScriptInstance()->Make(hash);
  }
};

class CommandIsLogFilterOn final : public CommandBaseSynchronous<std::string> {
 public:
  std::string GetCommandName() const override { return "System.IsLogFilterOn"; }
  LuaRef Execute(std::string logFilter) override {
    (void)logFilter;  // no filter is switched on in this build
    return commandExecutor->ScriptInstance()->Make(false);
  }
};

class CommandSendTelemetry final : public CommandBaseSynchronous<std::string, LuaRef> {
 public:
  std::string GetCommandName() const override { return "System.SendTelemetry"; }
  LuaRef Execute(std::string pEvent, LuaRef pPayload) override {
    auto telemetry = FindService<ITelemetryManager>(*gameContext, "telemetry manager", GetCommandName());
    if (!telemetry) return {};
    ITelemetryManager::EventData data;
    // A payload that does not convert to a dictionary leaves the data empty, and the event is
    // still sent under its name.
    if (auto dictionary = ScriptingUtil::ToModelViewFormat(pPayload).AsDictionary()) data = *dictionary;
    telemetry->SendData(pEvent, data);
    return {};
  }
};

// Waits until the request's task has finished, successfully or not.
engine::Routine SendAndWait(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                            std::shared_ptr<messages::BaseMessage> pRequest) {
  // Connection and request are taken by value because the routine outlives the call expression;
  // references could dangle once it is suspended. Without a connection it ends at once and the
  // request is dropped.
  if (!pConnection) co_return;
  // Only the end of the task is awaited. Neither its reply nor its error is read, so callers
  // cannot tell success from failure.
  auto sending = pConnection->SendMessageTask(std::move(pRequest), false);
  while (sending && !sending->IsFinished()) co_await engine::WaitForNextFrame{};
}

class CommandDebugAddResource final : public CommandBaseAsynchronous<LuaRef> {
 public:
  std::string GetCommandName() const override { return "Debug.AddResource"; }
  std::string_view GetCommandClassName() const override { return "CommandDebugAddResource"; }
  engine::Routine Execute(LuaRef resourceTable) override { return Grant(std::move(resourceTable)); }

 private:
  engine::Routine Grant(LuaRef resourceTable) {
    if (!MaySendDeveloperRequest(GetCommandName())) co_return;
    auto types = gameContext->GameData ? gameContext->GameData->GlobalTypeGameData() : nullptr;
    if (!types) co_return;
    const std::vector<std::string> resourceTypes = types->GetResourceTypes();
    std::vector<data::ResourceAmount> amounts;
    // The whole table is read before the routine first waits, so the captured references stay
    // valid. An entry with an unknown name or an unreadable amount is skipped by itself, and the
    // others are still granted.
    resourceTable.ForEach([&](const LuaRef& pKey, const LuaRef& pValue) {
      const std::string name = pKey.IsString() ? *pKey.AsString() : pKey.ToDisplayText();
      if (std::find(resourceTypes.begin(), resourceTypes.end(), name) == resourceTypes.end()) return;
      std::optional<double> number = pValue.AsNumber();
      if (!number) {
        // Amounts may also come as text, so "250" counts like 250.
        if (auto text = pValue.AsString()) number = library::Value(*text).TryToDouble();
      }
      if (!number) return;
      // Rounds to the nearest whole number, then clamps to the 32-bit range. In the default
      // rounding mode 99.7 gives 100 and 2.5 gives 2, as ties go to the even number; 3000000000
      // becomes 2147483647.
      const int32_t amount = library::SaturatingCast<int32_t>(std::nearbyint(*number));
      amounts.push_back(data::ResourceAmount{amount, types->GetResourceIdFromTypeName(name)});
    });
    // If no entry was usable, no request is sent.
    if (amounts.empty()) co_return;
    co_await SendAndWait(gameContext->ServerConnection, std::make_shared<messages::DebugGrantResourcesNetRequest>(amounts));
  }
};

class CommandDebugApplyObtainable final : public CommandBaseAsynchronous<std::string, std::string, int32_t> {
 public:
  std::string GetCommandName() const override { return "Debug.DebugApplyObtainable"; }
  std::string_view GetCommandClassName() const override { return "CommandDebugApplyObtainable"; }
  engine::Routine Execute(std::string obtainableTypeName, std::string subTypeName, int32_t pAmount) override {
    return Give(std::move(obtainableTypeName), std::move(subTypeName), pAmount);
  }

 private:
  engine::Routine Give(std::string obtainableTypeName, std::string subTypeName, int32_t pAmount) {
    if (!MaySendDeveloperRequest(GetCommandName())) co_return;
    const std::optional<int32_t> type = ObtainableTypeOf(obtainableTypeName);
    const int32_t subType = StringUtil::GetStringHash(subTypeName);
    // All three are checked before the request is built: a known type name, a subtype that does
    // not hash to 0, and a connection.
    if (!type || subType == 0 || !gameContext->ServerConnection) co_return;
    library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
    // The outer key is the type, the inner key the hash of the subtype name. "Unit" with an amount
    // of 5 gives 7 -> (hash -> 5).
    items[*type][subType] = pAmount;
    auto sending = gameContext->ServerConnection->SendMessageTask(std::make_shared<messages::DebugGiveItemsNetRequest>(items), false);
    // An error reply or a reply of another type is turned into a failure of this second task. The
    // loop below waits for it rather than for the sending, so the command ends only after the
    // reply was checked.
    auto checked = sending->ThenRunInMainThread([](const std::shared_ptr<messages::BaseResponseMessage>& pReply) {
      network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
      network::MessageUtil::ThrowExceptionIfNot<messages::DebugGiveItemsNetResponse>(pReply);
    });
    // Takes up the failure so that it goes no further. The script sees the same ending either way.
    checked->RecoverInMainThreadWith([](std::exception_ptr) {});
    while (!checked->IsFinished()) co_await engine::WaitForNextFrame{};
  }
};

// The request class of that short name: a message that is no reply.
const network::MessageTypeRegistry::Descriptor* RequestClass(const std::string& pName) {
  const auto& base = messages::BaseMessage::JsonDescriptor();
  const auto& reply = messages::BaseResponseMessage::JsonDescriptor();
  for (const auto* candidate : network::MessageTypeRegistry::Default().All()) {
    // A type without a factory cannot be created from its name, so it is passed over even if the
    // name fits.
    if (candidate->SimpleName() != pName || !candidate->factory) continue;
    // Replies are messages too, so deriving from the message base is not enough; the second test
    // keeps them from being sent as requests. The first fitting type in registry order wins.
    if (network::MessageTypeRegistry::DerivesFrom(*candidate, base) && !network::MessageTypeRegistry::DerivesFrom(*candidate, reply)) {
      return candidate;
    }
  }
  return nullptr;
}

class CommandDebugServerRequest final : public CommandBaseAsynchronous<std::string, std::string> {
 public:
  std::string GetCommandName() const override { return "Debug.ServerRequest"; }
  std::string_view GetCommandClassName() const override { return "CommandDebugServerRequest"; }
  engine::Routine Execute(std::string serverRequestName, std::string serverRequestContentJson) override { return Send(std::move(serverRequestName), std::move(serverRequestContentJson)); }

 private:
  engine::Routine Send(std::string serverRequestName, std::string serverRequestContentJson) {
    if (!MaySendDeveloperRequest(GetCommandName())) co_return;
    const auto* descriptor = RequestClass(serverRequestName);
    if (descriptor == nullptr) co_return;
    // The factory makes an empty message of the named type, and the JSON then fills its members
    // through the same descriptor.
    std::shared_ptr<messages::BaseMessage> request = descriptor->factory();
    try {
      // Parsing the text and reading the members share one handler. If either fails, the request,
      // perhaps half filled, is dropped with an error in the log and nothing is sent.
      network::ReadMembers(*descriptor, *request, library::BoundedJson::Parse<network::Json>(serverRequestContentJson));
    } catch (const std::exception& pError) {
      Debug::LogError(LOG_FILTER, "Debug.ServerRequest could not read " + serverRequestName + ": " + pError.what());
      co_return;
    }
    co_await SendAndWait(gameContext->ServerConnection, std::move(request));
  }
};

}  // namespace

// The Debug commands are offered in every build and refuse by themselves when run. All names here
// are distinct, so the order does not decide which command wins.
void AddDataCommands(CommandFactories& pFactories) {
  Offer<CheckCondition>(pFactories);
  Offer<CommandHashString>(pFactories);
  Offer<CommandGetBoostValue>(pFactories);
  Offer<CommandSaveData>(pFactories);
  Offer<CommandCanLoadData>(pFactories);
  Offer<CommandLoadData>(pFactories);
  Offer<CommandLoadPrefData>(pFactories);
  Offer<CommandDebugAddResource>(pFactories);
  Offer<CommandDebugServerRequest>(pFactories);
  Offer<CommandDebugApplyObtainable>(pFactories);
  Offer<CommandEvaluateBuildingCondition>(pFactories);
  Offer<CommandGameFlowEvents>(pFactories);
  Offer<CommandGameFlowFunction>(pFactories);
  Offer<CommandIsLogFilterOn>(pFactories);
  Offer<CommandSendTelemetry>(pFactories);
}

}  // namespace vyk::quillon::commands
