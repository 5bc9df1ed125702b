/*
 * Runs the reaction an error's display package names. The constructor fills an ordered table from
 * names to actions, and Call looks one up and hands it the error with its package, from which the
 * prompt reactions read their text keys. The prompts share lastErrorCode: it is set before a
 * prompt opens and cleared by its close callback or by a failed opening, which stops the same
 * error from stacking prompts. Both disconnecting reactions depend on the connection taken in
 * Inject, so they have no effect before that call.
 */
#include "logic/actions/ErrorMessageFunctionMap.h"

#include <exception>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionMap.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon {

namespace {

// A key the package lacks reads as an empty string, so an incomplete package still goes on to the
// text lookup instead of ending the reaction here.
std::string Entry(const DisplayPackageEntries& pPackage, std::string_view pKey) {
  const auto found = pPackage.find(pKey);
  return found == pPackage.end() ? std::string() : found->second;
}

// Code 12 of class "Foo" with message "Bar" gives "Error 12 (Foo): Bar".
std::string Describe(const ErrorResponse& pError) {
  return "Error " + std::to_string(pError.ErrorCode) + " (" + pError.Clazz + "): " + pError.ErrorMsg;
}

}  // namespace

ErrorMessageFunctionMap::ErrorMessageFunctionMap() { RegisterFunctions(); }

void ErrorMessageFunctionMap::Inject(di::Container& pContainer) {
  windowUIManager = pContainer.TryResolve<IWindowUIManager>();
  serverConnection = pContainer.TryResolve<network::IQuillonServerConnection>();
}

void ErrorMessageFunctionMap::RegisterFunctions() {
  // Wraps a member function of exactly these two parameters; the captured this ties each entry to
  // the table that holds it.
  const auto add = [this](const char* pName, void (ErrorMessageFunctionMap::*pAction)(const ErrorResponse&,
                                                                                       const DisplayPackageEntries&)) {
    AddAction(registeredFunctionMap, pName,
              ErrorAction([this, pAction](const ErrorResponse& e, const DisplayPackageEntries& p) { (this->*pAction)(e, p); }));
  };
  // Registered by its own lambda because OpenErrorPrompt has a third parameter: a default argument
  // is not part of a member pointer's type, so the helper above cannot take it.
  AddAction(registeredFunctionMap, "OpenErrorPrompt",
            ErrorAction([this](const ErrorResponse& e, const DisplayPackageEntries& p) { OpenErrorPrompt(e, p); }));
  add("OpenPromptBeforeDisconnect", &ErrorMessageFunctionMap::OpenPromptBeforeDisconnect);
  add("ForceDisconnect", &ErrorMessageFunctionMap::ForceDisconnect);
  add("PrintLog", &ErrorMessageFunctionMap::PrintLog);
  add("PrintLogWarning", &ErrorMessageFunctionMap::PrintLogWarning);
  add("PrintLogError", &ErrorMessageFunctionMap::PrintLogError);
  add("Nothing", &ErrorMessageFunctionMap::Empty);
}

std::vector<std::string> ErrorMessageFunctionMap::GetFunctionNames() const {
  std::vector<std::string> names;
  for (const auto& entry : registeredFunctionMap) names.push_back(entry.first);
  return names;
}

void ErrorMessageFunctionMap::Call(std::string_view pFunctionName, const ErrorResponse& pError,
                                   const DisplayPackageEntries& pPackage) {
  const auto found = registeredFunctionMap.find(std::string(pFunctionName));
  if (found == registeredFunctionMap.end()) return;
  // The copy keeps the callable alive even if the table's entry changes while the action runs.
  const ErrorAction action = found->second;
  action(pError, pPackage);
}

