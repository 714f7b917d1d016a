// The taxes page offscreen, docked in the shop frame and as a dialog, on a site with two taxes
// and a second language: the stored form read back with xmllint, the presets, empty and
// duplicated taxes, the order of the list, the validation of the zones, the zone grid filled
// through the country picker, and the labels of the other language. Then the rules that need
// no widget.
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <functional>

#include "fzvDialogSelectCountries.h"
#include "fzvDialogTaxes.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"
#include "zvShopFrameFixture.h"
#include "zvFrameControls.h"

namespace test_Taxes {

using zvtest::ShopFrameTest;

namespace {

// The zone text expected wherever a preset names EEC: 27 codes joined by semicolons. It is
// compared as exact text, so the order of the codes counts as much as their presence.
const char kEuZone[] = "CZ;MT;FR;SE;LV;LT;FI;HU;BE;IE;RO;ES;BG;DE;DK;NL;SK;IT;PT;CY;PL;EE;LU;SI;AT;HR;GR";

// Fixture for the taxes page on its own copy of a site with two taxes. Tests call the page's
// handlers and compare the stored XML after each step, because edits are written at once. List
// rows count from 0 and XPath positions from 1, so row 1 is tax[2]. A tax keeps its zones in one
// text, a line per zone: codes joined by semicolons, "=", the value, and a line end that reads
// back as {CRLF}.
class Taxes : public ShopFrameTest {
protected:
  // The base set-up comes first because UseSite() then replaces its site. The data trees supply
  // the country names and the tax presets the page reads, so they are installed before a page is
  // made.
  void SetUp() override {
    ShopFrameTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("locale"), LocaleDir());
    zvtest::InstallDataTree(QStringLiteral("templates/shop"), TemplatesDir() + QStringLiteral("shop/"));
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
  }

  // The frame showing the taxes page, loaded from the site.
  TZvDialogTaxes& Docked() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 10);
    return *qobject_cast<TZvDialogTaxes*>(FFrame->DockedPage(QStringLiteral("tabTaxes")));
  }

  // n counts from 1, as XPath does. A missing tax or element gives an empty string rather than an
  // error, so a comparison with "" cannot tell a missing field from an empty one.
  QString TaxField(int n, const char* field) {
    return XPath(QStringLiteral("string(/site/shopcart/taxes/tax[%1]/%2)").arg(n).arg(QLatin1String(field)));
  }
  QString TaxCount() { return XPath(QStringLiteral("count(/site/shopcart/taxes/tax)")); }

  static void PickPreset(TZvDialogTaxes& page, const QString& line) {
    page.sbtAddTaxClick();
    // The presets are loaded a second time to translate a line into a row. This relies on the list
    // box showing them in the order in which LoadTaxPresets() returns them.
    const TZvTaxPresets presets = LoadTaxPresets();
    // Opening the tab preselects the presets of the store country. Without clearing them,
    // btnAddNewTaxClick() would add those taxes too.
    page.lbxTaxPreset->clearSelection();
    for (int i = 0; i < presets.Presets.size(); ++i)
      if (presets.Presets.at(i).Line == line) page.lbxTaxPreset->item(i)->setSelected(true);
    // ASSERT leaves only this helper, not the test that called it, and it needs a function
    // returning void.
    ASSERT_EQ(page.lbxTaxPreset->selectedItems().size(), 1) << line.toStdString();
    page.btnAddNewTaxClick();
  }
  static QStringList Names(const TZvDialogTaxes& page) {
    QStringList names;
    for (int i = 0; i < page.lbxTaxes->count(); ++i) names << page.lbxTaxes->item(i)->text();
    return names;
  }
  // Runs act, which opens the country picker; the picker gets codes and OK (or Cancel with
  // empty codes).
  static void WithPicker(const std::function<void()>& act, const QString& codes, QString* caption = nullptr) {
    bool seen = false;
    // The timer is queued first because act blocks while the picker is modal; it then fires in the
    // picker's event loop. The caption has to be read in there too, while the dialog still exists.
    QTimer::singleShot(0, [&] {
      auto* picker = qobject_cast<TZvDialogSelectCountries*>(QApplication::activeModalWidget());
      if (!picker) return;
      seen = true;
      if (caption) *caption = zvtest::Ctl<QLabel>(*picker, "lblCntList")->text();
      // Empty codes mean Cancel, so this helper cannot express an OK without any country.
      if (codes.isEmpty()) {
        picker->reject();
        return;
      }
      picker->SetCountries(codes, true);
      picker->btnOKClick();
    });
    act();
    EXPECT_TRUE(seen);
  }
};

