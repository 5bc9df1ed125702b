#pragma once
// CrashSdk: the headless stand-in of the crash-reporting SDK.
//
// It records every call (custom keys, custom exceptions, the user identity, analytics events,
// breadcrumb lines, test crashes) so that tests and tools can read them back, and it sends a
// report of each custom exception, analytics event and test crash as one JSON object to the
// report address, when one is set, through the poster the client hands it (the SDK itself has
// no network). A report holds "kind" ("exception", "event", "crash" or "nonfatal"), the
// kind's own members, the custom keys in force ("keys", in the order first set), the user
// ("user": name, identifier, e-mail) and the breadcrumb lines ("log").
//
// Guarantees:
//   - Custom keys keep the latest value of each key, in the order the keys were first set.
//   - IsInitialized is false until MarkInitialized (the platform's SDK initialises itself).
//   - Without an address or a poster nothing is sent; calls are recorded all the same.
//   - Every report is counted by its kind as posted (the poster took it), refused (the poster
//     would not send it, such as an address off this machine) or kept (nowhere to send it).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vyk::sdk {

class CrashSdk {
 public:
  struct CustomException {
    std::string name;
    std::string reason;
    std::string stackTrace;
  };
  struct CustomEvent {
    std::string name;
    nlohmann::ordered_json attributes;
  };
  // Sends one report body to the address; the client decides how (and whether): false when it
  // refuses to.
  using Poster = std::function<bool(const std::string& pAddress, const std::string& pJsonBody)>;
  // What became of the reports of one kind.
  struct Counts {
    int32_t posted = 0;
    int32_t refused = 0;
    int32_t kept = 0;  // no address or no poster
  };

  bool IsInitialized() const { return initialized; }
  void MarkInitialized(bool pInitialized = true) { initialized = pInitialized; }

  void SetCustomKey(const std::string& pKey, const std::string& pValue);
  void RecordCustomException(const std::string& pName, const std::string& pReason, const std::string& pStackTrace);
  void SetUserName(const std::string& pName) { userName = pName; }
  void SetUserIdentifier(const std::string& pId) { userIdentifier = pId; }
  void SetUserEmail(const std::string& pEmail) { userEmail = pEmail; }
  void LogCustomEvent(const std::string& pName, nlohmann::ordered_json pAttributes);
  void Log(const std::string& pLine) { breadcrumbs.push_back(pLine); }
  // The SDK's test crash (fatal) or test non-fatal exception: recorded and reported.
  void ForceCrash(bool pIsFatal);

  void SetReportAddress(std::string pAddress) { reportAddress = std::move(pAddress); }
  const std::string& ReportAddress() const { return reportAddress; }
  void SetPoster(Poster pPoster) { poster = std::move(pPoster); }

  // What was recorded.
  const std::vector<std::pair<std::string, std::string>>& CustomKeys() const { return customKeys; }
  // The value of one key, empty when never set.
  std::string CustomKey(const std::string& pKey) const;
  const std::vector<CustomException>& CustomExceptions() const { return exceptions; }
  const std::vector<CustomEvent>& CustomEvents() const { return events; }
  const std::vector<std::string>& Breadcrumbs() const { return breadcrumbs; }
  const std::string& UserName() const { return userName; }
  const std::string& UserIdentifier() const { return userIdentifier; }
  const std::string& UserEmail() const { return userEmail; }
  // Reports the poster took, of every kind.
  int32_t ReportsSent() const;
  // By kind ("exception", "event", "crash", "nonfatal"), in kind order.
  const std::map<std::string, Counts>& ReportsByKind() const { return countsByKind; }

 private:
  void Report(nlohmann::ordered_json pReport);

  bool initialized = false;
  std::vector<std::pair<std::string, std::string>> customKeys;
  std::vector<CustomException> exceptions;
  std::vector<CustomEvent> events;
  std::vector<std::string> breadcrumbs;
  std::string userName;
  std::string userIdentifier;
  std::string userEmail;
  std::string reportAddress;
  Poster poster;
  std::map<std::string, Counts> countsByKind;
};

}  // namespace vyk::sdk
