#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, FormatsOneLineAndCutsItAtTheBuffer)
{
    testing::internal::CaptureStdout();
    logLine("size=%d name=%s", 12, "heap");
    logLine("%s", std::string(2000, 'x').c_str());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "size=12 name=heap\n" + std::string(1023, 'x') + "\n");
}

}  // namespace
