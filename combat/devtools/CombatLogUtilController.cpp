/*
 * Runs a chain of steps in which each one starts the next: connect, log in, fetch the report,
 * simulate it, write the JSON. Start either waits for a connection event or goes straight on when
 * the connection already exists. Login and fetch are asynchronous and continue in main thread
 * callbacks, while simulation and writing run inside the callback of the fetch. A step that fails
 * sends a status line and does not call its successor, so the status lines are the way to follow a
 * run.
 */
#include "combat/devtools/CombatLogUtilController.h"

#if defined(VYK_DEBUG)

#include <filesystem>

#include "core/JsonObjectExtensions.h"
#include "net/messages/BattlesMessages.h"
#include "net/startup/StartupMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/StoredFile.h"
#include "scripting/shared/SharedScriptingManager.h"

namespace vyk::quillon {

namespace sm = network::servermessages;
using network::IQuillonServerConnection;

CombatLogUtilController::CombatLogUtilController(Settings pSettings, std::shared_ptr<IQuillonServerConnection> pConnection,
                                                 std::shared_ptr<SharedScriptingManager> pSharedScripting)
    : settings(std::move(pSettings)),
      serverConnection(std::move(pConnection)),
      sharedScriptingManager(std::move(pSharedScripting)) {}

CombatLogUtilController::~CombatLogUtilController() { Unsubscribe(); }

void CombatLogUtilController::UpdateStatus(const std::string& pMessage) {
  if (!StatusUpdate.GetAsMulticastDelegate().empty()) StatusUpdate.Invoke(pMessage);
}

// The flag lets each exit (connected, failed, destroyed) call this, with the removal done once.
// The delegates are bound to this object, so they must not stay subscribed after its end.
void CombatLogUtilController::Unsubscribe() {
  if (!subscribed || !serverConnection) return;
  subscribed = false;
  serverConnection->UnsubscribeConnected(IQuillonServerConnection::EventDelegate::From(this, &CombatLogUtilController::OnConnected));
  serverConnection->UnsubscribeConnectionAttemptFail(
      IQuillonServerConnection::EventDelegate::From(this, &CombatLogUtilController::OnConnectionFailed));
}

void CombatLogUtilController::Start() {
  if (!serverConnection) {
    UpdateStatus("No server connection.");
    return;
  }
  if (serverConnection->IsConnected()) {
    OnConnected();
    return;
  }
  // Both events are subscribed before Connect, so an outcome raised during that call is not
  // missed.
  subscribed = true;
  serverConnection->SubscribeConnected(IQuillonServerConnection::EventDelegate::From(this, &CombatLogUtilController::OnConnected));
  serverConnection->SubscribeConnectionAttemptFail(
      IQuillonServerConnection::EventDelegate::From(this, &CombatLogUtilController::OnConnectionFailed));
  serverConnection->Connect(settings.Hostname, settings.Port);
}

void CombatLogUtilController::OnConnected() {
  Unsubscribe();
  UpdateStatus("Connected to the server.");
  Login();
}

void CombatLogUtilController::OnConnectionFailed() {
  Unsubscribe();
  UpdateStatus("Could not connect to " + settings.Hostname + ":" + std::to_string(settings.Port) + ".");
}

void CombatLogUtilController::Login() {
  auto request = std::make_shared<sm::AuthNetRequest>();
  request->VykId = -1;
  request->DeviceId = settings.DeviceId;
  request->AuthType = 0;
  request->RealmSelectionBehaviour = 0;
  request->ClientBuild = 0;
  request->Platform = "android";
  // The callbacks hold a weak reference, so a reply that comes after the tool is gone is dropped.
  // The object has to be owned by a shared_ptr: otherwise this reference is empty from the start
  // and the replies are ignored.
  std::weak_ptr<CombatLogUtilController> weak = weak_from_this();
  serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([weak](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        auto self = weak.lock();
        if (!self) return;
        // The cast gives null for an empty reply as well as for another message type.
        auto auth = std::dynamic_pointer_cast<sm::AuthNetResponse>(pReply);
        if (!auth) {
          self->UpdateStatus("Problem connecting to the server.");
          return;
        }
        self->UpdateStatus("Game Data URL: " + auth->StaticGameDataUrl);
        self->FetchBattleReport(self->settings.ReportId);
      })
      ->RecoverInMainThreadWith([weak](std::exception_ptr) {
        if (auto self = weak.lock()) self->UpdateStatus("Problem connecting to the server.");
      });
}

void CombatLogUtilController::FetchBattleReport(const std::string& pReportId) {
  auto request = std::make_shared<sm::BattleReportNetRequest>();
  request->ReportId = pReportId;
  std::weak_ptr<CombatLogUtilController> weak = weak_from_this();
  serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([weak, pReportId](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        auto self = weak.lock();
        if (!self) return;
        auto reply = std::dynamic_pointer_cast<sm::BattleReportNetResponse>(pReply);
        if (!reply || !reply->Report.is_object()) {
          self->UpdateStatus("Problem fetching battle report " + pReportId);
          return;
        }
        self->UpdateStatus("Received battle report " + pReportId + ".");
        library::ValueDictionaryPtr params = library::JsonObjectExtensions::ToDictionary(reply->Report);
        self->RunCombat(*params, pReportId);
      })
      ->RecoverInMainThreadWith([weak, pReportId](std::exception_ptr) {
        if (auto self = weak.lock()) self->UpdateStatus("Problem fetching battle report " + pReportId);
      });
}

void CombatLogUtilController::RunCombat(const library::ValueDictionary& pBattleParams, const std::string& pReportId) {
  // This run decides between success and failure; when a report is wanted, the script runs a
  // second time below to give its JSON.
  if (!sharedScriptingManager || !sharedScriptingManager->ResimulateCombat(pBattleParams)) {
    UpdateStatus("The combat script failed on battle report " + pReportId + ".");
    return;
  }
  UpdateStatus("Successfully ran combat.");
  if (!settings.ShouldGenerateReport) return;
  std::optional<std::string> json = sharedScriptingManager->RunCombatAndGetJson(pBattleParams);
  if (!json) {
    UpdateStatus("The combat script gave no JSON for battle report " + pReportId + ".");
    return;
  }
  std::string text = *json;
  // Strips the quotes around the text but not those inside: "{"a":1}" has first = 1 and last = 7,
  // so the seven characters {"a":1} remain. Text made up of quotes alone becomes empty.
  const size_t first = text.find_first_not_of('"');
  const size_t last = text.find_last_not_of('"');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  PersistBattle(text, pReportId);
}

// Refusing a leading '.' rules out "." and "..", and no separator is accepted, so the name stays a
// single path part: "r-12.b" passes, "a/b" fails at the slash.
bool CombatLogUtilController::IsPlainReportId(std::string_view pReportId) {
  if (pReportId.empty() || pReportId.size() > 128 || pReportId.front() == '.') return false;
  for (char c : pReportId) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

std::string CombatLogUtilController::PersistBattle(const std::string& pContents, const std::string& pReportId) {
  if (!IsPlainReportId(pReportId)) {
    UpdateStatus("Not logged: the report id '" + pReportId + "' cannot name a file.");
    return {};
  }
  // LOG_FOLDER starts with a slash and is therefore joined as a string; the path operator / would
  // take it for a rooted path and drop the data folder.
  const std::filesystem::path folder = engine::Application::persistentDataPath() + std::string(LOG_FOLDER);
  std::error_code error;
  // An existing folder is no error here, and the error_code form reports a failure without
  // throwing for it.
  std::filesystem::create_directories(folder, error);
  if (error) {
    UpdateStatus("Not logged: the folder " + folder.string() + " could not be made: " + error.message());
    return {};
  }
  const std::filesystem::path path = folder / (pReportId + ".json");
  std::string why;
  if (!engine::StoredFile::Replace(path, pContents, &why)) {
    UpdateStatus("Not logged: " + why);
    return {};
  }
  UpdateStatus("Logged successfully to: " + path.string());
  return path.string();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
