/*
 * Collects metric events, flattens their payloads into a readable form and hands them to the
 * telemetry server, the crash SDK, the social SDK and the attribution SDK. SendData builds a
 * record, has it serialised by the task runner where there is one, and posts it from the main
 * thread through ReportPoster. The server address comes from the game data and is read lazily; the
 * player's id and name are cached from the shared user data, which InitializeManager reads and
 * then listens to. A main-loop callback clears finished requests and releases events queued before
 * the social SDK was ready.
 */
#include "diag/reporting/TelemetryManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <locale>

#include "core/BoundedJson.h"
#include "core/JsonObjectExtensions.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/SimpleTelemetry.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"
#include "platform/engine/WebAddress.h"

namespace vyk::quillon::telemetry {

namespace {

using library::Value;
constexpr std::string_view FILTER = "Telemetry";

std::string LocalRoundTripTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Counts 100-nanosecond ticks and keeps those within the current second, which fill the seven
  // fraction digits: 12,345,600 ns gives 0123456.
  const auto ticks = (duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100) % 10'000'000;
  const long offset = local.tm_gmtoff;
  // Splits the sign from the magnitude, so that the minutes do not come out negative: -12,600
  // seconds gives 210 minutes and the text -03:30.
  const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ticks < 0 ? ticks + 10'000'000 : ticks,
                     offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
}

bool IsPrimitive(const Value& pValue) {
  switch (pValue.GetKind()) {
    case Value::Kind::Boolean:
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::String:
      return true;
    default:
      return false;
  }
}

// Revenue text: two decimals with digit grouping (1234.5 gives 1,234.50).
std::string RevenueText(double pValue) {
  // Rounds to cents first, then formats the magnitude and puts the sign back at the end:
  // -1234567.891 gives -1,234,567.89.
  const double rounded = std::nearbyint(pValue * 100.0) / 100.0;
  std::string plain = fmt::format("{:.2f}", rounded < 0 ? -rounded : rounded);
  const size_t dot = plain.find('.');
  std::string whole = plain.substr(0, dot);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in where the number of digits still to come is a multiple of three: for 1234
    // that is before the 2.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(whole[i]);
  }
  return (rounded < 0 ? "-" : "") + grouped + plain.substr(dot);
}

