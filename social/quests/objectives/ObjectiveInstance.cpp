/*
 * Builds a one-line text from an instance's source key and its row's parent reference; a missing
 * reference prints as empty quotes.
 */
#include "social/quests/objectives/ObjectiveInstance.h"

namespace vyk::quillon::objectives {

std::string ObjectiveInstance::ToString() const {
  return "Objective source key is '" + sourceKey + "' and refrence is '" + data.ParentReference.value_or(std::string()) +
         "'";
}

}  // namespace vyk::quillon::objectives
