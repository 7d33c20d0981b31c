/*
 * Checks the address cutting, including text without a scheme, a host with no path and a port that
 * must stay.
 */
#include "app/program.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(Program, AddressParts) {
  EXPECT_EQ(WithoutScheme("http://www.yske.example/ndxc/news.htm"), "www.yske.example/ndxc/news.htm");
  EXPECT_EQ(WithoutScheme("plain/path"), "plain/path");
  EXPECT_EQ(HostName("https://www.mwlist.org"), "www.mwlist.org");
  EXPECT_EQ(HostName("https://host:8080/x?y"), "host:8080");
}

}  // namespace
}  // namespace zw
