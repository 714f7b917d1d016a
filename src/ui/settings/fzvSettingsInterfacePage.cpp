/*
 * Shows the program's own preferences and, among them, one setting of the site, the date format.
 * Fill reads the preferences from the ini file and the date format from the site; the language
 * list is loaded apart from it, by FillLanguageList. A change by the user goes straight to its
 * store: the ini file for the toolbar, sidebar, spelling and backup options, the site for the date
 * format, SetAppColorScheme for the colors, and the host, or the ini file if it offers no
 * function, for the language. Lists and radio buttons use signals that a fill does not trigger,
 * while the connected check boxes depend on FUpdating.
 */
#include "fzvSettingsInterfacePage.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// These two strings are the values stored in the site, so they stay untranslated; the list shows
// translated captions for them.
const QString kDayFirst = QStringLiteral("dd/mm/yyyy");
const QString kMonthFirst = QStringLiteral("mm/dd/yyyy");

// A language entry: its flag (24 x 18, 4 pixels from the left) when the picture templates
// have one, and its name 32 pixels from the left.
class TLanguageItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws in two passes: the style paints the row's background and selection with text and icon
  // removed, then the flag and the name are painted on top at fixed offsets.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // The item's data is the whole "name=code" entry. From "Deutsch=de" this takes "de", which
    // leads to flags/de.png in the pictures folder.
    const QString code = index.data(Qt::UserRole).toString().section(u'=', 1);
    const QString flag = ImagesDir() + QStringLiteral("flags/") + code + QStringLiteral(".png");
    const QRect r = option.rect;
    QImage picture;
    // A missing or unreadable picture is simply skipped. The name still starts at 32 pixels, so
    // names with and without a flag line up.
    if (!code.isEmpty() && picture.load(flag)) {
      const QImage small = picture.scaled(24, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      // Centers the flag in the row: at the minimum height of 22 pixels, (22 - 18) / 2 leaves 2
      // pixels above and below.
      painter->drawImage(QPoint(r.left() + 4, r.top() + (r.height() - 18) / 2), small);
    }
    // The painter is shared with the rows drawn after this one, so the pen change is undone by
    // restore.
    painter->save();
    painter->setPen(opt.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Room for the flag column, by which paint shifts the name; without it long names would be cut
    // off.
    s.setWidth(s.width() + 32);
    // At least 22 pixels, so that the 18 pixel flag fits even with a small font.
    s.setHeight(qMax(s.height(), 22));
    return s;
  }
};

} // namespace

