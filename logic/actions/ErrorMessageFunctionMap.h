#pragma once
// ErrorMessageFunctionMap: the reactions to server and local errors that an error code's display
// package names in its "Function" entry: "OpenErrorPrompt", "OpenPromptBeforeDisconnect",
// "ForceDisconnect", "PrintLog", "PrintLogWarning", "PrintLogError", "Nothing". Names are not
// parsed (no arguments) and compare ordinally; any other name does nothing.
//
// Guarantees:
//   - The error prompt (Normal, no close button, one Positive button with the package's
//     "LocButtonReference" text) shows the texts of "LocNameReference" and
//     "LocDescriptionReference", "{error}" replaced by the text of the error's message. While a
//     prompt this table opened for a code is open, further errors with that code show nothing;
//     closing any of its prompts forgets the code (only the last code is remembered; any code,
//     -1 included, can be remembered).
//   - A prompt that cannot be built or opened is logged and forgets the code, so a later error
//     with it can show its prompt.
//   - "OpenPromptBeforeDisconnect" disconnects when its button is pressed, "ForceDisconnect" at
//     once; both do nothing on a closed connection.
//   - The window manager is looked up when a prompt opens: the table is made before the window
//     system loads.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/IErrorResponseConnection.h"
#include "core/OrderedMap.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

class IWindowUIManager;
class PromptConfig;
namespace network {
class IQuillonServerConnection;
}

class ErrorMessageFunctionMap final : public IErrorMessageFunctionMap {
 public:
  using ErrorAction = std::function<void(const ErrorResponse&, const DisplayPackageEntries&)>;
  static constexpr const char* LOG_FILTER = "ErrorResponse";

  ErrorMessageFunctionMap();
  void Inject(di::Container& pContainer);

  void Call(std::string_view pFunctionName, const ErrorResponse& pError, const DisplayPackageEntries& pPackage) override;

  void OpenErrorPrompt(const ErrorResponse& pError, const DisplayPackageEntries& pPackage,
                       std::function<void()> pMainButtonAction = nullptr);
  void OpenPromptBeforeDisconnect(const ErrorResponse& pError, const DisplayPackageEntries& pPackage);
  void ForceDisconnect(const ErrorResponse& pError, const DisplayPackageEntries& pPackage);
  void PrintLog(const ErrorResponse& pError, const DisplayPackageEntries& pPackage);
  void PrintLogWarning(const ErrorResponse& pError, const DisplayPackageEntries& pPackage);
  void PrintLogError(const ErrorResponse& pError, const DisplayPackageEntries& pPackage);
  void Empty(const ErrorResponse&, const DisplayPackageEntries&) {}
  void DisconnectServer();
  // A Normal prompt with the texts of the package's "LocNameReference" (title) and
  // "LocDescriptionReference" (content, as it is), the given close button and close callback, and
  // no buttons.
  static std::shared_ptr<PromptConfig> BasicPromptData(const DisplayPackageEntries& pErrorDisplayPackage, bool pShowCloseButton,
                                                       std::function<void()> pCloseCallback);

  // The code whose prompt this table opened last; -1 when none is remembered.
  int32_t LastErrorCode() const { return lastErrorCode->value_or(-1); }
  std::vector<std::string> GetFunctionNames() const;

  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;

 private:
  void RegisterFunctions();

  // None while no prompt is remembered (so that an error whose code is -1 shows its prompt too).
  std::shared_ptr<std::optional<int32_t>> lastErrorCode = std::make_shared<std::optional<int32_t>>();
  library::OrderedMap<std::string, ErrorAction> registeredFunctionMap;
};

}  // namespace vyk::quillon
