// A seam hands out what was registered last, takes it out again on an empty handler, and
// stays whole while handlers are registered from one thread and called from others.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "win32/Seam.h"

namespace {

TEST(Seam, EmptyUntilRegisteredAndAgainAfterAnEmptyHandler) {
    win32::Seam<int(int)> seam;
    EXPECT_FALSE(seam.Get());
    EXPECT_FALSE(seam.Register([](int x) { return x + 1; }));
    ASSERT_TRUE(seam.Get());
    EXPECT_EQ(seam.Get()(1), 2);
    const auto first = seam.Register([](int x) { return x * 10; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first(1), 2);
    EXPECT_EQ(seam.Get()(3), 30);
    EXPECT_TRUE(seam.Register(nullptr));
    EXPECT_FALSE(seam.Get());
}

TEST(Seam, AHandlerThatReplacesItselfFinishesItsRun) {
    win32::Seam<int()> seam;
    std::vector<int> kept(4, 7);
    seam.Register([&seam, kept]() {
        seam.Register([] { return 0; });
        return kept[3];  // its own captures are still alive
    });
    EXPECT_EQ(seam.Get()(), 7);
    EXPECT_EQ(seam.Get()(), 0);
}

TEST(Seam, CallsWhileAnotherThreadRegisters) {
    win32::Seam<int()> seam;
    std::atomic<bool> stop{false};
    std::atomic<long> calls{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) {
        callers.emplace_back([&] {
            while (!stop.load()) {
                if (const auto handler = seam.Get()) {
                    const int got = handler();
                    EXPECT_TRUE(got == 1 || got == 2) << got;
                    calls.fetch_add(1);
                }
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> payload(8, 1 + i % 2);  // a capture that lives on the heap
        seam.Register([payload] { return payload[7]; });
        if (i % 3 == 0) seam.Register(nullptr);
    }
    seam.Register([] { return 1; });
    while (calls.load() < 100) std::this_thread::yield();
    stop = true;
    for (std::thread& t : callers) t.join();
}

}  // namespace
