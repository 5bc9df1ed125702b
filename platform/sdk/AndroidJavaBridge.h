#pragma once
// The engine's bridge to the platform's native (Java) classes, headless: classes are opened by
// their fully qualified name, their static methods and their objects' methods are called by name
// with typed arguments, and new objects are made by class name. What answers is whatever the
// owner registered under the class name (an SDK stand-in, a test); "java.util.HashMap" and
// "java.lang.String" are built in.
//
// Guarantees:
//   - A class, method or constructor nobody registered raises JavaException (as the native
//     bridge raises the platform's exception); so does a result of another type than expected.
//   - Calls run on the caller's thread and record nothing themselves; stand-ins record theirs.
//
//   AndroidJavaClass bridge("com.example.Bridge");
//   AndroidJavaObject plugin = bridge.CallStaticObject("instance");
//   plugin.Call("Init", {std::string("id"), std::string("key")});
//   std::string url = plugin.Call<std::string>("GetServiceURL");
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace vyk::sdk {

class JavaObject;
class AndroidJavaObject;

// null, a flag, an integer, a float, a double, a text, a text array, an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, double, std::string, std::vector<std::string>,
                               std::shared_ptr<JavaObject>>;
using JavaArguments = std::vector<JavaValue>;

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object of the platform side.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string ClassName() const = 0;
  // Throws JavaException for a method the object does not have.
  virtual JavaValue Call(const std::string& pMethod, const JavaArguments& pArguments) = 0;
};

class AndroidJavaBridge {
 public:
  using StaticMethods = std::function<JavaValue(const std::string& pMethod, const JavaArguments& pArguments)>;
  using Constructor = std::function<std::shared_ptr<JavaObject>(const JavaArguments& pArguments)>;

  AndroidJavaBridge() = delete;

  // Replaces what the name had.
  static void RegisterClass(const std::string& pClassName, StaticMethods pStaticMethods, Constructor pConstructor = {});
  static void UnregisterClass(const std::string& pClassName);
  static bool HasClass(const std::string& pClassName);

  static JavaValue CallStatic(const std::string& pClassName, const std::string& pMethod, const JavaArguments& pArguments);
  static std::shared_ptr<JavaObject> New(const std::string& pClassName, const JavaArguments& pArguments);

  // The bridge's own debug logging switch (default on).
  static void SetDebug(bool pOn);
  static bool Debug();
};

// The result of a call as T; JavaException for another type. std::string and the text array
// read null as empty; std::optional<std::vector<std::string>> reads null as none.
template <class T>
T JavaResultAs(const JavaValue& pValue);

// A reference to an opened class.
class AndroidJavaClass {
 public:
  // JavaException when no class of that name exists.
  explicit AndroidJavaClass(std::string pClassName);
  const std::string& ClassName() const { return className; }
  JavaValue CallStatic(const std::string& pMethod, const JavaArguments& pArguments = {}) const;
  AndroidJavaObject CallStaticObject(const std::string& pMethod, const JavaArguments& pArguments = {}) const;
  // Releases the reference (nothing is held headless).
  void Dispose() {}

 private:
  std::string className;
};

// Opens the class, calls its static "instance" without arguments and releases the class in every
// case; the failures of both steps are passed on.
AndroidJavaObject OpenInstance(const std::string& pClassName);

// A reference to a platform object; a default one is null and every call on it raises.
class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(std::shared_ptr<JavaObject> pObject) : object(std::move(pObject)) {}
  // A new object of the class.
  AndroidJavaObject(const std::string& pClassName, const JavaArguments& pArguments)
      : object(AndroidJavaBridge::New(pClassName, pArguments)) {}

  explicit operator bool() const { return object != nullptr; }
  const std::shared_ptr<JavaObject>& Raw() const { return object; }
  // A call expecting no result.
  void Call(const std::string& pMethod, const JavaArguments& pArguments = {}) const { Invoke(pMethod, pArguments); }
  template <class T>
  T Call(const std::string& pMethod, const JavaArguments& pArguments = {}) const {
    return JavaResultAs<T>(Invoke(pMethod, pArguments));
  }
  void Dispose() { object.reset(); }

 private:
  JavaValue Invoke(const std::string& pMethod, const JavaArguments& pArguments) const;
  std::shared_ptr<JavaObject> object;
};

// The built-in "java.util.HashMap" (methods "put" and "get" of texts), for reading back what a
// caller put into one.
class JavaHashMap final : public JavaObject {
 public:
  static constexpr const char* CLASS_NAME = "java.util.HashMap";
  std::string ClassName() const override { return CLASS_NAME; }
  JavaValue Call(const std::string& pMethod, const JavaArguments& pArguments) override;
  const std::map<std::string, std::string>& Entries() const { return entries; }

 private:
  std::map<std::string, std::string> entries;
};

template <>
JavaValue JavaResultAs<JavaValue>(const JavaValue& pValue);
template <>
bool JavaResultAs<bool>(const JavaValue& pValue);
template <>
int32_t JavaResultAs<int32_t>(const JavaValue& pValue);
template <>
std::string JavaResultAs<std::string>(const JavaValue& pValue);
template <>
std::optional<std::vector<std::string>> JavaResultAs<std::optional<std::vector<std::string>>>(const JavaValue& pValue);
template <>
std::vector<std::string> JavaResultAs<std::vector<std::string>>(const JavaValue& pValue);
template <>
AndroidJavaObject JavaResultAs<AndroidJavaObject>(const JavaValue& pValue);

}  // namespace vyk::sdk
