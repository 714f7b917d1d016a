#include <gtest/gtest.h>

#include "uzvPageUids.h"

namespace test_uzvPageUids {

// Uids the program makes stand as they are; any other stays inside its attribute, selector or
// script name, and no two uids share a page form.
TEST(PageUids, UidsOfTheProgramAsTheyAreOthersInAFormOfTheirOwn) {
  const struct {
    const char* uid;
    const char* page;
  } cases[] = {
      {"Abc12345", "Abc12345"},
      {"Pic_0001", "Pic_0001"},
      {"", ""},
      {"a-b", "zvu612d62"},
      {"a.b", "zvu612e62"},
      {"caf\u00e9", "zvu636166c3a9"},
      {"\"><script>", "zvu223e3c7363726970743e"},
  };
  for (const auto& c : cases) EXPECT_EQ(PageUid(QString::fromUtf8(c.uid)), QString::fromLatin1(c.page)) << c.uid;
}

} // namespace test_uzvPageUids
