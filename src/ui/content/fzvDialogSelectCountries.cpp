/*
 * Lets the user tick countries, and states within them, and converts between that tree and a code
 * list such as "FR;USCA", where FR is a whole country and USCA one state of US. With the list "*"
 * every country is offered and the store's location is asked for as well; any other list limits
 * the tree to its own entries. Ticks, zones and the states box all lead to UpdateSelectionInfo,
 * which reads the tree through GetCountries, refills the store list and repaints the nodes. Code
 * that changes the tree blocks its signals meanwhile and refreshes once at the end. OK in "*" mode
 * also saves which countries use states.
 */
#include "fzvDialogSelectCountries.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvShopLists.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTextArgs.h"

namespace {

const QString kEnabledStates = QStringLiteral("countries.enabled_states");

constexpr int kCodeRole = Qt::UserRole;
// Set on a country offered with only some of its states: its code never stands for them all.
constexpr int kRestrictedRole = Qt::UserRole + 1;

// The names of the shipped picker zones, for the catalogues.
[[maybe_unused]] constexpr const char* kZoneNames[] = {
    ZvTrNoop("Select all"),
    ZvTrNoop("Unselect all"),
    ZvTrNoop("EEC (all members)"),
    ZvTrNoop("EEC (eurozone only)"),
    ZvTrNoop("NAFTA countries"),
    ZvTrNoop("ASEAN countries"),
    ZvTrNoop("SCM countries (Mercosur)"),
};

// In the country and state files the code stands before the first semicolon and the name after the
// last, so "FR;France" gives FR and France, and fields in between are ignored. Callers skip lines
// without a semicolon.
QString CodeOf(const QString& line) { return line.left(line.indexOf(u';')); }
QString NameOf(const QString& line) { return line.mid(line.lastIndexOf(u';') + 1); }
QString Code(const QTreeWidgetItem* item) { return item->data(0, kCodeRole).toString(); }

LCID UILCID() { return LCIDFromLanguageCode(GetUILangCode()); }

// Removes one separator left at the end by a loop, along with the surrounding spaces: "France, "
// becomes "France".
void ChopTrailing(QString& text, QChar c) {
  text = text.trimmed();
  if (text.endsWith(c)) text.chop(1);
}

} // namespace

// Reads the zones as name=codes lines, split at the first equals sign. Blank lines, lines starting
// with # and lines with no name before the sign are skipped.
QList<TZvZonePreset> LoadZonePresets() {
  QList<TZvZonePreset> zones;
  for (const QString& line : LoadUtf8Lines(TemplatesDir() + QStringLiteral("shop/zones.txt"))) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    zones << TZvZonePreset{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
  }
  return zones;
}

