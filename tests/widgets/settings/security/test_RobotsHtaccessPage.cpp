// The robots, .htaccess and error pages page: the site's own files added from a file in a
// legacy code page, created, edited and deleted in its data folder; the robots switches; the
// error rows and the list they store.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include "fzvSettingsSecurityPages.h"
#include "sDVLabel.h"
#include "uzvSecurityLogic.h"
#include "../zvSettingsFrameFixture.h"

namespace test_RobotsHtaccessPage {

using namespace zvtest;

namespace {

class RobotsHtaccessPage : public SettingsFrameTest {
protected:
  TZvSettingsRobotsPage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 10);
    return *f.tabRobotsHtaccess;
  }
  QString StoredList() const { return FSite->XMLData()->ReadString("site.general.error_pages"); }
  QTreeWidgetItem* Row(TZvSettingsRobotsPage& p, const QString& code) {
    const auto found = p.lvwHttpErrors->findItems(code, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
};

TEST_F(RobotsHtaccessPage, AddedLegacyFileIsStoredAsUtf8WithoutBom) {
  TZvSettingsRobotsPage& p = Page();
  const QString robots = TZvSettingsRobotsPage::SiteFileName(*FSite, false);
  const QString htaccess = TZvSettingsRobotsPage::SiteFileName(*FSite, true);
  EXPECT_EQ(p.CardPanelRobots->currentIndex(), 0);
  EXPECT_EQ(p.CardPanelHtaccess->currentIndex(), 0);
  // Windows-1252 "é" (0xE9), then a UTF-8 file with a byte-order mark.
  const QString legacy = PathOf("legacy.txt");
  WriteBytes(legacy, QByteArray("User-agent: *\r\nDisallow: /caf\xE9/\r\n"));
  const QString withBom = PathOf("bom.txt");
  WriteBytes(withBom, QByteArray("\xEF\xBB\xBFRewriteRule ^caf\xC3\xA9$ / [R]\r\n"));
  QString chosen = legacy;
  QStringList titles;
  p.FChooseFile = [&](QWidget*, const QString& title, const QString&) {
    titles << title;
    return chosen;
  };
  p.btnRobotsAddFile->click();
  chosen = withBom;
  p.btnHtaccessAddFile->click();
  EXPECT_EQ(titles, QStringList({"Browse for a robots.txt text file", "Browse for a .htaccess text file"}));
  const QByteArray stored = ReadBytes(robots);
  EXPECT_EQ(stored, QByteArray("User-agent: *\r\nDisallow: /caf\xC3\xA9/\r\n"));
  EXPECT_EQ(ReadBytes(htaccess), QByteArray("RewriteRule ^caf\xC3\xA9$ / [R]\r\n"));
  if (zvtest::HavePeer("iconv")) {
    QString out;
    EXPECT_EQ(RunTool("iconv", {"-f", "UTF-8", "-t", "UTF-16", robots}, &out), 0) << out.toStdString();
  }
  EXPECT_EQ(p.CardPanelRobots->currentIndex(), 1);
  EXPECT_EQ(p.CardPanelHtaccess->currentIndex(), 1);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 2);
  // A file gone since it was chosen writes nothing; a cancelled choice neither.
  chosen = PathOf("gone.txt");
  QFile::remove(robots);
  p.UpdateFileCards();
  p.btnRobotsAddFile->click();
  chosen.clear();
  p.btnRobotsAddFile->click();
  EXPECT_FALSE(QFile::exists(robots));
  EXPECT_EQ(p.CardPanelRobots->currentIndex(), 0);
}

TEST_F(RobotsHtaccessPage, CreateEditDeleteTheSiteFiles) {
  TZvSettingsRobotsPage& p = Page();
  const QString htaccess = TZvSettingsRobotsPage::SiteFileName(*FSite, true);
  QList<int> kinds;
  QStringList shown;
  QString typed;
  bool accept = false;
  p.FRunTextEditor = [&](QWidget*, int kind, QString& text) {
    kinds << kind;
    shown << text;
    text = typed;
    return accept;
  };
  // Create, cancelled: nothing; accepted: the file as typed, in UTF-8 without mark.
  typed = "<html> stays\nRewriteEngine On é";
  p.btnHtaccessCreateNew->click();
  EXPECT_FALSE(QFile::exists(htaccess));
  accept = true;
  p.btnHtaccessCreateNew->click();
  EXPECT_EQ(ReadBytes(htaccess), typed.toUtf8());
  EXPECT_EQ(p.CardPanelHtaccess->currentIndex(), 1);
  // Edit shows the file's text and writes the edited one back.
  typed = "RewriteEngine Off";
  p.btnHtaccessEdit->click();
  EXPECT_EQ(shown.last(), QString("<html> stays\nRewriteEngine On é"));
  EXPECT_EQ(ReadBytes(htaccess), QByteArray("RewriteEngine Off"));
  EXPECT_EQ(kinds, QList<int>({2, 2, 2}));
  // Delete asks first: No keeps the file, Yes removes it.
  HeadlessAppServices().QueueButton(mbNo);
  p.btnHtaccessDelete->click();
  EXPECT_TRUE(QFile::exists(htaccess));
  HeadlessAppServices().QueueButton(mbYes);
  p.btnHtaccessDelete->click();
  EXPECT_FALSE(QFile::exists(htaccess));
  EXPECT_EQ(p.CardPanelHtaccess->currentIndex(), 0);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains(".htaccess file has been deleted"))
      << HeadlessAppServices().Messages().last().toStdString();
  // robots.txt is the kind 1 text.
  p.btnRobotsCreateNew->click();
  EXPECT_EQ(kinds.last(), 1);
  EXPECT_EQ(p.CardPanelRobots->currentIndex(), 1);
}

