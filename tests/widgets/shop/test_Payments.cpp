// The payment modes page offscreen, docked in the shop frame, and the add-payment dialog, with
// the shipped payment templates: the stored modes read back with xmllint after each change,
// the payment step switch, the icon list and the icons a user adds, the PayPal address, and
// the payment scripts generated from what the page stored.
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>

#include "fzvDialogAddPayment.h"
#include "fzvDialogPayments.h"
#include "sDVLabel.h"
#include "uzvPayment.h"
#include "uzvPaymentModes.h"
#include "uzvPaymentScripts.h"
#include "uzvUpgradeServices.h"
#include "uzvUpgradeShop.h"
#include "zvFrameControls.h"
#include "zvShopFrameFixture.h"

namespace test_Payments {

using zvtest::ShopFrameTest;

namespace {

// SetUp stores this as the order form address. The stored PayPal mode has no address of its own,
// so when this value turns up in merchant_1 it came from the site.
const char kOrderEmail[] = "orders@example.com";
// A value that would end the element if the element were cut out of generated text.
const char kAwkward[] = "IBAN FR76 </payment> <![CDATA[ ]]> & \"x\"";

// A small online template of its own callback.
QByteArray OnlineTemplate(const char* name, const char* callback) {
  // Name and callback are pasted in unescaped, so they must hold no markup characters. The name
  // serves as mode name, title and presentation, and the callback is what the dialog compares with
  // the list of used providers.
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<payment><name>") + name +
         "</name><type>online</type><callback>" + callback +
         "</callback><provider_info><presentation>[bold]" + name +
         "[/bold]</presentation></provider_info><fields><field name=\"payment_title\"><value>" + name +
         "</value></field></fields><scriptfiles><scriptfile name=\"js\"><filename>pm.cash.js</filename>"
         "</scriptfile></scriptfiles></payment>\n";
}

// Both suites below are aliases of this fixture, so each of their tests starts from the same two
// stored modes: PayPal in row 0 and the wire transfer in row 1. Rows count from 0 but XPath
// positions from 1, so row 0 of the page is payment[1] in the site file.
class PaymentsTest : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    // The templates must be in place before the next lines, because both modes are built from
    // files in that folder.
    zvtest::InstallDataTree(QStringLiteral("templates/shopcart"), ShopcartDir());
    // The site has a PayPal mode without its account address, then a wire transfer whose
    // instructions look like markup and whose title has a French value.
    TZvPayment paypal(ShopcartDir() + QStringLiteral("pm.paypal-en.xml"));
    TZvPayment wire(ShopcartDir() + QStringLiteral("pm.wiretransfer-en.xml"));
    // Writes the field's value, while the next line writes value-fr beside it.
    // EditsKeepTheRestOfTheModes later checks that editing one language leaves the other alone.
    wire.GetField(QStringLiteral("payment_instr"))->WriteString(QStringLiteral("value"), QString::fromUtf8(kAwkward));
    wire.GetField(QStringLiteral("payment_title"))->WriteString(QStringLiteral("value-fr"), QStringLiteral("Virement"));
    // Each mode is turned back into XML text and handed to the site, and the order of this list
    // fixes the row order the tests rely on.
    for (TZvPayment* mode : {&paypal, &wire}) {
      QString xml;
      mode->FindTag(QStringLiteral("payment"))->GenerateXML(xml);
      // A fatal failure here ends SetUp, and GoogleTest then does not run the test body, so no
      // test works on a half-filled site.
      ASSERT_TRUE(FSite->AddXmlPayment(xml));
    }
    FSite->SetOrderFormEmail(QString::fromLatin1(kOrderEmail));
    // Cleared last, after the changes above, so that a test can tell from GetModified whether the
    // page itself changed the site.
    FSite->SetModified(false);
  }

