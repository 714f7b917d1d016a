/*
 * Checks which addresses pass as valid, first by their characters and dots, then by their length
 * limits. The rule is narrower than the mail standards: quoted names, address literals in brackets
 * and letters beyond ASCII are refused.
 */
#include "sDVEmailAddress.h"

#include <gtest/gtest.h>

namespace test_sDVEmailAddress {

namespace {

TEST(AddressCheckTest, AcceptsWhatMailProgramsAccept) {
  // The domain needs a dot and may not be a bare IP number. Dots may not stand at an end or side
  // by side, and a domain label may not begin or end with a hyphen. The row with a line break
  // matters because the text behind it would become a mail header of its own.
  const struct {
    const char* address;
    bool valid;
  } cases[] = {
      {"john@example.com", true},
      {"First+Shop@Example.com", true},
      {"o'brien@example.ie", true},
      {"a.b-c_d@sub.example.co.uk", true},
      {"!#$%&'*+/=?^_`{|}~-@example.org", true},
      {"user@xn--bcher-kva.example", true},
      {"user@example.museum", true},
      {"a@b", false},
      {"", false},
      {"@example.com", false},
      {"john@", false},
      {"john.example.com", false},
      {"john@@example.com", false},
      {"jo hn@example.com", false},
      {".john@example.com", false},
      {"john.@example.com", false},
      {"jo..hn@example.com", false},
      {"\"john\"@example.com", false},
      {"john@-example.com", false},
      {"john@example-.com", false},
      {"john@example..com", false},
      {"john@[192.0.2.1]", false},
      {"john@192.0.2.1", false},
      {"john@example.com\r\nBcc: x@y.z", false},
      {"jöhn@example.com", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidEmailAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(AddressCheckTest, LengthLimits) {
  // The name before the "@" may have 64 characters, and each label of the domain 63.
  const QString domain = QStringLiteral("@example.com");
  EXPECT_TRUE(IsValidEmailAddress(QString(64, u'a') + domain));
  EXPECT_FALSE(IsValidEmailAddress(QString(65, u'a') + domain));
  const QString label63 = QString(63, u'b');
  EXPECT_TRUE(IsValidEmailAddress(QStringLiteral("a@") + label63 + QStringLiteral(".com")));
  EXPECT_FALSE(IsValidEmailAddress(QStringLiteral("a@") + label63 + u'b' + QStringLiteral(".com")));
  // 256 characters in all, each part within its own limit; 254 pass.
  const QString longDomain = QString(60, u'c') + u'.' + QString(60, u'd') + u'.' + QString(60, u'e') + u'.' +
                             QString(60, u'f') + QStringLiteral(".com");
  // The domain has 4 * 60 letters, 3 dots and ".com", 247 in all. With the "@", 6 letters give 254
  // and 8 give 256.
  EXPECT_TRUE(IsValidEmailAddress(QString(6, u'a') + u'@' + longDomain));
  EXPECT_FALSE(IsValidEmailAddress(QString(8, u'a') + u'@' + longDomain));
}

} // namespace

} // namespace test_sDVEmailAddress
