/*
 * Checks how a server reply is tested against the type its caller expects, and the exact texts
 * produced when it does not fit. An error reply fails with its own code, any other mismatch with
 * -1. The checks that throw are run through a helper that turns the exception into a code and text
 * to compare; the logging check is observed through a temporary log sink.
 */
#include "net/MessageUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vyk::quillon::network {
namespace {

using servermessages::BaseMessage;
using servermessages::ErrorNetResponse;
using servermessages::PingNetResponse;
using servermessages::SuccessNetResponse;

// Runs the check and returns the code and text it failed with.
template <class F>
std::pair<int32_t, std::string> Failure(F&& pCheck) {
  // Other exception types pass through and fail the test. The pair after ADD_FAILURE is there
  // because a value must be returned.
  try {
    pCheck();
  } catch (const ServerErrorException& e) {
    return {e.ErrorId(), e.what()};
  }
  ADD_FAILURE() << "no ServerErrorException";
  return {0, ""};
}

// The error check comes before the type check, so even a caller expecting ErrorNetResponse gets
// the exception.
TEST(MessageUtilTest, ErrorReplyFailsWhateverTheExpectedType) {
  std::shared_ptr<BaseMessage> reply = std::make_shared<ErrorNetResponse>(1043, "not enough gold", "BuyItem");
  EXPECT_EQ(Failure([&] { MessageUtil::ValidateResponse<PingNetResponse>(reply); }),
            (std::pair<int32_t, std::string>{1043, "ErrorNetResponse: BuyItem not enough gold"}));
  EXPECT_EQ(Failure([&] { MessageUtil::ValidateResponse<ErrorNetResponse>(reply); }).first, 1043);

  // Empty parts keep their separators, hence the two spaces after the colon.
  std::shared_ptr<BaseMessage> empty = std::make_shared<ErrorNetResponse>(7, "", "");
  EXPECT_EQ(Failure([&] { MessageUtil::ThrowExceptionIfErrorMessage(empty); }).second, "ErrorNetResponse:  ");
}

TEST(MessageUtilTest, UnexpectedReplyTypeFailsWithMinusOne) {
  std::shared_ptr<BaseMessage> reply = std::make_shared<SuccessNetResponse>();
  EXPECT_EQ(Failure([&] { MessageUtil::ValidateResponse<PingNetResponse>(reply); }),
            (std::pair<int32_t, std::string>{
                -1, "Response SuccessNetResponse was not expected. It was expecting PingNetResponse"}));
  // On a match the very same reply object is returned.
  EXPECT_EQ(MessageUtil::ValidateResponse<SuccessNetResponse>(reply), reply);
}

// Null is no error message, so the first check lets it pass; the type check rejects it.
TEST(MessageUtilTest, NullReply) {
  EXPECT_NO_THROW(MessageUtil::ThrowExceptionIfErrorMessage(nullptr));
  EXPECT_EQ(Failure([] { MessageUtil::ThrowExceptionIfNot<PingNetResponse>(nullptr); }),
            (std::pair<int32_t, std::string>{-1, "Response null was not expected. It was expecting PingNetResponse"}));
}

TEST(MessageUtilTest, LogErrorIfNotLogsTheUnexpectedReplyAndNamesItsClass) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    lines.emplace_back(pLevel, std::string(pText));
  });
  std::shared_ptr<BaseMessage> ping = std::make_shared<PingNetResponse>();
  std::shared_ptr<BaseMessage> success = std::make_shared<SuccessNetResponse>();
  // The return value is true when the reply was wrong, and a fitting reply logs nothing.
  EXPECT_FALSE(MessageUtil::LogErrorIfNot<PingNetResponse>(ping));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(MessageUtil::LogErrorIfNot<PingNetResponse>(success));
  EXPECT_TRUE(MessageUtil::LogErrorIfNot<PingNetResponse>(nullptr));
  // Restored before the ASSERT, which could leave the test while the sink still refers to the
  // local lines.
  Debug::SetSink(old);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, LogLevel::Error);
  EXPECT_EQ(lines[0].second, "Response SuccessNetResponse was not expected. It was expecting PingNetResponse");
  EXPECT_EQ(lines[1].second, "Response null was not expected. It was expecting PingNetResponse");

  // The name comes from the object's actual class, although the pointer's type is BaseMessage.
  EXPECT_EQ(MessageUtil::GetMessageName(success), "SuccessNetResponse");
  EXPECT_EQ(MessageUtil::GetMessageName(std::make_shared<ErrorNetResponse>(1, "", "")), "ErrorNetResponse");
  EXPECT_EQ(MessageUtil::GetMessageName(nullptr), "null");
}

}  // namespace
}  // namespace vyk::quillon::network
