// "<head> section and other Meta tags", offscreen on the fixture site: AI tags of an item of a
// plain page, Open Graph left unchecked, an author deleted then Cancel, the date format, the
// reading time, the head code cleaning and the pages written only when shown.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include "fzvDialogMetaProps.h"
#include "sDVXML.h"
#include "uzvCodeEditors.h"
#include "uzvMediaLib.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvFrameControls.h"
#include "topics/zvTopicsSiteFixture.h"

namespace test_MetaProps {

namespace {

using MetaProps = zvtest::TopicsSiteTest;
using zvtest::Ctl;

// The user chooses an entry of the Open Graph picture list.
void ChooseOGPicture(TZvDialogMetaProps& dlg, int entry) {
  auto* box = Ctl<QComboBox>(dlg, "cbxOGimg");
  box->setCurrentIndex(entry);
  // Setting the index alone does not emit activated, and the dialog acts on a user's choice, so
  // the signal is sent by hand after the index is in place.
  Q_EMIT box->activated(entry);
}

TEST_F(MetaProps, AnItemOfAPlainPageEditsTheTopicsAITags) {
  OpenFixtureSite(false);
  TZvTopic* page = Topic("home");
  page->SetAIDescription("topic description");
  // An item inside an ordinary page, given to the dialog as its third argument. With a null item
  // the dialog edits the topic as a whole.
  TXMLTag* item = page->XMLData()->FindTag("data.items", true)->AddChild("item");
  TZvDialogMetaProps dlg(nullptr, page, item);
  // The text comes from the topic although the dialog was opened for the item.
  EXPECT_EQ(Ctl<QLineEdit>(dlg, "edtAiDescription")->text(), "topic description");
  EXPECT_TRUE(Ctl<QCheckBox>(dlg, "chkUseParentCustomHead")->isHidden());
  Ctl<QLineEdit>(dlg, "edtAiDescription")->setText("new description");
  Ctl<QPlainTextEdit>(dlg, "mmoAiKeywords")->setPlainText("one\ntwo");
  Ctl<QPushButton>(dlg, "btnOK")->click();
  // OK writes back to the same place it was read from: the topic gets the new description and
  // keywords, one keyword per line of the field.
  EXPECT_EQ(page->GetAIDescription(), "new description");
  EXPECT_TRUE(page->GetAIKeywords().contains("one"));
  EXPECT_FALSE(item->FindTag("itemmeta.tags")) << "the item keeps no AI tags of its own";
}

TEST_F(MetaProps, UncheckedOpenGraphStoresOnlyTheFlag) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseOGMeta(true);
  t->SetOGTitle("Stored title");
  t->SetOGDesc("Stored description");
  // The value "firstimg" stands for an entry of the picture list itself, the one at index 2, and
  // is not the uid of a picture.
  t->SetOGImg("firstimg");
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxOGimg")->currentIndex(), 2);
  // The title and the picture are changed before the box is unchecked, so there is something that
  // OK could wrongly write over the stored values.
  Ctl<QLineEdit>(dlg, "edtOGTitle")->setText("Other title");
  ChooseOGPicture(dlg, 0);
  Ctl<QCheckBox>(dlg, "chkUseOG")->setChecked(false);
  EXPECT_FALSE(Ctl<QLineEdit>(dlg, "edtOGTitle")->isEnabled());
  Ctl<QPushButton>(dlg, "btnOK")->click();
  EXPECT_FALSE(t->GetUseOGMeta());
  // Only the flag changed. Title, description and picture keep their old values, so a user who
  // checks the box again later finds the earlier texts.
  EXPECT_EQ(t->GetOGTitle(), "Stored title");
  EXPECT_EQ(t->GetOGDesc(), "Stored description");
  EXPECT_EQ(t->GetOGImg(), "firstimg");
}

TEST_F(MetaProps, ADeletedAuthorStaysDeletedAfterCancel) {
  TZvSite& site = OpenFixtureSite(false);
  site.AddAuthor("Ann", QString(), "rounded");
  site.AddAuthor("Bea", QString(), "square");
  TZvTopic* t = Topic("home");
  t->SetUseAuthor(true);
  t->SetAuthorName("Ann");
  {
    TZvDialogMetaProps dlg(nullptr, t, nullptr);
    Ctl<QCheckBox>(dlg, "chkUseAuthor")->setChecked(true);
    // The author was known to the site, so the name is preselected and can be deleted.
    EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxAuthorName")->currentText(), "Ann");
    EXPECT_TRUE(Ctl<QPushButton>(dlg, "btnDeleteAuthor")->isEnabled());
    Ctl<QPushButton>(dlg, "btnDeleteAuthor")->click();
    // The deletion acts on the site's list at once, outside OK and Cancel, and this flag tells the
    // caller that the list has changed.
    EXPECT_TRUE(dlg.AuthorListModified());
    // Only Bea is left to choose from.
    EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxAuthorName")->count(), 1);
    EXPECT_FALSE(Ctl<QPushButton>(dlg, "btnDeleteAuthor")->isEnabled());
    Ctl<QPushButton>(dlg, "btnCancel")->click();
  }
  EXPECT_FALSE(site.AuthorExists("Ann"));
  EXPECT_TRUE(site.AuthorExists("Bea"));
  // The topic's own author name is written by OK alone, so it still says Ann although the site no
  // longer knows her.
  EXPECT_EQ(t->GetAuthorName(), "Ann");
}

TEST_F(MetaProps, ChoosingAKnownAuthorTakesItsShape) {
  TZvSite& site = OpenFixtureSite(false);
  site.AddAuthor("Bea", QString(), "square");
  TZvDialogMetaProps dlg(nullptr, Topic("home"), nullptr);
  Ctl<QCheckBox>(dlg, "chkUseAuthor")->setChecked(true);
  Ctl<QComboBox>(dlg, "cbxAuthorName")->setCurrentText("Bea");
  // Picking a name the site knows brings the picture shape stored with it, here "square".
  EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxAuthorImgStyle")->currentData().toString(), "square");
  EXPECT_TRUE(Ctl<QPushButton>(dlg, "btnDeleteAuthor")->isEnabled());
  // A name outside the list can be entered, because setCurrentText on an editable combo box simply
  // sets the text.
  Ctl<QComboBox>(dlg, "cbxAuthorName")->setCurrentText("Nobody");
  // An unknown name falls back to the shape "circle" instead of keeping Bea's, and there is no
  // author to delete.
  EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxAuthorImgStyle")->currentData().toString(), "circle");
  EXPECT_FALSE(Ctl<QPushButton>(dlg, "btnDeleteAuthor")->isEnabled());
  EXPECT_TRUE(Ctl<QPushButton>(dlg, "btnDeleteAuthorPicture")->isHidden());
}

TEST_F(MetaProps, DateFormatAndReadingTime) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseDate(true);
  t->SetDate("2024-03-05");
  t->SetDateFormat("m");
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  EXPECT_EQ(Ctl<QDateEdit>(dlg, "dtpDate")->date(), QDate(2024, 3, 5));
  // Asserted, because the next line uses the item and would crash on a null pointer.
  ASSERT_TRUE(Ctl<QListWidget>(dlg, "lbxDateFormat")->currentItem());
  EXPECT_EQ(Ctl<QListWidget>(dlg, "lbxDateFormat")->currentItem()->data(Qt::UserRole).toString(), "m");
  // No minutes are stored in the topic, so the box starts unchecked and the number field is
  // disabled with it.
  EXPECT_FALSE(Ctl<QCheckBox>(dlg, "chkReadingTime")->isChecked());
  EXPECT_FALSE(Ctl<QSpinBox>(dlg, "edtReadingMin")->isEnabled());
  Ctl<QCheckBox>(dlg, "chkReadingTime")->setChecked(true);
  Ctl<QSpinBox>(dlg, "edtReadingMin")->setValue(7);
  Ctl<QDateEdit>(dlg, "dtpDate")->setDate(QDate(2025, 1, 2));
  Ctl<QPushButton>(dlg, "btnOK")->click();
  // The number is stored as text, without a unit.
  EXPECT_EQ(t->GetReadingMinutes(), "7");
  // The date is stored as year-month-day, whatever display format is chosen beside it.
  EXPECT_EQ(t->GetDate(), "2025-01-02");
  EXPECT_EQ(t->GetDateFormat(), "m");
}