TZvSettingsInterfacePage::TZvSettingsInterfacePage(QWidget* parent, const bool& updating,
                                                   const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabZarvoSettings"));
  auto* page = new QVBoxLayout(this);

  page->addWidget(Heading("lblUserInterface", QString::fromUtf8(ZvTrNoop("User interface"))));
  chkHideSidebar = new QCheckBox(
      ZvTrNoop("Hide or show the Zarvo sidebar by clicking the main step buttons multiple times"), this);
  chkHideSidebar->setObjectName(QStringLiteral("chkHideSidebar"));
  page->addWidget(chkHideSidebar);
  gbxDesignToolbar = new QGroupBox(ZvTrNoop("Design toolbar buttons"), this);
  gbxDesignToolbar->setObjectName(QStringLiteral("gbxDesignToolbar"));
  auto* toolbar = new QFormLayout(gbxDesignToolbar);
  // Keeps the two lists at their natural width instead of stretching them across the group box.
  toolbar->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  cbxDesignToolbarAlign = new QComboBox(gbxDesignToolbar);
  cbxDesignToolbarAlign->setObjectName(QStringLiteral("cbxDesignToolbarAlign"));
  // Left must stay at index 0: Fill and cbxDesignToolbarAlignChange translate between index 0 and
  // a true DesignToolbarOnLeft.
  cbxDesignToolbarAlign->addItems({ZvTr("Left"), ZvTr("Right")});
  cbxDesignToolbarSize = new QComboBox(gbxDesignToolbar);
  cbxDesignToolbarSize->setObjectName(QStringLiteral("cbxDesignToolbarSize"));
  // The index itself, 0 to 2, is the number stored as DesignToolbarSize, so the order of the
  // entries is part of the stored format.
  cbxDesignToolbarSize->addItems({ZvTr("Default"), ZvTr("Medium"), ZvTr("Small")});
  toolbar->addRow(new QLabel(ZvTrNoop("Alignment"), gbxDesignToolbar), cbxDesignToolbarAlign);
  toolbar->addRow(new QLabel(ZvTrNoop("Size"), gbxDesignToolbar), cbxDesignToolbarSize);
  page->addWidget(gbxDesignToolbar, 0, Qt::AlignLeft);

  page->addWidget(Heading("lblLanguage", QString::fromUtf8(ZvTrNoop("Language"))));
  cbxUILang = new QComboBox(this);
  cbxUILang->setObjectName(QStringLiteral("cbxUILang"));
  cbxUILang->setItemDelegate(new TLanguageItemDelegate(cbxUILang));
  lblUILangHint = new QLabel(ZvTrNoop("Close and restart Zarvo to apply the new language"), this);
  lblUILangHint->setObjectName(QStringLiteral("lblUILangHint"));
  // Appears once a language other than the current one is chosen.
  lblUILangHint->hide();
  auto* lang = new QHBoxLayout;
  lang->addWidget(cbxUILang);
  lang->addWidget(lblUILangHint);
  lang->addStretch(1);
  page->addLayout(lang);

  page->addWidget(Heading("lblDateFormat", QString::fromUtf8(ZvTrNoop("Date format"))));
  cbxUserDateFormat = new QComboBox(this);
  cbxUserDateFormat->setObjectName(QStringLiteral("cbxUserDateFormat"));
  cbxUserDateFormat->addItems({ZvTr("Date (dd/mm/yyyy)"), ZvTr("Date (mm/dd/yyyy)")});
  lblBackupHint = new QLabel(ZvTrNoop("(used in Zarvo and in forms)"), this);
  lblBackupHint->setObjectName(QStringLiteral("lblBackupHint"));
  auto* date = new QHBoxLayout;
  date->addWidget(cbxUserDateFormat);
  date->addWidget(lblBackupHint);
  date->addStretch(1);
  page->addLayout(date);

  page->addWidget(Heading("lblColorMode", QString::fromUtf8(ZvTrNoop("Color mode"))));
  // The buttons share this page as parent, so Qt makes them exclude one another. The keyword goes
  // along as a property, which lets one handler serve all three. clicked is used rather than
  // toggled: setChecked in Fill does not emit it, and neither does the button that loses its mark.
  const auto radio = [this, page](const char* name, const char* caption, const char* keyword) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("HelpKeyword", QString::fromLatin1(keyword));
    page->addWidget(b);
    connect(b, &QRadioButton::clicked, this, [this, b] { rbtColorModeAutoClick(b); });
    return b;
  };
  rbtColorModeAuto = radio("rbtColorModeAuto", ZvTrNoop("Syncs with your Windows setting"), "auto");
  rbtColorModeLight = radio("rbtColorModeLight", ZvTrNoop("Light"), "light");
  rbtColorModeDark = radio("rbtColorModeDark", ZvTrNoop("Dark"), "dark");
  rbtColorModeAuto->setChecked(true);

  page->addWidget(Heading("lblSpellCheck", QString::fromUtf8(ZvTrNoop("Spell check"))));
  chkSpellChecking = new QCheckBox(ZvTrNoop("Enable spell checking in Topics step editor"), this);
  chkSpellChecking->setObjectName(QStringLiteral("chkSpellChecking"));
  page->addWidget(chkSpellChecking);

  page->addWidget(Heading("lblWarningMessages", QString::fromUtf8(ZvTrNoop("Warning messages"))));
  chkOldBackupWarning = new QCheckBox(
      ZvTrNoop("Display a warning when closing Zarvo if the last backup of your site is older than 2 days"), this);
  chkOldBackupWarning->setObjectName(QStringLiteral("chkOldBackupWarning"));
  page->addWidget(chkOldBackupWarning);
  chkHtaccessWarning = new QCheckBox(ZvTrNoop("Display a warning message regarding htaccess file"), this);
  chkHtaccessWarning->setObjectName(QStringLiteral("chkHtaccessWarning"));
  page->addWidget(chkHtaccessWarning);
  page->addStretch(1);

  // Lists change by the user only; check boxes also when filled.
  connect(cbxUILang, &QComboBox::activated, this, [this] { cbxUILangChange(); });
  connect(cbxUserDateFormat, &QComboBox::activated, this, [this] { cbxUserDateFormatChange(); });
  connect(cbxDesignToolbarAlign, &QComboBox::activated, this, [this] { cbxDesignToolbarAlignChange(); });
  connect(cbxDesignToolbarSize, &QComboBox::activated, this, [this] { cbxDesignToolbarSizeChange(); });
  connect(chkHideSidebar, &QCheckBox::toggled, this, [this] { chkHideSidebarClick(); });
  connect(chkSpellChecking, &QCheckBox::toggled, this, [this] { chkSpellCheckingClick(); });
  connect(chkOldBackupWarning, &QCheckBox::toggled, this, [this] { chkOldBackupWarningClick(); });
}

