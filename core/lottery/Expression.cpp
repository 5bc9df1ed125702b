#include "core/lottery/Expression.h"

#include <string_view>

#include "core/StringFormat.h"

namespace vyk::quillon::lottery {

std::string Expression::ToString() const {
  std::string builder;
  PrintTree(0, builder);
  return builder;
}

void Expression::AddTabSpace(int pDepth, std::string& pBuilder) {
  if (pDepth > 0) {
    pBuilder.append(static_cast<size_t>(pDepth) * 4, ' ');
  }
}

namespace {

// tabs, the opening text and a line end, the inner tree one level down, a line end, tabs and
// the closing text.
void PrintEnclosed(const Expression& pInner, std::string_view pOpen, std::string_view pClose, int pDepth,
                   std::string& pBuilder) {
  Expression::AddTabSpace(pDepth, pBuilder);
  pBuilder += pOpen;
  pBuilder += "\n";
  pInner.PrintTree(pDepth + 1, pBuilder);
  pBuilder += "\n";
  Expression::AddTabSpace(pDepth, pBuilder);
  pBuilder += pClose;
}

}  // namespace

BoolOpExpression::~BoolOpExpression() {
  // Each right operand this chain alone holds is emptied before it goes, so its own destructor
  // has nothing nested left to release.
  ExpressionPtr next = std::move(Right);
  while (next && next.use_count() == 1) {
    auto* link = dynamic_cast<BoolOpExpression*>(next.get());
    if (link == nullptr) break;
    ExpressionPtr after = std::move(link->Right);
    next = std::move(after);
  }
}

// A chain of "and"/"or" links (each link's right side the next link) is printed in one loop:
// every link opens its braces one level deeper than the last, and the closing braces follow
// the chain's last operand in reverse, so a chain of any length takes no deeper stack.
void BoolOpExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  int depth = pDepth;
  const BoolOpExpression* link = this;
  while (true) {
    PrintEnclosed(*link->Left, "{", "} ", depth, pBuilder);
    pBuilder += TokenTypeName(link->Type);
    pBuilder += "\n";
    AddTabSpace(depth, pBuilder);
    pBuilder += "{\n";
    const auto* next = dynamic_cast<const BoolOpExpression*>(link->Right.get());
    if (next == nullptr) break;
    link = next;
    ++depth;
  }
  link->Right->PrintTree(depth + 1, pBuilder);
  for (; depth >= pDepth; --depth) {
    pBuilder += "\n";
    AddTabSpace(depth, pBuilder);
    pBuilder += "}";
  }
}

void MulOpExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  PrintEnclosed(*Left, "{", "} ", pDepth, pBuilder);
  pBuilder += TokenTypeName(Type);
  pBuilder += " ";
  MuliplierExpression->PrintTree(pDepth, pBuilder);
}

void ParentesisExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  PrintEnclosed(*Expression, "(", ") ", pDepth, pBuilder);
}

void ChanceExpression::PrintTree(int pDepth, std::string& pBuilder) const {
  PrintEnclosed(*Expression, "[", "] chance ", pDepth, pBuilder);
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
