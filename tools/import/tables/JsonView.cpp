/*
 * Builds a JSON tree from visitor calls, with a stack of open containers that tells where the next
 * value goes, and prints it as text.
 */
#include "tools/import/tables/JsonView.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vyk::import {

// A plain cast of 0.1f would print as 0.10000000149011612; going through the text "0.1" gives the
// double 0.1.
double JsonView::ShortestDouble(float pValue) {
  if (!std::isfinite(pValue)) return static_cast<double>(pValue);
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), pValue);
  double value = 0.0;
  std::from_chars(digits.data(), written.ptr, value);
  return value;
}

void JsonView::Builder::Float(float pValue) { Put(Json(ShortestDouble(pValue))); }

JsonView::Json* JsonView::Builder::Put(Json pValue) {
  if (stack.empty()) {
    root = std::move(pValue);
    return &root;
  }
  // A parent gains no element while its child is open, so the pointers on the stack stay valid.
  Json& top = *stack.back();
  if (top.is_array()) {
    top.push_back(std::move(pValue));
    return &top.back();
  }
  Json& slot = top[pendingKey];
  slot = std::move(pValue);
  return &slot;
}

std::string JsonView::Text(const Json& pJson) {
  // Invalid UTF-8 in a text is replaced rather than failing the whole view.
  return pJson.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace vyk::import
