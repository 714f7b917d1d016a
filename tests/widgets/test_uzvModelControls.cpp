#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include "../model/zvSiteTestSupport.h"
#include "uzvEmailAccounts.h"
#include "uzvModelControls.h"
#include "uzvServiceLinks.h"

namespace test_uzvModelControls {

namespace {

class LinkCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Urls;
  Q_INVOKABLE void Open(const QUrl& url) { Urls << url; }
};

class ModelControlsTest : public zvtest::SiteTest {};

TEST_F(ModelControlsTest, NewFeatureLabelGetsOneArrowAndOpensItsLink) {
  QDir().mkpath(DataDir());
  QFile options(MakerOptionsFile());
  ASSERT_TRUE(options.open(QIODevice::WriteOnly));
  options.write("[General]\r\nWebPHelp=https://help.example.org/$NOP$webp\r\n");
  options.close();

  const QDate during(2026, 11, 30);
  QWidget parent;
  QLabel label(QStringLiteral("New !"), &parent);
  label.move(10, 20);
  ShowNewFeatureHint(&label, 120, 88, during);
  ShowNewFeatureHint(&label, 120, 88, during);
  EXPECT_EQ(label.text(), QStringLiteral("\u2190 New !"));
  EXPECT_EQ(label.pos(), QPoint(120, 20));
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

  LinkCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&label, &release);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(catcher.Urls.size(), 1); // one click, one page, though the hint was set twice
  EXPECT_EQ(catcher.Urls[0].toString(), QStringLiteral("https://help.example.org/webp"));

  QLabel plain(QStringLiteral("New"), &parent);
  ShowNewFeatureHint(&plain, -1, 0, during);
  EXPECT_EQ(plain.text(), QStringLiteral("New \u2192"));
  EXPECT_NE(plain.cursor().shape(), Qt::PointingHandCursor);

  parent.show();
  ShowNewFeatureHint(&plain, -1, 0, QDate(2026, 12, 2));
  EXPECT_TRUE(plain.isHidden());
}

TEST_F(ModelControlsTest, AccountChoiceList) {
  auto site = NewSite();
  TZvEmailAccount(QStringLiteral("a@example.org"), QStringLiteral("pw"), QStringLiteral("smtp.example.org")).Save(false);
  TZvEmailAccount(QStringLiteral("b@example.org"), QStringLiteral("pw"), QStringLiteral("smtp.example.org")).Save(true);
  QComboBox combo;
  combo.addItem(QStringLiteral("stale"));
  FillComboBoxWithAccounts(&combo, true);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("PHP mail() function of your host"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("b@example.org"));
  FillComboBoxWithAccounts(&combo, false);
  EXPECT_EQ(combo.currentIndex(), 0);
}

} // namespace

} // namespace test_uzvModelControls

#include "test_uzvModelControls.moc"