std::string TextOf(const Value& pValue) {
  if (auto text = pValue.TryToString()) return *text;
  return TelemetryManager::ToJson(pValue).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

// The order is the precedence: GetPrettySubTypeName takes the first column that holds a usable
// value.
const std::vector<std::string>& TelemetryManager::humanReadableObtainableColumns() {
  static const std::vector<std::string> columns = {"Reference",    "ObtainableReference", "MercenaryReference",
                                                   "UnitReference", "LookupID",            "GeneratorReference",
                                                   "MissionReference", "JunkReference"};
  return columns;
}

TelemetryManager::TelemetryManager(std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IGameData> pGameData,
                                   std::shared_ptr<library::IMainLoopUtility> pMainLoop,
                                   std::shared_ptr<library::IDataCenter> pDataCenter, bool pIsForBots)
    : taskRunner(std::move(pTaskRunner)),
      gameData(std::move(pGameData)),
      mainLoop(std::move(pMainLoop)),
      dataCenter(std::move(pDataCenter)),
      isBot(pIsForBots) {
  if (mainLoop) {
    // Runs on each main-loop update and captures this, so the destructor has to unsubscribe it.
    // Besides clearing finished requests it delivers the events PreLoginSendData queued, once the
    // social SDK is initialised.
    pump = library::IHeartbeat::UpdateDelegate([this] {
      poster.Pump();
      if (!waitingForSocial.empty() && socialSdk && socialSdk->IsInitialized()) {
        // Moves the queue to a local before logging, so an event queued during the loop lands in
        // the emptied member and does not disturb the iteration.
        auto waiting = std::move(waitingForSocial);
        waitingForSocial.clear();
        for (const auto& [name, pretty] : waiting) socialSdk->LogAppEvent(name, std::nullopt, ToJson(pretty));
      }
    });
    mainLoop->SubscribeOnUpdate(pump);
  }
}

TelemetryManager::~TelemetryManager() {
  *alive = false;
  if (mainLoop && pump) mainLoop->UnsubscribeOnUpdate(pump);
  Dispose();
}

// Replaces the constructor's services with whatever the container resolves. mainLoop is left
// alone, so the pump is later removed from the loop it was added to. dataCenter does change, so
// this belongs before InitializeManager: Dispose removes the listener from the current one.
void TelemetryManager::Inject(di::Container& pContainer) {
  taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  gameData = pContainer.TryResolve<IGameData>();
  dataCenter = pContainer.TryResolve<library::IDataCenter>();
  BaseGameManager::Inject(pContainer);
}

const std::vector<MethodDeclaration<TelemetryManager>>& TelemetryManager::StartupMethods() {
  static const std::vector<MethodDeclaration<TelemetryManager>> table = {
      {"InitializeManager", &TelemetryManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::DependOnUpdate, 0, {"LOGIN_DONE", "TOLV_SIGN_UP"}), std::nullopt},
      {"GameResetEventHandler", &TelemetryManager::GameResetEventHandler, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
  };
  return table;
}

void TelemetryManager::SetSdks(std::shared_ptr<sdk::CrashSdk> pCrash, std::shared_ptr<sdk::ISocialSdk> pSocial,
                               std::shared_ptr<sdk::IAttributionSdk> pAttribution) {
  crashSdk = std::move(pCrash);
  socialSdk = std::move(pSocial);
  attributionSdk = std::move(pAttribution);
}

// Removes only the user-data listener; the pump stays subscribed, so queued events and finished
// requests are still handled after a game reset calls this. The flag is cleared even when
// unregistering throws, so InitializeManager can register again.
void TelemetryManager::Dispose() {
  if (subscribedToUser && dataCenter) {
    try {
      dataCenter->UnregisterOnDataChanged<UserSharedData>(
          UserSharedData::KEY,
          library::DataContainer<UserSharedData>::Callback::From(this, &TelemetryManager::OnUserSharedDataChanged));
    } catch (const std::exception&) {
      // A data centre disposed before this service holds no listener any more.
    }
  }
  subscribedToUser = false;
}

// --- the user ----------------------------------------------------------------------------------

void TelemetryManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  if (dataCenter) {
    auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
    ReadUser(user);
    if (user && user->CurrentUserInfo() && facebookContainer) {
      facebookContainer->SetUserProperties({{"vyk_id", user->CurrentUserInfo()->VYKId()}});
    }
    // The address is read as soon as the game data has it, so the log tells where records go.
    SetTelemetryServerUrl();
    if (!subscribedToUser) {
      dataCenter->RegisterOnDataChanged<UserSharedData>(
          UserSharedData::KEY,
          library::DataContainer<UserSharedData>::Callback::From(this, &TelemetryManager::OnUserSharedDataChanged));
      subscribedToUser = true;
    }
  }
  FinishInitialization();
}

// Forgets the address so that it is read again from the game data. The cached player id and name
// stay until ReadUser next sees a user.
void TelemetryManager::GameResetEventHandler() {
  Dispose();
  telemetryServerUrl.reset();
}

void TelemetryManager::OnUserSharedDataChanged(std::shared_ptr<UserSharedData> pData) { ReadUser(pData); }

void TelemetryManager::ReadUser(const std::shared_ptr<UserSharedData>& pData) {
  if (!pData || !pData->CurrentUserInfo()) return;
  cachedPlayerId = pData->CurrentUserInfo()->Id();
  cachedPlayerName = pData->CurrentUserInfo()->Name();
}

// --- the telemetry server ----------------------------------------------------------------------

void TelemetryManager::SetTelemetryServerUrl() {
  // Called before each send, so the address is picked up whenever the game data becomes available;
  // once set it is kept until a game reset. An empty address counts as unset and is asked for
  // again next time.
  if (telemetryServerUrl || !gameData || !gameData->AreMainDataLoaded()) return;
  const auto variables = gameData->GameVariables();
  if (!variables) return;
  auto address = isBot ? variables->GetTelemetryBotsUrl() : variables->GetTelemetryClientUrl();
  if (address && !address->empty()) {
    telemetryServerUrl = std::move(address);
    // Logs only a loopback address, as ReportPoster refuses the others and reports that itself.
    if (engine::WebAddress::IsLoopback(*telemetryServerUrl)) {
      Debug::Log(FILTER, "Telemetry records go to " + *telemetryServerUrl);
    }
  }
}

