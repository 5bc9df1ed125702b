/*
 * Imitates calls into Java with a process-wide registry that maps class names to plain functions.
 * A static call or a construction looks its class up through Require and runs the registered
 * function; the result travels as a JavaValue, which JavaResultAs turns into the type the caller
 * wants. Failures are raised as JavaException with a text that starts with the matching Java
 * exception's name. Two classes, a text and a hash map, are registered from the start.
 */
#include "platform/sdk/AndroidJavaBridge.h"

#include <utility>

namespace vyk::sdk {
namespace {

// Either function may be empty: a class without staticMethods refuses every static call, and one
// without a constructor cannot be created.
struct ClassEntry {
  AndroidJavaBridge::StaticMethods staticMethods;
  AndroidJavaBridge::Constructor constructor;
};

// "java.lang.String": an object holding one text.
class JavaString final : public JavaObject {
 public:
  explicit JavaString(std::string pText) : text(std::move(pText)) {}
  std::string ClassName() const override { return "java.lang.String"; }
  JavaValue Call(const std::string& pMethod, const JavaArguments&) override {
    if (pMethod == "toString") return text;
    throw JavaException("java.lang.NoSuchMethodError: " + pMethod);
  }

 private:
  std::string text;
};

// Reads a value as text the way the hash map and the string constructor need it: a text as it is,
// an object through its toString, a Java null as empty text. The toString result must itself be a
// text or null; a further object is not followed.
std::string TextOf(const JavaValue& pValue) {
  if (const auto* text = std::get_if<std::string>(&pValue)) return *text;
  if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&pValue); object != nullptr && *object) {
    return JavaResultAs<std::string>((*object)->Call("toString", {}));
  }
  if (std::holds_alternative<std::monostate>(pValue)) return {};
  throw JavaException("java.lang.ClassCastException: not a text");
}

struct Registry {
  std::map<std::string, ClassEntry> classes;
  bool debug = true;
  // The built-in classes are ordinary entries, so RegisterClass can replace them and
  // UnregisterClass can remove them.
  Registry() {
    classes[JavaHashMap::CLASS_NAME] = ClassEntry{{}, [](const JavaArguments&) { return std::make_shared<JavaHashMap>(); }};
    classes["java.lang.String"] =
        ClassEntry{{}, [](const JavaArguments& pArguments) {
                     return std::make_shared<JavaString>(pArguments.empty() ? std::string() : TextOf(pArguments[0]));
                   }};
  }
};

// The registry is built on first use, so a class may be registered even while other static objects
// are still being initialised.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The returned reference survives the registration of other classes, because std::map does not
// move its entries, but it ends when this class is unregistered.
const ClassEntry& Require(const std::string& pClassName) {
  const auto it = TheRegistry().classes.find(pClassName);
  if (it == TheRegistry().classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + pClassName);
  return it->second;
}

}  // namespace

// Registering a name again replaces both functions; nothing of the earlier entry is merged in.
void AndroidJavaBridge::RegisterClass(const std::string& pClassName, StaticMethods pStaticMethods, Constructor pConstructor) {
  TheRegistry().classes[pClassName] = ClassEntry{std::move(pStaticMethods), std::move(pConstructor)};
}

void AndroidJavaBridge::UnregisterClass(const std::string& pClassName) { TheRegistry().classes.erase(pClassName); }

bool AndroidJavaBridge::HasClass(const std::string& pClassName) { return TheRegistry().classes.contains(pClassName); }

// An unknown class fails before the method name is looked at. Whether the method exists is for the
// registered function to decide, since it receives the name as text.
JavaValue AndroidJavaBridge::CallStatic(const std::string& pClassName, const std::string& pMethod,
                                        const JavaArguments& pArguments) {
  const auto& entry = Require(pClassName);
  if (!entry.staticMethods) throw JavaException("java.lang.NoSuchMethodError: " + pClassName + "." + pMethod);
  return entry.staticMethods(pMethod, pArguments);
}

std::shared_ptr<JavaObject> AndroidJavaBridge::New(const std::string& pClassName, const JavaArguments& pArguments) {
  const auto& entry = Require(pClassName);
  if (!entry.constructor) throw JavaException("java.lang.InstantiationException: " + pClassName);
  return entry.constructor(pArguments);
}

void AndroidJavaBridge::SetDebug(bool pOn) { TheRegistry().debug = pOn; }
bool AndroidJavaBridge::Debug() { return TheRegistry().debug; }

template <>
JavaValue JavaResultAs<JavaValue>(const JavaValue& pValue) {
  return pValue;
}

