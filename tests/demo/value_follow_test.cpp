// A value source read on a thread of its own and applied in slices: what the thread
// holds stays within its capacity however fast the input is (it stops reading, the
// writer waits), and each slice applies a bounded share of it, the newest number of a
// piece winning, until the end of the input is applied once.
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "demo/value_follower.h"
#include "tests/demo/form1_fixture.h"
#include "tests/support/program_run.h"

namespace torvane {

namespace fs = std::filesystem;

namespace {

// "0\n1\n2\n..." up to `count - 1`.
std::string Counting(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

// Waits (at most ten seconds) for the source's thread to say something arrived.
class TArrivals {
public:
    void Arrived()
    {
        {
            const std::lock_guard lock(FLock);
            ++FCount;
        }
        FChanged.notify_all();
    }
    bool WaitForFirst()
    {
        std::unique_lock lock(FLock);
        return FChanged.wait_for(lock, std::chrono::seconds(10), [this] { return FCount > 0; });
    }

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    int FCount = 0;
};

class ValueFollow : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        Dir = MakeTempDir("torvane-follow-XXXXXX");
    }
    void TearDown() override
    {
        fs::remove_all(Dir);
        Form1Test::TearDown();
    }
    fs::path Dir;
};

// A file is read as fast as the disk goes: the thread must stop at its capacity while
// nobody takes, and hand over every byte in order once taken.
TEST_F(ValueFollow, ReaderHoldsNoMoreThanItsCapacity)
{
    const std::string text = Counting(2'000'000);  // about 14 MB
    std::ofstream(Dir / "values.txt", std::ios::binary) << text;
    TValueSource source((Dir / "values.txt").string());
    TArrivals arrivals;
    constexpr std::size_t capacity = 64 * 1024;
    constexpr std::size_t oneRead = 64 * 1024;
    source.Start([&] { arrivals.Arrived(); }, capacity);
    ASSERT_TRUE(arrivals.WaitForFirst());
    // Time for a reader without a bound to take in the whole file.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string taken = source.Take(text.size()).Bytes;
    EXPECT_LE(taken.size(), capacity + oneRead);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        TValueSource::TTaken more = source.Take(text.size());
        EXPECT_LE(more.Bytes.size(), capacity + oneRead);
        taken += more.Bytes;
        ended = more.Ended;
        EXPECT_EQ(more.Error, "");
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(taken == text) << "the bytes arrived out of order or some were lost";
    EXPECT_FALSE(source.Pending());
}

// With no time to spare a slice still applies one piece, and only its newest number
// reaches the meter; later slices apply the rest, and the end is told once.
TEST_F(ValueFollow, SlicesApplyAPieceAtATimeUntilTheEnd)
{
    const std::string text = Counting(20'000) + "Caption='end'\n";
    std::ofstream(Dir / "values.txt", std::ios::binary) << text;
    TValueSource source((Dir / "values.txt").string());
    TValueLines lines(*meter, [](const std::string&) {});
    int applied = 0;
    std::vector<std::string> ends;
    TValueFollower follower(
        source, lines, [&] { ++applied; }, [&](const std::string& error) { ends.push_back(error); });
    TArrivals arrivals;
    source.Start([&] { arrivals.Arrived(); });
    // A file's first read brings 64 KiB at once: many pieces wait.
    ASSERT_TRUE(arrivals.WaitForFirst());

    EXPECT_TRUE(follower.ApplySlice(std::chrono::steady_clock::duration::zero()));
    EXPECT_EQ(applied, 1);
    // The newest whole line of the first piece.
    const std::string first = text.substr(0, TValueFollower::PieceSize);
    const std::string lastLine = first.substr(0, first.rfind('\n'));
    EXPECT_EQ(meter->Value(), std::min(std::stod(lastLine.substr(lastLine.rfind('\n') + 1)), meter->MeterMaxValue()));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ends.empty() && std::chrono::steady_clock::now() < deadline)
        follower.ApplySlice(std::chrono::milliseconds(1));
    EXPECT_EQ(ends, std::vector<std::string>{""});
    EXPECT_EQ(form->Meter1->Caption(), "end");
    EXPECT_EQ(meter->Value(), std::min(19999.0, meter->MeterMaxValue()));
    EXPECT_FALSE(follower.ApplySlice(std::chrono::milliseconds(1)));
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace

}  // namespace torvane
