#include "threads/thread_start.h"

#include <gtest/gtest.h>

#include <thread>

namespace zw {
namespace {

// The system's starter runs the body once, on a thread of its own that the
// caller joins.
TEST(ThreadStart, SystemThreadsRunTheBodyOnAThreadOfItsOwn) {
  std::thread::id ranOn;
  int runs = 0;
  std::thread t = SystemThreads().Start([&] {
    ranOn = std::this_thread::get_id();
    ++runs;
  });
  ASSERT_TRUE(t.joinable());
  t.join();
  EXPECT_EQ(runs, 1);
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace zw