// Refills the list from "name=code" entries and then selects the language in use. Clearing and
// filling emit no activated signal, so cbxUILangChange does not run and no language is stored.
void TZvSettingsInterfacePage::FillLanguageList() {
  QStringList languages;
  FillUILanguageList(languages);
  // Sorted by the name shown.
  std::sort(languages.begin(), languages.end(), [](const QString& a, const QString& b) {
    // Compares only the part before the equals sign, by the rules of the user's locale, so
    // "Deutsch=de" comes before "English=en" and accented names land where a reader expects them.
    return QString::localeAwareCompare(a.section(u'=', 0, 0), b.section(u'=', 0, 0)) < 0;
  });
  cbxUILang->clear();
  // The whole entry is kept as the item's data, as both the delegate and cbxUILangChange take the
  // code from it.
  for (const QString& entry : languages) cbxUILang->addItem(entry.section(u'=', 0, 0), entry);
  SelectItemByValue(cbxUILang, GetUILangCode());
}

// Expects the updating flag to be set by the caller; otherwise a check box whose state changes
// here would write its value back to the ini file.
void TZvSettingsInterfacePage::Fill(const TZvSite& site) {
  TDVIniFile& ini = SettingsIni();
  const int size = ini.ReadInteger(kGeneralSection, QStringLiteral("DesignToolbarSize"), 0);
  // A stored size outside the list, such as 5, selects nothing (-1) rather than pretending to be
  // one of the sizes.
  cbxDesignToolbarSize->setCurrentIndex(size >= 0 && size < cbxDesignToolbarSize->count() ? size : -1);
  // With no stored value the toolbar counts as being on the right, index 1.
  cbxDesignToolbarAlign->setCurrentIndex(
      ini.ReadBool(kGeneralSection, QStringLiteral("DesignToolbarOnLeft"), false) ? 0 : 1);
  chkOldBackupWarning->setChecked(ini.ReadBool(kGeneralSection, QStringLiteral("CheckOldBackup"), true));
  chkSpellChecking->setChecked(ini.ReadBool(kGeneralSection, QStringLiteral("SpellChecking"), true));
  chkHideSidebar->setChecked(ini.ReadBool(kGeneralSection, QStringLiteral("HideSidebar"), false));
  const QString scheme = ini.ReadString(kGeneralSection, QStringLiteral("AppColorScheme"), QStringLiteral("auto"));
  // A missing key reads as "auto", while an unknown keyword ends up as Light. Checking a button
  // here stores no scheme and restyles nothing, since only a click does.
  if (scheme == QLatin1String("auto"))
    rbtColorModeAuto->setChecked(true);
  else if (scheme == QLatin1String("dark"))
    rbtColorModeDark->setChecked(true);
  else
    rbtColorModeLight->setChecked(true);
  // Whatever is not exactly the day-first string, an empty value included, is shown as month
  // first.
  cbxUserDateFormat->setCurrentIndex(site.GetUserDateFormat() == kDayFirst ? 0 : 1);
}

