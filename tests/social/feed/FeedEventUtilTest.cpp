// The developer check of the informed feed content classes against the classes that declare a
// feed category.
#include "social/feed/chat/FeedEventUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "log/Debug.h"

#if defined(VYK_DEBUG)

namespace vyk::quillon::feed {
namespace {

// Registers a small class family in the type registry and checks which names the validation logs
// as errors. ChatContent and ReportContent carry the category attribute and PlainContent does not,
// so each passed list can be made to agree or disagree with the registry.
struct BaseContent {};
struct ChatContent : BaseContent {};
struct ReportContent : BaseContent {};
struct PlainContent : BaseContent {};

TEST(FeedEventUtilTest, TheClassesInOnlyOneSetAreLoggedAsErrors) {
  auto& registry = library::TypeRegistry::Instance();
  registry.Register<BaseContent>("BaseContent", "Game");
  registry.Register<ChatContent>("ChatContent", "Game", library::TypeIdOf<BaseContent>(),
                                 {library::TypeIdOf<FeedCategoryAttribute>()});
  registry.Register<ReportContent>("ReportContent", "Game", library::TypeIdOf<BaseContent>(),
                                   {library::TypeIdOf<FeedCategoryAttribute>()});
  registry.Register<PlainContent>("PlainContent", "Game", library::TypeIdOf<BaseContent>());
  registry.Register<FeedCategoryAttribute>("FeedCategoryAttribute", "Game");
  std::string errors;
  // The sink gathers error texts and drops lower levels, so an empty string means that validation
  // found no difference.
  auto previous = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors += std::string(pText) + "\n";
  });
  FeedEventUtil::ValidateInformedSubtypes<BaseContent>(
      {library::TypeIdOf<ChatContent>(), library::TypeIdOf<ReportContent>()}, {});
  EXPECT_EQ(errors, "") << "the same sets";
  // Both directions of a mismatch are covered: ReportContent declares a category but is not in the
  // list, while PlainContent is in the list but declares none.
  FeedEventUtil::ValidateInformedSubtypes<BaseContent>({library::TypeIdOf<ChatContent>(), library::TypeIdOf<PlainContent>()}, {});
  EXPECT_NE(errors.find("ReportContent"), std::string::npos);
  EXPECT_NE(errors.find("PlainContent"), std::string::npos);
  errors.clear();
  // ReportContent is again absent from the list, but naming it as an exception keeps it from being
  // logged.
  FeedEventUtil::ValidateInformedSubtypes<BaseContent>({library::TypeIdOf<ChatContent>()}, {"ReportContent"});
  EXPECT_EQ(errors, "") << "an excepted class is left out";
  // The sink captures the local string by reference, so the previous one must be back before this
  // scope ends.
  Debug::SetSink(previous);

}

}  // namespace
}  // namespace vyk::quillon::feed

#endif
