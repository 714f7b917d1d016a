// The translation mode dialog and the language picker, offscreen.
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "../model/zvSiteTestSupport.h"
#include "fzvDialogAddLanguage.h"
#include "fzvDialogSME.h"
#include "fzvDialogTranslateMode.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "zvModalDriver.h"

namespace test_fzvTranslationDialogs {

namespace {

// Drives the translation mode dialog and the language picker offscreen and compares their
// captions, choices, results and painted rows with fixed expectations. Before each test the
// fixture points the program data folder at the test data, binds the text domain and switches to
// English; the tests then set the service, language or folders first and build the dialog after
// that. Both suites are aliases of this one fixture, so they share its setup. Modal runs go
// through a driver that acts while exec() blocks, while the picker is shown and sent mouse events
// directly.
class TranslationDialogTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Changes a copy of the folders and stores it back, so the other folders keep the values they
    // had after the base SetUp.
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
    BindZvTextDomain(zvtest::DataDir() + "/locale");
    UseUILanguage("en");
  }
  void TearDown() override {
    // Resets the language here rather than in the tests, so one that switched to French or left
    // early through an ASSERT does not pass it on.
    UseUILanguage("en");
    SiteTest::TearDown();
  }
  // The maker's options file with the service value, or without it when null.
  void SetService(const char* value) {
    QByteArray ini = "[General]\r\nlocal=1\r\n";
    // Null leaves out the whole Translator section, not just its value. The QByteArray wrapper is
    // needed because two plain char pointers cannot be added.
    if (value) ini += QByteArray("[Translator]\r\nService=") + value + "\r\n";
    WriteFile("user/dovran14.ini", ini);
  }
};

using TranslateModeDialog = TranslationDialogTest;
using AddLanguageDialog = TranslationDialogTest;