  // The frame showing the payments page, loaded from the site.
  TZvDialogPayments& Docked() {
    // The frame is made once per test. A further call activates the same frame again, which is how
    // the icon list test shows the page several times.
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 5);
    return *qobject_cast<TZvDialogPayments*>(FFrame->DockedPage(QStringLiteral("tabPayments")));
  }

  // The internal names of the stored modes, in order.
  QStringList StoredNames() {
    // The number of modes is read first, then each name by its position. Reading the stored XML
    // and not the page means a change the page failed to write shows up here. Without modes the
    // count is 0 and the list stays empty.
    QStringList names;
    const int n = XPath(QStringLiteral("count(/site/shopcart/payments/payment)")).toInt();
    for (int i = 1; i <= n; ++i) names << XPath(QStringLiteral("string(/site/shopcart/payments/payment[%1]/name)").arg(i));
    return names;
  }
  // Gives the stored text, "0" or "1" in the tests below. XPath's string() turns a missing element
  // into "", which equals neither.
  QString PayStep() { return XPath(QStringLiteral("string(/site/shopcart/paymode_enabled)")); }

  // Runs act, which opens the add-payment dialog; answer gets the dialog.
  static void WithAddDialog(const std::function<void()>& act, const std::function<void(TZvDialogAddPayment&)>& answer) {
    // Set only once the dialog was found. Without the check at the end, an act that opened no
    // dialog would skip every expectation inside answer and still pass.
    bool seen = false;
    // Queued before act runs, because act blocks inside the modal dialog until that is closed. The
    // zero timer fires once the dialog's event loop is running, so answer has to accept or reject
    // the dialog for act to return.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TZvDialogAddPayment*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      answer(*dialog);
    });
    act();
    EXPECT_TRUE(seen);
  }
  // Reads the file name kept under Qt::UserRole in each row. The visible text is the template's
  // name, such as PayPal, and would not tell two files of the same name apart.
  static QStringList Files(const QListWidget* list) {
    QStringList files;
    for (int i = 0; i < list->count(); ++i) files << list->item(i)->data(Qt::UserRole).toString();
    return files;
  }
  // The type row goes first because it decides which templates are listed; the row of the file can
  // be looked up only after that. Type 0 is online, 1 offline and 2 script.
  static void Pick(TZvDialogAddPayment& dialog, int type, const QString& file) {
    dialog.lbxPaymentTypes->setCurrentRow(type);
    // indexOf gives -1 for a file that is not offered, which the assertion below turns into a
    // failure naming that file.
    const int row = Files(dialog.lbPaymentTemplates).indexOf(file);
    ASSERT_GE(row, 0) << file.toStdString();
    dialog.lbPaymentTemplates->setCurrentRow(row);
    dialog.btnOKClick();
  }
  // Goes through the page's own button handler, so what the page does after the dialog is
  // accepted, such as storing the new mode, is part of the test.
  void AddTemplate(TZvDialogPayments& page, int type, const char* file) {
    WithAddDialog([&] { page.sbtAddPaymentClick(); },
                  [&](TZvDialogAddPayment& d) { Pick(d, type, QString::fromLatin1(file)); });
  }
};

using PaymentsPage = PaymentsTest;
using AddPayment = PaymentsTest;

