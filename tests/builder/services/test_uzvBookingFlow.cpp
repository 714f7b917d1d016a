// A published booking page's service on php -S: the booking service files written by the
// booking widget next to the common service files, checked by php -l, then a visitor books,
// the administrator sees the booking in the back office and the visitor cancels it with the
// link of the confirmation mail (booking_flow.py drives them). Hostile bookings are refused:
// services and times the page does not offer, overlaps, floods from one address, and a cancel
// link made from the request's host.
#include "uzvBookingWidget.h"
#include "uzvEmailAccounts.h"
#include "zvServiceTestSupport.h"

namespace test_uzvBookingFlow {

namespace {

class BookingFlowTest : public zvtest::ServiceTest {};

TEST_F(BookingFlowTest, BookListAndCancel) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  const QString maildir = PathOf(QStringLiteral("maildir"));
  const int smtpPort = StartSmtpSink(maildir);
  const QString siteMail = QStringLiteral("site@example.com");
  TZvEmailAccount account(siteMail, QString(), QStringLiteral("127.0.0.1"), QString::number(smtpPort));
  ASSERT_TRUE(account.Save(true));

  SetSiteServiceFiles(&FGen);
  FSite->GenerateISFiles(true);
  SetSiteServiceFiles(nullptr);
  ASSERT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
  const QString block =
      BuildBookingWidget(*FSite, QStringLiteral("publish"), QStringLiteral("en"), QStringLiteral("en"),
                         QStringLiteral("_iserv/booking/api.php"), QString(),
                         QStringLiteral("{\"id\":\"b1\",\"name\":\"Haircut\",\"duration_minutes\":30,\"days_ahead\":10,"
                                        "\"schedule\":{\"sun\":[\"09:00-12:00\"],\"mon\":[\"09:00-12:00\"],\"tue\":[\"09:00-12:00\"],"
                                        "\"wed\":[\"09:00-12:00\"],\"thu\":[\"09:00-12:00\"],\"fri\":[\"09:00-12:00\"],"
                                        "\"sat\":[\"09:00-12:00\"]}}"),
                         QString());
  ASSERT_TRUE(block.contains(QStringLiteral("apiUrl:\"_iserv/booking/api.php\"")));
  const QStringList php = zvtest::FilesUnder(Out(QStringLiteral("_iserv/booking")), QStringLiteral(".php"));
  EXPECT_EQ(php.size(), 4);
  // The service the page offers, as the booking service checks bookings against it.
  EXPECT_TRUE(zvtest::Text(Out(QStringLiteral("_iserv/booking/services/b1.json"))).contains(QStringLiteral("\"duration_minutes\": 30")));
  ExpectPhpLints(Out(QStringLiteral("_iserv/booking")));
  for (const QString& f : php) EXPECT_FALSE(zvtest::Text(f).contains(QStringLiteral("%MAIL_ACCOUNT%"))) << f.toStdString();
  EXPECT_FALSE(zvtest::Text(Out(QStringLiteral("_iserv/booking/bo.php"))).contains(QStringLiteral("%INCLUDE_CHECK_VAL%")));
  for (const char* script : {"booking_widget.js", "booking_widget_strings_en.js"})
    ExpectScriptCheck(Out(QStringLiteral("_iserv/booking/") + QLatin1String(script)));

  const QString base = StartWebServer();
  QString output;
  const int rc = zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                                 {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/booking_flow.py"),
                                  base, maildir, Out(QString()), siteMail, FSite->GetISAdminLogin(), FSite->GetISAdminPassword(),
                                  QStringLiteral("http://www.example.com/shop/")},
                                 &output, 120000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

} // namespace

} // namespace test_uzvBookingFlow
