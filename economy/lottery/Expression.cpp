/*
 * Renders a parsed lottery expression as indented, multi-line text. ToString starts PrintTree at
 * depth 0 with an empty string, and the nodes append to that one string in order, recursing into
 * their children. Composite nodes write the newline after a child, so leaves end without one.
 */
#include "economy/lottery/Expression.h"

#include "core/StringFormat.h"

namespace vyk::quillon::lottery {

std::string Expression::ToString() const {
  std::string builder;
  PrintTree(0, builder);
  return builder;
}

// Four spaces per level, so depth 2 gives 8. The guard also keeps a negative depth from turning
// into a huge size_t.
void Expression::AddTabSpace(int pDepth, std::string& pBuilder) {
  if (pDepth > 0) {
    pBuilder.append(static_cast<size_t>(pDepth) * 4, ' ');
  }
}

// Both operands are dereferenced unchecked, so they must be set before printing.
void BoolOpExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "{\n";
  Left->PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "} ";
  pBuilder += TokenTypeName(Type);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "{\n";
  Right->PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "}";
}

void MulOpExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "{\n";
  Left->PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "} ";
  pBuilder += TokenTypeName(Type);
  pBuilder += " ";
  // The multiplier gets this node's own depth, not one more, and still writes its indent: at depth
  // 1 four extra spaces follow the operator name.
  MuliplierExpression->PrintTree(pDepth, pBuilder);
}

void ParentesisExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "(\n";
  Expression->PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += ") ";
}

void ChanceExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "[\n";
  Expression->PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "] chance ";
  pBuilder += library::StringFormat::ToString(Chance);
  pBuilder += " ";
}

void Factor::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += Identifier;
}

void RangeExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += "[" + std::to_string(Left) + "<>" + std::to_string(Right) + "]";
}

void Integer::PrintTree(int pDepth, std::string& pBuilder) const {
  AddTabSpace(pDepth, pBuilder);
  pBuilder += std::to_string(Value);
}

}  // namespace vyk::quillon::lottery