// The language is part of the template's file name: with "fr" the offline type must list
// pm.cash-fr.xml and no -en file. The exact list comparison also fixes the order of the rows.
TEST_F(AddPayment, ListsTheTemplatesOfTheInterfaceLanguageByType) {
  struct Case {
    const char* lang;
    QStringList online, offline, script;
  } cases[] = {
      {"en", {"pm.paypal-en.xml"}, {"pm.cash-en.xml", "pm.check-en.xml", "pm.wiretransfer-en.xml"}, {"pm.custpayscript-en.xml"}},
      {"fr", {"pm.paypal-fr.xml"}, {"pm.cash-fr.xml", "pm.check-fr.xml", "pm.wiretransfer-fr.xml"}, {"pm.custpayscript-fr.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // The language is set before the dialog is constructed, and a new dialog is made for each
    // case, so no list from the former language can remain.
    UseUILanguage(QString::fromLatin1(c.lang));
    TZvDialogAddPayment dialog(nullptr, QString());
    EXPECT_EQ(dialog.lbxPaymentTypes->currentRow(), 0);
    // Indexed by the type row, so the order of these three pointers must match the rows of
    // lbxPaymentTypes.
    const QStringList* expected[] = {&c.online, &c.offline, &c.script};
    for (int type = 0; type < 3; ++type) {
      dialog.lbxPaymentTypes->setCurrentRow(type);
      EXPECT_EQ(Files(dialog.lbPaymentTemplates), *expected[type]);
      EXPECT_TRUE(dialog.btnOK->isEnabled());
    }
    // The PayPal template shows its name, icon and presentation.
    dialog.lbxPaymentTypes->setCurrentRow(0);
    EXPECT_EQ(dialog.lbPaymentTemplates->item(0)->text(), "PayPal");
    EXPECT_FALSE(dialog.lbPaymentTemplates->item(0)->icon().isNull());
    EXPECT_TRUE(dialog.htmPresentation->Markup().startsWith("<b>PayPal</b>")) << dialog.htmPresentation->Markup().toStdString();
    EXPECT_TRUE(dialog.htmPresentation->Markup().contains("<a:https://www.paypal.com>paypal.com</a>"));
  }
}

TEST_F(AddPayment, AnOnlineProviderInUseIsNotOfferedAgain) {
  // One callback, "p", is a part of the other, "pp", and of no listed name by itself. A plain
  // substring search in the used names would therefore hide Provider P as soon as Provider PP is
  // in use.
  zvtest::WriteBytes(ShopcartDir() + "pm.pp-en.xml", OnlineTemplate("Provider PP", "pp"));
  zvtest::WriteBytes(ShopcartDir() + "pm.p-en.xml", OnlineTemplate("Provider P", "p"));
  // The used callbacks form one text separated by blanks, with a blank at both ends. With " pp "
  // only pm.pp-en.xml goes; with " ppp PW_PAYPALX " nothing goes, since neither word equals a
  // callback.
  struct Case {
    const char* used;
    QStringList online;
  } cases[] = {
      {"", {"pm.p-en.xml", "pm.paypal-en.xml", "pm.pp-en.xml"}},
      {" pp ", {"pm.p-en.xml", "pm.paypal-en.xml"}},
      {" PW_PAYPAL pp ", {"pm.p-en.xml"}},
      // Part of a used name is no use.
      {" ppp PW_PAYPALX ", {"pm.p-en.xml", "pm.paypal-en.xml", "pm.pp-en.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    TZvDialogAddPayment dialog(nullptr, QString::fromLatin1(c.used));
    EXPECT_EQ(dialog.lbxPaymentTypes->currentRow(), 0);
    EXPECT_EQ(Files(dialog.lbPaymentTemplates), c.online);
  }
  // With every online provider in use the dialog opens on the offline modes; those can be
  // added any number of times.
  TZvDialogAddPayment dialog(nullptr, QStringLiteral(" p pp PW_PAYPAL "));
  // Row 0 would show an empty list here, so the dialog starts on row 1. Its three templates stay
  // on offer whatever is in use.
  EXPECT_EQ(dialog.lbxPaymentTypes->currentRow(), 1);
  EXPECT_EQ(Files(dialog.lbPaymentTemplates).size(), 3);
  // The empty type can still be chosen by hand. There is nothing to accept then, so OK is disabled
  // and the presentation shows a notice in place of a template's text.
  dialog.lbxPaymentTypes->setCurrentRow(0);
  EXPECT_FALSE(dialog.btnOK->isEnabled());
  EXPECT_EQ(dialog.htmPresentation->Markup(), "<b>No predefined payment of that type are available</b>");

  // The page collects the callbacks of its online modes: the site's PayPal mode.
  TZvDialogPayments& page = Docked();
  // No list of used callbacks is passed here; the page has to collect it from its modes. PayPal is
  // missing from the offer because SetUp stored it.
  WithAddDialog([&] { page.sbtAddPaymentClick(); },
                [&](TZvDialogAddPayment& d) {
                  d.lbxPaymentTypes->setCurrentRow(0);
                  EXPECT_EQ(Files(d.lbPaymentTemplates), QStringList({"pm.p-en.xml", "pm.pp-en.xml"}));
                  // Rejecting closes the dialog without a choice. The two checks after this call
                  // show that cancelling neither adds a mode nor marks the site as changed.
                  d.reject();
                });
  EXPECT_EQ(page.PaymentCount(), 2);
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(AddPayment, ChoosingATemplate) {
  // Takes away the English script template, so the untitled file written next is the single entry
  // of that type and must be row 0.
  QFile::remove(ShopcartDir() + "pm.custpayscript-en.xml");
  zvtest::WriteBytes(ShopcartDir() + "pm.untitled-en.xml",
                     "<payment><type>script</type><fields><field name=\"x\"><value/></field></fields></payment>");
  TZvDialogAddPayment dialog(nullptr, QString());
  dialog.lbxPaymentTypes->setCurrentRow(2);
  ASSERT_EQ(dialog.lbPaymentTemplates->count(), 1);
  EXPECT_EQ(dialog.lbPaymentTemplates->item(0)->text(), "???");
  EXPECT_TRUE(dialog.lbPaymentTemplates->item(0)->icon().isNull());
  dialog.lbxPaymentTypes->setCurrentRow(1);
  // In the offline type row 0 is cash, row 1 check and row 2 wire transfer, so row 1 must give
  // pm.check-en.xml.
  dialog.lbPaymentTemplates->setCurrentRow(1);
  // Emitting the signal stands for the user's double click, which has to accept the dialog without
  // the OK button.
  Q_EMIT dialog.lbPaymentTemplates->itemDoubleClicked(dialog.lbPaymentTemplates->item(1));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // SelectedTemplate gives the bare file name, while FPaymentTemplate holds the full path in the
  // shop cart folder.
  EXPECT_EQ(dialog.SelectedTemplate(), "pm.check-en.xml");
  EXPECT_EQ(dialog.FPaymentTemplate, ShopcartDir() + "pm.check-en.xml");
}

// The steps share one page, and each starts from the list and selection the step before it left,
// so they cannot be reordered or run singly. After every step the stored names are compared with
// the whole expected list, which catches a lost, doubled or misplaced mode.
TEST_F(PaymentsPage, ChangesRewriteThePaymentsInListOrder) {
  TZvDialogPayments& page = Docked();
  ASSERT_EQ(page.PaymentCount(), 2);
  EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPayments")->currentRow(), 0);
  EXPECT_TRUE(zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->isVisibleTo(&page));
  // names is the complete stored order after act, not just the part that act touched.
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList names;
  } steps[] = {
      {"add cash", [&] { AddTemplate(page, 1, "pm.cash-en.xml"); }, {"PayPal", "WIRETRANSFER", "CASH"}},
      {"add a second cash",
       [&] { AddTemplate(page, 1, "pm.cash-en.xml"); },
       {"PayPal", "WIRETRANSFER", "CASH", "CASH"}},
      {"move up", [&] { page.sbtMovePaymentUpClick(); }, {"PayPal", "WIRETRANSFER", "CASH", "CASH"}},
      {"move the second up",
       [&] {
         // Selects PayPal's neighbour, the wire transfer in row 1. Moving it up puts it in row 0,
         // where the next step's move up must do nothing; the move down after that brings it back
         // to row 1.
         zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
         page.sbtMovePaymentUpClick();
       },
       {"WIRETRANSFER", "PayPal", "CASH", "CASH"}},
      {"first up: nothing", [&] { page.sbtMovePaymentUpClick(); }, {"WIRETRANSFER", "PayPal", "CASH", "CASH"}},
      {"down", [&] { page.sbtMovePaymentDownClick(); }, {"PayPal", "WIRETRANSFER", "CASH", "CASH"}},
      {"delete answered No",
       [&] {
         // The answer is queued before the click, because the question is asked and answered while
         // the handler runs. With No the list must stay as it was.
         HeadlessAppServices().QueueButton(mbNo);
         page.sbtDeletePaymentClick();
       },
       {"PayPal", "WIRETRANSFER", "CASH", "CASH"}},
      {"delete the wire transfer",
       [&] {
         HeadlessAppServices().QueueButton(mbYes);
         page.sbtDeletePaymentClick();
       },
       {"PayPal", "CASH", "CASH"}},
      {"delete the last",
       [&] {
         // At this point the modes are PayPal, CASH, CASH, so row 2 is the last. Deleting it
         // leaves rows 0 and 1, and the selection must move to row 1.
         zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(2);
         HeadlessAppServices().QueueButton(mbYes);
         page.sbtDeletePaymentClick();
       },
       {"PayPal", "CASH"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(StoredNames(), s.names);
    // The row worked on stays selected and is the mode shown.
    EXPECT_EQ(page.CurrentPayment(), page.Payment(zvtest::Ctl<QListWidget>(page, "lbxPayments")->currentRow()));
  }
  // After deleting the last row the new last row is selected.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPayments")->currentRow(), 1);
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "The selected payment is about to be deleted. Do you want to continue?");

  // Switching the cash mode off is stored and greys its row.
  zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->setChecked(false);
  // The check box writes at once, without a separate save. payment[2] is row 1, the remaining cash
  // mode, and payment[1] shows that the other mode was left alone.
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[2]/enabled)"), "0");
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[1]/enabled)"), "1");
  // The look of a row is worked out from the mode alone, so it can be tested without painting the
  // list.
  const TZvPaymentRowLook look = PaymentRowLook(*page.Payment(1));
  EXPECT_TRUE(look.Italic && look.Grey);
  EXPECT_EQ(look.Text, "Cash");
  EXPECT_FALSE(PaymentRowLook(*page.Payment(0)).Italic);
  EXPECT_TRUE(FSite->GetModified());

  // The page shown again reads what was stored.
  page.LoadContent();
  // Reloading keeps the selected row and does not jump back to row 0. The box is off because "0"
  // was stored for this mode.
  EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPayments")->currentRow(), 1);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->isChecked());
}

// The stored step is "1" only while the box is ticked and at least one mode is enabled. The box
// itself shows the user's wish and stays ticked when the last mode goes off, so stored value and
// box can differ, as in the first step.
TEST_F(PaymentsPage, PaymentStepNeedsTheBoxAndAnEnabledMode) {
  TZvDialogPayments& page = Docked();
  // Only the PayPal mode enabled.
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  // With the wire transfer off, PayPal in row 0 alone decides whether an enabled mode is left. Its
  // row is selected next, because chkPaymentEnabled acts on the selected mode.
  zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->setChecked(false);
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);
  // stored and boxChecked are separate because they part ways: with the only mode switched off the
  // step is "0" though the box is still ticked.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* stored;
    bool boxChecked;
  } steps[] = {
      {"the only enabled mode off", [&] { zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->setChecked(false); }, "0",
       true},
      {"on again", [&] { zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->setChecked(true); }, "1", true},
      {"the box off", [&] { zvtest::Ctl<QCheckBox>(page, "chkShopcartPayModeEnabled")->setChecked(false); }, "0",
       false},
      {"the box on", [&] { zvtest::Ctl<QCheckBox>(page, "chkShopcartPayModeEnabled")->setChecked(true); }, "1", true},
      {"every mode off, then the box off and on",
       [&] {
         // PayPal goes off first, so ticking the box again finds no enabled mode. The box ends up
         // ticked, yet the stored value stays "0".
         zvtest::Ctl<QCheckBox>(page, "chkPaymentEnabled")->setChecked(false);
         zvtest::Ctl<QCheckBox>(page, "chkShopcartPayModeEnabled")->setChecked(false);
         zvtest::Ctl<QCheckBox>(page, "chkShopcartPayModeEnabled")->setChecked(true);
       },
       "0", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(PayStep(), s.stored);
    EXPECT_EQ(zvtest::Ctl<QCheckBox>(page, "chkShopcartPayModeEnabled")->isChecked(), s.boxChecked);
    // Unchecking the box keeps every mode and disables the rest of the page.
    EXPECT_EQ(StoredNames(), QStringList({"PayPal", "WIRETRANSFER"}));
    // The list and the tabs follow the box, not the stored step. Were they disabled whenever "0"
    // is stored, the user could not switch a mode on again.
    EXPECT_EQ(zvtest::Ctl<QListWidget>(page, "lbxPayments")->isEnabled(), s.boxChecked);
    EXPECT_EQ(zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->isEnabled(), s.boxChecked);
  }
}

// Row 0 is selected when the page opens. Each deletion needs its own queued Yes, and the second
// one relies on the remaining mode being selected after the first.
TEST_F(PaymentsPage, AnEmptyListLeavesNoPaymentElement) {
  TZvDialogPayments& page = Docked();
  for (int i = 0; i < 2; ++i) {
    HeadlessAppServices().QueueButton(mbYes);
    page.sbtDeletePaymentClick();
  }
  EXPECT_EQ(page.PaymentCount(), 0);
  // Searches the whole site file, so an empty payment element left behind anywhere would count.
  EXPECT_EQ(XPath("count(//payment)"), "0");
  EXPECT_EQ(PayStep(), "0");
  // isVisibleTo asks whether the control would show if the page did, so the result does not depend
  // on the offscreen page being visible itself.
  EXPECT_FALSE(zvtest::Ctl<QTabWidget>(page, "PageControlPaymentInfo")->isVisibleTo(&page));
  EXPECT_EQ(page.CurrentPayment(), nullptr);
  // These buttons work on the selected mode, and with an empty list there is none.
  for (QToolButton* b :
       {zvtest::Ctl<QToolButton>(page, "sbtDeletePayment"), zvtest::Ctl<QToolButton>(page, "sbtMovePaymentUp"),
        zvtest::Ctl<QToolButton>(page, "sbtMovePaymentDown")})
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(PaymentsPage, IconListHoldsOneEntryPerIconAfterEveryShow) {
  // An icon a site brought, one with the name of a shipped icon, and files of other names.
  zvtest::WriteBytes(ZvSiteShopPicturesOverlayDir() + "icon.pm._mine.png", zvtest::ReadBytes(ShopcartDir() + "icon.pm.cash.png"));
  // This name exists in both folders and must still appear only once in the expected list. The
  // file other.png lacks the icon.pm. start and must not appear at all.
  zvtest::WriteBytes(ZvSiteShopPicturesOverlayDir() + "icon.pm.cash.png", zvtest::ReadBytes(ShopcartDir() + "icon.pm.cash.png"));
  zvtest::WriteBytes(ZvSiteShopPicturesOverlayDir() + "other.png", zvtest::ReadBytes(ShopcartDir() + "icon.pm.cash.png"));
  // The empty first entry stands for no icon. The rest is in file name order, where the underscore
  // comes before the small letters, so _mine precedes cash.
  const QStringList expected = {"", "icon.pm._mine.png", "icon.pm.cash.png", "icon.pm.cc.png", "icon.pm.check.png",
                                "icon.pm.pp.png", "icon.pm.wiretransfer.png"};
  // Shows the page three times with a hide in between. If a show added to the list instead of
  // rebuilding it, the second round would find doubled entries.
  for (int show = 0; show < 3; ++show) {
    TZvDialogPayments& page = Docked();
    QStringList names;
    for (int i = 0; i < zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->count(); ++i)
      names << zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->itemData(i).toString();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->itemText(0), "< no icon >");
    // The PayPal mode's icon is selected.
    EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->currentData().toString(), "icon.pm.pp.png");
    FFrame->OnActivate(false, 0);
  }
  // Choosing the site's icon stores it; the empty entry stores no icon.
  TZvDialogPayments& page = Docked();
  // The entry is looked up by its data, since the visible text of the empty one is "< no icon >".
  // The handler is then called directly, so the check does not depend on which combo box signal is
  // connected.
  for (const char* icon : {"icon.pm._mine.png", ""}) {
    zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")
        ->setCurrentIndex(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->findData(QString::fromLatin1(icon)));
    page.cbxPaymentIconChange();
    EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[1]/fields/field[@name='payment_icon']/value)"), icon);
  }
}

