// The object chooser under Qt WebEngine with the shipped pictures: the page chooses its first
// picture when loaded, shows translated captions, and a mouse click hands the picture's file
// name back; alerts naming no listed picture and requests for other files are refused.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogAddParagraph.h"
#include "sDVGettext.h"
#include "uzvFolders.h"
#include "uzvObjectChooser.h"
#include "zvFrameControls.h"
#include "zvTestSupport.h"
#include "../widgets/content/zvKeyInput.h"

namespace test_ObjectChooserInBrowser {

namespace {

// The chooser's scheme must be known before the browser starts, as the program does at
// start-up.
const bool kChooserSchemeRegistered = [] {
  RegisterObjectChooserScheme();
  return true;
}();

struct TChoice {
  QString Name, Title, Page;
  TZvParagObjectKind Kind;
};

class ObjectChooserInBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(kChooserSchemeRegistered);
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    SetZvFolders(f);
    BindZvTextDomain(zvtest::DataDir() + "/locale");
    FFiles = QDir(zvtest::DataDir() + "/ui/parag").entryList({"parag*.png"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ASSERT_FALSE(FFiles.isEmpty());
    FView = std::make_unique<TZvObjectChooser>();
    FView->resize(900, 700);
    FView->show();
    QObject::connect(FView.get(), &TZvObjectChooser::WireFrameChosen, [this](const QString& title, TZvParagObjectKind kind,
                                                                            const QString& page) {
      FChoices.push_back({FView->FSelectedWireFrame, title, page, kind});
    });
  }
  void TearDown() override {
    FView.reset();
    UseUILanguage("en");
    SetZvFolders(FSaved);
  }
  QVariant Js(const QString& script) {
    QVariant result;
    bool done = false;
    FView->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(zvtest::WaitFor([&] { return done; })) << script.toStdString();
    return result;
  }
  void Click(const QPoint& at) {
    QWidget* target = FView->focusProxy() ? FView->focusProxy() : FView.get();
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(target, &release);
  }
  void Key(Qt::Key key, const QString& text = {}) {
    QWidget* target = FView->focusProxy() ? FView->focusProxy() : FView.get();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
  }
  // The centre of a picture cell's image, in the view's coordinates.
  QPoint CellCentre(const QString& name) {
    const QVariantList r = Js("(function(){var b=document.getElementById('" + name +
                              "').getElementsByTagName('img')[0].getBoundingClientRect();return [b.left+b.width/2,b.top+b.height/2];})()")
                               .toList();
    return r.size() == 2 ? QPoint(int(r[0].toDouble()), int(r[1].toDouble())) : QPoint();
  }

  TZvFolders FSaved;
  QStringList FFiles;
  std::unique_ptr<TZvObjectChooser> FView;
  std::vector<TChoice> FChoices;
};

} // namespace

TEST_F(ObjectChooserInBrowser, FirstPictureIsChosenThenAClickDeliversItsFileName) {
  UseUILanguage("fr");
  FView->BuildWireFramesPage(true);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FChoices.empty(); }));
  EXPECT_EQ(FChoices.front().Name, FFiles.first());
  EXPECT_EQ(FChoices.front().Title, GetUIFrameName(FFiles.first()));
  EXPECT_EQ(FChoices.front().Kind, ParagraphObjectKind(FFiles.first()));

  // Every picture loaded from the chooser's own scheme, captions in French with their accents.
  ASSERT_TRUE(zvtest::WaitFor([&] {
    return Js("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})").toBool();
  }));
  EXPECT_EQ(Js("document.images.length").toInt(), FFiles.size());
  const QStringList captions = Js("Array.prototype.map.call(document.getElementsByTagName('span'),function(s){return s.textContent;})")
                                   .toStringList();
  EXPECT_TRUE(captions.contains(QString::fromUtf8("Compte à rebours"))) << captions.join('|').toStdString();
  EXPECT_TRUE(captions.contains(QString::fromUtf8("Chiffre clé"))) << captions.join('|').toStdString();
  EXPECT_EQ(Js("document.characterSet").toString(), "UTF-8");

  // A mouse click on a picture further down the page.
  const QString target = "parag-Plan&Price.png";
  ASSERT_TRUE(FFiles.contains(target));
  Js("document.getElementById('" + target + "').scrollIntoView()");
  const QPoint at = CellCentre(target);
  ASSERT_FALSE(at.isNull());
  const size_t before = FChoices.size();
  Click(at);
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() > before; }));
  const TChoice& c = FChoices.back();
  EXPECT_EQ(c.Name, target);
  EXPECT_EQ(FView->FSelectedWireFrame, target);
  EXPECT_EQ(c.Title, "Formule & Prix");
  EXPECT_EQ(c.Kind, TZvParagObjectKind::PlanPrice);
  EXPECT_EQ(c.Page, "tabPlanPrice");
  EXPECT_TRUE(FView->ContainsObj("plan&price"));
  // The chosen cell is the only one in the highlight colour.
  EXPECT_EQ(Js("Array.prototype.filter.call(document.getElementsByTagName('div'),function(d){"
               "return d.style.backgroundColor==document.getElementById('" + target + "').style.backgroundColor;}).length")
                .toInt(),
            1);
}