TEST_F(Taxes, LoadsTheStoredTaxes) {
  TZvDialogTaxes& page = Docked();
  EXPECT_EQ(Names(page), QStringList({"Tax", "Ecotax"}));
  EXPECT_TRUE(page.rbtTaxExcl->isChecked());
  // "FIXED" is no "fixed": a rate.
  EXPECT_EQ(page.cbxTaxType->currentIndex(), 0);
  EXPECT_EQ(page.edtTaxLabel->text(), "VAT @ {RATE}%");
  ASSERT_EQ(page.vleZones->rowCount(), 2);
  EXPECT_EQ(page.vleZones->item(0, 0)->text(), "France,Belgium");
  EXPECT_EQ(page.vleZones->item(0, 1)->text(), "20");
  // Red for the tax whose first zone has no value, bold for the one applied to all products.
  EXPECT_TRUE(page.lbxTaxes->item(0)->font().bold());
  EXPECT_FALSE(page.lbxTaxes->item(1)->font().bold());
  // The second tax is stored as "FR={CRLF}DE=5{CRLF}". Its German zone has a value, but the first
  // zone decides, so the tax counts as invalid.
  EXPECT_EQ(page.lbxTaxes->item(1)->foreground().color(), QColor(Qt::red));
  EXPECT_NE(page.lbxTaxes->item(0)->foreground().color(), QColor(Qt::red));
  // Loading fills the same widgets whose changes are written at once, so it must not count as an
  // edit.
  EXPECT_FALSE(FSite->GetModified());

  // An empty list disables the editor and the list buttons.
  FSite->XMLData()->FindTag("site.shopcart.taxes")->DeleteTag("tax");
  // Each call removes one tag, so two calls are needed for the two taxes.
  FSite->XMLData()->FindTag("site.shopcart.taxes")->DeleteTag("tax");
  FSite->XMLData()->FindTag("site.shopcart.taxes")->DeleteTag("included");
  page.LoadContent();
  EXPECT_EQ(page.lbxTaxes->count(), 0);
  EXPECT_FALSE(page.pnlEditor->isEnabled());
  for (QToolButton* b : {page.sbtCopyTax, page.sbtMoveUp, page.sbtMoveDown, page.sbtDeleteTax}) EXPECT_FALSE(b->isEnabled());
  // With no "included" element the page takes prices as including tax; only the value "0" chosen
  // by the other button is stored.
  EXPECT_TRUE(page.rbtTaxIncl->isChecked());
}