TEST_F(PaymentsPage, PayPalAddressWaitsForTheNextEdit) {
  // Taken before the page is opened, so the comparison below covers everything that merely showing
  // the page might write.
  const QByteArray before = SiteXml();
  TZvDialogPayments& page = Docked();
  // The page fills the empty merchant_1 from the order form address in its own copy of the mode.
  // The site XML and the modified flag stay untouched until the user edits something.
  EXPECT_EQ(page.Payment(0)->GetFieldInfo("merchant_1", PAYMENT_FIELD_VALUE), kOrderEmail);
  EXPECT_EQ(SiteXml(), before);
  EXPECT_FALSE(FSite->GetModified());

  // A mode running PHP scripts warns while the site uses no server-side service.
  struct Case {
    bool services;
    int row;
    bool warning;
  } cases[] = {{true, 0, false}, {false, 0, true}, {false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.services);
    // All four switches change together, so the false cases really mean that the site uses no
    // service of this kind.
    FSite->SetUseISForm2mail(c.services);
    FSite->SetUseISBlog(c.services);
    FSite->SetUseISPoll(c.services);
    FSite->SetUseISMailingList(c.services);
    // The services were changed on the site behind the page's back, so the page is loaded again
    // before the row is chosen.
    page.LoadContent();
    zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(c.row);
    EXPECT_EQ(zvtest::Ctl<QLabel>(page, "lblIServRequiredWarning")->isVisibleTo(&page), c.warning) << c.row;
  }

  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);
  // Changing just the title writes the mode back, and the address filled in earlier goes along
  // with it, as the next line checks.
  zvtest::Ctl<QLineEdit>(page, "edtPaymentTitle")->setText("PayPal or card");
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[1]/fields/field[@name='merchant_1']/value)"), kOrderEmail);
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[1]/fields/field[@name='payment_title']/value)"), "PayPal or card");
}

