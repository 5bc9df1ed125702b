#include "core/DelegateUtil.h"

namespace vyk::library {

std::string DelegateUtil::GetDelegateListText(const std::vector<std::string>& pDescriptions,
                                              const std::string& pEventName, std::string& pBuilder) {
  if (pDescriptions.empty()) return {};
  if (!pEventName.empty()) pBuilder += "Delegate List for " + pEventName + "\n";
  for (const std::string& description : pDescriptions) {
    pBuilder += "\t";
    pBuilder += description;
    pBuilder += "\n";
  }
  return pBuilder;
}

std::string DelegateUtil::GetAllDelegateListText(const std::vector<DelegateAndName>& pDelegates) {
  std::vector<std::string> texts;
  texts.reserve(pDelegates.size());
  for (const DelegateAndName& entry : pDelegates) {
    std::string builder;
    texts.push_back(GetDelegateListText(entry.multicastDelegate, entry.delegateName, builder));
  }
  std::string result;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    result += texts[i];
    if (i + 1 < texts.size() && !texts[i + 1].empty()) result += "\n";
  }
  return result;
}

}  // namespace vyk::library