TEST_F(MetaProps, HiddenPagesAreNotWritten) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseDate(true);
  t->SetDate("2024-03-05");
  t->SetReadingMinutes("4");
  t->SetCustomHEAD("<meta name=\"a\">");
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  // The controls of the other pages still exist and can be changed in code; what counts is that OK
  // skips the pages that are not shown.
  dlg.ShowOnlyPages({TZvMetaPage::OpenGraph});
  Ctl<QDateEdit>(dlg, "dtpDate")->setDate(QDate(2025, 1, 2));
  Ctl<QCheckBox>(dlg, "chkReadingTime")->setChecked(false);
  Ctl<QPlainTextEdit>(dlg, "synSiteCustomHead")->setPlainText("changed");
  Ctl<QPushButton>(dlg, "btnOK")->click();
  // All three edits above were made on hidden pages, so date, reading time and head code keep
  // their stored values.
  EXPECT_EQ(t->GetDate(), "2024-03-05");
  EXPECT_EQ(t->GetReadingMinutes(), "4");
  EXPECT_EQ(t->GetCustomHEAD(), "<meta name=\"a\">");
  // Nothing that was written touches the page's display, so the caller need not load it again.
  EXPECT_FALSE(dlg.ReloadPageNeeded());
}

TEST_F(MetaProps, HeadCodeLosesThePageTagsAndAlbumsSayPictures) {
  OpenFixtureSite(false);
  TZvTopic* album = Topic("pics");
  TZvDialogMetaProps dlg(nullptr, album, nullptr);
  // For an album the head code can also be passed on to its picture pages, so the box is offered
  // here, while an ordinary page below does not get it.
  EXPECT_FALSE(Ctl<QCheckBox>(dlg, "chkUseParentCustomHead")->isHidden());
  EXPECT_TRUE(Ctl<QCheckBox>(dlg, "chkUseParentCustomHead")->text().contains("picture pages"));
  EXPECT_TRUE(dlg.windowTitle().contains("( Pictures )"));
  // The tags are written in mixed case and the body tag carries an attribute, so the cleaning has
  // to ignore case and match whole tags rather than fixed strings.
  Ctl<QPlainTextEdit>(dlg, "synSiteCustomHead")
      ->setPlainText("<HTML><Head><meta name=\"x\"></HEAD><body class=\"b\"></Body></html>");
  Ctl<QPushButton>(dlg, "btnOK")->click();
  // Trimmed, since blanks or line breaks around the remaining code do not matter.
  EXPECT_EQ(album->GetCustomHEAD().trimmed(), "<meta name=\"x\">");
  TZvDialogMetaProps pageDlg(nullptr, Topic("home"), nullptr);
  EXPECT_TRUE(Ctl<QCheckBox>(pageDlg, "chkUseParentCustomHead")->isHidden());
}