TZvDialogSelectCountries::TZvDialogSelectCountries(QWidget* owner, const QString& ACountryList, bool AAllowNoSel)
    : TZvCustomForm(owner),
      FCountryList(ACountryList),
      FAllCountries(ACountryList == QLatin1String("*")),
      FAllowNoSel(AAllowNoSel) {
  setObjectName(QStringLiteral("TZvDialogSelectCountries"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Countries")));
  auto* v = new QVBoxLayout(this);
  lblCntList = new QLabel(this);
  lblCntList->setObjectName(QStringLiteral("lblCntList"));
  lblCntList->setWordWrap(true);
  v->addWidget(lblCntList);
  cbxSelect = new QComboBox(this);
  cbxSelect->setObjectName(QStringLiteral("cbxSelect"));
  v->addWidget(cbxSelect);
  VST = new QTreeWidget(this);
  VST->setObjectName(QStringLiteral("VST"));
  VST->setHeaderHidden(true);
  VST->setColumnCount(1);
  VST->setMinimumHeight(240);
  v->addWidget(VST, 1);
  chkUseStates = new QCheckBox(this);
  chkUseStates->setObjectName(QStringLiteral("chkUseStates"));
  chkUseStates->hide();
  v->addWidget(chkUseStates);
  mmoSelCountries = new QPlainTextEdit(this);
  mmoSelCountries->setObjectName(QStringLiteral("mmoSelCountries"));
  mmoSelCountries->setReadOnly(true);
  mmoSelCountries->setMaximumHeight(80);
  v->addWidget(mmoSelCountries);
  lblSelection = new QLabel(this);
  lblSelection->setObjectName(QStringLiteral("lblSelection"));
  QFont bold = lblSelection->font();
  bold.setBold(true);
  lblSelection->setFont(bold);
  v->addWidget(lblSelection);
  auto* store = new QHBoxLayout;
  lblStoreCnt = new QLabel(QString::fromUtf8(ZvTrNoop("Where is your store located?")), this);
  lblStoreCnt->setObjectName(QStringLiteral("lblStoreCnt"));
  cbxStoreCnt = new QComboBox(this);
  cbxStoreCnt->setObjectName(QStringLiteral("cbxStoreCnt"));
  store->addWidget(lblStoreCnt);
  store->addWidget(cbxStoreCnt, 1);
  v->addLayout(store);
  auto* bar = new QHBoxLayout;
  btnOK = new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  bar->addStretch(1);
  bar->addWidget(btnOK);
  bar->addWidget(btnCancel);
  v->addLayout(bar);

  if (!FAllCountries) {
    chkUseStates->hide();
    lblStoreCnt->hide();
    cbxStoreCnt->hide();
  }

  const TZvSite* site = AppServices().CurrentSite();
  FEnabledStates = site ? GetShopEnabledStates(*site) : QString::fromLatin1(kZvDefaultEnabledStates);

  cbxSelect->addItem(ZvTr("<Click here to select a predefined zone>"));
  for (const TZvZonePreset& zone : LoadZonePresets()) {
    cbxSelect->addItem(ZvTr(zone.Name));
    // Zone codes are kept apart from the box's items. The prompt takes index 0 there, so the zone
    // at box index n has its codes at n - 1.
    FZoneCodes << zone.Codes;
  }
  cbxSelect->setCurrentIndex(0);

  {
    const QSignalBlocker block(VST);
    const LCID lcid = UILCID();
    for (const QString& line : LoadUtf8Lines(GetCountriesFile(lcid))) {
      if (!line.contains(u';')) continue;
      const QString code = CodeOf(line);
      // There is no closing semicolon in this test on purpose: in ";FR;USCA;" the entry USCA must
      // offer the country US too, although US is not listed by itself. The list needs its leading
      // semicolon for the first entry to match.
      if (!FAllCountries && !FCountryList.contains(u';' + code)) continue;
      auto* country = new QTreeWidgetItem(VST, {NameOf(line)});
      country->setData(0, kCodeRole, code);
      // With auto-tristate, Qt derives a country's tick from its states, partly ticked when they
      // differ, and passes a tick on the country down to them.
      country->setFlags(country->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
      country->setCheckState(0, Qt::Checked);
      const QString states = GetStatesFile(code, lcid);
      if (!states.isEmpty() && FEnabledStates.contains(u';' + code + u';')) LoadStates(country, states);
    }
  }

  connect(btnOK, &QPushButton::clicked, this, &TZvDialogSelectCountries::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // activated and clicked are emitted for user actions only, so setting these boxes from code does
  // not call the handlers.
  connect(cbxSelect, &QComboBox::activated, this, &TZvDialogSelectCountries::cbxSelectChange);
  connect(cbxStoreCnt, &QComboBox::activated, this, &TZvDialogSelectCountries::cbxStoreCntChange);
  connect(chkUseStates, &QCheckBox::clicked, this, &TZvDialogSelectCountries::chkUseStatesClick);
  connect(VST, &QTreeWidget::currentItemChanged, this, &TZvDialogSelectCountries::VSTChange);
  connect(VST, &QTreeWidget::itemChanged, this, [this] { UpdateSelectionInfo(); });
  FormCreated();
  UpdateSelectionInfo();
}

// Adds the states of a country as child nodes that take over its tick, a partly ticked country
// counting as ticked. The loop starts at index 1, so the first line of the file is not read as a
// state.
void TZvDialogSelectCountries::LoadStates(QTreeWidgetItem* country, const QString& statesFile) {
  const QString code = Code(country);
  // A country is whole when all countries are offered or its code is an entry of its own. With
  // ";USCA;USNY;" it is not: only CA and NY are added and the country is marked restricted, so
  // ticking both still gives the two states and not US.
  const bool whole = FAllCountries || FCountryList.contains(u';' + code + u';');
  const Qt::CheckState tick = country->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
  const QStringList lines = LoadUtf8Lines(statesFile);
  const QSignalBlocker block(VST);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (!line.contains(u';')) continue;
    const QString state = CodeOf(line);
    if (!whole && !FCountryList.contains(u';' + code + state + u';')) continue;
    auto* node = new QTreeWidgetItem(country, {NameOf(line)});
    node->setData(0, kCodeRole, state);
    node->setFlags((node->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    node->setCheckState(0, tick);
  }
  if (!whole && country->childCount() > 0) country->setData(0, kRestrictedRole, true);
}

// Applies a code list to the tree. "*" ticks everything; otherwise each entry is two characters of
// country code, followed by a state code if there is more, and bUnselectAll decides whether it
// replaces the selection or adds to it. Codes that are not in the tree are ignored, as is a state
// whose country has no state nodes.
void TZvDialogSelectCountries::SetCountries(const QString& cnt, bool bUnselectAll) {
  {
    const QSignalBlocker block(VST);
    if (cnt == QLatin1String("*")) {
      SelectAll(true);
    } else {
      if (bUnselectAll) SelectAll(false);
      for (const QString& entry : cnt.split(u';', Qt::SkipEmptyParts)) {
        const QString code = entry.left(2);
        const QString state = entry.size() > 2 ? entry.mid(2) : QString();
        for (int i = 0; i < VST->topLevelItemCount(); ++i) {
          QTreeWidgetItem* country = VST->topLevelItem(i);
          if (Code(country) != code) continue;
          if (state.isEmpty()) {
            country->setCheckState(0, Qt::Checked);
            continue;
          }
          for (int s = 0; s < country->childCount(); ++s)
            if (Code(country->child(s)) == state) country->child(s)->setCheckState(0, Qt::Checked);
        }
      }
    }
  }
  UpdateSelectionInfo();
}

// Sends no change signals, so the selection text and fonts are out of date until
// UpdateSelectionInfo runs. When SetCountries calls it, the signals stay blocked afterwards,
// because a QSignalBlocker restores the state it found.
void TZvDialogSelectCountries::SelectAll(bool bCheck) {
  const QSignalBlocker block(VST);
  const Qt::CheckState tick = bCheck ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < VST->topLevelItemCount(); ++i) {
    QTreeWidgetItem* country = VST->topLevelItem(i);
    country->setCheckState(0, tick);
    for (int s = 0; s < country->childCount(); ++s) country->child(s)->setCheckState(0, tick);
  }
}

bool TZvDialogSelectCountries::IsAllSelected() const {
  for (int i = 0; i < VST->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* country = VST->topLevelItem(i);
    if (country->checkState(0) != Qt::Checked) return false;
    for (int s = 0; s < country->childCount(); ++s)
      if (country->child(s)->checkState(0) != Qt::Checked) return false;
  }
  return true;
}

void TZvDialogSelectCountries::SetCaption(const QString& caption) { lblCntList->setText(caption); }

// Only remembers the location. The store list shows it at the next UpdateSelectionInfo, which
// SetCountries triggers, for example.
void TZvDialogSelectCountries::SetStoreLocation(const QString& country, const QString& state) {
  FStoreCnt = country;
  FStoreSta = state;
}

QString TZvDialogSelectCountries::GetCountries(bool bFullNames) {
  int countries = 0, states = 0;
  return GetCountries(bFullNames, countries, states, nullptr);
}

// Builds the list of codes or names and, given a store list, refills it. With France ticked and
// only two states of the United States, the codes are "FR;USCA;USNY" and the names "France, United
// States (California, New York)", with nCnt 2 and nStates 2. States of a wholly ticked country are
// neither listed nor counted, as its own code covers them.
QString TZvDialogSelectCountries::GetCountries(bool bFullNames, int& nCnt, int& nStates, QComboBox* storeList) {
  nCnt = 0;
  nStates = 0;
  QString result;
  QStringList entries;
  for (int i = 0; i < VST->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* country = VST->topLevelItem(i);
    const Qt::CheckState tick = country->checkState(0);
    if (tick == Qt::Unchecked) continue;
    const QString code = Code(country);
    const QString name = country->text(0);
    ++nCnt;
    const bool whole = tick == Qt::Checked && !country->data(0, kRestrictedRole).toBool();
    if (whole)
      result += bFullNames ? QString(name + QStringLiteral(", ")) : QString(code + u';');
    else if (bFullNames)
      result += name + QStringLiteral(" (");
    // A store can be located in any ticked country, or in a ticked state where the country has
    // states. The entries look like "FR/France" and "US+CA/United States (California)"; the part
    // before the slash is the key, the rest is what the user sees.
    if (country->childCount() == 0) entries << code + u'/' + name;
    for (int s = 0; s < country->childCount(); ++s) {
      const QTreeWidgetItem* state = country->child(s);
      if (state->checkState(0) != Qt::Checked) continue;
      entries << code + u'+' + Code(state) + u'/' + name + QStringLiteral(" (") + state->text(0) + u')';
      if (whole) continue;
      ++nStates;
      result += bFullNames ? QString(state->text(0) + QStringLiteral(", ")) : QString(code + Code(state) + u';');
    }
    if (!whole && bFullNames) {
      // The last state leaves ", " behind, which must go before the bracket is closed.
      ChopTrailing(result, u',');
      result += QStringLiteral("), ");
    }
  }
  ChopTrailing(result, bFullNames ? u',' : u';');
  if (storeList) {
    FIsUpdating = true;
    storeList->clear();
    for (const QString& entry : entries) storeList->addItem(entry.mid(entry.indexOf(u'/') + 1), entry);
    storeList->setCurrentIndex(-1);
    // The slash is part of the prefix so that only a complete key matches: "US/" does not find
    // "US+CA/...". If the location is no longer offered, nothing is selected, but FStoreCnt and
    // FStoreSta are kept, so ticking the country again brings it back.
    const QString prefix = FStoreCnt + (FStoreSta.isEmpty() ? QString() : u'+' + FStoreSta) + u'/';
    for (int i = 0; i < storeList->count(); ++i)
      if (storeList->itemData(i).toString().startsWith(prefix)) {
        storeList->setCurrentIndex(i);
        break;
      }
    FIsUpdating = false;
  }
  return result;
}

// Refreshes everything that depends on the ticks: the names, the store list, the count line and
// the node fonts. The state count covers only countries that are not taken whole.
void TZvDialogSelectCountries::UpdateSelectionInfo() {
  int countries = 0, states = 0;
  mmoSelCountries->setPlainText(GetCountries(true, countries, states, cbxStoreCnt));
  if (countries > 0 && states > 0)
    lblSelection->setText(FillTextArgs(ZvTr("You have selected %d countrie(s) and %d state(s)"),
                                       {QString::number(countries), QString::number(states)}));
  else if (countries == 0)
    lblSelection->setText(ZvTr("No country selected"));
  else
    lblSelection->setText(FillTextArgs(ZvTr("You have selected %d countrie(s)"), {QString::number(countries)}));
  PaintNodes();
}

void TZvDialogSelectCountries::PaintNodes() {
  // Changing a font or brush counts as an item change. Without this blocker it would emit
  // itemChanged, which calls UpdateSelectionInfo and so this method again, without end.
  const QSignalBlocker block(VST);
  const QFont base = VST->font();
  const QBrush plain = VST->palette().brush(QPalette::Text);
  const auto paint = [&](QTreeWidgetItem* item, bool store) {
    QFont f = base;
    f.setBold(item->checkState(0) != Qt::Unchecked);
    item->setFont(0, f);
    // The store's location is blue only while it is ticked; bold already stands for ticked or
    // partly ticked.
    item->setForeground(0, store && f.bold() ? QBrush(Qt::blue) : plain);
  };
  for (int i = 0; i < VST->topLevelItemCount(); ++i) {
    QTreeWidgetItem* country = VST->topLevelItem(i);
    const bool storeCountry = !FStoreCnt.isEmpty() && Code(country) == FStoreCnt;
    paint(country, storeCountry);
    for (int s = 0; s < country->childCount(); ++s)
      paint(country->child(s), storeCountry && !FStoreSta.isEmpty() && Code(country->child(s)) == FStoreSta);
  }
}

// Applies the chosen zone in place of the current selection, or on top of it while Shift is held.
// A zone with no codes therefore unticks everything when used without Shift.
void TZvDialogSelectCountries::cbxSelectChange(int index) {
  if (index <= 0 || index > FZoneCodes.size()) return;
  const bool add = AppServices().KeyboardModifiers().testFlag(Qt::ShiftModifier);
  const QString codes = FZoneCodes.at(index - 1);
  // Adding nothing to the selection leaves it as it is.
  if (!(add && codes.isEmpty())) SetCountries(codes, !add);
  cbxSelect->setCurrentIndex(0);
  UpdateSelectionInfo();
}

void TZvDialogSelectCountries::cbxStoreCntChange() {
  if (FIsUpdating) return;
  if (cbxStoreCnt->currentIndex() < 0) {
    FStoreCnt.clear();
  } else {
    // Cleared first, so that moving the store to a country without states does not keep the old
    // state. An entry "US+CA/United States (California)" is cut at the slash to "US+CA", then
    // split at the plus into US and CA.
    FStoreSta.clear();
    const QString entry = cbxStoreCnt->currentData().toString();
    FStoreCnt = entry.left(entry.indexOf(u'/'));
    const qsizetype plus = FStoreCnt.indexOf(u'+');
    if (plus >= 0) {
      FStoreSta = FStoreCnt.mid(plus + 1);
      FStoreCnt = FStoreCnt.left(plus);
    }
  }
  PaintNodes();
}

// Offers the states box only in "*" mode, for a country node that has a states file. The box is
// ticked when the node has children, so it reflects the tree and holds no state of its own.
void TZvDialogSelectCountries::VSTChange() {
  QTreeWidgetItem* node = VST->currentItem();
  if (!FAllCountries || !node || node->parent() || GetStatesFile(Code(node), UILCID()).isEmpty()) {
    chkUseStates->hide();
    return;
  }
  chkUseStates->setText(FillTextArgs(ZvTr("Use states/departments for %s"), {node->text(0)}));
  FIsUpdating = true;
  chkUseStates->setChecked(node->childCount() > 0);
  FIsUpdating = false;
  UpdateUseStatesFont();
  chkUseStates->show();
}

void TZvDialogSelectCountries::UpdateUseStatesFont() {
  QFont f = chkUseStates->font();
  // Bold while the states are available but not in use.
  f.setBold(!chkUseStates->isChecked());
  chkUseStates->setFont(f);
}

// Adds or removes the states of the current country. The tree decides which: a node with children
// loses them, one without gets them from its file.
void TZvDialogSelectCountries::chkUseStatesClick() {
  QTreeWidgetItem* node = VST->currentItem();
  if (FIsUpdating || !node || node->parent()) return;
  {
    const QSignalBlocker block(VST);
    if (node->childCount() > 0) {
      // Without its states the country keeps its own tick: a partly ticked one becomes ticked.
      const Qt::CheckState tick = node->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
      // takeChildren hands the nodes over to the caller, so they have to be deleted here.
      qDeleteAll(node->takeChildren());
      // Without its states the country stands for itself again, so GetCountries may give its plain
      // code.
      node->setData(0, kRestrictedRole, QVariant());
      node->setCheckState(0, tick);
    } else {
      LoadStates(node, GetStatesFile(Code(node), UILCID()));
    }
  }
  UpdateUseStatesFont();
  UpdateSelectionInfo();
}

// Checks the selection, then either closes or, in "*" mode, goes on to require a store location
// and save the countries that use states. A refused check shows a message and leaves the dialog
// open with nothing saved.
void TZvDialogSelectCountries::btnOKClick() {
  int countries = 0, states = 0;
  GetCountries(false, countries, states, nullptr);
  if (!FAllowNoSel && countries == 0) {
    AppServices().MessageBox(ZvTr("Please select at least one country in the list."), TZvMsgKind::Information, mbOK,
                             mbOK);
    return;
  }
  if (!FAllCountries) {
    accept();
    return;
  }
  if (cbxStoreCnt->currentIndex() < 0) {
    AppServices().MessageBox(ZvTr("Please select the country of your store in the list."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  // Every code gets a semicolon on both sides, as in ";US;CA;", because the constructor looks for
  // a code together with both of them. With no states in use the value is a single semicolon.
  QString enabled = QStringLiteral(";");
  for (int i = 0; i < VST->topLevelItemCount(); ++i)
    if (VST->topLevelItem(i)->childCount() > 0) enabled += Code(VST->topLevelItem(i)) + u';';
  if (TZvSite* site = AppServices().CurrentSite()) {
    if (TXMLTag* shopcart = site->XMLData()->FindTag(kSiteShopcart, true))
      shopcart->WriteString(kEnabledStates, enabled);
    // The checkout lists the countries with their states: the shop scripts are made again.
    site->CartFilesDirty();
    site->SetModified(true);
  }
  accept();
}
