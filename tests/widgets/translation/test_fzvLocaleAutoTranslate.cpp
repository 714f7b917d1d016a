// The automatic translation of the site interface texts editor, offscreen, on a French site
// with the German sub-language (tests/fixtures/sites/new), against a loopback fake of the
// translation services that answers "T(" + text + ")" and records every request.
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogBuildProgress.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvDialogSME.h"
#include "fzvDialogTranslateMode.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteMessageFiles.h"
#include "uzvSiteMessageKeys.h"
#include "zvModalDriver.h"
#include "zvStaticWebServer.h"

namespace test_fzvLocaleAutoTranslate {

constexpr LCID kFrench = 0x040C, kGerman = 0x0407;

// Google's and MyMemory's answers, written as the services write them. The file "refuse"
// (when it exists) holds the number of the request the fake refuses with status 403 in the
// JSON, 0 for every request.
const char* const kFakeTemplate = R"PY(
import os
REFUSE=%1
def answer(n,path,q):
  t=q.get('q','')
  if os.path.exists(REFUSE):
    r=int(open(REFUSE).read())
    if r==0 or r==n: return 200,'{"responseData": null, "responseDetails": "no", "responseStatus": 403}'
  return 200,'{"responseData": {"translatedText":"T('+t+')"}, "responseDetails": null, "responseStatus": 200}'
)PY";

int Key(const char* key) { return int(SiteMessageKeys().indexOf(QString::fromUtf8(key))); }

// The main-language text of a key index, what the service must be asked for it.
QString MainText(int k) { return GetLCSiteMessage(kFrench, kFrench, SiteMessageKeys().at(k)); }
// What the fake's translation of key index k comes back as (placeholders in the list's spelling).
QString Translated(int k) {
  return QString("T(" + OneLineMessage(MainText(k)) + ")")
      .replace("{orderid}", "{OrderID}")
      .replace("{orderdate}", "{OrderDate}");
}

class LocaleAutoTranslate : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FDir = CopySite("new");
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-fr.default.txt",
                       "\xEF\xBB\xBF[General]\r\nClose a zoomed image window prompt=Fermer\r\n"
                       "Enter password title=Commande {orderid} du {orderdate}\r\nShopping Cart=Panier\r\n");
    SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("Zarvo.ini")));
    FPort = zvtest::FreePort();
    for (const char* key : {"GoogleHost", "BingHost", "MyMemoryHost"})
      SettingsIni().WriteString("Translator", key, QStringLiteral("http://127.0.0.1:%1/").arg(FPort));
    const QString fake = QString::fromUtf8(kFakeTemplate).arg(QStringLiteral("'%1'").arg(PathOf("refuse")));
    ASSERT_TRUE(zvtest::StartRecordingWebServer(FServer, FPort, PathOf("requests.log"), fake));
    SetService("mymemory");
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FServer.kill();
    FServer.waitForFinished();
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }
  void SetService(const char* value) {
    WriteFile("user/dovran14.ini", QByteArray("[General]\r\nlocal=1\r\n[Translator]\r\nService=") + value + "\r\n");
  }
  // The request the fake refuses (0: all of them).
  void Refuse(int request) { WriteFile("refuse", QByteArray::number(request)); }

  // The texts sent since the last call, and the language pairs they were sent with.
  QStringList TakeTexts(QStringList* pairs = nullptr) {
    QStringList texts;
    QFile log(PathOf("requests.log"));
    if (log.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject q = QJsonDocument::fromJson(line).object().value("query").toObject();
        texts << q.value("q").toString();
        if (pairs) *pairs << q.value("langpair").toString();
      }
      log.close();
      log.remove();
    }
    return texts;
  }

  static QTableWidgetItem* Row(TZvDialogLocaleSettings& dlg, int k) {
    for (int page = 0; page < TZvDialogLocaleSettings::kPageCount; ++page) {
      const TZvSiteMessageGroup& g = SiteMessageGroups()[size_t(page)];
      if (k >= g.First && k < g.First + g.Count) return dlg.PageList(page)->item(k - g.First, 1);
    }
    return nullptr;
  }
  // Makes the value cell of key index k the current cell of its page.
  static void Select(TZvDialogLocaleSettings& dlg, int k) {
    QTableWidgetItem* item = Row(dlg, k);
    ASSERT_TRUE(item);
    dlg.tabSections->setCurrentWidget(item->tableWidget()->parentWidget());
    item->tableWidget()->setCurrentCell(item->row(), 1);
  }
  // A step of the modal driver that answers the mode dialog with a choice.
  static zvtest::ModalDriver::Step Choose(const char* choice) {
    return [choice](QWidget* w) {
      auto* mode = qobject_cast<TZvDialogTranslateMode*>(w);
      ASSERT_TRUE(mode);
      EXPECT_FALSE(mode->rbtEmptyAndFuzzyTextOnly->isVisible());
      mode->findChild<QRadioButton*>(QString::fromLatin1(choice))->setChecked(true);
      mode->btnOK->click();
    };
  }
  // A step that notes the text of a message box and closes it.
  static zvtest::ModalDriver::Step Note(QString& shown) {
    return [&shown](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
      } else if (auto* sme = qobject_cast<TZvDialogSME*>(w)) {
        shown = sme->htmlLabel->text();
        sme->btnOK->click();
      } else {
        FAIL() << w->metaObject()->className();
      }
    };
  }

  QString FDir;
  std::unique_ptr<TZvSite> FSite;
  int FPort = 0;
  QProcess FServer;
};