// Needs no FUpdating test, as only a choice by the user leads here.
void TZvSettingsInterfacePage::cbxUILangChange() {
  if (cbxUILang->currentIndex() < 0) return;
  const QString entry = cbxUILang->currentData().toString();
  const qsizetype eq = entry.indexOf(u'=');
  // Everything after the first equals sign is the code; an entry without one gives an empty code.
  const QString code = eq >= 0 ? entry.mid(eq + 1) : QString();
  // Case is ignored, so "FR" and "fr" count as the same language.
  if (code.compare(GetUILangCode(), Qt::CaseInsensitive) == 0) {
    lblUILangHint->hide();
    return;
  }
  // The host's function takes precedence; the ini file is written directly only when the host
  // supplies none.
  if (FHost.SetLanguage)
    FHost.SetLanguage(code);
  else
    SettingsIni().WriteString(kGeneralSection, QStringLiteral("Language"), code);
  QFont f = lblUILangHint->font();
  f.setBold(true);
  lblUILangHint->setFont(f);
  lblUILangHint->setStyleSheet(QStringLiteral("color: red"));
  lblUILangHint->show();
}

// Unlike the other lists here this one writes to the site, so with no site open the choice is not
// stored.
void TZvSettingsInterfacePage::cbxUserDateFormatChange() {
  if (FUpdating) return;
  if (TZvSite* site = Site()) site->SetUserDateFormat(cbxUserDateFormat->currentIndex() == 1 ? kMonthFirst : kDayFirst);
}

// Index 0 is Left and is stored as true; the other entry is stored as false.
void TZvSettingsInterfacePage::cbxDesignToolbarAlignChange() {
  SettingsIni().WriteBool(kGeneralSection, QStringLiteral("DesignToolbarOnLeft"),
                          cbxDesignToolbarAlign->currentIndex() == 0);
}

void TZvSettingsInterfacePage::cbxDesignToolbarSizeChange() {
  const int size = cbxDesignToolbarSize->currentIndex();
  // With nothing selected the index is -1, which is not written, so the ini file keeps the size it
  // had.
  if (size >= 0) SettingsIni().WriteInteger(kGeneralSection, QStringLiteral("DesignToolbarSize"), size);
}

// The keyword of the clicked button is the scheme to set. In the condition below,
// SetAppColorScheme has to stay the first operand: if the host test came first, a host without
// UpdateDarkColorMode would keep the scheme from being set.
void TZvSettingsInterfacePage::rbtColorModeAutoClick(QRadioButton* Sender) {
  if (FUpdating || !Sender) return;
  // The scheme is stored; the window is restyled only when the scheme in force changes.
  if (SetAppColorScheme(Sender->property("HelpKeyword").toString()) && FHost.UpdateDarkColorMode)
    FHost.UpdateDarkColorMode();
}

// The check boxes write when the user changes them; filling shows the stored value and has
// nothing to write back.
void TZvSettingsInterfacePage::chkHideSidebarClick() {
  // A missing key reads as off, so the first change from untouched settings writes true.
  if (!FUpdating) SettingsIni().WriteBool(kGeneralSection, QStringLiteral("HideSidebar"), chkHideSidebar->isChecked());
}

// Spell checking counts as on while its key is missing, so here the first change writes false.
void TZvSettingsInterfacePage::chkSpellCheckingClick() {
  if (!FUpdating)
    SettingsIni().WriteBool(kGeneralSection, QStringLiteral("SpellChecking"), chkSpellChecking->isChecked());
}

// The key holds whether to check for an old backup, not whether a warning was shown; as with spell
// checking, a missing key means on.
void TZvSettingsInterfacePage::chkOldBackupWarningClick() {
  if (!FUpdating)
    SettingsIni().WriteBool(kGeneralSection, QStringLiteral("CheckOldBackup"), chkOldBackupWarning->isChecked());
}
