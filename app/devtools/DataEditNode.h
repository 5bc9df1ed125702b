#pragma once
// The node tree of the developer type-data editor: one node per field of the data object being
// edited, made by a node creator that picks a node kind per field type. The built program draws
// nothing: the editor exists only inside the engine's editor, so Draw and DrawEditorField are
// empty and the base creator answers no node for any type.
//
// TypeDisplayName<T>() is the name a developer reads for a type: its short name ("String",
// "Int32", "PromptUIData"), and for a container its kind with its element types, e.g. a list
// of strings "List<String>" and a map from strings to lists of 32-bit integers
// "Dictionary<String,List<Int32>>".
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/TypeName.h"
#include "platform/di/TypeId.h"

namespace vyk::quillon {

namespace type_display_detail {
std::string ShortName(std::string_view pFullName, char pSeparator);
std::string Demangled(const char* pMangled);

template <class T>
struct Display {
  static std::string Name() {
    if constexpr (library::HasTypeName<T>) {
      return ShortName(library::TypeNameOf<T>(), '.');
    } else {
      return ShortName(Demangled(typeid(T).name()), ':');
    }
  }
};
template <class T, class A>
struct Display<std::vector<T, A>> {
  static std::string Name() { return "List<" + Display<T>::Name() + ">"; }
};
template <class K, class V, class... R>
struct Display<std::unordered_map<K, V, R...>> {
  static std::string Name() { return "Dictionary<" + Display<K>::Name() + "," + Display<V>::Name() + ">"; }
};
template <class K, class V, class... R>
struct Display<std::map<K, V, R...>> {
  static std::string Name() { return "Dictionary<" + Display<K>::Name() + "," + Display<V>::Name() + ">"; }
};
template <class T, class... R>
struct Display<std::unordered_set<T, R...>> {
  static std::string Name() { return "HashSet<" + Display<T>::Name() + ">"; }
};
template <class T, class... R>
struct Display<std::set<T, R...>> {
  static std::string Name() { return "HashSet<" + Display<T>::Name() + ">"; }
};
}  // namespace type_display_detail

template <class T>
std::string TypeDisplayName() {
  return type_display_detail::Display<std::remove_cvref_t<T>>::Name();
}

// The type of a node's data: its identity and its display name.
struct DataType {
  di::TypeId id = di::TypeId::Of<void>();
  std::string displayName;

  template <class T>
  static DataType Of() {
    return DataType{di::TypeId::Of<T>(), TypeDisplayName<T>()};
  }
};

class DataEditNodeCreatorBase;

class DataEditNode {
 public:
  virtual ~DataEditNode() = default;

  const std::string& DataName() const { return dataName; }
  const DataType& GetDataType() const { return dataType; }
  int32_t ChildDepth() const { return childDepth; }
  DataEditNodeCreatorBase* NodeCreator() const { return nodeCreator; }

  virtual void SetData(std::string pName, DataType pDataType, DataEditNodeCreatorBase* pNodeCreator,
                       int32_t pChildDepth) {
    dataName = std::move(pName);
    dataType = std::move(pDataType);
    nodeCreator = pNodeCreator;
    childDepth = pChildDepth;
  }
  virtual void Draw() = 0;
  virtual std::any GetDataObject() = 0;

  static const std::string& GetTypeDisplayName(const DataType& pDataType) { return pDataType.displayName; }

 protected:
  std::string dataName;
  DataType dataType;
  int32_t childDepth = 0;
  DataEditNodeCreatorBase* nodeCreator = nullptr;
};

// A node that edits one value of type T.
template <class T>
class SimpleFieldNodeBase : public DataEditNode {
 public:
  void Draw() override {}
  virtual void DrawEditorField() {}
  std::any GetDataObject() override { return editData; }

  T editData{};
};

class DataEditNodeCreatorBase {
 public:
  virtual ~DataEditNodeCreatorBase() = default;

  // The node for a field of that type, its data set; null when the creator has none.
  std::unique_ptr<DataEditNode> Create(std::string pName, DataType pDataType, int32_t pChildDepth) {
    std::unique_ptr<DataEditNode> node = GetNodeForType(pDataType);
    if (node != nullptr) node->SetData(std::move(pName), std::move(pDataType), this, pChildDepth);
    return node;
  }

  // True when the type is one of the given ones.
  static bool ClassIs(const DataType& pClass, const std::vector<di::TypeId>& pTypes) {
    for (di::TypeId type : pTypes) {
      if (type == pClass.id) return true;
    }
    return false;
  }

  // True when the type is a container (its display name has type arguments, "List<...>") of the
  // same kind as one of the given ones, whatever their element types: a list of strings is a
  // List as a list of integers is.
  static bool ClassIsGeneric(const DataType& pClass, const std::vector<DataType>& pTypes) {
    const std::string_view name = pClass.displayName;
    const size_t open = name.find('<');
    if (open == std::string_view::npos) return false;
    for (const DataType& type : pTypes) {
      const std::string_view other = type.displayName;
      const size_t otherOpen = other.find('<');
      if (otherOpen != std::string_view::npos && other.substr(0, otherOpen) == name.substr(0, open)) return true;
    }
    return false;
  }

 protected:
  virtual std::unique_ptr<DataEditNode> GetNodeForType(const DataType&) { return nullptr; }
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
