/*
 * Checks two helpers that fill controls from program data: the hint on a new feature's label, with
 * its arrow, link and end date, and the combo box listing the mail accounts. The link comes from
 * an options file written first, and a click is followed through to a script that takes the place
 * of the desktop's opener and logs the address. The accounts are saved to a new site before the
 * combo box is filled.
 */
#include <gtest/gtest.h>

#include <QtCore/QObject>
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

class ModelControlsTest : public zvtest::SiteTest {};

TEST_F(ModelControlsTest, NewFeatureLabelGetsOneArrowAndOpensItsLink) {
  QDir().mkpath(DataDir());
  QFile options(MakerOptionsFile());
  ASSERT_TRUE(options.open(QIODevice::WriteOnly));
  // The address is opened without the $NOP$ part, as the logged line below shows.
  options.write("[General]\r\nWebPHelp=https://help.example.org/$NOP$webp\r\n");
  options.close();

  const QDate during(2026, 11, 30);
  QWidget parent;
  QLabel label(QStringLiteral("New !"), &parent);
  label.move(10, 20);
  ShowNewFeatureHint(&label, 120, 88, during);
  ShowNewFeatureHint(&label, 120, 88, during);
  EXPECT_EQ(label.text(), QStringLiteral("\u2190 New !"));
  // Only the left edge is taken from the argument; the top, 20, stays.
  EXPECT_EQ(label.pos(), QPoint(120, 20));
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

  // The desktop's opener, a stand-in on a path of its own, notes what it is given.
  const QString opened = PathOf("opened.txt");
  WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toUtf8() + "'\n");
  QFile::setPermissions(PathOf("bin/xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  // PATH is cut down to this one folder so that no real opener can be found. The script still
  // runs, as its shell is named by a full path and printf is built into the shell.
  qputenv("PATH", PathOf("bin").toLocal8Bit());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&label, &release);
  qputenv("PATH", path);
  // One click, one page, though the hint was set twice.
  EXPECT_EQ(ReadFile("opened.txt"), "https://help.example.org/webp\n");

  QLabel plain(QStringLiteral("New"), &parent);
  // A left edge of -1 puts the arrow behind the text, and the link number 0 leaves the label
  // without a link or hand cursor.
  ShowNewFeatureHint(&plain, -1, 0, during);
  EXPECT_EQ(plain.text(), QStringLiteral("New \u2192"));
  EXPECT_NE(plain.cursor().shape(), Qt::PointingHandCursor);

  // A child never shown counts as hidden anyway. Showing the parent first clears that, so isHidden
  // below proves that the hint hid the label, its period being over on 2 December.
  parent.show();
  ShowNewFeatureHint(&plain, -1, 0, QDate(2026, 12, 2));
  EXPECT_TRUE(plain.isHidden());
}

TEST_F(ModelControlsTest, AccountChoiceList) {
  auto site = NewSite();
  TZvEmailAccount(QStringLiteral("a@example.org"), QStringLiteral("pw"), QStringLiteral("smtp.example.org")).Save(false);
  // Saved with true, this account becomes the one preselected below.
  TZvEmailAccount(QStringLiteral("b@example.org"), QStringLiteral("pw"), QStringLiteral("smtp.example.org")).Save(true);
  QComboBox combo;
  combo.addItem(QStringLiteral("stale"));
  FillComboBoxWithAccounts(&combo, true);
  // Three entries are the host's mail() function and the two accounts; the stale entry was cleared
  // first.
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("PHP mail() function of your host"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("b@example.org"));
  FillComboBoxWithAccounts(&combo, false);
  // With false the default account is not preselected and the first entry stays current.
  EXPECT_EQ(combo.currentIndex(), 0);
}

} // namespace

} // namespace test_uzvModelControls
