/*
 * Spells and finds JSON members for the context's templates and looks up allow-list entries; a
 * failed lookup returns null, leaving the caller to skip the member or throw.
 */
#include "core/JsonSettings.h"

#include <cctype>

namespace vyk::library {

std::string JsonContext::MemberName(std::string_view pDeclared) const {
  std::string name(pDeclared);
  if (settings.memberNaming == MemberNaming::LowerCaseFirst && !name.empty()) {
    // Only the first character changes, so "URLPath" becomes "uRLPath"; the unsigned char cast
    // keeps tolower defined for negative char values.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  return name;
}

const nlohmann::ordered_json* JsonContext::FindMember(const nlohmann::ordered_json& pIn, const std::string& pName) {
  if (!pIn.is_object()) return nullptr;
  auto exact = pIn.find(pName);
  if (exact != pIn.end()) return &*exact;
  // Without an exact match, the first key in document order that differs only by case wins. The
  // result points into pIn and must not outlive it.
  for (auto it = pIn.begin(); it != pIn.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != pName.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(pName[i]));
    }
    if (same) return &it.value();
  }
  return nullptr;
}

void JsonContext::WrongKind(const char* pExpected, const nlohmann::ordered_json& pGot) {
  throw JsonSettingsError(std::string("Expected ") + pExpected + " in JSON, found " + pGot.type_name() + ".");
}

const JsonTypeAllowList::Entry* JsonTypeAllowList::FindByName(std::type_index pBase, std::string_view pName) const {
  auto it = byName.find(std::make_pair(pBase, std::string(pName)));
  return it == byName.end() ? nullptr : &it->second;
}

// The entry returned lives in a byName node, whose address stays valid as further types are added.
const JsonTypeAllowList::Entry* JsonTypeAllowList::FindByType(std::type_index pBase, std::type_index pType) const {
  auto it = byType.find({pBase, pType});
  return it == byType.end() ? nullptr : it->second;
}

}  // namespace vyk::library