TEST_F(PaymentsPage, EditsKeepTheRestOfTheModes) {
  TZvDialogPayments& page = Docked();
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  // The stored text contains what looks like a closing tag and a CDATA section. Getting it back
  // unchanged shows that it was escaped on writing and unescaped on reading.
  EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentInstructions")->toPlainText(), QString::fromUtf8(kAwkward));
  const QString fieldsBefore = XPath("count(/site/shopcart/payments/payment[2]/fields/field)");
  // Selects the element itself and not its string value, so the later comparison covers PayPal's
  // markup as well as its text.
  const QString paypalBefore = XPath("/site/shopcart/payments/payment[1]");
  zvtest::Ctl<QLineEdit>(page, "edtPaymentTitle")->setText("Bank transfer");
  zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentDescription")->setPlainText("Pay by \"transfer\" </payment>");
  const QString base = QStringLiteral("/site/shopcart/payments/payment[2]/fields/field");
  EXPECT_EQ(XPath(QStringLiteral("string(%1[@name='payment_title']/value)").arg(base)), "Bank transfer");
  // The title edit replaces value only; the French value set up beside it has to survive.
  EXPECT_EQ(XPath(QStringLiteral("string(%1[@name='payment_title']/value-fr)").arg(base)), "Virement");
  EXPECT_EQ(XPath(QStringLiteral("string(%1[@name='payment_desc']/value)").arg(base)), "Pay by \"transfer\" </payment>");
  EXPECT_EQ(XPath(QStringLiteral("string(%1[@name='payment_instr']/value)").arg(base)), QString::fromUtf8(kAwkward));
  EXPECT_EQ(XPath("count(/site/shopcart/payments/payment[2]/fields/field)"), fieldsBefore);
  // Besides their number, the order of the fields is kept: the edited title is still the first one
  // and was not moved to the end.
  EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[2]/fields/field[1]/@name)"), "payment_title");
  EXPECT_EQ(XPath("/site/shopcart/payments/payment[1]"), paypalBefore);
  EXPECT_EQ(XPath("count(/site/shopcart/payments/payment)"), "2");
  // The description takes no line break from the Enter key.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Key_Return is the main key and Key_Enter the one on the keypad, so both are tried. The event
    // carries "\r" as a real key press does, and sendEvent delivers it before returning.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentDescription"), &press);
  }
  EXPECT_FALSE(zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentDescription")->toPlainText().contains(u'\n'));
}