TEST_F(MetaProps, HeadCodeIsEditedInTheProgramsCodeEditor) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetCustomHEAD("<meta name=\"a\">");
  // The program's code editor, here a plain editor standing in for it.
  QPlainTextEdit* standIn = nullptr;
  // The factory receives the dialog's plain text field, puts an editor in its place in the layout
  // and returns a link with functions to read and write the text. After that the dialog should
  // reach the text through the link alone.
  SetCodeEditorFactory([&standIn](QObject*, QPlainTextEdit* memo) {
    auto* editor = new QPlainTextEdit(memo->parentWidget());
    memo->parentWidget()->layout()->replaceWidget(memo, editor);
    memo->hide();
    standIn = editor;
    TZvCodeEditorLink link;
    link.Editor = editor;
    // The editor is captured by value, because these functions are called long after the factory
    // has returned and its local variables are gone.
    link.Text = [editor] {
      return editor->toPlainText();
    };
    link.SetText = [editor](const QString& text) {
      editor->setPlainText(text);
    };
    return link;
  });
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  // The factory is set for the whole program. It is needed only while the dialog is built and is
  // removed here so that later dialogs and tests get the plain field.
  SetCodeEditorFactory(nullptr);
  ASSERT_TRUE(standIn);
  // The original field still exists under its name but is hidden; text typed there would be out of
  // the user's sight.
  EXPECT_TRUE(Ctl<QPlainTextEdit>(dlg, "synSiteCustomHead")->isHidden());
  // The stored code reached the editor through the SetText function of the link.
  EXPECT_EQ(standIn->toPlainText(), "<meta name=\"a\">");
  standIn->setPlainText("<head><meta name=\"b\"></head>");
  Ctl<QPushButton>(dlg, "btnOK")->click();
  // OK read the text back from the editor, and the head tags were removed just as they are with
  // the plain field.
  EXPECT_EQ(t->GetCustomHEAD().trimmed(), "<meta name=\"b\">");
}