TEST_F(ObjectChooserInBrowser, AlertsNamingNoListedPictureAndOtherFilesAreRefused) {
  FView->BuildWireFramesPage(true);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FChoices.empty(); }));
  const size_t before = FChoices.size();
  Js("alert('../../etc/passwd');alert('parag-Missing.png');");
  // A listed name from the page itself still counts, and shows that the alerts above were
  // seen and dropped.
  Js("alert('parag-Note.png')");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() > before; }));
  ASSERT_EQ(FChoices.size(), before + 1);
  EXPECT_EQ(FChoices.back().Name, "parag-Note.png");
  EXPECT_EQ(FChoices.back().Page, "tabPostIt");

  // Only the page and the listed pictures are served: no other picture of the data folder,
  // however the address is written, and no local file.
  const auto loads = [&](const QString& url) {
    FView->page()->runJavaScript("window.zvDone='';var i=new Image();i.onload=function(){window.zvDone='ok';};"
                                 "i.onerror=function(){window.zvDone='failed';};i.src='" + url + "';");
    QString result;
    EXPECT_TRUE(zvtest::WaitFor([&] {
      result = Js("window.zvDone").toString();
      return !result.isEmpty();
    })) << url.toStdString();
    return result;
  };
  ASSERT_TRUE(QFileInfo::exists(zvtest::DataDir() + "/ui/layout/cl0.png"));
  EXPECT_EQ(loads("parag-Note.png"), "ok");
  EXPECT_EQ(loads("../layout/cl0.png"), "failed");
  EXPECT_EQ(loads("..%2Flayout%2Fcl0.png"), "failed");
  EXPECT_EQ(loads("%2E%2E/layout/cl0.png"), "failed");
  EXPECT_EQ(loads(QUrl::fromLocalFile(zvtest::DataDir() + "/ui/parag/parag-Note.png").toString()), "failed");
}

TEST_F(ObjectChooserInBrowser, RebuildingWithLoadForgetsTheChoice) {
  FView->BuildWireFramesPage(true);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FChoices.empty(); }));
  FView->BuildWireFramesPage(true);
  EXPECT_TRUE(FView->FSelectedWireFrame.isEmpty());
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() == 2; }));
  EXPECT_EQ(FView->FSelectedWireFrame, FFiles.first());

  QListWidget list;
  list.addItem("mine.png");
  FillSampleNewPics(&list, true);
  EXPECT_EQ(list.count(), 4);
  FillSampleNewPics(&list, false);
  ASSERT_EQ(list.count(), 2);
  EXPECT_TRUE(list.item(0)->text().endsWith("images/picture1.png"));
}

// The add-paragraph wizard with its browser: usable at once, the object choice enabled once the
// page loads, and the page's automatic first choice opening that object's option page.
TEST_F(ObjectChooserInBrowser, WizardTakesThePagesFirstChoice) {
  TZvDialogAddParagraph wizard(nullptr, nullptr, 0);
  ASSERT_NE(zvtest::Ctl<TZvObjectChooser>(wizard, "crmWireFrames"), nullptr);
  wizard.resize(1100, 700);
  wizard.show();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !wizard.NewParagraphSpec().ObjectName.isEmpty(); }));
  EXPECT_EQ(wizard.NewParagraphSpec().ObjectName, FFiles.first());
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), GetUIFrameName(FFiles.first()));
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(wizard, "rbtObject")->isEnabled());
  const QString page = ObjectOptionPage(ParagraphObjectKind(FFiles.first()));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(wizard, "pgcObjOptions")->isHidden(), page.isEmpty());
  if (!page.isEmpty()) {
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(wizard, "pgcObjOptions")->currentWidget()->objectName(), page);
  }
  zvtest::Ctl<QRadioButton>(wizard, "rbtObject")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(wizard, "pgcContent")->currentIndex(), 1);
}