void ErrorMessageFunctionMap::OpenErrorPrompt(const ErrorResponse& pError, const DisplayPackageEntries& pPackage,
                                              std::function<void()> pMainButtonAction) {
  // The comparison is between an optional and a number: an empty optional equals no code, so the
  // dereference is only of the shared pointer and needs no check that a code is present.
  if (pError.ErrorCode == *lastErrorCode) return;  // its prompt is still open
  *lastErrorCode = pError.ErrorCode;
  // The code is already stored at this point, so the text lookups belong inside the try as well:
  // an exception from them must reach the reset below, or the code would go on blocking its own
  // prompt.
  try {
    const std::string title = GameText::Get(Entry(pPackage, "LocNameReference"), true);
    const std::string content = GameText::GetSubstitution(Entry(pPackage, "LocDescriptionReference"), {"{error}"},
                                                          {GameText::Get(pError.ErrorMsg, true)});
    // The prompt may outlive this table. Its close callback holds the remembered code weakly and
    // does nothing once the table is gone.
    std::weak_ptr<std::optional<int32_t>> remembered = lastErrorCode;
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, title, content, false, [remembered] {
      if (auto code = remembered.lock()) code->reset();
    });
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get(Entry(pPackage, "LocButtonReference"), true),
                                       std::move(pMainButtonAction)));
    // A manager found through the container is used for this prompt only and is not stored in the
    // member.
    auto manager = windowUIManager ? windowUIManager : library::GameContainer::Resolve<IWindowUIManager>();
    IWindowUIStack* stack = manager ? manager->CurrentGameStack() : nullptr;
    // Thrown to share the handler below, which resets the code and logs the reason.
    if (stack == nullptr) throw std::runtime_error("no window stack to show it on");
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
  } catch (const std::exception& e) {
    // Nothing was shown: forget the code so that the next error with it can show its prompt.
    lastErrorCode->reset();
    Debug::LogError(LOG_FILTER, "The prompt of " + Describe(pError) + " could not be shown: " + e.what());
  }
}

void ErrorMessageFunctionMap::OpenPromptBeforeDisconnect(const ErrorResponse& pError, const DisplayPackageEntries& pPackage) {
  // The button holds the connection weakly, so an open prompt does not keep it alive; it is tested
  // again when the button is pressed, as it may have closed in the meantime.
  std::weak_ptr<network::IQuillonServerConnection> connection = serverConnection;
  OpenErrorPrompt(pError, pPackage, [connection] {
    if (auto open = connection.lock(); open && open->IsConnected()) open->Disconnect();
  });
}

void ErrorMessageFunctionMap::ForceDisconnect(const ErrorResponse&, const DisplayPackageEntries&) { DisconnectServer(); }

void ErrorMessageFunctionMap::DisconnectServer() {
  if (serverConnection && serverConnection->IsConnected()) serverConnection->Disconnect();
}

// Leaves an "{error}" placeholder in the content unreplaced and, being static, neither reads nor
// sets the remembered code.
std::shared_ptr<PromptConfig> ErrorMessageFunctionMap::BasicPromptData(const DisplayPackageEntries& pErrorDisplayPackage,
                                                                      bool pShowCloseButton, std::function<void()> pCloseCallback) {
  return std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(Entry(pErrorDisplayPackage, "LocNameReference"), true),
                                        GameText::Get(Entry(pErrorDisplayPackage, "LocDescriptionReference"), true),
                                        pShowCloseButton, std::move(pCloseCallback));
}

void ErrorMessageFunctionMap::PrintLog(const ErrorResponse& pError, const DisplayPackageEntries&) {
  Debug::Log(LOG_FILTER, Describe(pError));
}
void ErrorMessageFunctionMap::PrintLogWarning(const ErrorResponse& pError, const DisplayPackageEntries&) {
  Debug::LogWarning(LOG_FILTER, Describe(pError));
}
void ErrorMessageFunctionMap::PrintLogError(const ErrorResponse& pError, const DisplayPackageEntries&) {
  Debug::LogError(LOG_FILTER, Describe(pError));
}

}  // namespace vyk::quillon
