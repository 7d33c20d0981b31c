#include "common/serial_thread.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace zw {
namespace {

// Every item is taken once, in the order added, on a thread other than the
// caller's; Finish returns when the last one has been taken.
TEST(SerialThread, TakesEveryItemInOrderOnItsOwnThread) {
  std::vector<int> taken;
  std::vector<std::thread::id> takers;
  SerialThread<std::unique_ptr<int>> serial([&](std::unique_ptr<int>& item) {
    taken.push_back(*item);
    takers.push_back(std::this_thread::get_id());
  });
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
  std::vector<int> taken;
  {
    SerialThread<int> serial([&](int& item) { taken.push_back(item * 2); });
    for (int i = 0; i < 1000; ++i) {
      int item = i;
      serial.Add(std::move(item));
    }
  }
  ASSERT_EQ(taken.size(), 1000u);
  EXPECT_EQ(taken.front(), 0);
  EXPECT_EQ(taken.back(), 1998);

  SerialThread<int> twice([&](int& item) { taken.push_back(item); });
  twice.Add(7);
  twice.Finish();
  twice.Finish();
  EXPECT_EQ(taken.back(), 7);
}

}  // namespace
}  // namespace zw
