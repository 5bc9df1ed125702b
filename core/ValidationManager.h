#pragma once
// ValidationManager<T>: a registry of per-message-type validators. A message is validated by
// the validator registered for exactly its run-time type; a message type without a validator
// is not checked. An extension point: the client registers no validator yet.
//
// Main thread only; no lock.

#include <memory>
#include <typeindex>
#include <unordered_map>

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

}  // namespace vyk::library
