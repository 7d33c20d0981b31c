#include "threads/serial_thread.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "testing/counted_threads.h"

namespace zw {
namespace {

// Every item is taken once, in the order added, on a thread other than the
// caller's; Finish returns when the last one has been taken.
TEST(SerialThread, TakesEveryItemInOrderOnItsOwnThread) {
  testing::CountedThreads threads;
  std::vector<int> taken;
  std::vector<std::thread::id> takers;
  SerialThread<std::unique_ptr<int>> serial([&](std::unique_ptr<int>& item) {
    taken.push_back(*item);
    takers.push_back(std::this_thread::get_id());
  }, threads);
  constexpr int kItems = 20000;
  for (int i = 0; i < kItems; ++i) serial.Add(std::make_unique<int>(i));
  serial.Finish();
  ASSERT_EQ(taken.size(), static_cast<size_t>(kItems));
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(taken[static_cast<size_t>(i)], i) << "at " << i;
  for (const std::thread::id& id : takers) ASSERT_NE(id, std::this_thread::get_id());
}

// Leaving the scope waits for what was added, as Finish does; Finish twice
// is harmless.
TEST(SerialThread, EndingWaitsForTheItemsAdded) {
  testing::CountedThreads threads;
  std::vector<int> taken;
  {
    SerialThread<int> serial([&](int& item) { taken.push_back(item * 2); }, threads);
    for (int i = 0; i < 1000; ++i) {
      int item = i;
      serial.Add(std::move(item));
    }
  }
  ASSERT_EQ(taken.size(), 1000u);
  EXPECT_EQ(taken.front(), 0);
  EXPECT_EQ(taken.back(), 1998);

  SerialThread<int> twice([&](int& item) { taken.push_back(item); }, threads);
  twice.Add(7);
  twice.Finish();
  twice.Finish();
  EXPECT_EQ(taken.back(), 7);
}

// With the thread started or refused, the same items are taken in the same
// order; a throw of take ends the taking, and the caller gets it at the next
// Add or at Finish, with none of the later items taken.
TEST(SerialThread, TakesTheSameItemsWithOrWithoutItsThread) {
  for (int allowed : {1, 0})
  for (int failing : {-1, 0, 500, 999}) {
    SCOPED_TRACE(::testing::Message() << allowed << " starts allowed, failing item " << failing);
    testing::CountedThreads starter(allowed);
    std::vector<int> taken;
    std::string caught;
    {
      SerialThread<int> serial(
          [&](int& item) {
            if (item == failing) throw std::runtime_error("item " + std::to_string(item));
            taken.push_back(item);
          },
          starter);
      try {
        for (int i = 0; i < 1000; ++i) {
          int item = i;
          serial.Add(std::move(item));
        }
        serial.Finish();
      } catch (const std::runtime_error& e) {
        caught = e.what();
      }
      // Once failed, it stays failed: the next Add and Finish throw again.
      if (failing >= 0) {
        EXPECT_THROW(serial.Add(1), std::runtime_error);
        EXPECT_THROW(serial.Finish(), std::runtime_error);
      }
    }
    EXPECT_EQ(starter.started(), allowed);
    const int expected = failing < 0 ? 1000 : failing;
    ASSERT_EQ(taken.size(), static_cast<size_t>(expected));
    for (int i = 0; i < expected; ++i) ASSERT_EQ(taken[static_cast<size_t>(i)], i);
    EXPECT_EQ(caught, failing < 0 ? "" : "item " + std::to_string(failing));
  }
}

}  // namespace
}  // namespace zw