void TelemetryManager::SendData(const std::string& pMetricName, const library::Value& pData) {
  SendToInternal(pMetricName, ToJson(pData));
}

void TelemetryManager::SendData(const std::string& pMetricName, EventData& pData) {
  const EventData pretty = MakeAnalyticsPretty(pData);
  SetTelemetryServerUrl();
  if (telemetryServerUrl) {
    auto collapsed = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : pretty) collapsed->insert_or_assign(key, value);
    // Writes into the caller's map, and only when a server address is known. The server thus gets
    // the raw members plus the readable copy, the SDKs the readable copy alone.
    pData.insert_or_assign("collapsedHeirarchy", Value(collapsed));
    SendToInternal(pMetricName, ToJson(pData));
  }
  const auto prettyJson = ToJson(pretty);
  if (crashSdk) crashSdk->LogCustomEvent(pMetricName, prettyJson);
  if (socialSdk && socialSdk->IsInitialized()) socialSdk->LogAppEvent(pMetricName, std::nullopt, prettyJson);
  SendAttributionEvents(pMetricName, pretty);
}

void TelemetryManager::SendToInternal(const std::string& pMetricName, nlohmann::ordered_json pPayload) {
  SetTelemetryServerUrl();
  if (!telemetryServerUrl) return;
  nlohmann::ordered_json record;
  record["userId"] = cachedPlayerId;
  record["userName"] = cachedPlayerName;
  record["realm"] = MapPlayerSharedData::CurrentRealmOf(dataCenter.get());
  record["timestamp"] = LocalRoundTripTimestamp();
  record["metricName"] = pMetricName;
  record["payload"] = std::move(pPayload);
  // Owns the finished record and touches no member, so it can run on the task runner while the
  // main thread carries on.
  auto serialise = [record = std::move(record)]() {
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  // The follow-up may run after the manager is destroyed. It therefore checks the shared alive
  // flag through a weak pointer before it touches any member through this.
  std::weak_ptr<bool> self = alive;
  auto send = [this, self](const std::string& pJson) {
    if (auto live = self.lock(); !live || !*live) return;
    // Checked again because a game reset can clear the address between building the record and
    // sending it.
    if (telemetryServerUrl) poster.Post(*telemetryServerUrl, pJson);
  };
  if (taskRunner) {
    taskRunner->RunTask(std::move(serialise))->ThenRunInMainThread(std::move(send));
  } else {
    send(serialise());
  }
}

// --- the SDKs ----------------------------------------------------------------------------------

void TelemetryManager::PreLoginSendData(const std::string& pMetricName, const EventData& pData) {
  const EventData pretty = MakeAnalyticsPretty(pData);
  if (crashSdk) crashSdk->LogCustomEvent(pMetricName, ToJson(pretty));
  if (socialSdk && socialSdk->IsInitialized()) {
    socialSdk->LogAppEvent(pMetricName, std::nullopt, ToJson(pretty));
  } else if (socialSdk) {
    waitingForSocial.emplace_back(pMetricName, pretty);
  }
}

void TelemetryManager::SendPurchaseData(const std::string& pCurrencyType, double pCurrencyValue, int32_t pQuantity,
                                        const EventData& pPayload) {
  if (!installedFromStore) return;
  // Attribution takes the amount as grouped text, the social SDK the unrounded number: 1234.5 goes
  // out as 1,234.50 and as 1234.5.
  if (attributionSdk) attributionSdk->SendPurchase(pCurrencyType, RevenueText(pCurrencyValue), std::to_string(pQuantity));
  if (socialSdk && socialSdk->IsInitialized()) {
    socialSdk->LogPurchase(pCurrencyValue, pCurrencyType, ToJson(MakeAnalyticsPretty(pPayload)));
  }
}

void TelemetryManager::SetUserData(const EventData& pData) {
  if (facebookContainer) facebookContainer->SetUserProperties(ToJson(pData));
}

void TelemetryManager::SendAttributionEvents(const std::string& pMetricName, const EventData& pPretty) {
  if (!attributionSdk || cachedPlayerId == 0 || !dataCenter || !gameData) return;
  auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  if (!user || !user->CurrentUserInfo()) return;
  const auto objectives = gameData->Objectives();
  if (!objectives) return;
  std::vector<SimpleTelemetry> telemetry;
  // The objectives data decides which events the metric stands for and reads payload members
  // through the callback, which answers null for an absent key.
  const bool matched = objectives->GetSimpleTelemetry(
      pMetricName,
      [&pPretty](const std::string& pKey) -> const Value* {
        const auto found = pPretty.find(pKey);
        return found == pPretty.end() ? nullptr : &found->second;
      },
      telemetry);
  if (!matched || telemetry.empty()) return;
  const std::string vykId = std::to_string(user->CurrentUserInfo()->VYKId());
  for (const auto& event : telemetry) {
    std::map<std::string, std::string> values{{"userid", vykId}, {"customerUserId", vykId}, {"simpleValue", TextOf(event.value)}};
    for (const auto& [key, value] : pPretty) values[key] = TextOf(value);
    attributionSdk->SendEvent(event.eventName, values);
  }
}

// --- the readable payload ----------------------------------------------------------------------

TelemetryManager::EventData TelemetryManager::MakeAnalyticsPretty(const EventData& pData) const {
  EventData out;
  MakePrettyInto(pData, out, 0);
  return out;
}

// Flattens into one level: primitives are copied, obtainables summed under readable names, and
// uniform lists of texts or obtainables spread out. Anything else, such as a dictionary or a mixed
// list, is left out.
void TelemetryManager::MakePrettyInto(const EventData& pData, EventData& pOut, int pDepth) const {
  for (const auto& [key, value] : pData) {
    if (IsPrimitive(value)) {
      if (key == "json" && value.GetKind() == Value::Kind::String) {
        // Limits how deep json texts nested in json texts are followed; at the limit the member is
        // dropped.
        if (pDepth >= MAX_JSON_DEPTH) continue;
        try {
          const auto json = library::BoundedJson::Parse<nlohmann::ordered_json>(*value.GetIf<std::string>());
          const auto dictionary = library::JsonObjectExtensions::ToDictionary(json);
          EventData nested;
          for (const auto& [k, v] : *dictionary) nested.insert_or_assign(k, v);
          // Merges the nested members into the same output, so a primitive of the same name
          // replaces the earlier entry. If parsing throws, the catch drops this member and the
          // loop carries on.
          MakePrettyInto(nested, pOut, pDepth + 1);
        } catch (const std::exception& failure) {
          Debug::LogErrorWrapper(fmt::format("Telemetry: the \"json\" member is not a JSON object: {}", failure.what()),
                                 nullptr, FILTER);
        }
        continue;
      }
      pOut.insert_or_assign(key, value);
      continue;
    }
    if (const auto* obtainable = value.Unbox<data::Obtainable>()) {
      AddObtainable(key, *obtainable, true, pOut);
      continue;
    }
    const auto& list = value.AsList();
    // An empty list has to stop here, since both flags below start true and would hold for it.
    if (!list || list->empty()) continue;
    bool allTexts = true;
    bool allObtainables = true;
    for (const auto& item : *list) {
      allTexts = allTexts && item.GetKind() == Value::Kind::String;
      allObtainables = allObtainables && item.Unbox<data::Obtainable>() != nullptr;
    }
    if (allTexts) {
      // Numbers the keys: tag with two texts becomes tag0 and tag1.
      for (size_t i = 0; i < list->size(); ++i) pOut.insert_or_assign(key + std::to_string(i), (*list)[i]);
    } else if (allObtainables) {
      // Only the first element sets the -PrimaryType entry, while the amounts of all elements are
      // added up by name.
      for (size_t i = 0; i < list->size(); ++i) AddObtainable(key, *(*list)[i].Unbox<data::Obtainable>(), i == 0, pOut);
    }
  }
}

void TelemetryManager::AddObtainable(const std::string& pKey, const data::Obtainable& pObtainable, bool pFirst,
                                     EventData& pOut) const {
  const std::string name = GetObtainablePayload(pKey, pObtainable);
  int64_t sum = 0;
  // Adds to what the name already holds: amounts 5 and 3 under one name give 8. An entry that does
  // not convert to an integer counts as 0 and is overwritten.
  if (const auto found = pOut.find(name); found != pOut.end()) sum = found->second.TryToInt64().value_or(0);
  pOut.insert_or_assign(name, Value(sum + pObtainable.Amount));
  if (pFirst) pOut.insert_or_assign(pKey + "-PrimaryType", Value(GetSubTypeName(pObtainable)));
}

std::string TelemetryManager::GetObtainablePayload(const std::string& pKey, const data::Obtainable& pObtainable) const {
  // Falls back to raw numbers: key cost, type 1 and subtype 3 give cost-1-3 followed by the
  // bracketed note.
  if (!gameData || !gameData->AreMainDataLoaded() || !gameData->GlobalTypeGameData()) {
    return fmt::format("{}-{}-{}[Raw Type/SubType, GameData not loaded]", pKey, pObtainable.Type, pObtainable.SubType);
  }
  const auto typeName = gameData->GlobalTypeGameData()->GetTypeNameFromID(pObtainable.Type);
  return pKey + "-" + typeName.value_or("") + "-" + GetPrettySubTypeName(pObtainable);
}

std::string TelemetryManager::GetSubTypeName(const data::Obtainable& pObtainable) const {
  if (!gameData || !gameData->AreMainDataLoaded()) {
    return fmt::format("{}[Raw SubType, GameData not loaded]", pObtainable.SubType);
  }
  return GetPrettySubTypeName(pObtainable);
}

// Both callers make sure gameData is non-null and loaded, as it is dereferenced here unchecked.
std::string TelemetryManager::GetPrettySubTypeName(const data::Obtainable& pObtainable) const {
  static constexpr std::string_view MISSING = "MissingSubtype";
  if (pObtainable.Type == 1) {
    const auto types = gameData->GlobalTypeGameData();
    return types ? types->GetResourceTypeNameFromId(pObtainable.SubType) : std::string();
  }
  if (pObtainable.Type == 7) {
    if (const auto units = gameData->Unit()) {
      if (const data::UnitData* unit = units->GetUnitDataById(pObtainable.SubType)) return unit->Name.value_or("");
    }
    return std::string();
  }
  // Mercenaries and their intel read the mercenary reference of their display package too.
  const auto packages = gameData->DisplayPackages();
  if (!packages) return std::string(MISSING);
  const auto& package = packages->GetFromObtainable(pObtainable.Type, pObtainable.SubType);
  for (const auto& column : humanReadableObtainableColumns()) {
    const auto value = package[column];
    // A column holding the placeholder text counts as empty, so the search moves on to the next
    // one.
    if (value && *value != MISSING) return *value;
  }
  return std::string(MISSING);
}

// --- JSON --------------------------------------------------------------------------------------

nlohmann::ordered_json TelemetryManager::ToJson(const EventData& pData) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : pData) json[key] = ToJson(value, 1);
  return json;
}

