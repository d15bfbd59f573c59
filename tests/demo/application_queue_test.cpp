// Work handed to the application's loop from other threads (what `torvane --values`
// does with each piece it reads): run on the loop's thread, in order, an error reported
// without losing the calls after it. The loop runs with SDL's dummy video driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "torvane/host/app/application.h"

namespace torvane {

TEST(ApplicationQueue, CallsFromAnotherThreadRunOnTheLoopInOrder)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Application.Initialize();
    TForm* form = nullptr;
    Application.CreateForm(form);
    const std::thread::id loop = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::string> reports;
    bool allOnTheLoop = true;
    std::thread other;
    std::atomic<bool> finished{false};
    Application.OnException = [&](const std::exception& e) { reports.push_back(e.what()); };
    // Queued before Run: waits for its loop, then starts the thread that queues the rest.
    Application.Queue([&] {
        order.push_back(0);
        other = std::thread([&] {
            for (int i = 1; i <= 200; ++i) {
                Application.Queue([&, i] {
                    allOnTheLoop = allOnTheLoop && std::this_thread::get_id() == loop;
                    order.push_back(i);
                });
                if (i == 100)
                    Application.Queue([] { throw Exception("call 100 failed"); });
            }
            Application.Queue([&] {
                finished = true;
                Application.Terminate();
            });
            // Should that call be lost, the test fails instead of waiting for ever.
            for (int waited = 0; !finished && waited < 100; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!finished)
                Application.Queue([] { Application.Terminate(); });
        });
    });
    try {
        Application.Run();
    } catch (const Exception& error) {
        Application.OnException = nullptr;
        if (other.joinable())
            other.join();
        GTEST_SKIP() << "no SDL video: " << error.what();
    }
    if (other.joinable())
        other.join();
    Application.OnException = nullptr;

    std::vector<int> expected;
    for (int i = 0; i <= 200; ++i)
        expected.push_back(i);
    EXPECT_TRUE(finished) << "the last call was lost";
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(allOnTheLoop);
    EXPECT_EQ(reports, std::vector<std::string>{"call 100 failed"});
}

}  // namespace torvane
