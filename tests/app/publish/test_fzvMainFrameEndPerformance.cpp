/*
 * Tests how stored general settings fill the boxes of the performance page, and how a change in a
 * box reaches the settings and the other boxes. Page() prepares the state and clears the modified
 * flag before the fill and the message list after it, so a set flag afterwards means that the fill
 * or the test wrote something. Values are read back from the site's XML through General(), and
 * safety archives are found by listing the folder beside the site. The site stays open through a
 * test, so a setting left by one case still holds in the next unless that case names it again.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "sDVIniFile.h"
#include "zvPublicationFixture.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndPerformance {

namespace {

// The performance page of the publish frame on the fixture's site.
class PerformancePageTest : public zvtest::PublicationFixture {
protected:
  // The site (opened at the first call) with the given general settings ("" removes one),
  // the frame refilled from it and showing the performance page.
  TZvMainFrameEnd* Page(const QList<QPair<const char*, QString>>& general = {}) {
    if (!FOpen) OpenSite();
    FOpen = true;
    TXMLTag* tag = Site().SettingsArea("site.general");
    for (const auto& [key, value] : general) {
      // Removing the tag differs from storing "0": the page then falls back on its default, and
      // General() can show that nothing was written since.
      if (value.isEmpty()) tag->DeleteTag(key);
      else tag->WriteString(key, value);
    }
    // Must come after the writes above and before the fill below, or GetModified() could not tell
    // whether the fill itself changed the site.
    Site().SetModified(false);
    TZvMainFrameEnd* f = Frame();
    f->FSkipOnActivate = false;
    f->OnActivate(true, 0);
    f->OnSubMenuClick(zvtest::Ctl<QToolButton>(*f, "dvlPerformances"));
    // Only the messages of what the test does next count; the site stays open.
    TZvSite* site = &Site();
    // The site has to be set again after Reset(), which is why its pointer is fetched first. The
    // tests queue their button answers after Page() has returned.
    HeadlessAppServices().Reset();
    HeadlessAppServices().SetCurrentSite(site);
    return f;
  }
  QString General(const char* key) {
    const TXMLTag* t = Site().XMLData()->FindTag(QStringLiteral("site.general.") + key);
    return t ? t->AsString() : QStringLiteral("<none>");
  }
  // The safety archives beside the site's folder.
  QStringList Archives() const { return QDir(PathOf("sites")).entryList(QDir::Files, QDir::Name); }
  // GoogleTest makes a new fixture object for each test, so the site is opened once per test
  // however many cases call Page().
  bool FOpen = false;
};

// The badge goes once one picture option (WebP or progressive JPEG) and one font option (preload
// or swap) are on. With 1,0,0,0 the fonts have none and it stays; with 1,0,0,1 both groups have
// one and it hides.
TEST_F(PerformancePageTest, BadgeShowsUntilPicturesAndFontsBothHaveAnOption) {
  struct TCase {
    const char* webp;
    const char* progressive;
    const char* preload;
    const char* swap;
    bool shown;
  };
  const TCase cases[] = {
      {"0", "0", "0", "0", true},  {"1", "0", "0", "0", true},  {"0", "0", "0", "1", true},
      {"1", "0", "0", "1", false}, {"0", "1", "1", "0", false}, {"1", "1", "1", "1", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.webp) + c.progressive + c.preload + c.swap);
    TZvMainFrameEnd* f =
        Page({{"usewebp", c.webp}, {"jpeg.progressive", c.progressive}, {"usepreload", c.preload}, {"displayswap", c.swap}});
    // isHidden() looks at the label's own state. isVisible() would also be false when a parent
    // window is not shown, which would say nothing about the badge.
    EXPECT_EQ(!zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->isHidden(), c.shown);
    EXPECT_EQ(!zvtest::Ctl<QLabel>(*f, "dvlPerformanceAlert")->isHidden(), c.shown);
  }

  // WebP on, preload and swap off: ticking the swap hides the badge and stores the option.
  TZvMainFrameEnd* f = Page({{"usewebp", "1"}, {"jpeg.progressive", "0"}, {"usepreload", "0"}, {"displayswap", "0"}});
  ASSERT_FALSE(zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->isHidden());
  // setChecked() emits toggled but not clicked, and only when the state changes. The box therefore
  // has to start unticked, and the page has to listen to the change of state.
  zvtest::Ctl<QCheckBox>(*f, "chkUseDisplaySwap")->setChecked(true);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->isHidden());
  EXPECT_EQ(General("displayswap"), "1");
  EXPECT_TRUE(Site().GetModified());
  zvtest::Ctl<QCheckBox>(*f, "chkUseDisplaySwap")->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->isHidden());
  // The "!" is centred on its icon.
  const QRect icon = zvtest::Ctl<QLabel>(*f, "imgPerformanceAlert")->rect();
  const QRect mark = zvtest::Ctl<QLabel>(*f, "dvlPerformanceAlert")->geometry();
  // geometry() counts from the parent's corner and rect() from 0,0, so the comparison holds while
  // the mark lies inside the icon. The division drops a half: a 24 wide icon and a 9 wide mark
  // give 7.
  EXPECT_EQ(mark.left(), (icon.width() - mark.width()) / 2);
  EXPECT_EQ(mark.top(), (icon.height() - mark.height()) / 2);
}

// Full WebP counts only when usewebp and fullwebp are both "1". It then disables the progressive
// box and shows it unticked, though the stored "1" stays. The quality list is enabled only when
// progressive JPEG is on and full WebP does not count.
TEST_F(PerformancePageTest, ProgressiveJpegAndItsQualityFollowFullWebP) {
  struct TCase {
    const char* name;
    const char* webp;
    const char* full;
    const char* progressive;
    const char* quality;
    bool progressiveEnabled, progressiveChecked, qualityEnabled;
    QString qualityShown;
  };
  // A missing quality shows as 90%, while a stored value without an entry, such as 77, leaves the
  // list with no text instead of moving to a near one.
  const TCase cases[] = {
      {"progressive off", "0", "0", "0", "", true, false, false, "90%"},
      {"progressive on", "0", "0", "1", "40", true, true, true, "40%"},
      {"full WebP", "1", "1", "1", "40", false, false, false, "40%"},
      // Full WebP stored without WebP creation does not count.
      {"full WebP without WebP", "0", "1", "1", "40", true, true, true, "40%"},
      {"quality not in the list", "0", "0", "1", "77", true, true, true, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZvMainFrameEnd* f =
        Page({{"usewebp", c.webp}, {"fullwebp", c.full}, {"jpeg.progressive", c.progressive}, {"jpeg.quality", c.quality}});
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkUseProgressiveJPEG")->isEnabled(), c.progressiveEnabled);
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkUseProgressiveJPEG")->isChecked(), c.progressiveChecked);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->isEnabled(), c.qualityEnabled);
    EXPECT_EQ(zvtest::Ctl<QWidget>(*f, "fpJpeg")->isEnabled(), c.qualityEnabled);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->currentText(), c.qualityShown);
    EXPECT_FALSE(Site().GetModified()) << "the fill writes nothing";
  }

  // The user's choices go into the site.
  TZvMainFrameEnd* f = Page({{"usewebp", "0"}, {"fullwebp", "0"}, {"jpeg.progressive", "0"}, {"jpeg.quality", ""}});
  zvtest::Ctl<QCheckBox>(*f, "chkUseProgressiveJPEG")->setChecked(true);
  EXPECT_EQ(General("jpeg.progressive"), "1");
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->isEnabled());
  zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->setCurrentText("50%");
  // Choosing an entry in code does not emit activated, which Qt keeps for a choice by the user, so
  // the test emits it. The setting is stored without the percent sign.
  Q_EMIT zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")
      ->activated(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->currentIndex());
  EXPECT_EQ(General("jpeg.quality"), "50");
  // Steps of 2 from 98 down to 10 make (98 - 10) / 2 + 1 = 45 entries, so 40, 50 and 90 are in the
  // list and 77 is not.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->count(), 45);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->itemText(0), "98%");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->itemText(44), "10%");
}

TEST_F(PerformancePageTest, UntickingWebPUnticksFullWebP) {
  TZvMainFrameEnd* f = Page({{"usewebp", "1"}, {"fullwebp", "1"}});
  ASSERT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isChecked());
  ASSERT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isEnabled());
  // One untick has to write two settings: a fullwebp left at "1" would come back into force as
  // soon as WebP is ticked again.
  zvtest::Ctl<QCheckBox>(*f, "chkUseWebP")->setChecked(false);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isEnabled());
  EXPECT_EQ(General("usewebp"), "0");
  EXPECT_EQ(General("fullwebp"), "0");
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkUseProgressiveJPEG")->isEnabled());
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << HeadlessAppServices().Messages().join('\n').toStdString();

  // The main window's way to stop the WebP creation does the same through the frame.
  f = Page({{"usewebp", "1"}, {"fullwebp", "1"}});
  // Both settings were set to "1" again just before, since the first half of the test left them at
  // "0".
  f->UncheckUseWebP();
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkUseWebP")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isChecked());
  EXPECT_EQ(General("usewebp"), "0");
}

TEST_F(PerformancePageTest, WebPSwitchedOffInTheMakersOptionsDisablesFullWebP) {
  TZvMainFrameEnd* f = Page();
  // Written after the first Page() has opened the site and before the second one refills the
  // frame, so the page must take notice of an option changed while the site is open.
  ASSERT_TRUE(WriteIniString(DataDir() + "dovran14.ini", "General", "WebPActivated", "0"));
  f = Page({{"usewebp", "1"}, {"fullwebp", ""}});
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkUseWebP")->isChecked());
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isEnabled());
  // Even when the box gets checked, its handler does nothing.
  zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->setChecked(true);
  // A disabled box stops the mouse and the keyboard but not setChecked(), so the handler must
  // check the option itself. It has to end before the question and the archive, as the next two
  // checks show.
  EXPECT_EQ(General("fullwebp"), "<none>");
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(Archives().isEmpty());
}

// The stored number is 0 for none, 1 for native and 2 for script; a missing setting counts as
// native.
TEST_F(PerformancePageTest, LazyLoadingRadioButtons) {
  struct TCase {
    const char* stored;
    const char* checked;
  };
  const TCase cases[] = {{"", "rbtLazyLoadNative"}, {"0", "rbtLazyloadNone"}, {"1", "rbtLazyLoadNative"},
                         {"2", "rbtLazyLoadScript"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stored);
    TZvMainFrameEnd* f = Page({{"lazyload", c.stored}});
    // All three buttons are checked, so a second ticked one fails too. The names are compared with
    // their case, and rbtLazyloadNone has a small "l" where the others have a capital.
    for (QRadioButton* r :
         {zvtest::Ctl<QRadioButton>(*f, "rbtLazyloadNone"), zvtest::Ctl<QRadioButton>(*f, "rbtLazyLoadNative"),
          zvtest::Ctl<QRadioButton>(*f, "rbtLazyLoadScript")})
      EXPECT_EQ(r->isChecked(), r->objectName() == c.checked) << r->objectName().toStdString();
    // Holds for the missing setting too: native is shown but not stored.
    EXPECT_FALSE(Site().GetModified());
  }
  TZvMainFrameEnd* f = Page({{"lazyload", "1"}});
  // Ticking one button unticks another, whose toggled signal fires as well, so the stored value
  // must be that of the button now ticked. The order 2, 0, 1 makes each step a real change.
  zvtest::Ctl<QRadioButton>(*f, "rbtLazyLoadScript")->setChecked(true);
  EXPECT_EQ(General("lazyload"), "2");
  zvtest::Ctl<QRadioButton>(*f, "rbtLazyloadNone")->setChecked(true);
  EXPECT_EQ(General("lazyload"), "0");
  zvtest::Ctl<QRadioButton>(*f, "rbtLazyLoadNative")->setChecked(true);
  EXPECT_EQ(General("lazyload"), "1");
}

TEST_F(PerformancePageTest, SafetyArchiveNames) {
  TZvMainFrameEnd* f = Page();
  const QString folder = PathOf("sites");
  Site().SetName("My Site: 2024/25");
  // The colon and the blank after it both become "_", hence the two in a row before 2024.
  const QString first = folder + "/Backup-Before-WebP_My_Site__2024_25.zva";
  // Asking for a name creates no file: the second call, with a slash at the end of the folder,
  // gets the same name without a number.
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), first);
  EXPECT_EQ(f->MakeFullWebPBackupName(folder + "/"), first);
  WriteFile("sites/Backup-Before-WebP_My_Site__2024_25.zva", "x");
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), folder + "/Backup-Before-WebP_My_Site__2024_25(2).zva");
  WriteFile("sites/Backup-Before-WebP_My_Site__2024_25(2).zva", "x");
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), folder + "/Backup-Before-WebP_My_Site__2024_25(3).zva");

  // Every character a file name may not hold becomes "_".
  Site().SetName("a\"b'c*d+e/f:g;h<i=j>k?l[m\\n]o|p");
  // The name holds a real backslash followed by the letter n, not a line break, so only the
  // backslash is replaced and "m_n" remains.
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), folder + "/Backup-Before-WebP_a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p.zva");

  // The name is cut at 60 characters before the number is added.
  Site().SetName(QString(70, 'x'));
  // The prefix takes 19 of the 60 characters, which leaves 41 of the 70 x. The number and the
  // extension come on top of the 60.
  const QString cut = QString("Backup-Before-WebP_" + QString(70, 'x')).left(60);
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), folder + '/' + cut + ".zva");
  WriteFile("sites/" + cut + ".zva", "x");
  EXPECT_EQ(f->MakeFullWebPBackupName(folder), folder + '/' + cut + "(2).zva");

  // An empty result means that there is no folder to write the archive into.
  EXPECT_EQ(f->MakeFullWebPBackupName(PathOf("missing")), "");
  EXPECT_EQ(f->MakeFullWebPBackupName(""), "");
}

// Full WebP goes on only after a Yes and with no conversion running. In the second case the
// archive exists although the switch is refused, so a refusal does not mean that nothing was
// written.
TEST_F(PerformancePageTest, FullWebPNeedsTheQuestionTheArchiveAndNoRunningConversion) {
  struct TCase {
    const char* name;
    int answer;
    bool converting;
    bool archived;
    bool on;
    const char* lastMessage;
  };
  const TCase cases[] = {
      {"No", mbNo, false, false, false, "Do you want to continue?"},
      {"conversion still running", mbYes, true, true, false, "still in progress"},
      {"Yes", mbYes, false, true, true, "Your backup has been successfully created.<br><br>File name :"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TZvMainFrameEnd* f = Page({{"usewebp", "1"}, {"fullwebp", ""}, {"jpeg.progressive", "1"}});
    Site().SetName("Alpha");
    // Without this the archive left by the second case would make the third one write
    // "Backup-Before-WebP_Alpha(2).zva", and the check of the list below would fail.
    for (const QString& a : Archives()) QFile::remove(PathOf("sites/" + a));
    // The handler tells a running conversion by this picture of the main form being shown. It is
    // hidden again after the click so that the state does not reach the next case.
    Form().imgWebPConvert->setVisible(c.converting);
    // Queued before the tick, because the handler asks its question and does its work inside
    // setChecked().
    HeadlessAppServices().QueueButton(c.answer);
    zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->setChecked(true);
    Form().imgWebPConvert->hide();

    // After a refusal the box must be unticked again and the setting still missing, not stored as
    // "0".
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isChecked(), c.on);
    EXPECT_EQ(General("fullwebp"), c.on ? "1" : "<none>");
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(*f, "chkUseProgressiveJPEG")->isEnabled(), !c.on);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*f, "cbxJPEGQuality")->isEnabled(), !c.on);
    const QStringList messages = HeadlessAppServices().Messages();
    // Stops the test here when nothing was said, since last() must not be called on an empty list.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(c.lastMessage)) << messages.last().toStdString();
    if (!c.archived) {
      EXPECT_TRUE(Archives().isEmpty()) << Archives().join(',').toStdString();
      continue;
    }
    // One finished archive, nothing left over from writing it, and it unpacks.
    ASSERT_EQ(Archives(), QStringList{"Backup-Before-WebP_Alpha.zva"});
    const QString archive = PathOf("sites/Backup-Before-WebP_Alpha.zva");
    QString out;
    // With -t, unzip reads the entries and checks them without writing files; a damaged archive
    // gives an exit code other than 0.
    EXPECT_EQ(zvtest::RunTool("unzip", {"-t", archive}, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("site14.xml")) << out.toStdString();
    EXPECT_TRUE(out.contains("just before converting and replacing all images in WebP format")) << out.toStdString();
    if (c.on) {
      EXPECT_TRUE(messages.last().endsWith("<br><b>Backup-Before-WebP_Alpha.zva</b><br>Location :<br><b>" +
                                           PathOf("sites/") + "</b>"))
          << messages.last().toStdString();
    }
  }
}

// The safety archive never writes over what already lies beside the site: an archive of the
// same name and a half-written file of the next name stay as they were.
TEST_F(PerformancePageTest, FullWebPArchiveKeepsTheFilesBesideIt) {
  TZvMainFrameEnd* f = Page({{"usewebp", "1"}, {"fullwebp", ""}});
  Site().SetName("Alpha");
  WriteFile("sites/Backup-Before-WebP_Alpha.zva", "old archive");
  WriteFile("sites/Backup-Before-WebP_Alpha(2).zva.part", "someone's file");
  HeadlessAppServices().QueueButton(mbYes);
  zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->setChecked(true);

  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(*f, "chkFullWebP")->isChecked());
  EXPECT_EQ(ReadFile("sites/Backup-Before-WebP_Alpha.zva"), "old archive");
  EXPECT_EQ(ReadFile("sites/Backup-Before-WebP_Alpha(2).zva.part"), "someone's file");
  ASSERT_TRUE(Archives().contains("Backup-Before-WebP_Alpha(2).zva")) << Archives().join(',').toStdString();
  // The old archive, the foreign .part file and the new archive make three. A fourth would be a
  // temporary file left over from the writing.
  EXPECT_EQ(Archives().size(), 3) << Archives().join(',').toStdString();
  QString out;
  EXPECT_EQ(zvtest::RunTool("unzip", {"-t", PathOf("sites/Backup-Before-WebP_Alpha(2).zva")}, &out), 0) << out.toStdString();
}

} // namespace

} // namespace test_fzvMainFrameEndPerformance
