#include "sDVNameTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <vector>

namespace test_sDVNameTable {

namespace {

// The names of a large folder are found again by their bytes alone, whatever their length
// (a whole number of eight-byte words or not), and names the table never held are not found,
// also those that differ from one in the last byte or in length only.
TEST(NameTable, FindsEveryNameAddedAndNoOther) {
  std::vector<QByteArray> names;
  for (int i = 0; i < 5000; ++i) names.push_back("page-" + QByteArray::number(i) + ".html");
  names.push_back("12345678");
  names.push_back("1234567812345678");
  names.push_back("x");
  names.push_back("été.html");
  // Grows from its default size past several rehashes.
  TDVNameTable table;
  for (size_t i = 0; i < names.size(); ++i) table.Insert(names[i], quint32(i));
  EXPECT_EQ(table.Size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(table.Find(names[i]), qint64(i)) << names[i].constData();
  for (const char* absent : {"page-5000.html", "page-1.htm", "page-1.html ", "1234567", "123456781234567", "", "X"})
    EXPECT_EQ(table.Find(absent), -1) << absent;
  EXPECT_EQ(TDVNameTable().Find("x"), -1);

  // Texts go in by their UTF-16 bytes.
  const std::vector<QString> uids = {QStringLiteral("Page0001"), QStringLiteral("Seite-ä")};
  TDVNameTable byUid;
  for (size_t i = 0; i < uids.size(); ++i) byUid.Insert(Utf16Bytes(uids[i]), quint32(i));
  EXPECT_EQ(byUid.Find(Utf16Bytes(QStringLiteral("Seite-ä"))), 1);
  EXPECT_EQ(byUid.Find(Utf16Bytes(QStringLiteral("Seite-a"))), -1);
}

} // namespace

} // namespace test_sDVNameTable