TEST_F(LocaleAutoTranslate, CtrlTranslatesTheSelectedRowWithoutAsking) {
  const int k = Key("Enter password title");
  {
    TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
    EXPECT_TRUE(dlg.btnAutoTranslate->isEnabled());
    Select(dlg, k);
    HeadlessAppServices().SetModifiers(Qt::ControlModifier);
    dlg.btnAutoTranslateClick();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    // The placeholders go out shielded and come back in the list's spelling.
    EXPECT_EQ(Row(dlg, k)->text(), "T(Commande {OrderID} du {OrderDate})");
    EXPECT_TRUE(dlg.IsMarkedChanged(k));
    QStringList pairs;
    EXPECT_EQ(TakeTexts(&pairs), QStringList{"Commande [0] du [6]"});
    EXPECT_EQ(pairs, QStringList{"fr|de"});
  }
  // Editing the main language itself: the same language on both sides.
  TZvDialogLocaleSettings dlg(nullptr, kFrench, 0);
  Select(dlg, Key("Close a zoomed image window prompt"));
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  dlg.btnAutoTranslateClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  QStringList pairs;
  EXPECT_EQ(TakeTexts(&pairs), QStringList{"Fermer"});
  EXPECT_EQ(pairs, QStringList{"fr|fr"});
  // Outside the value column the button does nothing.
  dlg.vleGeneral->setCurrentCell(0, 0);
  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  dlg.btnAutoTranslateClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_TRUE(TakeTexts().isEmpty());
}

TEST_F(LocaleAutoTranslate, TheSelectedTextIsWhatTheMemoHolds) {
  TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
  const int k = Key("Close a zoomed image window prompt");
  Select(dlg, k);
  zvtest::ModalDriver driver({[](QWidget* w) {
    auto* mode = qobject_cast<TZvDialogTranslateMode*>(w);
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->rbtSelText->isChecked());
    EXPECT_EQ(mode->mmoUText->toPlainText(), "Fermer");
    mode->mmoUText->setPlainText("Fermer la fenêtre");
    mode->btnOK->click();
  }});
  dlg.btnAutoTranslateClick();
  EXPECT_EQ(Row(dlg, k)->text(), "T(Fermer la fenêtre)");
  // Cancel of the mode dialog sends nothing.
  TakeTexts();
  zvtest::ModalDriver cancel({[](QWidget* w) {
    qobject_cast<TZvDialogTranslateMode*>(w)->btnCancel->click();
  }});
  dlg.btnAutoTranslateClick();
  EXPECT_TRUE(TakeTexts().isEmpty());
}

TEST_F(LocaleAutoTranslate, UntranslatedOnlyKeepsTheUsersTextsAndTheEditorsCancelWritesNothing) {
  const int close = Key("Close a zoomed image window prompt"), cart = Key("Shopping Cart"),
            title = Key("Enter password title");
  const QString file = FDir + "Data/_locales/LCSiteMessages-de.txt";
  const QByteArray stored = zvtest::ReadBytes(file);
  {
    ASSERT_FALSE(FSite->IsCartUsed());
    TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
    Row(dlg, close)->setText("");
    Row(dlg, title)->setText("Geschützte Seite");
    Select(dlg, close);
    zvtest::ModalDriver driver({Choose("rbtEmptyTextOnly")});
    dlg.btnAutoTranslateClick();
    EXPECT_EQ(dlg.TranslationProgress(), nullptr);
    EXPECT_TRUE(dlg.tabSections->isEnabled());
    // The user's own text stays; the emptied row and the hidden shop page's texts are
    // translated; every other row holds the translation of its own key's main text.
    EXPECT_EQ(Row(dlg, title)->text(), "Geschützte Seite");
    EXPECT_EQ(Row(dlg, close)->text(), "T(Fermer)");
    EXPECT_EQ(Row(dlg, cart)->text(), "T(Panier)");
    int translated = 0;
    for (int k = 0; k < kSiteMessageKeyCount; ++k) {
      if (k == title) continue;
      EXPECT_EQ(dlg.MessageText(k), Translated(k)) << k;
      ++translated;
    }
    EXPECT_EQ(TakeTexts().size(), translated);
    dlg.btnCancel->click();
  }
  EXPECT_EQ(zvtest::ReadBytes(file), stored);
}

