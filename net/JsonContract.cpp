#include "net/JsonContract.h"

namespace vyk::quillon::network {

std::string WireNameOf(std::string_view pName) {
  std::string name(pName);
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

constexpr size_t kDescriptionMax = 64;
// Containers nested deeper than this are written as "[...]" or "{...}".
constexpr int kDescriptionDepth = 3;

// Appends pValue's JSON text to pOut until pOut holds more than kDescriptionMax characters:
// the cost is bounded by the description, not by the value (a text member is cut before it is
// escaped, a container stops at the first member past the limit).
void AppendDescription(const Json& pValue, int pDepth, std::string& pOut) {
  if (pOut.size() > kDescriptionMax) return;
  if (pValue.is_string()) {
    const std::string& text = pValue.get_ref<const std::string&>();
    const Json cut = text.size() > kDescriptionMax ? Json(text.substr(0, kDescriptionMax + 1)) : pValue;
    pOut += cut.dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  if (!pValue.is_structured()) {
    pOut += pValue.dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  const bool object = pValue.is_object();
  if (pDepth >= kDescriptionDepth) {
    pOut += object ? "{...}" : "[...]";
    return;
  }
  pOut += object ? '{' : '[';
  bool first = true;
  for (auto it = pValue.begin(); it != pValue.end(); ++it) {
    if (pOut.size() > kDescriptionMax) return;
    if (!first) pOut += ',';
    first = false;
    if (object) {
      AppendDescription(Json(it.key()), pDepth + 1, pOut);
      pOut += ':';
    }
    AppendDescription(it.value(), pDepth + 1, pOut);
  }
  pOut += object ? '}' : ']';
}

}  // namespace

std::string DescribeJsonValue(const Json& pValue) {
  std::string text;
  AppendDescription(pValue, 0, text);
  if (text.size() > kDescriptionMax) text = text.substr(0, kDescriptionMax) + "...";
  return text;
}

}  // namespace vyk::quillon::network
