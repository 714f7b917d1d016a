/*
 * Checks the dialog that turns a typed site name into a folder name below a chosen root folder.
 * Tests pass or type a name, call the handlers of OK and Browse directly, and compare the
 * resulting path, the dialog's result and the messages shown. A driver answers the message boxes,
 * and a function put into FBrowseFolder replaces the folder browser, so its answers are fixed by
 * the test.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "fzvDialogCreateDirectory.h"
#include "zvModalDriver.h"
#include "zvSiteTestSupport.h"

namespace test_fzvDialogCreateDirectory {

namespace {

using zvtest::ModalDriver;

class CreateDirectoryTest : public zvtest::SiteTest {
protected:
  // Runs fn; every message box that comes up is answered with OK and its text kept.
  template <class Fn>
  QStringList Messages(Fn fn, int expected) {
    // The steps write into this list by reference, which holds because fn() runs to its end before
    // the list is returned.
    QStringList texts;
    std::vector<ModalDriver::Step> steps;
    // One step for each expected box; with 0 the driver has nothing to answer.
    for (int i = 0; i < expected; ++i)
      steps.push_back([&texts](QWidget* w) {
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) texts << label->text();
        if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
      });
    ModalDriver driver(steps, 5000);
    fn();
    return texts;
  }
};

TEST_F(CreateDirectoryTest, NameGivesTheFolderAndIsHandedOverAsTyped) {
  QDir().mkpath(PathOf(QStringLiteral("parent")));
  TZvDialogCreateDirectory d(nullptr, QStringLiteral("Old bakery"), QStringLiteral("Import ..."), PathOf(QStringLiteral("parent")));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Import ..."));
  EXPECT_EQ(d.FDirname, QStringLiteral("old-bakery"));
  EXPECT_EQ(d.edtRootPath->text(), PathOf(QStringLiteral("parent/old-bakery/")));
  d.edtDirname->setText(QStringLiteral("My Site"));
  // The path follows each change of the name at once: "My Site" becomes "my-site/" below the root.
  EXPECT_EQ(d.edtRootPath->text(), PathOf(QStringLiteral("parent/my-site/")));
  const QStringList shown = Messages([&] { d.btnOKClick(); }, 0);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // Accepting adds the closing slash to both parts, so FRootPath followed by FDirname is the full
  // folder path.
  EXPECT_EQ(d.FDirname, QStringLiteral("my-site/"));
  EXPECT_EQ(d.FRootPath, PathOf(QStringLiteral("parent/")));
  EXPECT_EQ(d.edtDirname->text(), QStringLiteral("My Site"));
  EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("parent/my-site")))) << "the dialog makes nothing";
}

TEST_F(CreateDirectoryTest, RefusalsKeepTheDialogOpen) {
  QDir().mkpath(PathOf(QStringLiteral("parent/taken")));
  struct Case {
    QString name;
    QString root;
    const char* message;
  };
  // "***" leaves nothing usable for a folder name and counts as no name. "Taken" collides because
  // it is turned into "taken", the folder made above. The two "Fine" rows have a good name and
  // fail on the location alone.
  const Case cases[] = {
      {QStringLiteral("***"), PathOf(QStringLiteral("parent")), "Please enter a name for your web site"},
      {QStringLiteral("DefaultV14 copy"), PathOf(QStringLiteral("parent")), "are reserved"},
      {QStringLiteral("Taken"), PathOf(QStringLiteral("parent")), "A directory already exists"},
      {QStringLiteral("Fine"), QString(), "Please select a location"},
      {QStringLiteral("Fine"), PathOf(QStringLiteral("nowhere")), "is not accessible"},
  };
  for (const Case& c : cases) {
    TZvDialogCreateDirectory d(nullptr, c.name, QString(), c.root);
    int browsed = 0;
    // The empty path stands for a browser closed without a choice, so the refused dialog gets no
    // new location.
    d.FBrowseFolder = [&browsed] {
      ++browsed;
      return QString();
    };
    const QStringList shown = Messages([&] { d.btnOKClick(); }, 1);
    ASSERT_EQ(shown.size(), 1) << c.message;
    EXPECT_TRUE(shown.first().contains(QString::fromLatin1(c.message))) << shown.first().toStdString();
    EXPECT_NE(d.result(), QDialog::Accepted) << c.message;
    // A missing or unusable location opens the folder browser.
    EXPECT_EQ(browsed, c.name == QLatin1String("Fine") ? 1 : 0) << c.message;
  }
  // Without a root folder the resulting folder stays empty.
  TZvDialogCreateDirectory none(nullptr, QStringLiteral("Fine"), QString(), QString());
  EXPECT_TRUE(none.edtRootPath->text().isEmpty());
}

TEST_F(CreateDirectoryTest, FoldersHoldingEarlySitesAreRefusedWhenBrowsing) {
  WriteFile(QStringLiteral("early/a/site7.xml"), "<site/>");
  WriteFile(QStringLiteral("later/a/site8.xml"), "<site/>");
  WriteFile(QStringLiteral("later/b/site14.xml"), "<site/>");
  // The site files lie one folder below the one tested. site7.xml makes it early; site8.xml and
  // site14.xml do not.
  EXPECT_TRUE(TZvDialogCreateDirectory::FolderHoldsEarlySites(PathOf(QStringLiteral("early"))));
  EXPECT_FALSE(TZvDialogCreateDirectory::FolderHoldsEarlySites(PathOf(QStringLiteral("later"))));

  TZvDialogCreateDirectory d(nullptr, QStringLiteral("New"), QString(), QString());
  QStringList answers = {PathOf(QStringLiteral("early")), PathOf(QStringLiteral("later"))};
  // takeFirst() must not be called on an empty list, so a further call gives an empty path
  // instead.
  d.FBrowseFolder = [&answers] { return answers.isEmpty() ? QString() : answers.takeFirst(); };
  // The first answer is refused with the one expected message, then the browser is asked again and
  // "later" is taken.
  const QStringList shown = Messages([&] { d.btnBrowseFolderClick(); }, 1);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains(QStringLiteral("previous version")));
  EXPECT_TRUE(answers.isEmpty()) << "the browser opened again";
  // Browsing stores the folder without the closing slash that OK adds.
  EXPECT_EQ(d.FRootPath, PathOf(QStringLiteral("later")));
  EXPECT_EQ(d.edtRootPath->text(), PathOf(QStringLiteral("later/new/")));
}

}  // namespace

} // namespace test_fzvDialogCreateDirectory