TEST_F(PaymentsPage, UserIconsBecomePngsOutsideTheProgramFolder) {
  TZvDialogPayments& page = Docked();
  // The blank in the file name is kept in the icon name. The picture is SVG, so what is stored
  // under a .png name has to be converted and not just copied.
  const QString svg = WriteFile("pictures/My Bank.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">"
                                "<rect width=\"64\" height=\"32\" fill=\"#0a0\"/></svg>");
  const QString bad = WriteFile("pictures/notes.png", "this is no picture");
  struct Case {
    QString file;
    // The eight hexadecimal digits differ with the picture, so the accepted name is checked by
    // pattern and not as fixed text.
    const char* icon; // the name's pattern; empty: refused
  } cases[] = {{svg, "^icon\\.pm\\._My Bank-[0-9a-f]{8}\\.png$"}, {bad, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // Messages, site XML and entry count are taken afresh for each case, since the first case
    // changes the last two.
    const qsizetype messages = HeadlessAppServices().Messages().size();
    const QByteArray before = SiteXml();
    const int entries = zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->count();
    // Replaces the file browser with a function that checks the caption and filter it is given and
    // returns the case's file, so no real dialog opens.
    page.SetOpenFile([&](const QString& caption, const QString& filter) {
      EXPECT_EQ(caption, "Browse for a file");
      EXPECT_TRUE(filter.contains("*.svg") && filter.contains("*.webp"));
      return c.file;
    });
    page.btnBrowsePaymentIconClick();
    // A refused file must give exactly one message and leave the list and the site as they were.
    if (!*c.icon) {
      ASSERT_EQ(HeadlessAppServices().Messages().size(), messages + 1);
      EXPECT_EQ(HeadlessAppServices().Messages().last(), "Your picture file is not recognized");
      EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->count(), entries);
      EXPECT_EQ(SiteXml(), before);
      EXPECT_FALSE(QFileInfo::exists(ZvSiteShopPicturesOverlayDir() + "icon.pm._notes.png"));
      continue;
    }
    EXPECT_EQ(HeadlessAppServices().Messages().size(), messages);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->count(), entries + 1);
    // The new icon is selected right after it was added and stored for the selected mode, which is
    // PayPal in row 0.
    const QString icon = zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->currentData().toString();
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.icon)).match(icon).hasMatch()) << icon.toStdString();
    EXPECT_EQ(XPath("string(/site/shopcart/payments/payment[1]/fields/field[@name='payment_icon']/value)"), icon);
    EXPECT_FALSE(QFileInfo::exists(ShopcartDir() + icon));
    // The icon is written twice: to the overlay folder, where the program looks icons up, and to
    // the site's own _imgcart folder, from which it can be restored on another machine.
    for (const QString& file : QStringList{ZvSiteShopPicturesOverlayDir() + icon, FSite->DirData() + "_imgcart/" + icon}) {
      ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
      // pngcheck is optional; where it is not installed the existence check above still runs.
      if (zvtest::HavePeer("pngcheck")) {
        QString out;
        EXPECT_EQ(zvtest::RunTool("pngcheck", {file}, &out), 0) << out.toStdString();
      }
    }
    // The build finds the user's icon.
    EXPECT_EQ(PaymentIconFile(icon), ZvSiteShopPicturesOverlayDir() + icon);
  }
}

