#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace torvane {

// What a program run did to a directory of DescribeEntries descriptions: each entry named
// in `changed` now starts as given, every other entry is exactly as before, and no entry
// is new (no temporary left over).
inline void ExpectOnlyTheseEntriesChanged(std::map<std::string, std::string> before,
                                          std::map<std::string, std::string> after,
                                          const std::map<std::string, std::string>& changed)
{
    for (const auto& [name, start] : changed) {
        EXPECT_THAT(after[name], ::testing::StartsWith(start)) << name;
        after.erase(name);
        before.erase(name);
    }
    EXPECT_EQ(after, before) << "no entry but the changed ones differs, and no file is left over";
}

// What a reader of a FIFO received: nothing when `expectedStart` is empty, else text
// beginning with it.
inline void ExpectFifoReceived(const std::string& received, const std::string& expectedStart)
{
    if (expectedStart.empty())
        EXPECT_EQ(received, "");
    else
        EXPECT_THAT(received, ::testing::StartsWith(expectedStart));
}

}  // namespace torvane
