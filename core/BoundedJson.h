#pragma once
// BoundedJson: the JSON reader for text from outside the process (server frames, the remote
// configuration, stored settings, data files). It reads like nlohmann's parse, and also refuses
// a document whose arrays and objects nest deeper than a bound.
//
// Why: reading a document is iterative, but almost everything done with it afterwards (copies,
// dumps, comparisons, the readers of records and dictionaries) walks it recursively, one stack
// frame per level. A small compressed frame can hold a document nested a hundred thousand deep;
// walked recursively it overflows the stack. A document that passed this reader can be walked
// by any recursive code of the program.
//
// Guarantees:
//   - Text nested deeper than pMaxDepth levels throws nlohmann's parse_error (id 101, "nesting
//     deeper than N levels"), like any other malformed text; nothing of it is kept.
//   - Within the bound the result equals nlohmann's parse of the same text (a repeated member
//     keeps its first place and its last value), built in time linear in the text's size, also
//     for insertion-ordered documents, whose objects the library fills in quadratic time.
//   - MAX_DEPTH (64) is the bound of every outside document unless a caller has a reason for
//     another; the top-level value is level 1, so {"data":{...}} uses two levels.
//
//   auto document = library::BoundedJson::Parse(text);             // ordered_json
//   auto frame = library::BoundedJson::Parse<nlohmann::json>(first, last, 64, true);
//
// Thread safety: stateless; any thread.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyk::library {

class BoundedJson {
 public:
  static constexpr int32_t MAX_DEPTH = 64;

  template <class Json = nlohmann::ordered_json, class Input>
  static Json Parse(Input&& pInput, int32_t pMaxDepth = MAX_DEPTH, bool pIgnoreComments = false) {
    Json result;
    DepthBoundedSax<Json> sax(result, pMaxDepth);
    Json::sax_parse(std::forward<Input>(pInput), &sax, nlohmann::json::input_format_t::json, true, pIgnoreComments);
    return result;
  }

  // As Parse, but malformed or too deeply nested text gives a discarded value (is_discarded())
  // instead of throwing, like nlohmann's parse without exceptions.
  template <class Json = nlohmann::ordered_json, class Input>
  static Json TryParse(Input&& pInput, int32_t pMaxDepth = MAX_DEPTH) {
    try {
      return Parse<Json>(std::forward<Input>(pInput), pMaxDepth);
    } catch (const nlohmann::json::parse_error&) {
      return Json(Json::value_t::discarded);
    }
  }

  template <class Json = nlohmann::ordered_json, class Iterator>
  static Json Parse(Iterator pFirst, Iterator pLast, int32_t pMaxDepth = MAX_DEPTH, bool pIgnoreComments = false) {
    Json result;
    DepthBoundedSax<Json> sax(result, pMaxDepth);
    Json::sax_parse(pFirst, pLast, &sax, nlohmann::json::input_format_t::json, true, pIgnoreComments);
    return result;
  }

 private:
  // Builds the document from the reader's events, like the library's own builder, with two
  // differences: a level count in front of it, and objects of insertion-ordered documents filled
  // in linear time (the library's ordered object looks every new member up by a linear search,
  // so a frame holding one wide object cost time quadratic in its width). A repeated member
  // keeps its first place and takes the last value, as with the library's builder.
  template <class Json>
  class DepthBoundedSax {
    using string_t = typename Json::string_t;
    using object_t = typename Json::object_t;
    template <class T>
    struct IsOrderedMap : std::false_type {};
    template <class K, class V, class L, class A>
    struct IsOrderedMap<nlohmann::ordered_map<K, V, L, A>> : std::true_type {};
    static constexpr bool kOrdered = IsOrderedMap<object_t>::value;
    static constexpr size_t kSearchedInPlace = 16;

    struct Open {
      Json* value;
      string_t key;
      std::unordered_map<string_t, size_t> places;  // wide ordered objects only
    };

   public:
    DepthBoundedSax(Json& pResult, int32_t pMaxDepth) : result(pResult), maxDepth(pMaxDepth) {}

    bool null() { return Put(Json(nullptr)) != nullptr; }
    bool boolean(bool pValue) { return Put(Json(pValue)) != nullptr; }
    bool number_integer(typename Json::number_integer_t pValue) { return Put(Json(pValue)) != nullptr; }
    bool number_unsigned(typename Json::number_unsigned_t pValue) { return Put(Json(pValue)) != nullptr; }
    bool number_float(typename Json::number_float_t pValue, const string_t&) { return Put(Json(pValue)) != nullptr; }
    bool string(string_t& pValue) { return Put(Json(std::move(pValue))) != nullptr; }
    bool binary(typename Json::binary_t& pValue) { return Put(Json::binary(std::move(pValue))) != nullptr; }
    bool start_object(std::size_t) {
      Enter();
      open.push_back(Open{Put(Json::object()), {}, {}});
      return true;
    }
    bool key(string_t& pKey) {
      open.back().key = std::move(pKey);
      return true;
    }
    bool end_object() {
      Leave();
      return true;
    }
    bool start_array(std::size_t) {
      Enter();
      open.push_back(Open{Put(Json::array()), {}, {}});
      return true;
    }
    bool end_array() {
      Leave();
      return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& pError) {
      throw pError;
    }

   private:
    void Enter() {
      if (static_cast<int32_t>(open.size()) >= maxDepth) {
        throw Json::parse_error::create(101, 0, "nesting deeper than " + std::to_string(maxDepth) + " levels",
                                        nullptr);
      }
    }
    void Leave() { open.pop_back(); }

    // Places pValue where the document is at; a container stays open (and its address valid)
    // until its end, since nothing is added to its parent meanwhile.
    Json* Put(Json&& pValue) {
      if (open.empty()) {
        result = std::move(pValue);
        return &result;
      }
      Open& top = open.back();
      if (top.value->is_array()) {
        top.value->push_back(std::move(pValue));
        return &top.value->back();
      }
      object_t& members = *top.value->template get_ptr<object_t*>();
      if constexpr (kOrdered) {
        // The ordered object is a vector of members: appended without its own search.
        // Small objects (most of them) are searched in place; wider ones through an index.
        auto& list = static_cast<typename object_t::Container&>(members);
        if (list.size() < kSearchedInPlace) {
          for (auto& member : list) {
            if (member.first == top.key) {
              member.second = std::move(pValue);
              return &member.second;
            }
          }
        } else {
          if (top.places.empty()) {
            for (size_t i = 0; i < list.size(); ++i) top.places.emplace(list[i].first, i);
          }
          auto [place, added] = top.places.try_emplace(top.key, list.size());
          if (!added) {
            list[place->second].second = std::move(pValue);
            return &list[place->second].second;
          }
        }
        list.emplace_back(top.key, std::move(pValue));
        return &list.back().second;
      } else {
        Json& member = members[top.key];
        member = std::move(pValue);
        return &member;
      }
    }

    Json& result;
    int32_t maxDepth;
    std::vector<Open> open;
  };
};

}  // namespace vyk::library