// Puts quotes, dollar signs, backslashes, backticks, line breaks and a closing script tag into
// texts that end up in generated PHP and JavaScript. A single wrongly escaped text makes a file
// fail to parse.
TEST_F(PaymentsPage, GeneratedScriptsOfTheEditedModesPassTheirCheckers) {
  // An icon the site brought, chosen for the wire transfer.
  zvtest::WriteBytes(ZvSiteShopPicturesOverlayDir() + "icon.pm._bank.png", zvtest::ReadBytes(ShopcartDir() + "icon.pm.cash.png"));
  // The icon file was written before this call, because the page fills its icon list when it is
  // shown.
  TZvDialogPayments& page = Docked();
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")
      ->setCurrentIndex(zvtest::Ctl<QComboBox>(page, "cbxPaymentIcon")->findData(QStringLiteral("icon.pm._bank.png")));
  page.cbxPaymentIconChange();
  AddTemplate(page, 2, "pm.custpayscript-en.xml");
  // Goes to the script mode just added, which is the selected one after AddTemplate.
  zvtest::Ctl<QLineEdit>(page, "edtPaymentTitle")->setText("Own \"script\" $x \\ </script>");
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(0);
  zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentDescription")->setPlainText("a'b\"c </script>");
  zvtest::Ctl<QListWidget>(page, "lbxPayments")->setCurrentRow(1);
  // The text has a line break, ${x} and backticks, which matter inside a JavaScript template
  // string.
  zvtest::Ctl<QPlainTextEdit>(page, "mmoPaymentInstructions")->setPlainText("line 1\nline 2 ${x} `y`");

  // The output folder, the library folder and the mode are all set before generation, so the files
  // land under out/.
  FSite->FDirOutput = PathOf("out/");
  QDir().mkpath(PathOf("out/_iserv/zvsc"));
  FSite->SetMode(QStringLiteral("publish"));
  // Builds each mode from the element stored in the site, not from the page's objects, so the text
  // has been through writing and reading once before it reaches a script.
  for (const TXMLTag* element : FSite->GetXmlPayments()) GeneratePaymentScripts(TZvPayment(element));
  QStringList php, js;
  QDirIterator it(PathOf("out"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (file.endsWith(".php")) php << file;
    if (file.endsWith(".js")) js << file;
  }
  EXPECT_EQ(php.size(), 2); // the PayPal notice script and the library
  EXPECT_EQ(js.size(), 3);
  // The icon chosen for the wire transfer has to be published along with the scripts.
  EXPECT_TRUE(QFileInfo::exists(PathOf("out/_zvsc/icon.pm._bank.png")));
  for (const QString& file : php) {
    QString out;
    // php -l only parses the file and does not run it. Its output becomes the failure message.
    EXPECT_EQ(zvtest::RunTool("php", {"-l", file}, &out), 0) << out.toStdString();
  }
  for (const QString& file : js) {
    QString out;
    // Like the PHP check, --check tests the syntax without running the script.
    EXPECT_EQ(zvtest::RunTool("node", {"--check", file}, &out), 0) << out.toStdString();
  }
}

} // namespace

