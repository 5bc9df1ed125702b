/*
 * Keeps the live script processes by id and carries each through its life: load the text, make the
 * process, set its variables, run the chunk, and later stop it and drop it from the map. Start and
 * stop report through SendGlobalEvent, which is virtual, so an override sees the two lifecycle
 * events as well; the destructor stops processes without reporting. A stop, variable or targeted
 * event for an unknown id reaches no process, while broadcasts go through
 * RunActionOnScriptProcesses.
 */
#include "scripting/ScriptingManager.h"

#include <algorithm>

#include "log/Debug.h"
#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {

bool ScriptingManager::EnableDebugLogging = false;
bool ScriptingManager::EnableEventMessaging = true;
bool ScriptingManager::EnableEventLogging = false;

namespace {

std::string FullTypeName(const library::Value& pValue) {
  using Kind = library::Value::Kind;
  switch (pValue.GetKind()) {
    case Kind::Null:
      return "";
    case Kind::Boolean:
      return "system.boolean";
    case Kind::Int32:
      return "system.int32";
    case Kind::Int64:
      return "system.int64";
    case Kind::Single:
      return "system.single";
    case Kind::Double:
      return "system.double";
    case Kind::String:
      return "system.string";
    // Kinds not listed above use KindName in lower case; the unsigned char parameter keeps bytes
    // above 127 from reaching tolower as negative values, which is undefined.
    default: {
      std::string name(library::Value::KindName(pValue.GetKind()));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      return name;
    }
  }
}

}  // namespace

ScriptingManager::~ScriptingManager() {
  // Processes must not outlive the manager's library and context with bodies still stepping.
  for (auto& [id, process] : processInstancesById) {
    if (process) process->Stop();
  }
}

void ScriptingManager::Init(std::shared_ptr<CommonCommandLibrary> pCommandLibrary,
                            std::shared_ptr<IScriptAssetManager> pScriptAssetManager, di::Container* pContainer,
                            std::shared_ptr<GameContext> pContext) {
  // A passed context is reused and then injected into; without one a new context is made, so
  // globalContext is set from here on.
  globalContext = pContext ? std::move(pContext) : std::make_shared<GameContext>();
  if (pContainer != nullptr) globalContext->Inject(*pContainer);
  globalContext->UseDefaultClocks();
  commandLibrary = std::move(pCommandLibrary);
  scriptAssetManager = std::move(pScriptAssetManager);
  lua::LuaInterpreter::SetPrintHandler(nullptr);
}

std::shared_ptr<CommandExecutor> ScriptingManager::CreateProcessInstance(const std::string& pId) {
  if (IsProcessExistent(pId)) StopScriptProcess(pId);
  if (!commandLibrary) commandLibrary = std::make_shared<CommonCommandLibrary>();
  if (!globalContext) {
    globalContext = std::make_shared<GameContext>();
    globalContext->UseDefaultClocks();
  }
  auto process = CommandExecutor::Create(pId, globalContext, *commandLibrary, scriptAssetManager);
  processInstancesById.insert_or_assign(pId, process);
  // Listeners run from a copy, so one may subscribe or unsubscribe inside the call; the change
  // takes effect with the next process. They see the process before its script is loaded and its
  // variables are set.
  const std::vector<ProcessStartedListener> listeners = onProcessStarted;
  for (const auto& listener : listeners) listener(pId, process.get());
  return process;
}

std::shared_ptr<CommandExecutor> ScriptingManager::StartScriptProcess(const std::string& pScriptPath,
                                                                      library::ValueDictionaryPtr pParameters,
                                                                      LuaReturnCallback pOnReturn) {
  // The text is loaded before CreateProcessInstance stops anything, so a path that fails to load
  // leaves a live process of that id running.
  const std::optional<std::string> text = scriptAssetManager ? scriptAssetManager->LoadFile(pScriptPath) : std::nullopt;
  if (!text) return nullptr;
  std::shared_ptr<CommandExecutor> process = CreateProcessInstance(pScriptPath);
  process->LoadScript(pScriptPath, *text);
  if (!pParameters) pParameters = std::make_shared<library::ValueDictionary>();
  (*pParameters)[CEASE_LOGGING_GLOBAL] = library::Value(true);
  // Variables and the OnScriptProcessCreated hook come before Run, so the chunk finds its globals
  // in place from its first line.
  process->SetVariables(*pParameters);
  OnScriptProcessCreated(process);
  process->Run(pScriptPath, std::move(pOnReturn));
  SendGlobalEvent(ON_SCRIPT_STARTED, {library::Value(pScriptPath)});
  return process;
}