// Each line goes through the preset list and is read back from the site. The short name in
// brackets gives the label, and the rate name after the dash is added to the tax name only. A
// reduced rate is stored with autoapply "0", the others here with "1".
TEST_F(Taxes, PresetsGiveTheirTaxes) {
  struct Case {
    const char* line;
    const char* name;
    const char* label;
    const char* autoapply;
    QString zones;
  } cases[] = {
      {"FR/France (TVA) - Reduced rate 2=EEC:5.5", "TVA - Reduced rate 2", "TVA @ {RATE}%", "0",
       QString(kEuZone) + "=5.5{CRLF}"},
      {"CA/Canada (HST)=CANB:15/CANS:15/CANL:15/CAON:13/CAPE:15", "HST", "HST @ {RATE}%", "1",
       "CANB=15{CRLF}CANS=15{CRLF}CANL=15{CRLF}CAON=13{CRLF}CAPE=15{CRLF}"},
      {"CA/Canada (PST)=CABC:7/CASK:6/CAMB:8/CAQC:9.975", "PST", "PST @ {RATE}%", "1",
       "CABC=7{CRLF}CASK=6{CRLF}CAMB=8{CRLF}CAQC=9.975{CRLF}"},
      {"DE/Germany (MwSt.) - Standard rate=EEC:19", "MwSt. - Standard rate", "MwSt. @ {RATE}%", "1",
       QString(kEuZone) + "=19{CRLF}"},
  };
  TZvDialogTaxes& page = Docked();
  // The site starts with two taxes. After the increment, n is both the new count and the XPath
  // position of the added tax: the first preset becomes tax[3] in row 2.
  int n = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PickPreset(page, c.line);
    ++n;
    EXPECT_EQ(page.pgcTaxes->currentWidget(), page.tabEditTaxes);
    EXPECT_EQ(page.SelectedTax(), n - 1);
    EXPECT_EQ(TaxCount(), QString::number(n));
    EXPECT_EQ(TaxField(n, "name"), c.name);
    EXPECT_EQ(TaxField(n, "label"), c.label);
    EXPECT_EQ(TaxField(n, "type"), "rate");
    EXPECT_EQ(TaxField(n, "autoapply"), c.autoapply);
    EXPECT_EQ(TaxField(n, "showbyline"), "0");
    EXPECT_EQ(XPath(QStringLiteral("/site/shopcart/taxes/tax[%1]/zones/text()").arg(n)), c.zones);
    EXPECT_EQ(TaxField(n, "uid").size(), 6);
  }
  // The shop scripts are made again, and the site is to be saved.
  EXPECT_TRUE(FSite->GetModified());
}

// The store country is read again each time the tab opens, so changing it between rounds is
// enough. "JP" has no preset and must leave nothing selected. Cancelling ends each round without
// adding a tax.
TEST_F(Taxes, PresetsOfTheStoreCountryArePreselected) {
  struct Case {
    const char* store;
    int lines;
  } cases[] = {{"FR", 4}, {"GB", 2}, {"US", 1}, {"CA", 3}, {"JP", 0}};
  TZvDialogTaxes& page = Docked();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    FSite->SetSC_StoreCnt(c.store);
    page.sbtAddTaxClick();
    EXPECT_EQ(page.pgcTaxes->currentWidget(), page.tabNewTax);
    const auto selected = page.lbxTaxPreset->selectedItems();
    EXPECT_EQ(selected.size(), c.lines);
    page.btnCancelAddNewTaxClick();
  }
  // "Add" without a line says so and stays.
  page.sbtAddTaxClick();
  page.lbxTaxPreset->clearSelection();
  page.btnAddNewTaxClick();
  EXPECT_EQ(page.pgcTaxes->currentWidget(), page.tabNewTax);
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please select one or several preset tax in the list");
  // Still the two taxes of the site: neither the cancelled rounds nor the refused "Add" created
  // one.
  EXPECT_EQ(page.lbxTaxes->count(), 2);
}

// The site already has a tax named "Tax". Names are compared without regard to case, so plain
// "tax" is taken and the first empty tax becomes "tax1", the next "tax2".
TEST_F(Taxes, EmptyTaxesTakeTheFirstFreeName) {
  TZvDialogTaxes& page = Docked();
  for (const char* expected : {"tax1", "tax2"}) {
    page.sbtAddTaxClick();
    page.rbtAddEmpty->setChecked(true);
    page.btnAddNewTaxClick();
    EXPECT_EQ(page.lbxTaxes->currentItem()->text(), expected);
  }
  EXPECT_EQ(TaxField(3, "name"), "tax1");
  EXPECT_EQ(TaxField(3, "label"), "VAT @ {RATE}%");
  EXPECT_EQ(TaxField(3, "autoapply"), "1");
  // An empty tax starts with one zone at 0 rather than with none. A zero is a value, so the new
  // tax is valid from the start.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[3]/zones/text()"), "FR=0{CRLF}");
}

