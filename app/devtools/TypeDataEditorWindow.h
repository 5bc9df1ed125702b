#pragma once
// TypeDataEditorWindow: the developer window that lets a developer fill a data object of a type
// and hands it to a callback. The editor exists only inside the engine's editor: in the built
// program Open does nothing and never calls back, so the window start-ups that use it open no
// window there.
//
// ObjectToDataClass converts between two types of the same shape by writing the object as
// indented JSON and reading the text back as the other type (both need the JSON conversions of
// nlohmann::json). A text the target cannot read throws nlohmann::json's error.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/devtools/DataEditNode.h"

namespace vyk::quillon {

class TypeDataEditorWindow {
 public:
  TypeDataEditorWindow() = delete;

  static constexpr int JSON_INDENT = 4;

  template <class T>
  static void Open(std::function<void(std::shared_ptr<T>)> /*pCallback*/,
                   DataEditNodeCreatorBase* /*pNodeCreator*/ = nullptr) {}

  template <class TTo, class TFrom>
  static TTo ObjectToDataClass(const TFrom& pDataObject) {
    const std::string text = nlohmann::json(pDataObject).dump(JSON_INDENT);
    return nlohmann::json::parse(text).template get<TTo>();
  }
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
