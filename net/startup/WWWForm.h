#pragma once
// WWWForm: the fields of an HTTP form, sent as the body of a POST
// (application/x-www-form-urlencoded).
//
// Guarantees: fields keep the order they were added in (a name may come more than once); the
// encoded body percent-encodes every byte of names and values except the unreserved characters
// of RFC 3986 (letters, digits, "-", ".", "_", "~"), so a value never changes the form's shape.

#include <string>
#include <utility>
#include <vector>

namespace vyk::library {

class WWWForm {
 public:
  void AddField(std::string pName, std::string pValue) { fields.emplace_back(std::move(pName), std::move(pValue)); }
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields; }
  // "name=value&name=value", encoded as above; empty for no field.
  std::string EncodedBody() const;

  static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";
  // One text percent-encoded as names and values are (also for the values of an address's query).
  static std::string Escape(const std::string& pText);

 private:
  std::vector<std::pair<std::string, std::string>> fields;
};

}  // namespace vyk::library