TEST_F(Taxes, CopyMoveAndDelete) {
  TZvDialogTaxes& page = Docked();
  page.lbxTaxes->setCurrentRow(0);
  // The copy goes directly below its source and becomes the selected tax. It takes over the zones
  // but needs a uid of its own.
  page.sbtCopyTaxClick();
  EXPECT_EQ(Names(page), QStringList({"Tax", "Tax (copy)", "Ecotax"}));
  EXPECT_EQ(page.SelectedTax(), 1);
  EXPECT_NE(TaxField(2, "uid"), TaxField(1, "uid"));
  EXPECT_EQ(TaxField(2, "zones"), TaxField(1, "zones"));

  page.sbtMoveDownClick();
  EXPECT_EQ(Names(page), QStringList({"Tax", "Ecotax", "Tax (copy)"}));
  EXPECT_EQ(page.SelectedTax(), 2);
  page.sbtMoveDownClick(); // at the bottom: nothing
  // Ctrl+Up does the work of the move-up button. sendEvent() delivers at once and does not take
  // ownership, so the same event object can be sent twice, taking the copy from row 2 to row 0.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
  QApplication::sendEvent(page.lbxTaxes, &up);
  QApplication::sendEvent(page.lbxTaxes, &up);
  EXPECT_EQ(Names(page), QStringList({"Tax (copy)", "Tax", "Ecotax"}));
  EXPECT_EQ(TaxField(1, "name"), "Tax (copy)");

  // Only Yes deletes; the entry at the old place is shown next.
  HeadlessAppServices().QueueButton(mbNo);
  page.sbtDeleteTaxClick();
  EXPECT_EQ(page.lbxTaxes->count(), 3);
  HeadlessAppServices().QueueButton(mbYes);
  page.sbtDeleteTaxClick();
  EXPECT_EQ(Names(page), QStringList({"Tax", "Ecotax"}));
  // Row 0 held the deleted copy, and the selection stays on that row, which now shows "Tax".
  EXPECT_EQ(page.SelectedTax(), 0);
  EXPECT_EQ(TaxCount(), "2");
}

TEST_F(Taxes, EditsAreWrittenAtOnce) {
  TZvDialogTaxes& page = Docked();
  page.lbxTaxes->setCurrentRow(1);
  page.edtTaxName->setText("Eco-participation");
  EXPECT_EQ(page.lbxTaxes->item(1)->text(), "Eco-participation");
  EXPECT_EQ(TaxField(2, "name"), "Eco-participation");
  page.cbxTaxType->setCurrentIndex(0);
  // activated is emitted only for a user's choice, not by setCurrentIndex(), so the test emits it
  // to reach the page's handler.
  Q_EMIT page.cbxTaxType->activated(0);
  EXPECT_EQ(TaxField(2, "type"), "rate");
  page.chkShowByLine->setChecked(false);
  EXPECT_EQ(TaxField(2, "showbyline"), "0");
  page.chkAutoApply->setChecked(true);
  EXPECT_TRUE(page.lbxTaxes->item(1)->font().bold());
  // A value typed into the grid makes the tax valid.
  page.vleZones->item(0, 1)->setText("2.5");
  // Only the first zone changed, from "FR=" to "FR=2.5"; the German line is written back as it
  // was. With a value in its first zone the tax loses its red colour.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[2]/zones/text()"), "FR=2.5{CRLF}DE=5{CRLF}");
  EXPECT_NE(page.lbxTaxes->item(1)->foreground().color(), QColor(Qt::red));
  page.rbtTaxIncl->setChecked(true);
  // Prices including tax are stored by leaving the element out, which matches what loading assumes
  // when it is missing. Only the other choice writes "0".
  EXPECT_EQ(XPath("count(/site/shopcart/taxes/included)"), "0");
  page.rbtTaxExcl->setChecked(true);
  EXPECT_EQ(XPath("string(/site/shopcart/taxes/included)"), "0");
}