namespace {

using ShopIconsOfTwoSites = zvtest::SiteTest;

// The colour of a picture's middle pixel, "" when the file is no picture.
QString ShopIconMiddleColour(const QString& file) {
  // name() gives "#rrggbb" in small letters, the form in which the test below writes its colours.
  // A missing file also gives a null image and so "", which equals none of them.
  const QImage picture(file);
  return picture.isNull() ? QString() : picture.pixelColor(picture.width() / 2, picture.height() / 2).name();
}

// Both sites' icons lie in one shared overlay folder. If the icon were named after the picture
// file alone, the second logo.png would replace the first and the red site would show a blue icon.
TEST_F(ShopIconsOfTwoSites, SameNamedPicturesKeepTheirOwnIcons) {
  // Two sites of the user, each given a picture named "logo.png" of its own colour, for a
  // payment mode and a delivery mode.
  struct Site {
    // payment and delivery keep the icon names from when they were added, so the later checks look
    // up exactly those names.
    const char* name;
    const char* colour;
    std::unique_ptr<TZvSite> site;
    QString payment, delivery;
  } sites[] = {{"red", "#ff0000", nullptr, {}, {}}, {"blue", "#0000ff", nullptr, {}, {}}};
  for (Site& s : sites) {
    s.site = NewSite(QString::fromLatin1(s.name));
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(QColor(QString::fromLatin1(s.colour)));
    const QString file = PathOf(QStringLiteral("pictures/%1/logo.png").arg(s.name));
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(picture.save(file));
    s.payment = AddPaymentIcon(file, *s.site);
    // A delivery icon passes its own prefix, which keeps it apart from the payment icon made from
    // the same picture.
    s.delivery = AddShopIcon(file, *s.site, QStringLiteral("icon.dm._"));
    ASSERT_FALSE(s.payment.isEmpty());
    ASSERT_FALSE(s.delivery.isEmpty());
    EXPECT_TRUE(s.payment.startsWith(QLatin1String("icon.pm._logo-"))) << s.payment.toStdString();
  }
  EXPECT_NE(sites[0].payment, sites[1].payment);
  EXPECT_NE(sites[0].delivery, sites[1].delivery);
  // Looks in three places per site: the payment icon, the delivery icon, and the payment icon's
  // copy in the site's folder. The trace tells which of the two rounds failed.
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const Site& s : sites) {
      const QString colour = QString::fromLatin1(s.colour);
      EXPECT_EQ(ShopIconMiddleColour(PaymentIconFile(s.payment)), colour) << s.name;
      EXPECT_EQ(ShopIconMiddleColour(ShipmentIconFile(s.delivery)), colour) << s.name;
      EXPECT_EQ(ShopIconMiddleColour(s.site->DirData() + QStringLiteral("_imgcart/") + s.payment), colour) << s.name;
    }
  };
  check("after adding");
  // Another machine: the overlay starts empty and the sites bring their icons when opened,
  // the blue one first.
  ASSERT_TRUE(QDir(ZvSiteShopPicturesOverlayDir()).removeRecursively());
  // The sites are opened in the reverse of the order in which their icons were added, so the
  // result must not depend on who comes first.
  ZvCopySiteShopPictures(*sites[1].site);
  ZvCopySiteShopPictures(*sites[0].site);
  check("after opening elsewhere");
  // The same picture added again keeps its name and file.
  EXPECT_EQ(AddPaymentIcon(PathOf(QStringLiteral("pictures/red/logo.png")), *sites[0].site), sites[0].payment);
}

} // namespace

} // namespace test_Payments