TEST_F(LocaleAutoTranslate, ARefusalStopsTheRunAndKeepsWhatWasTranslated) {
  Refuse(5);
  TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
  const QStringList before = [&] {
    QStringList t;
    for (int k = 0; k < kSiteMessageKeyCount; ++k) t << dlg.MessageText(k);
    return t;
  }();
  Select(dlg, 0);
  QString shown;
  zvtest::ModalDriver driver({Choose("rbtAllTexts"), Note(shown)});
  dlg.btnAutoTranslateClick();
  EXPECT_EQ(shown, "The MyMemory Translator has returned this error : ");
  EXPECT_EQ(TakeTexts().size(), 5);
  for (int k = 0; k < kSiteMessageKeyCount; ++k) {
    if (k < 4)
      EXPECT_EQ(dlg.MessageText(k), Translated(k)) << k;
    else
      EXPECT_EQ(dlg.MessageText(k), before.at(k)) << k;
  }
}

TEST_F(LocaleAutoTranslate, StopEndsTheRunBeforeTheNextText) {
  TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
  int stored = 0;
  QObject::connect(dlg.vleGeneral, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
    if (item->column() != 1 || ++stored != 3) return;
    TZvDialogBuildProgress* progress = dlg.TranslationProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->btnCancel->text(), "Stop");
    EXPECT_EQ(progress->windowTitle(), "Automatic Translation");
    EXPECT_FALSE(dlg.tabSections->isEnabled());
    progress->btnCancel->click();
  });
  Select(dlg, 0);
  zvtest::ModalDriver driver({Choose("rbtAllTexts")});
  dlg.btnAutoTranslateClick();
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(TakeTexts().size(), 3);
  EXPECT_TRUE(dlg.btnOK->isEnabled());
}

TEST_F(LocaleAutoTranslate, WithoutAServiceNothingIsSent) {
  struct TCase {
    const char* service;
    const char* starts; // of the message shown; null: none
  } cases[] = {
      {"no", "The translation service providers (Microsoft, Google...) are not currently available."},
      // No application id is built in.
      {"bing", "The Microsoft Bing Translator needs an application id"},
      // Any other name: nothing is sent and nothing said.
      {"deepl", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.service);
    SetService(c.service);
    TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
    const int k = Key("Close a zoomed image window prompt");
    const QString before = Row(dlg, k)->text();
    Select(dlg, k);
    QString shown;
    HeadlessAppServices().SetModifiers(Qt::ControlModifier);
    zvtest::ModalDriver driver({Note(shown)}, 3000);
    dlg.btnAutoTranslateClick();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    if (c.starts)
      EXPECT_TRUE(shown.contains(QString::fromUtf8(c.starts))) << shown.toStdString();
    else
      EXPECT_EQ(shown, "");
    EXPECT_EQ(Row(dlg, k)->text(), before);
    EXPECT_TRUE(TakeTexts().isEmpty());
  }
}

TEST_F(LocaleAutoTranslate, GoogleRefusals) {
  SetService("google");
  Refuse(0);
  const int k = Key("Close a zoomed image window prompt");
  // Without a public address the first refusal stops with the publishing message; with one the
  // refused text keeps its value and the end says how many were left.
  struct TCase {
    const char* url;
    const char* shown;
  } cases[] = {
      {"", "In order to be used the Google Translation service now requires your website to be published"},
      {"https://www.example.com/", "1 texts were left untranslated"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.url);
    FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", c.url);
    TZvDialogLocaleSettings dlg(nullptr, kGerman, 0);
    const QString before = Row(dlg, k)->text();
    Select(dlg, k);
    QString shown;
    HeadlessAppServices().SetModifiers(Qt::ControlModifier);
    zvtest::ModalDriver driver({Note(shown)});
    dlg.btnAutoTranslateClick();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.shown))) << shown.toStdString();
    EXPECT_EQ(Row(dlg, k)->text(), before);
    EXPECT_EQ(TakeTexts().size(), 1);
  }
}

} // namespace test_fzvLocaleAutoTranslate
