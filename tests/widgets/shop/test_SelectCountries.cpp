// The country picker offscreen with the shipped country and state lists: what a code list
// ticks and what the ticks give back (codes, names, counts), the zones of its list with and
// without Shift, the store location list and OK, the states check box, and the shipped zones
// checked against the ISO 3166 tables of Debian's iso-codes.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogSelectCountries.h"
#include "uzvTaxesLogic.h"
#include "zvShopFrameFixture.h"
#include "zvFrameControls.h"

namespace test_SelectCountries {

using zvtest::ShopFrameTest;

namespace {

// Drives the country picker as an object, without showing it, and reads its tree, lists and labels
// by control name. A dialog test stores the list of countries with states in the site first and
// builds the picker after that, because the state rows follow from the stored list. Codes then go
// in through SetCountries, a zone, the store list or a tree row, and come back through
// GetCountries, the controls and, after OK, the site. The last test opens no dialog and checks the
// shipped presets against the ISO tables.
class SelectCountries : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("locale"), LocaleDir());
    zvtest::InstallDataTree(QStringLiteral("templates/shop"), TemplatesDir() + QStringLiteral("shop/"));
  }
  void TearDown() override {
    // The zone test ends with Shift held, so the key is released here before the base class tears
    // down.
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    ShopFrameTest::TearDown();
  }
  void EnableStates(const QString& list) {
    FSite->XMLData()->FindTag("site.shopcart", true)->WriteString("countries.enabled_states", list);
    // Clears the mark left by this write, so that a modified site later in a test can be put down
    // to the dialog.
    FSite->SetModified(false);
  }
  // The tree as "Name[Child,Child]" per country.
  static QStringList Tree(const TZvDialogSelectCountries& d) {
    QStringList rows;
    const QTreeWidget* tree = zvtest::Ctl<QTreeWidget>(d, "VST");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* c = tree->topLevelItem(i);
      QStringList kids;
      for (int s = 0; s < c->childCount(); ++s) kids << c->child(s)->text(0);
      // A country without state rows gets no brackets: "France", but "United States[California]".
      rows << c->text(0) + (kids.isEmpty() ? QString() : "[" + kids.join(',') + "]");
    }
    return rows;
  }
  static QTreeWidgetItem* Country(const TZvDialogSelectCountries& d, const QString& name) {
    // Without the recursive flag findItems looks at top-level rows only, so "Georgia" would give
    // the country and not the state. No match gives null, which a caller has to rule out before
    // using the row.
    const auto found = zvtest::Ctl<QTreeWidget>(d, "VST")->findItems(name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
  static void Choose(TZvDialogSelectCountries& d, const QString& zone) {
    const int index = zvtest::Ctl<QComboBox>(d, "cbxSelect")->findText(zone);
    // Refuses both -1 (no such zone) and 0, the entry the list returns to after a choice. A failed
    // assert leaves this helper only; the calling test goes on.
    ASSERT_GT(index, 0) << zone.toStdString();
    zvtest::Ctl<QComboBox>(d, "cbxSelect")->setCurrentIndex(index);
    // The handler gets the index found above, since the list itself is back at 0 once the zone is
    // applied.
    d.cbxSelectChange(index);
  }
};

TEST_F(SelectCountries, CodeListsTickAndGiveBack) {
  struct Case {
    const char* name;
    const char* enabledStates;
    const char* offered; // "*" or a restricted list
    // The input of SetCountries; the fields after it are what the picker must give back for it.
    const char* ticked;
    const char* codes;
    const char* names;
    int countries, states;
    const char* summary;
  } cases[] = {
      {"restricted to a state", ";US;", ";FR;USCA;", ";FR;USCA;", "FR;USCA", "France, United States (California)", 2, 1,
       "You have selected 2 countrie(s) and 1 state(s)"},
      {"states of the country not used", ";CA;", ";FR;USCA;", ";FR;USCA;", "FR", "France", 1, 0,
       "You have selected 1 countrie(s)"},
      {"two states of all", ";US;", "*", "FR;USCA;USNY", "FR;USCA;USNY", "France, United States (California, New York)", 2,
       2, "You have selected 2 countrie(s) and 2 state(s)"},
      {"unknown places do nothing", ";US;", "*", ";;DE;XX;USZZ;", "DE", "Germany", 1, 0, "You have selected 1 countrie(s)"},
      {"nothing", ";US;", "*", "", "", "", 0, 0, "No country selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnableStates(c.enabledStates);
    TZvDialogSelectCountries d(nullptr, c.offered, false);
    // In ";;DE;XX;USZZ;" the empty parts, the unknown country XX and the unknown state ZZ are
    // dropped, which leaves DE with the counts 1 and 0.
    d.SetCountries(c.ticked, true);
    // Starting at -1 shows that the call writes both counts, even when they are 0 as in the case
    // "nothing".
    int countries = -1, states = -1;
    EXPECT_EQ(d.GetCountries(false), c.codes);
    EXPECT_EQ(d.GetCountries(true, countries, states, nullptr), c.names);
    EXPECT_EQ(countries, c.countries);
    // A country ticked through its states still counts once as a country: "FR;USCA;USNY" gives 2
    // countries and 2 states.
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(zvtest::Ctl<QLabel>(d, "lblSelection")->text(), c.summary);
    EXPECT_EQ(zvtest::Ctl<QPlainTextEdit>(d, "mmoSelCountries")->toPlainText(), c.names);
  }
}

TEST_F(SelectCountries, RestrictedListShowsOnlyItsPlaces) {
  EnableStates(";US;");
  TZvDialogSelectCountries d(nullptr, ";FR;USCA;", false);
  // The United States row is there because of USCA, and California is its one child because no
  // other state is offered.
  EXPECT_EQ(Tree(d), QStringList({"France", "United States[California]"}));
  d.SetCountries(";FR;USCA;", true);
  EXPECT_EQ(Country(d, "France")->checkState(0), Qt::Checked);
  EXPECT_EQ(Country(d, "United States")->child(0)->checkState(0), Qt::Checked);
  // The dialog is never shown, so isVisible would be false for every control; isHidden tells
  // whether the control itself was hidden.
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QComboBox>(d, "cbxStoreCnt")->isHidden());

  // Without its states enabled, the state entry ticks nothing.
  EnableStates(";CA;");
  TZvDialogSelectCountries plain(nullptr, ";FR;USCA;", false);
  // USCA still brings in its country, but as a row without children.
  EXPECT_EQ(Tree(plain), QStringList({"France", "United States"}));
  plain.SetCountries(";USCA;", true);
  EXPECT_EQ(Country(plain, "United States")->checkState(0), Qt::Unchecked);
}

TEST_F(SelectCountries, StarTicksEveryStateAndCodesNameCountriesOnly) {
  EnableStates(";CA;US;");
  TZvDialogSelectCountries d(nullptr, "*", false);
  d.SetCountries("", true);
  EXPECT_FALSE(d.IsAllSelected());
  d.SetCountries("*", false);
  EXPECT_TRUE(d.IsAllSelected());
  QTreeWidgetItem* us = Country(d, "United States");
  // Makes sure the loop below has states to check and does not pass on an empty list.
  ASSERT_GT(us->childCount(), 50);
  for (int s = 0; s < us->childCount(); ++s) EXPECT_EQ(us->child(s)->checkState(0), Qt::Checked);
  const QStringList codes = d.GetCountries(false).split(';');
  // One code per row: a country with every state ticked is given as "US", not as its list of state
  // codes.
  EXPECT_EQ(codes.size(), zvtest::Ctl<QTreeWidget>(d, "VST")->topLevelItemCount());
  for (const QString& code : codes) EXPECT_EQ(code.size(), 2) << code.toStdString();
  // One state unticked: no longer all, and the country lists its other states.
  us->child(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(d.IsAllSelected());
  EXPECT_EQ(us->checkState(0), Qt::PartiallyChecked);
  // The split list compares whole entries, so the remaining codes such as USNY do not count as
  // "US".
  EXPECT_FALSE(d.GetCountries(false).split(';').contains("US"));
}

TEST_F(SelectCountries, ZonesReplaceOrAddWithShift) {
  EnableStates(";US;");
  struct Case {
    const char* zone;
    bool shift;
    const char* codes;
  } cases[] = {
      {"NAFTA countries", false, "CA;MX;US"},
      {"NAFTA countries", true, "CA;FR;MX;US"},
      {"Unselect all", true, "FR"},
      {"Unselect all", false, ""},
      {"Select all", true, "*"},
      {"SCM countries (Mercosur)", true, "AR;BO;BR;CL;CO;EC;FR;PY;PE;UY;VE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + (c.shift ? " with Shift" : ""));
    TZvDialogSelectCountries d(nullptr, "*", false);
    // France is in neither NAFTA nor Mercosur, so finding FR afterwards tells adding from
    // replacing.
    d.SetCountries("FR", true);
    // Set for each case before the choice, because the modifier stays in the services until it is
    // changed.
    HeadlessAppServices().SetModifiers(c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    Choose(d, c.zone);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxSelect")->currentIndex(), 0);
    // "*" is a mark of this table: with everything ticked GetCountries spells out the country
    // codes, so IsAllSelected is asked instead.
    if (QLatin1String(c.codes) == QLatin1String("*")) {
      EXPECT_TRUE(d.IsAllSelected());
      continue;
    }
    // Compared as sets: the tree's order is the order of the names.
    QStringList got = d.GetCountries(false).split(';', Qt::SkipEmptyParts);
    // Skipping empty parts turns "" into an empty list; otherwise it would be a list with one
    // empty entry.
    QStringList want = QString(c.codes).split(';', Qt::SkipEmptyParts);
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
  }
}

TEST_F(SelectCountries, StoreLocationAndOK) {
  EnableStates(";US;");
  struct Case {
    const char* name;
    const char* storeCnt;
    const char* storeSta;
    const char* ticked;
    const char* storeEntry; // the store list's selection, "" for none
    bool accepted;
    const char* message;
  } cases[] = {
      {"store in a ticked state", "US", "CA", "FR;USCA", "United States (California)", true, ""},
      {"store country", "FR", "", "FR;USCA", "France", true, ""},
      {"store state of a country without states", "FR", "XX", "FR", "", false,
       "Please select the country of your store in the list."},
      {"store country not selected", "DE", "", "FR", "", false, "Please select the country of your store in the list."},
      {"nothing selected", "FR", "", "", "", false, "Please select at least one country in the list."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the messages of the case before, so that the join below holds this case's alone. The
    // site is then made current again for the new dialog.
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    // An accepted case leaves the site modified, which would hide a wrong write in the next one.
    FSite->SetModified(false);
    TZvDialogSelectCountries d(nullptr, "*", false);
    d.SetStoreLocation(c.storeCnt, c.storeSta);
    d.SetCountries(c.ticked, true);
    // The entry has to match country and state together: US with CA finds "United States
    // (California)", while FR with XX finds nothing and OK is refused.
    EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxStoreCnt")->currentText(), c.storeEntry);
    d.btnOKClick();
    // A new dialog's result is already Rejected, so a refused OK leaves it at that value.
    EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
    // Without messages the join is "", so accepted cases also prove that nothing was reported.
    // With nothing ticked the missing selection is reported, not the missing store country.
    EXPECT_EQ(HeadlessAppServices().Messages().join('|'), c.message);
    // Only an accepted choice writes the site.
    EXPECT_EQ(FSite->GetModified(), c.accepted);
  }
}

TEST_F(SelectCountries, ChoosingTheStoreEntrySetsCountryAndState) {
  EnableStates(";US;");
  TZvDialogSelectCountries d(nullptr, "*", false);
  d.SetCountries("FR;USCA;USNY", true);
  const int ny = zvtest::Ctl<QComboBox>(d, "cbxStoreCnt")->findText("United States (New York)");
  // Unlike in the zone list, 0 is a valid entry here.
  ASSERT_GE(ny, 0);
  zvtest::Ctl<QComboBox>(d, "cbxStoreCnt")->setCurrentIndex(ny);
  d.cbxStoreCntChange();
  EXPECT_EQ(d.StoreCountry(), "US");
  EXPECT_EQ(d.StoreState(), "NY");
  QComboBox* store = zvtest::Ctl<QComboBox>(d, "cbxStoreCnt");
  store->setCurrentIndex(store->findText("France"));
  d.cbxStoreCntChange();
  EXPECT_EQ(d.StoreCountry(), "FR");
  // The state must go with the old country: FR with NY left over would be a store location that
  // matches no entry.
  EXPECT_EQ(d.StoreState(), "");
}

TEST_F(SelectCountries, UseStatesAddsAndRemovesAStatesList) {
  EnableStates(";US;");
  TZvDialogSelectCountries d(nullptr, "*", false);
  // Canada is ticked as a whole and the United States through California alone, which gives the
  // two starting points for the check box.
  d.SetCountries("CA;USCA", true);
  QTreeWidgetItem* canada = Country(d, "Canada");
  QTreeWidgetItem* us = Country(d, "United States");
  ASSERT_TRUE(canada && us);

  zvtest::Ctl<QTreeWidget>(d, "VST")->setCurrentItem(canada);
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->text(), "Use states/departments for Canada");
  EXPECT_FALSE(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->isChecked());
  // click() acts as the user does and emits clicked, which setChecked would not.
  zvtest::Ctl<QCheckBox>(d, "chkUseStates")->click();
  ASSERT_EQ(canada->childCount(), 13);
  EXPECT_EQ(canada->checkState(0), Qt::Checked);
  // The 13 new rows take over the country's tick, so the code stays CA and no state codes appear.
  EXPECT_EQ(d.GetCountries(false), "CA;USCA");

  // A state focused hides the box.
  zvtest::Ctl<QTreeWidget>(d, "VST")->setCurrentItem(us->child(0));
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->isHidden());

  // The partly ticked country without its states stays ticked as a whole.
  zvtest::Ctl<QTreeWidget>(d, "VST")->setCurrentItem(us);
  EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkUseStates")->isChecked());
  zvtest::Ctl<QCheckBox>(d, "chkUseStates")->click();
  EXPECT_EQ(us->childCount(), 0);
  EXPECT_EQ(us->checkState(0), Qt::Checked);
  // Taking the states away widens the choice from California to the whole country: USCA becomes
  // US.
  EXPECT_EQ(d.GetCountries(false), "CA;US");

  // OK needs a store country among the ticked ones, so the location is set before the codes are
  // ticked again.
  d.SetStoreLocation("US", d.StoreState());
  d.SetCountries("CA;US", true);
  d.btnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // OK stores both changes of the check box: ";US;" has lost US and gained CA, with a separator at
  // each end.
  EXPECT_EQ(FSite->ReadStrSetting("site.shopcart", "countries.enabled_states", "<none>"), ";CA;");
  EXPECT_TRUE(FSite->GetModified());
}

// Every code of the picker's zones and of the tax presets names a country or subdivision of
// the ISO 3166 tables.
TEST_F(SelectCountries, ShippedZoneCodesAreIsoCodes) {
  const auto load = [](const char* file, const char* key, const char* field) {
    QFile f(QStringLiteral("/usr/share/iso-codes/json/") + file);
    // An ASSERT cannot be used in a lambda that returns a value. An unreadable file gives an empty
    // set, and for the countries the size check below then stops the test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    QSet<QString> codes;
    for (const QJsonValue v : QJsonDocument::fromJson(f.readAll()).object().value(key).toArray())
      codes.insert(v.toObject().value(field).toString());
    return codes;
  };
  const QSet<QString> countries = load("iso_3166-1.json", "3166-1", "alpha_2");
  const QSet<QString> states = load("iso_3166-2.json", "3166-2", "code");
  ASSERT_GT(countries.size(), 200);
  const auto expectIso = [&](const QString& code, const QString& where) {
    // Two letters are looked up as a country; longer codes get the dash of the ISO table, so USCA
    // is looked up as "US-CA".
    const bool known = code.size() == 2 ? countries.contains(code) : states.contains(code.left(2) + '-' + code.mid(2));
    EXPECT_TRUE(known) << code.toStdString() << " in " << where.toStdString();
  };

  const QList<TZvZonePreset> zones = LoadZonePresets();
  ASSERT_EQ(zones.size(), 7);
  for (const TZvZonePreset& z : zones)
    if (z.Codes != "*")
      for (const QString& code : z.Codes.split(';', Qt::SkipEmptyParts)) expectIso(code, z.Name);

  const TZvTaxPresets taxes = LoadTaxPresets();
  ASSERT_EQ(taxes.Presets.size(), 84);
  // The European zone is separated by commas, unlike the semicolons of the zone presets.
  EXPECT_EQ(taxes.EuropeanZone.split(',').size(), 27);
  for (const TZvTaxPreset& p : taxes.Presets) {
    expectIso(p.Country, p.Line);
    // Empty parts are not skipped here: an empty code would be looked up as "-" and fail, so a
    // preset line without places shows up.
    for (const QString& line : ZoneLines(TaxPresetZones(p, taxes.EuropeanZone)))
      for (const QString& code : ZoneOfLine(line).split(';')) expectIso(code, p.Line);
  }
}

} // namespace

} // namespace test_SelectCountries