nlohmann::ordered_json TelemetryManager::ToJson(const library::Value& pValue, int pDepth) {
  using Kind = Value::Kind;
  switch (pValue.GetKind()) {
    case Kind::Boolean:
      return *pValue.GetIf<bool>();
    case Kind::Int32:
      return *pValue.GetIf<int32_t>();
    case Kind::Int64:
      return *pValue.GetIf<int64_t>();
    case Kind::Single:
      return *pValue.GetIf<float>();
    case Kind::Double:
      return *pValue.GetIf<double>();
    case Kind::String:
      return *pValue.GetIf<std::string>();
    case Kind::Enum:
      return pValue.GetIf<library::EnumValue>()->number;
    default:
      break;
  }
  if (const auto* obtainable = pValue.Unbox<data::Obtainable>()) {
    return {{"type", obtainable->Type}, {"subType", obtainable->SubType}, {"amount", obtainable->Amount}};
  }
  // Cuts off containers at the limit by writing null, which bounds the recursion. Scalars and
  // obtainables were returned above and survive at the limit.
  if (pDepth >= MAX_JSON_DEPTH) return nullptr;
  if (const auto& list = pValue.AsList()) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : *list) array.push_back(ToJson(item, pDepth + 1));
    return array;
  }
  if (const auto& dictionary = pValue.AsDictionary()) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, item] : *dictionary) object[key] = ToJson(item, pDepth + 1);
    return object;
  }
  if (const auto& strings = pValue.AsStringDictionary()) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, item] : *strings) object[key] = item;
    return object;
  }
  return nullptr;
}

}  // namespace vyk::quillon::telemetry
