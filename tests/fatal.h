// fatal.h: checks that a statement ends the process through Quor::FatalError:
// exit status 1, exactly the message on standard output, and the message with a
// line break appended to errors.txt in the working directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "test_files.h"

// printedBefore is what the statement prints on standard output ahead of the message.
::testing::AssertionResult EndsFatally(const std::function<void()> &body, const std::string &message,
                                       const std::string &printedBefore = "");

#define EXPECT_FATAL(statement, message) EXPECT_TRUE(EndsFatally([&] { statement; }, message))
// Lets the process map at most 256 MiB beyond what it already has, so that a
// large allocation inside EXPECT_FATAL fails as it would on a small machine.
// (Not usable under AddressSanitizer, which reserves far more address space.)
void LimitAddressSpaceTo256MBMore();

#define EXPECT_FATAL_AFTER(statement, printed, message) \
  EXPECT_TRUE(EndsFatally([&] { statement; }, message, printed))