TEST_F(Taxes, ValueCellsTakeDigitsAndOnePoint) {
  TZvDialogTaxes& page = Docked();
  page.lbxTaxes->setCurrentRow(0);
  page.vleZones->editItem(page.vleZones->item(1, 1));
  auto* edit = page.vleZones->findChild<QLineEdit*>("edtZoneValue");
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  // Typed one key at a time so that each character is judged against the text so far: "5" and "."
  // are taken, "a" and the second "." dropped, "5" taken, "," dropped, which leaves "5.5".
  for (QChar c : QString("5.a.5,")) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &key);
  }
  EXPECT_EQ(edit->text(), "5.5");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  // The delegate commits after the editor's own handling of the key.
  QCoreApplication::processEvents();
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[1]/zones/text()"), "FR;BE=20{CRLF}DE=5.5{CRLF}");
  // A rate shows its unit; a fixed amount does not.
  QAbstractItemDelegate* values = page.vleZones->itemDelegateForColumn(1);
  // The cast is needed because displayText() belongs to QStyledItemDelegate, not to its abstract
  // base. As a lambda it asks again on each call, so the change of type below is seen.
  const auto shown = [&] { return static_cast<QStyledItemDelegate*>(values)->displayText("5.5", QLocale::c()); };
  EXPECT_EQ(shown(), "5.5 %");
  page.cbxTaxType->setCurrentIndex(1);
  Q_EMIT page.cbxTaxType->activated(1);
  EXPECT_EQ(shown(), "5.5");
  EXPECT_EQ(TaxField(1, "type"), "fixed");
}

// Runs the page as a dialog and presses OK with various zones in the second tax. Only an empty
// value in the first zone or no zone at all is refused; "abc" passes because it is turned into 0.
// An untouched "FR=0" keeps its form without a line end, whereas the corrected text is written
// anew with one.
TEST_F(Taxes, ModalOkRefusesATaxWithoutAZoneValue) {
  struct Case {
    const char* zones;
    bool accepted;
    const char* stored; // after an accepted OK
  } cases[] = {
      {"FR=", false, ""},          {"FR={CRLF}DE=5", false, ""}, {"", false, ""},
      {"FR=0", true, "FR=0"}, // as it was: nothing edited
      {"FR=abc", true, "FR=0{CRLF}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zones);
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
    FSite->XMLData()->FindTag("site.shopcart.taxes")->Child(2)->WriteString("zones", c.zones);
    FSite->SetModified(false);
    // Messages of the previous case would spoil the check for an empty list. The current site is
    // set after the reset and before the dialog is built, since the constructor is not given a
    // site.
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    TZvDialogTaxes dialog(nullptr, false);
    dialog.lbxTaxes->setCurrentRow(1);
    // The dialog is never shown or executed. Its result is Rejected from the start and changes
    // only if OK accepts.
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(FSite->GetModified(), c.accepted);
    EXPECT_EQ(HeadlessAppServices().Messages().isEmpty(), c.accepted);
    if (!c.accepted)
      EXPECT_EQ(HeadlessAppServices().Messages().join('|'),
                "A minimum of one \"Delivery zone\" and one \"Tax value\" need to be entered for each tax. Please "
                "correct the concerned taxes displayed in red.");
    else // A value that is no number becomes 0.
      EXPECT_EQ(XPath("/site/shopcart/taxes/tax[2]/zones/text()"), c.stored);
  }
}

TEST_F(Taxes, LeavingTheDockedPageReportsInvalidTaxes) {
  TZvDialogTaxes& page = Docked();
  // Makes sure that loading the page raised no message, so the single one counted below comes from
  // leaving it.
  ASSERT_TRUE(HeadlessAppServices().Messages().isEmpty());
  FFrame->OnSubmenuClick(FFrame->MenuButton("dvlShopcart"));
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().startsWith("A minimum of one"));
  // Nothing was refused: the invalid tax stays stored as it is.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[2]/zones/text()"), "FR={CRLF}DE=5{CRLF}");
  (void)page;
}

