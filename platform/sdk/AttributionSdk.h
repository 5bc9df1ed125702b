#pragma once
// The install-attribution SDK as the client reaches it, and its recording stand-in.
//
// IAttributionSdk: set the customer user id, start with the developer key, send named events
// with text parameters, and the provider's standard purchase event (currency, revenue text,
// quantity text). The events keep their names on the provider's side.
//
// RecordingAttributionSdk keeps what it was given, in order, for tests and the client's log; a
// purchase is kept as the event PURCHASE_EVENT with "currency", "revenue" and "quantity".
// The developer key is a setting: it is kept only as "was a key given", never as text.
//
// Main thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vyk::sdk {

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetCustomerUserId(const std::string& pCustomerUserId) = 0;
  virtual void Start(const std::string& pDeveloperKey) = 0;
  virtual void SendEvent(const std::string& pName, const std::map<std::string, std::string>& pParameters) = 0;
  virtual void SendPurchase(const std::string& pCurrency, const std::string& pRevenue, const std::string& pQuantity) = 0;
};

class RecordingAttributionSdk final : public IAttributionSdk {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
  };

  void SetCustomerUserId(const std::string& pCustomerUserId) override { customerUserId = pCustomerUserId; }
  void Start(const std::string& pDeveloperKey) override {
    ++starts;
    startedWithKey = !pDeveloperKey.empty();
  }
  static constexpr const char* PURCHASE_EVENT = "purchase";

  void SendEvent(const std::string& pName, const std::map<std::string, std::string>& pParameters) override {
    events.push_back(Event{pName, pParameters});
  }
  void SendPurchase(const std::string& pCurrency, const std::string& pRevenue, const std::string& pQuantity) override {
    events.push_back(Event{PURCHASE_EVENT, {{"currency", pCurrency}, {"revenue", pRevenue}, {"quantity", pQuantity}}});
  }

  const std::string& CustomerUserId() const { return customerUserId; }
  int Starts() const { return starts; }
  bool StartedWithKey() const { return startedWithKey; }
  const std::vector<Event>& Events() const { return events; }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
  }

 private:
  std::string customerUserId;
  int starts = 0;
  bool startedWithKey = false;
  std::vector<Event> events;
};

}  // namespace vyk::sdk
