// The diagnostic recorders of the frame path: the raw-chunk monitor's file name and record
// format, and the frame codec's serialized-frame event, which is declared but never raised.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "net/StreamedDataMessageMonitor.h"
#include "net/StreamedDataMessageProcessor.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using library::StreamedDataMessageMonitor;
using std::chrono::system_clock;

// 2024-03-05 14:07:09.042 in local time, whatever the machine's zone.
system_clock::time_point LocalMoment() {
  // mktime reads the fields as local time, so the local ticks come out the same in every zone.
  // Years count from 1900 and months from 0, so 124 and 2 mean March 2024; -1 lets the library
  // decide on daylight saving.
  std::tm local{};
  local.tm_year = 124;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  // time_t is taken in whole seconds here, so the 42 ms are added afterwards.
  return system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(42);
}

TEST(MessageMonitorTest, TheFileIsNamedByTheLocalTicksOfItsCreation) {
  // 2024-03-05 14:07:09.042 local: 638452444290420000 ticks since 0001-01-01 (computed with
  // python3: (datetime(2024,3,5,14,7,9,42000) - datetime(1,1,1)) // timedelta(microseconds=1) * 10).
  EXPECT_EQ(StreamedDataMessageMonitor::LocalTicks(LocalMoment()), 638452444290420000);
  const StreamedDataMessageMonitor monitor("/data/folder", LocalMoment());
  EXPECT_EQ(monitor.FilePath(), "/data/folder/ServerMessage_638452444290420000.txt");
}

// The byte list starts at the front of the buffer, so it shows the 0 that lies before offset 1,
// while the decoded text covers just the range: 65, 66, 67 as "ABC".
TEST(MessageMonitorTest, ARecordHoldsTheTimeEveryByteTheRangeAndTheText) {
  const std::vector<uint8_t> bytes = {0x00, 0x41, 0x42, 0x43};
  EXPECT_EQ(StreamedDataMessageMonitor::FormatChunk(LocalMoment(), bytes.data(), 1, 3),
            "03/05/2024 02:07:09.042 PM Incoming data\n0, 65, 66, 67, \n\nOffset=1 Length=3\nDecoded message is\nABC");
  const std::vector<uint8_t> morning = {0x7a};
  // Fourteen hours earlier is 00:07, which a 12-hour clock writes as 12:07 AM. The 27 characters
  // take in the time and the space after it.
  EXPECT_EQ(StreamedDataMessageMonitor::FormatChunk(LocalMoment() - std::chrono::hours(14), morning.data(), 0, 1)
                .substr(0, 27),
            "03/05/2024 12:07:09.042 AM ");
}

TEST(MessageMonitorTest, TheSerializedFrameEventIsNeverRaised) {
  RegisterTestMessages();
  StreamedDataMessageProcessor codec;
  int raised = 0;
  codec.SubscribeMessageSerialized(
      StreamedDataMessageProcessor::SerializedDelegate([&](const MessageContainer&, const std::string&) { ++raised; }));
  // Shows that the listener really is registered, so the zero below cannot come from a lost
  // subscription.
  EXPECT_EQ(codec.MessageSerializedSubscriberCount(), 1);
  auto request = std::make_shared<TestEchoNetRequest>();
  request->Text = "hello";
  std::vector<uint8_t> frame(4096);
  // A positive length proves that a frame was written, the moment at which the event could have
  // been raised.
  EXPECT_GT(codec.SerializeMessage(MessageContainer(request), frame.data(), frame.size(), 0), 0);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace vyk::nettest
