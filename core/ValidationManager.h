#pragma once
// ValidationManager<T>: a registry of per-message-type validators. A message is validated by
// the validator registered for exactly its run-time type; a message type without a validator
// is not checked. An extension point: the client registers no validator yet.
//
// MessageValidationManager<TBase, TConnection> ties the registry to the server connection:
// RegisterValidatorFor<TMessage> also listens for every received TMessage and validates it.
// Its listeners die with it: the destructor removes them from the connection.
//
// Main thread only; no lock.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Delegate.h"

namespace vyk::library {

template <class T>
class IValidator {
 public:
  virtual ~IValidator() = default;
  virtual void ValidateCorrectness(const T& pSource) = 0;
};

template <class T>
class IValidationManager {
 public:
  virtual ~IValidationManager() = default;
  virtual std::shared_ptr<IValidator<T>> GetValidatorFor(std::type_index pType) const = 0;
  virtual void ValidateCorrectness(const T& pMessage) = 0;
};

template <class T>
class ValidationManager : public IValidationManager<T> {
 public:
  static void Create() {
    if (!InstanceSlot()) InstanceSlot() = std::make_shared<ValidationManager<T>>();
  }
  static std::shared_ptr<ValidationManager<T>> Instance() { return InstanceSlot(); }

  // Maps TMessage to the validator, replacing an earlier one.
  template <class TMessage>
  void SetValidatorFor(std::shared_ptr<IValidator<T>> pValidator) {
    validators[std::type_index(typeid(TMessage))] = std::move(pValidator);
  }
  std::shared_ptr<IValidator<T>> GetValidatorFor(std::type_index pType) const override {
    auto it = validators.find(pType);
    return it == validators.end() ? nullptr : it->second;
  }
  void ValidateCorrectness(const T& pMessage) override {
    if (auto validator = GetValidatorFor(std::type_index(typeid(pMessage)))) validator->ValidateCorrectness(pMessage);
  }

 private:
  static std::shared_ptr<ValidationManager<T>>& InstanceSlot() {
    static std::shared_ptr<ValidationManager<T>> instance;
    return instance;
  }
  std::unordered_map<std::type_index, std::shared_ptr<IValidator<T>>> validators;
};

// TConnection: the server connection (RegisterMessageListener<T> / UnregisterMessageListener<T>
// taking a Delegate<void(const std::shared_ptr<T>&)>).
template <class TBase, class TConnection>
class MessageValidationManager : public ValidationManager<TBase> {
 public:
  explicit MessageValidationManager(std::shared_ptr<TConnection> pConnection) : connection(std::move(pConnection)) {}
  ~MessageValidationManager() override {
    for (auto& unregister : unregisters) unregister();
  }
  MessageValidationManager(const MessageValidationManager&) = delete;
  MessageValidationManager& operator=(const MessageValidationManager&) = delete;

  template <class TMessage>
  void RegisterValidatorFor(std::shared_ptr<IValidator<TBase>> pValidator) {
    Delegate<void(const std::shared_ptr<TMessage>&)> listener([this](const std::shared_ptr<TMessage>& pMessage) {
      if (pMessage) this->ValidateCorrectness(*pMessage);
    });
    connection->template RegisterMessageListener<TMessage>(listener);
    std::weak_ptr<TConnection> weak = connection;
    unregisters.push_back([weak, listener] {
      if (auto held = weak.lock()) held->template UnregisterMessageListener<TMessage>(listener);
    });
    this->template SetValidatorFor<TMessage>(std::move(pValidator));
  }

 private:
  std::shared_ptr<TConnection> connection;
  std::vector<std::function<void()>> unregisters;
};

}  // namespace vyk::library
