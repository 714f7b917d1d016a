// "<head> section and other Meta tags", offscreen on the fixture site: AI tags of an item of a
// plain page, Open Graph left unchecked, an author deleted then Cancel, the date format, the
// reading time, the head code cleaning and the pages written only when shown.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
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
#include "topics/zvTopicsSiteFixture.h"

namespace test_MetaProps {

namespace {

using MetaProps = zvtest::TopicsSiteTest;

TEST_F(MetaProps, AnItemOfAPlainPageEditsTheTopicsAITags) {
  OpenFixtureSite(false);
  TZvTopic* page = Topic("home");
  page->SetAIDescription("topic description");
  TXMLTag* item = page->XMLData()->FindTag("data.items", true)->AddChild("item");
  TZvDialogMetaProps dlg(nullptr, page, item);
  EXPECT_EQ(dlg.edtAiDescription->text(), "topic description");
  EXPECT_TRUE(dlg.chkUseParentCustomHead->isHidden());
  dlg.edtAiDescription->setText("new description");
  dlg.mmoAiKeywords->setPlainText("one\ntwo");
  dlg.btnOK->click();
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
  t->SetOGImg("firstimg");
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  EXPECT_EQ(dlg.cbxOGimg->currentIndex(), 2);
  dlg.edtOGTitle->setText("Other title");
  dlg.cbxOGimg->setCurrentIndex(0);
  dlg.cbxOGimgChange(true);
  dlg.chkUseOG->setChecked(false);
  EXPECT_FALSE(dlg.edtOGTitle->isEnabled());
  dlg.btnOK->click();
  EXPECT_FALSE(t->GetUseOGMeta());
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
    dlg.chkUseAuthor->setChecked(true);
    EXPECT_EQ(dlg.cbxAuthorName->currentText(), "Ann");
    EXPECT_TRUE(dlg.btnDeleteAuthor->isEnabled());
    dlg.btnDeleteAuthorClick();
    EXPECT_TRUE(dlg.FAuthorListModified);
    EXPECT_EQ(dlg.cbxAuthorName->count(), 1);
    EXPECT_FALSE(dlg.btnDeleteAuthor->isEnabled());
    dlg.btnCancel->click();
  }
  EXPECT_FALSE(site.AuthorExists("Ann"));
  EXPECT_TRUE(site.AuthorExists("Bea"));
  EXPECT_EQ(t->GetAuthorName(), "Ann");
}

TEST_F(MetaProps, ChoosingAKnownAuthorTakesItsShape) {
  TZvSite& site = OpenFixtureSite(false);
  site.AddAuthor("Bea", QString(), "square");
  TZvDialogMetaProps dlg(nullptr, Topic("home"), nullptr);
  dlg.chkUseAuthor->setChecked(true);
  dlg.cbxAuthorName->setCurrentText("Bea");
  EXPECT_EQ(dlg.cbxAuthorImgStyle->currentData().toString(), "square");
  EXPECT_TRUE(dlg.btnDeleteAuthor->isEnabled());
  dlg.cbxAuthorName->setCurrentText("Nobody");
  EXPECT_EQ(dlg.cbxAuthorImgStyle->currentData().toString(), "circle");
  EXPECT_FALSE(dlg.btnDeleteAuthor->isEnabled());
  EXPECT_TRUE(dlg.btnDeleteAuthorPicture->isHidden());
}

TEST_F(MetaProps, DateFormatAndReadingTime) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetUseDate(true);
  t->SetDate("2024-03-05");
  t->SetDateFormat("m");
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  EXPECT_EQ(dlg.dtpDate->date(), QDate(2024, 3, 5));
  ASSERT_TRUE(dlg.lbxDateFormat->currentItem());
  EXPECT_EQ(dlg.lbxDateFormat->currentItem()->data(Qt::UserRole).toString(), "m");
  EXPECT_FALSE(dlg.chkReadingTime->isChecked());
  EXPECT_FALSE(dlg.edtReadingMin->isEnabled());
  dlg.chkReadingTime->setChecked(true);
  dlg.edtReadingMin->setValue(7);
  dlg.dtpDate->setDate(QDate(2025, 1, 2));
  dlg.btnOK->click();
  EXPECT_EQ(t->GetReadingMinutes(), "7");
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
  dlg.ShowOnlyPages({dlg.tabOG});
  dlg.dtpDate->setDate(QDate(2025, 1, 2));
  dlg.chkReadingTime->setChecked(false);
  dlg.synSiteCustomHead->setPlainText("changed");
  dlg.btnOK->click();
  EXPECT_EQ(t->GetDate(), "2024-03-05");
  EXPECT_EQ(t->GetReadingMinutes(), "4");
  EXPECT_EQ(t->GetCustomHEAD(), "<meta name=\"a\">");
  EXPECT_FALSE(dlg.FReloadPageNeeded);
}

TEST_F(MetaProps, HeadCodeLosesThePageTagsAndAlbumsSayPictures) {
  OpenFixtureSite(false);
  TZvTopic* album = Topic("pics");
  TZvDialogMetaProps dlg(nullptr, album, nullptr);
  EXPECT_FALSE(dlg.chkUseParentCustomHead->isHidden());
  EXPECT_TRUE(dlg.chkUseParentCustomHead->text().contains("picture pages"));
  EXPECT_TRUE(dlg.windowTitle().contains("( Pictures )"));
  dlg.synSiteCustomHead->setPlainText("<HTML><Head><meta name=\"x\"></HEAD><body class=\"b\"></Body></html>");
  dlg.btnOK->click();
  EXPECT_EQ(album->GetCustomHEAD().trimmed(), "<meta name=\"x\">");
  TZvDialogMetaProps pageDlg(nullptr, Topic("home"), nullptr);
  EXPECT_TRUE(pageDlg.chkUseParentCustomHead->isHidden());
}