// A title typed on the Text page is the new paragraph's title when an object is chosen
// instead: the object's title box shows it, before and after another picture is clicked.
TEST_F(ObjectChooserInBrowser, WizardKeepsATitleTypedOnItsFirstPage) {
  TZvDialogAddParagraph wizard(nullptr, nullptr, 0);
  ASSERT_NE(zvtest::Ctl<TZvObjectChooser>(wizard, "crmWireFrames"), nullptr);
  // As the paragraph editor presets it.
  zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle")->setText("Paragraph title");
  wizard.resize(1100, 700);
  wizard.show();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !wizard.NewParagraphSpec().ObjectName.isEmpty(); }));
  zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle")->selectAll();
  zvtest::TypeText(zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle"), "Our bakery");
  ASSERT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle")->text(), "Our bakery");
  zvtest::Ctl<QRadioButton>(wizard, "rbtObject")->click();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), "Our bakery");

  // Another picture clicked in the page.
  const QString target = "parag-Note.png";
  ASSERT_TRUE(FFiles.contains(target));
  QWebEngineView* view = zvtest::Ctl<TZvObjectChooser>(wizard, "crmWireFrames");
  const auto js = [&](const QString& script) {
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(zvtest::WaitFor([&] { return done; }));
    return result;
  };
  // The pictures carry no size of their own, so the cells move while they load: measure once
  // every picture is in.
  ASSERT_TRUE(zvtest::WaitFor([&] {
    return js("Array.prototype.every.call(document.images,function(i){return i.complete&&i.naturalWidth>0;})").toBool();
  }));
  js("document.getElementById('" + target + "').scrollIntoView()");
  const QVariantList r =
      js("(function(){var b=document.getElementById('" + target +
         "').getElementsByTagName('img')[0].getBoundingClientRect();return [b.left+b.width/2,b.top+b.height/2];})()")
          .toList();
  ASSERT_EQ(r.size(), 2);
  QWidget* input = view->focusProxy() ? view->focusProxy() : view;
  const QPointF at(r[0].toDouble(), r[1].toDouble());
  QMouseEvent press(QEvent::MouseButtonPress, at, input->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(input, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, input->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(input, &release);
  ASSERT_TRUE(zvtest::WaitFor([&] { return wizard.NewParagraphSpec().ObjectName == target; }));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), "Our bakery");

  wizard.btnOKClick();
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(wizard.ParagTitle(), "Our bakery");
}

// A title the user did not type leaves the object's own name as the title.
TEST_F(ObjectChooserInBrowser, WizardWithoutTypedTitleNamesTheObject) {
  TZvDialogAddParagraph wizard(nullptr, nullptr, 0);
  ASSERT_NE(zvtest::Ctl<TZvObjectChooser>(wizard, "crmWireFrames"), nullptr);
  zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle")->setText("Paragraph title");
  wizard.resize(1100, 700);
  wizard.show();
  ASSERT_TRUE(zvtest::WaitFor([&] { return !wizard.NewParagraphSpec().ObjectName.isEmpty(); }));
  zvtest::Ctl<QRadioButton>(wizard, "rbtObject")->click();
  wizard.WireFrameChosen("parag-Note.png");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), GetUIFrameName("parag-Note.png"));
  // Typed and emptied again: the object's name comes back.
  zvtest::TypeText(zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle"), "x");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), "Paragraph titlex");
  zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle")->selectAll();
  zvtest::PressKey(zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle"), Qt::Key_Backspace);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), GetUIFrameName("parag-Note.png"));
  // A title of the user's own in the object's box stays.
  zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->setText("Mine");
  zvtest::TypeText(zvtest::Ctl<QLineEdit>(wizard, "edtParagTitle"), "y");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(wizard, "edtObjTitle")->text(), "Mine");
  wizard.btnOKClick();
  EXPECT_EQ(wizard.ParagTitle(), "Mine");
}

// Without a mouse: the first cell has the focus, the arrow keys move it and Enter or Space
// chooses the focused picture.
TEST_F(ObjectChooserInBrowser, TheKeyboardMovesBetweenPicturesAndChooses) {
  ASSERT_GE(FFiles.size(), 3);
  FView->BuildWireFramesPage(true);
  ASSERT_TRUE(zvtest::WaitFor([&] { return !FChoices.empty(); }));
  FView->activateWindow();
  FView->setFocus();
  ASSERT_TRUE(zvtest::WaitFor([&] { return Js("document.activeElement.id").toString() == FFiles.at(0); }))
      << Js("document.activeElement.tagName").toString().toStdString();
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  ASSERT_TRUE(zvtest::WaitFor([&] { return Js("document.activeElement.id").toString() == FFiles.at(1); }));
  const size_t before = FChoices.size();
  Key(Qt::Key_Return, "\r");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() > before; }));
  EXPECT_EQ(FChoices.back().Name, FFiles.at(1));
  Key(Qt::Key_Right);
  Key(Qt::Key_Space, " ");
  ASSERT_TRUE(zvtest::WaitFor([&] { return FChoices.size() > before + 1; }));
  EXPECT_EQ(FChoices.back().Name, FFiles.at(2));
}

} // namespace test_ObjectChooserInBrowser
