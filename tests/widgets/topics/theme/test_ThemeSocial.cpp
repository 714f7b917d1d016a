// The social buttons of the theme pages: the custom links' names, order and deletion, the
// icon check that clears a network the button set has no icon for, and which changes
// regenerate the share box of the preview.
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include "uzvShareLinks.h"
#include "zvThemeFrameFixture.h"

namespace test_ThemeSocial {

namespace {

// Drives the social controls through the frame and compares three results of a change: the values
// in the site's XML, the state of the widgets and the scripts that FView recorded. SetUp puts the
// share box back to its defaults and empties the records, so a test sees only what its own actions
// caused.
class ThemeSocial : public zvtest::ThemeFrameTest {
protected:
  void SetUp() override {
    ThemeFrameTest::SetUp();
    // Must come before LoadThemeTabs, which fills the boxes from the site: with the element gone
    // they show their defaults, such as email on and Instagram off.
    FSite->XMLData()->DeleteTag("site.themedata.sharebox");
    Tabs().LoadThemeTabs();
    // Forgets the messages shown so far (and the open site, given back).
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    FView.Scripts.clear();
  }
  // A network's box and account edit on the expert page ("chkSLFacebook", "edtSLFacebook").
  static QString Control(const char* net) {
    // The index goes into the table unchecked, so net must be a name that ShareNetworkIndex knows.
    return QLatin1String(ShareNetworks()[size_t(ShareNetworkIndex(net))].Control);
  }
  QCheckBox* Box(const char* net) const { return TabCtl<QCheckBox>("chkSL" + Control(net)); }
  QLineEdit* Edit(const char* net) const { return TabCtl<QLineEdit>("edtSL" + Control(net)); }
  // Reads the names from the site and not from the list widget, so that a test can tell a change
  // that reached only one of them.
  QStringList LinkNames() {
    QStringList names;
    for (TXMLTag* link : CustomLinks(*FSite)) names << link->ReadString("name");
    return names;
  }
  // Scripts pile up in FView, so a test that has already caused a regeneration must clear them
  // before asking again.
  bool Regenerated() const { return FView.Scripts.join('\n').contains("#sharebox"); }
};

TEST_F(ThemeSocial, CustomLinksAreNamedByTheirCountAndKeepTheListsOrder) {
  QListWidget* list = TabCtl<QListWidget>("lbxSLCustList");
  // The numbers in the names below count from an empty list, so the test stops here if it has
  // entries.
  ASSERT_EQ(list->count(), 0);
  EXPECT_TRUE(TabCtl<QGroupBox>("gbxSLCustProps")->isHidden());
  Tabs().imgSLCustAddClick();
  EXPECT_EQ(LinkNames(), QStringList{"Custom 1"});
  EXPECT_EQ(list->currentItem()->text(), "Custom 1");
  EXPECT_EQ(TabCtl<QLineEdit>("edtSLCustName")->text(), "Custom 1");
  EXPECT_FALSE(TabCtl<QGroupBox>("gbxSLCustProps")->isHidden());
  EXPECT_TRUE(Regenerated());
  Tabs().imgSLCustDelClick();
  EXPECT_TRUE(LinkNames().isEmpty());
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(TabCtl<QToolButton>("imgSLCustDel")->isHidden());
  Tabs().imgSLCustAddClick();
  Tabs().imgSLCustAddClick();
  // The deletion brought the count back to 0, so numbering starts again: no links gives "Custom
  // 1", one link gives "Custom 2".
  EXPECT_EQ(LinkNames(), (QStringList{"Custom 1", "Custom 2"}));

  // Renaming writes the element and the list; moving exchanges both, the ends stay.
  TabCtl<QLineEdit>("edtSLCustName")->setText("Mastodon");
  // The link added last is the selected one, so the new name lands on row 1.
  Tabs().edtSLCustNameChange();
  EXPECT_EQ(list->item(1)->text(), "Mastodon");
  // "Mastodon" is already last, so moving it down must leave the order alone.
  Tabs().imgSLCustMoveDownClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Custom 1", "Mastodon"}));
  Tabs().imgSLCustMoveUpClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Mastodon", "Custom 1"}));
  EXPECT_EQ(list->item(0)->text(), "Mastodon");
  // The selection follows the moved link, which is why the next move up acts on the first row and
  // changes nothing.
  EXPECT_EQ(list->currentRow(), 0);
  Tabs().imgSLCustMoveUpClick();
  EXPECT_EQ(LinkNames(), (QStringList{"Mastodon", "Custom 1"}));
  // Deleting the first selects the new first.
  Tabs().imgSLCustDelClick();
  EXPECT_EQ(LinkNames(), QStringList{"Custom 1"});
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_TRUE(FSite->FModified);
}

TEST_F(ThemeSocial, NetworkWithoutItsIconIsClearedWithOneMessage) {
  // Both folders are emptied of the picture, as either could supply it.
  for (const QString& dir : {Theme().ThemeDirData(), Theme().WorkDir()}) QFile::remove(dir + "zv-share-linkedin.png");
  Box("linkedin")->setChecked(true);
  // The check runs inside setChecked, so the box is already cleared again when the call returns.
  EXPECT_FALSE(Box("linkedin")->isChecked());
  // Clearing the box is a second change of it and must not bring a second message. The test stops
  // on another count because the next line reads the first message.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("LinkedIn")) << HeadlessAppServices().Messages()[0].toStdString();
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "0");
  // With its icon it stays.
  QFile icon(Theme().WorkDir() + "zv-share-linkedin.png");
  // Opening for writing creates an empty file, and that is enough: the check accepts it without
  // any picture data.
  ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
  icon.close();
  Box("linkedin")->setChecked(true);
  EXPECT_TRUE(Box("linkedin")->isChecked());
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "1");
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(ThemeSocial, AccountsAreWrittenWithoutRegeneratingTheShareBox) {
  Edit("facebook")->setText("bakery.page");
  // Setting the text does not emit textEdited as typing does, so the handler is called here with
  // the edit as its sender.
  Tabs().chkSLChange(Edit("facebook"));
  EXPECT_EQ(SiteValue("site.themedata.sharebox.facebook.account"), "bakery.page");
  // All seven are written, with the defaults of the boxes.
  EXPECT_EQ(SiteValue("site.themedata.sharebox.instagram.enabled"), "0");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.email.enabled"), "1");
  EXPECT_FALSE(Regenerated());
  // A box signals only when its state changes, so this step relies on Twitter being ticked by
  // default.
  Box("twitter")->setChecked(false);
  EXPECT_EQ(SiteValue("site.themedata.sharebox.twitter.enabled"), "0");
  EXPECT_TRUE(Regenerated());
}

TEST_F(ThemeSocial, QuickFacebookKeepsTheOtherNetworksAndTheAnimation) {
  TXMLTag* box = FSite->XMLData()->FindTag("site.themedata.sharebox", true);
  // Both values are the opposite of the defaults, so a quick page that wrote defaults for the
  // networks it leaves alone would be noticed.
  box->WriteBool("linkedin.enabled", true);
  box->WriteBool("email.enabled", false);
  Theme().SetSharedLinks(TZvShareLinks{}, "tilt-l");
  // Brings the stored values into the controls. Without it they would still hold the defaults
  // loaded in SetUp.
  Tabs().LoadThemeTabs();
  FView.Scripts.clear();
  TabCtl<QCheckBox>("chkSLFacebookQ")->setChecked(false);
  EXPECT_EQ(SiteValue("site.themedata.sharebox.facebook.enabled"), "0");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.linkedin.enabled"), "1");
  EXPECT_EQ(SiteValue("site.themedata.sharebox.email.enabled"), "0");
  EXPECT_EQ(Theme().GetShareLinksAnim(), "tilt-l");
  EXPECT_TRUE(Regenerated());
  // Typing the account regenerates nothing.
  FView.Scripts.clear();
  TabCtl<QLineEdit>("edtSLTwitterQ")->setText("@bakery");
  Tabs().chkSLChangeQ(TabCtl<QLineEdit>("edtSLTwitterQ"));
  EXPECT_EQ(SiteValue("site.themedata.sharebox.twitter.account"), "@bakery");
  EXPECT_FALSE(Regenerated());
}

TEST_F(ThemeSocial, PresetBoxesAreLoadedSavedAndChooseTheSetsIcons) {
  // Each network's box and account edit, by name: loaded from the site, saved to it.
  const struct {
    const char* net;
    const char* box;
    const char* edit;
  } cases[] = {{"facebook", "chkSLFacebook", "edtSLFacebook"},
               {"twitter", "chkSLTwitter", "edtSLTwitter"},
               {"email", "chkSLEmail", "edtSLEmail"},
               {"linkedin", "chkSLLinkedIn", "edtSLLinkedIn"},
               {"pinterest", "chkSLPinterest", "edtSLPinterest"},
               {"youtube", "chkSLYoutube", "edtSLYoutube"},
               {"instagram", "chkSLInstagram", "edtSLInstagram"}};
  // Every network's icon is in the theme, so none is cleared.
  for (const auto& c : cases) {
    QFile icon(Theme().WorkDir() + "zv-share-" + c.net + ".png");
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
  }
  TXMLTag* sharebox = FSite->XMLData()->FindTag("site.themedata.sharebox", true);
  for (const auto& c : cases) {
    // Only YouTube is on. Email gets an explicit false, which must win over its default of on.
    sharebox->WriteBool(QString::fromLatin1(c.net) + ".enabled", QByteArray(c.net) == "youtube");
    sharebox->WriteString(QString::fromLatin1(c.net) + ".account", QStringLiteral("me@") + c.net);
  }
  Tabs().LoadThemeTabs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.net);
    // Looked up by the literal names and not through Box() and Edit(), so that a wrong name in the
    // program's own network table cannot hide itself.
    auto* box = FFrame->findChild<QCheckBox*>(QString::fromLatin1(c.box));
    auto* edit = FFrame->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
    ASSERT_TRUE(box && edit);
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->isChecked(), QByteArray(c.net) == "youtube");
    EXPECT_EQ(edit->text(), QStringLiteral("me@") + c.net);
    // Flips each box away from its loaded state, so YouTube goes off and the other six go on.
    box->setChecked(!box->isChecked());
    EXPECT_EQ(SiteValue(QByteArray("site.themedata.sharebox." + QByteArray(c.net) + ".enabled").constData()),
              box->isChecked() ? "1" : "0");
    edit->setText(QStringLiteral("@") + c.net);
    // Emitted by hand, since setText does not do it. Unlike a direct call of the handler, this
    // also proves that the edit is connected.
    Q_EMIT edit->textEdited(edit->text());
    EXPECT_EQ(SiteValue(QByteArray("site.themedata.sharebox." + QByteArray(c.net) + ".account").constData()),
              QStringLiteral("@") + c.net);
  }
  // The set list shows the icons of the ticked networks only, in its order.
  for (const auto& c : cases) Box(c.net)->setChecked(QByteArray(c.net) == "youtube" || QByteArray(c.net) == "facebook");
  // RSS is not one of the seven networks but has its own box, and it would add its icon to the
  // list.
  TabCtl<QCheckBox>("chkSLRSS")->setChecked(false);
  const auto names = [](const QStringList& files) {
    QStringList out;
    for (const QString& f : files) out << QFileInfo(f).fileName();
    return out;
  };
  ASSERT_GE(TabCtl<QComboBox>("cbxSLSet")->count(), 1);
  const QString set = TabCtl<QComboBox>("cbxSLSet")->itemText(0);
  // The order is that of the set and not of the table above: email stands before YouTube there,
  // yet its icon follows YouTube's in the next check.
  EXPECT_EQ(names(Tabs().SharePresetIcons(set)), (QStringList{"zv-share-facebook.png", "zv-share-youtube.png"}));
  Box("email")->setChecked(true);
  TabCtl<QCheckBox>("chkSLRSS")->setChecked(true);
  EXPECT_EQ(names(Tabs().SharePresetIcons(set)),
            (QStringList{"zv-share-facebook.png", "zv-share-youtube.png", "zv-share-mail.png", "zv-share-rss.png"}));
  for (const auto& c : cases) Box(c.net)->setChecked(false);
  TabCtl<QCheckBox>("chkSLRSS")->setChecked(false);
  EXPECT_TRUE(Tabs().SharePresetIcons(set).isEmpty());
}

} // namespace

} // namespace test_ThemeSocial