// The conversions do not coerce: an int32_t of 1 asked for as a bool throws, and so does a Java
// null, which has no boolean reading.
template <>
bool JavaResultAs<bool>(const JavaValue& pValue) {
  if (const auto* flag = std::get_if<bool>(&pValue)) return *flag;
  throw JavaException("java.lang.ClassCastException: not a boolean");
}

template <>
int32_t JavaResultAs<int32_t>(const JavaValue& pValue) {
  if (const auto* number = std::get_if<int32_t>(&pValue)) return *number;
  throw JavaException("java.lang.ClassCastException: not an integer");
}

// A null and an empty text both come back empty, so a caller that must tell them apart has to ask
// for the JavaValue itself.
template <>
std::string JavaResultAs<std::string>(const JavaValue& pValue) {
  if (std::holds_alternative<std::monostate>(pValue)) return {};
  if (const auto* text = std::get_if<std::string>(&pValue)) return *text;
  throw JavaException("java.lang.ClassCastException: not a text");
}

// Keeps a null array (nullopt) apart from an array with no elements (an empty vector); the plain
// vector form below folds the two together.
template <>
std::optional<std::vector<std::string>> JavaResultAs<std::optional<std::vector<std::string>>>(const JavaValue& pValue) {
  if (std::holds_alternative<std::monostate>(pValue)) return std::nullopt;
  if (const auto* texts = std::get_if<std::vector<std::string>>(&pValue)) return *texts;
  throw JavaException("java.lang.ClassCastException: not a text array");
}

template <>
std::vector<std::string> JavaResultAs<std::vector<std::string>>(const JavaValue& pValue) {
  return JavaResultAs<std::optional<std::vector<std::string>>>(pValue).value_or(std::vector<std::string>());
}

template <>
AndroidJavaObject JavaResultAs<AndroidJavaObject>(const JavaValue& pValue) {
  if (std::holds_alternative<std::monostate>(pValue)) return AndroidJavaObject();
  if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&pValue)) return AndroidJavaObject(*object);
  throw JavaException("java.lang.ClassCastException: not an object");
}

// Require is called only for its exception, so an unknown class fails here and not at the first
// call. It is given the member because the parameter has been moved from. Later calls look the
// name up again, so a class unregistered in between still fails.
AndroidJavaClass::AndroidJavaClass(std::string pClassName) : className(std::move(pClassName)) { Require(className); }

JavaValue AndroidJavaClass::CallStatic(const std::string& pMethod, const JavaArguments& pArguments) const {
  return AndroidJavaBridge::CallStatic(className, pMethod, pArguments);
}

AndroidJavaObject AndroidJavaClass::CallStaticObject(const std::string& pMethod, const JavaArguments& pArguments) const {
  return JavaResultAs<AndroidJavaObject>(CallStatic(pMethod, pArguments));
}

// Fetches the object that the class's static "instance" method returns. The class wrapper is
// disposed on both paths, and a failure is passed on unchanged. The wrapper is built outside the
// try, since there is nothing to dispose if its constructor throws.
AndroidJavaObject OpenInstance(const std::string& pClassName) {
  AndroidJavaClass bridge(pClassName);
  AndroidJavaObject instance;
  try {
    instance = bridge.CallStaticObject("instance");
  } catch (...) {
    bridge.Dispose();
    throw;
  }
  bridge.Dispose();
  return instance;
}

JavaValue AndroidJavaObject::Invoke(const std::string& pMethod, const JavaArguments& pArguments) const {
  if (!object) throw JavaException("java.lang.NullPointerException: " + pMethod + " on a null object");
  return object->Call(pMethod, pArguments);
}

// Methods are matched by name and argument count together, so "put" with one argument ends in the
// NoSuchMethodError at the bottom.
JavaValue JavaHashMap::Call(const std::string& pMethod, const JavaArguments& pArguments) {
  if (pMethod == "put" && pArguments.size() == 2) {
    // Both texts are read before the map is touched, so an argument that is not a text throws and
    // leaves the entries as they were.
    std::string key = TextOf(pArguments[0]);
    std::string value = TextOf(pArguments[1]);
    const auto it = entries.find(key);
    // The old value is copied out before it is overwritten. Putting "a" as "1" returns null;
    // putting "a" as "2" then returns "1", and the size stays 1.
    JavaValue previous = it == entries.end() ? JavaValue{} : JavaValue{it->second};
    entries[std::move(key)] = std::move(value);
    return previous;
  }
  if (pMethod == "get" && pArguments.size() == 1) {
    const auto it = entries.find(TextOf(pArguments[0]));
    return it == entries.end() ? JavaValue{} : JavaValue{it->second};
  }
  if (pMethod == "size" && pArguments.empty()) return static_cast<int32_t>(entries.size());
  throw JavaException("java.lang.NoSuchMethodError: java.util.HashMap." + pMethod);
}

}  // namespace vyk::sdk
