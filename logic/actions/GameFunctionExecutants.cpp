/*
 * Turns an executant's scene fields or a given reference into a call on its own action table. Each
 * Execute and GetFunctions goes through Init first, which makes the table once, so callers need no
 * set-up order. The derived executants differ in whether they pass their Context and keep the
 * result.
 */
#include "logic/actions/GameFunctionExecutants.h"

#include <algorithm>
#include <cctype>

namespace vyk::quillon {

// "OpenRankings" with "weekly" becomes "OpenRankings(weekly)"; with empty parameters it stays
// bare, without parentheses.
std::string MakeActionReference(const std::string& pFunctionName, const std::string& pOptionalParameters) {
  if (pOptionalParameters.empty()) return pFunctionName;
  return pFunctionName + "(" + pOptionalParameters + ")";
}

namespace {

// The order of a culture-aware comparison on the names' letters: case-blind first, then lower
// case before upper case at the first difference, then ordinal; a strict weak order.
bool NameBefore(const std::string& pLeft, const std::string& pRight) {
  // Takes an unsigned char because std::tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  const auto fold = [](unsigned char c) { return std::tolower(c); };
  const size_t common = std::min(pLeft.size(), pRight.size());
  for (size_t i = 0; i < common; ++i) {
    const int a = fold(static_cast<unsigned char>(pLeft[i]));
    const int b = fold(static_cast<unsigned char>(pRight[i]));
    if (a != b) return a < b;
  }
  // A name that is a prefix of the other comes first. After this line both lengths are equal, so
  // the next loop covers the whole of both names.
  if (pLeft.size() != pRight.size()) return pLeft.size() < pRight.size();
  for (size_t i = 0; i < common; ++i) {
    // Reached only by names equal apart from case: "aB" and "Ab" first differ in case at index 0,
    // where "aB" has the lower case letter and goes first.
    const bool lowerLeft = std::islower(static_cast<unsigned char>(pLeft[i])) != 0;
    const bool lowerRight = std::islower(static_cast<unsigned char>(pRight[i])) != 0;
    if (lowerLeft != lowerRight) return lowerLeft;
  }
  return pLeft < pRight;
}

}  // namespace

std::vector<std::string> AbstractGameFunctionExecutant::Sorted(std::vector<std::string> pNames) {
  std::sort(pNames.begin(), pNames.end(), NameBefore);
  return pNames;
}

void ExecuteGameFunction::Init() {
  if (!functionMap) functionMap = MakeGameFunctionTable<GameFunctionMap>();
}
void ExecuteGameFunction::Execute() {
  Init();
  functionMap->Call(MakeActionReference(FunctionName, OptionalParameters));
}
void ExecuteGameFunction::Execute(const std::string& pFunctionReference) {
  Init();
  functionMap->Call(pFunctionReference);
}
std::vector<std::string> ExecuteGameFunction::GetFunctions() {
  Init();
  return functionMap->GetFunctionNames();
}

void ExecuteModelContextFunctionMap::Execute(const std::string& pFunctionReference) {
  Init();
  functionMap->Call(pFunctionReference, Context);
}

void ExecuteServerMessageFunction::Execute(const std::string& pFunctionReference) {
  Init();
  // The assignment happens only once Call has returned, so an exception leaves the earlier task in
  // place.
  cachedTask = functionMap->Call(pFunctionReference, Context);
}
const std::shared_ptr<ServerRelayFunctionMap>& ExecuteServerMessageFunction::GetFunctionMap() {
  Init();
  return functionMap;
}

void ExecuteWindowNavigationFunctionMap::Execute(const std::string& pFunctionReference) {
  Init();
  functionMap->Call(pFunctionReference);
}

}  // namespace vyk::quillon
