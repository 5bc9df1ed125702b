#include "core/DelegateNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Delegate.h"
#include "core/DelegateUtil.h"

// Subscribers with external linkage, so that the executable's exported symbols name them.
struct GlobalHud {
  void OnGold(int pAmount) { total += pAmount; }
  int total = 0;
};

namespace vyk::library::naming_probe {

struct Hud {
  void OnGold(int pAmount) { total += pAmount; }
  int total = 0;
};

struct Panel {
  virtual ~Panel() = default;
  virtual void Refresh(int) {}
};
struct TroopPanel : Panel {
  void Refresh(int) override {}
};

void FreeListener(int) {}

}  // namespace vyk::library::naming_probe

namespace vyk::library {
namespace {

using naming_probe::Hud;
using Listener = Delegate<void(int)>;

TEST(DelegateNamesTest, MembersNameTheirTypeNamespaceAndMethod) {
  Hud hud;
  EXPECT_EQ(Listener::From(&hud, &Hud::OnGold).Name(), "vyk::library::naming_probe.Hud.OnGold");
  EXPECT_EQ(Listener::From<&Hud::OnGold>(&hud).Name(), "vyk::library::naming_probe.Hud.OnGold");
  auto shared = std::make_shared<Hud>();
  EXPECT_EQ(Listener::FromWeak(shared, &Hud::OnGold).Name(), "vyk::library::naming_probe.Hud.OnGold");
}

TEST(DelegateNamesTest, ATypeWithoutNamespaceBeginsWithTheSeparator) {
  GlobalHud hud;
  EXPECT_EQ(Listener::From(&hud, &GlobalHud::OnGold).Name(), ".GlobalHud.OnGold");
  EXPECT_EQ(DelegateUtil::GetDelegateString(Listener::From(&hud, &GlobalHud::OnGold)).front(), '.');
}

TEST(DelegateNamesTest, AVirtualMemberIsNamedByTheObjectsRunTimeType) {
  naming_probe::TroopPanel troops;
  naming_probe::Panel* panel = &troops;
  EXPECT_EQ(Listener::From(panel, &naming_probe::Panel::Refresh).Name(),
            "vyk::library::naming_probe.TroopPanel.Refresh");
  // Once the object is gone, a weak delegate falls back on the static type and names no slot.
  auto shared = std::make_shared<naming_probe::TroopPanel>();
  const Listener weak = Listener::FromWeak(std::shared_ptr<naming_probe::Panel>(shared), &naming_probe::Panel::Refresh);
  EXPECT_EQ(weak.Name(), "vyk::library::naming_probe.TroopPanel.Refresh");
  shared.reset();
  EXPECT_EQ(weak.Name().rfind("vyk::library::naming_probe.Panel.", 0), 0u) << weak.Name();
}

TEST(DelegateNamesTest, FreeFunctionsFunctionObjectsAndTheEmptyDelegate) {
  EXPECT_EQ(Listener(&naming_probe::FreeListener).Name(), "vyk::library.naming_probe.FreeListener");
  const std::string lambda = Listener([](int) {}).Name();
  EXPECT_NE(lambda.find("lambda"), std::string::npos) << lambda;
  EXPECT_EQ(lambda.substr(lambda.size() - 11), ".operator()") << lambda;
  EXPECT_EQ(Listener().Name(), ".Empty.");
  // A copy names what the original names.
  Hud hud;
  const Listener original = Listener::From(&hud, &Hud::OnGold);
  const Listener copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.Name(), original.Name());
}

TEST(DelegateNamesTest, QualifiedNamesSplitAtTheirLastTopLevelScope) {
  struct Case {
    const char* qualified;
    const char* scope;
    const char* last;
  };
  const Case cases[] = {
      {"vyk::library::Hud", "vyk::library", "Hud"},
      {"Hud", "", "Hud"},
      {"std::map<vyk::A, vyk::B>::find", "std::map<vyk::A, vyk::B>", "find"},
      {"ns::Outer<a::b>", "ns", "Outer<a::b>"},
      {"ns::(anonymous namespace)::Probe", "ns::(anonymous namespace)", "Probe"},
      {"ns::F(int)::{lambda(int)#1}", "ns::F(int)", "{lambda(int)#1}"},
  };
  for (const Case& c : cases) {
    const auto [scope, last] = delegatenames::SplitLast(c.qualified);
    EXPECT_EQ(scope, c.scope) << c.qualified;
    EXPECT_EQ(last, c.last) << c.qualified;
  }
}

TEST(DelegateNamesTest, FixedMembersAreReadFromBothCompilersSpellings) {
  EXPECT_EQ(delegatenames::FixedMemberName("const char* f() [with auto M = &ns::Hud::OnGold]"), "OnGold");
  EXPECT_EQ(delegatenames::FixedMemberName("const char *f() [M = &ns::Hud::OnGold]"), "OnGold");
  EXPECT_EQ(delegatenames::FixedMemberName("const char* f() [with auto M = &ns::Box<a::b>::Get<int>; X = y]"),
            "Get<int>");
  EXPECT_EQ(delegatenames::FixedMemberName("nothing here"), "");
}

}  // namespace
}  // namespace vyk::library
