// The service objects' rules without widgets: the site's polls as the poll list offers them.
#include <gtest/gtest.h>

#include "sDVXML.h"
#include "uzvServiceObjectRules.h"

// The id "a" comes twice on purpose. SitePollEntries keeps both, so the list has three entries and
// a lookup of "a" gives index 2, not 0.
TEST(ServiceObjectRules, SitePolls) {
  TXMLTag polls;
  polls.SetName(QStringLiteral("polls"));
  for (const char* id : {"a", "b", "a"}) {
    TXMLTag* poll = polls.AddChild(QStringLiteral("poll"));
    poll->SetAttr(QStringLiteral("id"), QString::fromLatin1(id));
    poll->WriteString(QStringLiteral("name"), QStringLiteral("N") + QString::fromLatin1(id));
  }
  const auto entries = SitePollEntries(&polls);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[1].Name, QStringLiteral("Nb"));
  EXPECT_EQ(PollEntryIndex(entries, QStringLiteral("a")), 2) << "the last one wins";
  EXPECT_EQ(PollEntryIndex(entries, QStringLiteral("z")), -1);
  // A null poll list is valid input and gives an empty list.
  EXPECT_TRUE(SitePollEntries(nullptr).isEmpty());
}
