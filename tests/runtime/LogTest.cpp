/*
 * Checks how the log formats lines and where it sends them, by capturing standard output and by
 * installing a sink that records each line with its kind. The installed sink stays in force
 * between calls, so a test takes its sink out again before the sink goes out of scope.
 */
#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LogTest, FormatsOneLineAndCutsItAtTheBuffer)
{
    testing::internal::CaptureStdout();
    logLine("size=%d name=%s", 12, "heap");
    // The cut costs text but not the line's end: 2000 characters come out as 1023 and a line feed.
    logLine("%s", std::string(2000, 'x').c_str());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "size=12 name=heap\n" + std::string(1023, 'x') + "\n");
}

class RecordingSink final : public LogSink {
public:
    void write(LogKind kind, std::string_view line) override { lines.emplace_back(kind, line); }
    std::vector<std::pair<LogKind, std::string>> lines;
};

// A sink takes both kinds of line, without their line feeds, in place of standard output;
// removing it sends the log to standard output again.
TEST(LogTest, ASinkTakesTheLinesWithTheirKind)
{
    RecordingSink sink;
    testing::internal::CaptureStdout();
    LogSink* standardOutput = setLogSink(&sink);
    logLine("fault %d", 7);
    logLifecycleLine("heap peak=%d", 12);
    EXPECT_EQ(setLogSink(standardOutput), &sink);
    logLifecycleLine("after");
    setLogSink(&sink);
    EXPECT_EQ(setLogSink(nullptr), &sink);
    logLine("again");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after\nagain\n");
    const std::vector<std::pair<LogKind, std::string>> expected = {
        {LogKind::Diagnostic, "fault 7"}, {LogKind::Lifecycle, "heap peak=12"}};
    EXPECT_EQ(sink.lines, expected);
}

}  // namespace