TEST_F(RobotsHtaccessPage, DeleteTouchesOnlyItsFileAndTellsWhatItCouldNotDelete) {
  const QString robots = TZvSettingsRobotsPage::SiteFileName(*FSite, false);
  const QString htaccess = TZvSettingsRobotsPage::SiteFileName(*FSite, true);
  const QString other = QFileInfo(robots).absolutePath() + "/notes.txt";
  WriteBytes(robots, "User-agent: *");
  WriteBytes(htaccess, "RewriteEngine On");
  WriteBytes(other, "the site's own file");
  TZvSettingsRobotsPage& p = Page();
  ASSERT_EQ(p.CardPanelHtaccess->currentIndex(), 1);
  // The .htaccess file goes; its neighbours in the site's data folder stay.
  HeadlessAppServices().QueueButton(mbYes);
  p.btnHtaccessDelete->click();
  EXPECT_FALSE(QFile::exists(htaccess));
  EXPECT_EQ(ReadBytes(robots), QByteArray("User-agent: *"));
  EXPECT_EQ(ReadBytes(other), QByteArray("the site's own file"));
  // A file already deleted outside the program: nothing to report, the card catches up.
  QFile::remove(robots);
  const qsizetype shown = HeadlessAppServices().Messages().size();
  HeadlessAppServices().QueueButton(mbYes);
  p.btnRobotsDelete->click();
  EXPECT_EQ(HeadlessAppServices().Messages().size(), shown + 1);  // the question only
  EXPECT_EQ(p.CardPanelRobots->currentIndex(), 0);
  // A name the program cannot delete (here a folder holding a file) is reported and left.
  QDir().mkpath(htaccess);
  WriteBytes(htaccess + "/keep.txt", "kept");
  FSite->SetModified(false);
  HeadlessAppServices().QueueButton(mbYes);
  p.btnHtaccessDelete->click();
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("could not be deleted"))
      << HeadlessAppServices().Messages().last().toStdString();
  EXPECT_EQ(ReadBytes(htaccess + "/keep.txt"), QByteArray("kept"));
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(ReadBytes(other), QByteArray("the site's own file"));
}