// The value is matched by case: "google" gives a link and a logo, while "Google" behaves like "no"
// or a missing key and leaves the %s in the introduction.
TEST_F(TranslateModeDialog, ServiceNamesTheLinkAndTheLogo) {
  struct TCase {
    const char* value; // null: no Service key
    const char* link;  // null: the introduction keeps its %s
    bool google;
    bool bing;
  } cases[] = {
      {nullptr, nullptr, false, false},
      {"no", nullptr, false, false},
      {"Google", nullptr, false, false},
      {"google", "<a:https://translate.google.com/>Google translate service</a>", true, false},
      {"bing", "<a:https://www.bing.com/translator>Microsoft Bing Translator</a>", false, true},
      // MyMemory has no logo of its own: the second one shows.
      {"mymemory", "<a:https://mymemory.translated.net/>MyMemory Translator</a>", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    // The options file has to be written before the dialog is built, so that each case sees its
    // own service.
    SetService(c.value);
    TZvDialogTranslateMode dlg;
    const QString intro = dlg.HTMLabelIntro->Markup();
    EXPECT_TRUE(intro.startsWith("Select below the range of texts to translate with the ")) << intro.toStdString();
    if (c.link) {
      // Matching the words on both sides proves that the link took the place of the %s, not merely
      // that it occurs somewhere in the text.
      EXPECT_TRUE(intro.contains(QString("with the ") + c.link + ". Please")) << intro.toStdString();
      EXPECT_FALSE(intro.contains("%s"));
    } else {
      EXPECT_TRUE(intro.contains("with the %s. Please")) << intro.toStdString();
    }
    // The dialog is never shown here, so isVisible() would be false for both logos; isHidden()
    // still tells which one was explicitly hidden.
    EXPECT_EQ(!dlg.imgGoogle->isHidden(), c.google);
    EXPECT_EQ(!dlg.imgBing->isHidden(), c.bing);
  }
}

TEST_F(TranslateModeDialog, ChoicesAndButtons) {
  SetService("bing");
  {
    TZvDialogTranslateMode dlg;
    EXPECT_EQ(dlg.windowTitle(), "Automatic Translation");
    EXPECT_TRUE(dlg.rbtSelText->isChecked());
    EXPECT_TRUE(dlg.btnOK->isDefault());
    EXPECT_EQ(dlg.btnOK->text(), "Translate");
    // A caller's choice and text are what it reads back after OK.
    dlg.mmoUText->setPlainText("Order {OrderID}\nsecond line");
    // The driver must exist before exec(), which does not return until the dialog closes; its step
    // makes the choice and presses OK from inside that loop.
    zvtest::ModalDriver driver({[](QWidget* w) {
      auto* d = qobject_cast<TZvDialogTranslateMode*>(w);
      d->rbtEmptyTextOnly->click();
      d->btnOK->click();
    }});
    EXPECT_EQ(dlg.exec(), mrOk);
    EXPECT_TRUE(dlg.rbtEmptyTextOnly->isChecked());
    EXPECT_FALSE(dlg.rbtSelText->isChecked());
    EXPECT_EQ(dlg.mmoUText->toPlainText(), "Order {OrderID}\nsecond line");
  }
  // Cancel and the close box both answer Cancel.
  const std::function<void(QWidget*)> closers[] = {
      [](QWidget* w) { qobject_cast<TZvDialogTranslateMode*>(w)->btnCancel->click(); },
      [](QWidget* w) { w->close(); },
  };
  for (const auto& close : closers) {
    zvtest::ModalDriver driver({close});
    TZvDialogTranslateMode dlg;
    EXPECT_EQ(dlg.exec(), mrCancel);
    // Shows that the closer itself ended the dialog, not the driver running out of time.
    EXPECT_FALSE(driver.TimedOut());
  }
}

TEST_F(TranslateModeDialog, TranslatedWithTheServiceLink) {
  SetService("google");
  UseUILanguage("fr");
  TZvDialogTranslateMode dlg;
  EXPECT_EQ(dlg.windowTitle(), "Traduction automatique");
  EXPECT_TRUE(dlg.HTMLabelIntro->Markup().contains(
      QString::fromUtf8("traduire avec le <a:https://translate.google.com/>service de traduction de Google</a>. Gardez")))
      << dlg.HTMLabelIntro->Markup().toStdString();
  EXPECT_EQ(dlg.btnOK->text(), "Traduire");
}

// A press and release, then a double click, as the window system sends them.
void Send(QWidget* w, QEvent::Type type, const QPoint& p) {
  // A release reports no buttons still held, while a press or double click reports the left one.
  // The global position is derived from the widget's own coordinates.
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, const QPoint& p) {
  Send(w, QEvent::MouseButtonPress, p);
  Send(w, QEvent::MouseButtonRelease, p);
}
void DoubleClick(QWidget* w, const QPoint& p) {
  // The second press of a double click arrives as MouseButtonDblClick, so the sequence is press,
  // release, double click, release.
  Click(w, p);
  Send(w, QEvent::MouseButtonDblClick, p);
  Send(w, QEvent::MouseButtonRelease, p);
}
void Show(QWidget& w) {
  w.show();
  // Lets pending show and layout events run, so that item positions are settled before a test asks
  // for them.
  QApplication::processEvents();
}

QStringList Codes(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Excluding two of the 96 codes leaves 94, and a trailing semicolon excludes nothing more. Leaving
// out "af" and "sq" moves "am" to the top, where it becomes the preselected row.
TEST_F(AddLanguageDialog, EveryLanguageLessTheExcludedOnes) {
  struct TCase {
    const char* excluded;
    int count;
    QStringList first;
  } cases[] = {
      {"", 96, {"af", "sq", "am", "ar"}},
      {"fr;en", 94, {"af", "sq", "am", "ar"}},
      {"fr;en;", 94, {"af", "sq", "am", "ar"}},
      {"af;sq;", 94, {"am", "ar", "hy", "as"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.excluded);
    // An empty code list selects the full set of languages and the "Add" wording.
    TZvDialogAddLanguage dlg(nullptr, QString(), QString(), c.excluded);
    const QStringList codes = Codes(dlg.lbxLocaleList);
    EXPECT_EQ(codes.size(), c.count);
    EXPECT_EQ(codes.mid(0, 4), c.first);
    EXPECT_EQ(dlg.lbxLocaleList->currentRow(), 0);
    EXPECT_EQ(dlg.SelectedCode(), c.first.first());
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    EXPECT_EQ(dlg.btnOK->text(), "Add");
    EXPECT_EQ(dlg.DVLabel1->text(), "New language to add");
    EXPECT_EQ(dlg.windowTitle(), "Add a Language");
    EXPECT_TRUE(dlg.pnlCountry->isHidden());
  }
}

TEST_F(AddLanguageDialog, OpenTopicForm) {
  struct TCase {
    const char* ui;
    const char* topic;
    const char* caption;
    const char* label;
    const char* button;
  } cases[] = {
      {"en", "Contact", "Open topic \"Contact\"", "Language", "OK"},
      {"en", "", "Open topic", "Language", "OK"},
      {"fr", "Contact", "Ouvrir rubrique \"Contact\"", "Langue", "OK"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.ui) + " " + c.topic);
    UseUILanguage(c.ui);
    // A given code list brings the "Open topic" wording even when the topic is empty; the caption
    // then just lacks the quoted name. The codes keep their given order.
    TZvDialogAddLanguage dlg(nullptr, "de\r\nfr", c.topic, QString());
    EXPECT_EQ(Codes(dlg.lbxLocaleList), QStringList({"de", "fr"}));
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(dlg.DVLabel1->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(dlg.btnOK->text(), QString::fromUtf8(c.button));
    EXPECT_EQ(dlg.SelectedCode(), "de");
  }
  // The last case left the language at French.
  UseUILanguage("en");
  // Everything left out: nothing selected, only Cancel closes.
  TZvDialogAddLanguage none(nullptr, "de\r\nfr", "Contact", "fr;de");
  EXPECT_EQ(none.lbxLocaleList->count(), 0);
  EXPECT_FALSE(none.btnOK->isEnabled());
  EXPECT_EQ(none.SelectedCode(), "");
}

TEST_F(AddLanguageDialog, DoubleClickBelowTheItemsClosesWithOK) {
  for (bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "selected" : "nothing selected");
    TZvDialogAddLanguage dlg(nullptr, "de\r\nfr", "Contact", QString());
    Show(dlg);
    // Clears the selection only; the current row stays, so the dialog must look at the selection
    // to refuse the double click.
    if (!selected) dlg.lbxLocaleList->clearSelection();
    QWidget* viewport = dlg.lbxLocaleList->viewport();
    const QPoint below(10, viewport->height() - 5);
    // Guards the premise: the point five pixels above the viewport's bottom must lie below both
    // rows.
    ASSERT_EQ(dlg.lbxLocaleList->itemAt(below), nullptr);
    DoubleClick(viewport, below);
    EXPECT_EQ(dlg.result(), selected ? mrOk : mrNone);
    EXPECT_EQ(dlg.isVisible(), !selected);
    if (selected) {
      EXPECT_EQ(dlg.SelectedCode(), "de");
    }
  }
  // On an item: that item is taken.
  TZvDialogAddLanguage dlg(nullptr, "de\r\nfr", QString(), QString());
  Show(dlg);
  // Row 0, "de", is preselected, so ending with "fr" proves that the click moved the selection.
  const QRect fr = dlg.lbxLocaleList->visualItemRect(dlg.lbxLocaleList->item(1));
  DoubleClick(dlg.lbxLocaleList->viewport(), fr.center());
  EXPECT_EQ(dlg.result(), mrOk);
  EXPECT_EQ(dlg.SelectedCode(), "fr");
}

// The items as drawn: unselected, without focus, each row's picture.
QList<QImage> Rows(TZvDialogAddLanguage& dlg) {
  Show(dlg);
  QListWidget* list = dlg.lbxLocaleList;
  // Current item, selection and focus can each change how a row is painted, so all are cleared
  // before rows are compared.
  list->setCurrentItem(nullptr);
  list->clearSelection();
  list->clearFocus();
  const QImage all = list->viewport()->grab().toImage();
  QList<QImage> rows;
  const qreal ratio = all.devicePixelRatio();
  for (int i = 0; i < list->count(); ++i) {
    const QRect r = list->visualItemRect(list->item(i));
    // Item rectangles are in logical pixels but the grabbed image is in device pixels. At a ratio
    // of 2, a row at y 21 with height 21 is cut from y 42 with height 42.
    rows << all.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
  }
  return rows;
}

// True when the area holds more than one colour.
bool Drawn(const QImage& row, const QRect& area) {
  const QRgb first = row.pixel(area.topLeft());
  // bottom() and right() are inclusive in QRect, hence the <=: top 2 with height 17 ends at 18.
  // The area must lie inside the image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (row.pixel(x, y) != first) return true;
  return false;
}

TEST_F(AddLanguageDialog, ItemsShowTheFlagAndTheName) {
  TZvDialogAddLanguage dlg(nullptr, "iw\r\nhe\r\nfr\r\nxx", QString(), QString());
  const QList<QImage> rows = Rows(dlg);
  // Stops the test before the fixed indexes below could run past the list.
  ASSERT_EQ(rows.size(), 4);
  const QImage& iw = rows[0];
  EXPECT_EQ(iw.height(), 21);
  const QRect flag(4, 2, 24, 17);
  // Starts right of the flag area, which ends at x 27, and leaves out the row's last pixel column.
  const QRect name(32, 0, iw.width() - 33, iw.height());
  // Both Hebrew codes: the same name and the same flag, each from its own file.
  EXPECT_EQ(iw, rows[1]);
  EXPECT_TRUE(Drawn(iw, flag));
  EXPECT_TRUE(Drawn(iw, name));
  // Without this, the equality above would also hold if every row were painted alike.
  EXPECT_NE(iw, rows[2]);
  EXPECT_TRUE(Drawn(rows[2], flag));
  // An unknown code: no flag, an empty name.
  EXPECT_FALSE(Drawn(rows[3], QRect(0, 0, rows[3].width(), rows[3].height())));

  // Without flag files only the names are drawn.
  TZvFolders f = ZvFolders();
  f.ProgramDataDir = PathOf("program");
  SetZvFolders(f);
  TZvDialogAddLanguage bare(nullptr, "he\r\nfr", QString(), QString());
  const QList<QImage> plain = Rows(bare);
  ASSERT_EQ(plain.size(), 2);
  // The same rectangle that held a flag before must now be a single colour.
  EXPECT_FALSE(Drawn(plain[0], flag));
  EXPECT_TRUE(Drawn(plain[0], name));
}

} // namespace

} // namespace test_fzvTranslationDialogs
