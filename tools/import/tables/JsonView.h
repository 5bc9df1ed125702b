#pragma once
// The JSON views of the data build, written from the game data codec's field tables: a
// record is an object with its members in field-number order under their member names, a map
// an object with its entries in the map's order (number keys as decimal text), a list an
// array; enumerations are their numbers, absent members are left out (an absent list element
// or map value is null). Floats are written with the shortest digits that read back as the
// same float. The text is indented by 2 spaces and ends with a line end; no byte of it depends
// on the process locale or time zone.
//
//   std::string text = JsonView::Text(JsonView::Of(storage));

#include <string>

#include <nlohmann/json.hpp>

#include "codec/engine/ValueCodec.h"

namespace vyk::import {

class JsonView {
 public:
  using Json = nlohmann::ordered_json;

  // Builds a JSON value from a visit.
  class Builder final : public codec::ValueVisitor {
   public:
    void Null() override { Put(Json()); }
    void Bool(bool pValue) override { Put(Json(pValue)); }
    void Int(int64_t pValue) override { Put(Json(pValue)); }
    void Float(float pValue) override;
    void Double(double pValue) override { Put(Json(pValue)); }
    void String(std::string_view pValue) override { Put(Json(std::string(pValue))); }
    void BeginRecord() override { Open(Json::object()); }
    void Member(std::string_view pName) override { pendingKey.assign(pName); }
    void EndRecord() override { stack.pop_back(); }
    void BeginList() override { Open(Json::array()); }
    void EndList() override { stack.pop_back(); }
    void BeginMap() override { Open(Json::object()); }
    void Key(std::string_view pKey) override { pendingKey.assign(pKey); }
    void EndMap() override { stack.pop_back(); }

    Json& Result() { return root; }

   private:
    Json* Put(Json pValue);
    void Open(Json pValue) { stack.push_back(Put(std::move(pValue))); }

    Json root;
    std::vector<Json*> stack;
    std::string pendingKey;
  };

  template <class T>
  static Json Of(const T& pValue) {
    Builder builder;
    codec::ValueCodec<T>::Visit(pValue, builder);
    return std::move(builder.Result());
  }

  // The float as the double with its shortest decimal digits (0.1f gives 0.1).
  static double ShortestDouble(float pValue);
  static std::string Text(const Json& pJson);
};

}  // namespace vyk::import