TEST_F(MetaProps, HeadCodeIsEditedInTheProgramsCodeEditor) {
  OpenFixtureSite(false);
  TZvTopic* t = Topic("home");
  t->SetCustomHEAD("<meta name=\"a\">");
  // The program's code editor, here a plain editor standing in for it.
  QPlainTextEdit* standIn = nullptr;
  SetCodeEditorFactory([&standIn](QObject*, QPlainTextEdit* memo) {
    auto* editor = new QPlainTextEdit(memo->parentWidget());
    memo->parentWidget()->layout()->replaceWidget(memo, editor);
    memo->hide();
    standIn = editor;
    TZvCodeEditorLink link;
    link.Editor = editor;
    link.Text = [editor] {
      return editor->toPlainText();
    };
    link.SetText = [editor](const QString& text) {
      editor->setPlainText(text);
    };
    return link;
  });
  TZvDialogMetaProps dlg(nullptr, t, nullptr);
  SetCodeEditorFactory(nullptr);
  ASSERT_TRUE(standIn);
  EXPECT_TRUE(dlg.synSiteCustomHead->isHidden());
  EXPECT_EQ(standIn->toPlainText(), "<meta name=\"a\">");
  standIn->setPlainText("<head><meta name=\"b\"></head>");
  dlg.btnOK->click();
  EXPECT_EQ(t->GetCustomHEAD().trimmed(), "<meta name=\"b\">");
}

TEST_F(MetaProps, HelpOpensThePageOfThePagesShown) {
  OpenFixtureSite(false);
  TZvDialogMetaProps all(nullptr, Topic("home"), nullptr);
  ASSERT_TRUE(all.btnHelp);
  EXPECT_FALSE(all.btnHelp->isHidden());
  EXPECT_EQ(all.btnHelp->text(), "Help");
  EXPECT_EQ(all.HelpLink(), 97); // the author and date help
  TZvDialogMetaProps og(nullptr, Topic("home"), nullptr);
  og.ShowOnlyPages({og.tabOG});
  EXPECT_EQ(og.HelpLink(), 17); // the meta tags help
}

TEST_F(MetaProps, CtrlTakesThePicturesFromTheMediaLibrary) {
  RegisterMediaLib();
  TZvSite& site = OpenFixtureSite(false);
  ASSERT_TRUE(site.MediaLib());
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(QColor(QStringLiteral("#aa3300")));
  const QString file = PathOf("pictures/face.jpg");
  QDir().mkpath(QFileInfo(file).absolutePath());
  ASSERT_TRUE(image.save(file, "JPEG"));
  const QString uid = site.MediaLib()->AddMedia(file, QString(), QString(), QString(), QString(), 0);
  ASSERT_FALSE(uid.isEmpty());
  TZvTopic* t = Topic("home");
  t->SetUseOGMeta(true);
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  {
    TZvDialogMetaProps dlg(nullptr, t, nullptr);
    int browsed = 0;
    dlg.FBrowsePicture = [&](QWidget*) {
      ++browsed;
      return QString();
    };
    // An empty library: the message, and the choice goes back.
    const qsizetype messages = HeadlessAppServices().Messages().size();
    dlg.FPickMediaPicture = [](QWidget*) {
      return QStringLiteral("empty");
    };
    dlg.cbxOGimg->setCurrentIndex(3);
    dlg.cbxOGimgChange(true);
    ASSERT_EQ(HeadlessAppServices().Messages().size(), messages + 1);
    EXPECT_EQ(HeadlessAppServices().Messages().last(), "No picture");
    EXPECT_NE(dlg.cbxOGimg->currentIndex(), 3);
    // A picture of the library for the Open Graph tags and for the author.
    dlg.FPickMediaPicture = [&](QWidget*) {
      return uid;
    };
    dlg.cbxOGimg->setCurrentIndex(3);
    dlg.cbxOGimgChange(true);
    EXPECT_EQ(dlg.FCurrentImgSel, 3);
    EXPECT_EQ(dlg.FImgUID, uid);
    EXPECT_TRUE(QFileInfo::exists(dlg.FImgPath));
    EXPECT_FALSE(dlg.btnOGOpenImg->isHidden());
    dlg.chkUseAuthor->setChecked(true);
    dlg.cbxAuthorName->setCurrentText("Ann");
    dlg.btnAddAuthorPictureClick();
    EXPECT_TRUE(QFileInfo::exists(dlg.FImgAuthorPath));
    EXPECT_FALSE(dlg.btnDeleteAuthorPicture->isHidden());
    EXPECT_EQ(browsed, 0); // no file dialog with Ctrl held
    dlg.btnOK->click();
  }
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  // The library's picture is stored by its uid, not added again.
  EXPECT_EQ(t->GetOGImg(), uid);
  EXPECT_EQ(t->GetAuthorPicture(), uid);
  SetSiteMediaLibFactory({});
}

} // namespace

} // namespace test_MetaProps
