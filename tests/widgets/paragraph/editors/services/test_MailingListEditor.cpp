// The subscribe form's editor through its interface: the contacts recently added to and deleted
// from the site's list (the older place read when the new one has no file), the e-mailing
// service's button instead of them, the download of the latest contacts asked of the window,
// the service's dialog showing the paragraph again once confirmed; choosing a subscribe form
// in the object list sets a service up first and keeps one form per topic.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include "uzvObjectEditorRegistry.h"
#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "zvServiceEditorTest.h"
#include "zvPanelHost.h"
#include "zvFrameControls.h"

namespace test_MailingListEditor {

namespace {

// The fixture opens a paragraph bound as a subscribe form and reads its contact lists. The tests
// differ mainly in how the site is prepared, so that step is passed in as a callback.
class MailingListEditor : public zvtest::ServiceEditorTest {
 public:
  // The tests set the service flags and write the contact files inside prepare, then check the
  // page without binding again, so prepare has to take effect before the editor loads the
  // paragraph. The object's inner XML is left empty because the contacts come from files.
  TZvObjectEditor& OpenForm(const std::function<void(TZvSite&)>& prepare) {
    return OpenService(TZvParaObject::MailingList, QString(), prepare);
  }
  // Rows are returned in the order shown, so comparing the result also checks the order and
  // catches an extra blank row.
  QStringList Texts(const char* list) const {
    QStringList out;
    const QListWidget* w = Control<QListWidget>(list);
    for (int i = 0; i < w->count(); ++i) out << w->item(i)->text();
    return out;
  }
};

} // namespace

TEST_F(MailingListEditor, TheSitesListShowsItsRecentContacts) {
  TZvObjectEditor& editor = OpenForm([](TZvSite& site) {
    site.SetUseISMailingList(true);
    site.SetIsQuiplyUsed(false);
    // Only one file of each kind is written, in different folder trees: additions under the design
    // output, deletions under the site's data. The deleted list can therefore fill only through
    // the fallback.
    const QString add = site.DirOutputDesign() + QStringLiteral("/_iserv/mailinglist/contacts_add.txt");
    const QString del = site.DirData() + QStringLiteral("/_iserv/blog/contacts_del.txt");
    for (const QString& file : {add, del}) QDir().mkpath(QFileInfo(file).absolutePath());
    SaveTextFileUTF8(add, QStringLiteral("a@x.org\r\nb@x.org\r\n"), false);
    SaveTextFileUTF8(del, QStringLiteral("c@x.org\r\n"), false);
  });
  ASSERT_TRUE(PageShown("cpParaML"));
  EXPECT_EQ(Texts("lbxMLAddContacts"), (QStringList{QStringLiteral("a@x.org"), QStringLiteral("b@x.org")}));
  EXPECT_EQ(Texts("lbxMLDelContacts"), QStringList{QStringLiteral("c@x.org")})
      << "the older place is read when the new one has no file";
  EXPECT_FALSE(Control<QListWidget>("lbxMLAddContacts")->isHidden());
  EXPECT_TRUE(Control<QToolButton>("btnQuiply")->isHidden());
  // The latest contacts are asked of the window, which downloads them.
  int downloads = 0;
  QObject::connect(&editor, &TZvObjectEditor::ServicesBackupRequested, &editor, [&downloads] { ++downloads; });
  // click() emits within the call, so the counter can be read on the next line.
  Control<QToolButton>("btnIServMLBackupData")->click();
  EXPECT_EQ(downloads, 1);
  // Asking for the download must not count as a change to the paragraph.
  EXPECT_EQ(Written(), 0);
}

TEST_F(MailingListEditor, TheEmailingServiceTakesThePlaceOfTheContacts) {
  TZvObjectEditor& editor = OpenForm([](TZvSite& site) {
    site.SetUseISMailingList(false);
    site.SetIsQuiplyUsed(true);
  });
  ASSERT_TRUE(PageShown("cpParaML"));
  EXPECT_FALSE(Control<QToolButton>("btnQuiply")->isHidden());
  // The four names cover different widget classes, so they are looked up by their common base
  // QWidget.
  for (const char* hidden : {"btnIServMLBackupData", "lblMLAddContacts", "lbxMLAddContacts", "lbxMLDelContacts"})
    EXPECT_TRUE(Control<QWidget>(hidden)->isHidden()) << hidden;
  QStringList opened, byPanel;
  QObject::connect(&editor, &TZvObjectEditor::WebAddressRequested, &editor,
                   [&opened](const QString& url) { opened << url; });
  // The panel opens what the editor asks (here recorded instead of the desktop's handler).
  zvtest::PanelHost(*FPanel).Url = [&byPanel](const QString& url) {
    byPanel << url;
    return true;
  };
  Control<QToolButton>("btnQuiply")->click();
  // The expected address comes from the same function, so this checks the arguments used and that
  // exactly one request was made. The https check below guards against both sides being empty.
  EXPECT_EQ(opened, QStringList{GetQuiplyUrl(QStringLiteral("url"), QuiplyBaseUrl(), QString())});
  EXPECT_TRUE(opened.value(0).startsWith(QLatin1String("https://"))) << opened.value(0).toStdString();
  EXPECT_EQ(byPanel, opened);
}

TEST_F(MailingListEditor, TheServiceDialogConfirmedShowsTheParagraphAgain) {
  TZvObjectEditor& editor = OpenForm([](TZvSite& site) { site.SetUseISMailingList(true); });
  // Both ways into the dialog are crossed with both answers, cancelled rounds first.
  const struct Case { bool fromMenu, ok; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "menu " << c.fromMenu << ", ok " << c.ok);
    // One editor serves all four rounds, so both records are emptied each time. Otherwise the
    // scripts of the third round, which is confirmed, would hide a missing refresh in the fourth.
    FView.Scripts.clear();
    FServices.Requests.clear();
    FServices.AnswerService = [&c](const QString&) {
      return c.ok;
    };
    if (c.fromMenu) {
      // The menu path also returns the dialog's answer; the button has no result, so there only
      // the refresh shows it.
      EXPECT_EQ(editor.EditEntry(-1), c.ok);
    } else {
      Control<QToolButton>("btnConfigureISML")->click();
    }
    EXPECT_EQ(FServices.Requests, QStringList{QStringLiteral("IServMLConfig")});
    // Scripts reach the preview exactly when the dialog was confirmed.
    EXPECT_EQ(FView.Scripts.isEmpty(), !c.ok);
    EXPECT_TRUE(PageShown("cpParaML")) << "the paragraph was loaded again";
    EXPECT_FALSE(FSite->GetModified());
  }
}