TEST_F(Taxes, ZonesAreChosenWithThePicker) {
  TZvDialogTaxes& page = Docked();
  page.lbxTaxes->setCurrentRow(0);
  QString caption;
  WithPicker([&] { page.sbtAddZoneClick(); }, "DE", &caption);
  EXPECT_EQ(caption, "Select the countries of your delivery zone");
  // Germany already has a zone at 19, yet choosing it again appends a second German zone at 0:
  // zones are neither merged nor refused as duplicates.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[1]/zones/text()"), "FR;BE=20{CRLF}DE=19{CRLF}DE=0{CRLF}");
  EXPECT_EQ(page.vleZones->rowCount(), 3);
  EXPECT_EQ(page.vleZones->item(2, 0)->text(), "Germany");

  // Editing keeps the value; the picker offers only the selling places.
  page.vleZones->setCurrentCell(2, 0);
  WithPicker([&] { page.sbtEditZoneClick(); }, "BE;USNY", &caption);
  EXPECT_EQ(caption, "Select the countries of your VAT zone");
  // Only the codes of the selected third zone are replaced; its value 0 stays. "USNY" is a state
  // code, shown as the country with the state in brackets.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[1]/zones/text()"), "FR;BE=20{CRLF}DE=19{CRLF}BE;USNY=0{CRLF}");
  EXPECT_EQ(page.vleZones->item(2, 0)->text(), "Belgium,United States (New York)");

  // A cancelled picker changes nothing; Yes deletes the zone.
  EXPECT_EQ(page.vleZones->currentRow(), 2);
  WithPicker([&] { page.sbtEditZoneClick(); }, "");
  HeadlessAppServices().QueueButton(mbYes);
  page.sbtDeleteZoneClick();
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[1]/zones/text()"), "FR;BE=20{CRLF}DE=19{CRLF}");

  // Typing into a grid without zones opens the picker.
  page.sbtAddTaxClick();
  page.rbtAddEmpty->setChecked(true);
  page.btnAddNewTaxClick();
  page.vleZones->setCurrentCell(0, 0);
  HeadlessAppServices().QueueButton(mbYes);
  page.sbtDeleteZoneClick();
  // The key press below opens the picker only if the grid has no zones, so the test stops here if
  // the deletion failed.
  ASSERT_EQ(page.vleZones->rowCount(), 0);
  WithPicker(
      [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
        QApplication::sendEvent(page.vleZones, &key);
      },
      "BE");
  // The typed "5" only opens the picker and is not taken over as the value: the new zone starts at
  // 0.
  EXPECT_EQ(XPath("/site/shopcart/taxes/tax[3]/zones/text()"), "BE=0{CRLF}");
}