TEST_F(MetaProps, HelpOpensThePageOfThePagesShown) {
  OpenFixtureSite(false);
  TZvDialogMetaProps all(nullptr, Topic("home"), nullptr);
  ASSERT_TRUE(Ctl<QPushButton>(all, "btnHelp"));
  EXPECT_FALSE(Ctl<QPushButton>(all, "btnHelp")->isHidden());
  EXPECT_EQ(Ctl<QPushButton>(all, "btnHelp")->text(), "Help");
  EXPECT_EQ(all.HelpLink(), 97); // the author and date help
  TZvDialogMetaProps og(nullptr, Topic("home"), nullptr);
  // The help page follows the pages on display, so the link is asked for after the choice of pages
  // has been made.
  og.ShowOnlyPages({TZvMetaPage::OpenGraph});
  EXPECT_EQ(og.HelpLink(), 17); // the meta tags help
}

TEST_F(MetaProps, CtrlTakesThePicturesFromTheMediaLibrary) {
  // Comes before the site is opened, since the assertion below expects the site to have a media
  // library from the start.
  RegisterMediaLib();
  TZvSite& site = OpenFixtureSite(false);
  ASSERT_TRUE(site.MediaLib());
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(QColor(QStringLiteral("#aa3300")));
  const QString file = PathOf("pictures/face.jpg");
  // QImage::save does not create folders, so the folder must exist first.
  QDir().mkpath(QFileInfo(file).absolutePath());
  ASSERT_TRUE(image.save(file, "JPEG"));
  const QString uid = site.MediaLib()->AddMedia(file, QString(), QString(), QString(), QString(), 0);
  ASSERT_FALSE(uid.isEmpty());
  TZvTopic* t = Topic("home");
  t->SetUseOGMeta(true);
  // The held Ctrl key is simulated through the services, where it stays set until it is cleared
  // after the dialog.
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  {
    TZvDialogMetaProps dlg(nullptr, t, nullptr);
    int browsed = 0;
    dlg.SetPictureFileChooser([&](QWidget*) {
      // Counts the calls of the ordinary file dialog, which must not be used at all while Ctrl is
      // held.
      ++browsed;
      return QString();
    });
    // An empty library: the message, and the choice goes back.
    const qsizetype messages = HeadlessAppServices().Messages().size();
    // The chooser answers either with a uid or with the word "empty", which the dialog reads as a
    // library without pictures.
    dlg.SetMediaPictureChooser([](QWidget*) { return QStringLiteral("empty"); });
    ChooseOGPicture(dlg, 3);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), messages + 1);
    EXPECT_EQ(HeadlessAppServices().Messages().last(), "No picture");
    // Entry 3 was set by the user's choice, but without a picture behind it the dialog must go
    // back, or OK would store a choice that has no picture.
    EXPECT_NE(Ctl<QComboBox>(dlg, "cbxOGimg")->currentIndex(), 3);
    // A picture of the library for the Open Graph tags and for the author.
    dlg.SetMediaPictureChooser([&](QWidget*) { return uid; });
    ChooseOGPicture(dlg, 3);
    EXPECT_EQ(Ctl<QComboBox>(dlg, "cbxOGimg")->currentIndex(), 3);
    // The library's picture is shown (its uid is what OK stores, below).
    EXPECT_FALSE(Ctl<QLabel>(dlg, "imgOGImgPreview")->pixmap().isNull());
    EXPECT_FALSE(Ctl<QPushButton>(dlg, "btnOGOpenImg")->isHidden());
    Ctl<QCheckBox>(dlg, "chkUseAuthor")->setChecked(true);
    // Ann is not in the site's author list, so the picture shown for her can only come from the
    // button clicked next.
    Ctl<QComboBox>(dlg, "cbxAuthorName")->setCurrentText("Ann");
    Ctl<QPushButton>(dlg, "btnAddAuthorPicture")->click();
    EXPECT_FALSE(Ctl<QLabel>(dlg, "imgAuthorImgPreview")->pixmap().isNull());
    EXPECT_FALSE(Ctl<QPushButton>(dlg, "btnDeleteAuthorPicture")->isHidden());
    EXPECT_EQ(browsed, 0); // no file dialog with Ctrl held
    Ctl<QPushButton>(dlg, "btnOK")->click();
  }
  // Reset, because the services would otherwise report Ctrl as held to whatever asks next.
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  // The library's picture is stored by its uid, not added again.
  EXPECT_EQ(t->GetOGImg(), uid);
  EXPECT_EQ(t->GetAuthorPicture(), uid);
  // Takes back the registration made at the start, so that sites opened by later tests do not get
  // a media library from it.
  SetSiteMediaLibFactory({});
}

} // namespace

} // namespace test_MetaProps