TEST_F(MailingListEditor, ChoosingAFormSetsAServiceUpAndKeepsOnePerTopic) {
  const struct Case {
    const char* name;
    bool serviceOn;
    // Matters only where requests is 1, as the other cases expect no dialog.
    bool dialogOk;
    const char* topicsForm; // the topic's paragraph holding its subscribe form
    bool taken;
    int requests;
  } cases[] = {
      {"service off, dialog cancelled", false, false, "", false, 1},
      {"service off, dialog confirmed", false, true, "", true, 1},
      {"service on", true, false, "", true, 0},
      {"another paragraph holds the form", true, false, "other", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting as a Vimeo paragraph makes a refusal visible: the old object must still be in use
    // afterwards.
    Open(TZvParaObject::Vimeo, QStringLiteral("<id>7</id>"));
    FSite->SetUseISMailingList(c.serviceOn);
    FSite->SetIsQuiplyUsed(false);
    FTopic->SetISMailingListUsed(QString::fromLatin1(c.topicsForm));
    // The flags and the topic's form are set after Open, so the paragraph is bound again before
    // the choice is made.
    Bind(QStringLiteral("a"));
    FServices.AnswerService = [&c](const QString&) {
      return c.dialogOk;
    };
    FPanel->SetParagObject(TZvParaObject::MailingList, nullptr);
    EXPECT_EQ(FServices.Requests.size(), c.requests);
    EXPECT_EQ(Used(QStringLiteral("a")), QString::fromLatin1(c.taken ? "mailinglist" : "vimeo"));
    EXPECT_EQ(zvtest::Ctl<QComboBox>(*FPanel, "cbxParaObj")->currentIndex(),
              c.taken ? ObjectListEntry(TZvParaObject::MailingList) : ObjectListEntry(TZvParaObject::Vimeo));
    EXPECT_EQ(PageShown("cpParaML"), c.taken);
    // The answer callback only returns a bool and never touches the site, so in the second case
    // (off, confirmed) the flag must be switched on by the code under test.
    EXPECT_EQ(FSite->GetUseISMailingList(), c.serviceOn || c.dialogOk);
    EXPECT_EQ(FSite->GetModified(), c.taken);
    // An empty topicsForm starts with the terminating zero and counts as false, so only the last
    // case expects the message. A cancelled dialog refuses the choice silently.
    EXPECT_EQ(HeadlessAppServices().Messages(),
              *c.topicsForm ? QStringList{QStringLiteral("Only one mailing can be used per topic.")} : QStringList{});
  }
}

} // namespace test_MailingListEditor