// The main language keeps its label in "label" and German in "label-de". Editing one must leave
// the other alone, even when copying and moving write the tax again.
TEST_F(Taxes, OtherLanguageLabelsSurviveEdits) {
  struct Case {
    const char* language; // edited
    const char* shown;
    const char* main;     // stored after the edit
    const char* german;
  } cases[] = {
      {"en", "VAT @ {RATE}%", "Sales @ {RATE}%", "MwSt. @ {RATE}%"},
      {"de", "MwSt. @ {RATE}%", "VAT @ {RATE}%", "Sales @ {RATE}%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
    FSite->SetFMLVars(c.language, true);
    TZvDialogTaxes& page = Docked();
    page.LoadContent();
    page.lbxTaxes->setCurrentRow(0);
    EXPECT_EQ(page.edtTaxLabel->text(), c.shown);
    page.edtTaxLabel->setText("Sales @ {RATE}%");
    // Other edits rewrite the tax too.
    page.sbtCopyTaxClick();
    // The copy was placed in row 1 and selected, so moving it up puts it first and the edited
    // original second. That is why tax[2] is checked, and its name "Tax" confirms it.
    page.sbtMoveUpClick();
    EXPECT_EQ(TaxField(2, "label"), c.main);
    EXPECT_EQ(TaxField(2, "label-de"), c.german);
    EXPECT_EQ(TaxField(2, "name"), "Tax");
    // The frame goes before the next round replaces the site, so no page is left working on the
    // old one. Docked() then builds a new frame.
    FFrame.reset();
  }
}

// Only the first zone decides validity: "FR;BE=20" followed by "DE=" passes, while "FR=" followed
// by "DE=5" fails. A line without "=" has no value and fails, but "=5" passes because the codes
// are not looked at.
TEST(TaxesLogic, ZoneRules) {
  struct Case {
    const char* zones;
    bool valid;
  } valid[] = {
      {"FR=0\r\n", true}, {"FR=0", true}, {"FR;BE=20\r\nDE=\r\n", true}, {"FR=\r\n", false},
      {"FR=\r\nDE=5\r\n", false}, {"", false}, {"FR\r\n", false}, {"=5", true},
  };
  for (const Case& c : valid) EXPECT_EQ(TaxZonesValid(c.zones), c.valid) << c.zones;

  struct Value {
    const char* typed;
    const char* kept;
  } values[] = {{" 5.5 ", "5.5"}, {"abc", "0"}, {"", ""}, {"1,5", "0"}, {"20", "20"}, {"9.975", "9.975"}};
  // Values are trimmed and use a point as decimal sign, so "1,5" is no number and becomes "0". An
  // empty value stays empty instead of becoming 0, which keeps a missing value recognisable as
  // missing.
  for (const Value& v : values) EXPECT_EQ(CheckedZoneValue(v.typed), v.kept) << v.typed;

  struct Name {
    QStringList existing;
    const char* next;
  } names[] = {
      {{}, "tax"}, {{"tax"}, "tax1"}, {{"Tax"}, "tax1"}, {{"tax", "tax1"}, "tax2"}, {{"tax1"}, "tax"}, {{"TAX", "Tax2"}, "tax1"},
  };
  // The bare name is tried first, then 1, 2 and so on until one is free, ignoring case. Gaps are
  // used: with "TAX" and "Tax2" present the answer is "tax1", and with only "tax1" it is "tax".
  for (const Name& n : names) EXPECT_EQ(NewEmptyTaxName("tax", n.existing), n.next) << n.existing.join(',').toStdString();

  // An inserted text is not searched for placeholders again: the "%s" inside the first argument
  // survives and "3" still goes to "%d".
  EXPECT_EQ(FillTextArgs("Delete \"%s\" of %d ?", {"a%sb", "3"}), "Delete \"a%sb\" of 3 ?");
}

// Six lines give three presets. The "EEC=" line sets the European zone instead of a preset, and
// the comment and the line without the expected form are skipped without an error.
TEST(TaxesLogic, PresetLines) {
  const TZvTaxPresets p = ParseTaxPresets({
      "# comment lines are dropped before",
      "EEC=FR,DE",
      "FR/France (TVA) - Reduced rate 2=EEC:5.5",
      "CA/Canada (GST)=CAAB,CABC:5",
      "broken line",
      "US/United States (Sales tax)=USAL:4/USAK:0",
  });
  EXPECT_EQ(p.EuropeanZone, "FR,DE");
  ASSERT_EQ(p.Presets.size(), 3);
  EXPECT_EQ(p.Presets[0].Short, "TVA");
  EXPECT_EQ(p.Presets[0].RateName, "Reduced rate 2");
  EXPECT_TRUE(IsReducedRatePreset(p.Presets[0]));
  // EEC is replaced by the European zone and its commas become semicolons, so "EEC:5.5" with
  // "FR,DE" turns into the single line "FR;DE=5.5".
  EXPECT_EQ(TaxPresetZones(p.Presets[0], p.EuropeanZone), "FR;DE=5.5\r\n");
  EXPECT_EQ(p.Presets[1].RateName, "");
  EXPECT_FALSE(IsReducedRatePreset(p.Presets[1]));
  EXPECT_EQ(TaxPresetZones(p.Presets[1], p.EuropeanZone), "CAAB;CABC=5\r\n");
  EXPECT_EQ(p.Presets[2].CountryName, "United States");
  // Each part between slashes becomes a zone line of its own, whereas codes joined by commas, as
  // in the Canadian preset, share one. A rate of 0 is kept as a value.
  EXPECT_EQ(TaxPresetZones(p.Presets[2], p.EuropeanZone), "USAL=4\r\nUSAK=0\r\n");
}

} // namespace

} // namespace test_Taxes