void ScriptingManager::StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                                          const ReturnCallback& pOnScriptReturnCallback) {
  LuaReturnCallback onReturn;
  if (pOnScriptReturnCallback) {
    onReturn = [pOnScriptReturnCallback](const lua::LuaRef& pValue) { pOnScriptReturnCallback(ScriptingUtil::ToModelViewFormat(pValue)); };
  }
  StartScriptProcess(pScriptPath, pParameters, std::move(onReturn));
}

void ScriptingManager::StopScriptProcess(const std::string& pId) {
  auto found = processInstancesById.find(pId);
  if (found == processInstancesById.end()) return;
  // The local copy keeps the process alive after the erase. The entry goes first, so code run by
  // Stop already finds the id gone, and the end event does not go to the stopped process.
  std::shared_ptr<CommandExecutor> process = found->second;
  processInstancesById.erase(pId);
  if (process) process->Stop();
  SendGlobalEvent(ON_SCRIPT_END, {library::Value(pId)});
}

void ScriptingManager::StopAllScriptProcesses() {
  // The ids are a copied list, so erasing from the map inside StopScriptProcess does not disturb
  // this loop; an id that an end event has already stopped is passed over by the look-up.
  for (const std::string& id : GetProcessInstanceIds()) StopScriptProcess(id);
}

std::vector<std::string> ScriptingManager::GetProcessInstanceIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, process] : processInstancesById) ids.push_back(id);
  return ids;
}

std::shared_ptr<CommandExecutor> ScriptingManager::GetProcess(const std::string& pId) const {
  auto found = processInstancesById.find(pId);
  return found == processInstancesById.end() ? nullptr : found->second;
}

void ScriptingManager::RunActionOnScriptProcesses(
    const std::function<void(const std::shared_ptr<CommandExecutor>&)>& pAction) const {
  // The snapshot holds shared pointers: a process stopped by an earlier action stays alive and
  // still gets its turn, while one started during the loop does not.
  std::vector<std::shared_ptr<CommandExecutor>> snapshot;
  for (const auto& [id, process] : processInstancesById) snapshot.push_back(process);
  for (const auto& process : snapshot) pAction(process);
}

void ScriptingManager::SetVariable(const std::string& pName, int32_t pValue, const std::string& pScriptId) {
  if (auto process = GetProcess(pScriptId)) process->SetVariable(pName, library::Value(pValue));
}

void ScriptingManager::SetVariable(const std::string& pName, int32_t pValue) {
  RunActionOnScriptProcesses([&](const auto& pProcess) { pProcess->SetVariable(pName, library::Value(pValue)); });
}

void ScriptingManager::SendGlobalEvent(const std::string& pEventName, const std::vector<library::Value>& pArguments) {
  // Messaging is tested before logging, so with EnableEventMessaging off the event log stays
  // silent too, even for the start and end events.
  if (!EnableEventMessaging) return;
  EventLogger(pEventName, pArguments);
  RunActionOnScriptProcesses([&](const auto& pProcess) { pProcess->SendEvent(pEventName, pArguments); });
}

void ScriptingManager::SendTargetEvent(const std::string& pEventName, const std::string& pScriptId,
                                       const std::vector<library::Value>& pArguments) {
  if (!EnableEventMessaging) return;
  // The line is logged even when no process has this id.
  EventLogger(pEventName, pArguments);
  if (auto process = GetProcess(pScriptId)) process->SendEvent(pEventName, pArguments);
}

void ScriptingManager::SubscribeOnProcessStarted(const ProcessStartedListener& pListener) {
  onProcessStarted.push_back(pListener);
}

void ScriptingManager::UnsubscribeOnProcessStarted(const ProcessStartedListener& pListener) {
  // Just the first equal entry goes, so a listener subscribed twice needs two calls to be removed.
  auto it = std::find(onProcessStarted.begin(), onProcessStarted.end(), pListener);
  if (it != onProcessStarted.end()) onProcessStarted.erase(it);
}

void ScriptingManager::Log(const std::string& pText) {
  if (EnableDebugLogging) Debug::Log(LOG_CHANNEL, pText);
}

std::string ScriptingManager::EventLogLine(const std::string& pEventName, const std::vector<library::Value>& pParameters) {
  std::string line = "Event Received : " + pEventName + "(";
  for (size_t i = 0; i < pParameters.size(); ++i) {
    if (i > 0) line += ", ";
    const auto& parameter = pParameters[i];
    // A null argument has neither type name nor text and leaves a single space: null and the int32
    // 5 sent with an event named x give "Event Received : x( , system.int32 5)".
    line += FullTypeName(parameter) + " " + (parameter.IsNull() ? std::string() : parameter.ToString());
  }
  return line + ")";
}

void ScriptingManager::EventLogger(const std::string& pEventName, const std::vector<library::Value>& pParameters) {
  if (!EnableEventLogging) return;
  Debug::Log(LOG_CHANNEL, EventLogLine(pEventName, pParameters));
}

}  // namespace vyk::quillon