TEST_F(RobotsHtaccessPage, ErrorRowsStoreCheckedCodesInRowOrder) {
  FSite->SetUseErrorPages(true);
  FSite->XMLData()->WriteString("site.general.error_pages", "404=on");
  TZvSettingsRobotsPage& p = Page();
  ASSERT_EQ(p.lvwHttpErrors->topLevelItemCount(), 24);
  EXPECT_EQ(p.lvwHttpErrors->topLevelItem(0)->text(0), "400");
  EXPECT_EQ(p.lvwHttpErrors->topLevelItem(23)->text(0), "505");
  EXPECT_TRUE(p.pnlErrorPages->isEnabled());
  EXPECT_EQ(Row(p, "404")->checkState(0), Qt::Checked);
  EXPECT_EQ(Row(p, "404")->text(2), FSite->_LC("Error 404"));
  EXPECT_EQ(Row(p, "500")->checkState(0), Qt::Unchecked);
  EXPECT_EQ(Row(p, "500")->text(2), " ");
  EXPECT_FALSE(FSite->GetModified());
  Row(p, "500")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(StoredList(), "404=on;500=on");
  EXPECT_EQ(Row(p, "500")->text(2), FSite->_LC("Error 500"));
  EXPECT_TRUE(FSite->GetModified());
  // The link is reached with the keyboard too.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(p.dvlHttpErrorsSelectAll, &space);
  EXPECT_TRUE(StoredList().startsWith("400=on;401=on;")) << StoredList().toStdString();
  EXPECT_EQ(StoredList().count("=on"), 24);
  // Unticking every row switches the error pages off instead of storing "every code".
  Q_EMIT p.dvlHttpErrorsUnselectAll->clicked();
  EXPECT_FALSE(FSite->GetUseErrorPages());
  EXPECT_FALSE(p.chkUseErrorPages->isChecked());
  EXPECT_FALSE(p.pnlErrorPages->isEnabled());
}

TEST_F(RobotsHtaccessPage, SwitchesAndEmptyListMeaningAll) {
  FSite->SetUseErrorPages(true);
  TZvSettingsRobotsPage& p = Page();
  // An empty list with the error pages on handles every code.
  for (int i = 0; i < p.lvwHttpErrors->topLevelItemCount(); ++i)
    EXPECT_EQ(p.lvwHttpErrors->topLevelItem(i)->checkState(0), Qt::Checked);
  p.chkUseErrorPages->click();
  EXPECT_FALSE(FSite->GetUseErrorPages());
  EXPECT_FALSE(p.pnlErrorPages->isEnabled());
  // Automatic robots rules enable the AI robots choice, stored reversed.
  EXPECT_TRUE(p.chkRobotsAuto->isChecked());
  EXPECT_TRUE(p.chkAllowAIbots->isEnabled());
  EXPECT_TRUE(p.chkAllowAIbots->isChecked());
  p.chkAllowAIbots->click();
  EXPECT_TRUE(FSite->GetDisableAIbots());
  p.chkRobotsAuto->click();
  EXPECT_FALSE(FSite->GetRobotsAuto());
  EXPECT_FALSE(p.chkAllowAIbots->isEnabled());
  EXPECT_TRUE(FSite->GetDisableAIbots());
  // The next fill shows what is stored.
  TZvSettingsRobotsPage& again = Page();
  EXPECT_FALSE(again.chkRobotsAuto->isChecked());
  EXPECT_FALSE(again.chkAllowAIbots->isEnabled());
  EXPECT_FALSE(again.chkAllowAIbots->isChecked());
  for (int i = 0; i < again.lvwHttpErrors->topLevelItemCount(); ++i)
    EXPECT_EQ(again.lvwHttpErrors->topLevelItem(i)->checkState(0), Qt::Unchecked);
}

class RobotsHtaccessPageFiles : public zvtest::TempDirTest {};

TEST_F(RobotsHtaccessPageFiles, ReadsUtf8OrWindows1252) {
  const struct {
    QByteArray bytes;
    QString text;
  } cases[] = {
      {"caf\xC3\xA9", QString::fromUtf8("café")},
      {"caf\xE9 \x80", QString::fromUtf8("café €")},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", QString::fromUtf8("café")},
      {QByteArray("\xFF\xFE" "c\0\xE9\0", 6), QString::fromUtf8("cé")},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QString file = PathOf("t.txt");
    zvtest::WriteBytes(file, c.bytes);
    EXPECT_EQ(ReadSiteTextFile(file), c.text) << c.bytes.toHex().toStdString();
  }
  EXPECT_EQ(ReadSiteTextFile(PathOf("missing.txt")), "");
}

} // namespace

} // namespace test_RobotsHtaccessPage
