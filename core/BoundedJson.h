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
//   - Within the bound the result equals nlohmann's parse of the same text.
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
#include <utility>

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

  template <class Json = nlohmann::ordered_json, class Iterator>
  static Json Parse(Iterator pFirst, Iterator pLast, int32_t pMaxDepth = MAX_DEPTH, bool pIgnoreComments = false) {
    Json result;
    DepthBoundedSax<Json> sax(result, pMaxDepth);
    Json::sax_parse(pFirst, pLast, &sax, nlohmann::json::input_format_t::json, true, pIgnoreComments);
    return result;
  }

 private:
  // The library's own document builder, with a level count in front of it.
  template <class Json>
  class DepthBoundedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

   public:
    DepthBoundedSax(Json& pResult, int32_t pMaxDepth) : Base(pResult, true), maxDepth(pMaxDepth) {}

    bool start_object(std::size_t pElements) {
      Enter();
      return Base::start_object(pElements);
    }
    bool end_object() {
      --depth;
      return Base::end_object();
    }
    bool start_array(std::size_t pElements) {
      Enter();
      return Base::start_array(pElements);
    }
    bool end_array() {
      --depth;
      return Base::end_array();
    }

   private:
    void Enter() {
      if (++depth > maxDepth) {
        throw Json::parse_error::create(101, 0, "nesting deeper than " + std::to_string(maxDepth) + " levels",
                                        nullptr);
      }
    }

    int32_t maxDepth;
    int32_t depth = 0;
  };
};

}  // namespace vyk::library
