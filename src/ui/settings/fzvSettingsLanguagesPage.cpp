/*
 * Lets the user pick a site's main language, manage its additional languages, run an automatic
 * translation into one of them and set up the flag icons. Fill() loads the controls from the site,
 * and the click and change handlers write the user's choices straight back to it. FBusy and
 * Quiet() keep changes made by the code from being taken for the user's. Row 0 of the list stands
 * for the main language and the other rows hold language codes; lbxMLClick() adapts buttons and
 * captions to the selected row, so handlers that rebuild the list call it last or nearly so.
 */
#include "fzvSettingsLanguagesPage.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "fzvDataModule.h"
#include "fzvDialogAddLanguage.h"
#include "fzvDialogBuildProgress.h"
#include "fzvDialogLocaleSettings.h"
#include "fzvDialogSME.h"
#include "fzvDialogTranslateMode.h"
#include "sDVGettext.h"
#include "uzvShopControls.h"
#include "sDVLocale.h"
#include "sDVTranslate.h"
#include "sDVTranslator.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteTranslationRun.h"

// Text of row 0 in lbxML, a marker and not a language code. The row delegate and RowLanguageName()
// take the main language from the site instead, and dvlAddLanguageClick() swaps the marker for the
// real code before handing the list to its dialog.
const QString TZvSettingsLanguagesPage::kMainLangRow = QStringLiteral("<mainlang>");

namespace {

// The shapes of the flags and the two stored switches of each (squared, rounded).
struct TFlagShape {
  const char* Caption;
  bool Square;
  bool Rounded;
};
// The position in this table is also the index in cbxMLFlagsIconsShapes, so the order here is the
// order shown, and the change handler reads the switches back by that index. The four rows cover
// every combination of the two switches: a site with Square true and Rounded false gives index 2.
// Fill() searches with a fixed bound of 4, which has to follow the table when a row is added or
// removed.
const TFlagShape kFlagShapes[] = {{ZvTrNoop("Rectangle"), false, false},
                                  {ZvTrNoop("Circle"), true, true},
                                  {ZvTrNoop("Square"), true, false},
                                  {ZvTrNoop("Rounded"), false, true}};
// The captions double as the values: cbxMLFlagsIconsSizesChange() converts the chosen text with
// toInt(), and Fill() finds the stored size by its decimal text. Entries must therefore stay plain
// numbers. A stored size that is not in the list, such as 18, leaves the box without a selection.
const char* const kFlagSizes[] = {"12", "16", "20", "24", "28", "32"};

// Puts the name in place of each %s by plain text replacement, not printf formatting, so a
// translated sentence may hold the mark anywhere, repeat it or leave it out without harm.
QString FillName(const QString& text, const QString& name) {
  QString s = text;
  s.replace(QStringLiteral("%s"), name);
  return s;
}

// The flag of a language in the program's pictures, 24 x 18 pixels; null when there is none.
QPixmap FlagPixmap(const QString& code) {
  // The path is joined without a separator, so ImagesDir() has to end with one. An empty code is
  // turned away before the disk is touched.
  const QString file = ImagesDir() + QStringLiteral("flags/") + code + QStringLiteral(".png");
  QImage image;
  if (code.isEmpty() || !QFileInfo::exists(file) || !image.load(file)) return QPixmap();
  return QPixmap::fromImage(image.scaled(24, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The rows of the language list: the flag 4 pixels from the left, the name 32 pixels from
// the left; the main language in bold, a disabled language in silver unless selected.
class TLanguageRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints a row in two passes: the style draws the background and selection with the text
  // blanked, then the flag and the name go on top. The item text is a code or the main row marker,
  // so leaving it in would show it under the name. Everything for row 0 is read from the site at
  // paint time, which means a change of main language needs a repaint and not a new item.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TZvSite* site = AppServices().CurrentSite();
    if (!site) return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const bool main = index.row() == 0;
    const QString code = main ? site->GetSiteISO639Code() : index.data().toString();
    QString name;
    QColor color = (opt.state & QStyle::State_Selected) ? opt.palette.color(QPalette::HighlightedText)
                                                        : opt.palette.color(QPalette::Text);
    if (main) {
      name = GetNativeLanguageName(site->GetSiteLCID());
    } else {
      name = LanguageNameFromCode(code);
      const TXMLTag* tag = site->GetLanguageTag(code);
      // The selected state is tested here as well, so a disabled language keeps the highlight text
      // colour when selected; silver on the selection background would be hard to read.
      if (tag && tag->ReadBool(QStringLiteral("disabled"), false) && !(opt.state & QStyle::State_Selected))
        color = QColor(192, 192, 192);
    }
    const QRect r = opt.rect;
    const QPixmap flag = FlagPixmap(code);
    // The flag is centred vertically: in a row 36 pixels high it starts (36 - 18) / 2 = 9 pixels
    // from the top. It ends 4 + 24 = 28 pixels from the left, which leaves a gap of 4 before the
    // name. Without a flag the name keeps its place, so the names stay aligned.
    if (!flag.isNull()) painter->drawPixmap(r.left() + 4, r.top() + (r.height() - 18) / 2, flag);
    // The view uses the same painter for the other rows, so the bold font and the pen colour must
    // not outlast this one.
    painter->save();
    QFont f = opt.font;
    f.setBold(main);
    painter->setFont(f);
    painter->setPen(color);
    painter->drawText(r.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The constructor reckons with this same 36 when it sets the minimum height of the list to
    // four rows; change both together.
    s.setHeight(36);
    return s;
  }
};

// A translator whose requests run on a thread of their own while this thread's events (the
// progress window's Stop among them) go on.
class TBackgroundTranslator : public IDVTranslator {
 public:
  explicit TBackgroundTranslator(std::unique_ptr<IDVTranslator> inner) : FInner(std::move(inner)) {}
  TDVTranslatorService Service() const override { return FInner->Service(); }
  QString FailureMarker() const override { return FInner->FailureMarker(); }
  // Looks like a blocking call to its caller, but runs the inner translator on a new thread and
  // spins a local event loop until that thread ends. Other handlers of this thread can therefore
  // run before it returns, which is why the caller disables the main window and checks that the
  // site is still open. The inner translator is used off the calling thread and must tolerate
  // that.
  QString Translate(const QString& text, const QString& source, const QString& target) override {
    QString result;
    IDVTranslator* inner = FInner.get();
    // The lambda writes to a local variable by reference and uses a raw pointer to the inner
    // translator. Both stay valid because this method does not return before the thread has
    // finished.
    std::unique_ptr<QThread> worker(
        QThread::create([&result, inner, text, source, target] { result = inner->Translate(text, source, target); }));
    QEventLoop loop;
    // The signal comes from the worker thread while the loop belongs to this one, so the quit call
    // is queued. Even when the worker finishes before exec() starts, the queued call is delivered
    // inside the loop and ends it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The finished signal is sent shortly before the thread has really ended, and destroying a
    // QThread that still runs aborts the program. Waiting here closes that gap and also makes the
    // result ready to read.
    worker->wait();
    return result;
  }

 private:
  std::unique_ptr<IDVTranslator> FInner;
};

void Beep() { QApplication::beep(); }

} // namespace

// Builds the controls and connects them, but loads nothing from a site; Fill() does that. Buttons
// created with an empty caption get their text later, since it contains a language name:
// btnLocaleSettings from SetLocaleSettingsCaption(), the three of the list from lbxMLClick().
TZvSettingsLanguagesPage::TZvSettingsLanguagesPage(QWidget* parent, const bool& updating,
                                                   const TZvSettingsFrameHost& host)
    : TZvSettingsPage(parent, updating, host) {
  setObjectName(QStringLiteral("tabML"));
  auto* page = new QVBoxLayout(this);

  QLabel* mainHeading = Heading("lblMainLanguage", QString::fromUtf8(ZvTrNoop("Main language of your website")));
  page->addWidget(mainHeading);
  cbxLocales = new QComboBox(this);
  cbxLocales->setObjectName(QStringLiteral("cbxLocales"));
  mainHeading->setBuddy(cbxLocales);
  QList<TLocaleNameEntry> locales;
  FillLocaleNames(locales);
  // Sorted by the rules of the user's locale, so accented names land where a reader expects them.
  // The order carries no meaning for the code, which goes by the identifier stored with each
  // entry.
  std::sort(locales.begin(), locales.end(), [](const TLocaleNameEntry& a, const TLocaleNameEntry& b) {
    return QString::localeAwareCompare(a.Name, b.Name) < 0;
  });
  // The identifier is stored as quint32, the same type that SelectLocale() searches for and the
  // other methods read back.
  for (const TLocaleNameEntry& e : locales) cbxLocales->addItem(e.Name, QVariant::fromValue(quint32(e.Lcid)));
  cbxLocales->setMaxVisibleItems(20);
  page->addWidget(cbxLocales);

  chkSiteIsMultilingual = ShopControls::Check(this, "chkSiteIsMultilingual", ZvTrNoop("Enable additional languages"));
  page->addWidget(chkSiteIsMultilingual);

  // Only one of the two cards is visible at a time; ShowCard() picks it from
  // chkSiteIsMultilingual.
  CardPanelLang = new QStackedWidget(this);
  CardPanelLang->setObjectName(QStringLiteral("CardPanelLang"));
  // One language: the interface texts of the main language.
  cpnlSingleLang = new QWidget(CardPanelLang);
  cpnlSingleLang->setObjectName(QStringLiteral("cpnlSingleLang"));
  auto* single = new QVBoxLayout(cpnlSingleLang);
  single->setContentsMargins(0, 0, 0, 0);
  auto* singleHeading = new QLabel(ZvTrNoop("Default texts translation"), cpnlSingleLang);
  singleHeading->setObjectName(QStringLiteral("lblDefaultTexts"));
  QFont bold = singleHeading->font();
  bold.setBold(true);
  singleHeading->setFont(bold);
  single->addWidget(singleHeading);
  auto* singleNote = new QLabel(ZvTrNoop("Zarvo uses default texts (navigation buttons, order form labels...) that you "
                                         "may want to customize or translate yourself by clicking the button below."),
                                cpnlSingleLang);
  singleNote->setObjectName(QStringLiteral("lblDefaultTextsNote"));
  singleNote->setWordWrap(true);
  single->addWidget(singleNote);
  btnLocaleSettings = FlatButton(cpnlSingleLang, "btnLocaleSettings", QString());
  single->addWidget(btnLocaleSettings);
  single->addStretch(1);
  CardPanelLang->addWidget(cpnlSingleLang);

  // Several languages: the list and what can be done with its selected row.
  cpnlMultiLang = new QWidget(CardPanelLang);
  cpnlMultiLang->setObjectName(QStringLiteral("cpnlMultiLang"));
  auto* multi = new QVBoxLayout(cpnlMultiLang);
  multi->setContentsMargins(0, 0, 0, 0);
  auto* listHeading = new QLabel(ZvTrNoop("Additional languages of your website"), cpnlMultiLang);
  listHeading->setObjectName(QStringLiteral("lblAdditionalLanguages"));
  listHeading->setFont(bold);
  multi->addWidget(listHeading);
  auto* listRow = new QHBoxLayout;
  auto* listColumn = new QVBoxLayout;
  lbxML = new QListWidget(cpnlMultiLang);
  lbxML->setObjectName(QStringLiteral("lbxML"));
  // A view does not take ownership of its delegate, so the list is passed as the parent and
  // deletes it.
  lbxML->setItemDelegate(new TLanguageRowDelegate(lbxML));
  lbxML->setMinimumHeight(36 * 4);
  listHeading->setBuddy(lbxML);
  listColumn->addWidget(lbxML);
  auto* moves = new QHBoxLayout;
  sbtMoveLangUp = new QToolButton(cpnlMultiLang);
  sbtMoveLangUp->setObjectName(QStringLiteral("sbtMoveLangUp"));
  sbtMoveLangUp->setArrowType(Qt::UpArrow);
  sbtMoveLangUp->setAutoRaise(true);
  sbtMoveLangUp->setToolTip(ZvTrNoop("Move up"));
  sbtMoveLangDown = new QToolButton(cpnlMultiLang);
  sbtMoveLangDown->setObjectName(QStringLiteral("sbtMoveLangDown"));
  sbtMoveLangDown->setArrowType(Qt::DownArrow);
  sbtMoveLangDown->setAutoRaise(true);
  sbtMoveLangDown->setToolTip(ZvTrNoop("Move down"));
  moves->addWidget(sbtMoveLangUp);
  moves->addWidget(sbtMoveLangDown);
  moves->addStretch(1);
  listColumn->addLayout(moves);
  listRow->addLayout(listColumn, 1);
  auto* actions = new QVBoxLayout;
  dvlAddLanguage = FlatButton(cpnlMultiLang, "dvlAddLanguage", ZvTrNoop("Add language"));
  dvlRemoveLanguage = FlatButton(cpnlMultiLang, "dvlRemoveLanguage", ZvTrNoop("Remove the selected language"));
  btnToMonoLang = FlatButton(cpnlMultiLang, "btnToMonoLang", QString());
  btnLanguageEditSysLC = FlatButton(cpnlMultiLang, "btnLanguageEditSysLC", QString());
  btnLanguageEditUserLC = FlatButton(cpnlMultiLang, "btnLanguageEditUserLC", QString());
  for (QPushButton* b : {dvlAddLanguage, dvlRemoveLanguage, btnToMonoLang, btnLanguageEditSysLC, btnLanguageEditUserLC})
    actions->addWidget(b);
  actions->addStretch(1);
  listRow->addLayout(actions, 1);
  multi->addLayout(listRow);
  CardPanelLang->addWidget(cpnlMultiLang);
  page->addWidget(CardPanelLang);

  // Flags in the language selector of the pages.
  chkMLFlagsIcons = ShopControls::Check(this, "chkMLFlagsIcons", ZvTrNoop("Use flag icons"));
  page->addWidget(chkMLFlagsIcons);
  gbxMLFlagsIcons = new QGroupBox(this);
  gbxMLFlagsIcons->setObjectName(QStringLiteral("gbxMLFlagsIcons"));
  auto* flags = new QGridLayout(gbxMLFlagsIcons);
  auto* shapeLabel = new QLabel(ZvTrNoop("Style"), gbxMLFlagsIcons);
  shapeLabel->setObjectName(QStringLiteral("lblMLFlagsIconsShapes"));
  cbxMLFlagsIconsShapes = new QComboBox(gbxMLFlagsIcons);
  cbxMLFlagsIconsShapes->setObjectName(QStringLiteral("cbxMLFlagsIconsShapes"));
  for (const TFlagShape& s : kFlagShapes) cbxMLFlagsIconsShapes->addItem(QString::fromUtf8(s.Caption));
  shapeLabel->setBuddy(cbxMLFlagsIconsShapes);
  auto* sizeLabel = new QLabel(ZvTrNoop("Size"), gbxMLFlagsIcons);
  sizeLabel->setObjectName(QStringLiteral("lblMLFlagsIconsSizes"));
  cbxMLFlagsIconsSizes = new QComboBox(gbxMLFlagsIcons);
  cbxMLFlagsIconsSizes->setObjectName(QStringLiteral("cbxMLFlagsIconsSizes"));
  for (const char* s : kFlagSizes) cbxMLFlagsIconsSizes->addItem(QString::fromLatin1(s));
  sizeLabel->setBuddy(cbxMLFlagsIconsSizes);
  chkMLFlagsIconsBorder = ShopControls::Check(gbxMLFlagsIcons, "chkMLFlagsIconsBorder", ZvTrNoop("Border"));
  chkMLFlagsIconsText = ShopControls::Check(gbxMLFlagsIcons, "chkMLFlagsIconsText",
                                            ZvTrNoop("Display the name of the language next to the flag"));
  flags->addWidget(shapeLabel, 0, 0);
  flags->addWidget(cbxMLFlagsIconsShapes, 1, 0);
  flags->addWidget(sizeLabel, 0, 1);
  flags->addWidget(cbxMLFlagsIconsSizes, 1, 1);
  flags->addWidget(chkMLFlagsIconsBorder, 2, 0, 1, 2);
  flags->addWidget(chkMLFlagsIconsText, 3, 0, 1, 2);
  flags->setColumnStretch(2, 1);
  page->addWidget(gbxMLFlagsIcons);
  page->addStretch(1);

  // The combo boxes use activated, which is sent only for a choice by the user, so
  // setCurrentIndex() in the code does not run these handlers. The check boxes use toggled, which
  // setChecked() does send when the state changes; their handlers therefore need the Quiet() test
  // before they write to the site.
  connect(cbxLocales, &QComboBox::activated, this, [this] { cbxLocalesChange(); });
  connect(chkSiteIsMultilingual, &QCheckBox::toggled, this, [this] { chkSiteIsMultilingualClick(); });
  // The current row also changes when the code clears, fills or reorders the list. FBusy hides
  // those steps, and the code that made them calls lbxMLClick() itself where the buttons have to
  // follow.
  connect(lbxML, &QListWidget::currentRowChanged, this, [this] {
    if (!FBusy) lbxMLClick();
  });
  connect(dvlAddLanguage, &QPushButton::clicked, this, [this] { dvlAddLanguageClick(); });
  connect(dvlRemoveLanguage, &QPushButton::clicked, this, [this] { dvlRemoveLanguageClick(); });
  connect(sbtMoveLangUp, &QToolButton::clicked, this, [this] { sbtMoveLangUpClick(); });
  connect(sbtMoveLangDown, &QToolButton::clicked, this, [this] { sbtMoveLangDownClick(); });
  connect(btnLocaleSettings, &QPushButton::clicked, this, [this] { btnLocaleSettingsClick(); });
  connect(btnLanguageEditSysLC, &QPushButton::clicked, this, [this] { btnLanguageEditSysLCClick(); });
  connect(btnLanguageEditUserLC, &QPushButton::clicked, this, [this] { btnLanguageEditUserLCClick(); });
  connect(btnToMonoLang, &QPushButton::clicked, this, [this] { btnToMonoLangClick(); });
  connect(chkMLFlagsIcons, &QCheckBox::toggled, this, [this] { chkMLFlagsIconsClick(); });
  connect(cbxMLFlagsIconsShapes, &QComboBox::activated, this, [this] { cbxMLFlagsIconsShapesChange(); });
  connect(cbxMLFlagsIconsSizes, &QComboBox::activated, this, [this] { cbxMLFlagsIconsSizesChange(); });
  connect(chkMLFlagsIconsBorder, &QCheckBox::toggled, this, [this] { chkMLFlagsIconsBorderClick(); });
  connect(chkMLFlagsIconsText, &QCheckBox::toggled, this, [this] { chkMLFlagsIconsTextClick(); });

  // Each call starts from the widget at which the previous one ended, so the calls form one chain
  // and have to stay in this order. A new control is added by splitting a link in two.
  setTabOrder(cbxLocales, chkSiteIsMultilingual);
  setTabOrder(chkSiteIsMultilingual, btnLocaleSettings);
  setTabOrder(btnLocaleSettings, lbxML);
  setTabOrder(lbxML, sbtMoveLangUp);
  setTabOrder(sbtMoveLangUp, sbtMoveLangDown);
  setTabOrder(sbtMoveLangDown, dvlAddLanguage);
  setTabOrder(dvlAddLanguage, dvlRemoveLanguage);
  setTabOrder(dvlRemoveLanguage, btnToMonoLang);
  setTabOrder(btnToMonoLang, btnLanguageEditSysLC);
  setTabOrder(btnLanguageEditSysLC, btnLanguageEditUserLC);
  setTabOrder(btnLanguageEditUserLC, chkMLFlagsIcons);
  setTabOrder(chkMLFlagsIcons, cbxMLFlagsIconsShapes);
  setTabOrder(cbxMLFlagsIconsShapes, cbxMLFlagsIconsSizes);
  setTabOrder(cbxMLFlagsIconsSizes, chkMLFlagsIconsBorder);
  setTabOrder(chkMLFlagsIconsBorder, chkMLFlagsIconsText);
}

// Either file is enough. The answer only affects looks: Fill() greys the languages without texts,
// and cbxLocalesChange() makes the button for translating them bold.
bool TZvSettingsLanguagesPage::HasPredefinedTexts(quint32 lcid) {
  return QFileInfo::exists(GetSiteMessagesFile(lcid, false)) ||
         QFileInfo::exists(GetDefaultSiteMessagesFile(lcid, false));
}

// Gives an empty string for row 0, for no selection (-1) and for a row past the end, so the main
// row marker never leaves this method as if it were a code.
QString TZvSettingsLanguagesPage::RowCode(int row) const {
  if (row <= 0 || row >= lbxML->count()) return QString();
  return lbxML->item(row)->text();
}

QString TZvSettingsLanguagesPage::RowLanguageName(int row) const {
  if (row == 0) {
    const TZvSite* site = Site();
    return site ? GetNativeLanguageName(site->GetSiteLCID()) : QString();
  }
  return LanguageNameFromCode(RowCode(row));
}

// Shows a main language without storing it. An identifier that is not in the box gives index -1
// and clears the selection, after which cbxLocalesChange() and btnLocaleSettingsClick() return
// early.
void TZvSettingsLanguagesPage::SelectLocale(quint32 lcid) {
  QScopedValueRollback<bool> busy(FBusy, true);
  cbxLocales->setCurrentIndex(cbxLocales->findData(QVariant::fromValue(lcid)));
}

void TZvSettingsLanguagesPage::ShowCard() {
  CardPanelLang->setCurrentWidget(chkSiteIsMultilingual->isChecked() ? cpnlMultiLang : cpnlSingleLang);
}

void TZvSettingsLanguagesPage::SetLocaleSettingsCaption() {
  const TZvSite* site = Site();
  if (!site) return;
  btnLocaleSettings->setText(
      FillName(ZvTr("Translate Zarvo's predefined texts to \"%s\"..."), GetNativeLanguageName(site->GetSiteLCID())));
}

// Loads the page from the site under FBusy, so that the signals sent along the way do not write
// half-loaded values back. The list is filled last, and the closing lbxMLClick() sets the buttons
// and captions for row 0.
void TZvSettingsLanguagesPage::Fill(const TZvSite& site) {
  QScopedValueRollback<bool> busy(FBusy, true);
  // Languages without predefined interface texts are shown in grey.
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < cbxLocales->count(); ++i) {
    const quint32 lcid = cbxLocales->itemData(i).value<quint32>();
    // An empty value removes a grey set by an earlier call, so a language whose texts have been
    // created since then returns to the normal colour.
    cbxLocales->setItemData(i, HasPredefinedTexts(lcid) ? QVariant() : QVariant(grey), Qt::ForegroundRole);
  }
  SelectLocale(site.GetSiteLCID());
  // Called while FBusy is set, for the bold or normal font of btnLocaleSettings alone; Quiet()
  // ends the method before it would set the site's language again.
  cbxLocalesChange();
  SetLocaleSettingsCaption();
  chkSiteIsMultilingual->setChecked(site.GetSiteIsMultilingual());
  ShowCard();
  chkMLFlagsIcons->setChecked(site.GetUseMLIcon());
  // Needed although the click handler does the same: toggled is not sent when the box already had
  // the value being set, and the group could then keep a wrong state.
  SetControlsEnabled(gbxMLFlagsIcons, {}, chkMLFlagsIcons->isChecked(), false);
  int shape = 0;
  for (int i = 0; i < 4; ++i)
    if (kFlagShapes[i].Square == site.GetMLIconSquare() && kFlagShapes[i].Rounded == site.GetMLIconRounded()) shape = i;
  cbxMLFlagsIconsShapes->setCurrentIndex(shape);
  cbxMLFlagsIconsSizes->setCurrentIndex(cbxMLFlagsIconsSizes->findText(QString::number(site.GetMLIconSize())));
  chkMLFlagsIconsBorder->setChecked(site.GetMLIconBorder());
  chkMLFlagsIconsText->setChecked(site.GetMLIconLabel());
  QStringList codes;
  site.FillLanguageList(codes);
  lbxML->clear();
  lbxML->addItem(kMainLangRow);
  lbxML->addItems(codes);
  lbxML->setCurrentRow(0);
  // Lifted by hand because lbxMLClick() is to run as it does after a real click. On return the
  // rollback still restores the value that FBusy had on entry.
  FBusy = false;
  lbxMLClick();
}

// Brings the page in line with the selected row. The main row allows editing the predefined texts
// and reducing the site to that language; removal and automatic translation also need an
// additional language that has its tag in the site. With no valid row these four are disabled and
// the captions stay as they were. The host's language list is refreshed first, even when no site
// is open.
void TZvSettingsLanguagesPage::lbxMLClick() {
  if (FHost.FillLangList) FHost.FillLangList();
  TZvSite* site = Site();
  if (!site) return;
  const int row = lbxML->currentRow();
  const bool subLanguage = row > 0 && site->GetLanguageTag(RowCode(row)) != nullptr;
  const bool language = row == 0 || subLanguage;
  btnLanguageEditSysLC->setEnabled(language);
  btnToMonoLang->setEnabled(language);
  btnLanguageEditUserLC->setEnabled(subLanguage);
  dvlRemoveLanguage->setEnabled(subLanguage);
  dvlAddLanguage->setEnabled(chkSiteIsMultilingual->isChecked());
  if (!language) return;
  QScopedValueRollback<bool> busy(FBusy, true);
  const QString name = RowLanguageName(row);
  btnLanguageEditSysLC->setText(FillName(ZvTr("Translate Zarvo's predefined texts to \"%s\"..."), name));
  btnLanguageEditUserLC->setText(FillName(ZvTr("Translate automatically your website texts to \"%s\"..."), name));
  btnToMonoLang->setText(FillName(ZvTr("Remove all languages but keep \"%s\"..."), name));
}

// Does two jobs split by Quiet(): the font of btnLocaleSettings follows the box in either case,
// while the site is changed only for a choice by the user.
void TZvSettingsLanguagesPage::cbxLocalesChange() {
  const int index = cbxLocales->currentIndex();
  if (index < 0) return;
  const quint32 lcid = cbxLocales->itemData(index).value<quint32>();
  QFont f = btnLocaleSettings->font();
  f.setBold(!HasPredefinedTexts(lcid));
  btnLocaleSettings->setFont(f);
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  const QString code = LanguageCodeFromLCID(lcid, QString());
  const TXMLTag* languages =
      static_cast<const TXMLParser*>(site->XMLData())->FindTag(QStringLiteral("site.multilingual.languages"));
  // A language cannot be main and additional at once. If "fr" is among the additional languages,
  // choosing a locale whose code is "fr" brings up the message, and the box goes back to the
  // language the site still has.
  if (!code.isEmpty() && languages && languages->FindTag(code)) {
    Beep();
    AppServices().MessageBox(FillName(ZvTr("The language \"%s\" is already in your additional language list. You must "
                                           "remove it from your additional language list before it can become your "
                                           "main language."),
                                      GetNativeLanguageName(lcid)),
                             TZvMsgKind::Information, mbOK, mbOK);
    SelectLocale(site->GetSiteLCID());
    return;
  }
  site->SetSiteLCID(lcid);
  SetLocaleSettingsCaption();
  // The item of row 0 keeps its marker text, so the list does not notice that the main language
  // has changed. The repaint makes the delegate read the new name and flag.
  lbxML->viewport()->update();
  site->CopyDatePickerLangFiles();
}

void TZvSettingsLanguagesPage::chkSiteIsMultilingualClick() {
  if (Quiet()) return;
  TZvSite* site = Site();
  if (!site) return;
  site->SetSiteIsMultilingual(chkSiteIsMultilingual->isChecked());
  ShowCard();
  {
    // Selecting row 0 sends no signal if it is already current and would send one otherwise.
    // Muting it and calling lbxMLClick() once afterwards gives the same result in both cases,
    // including the state of dvlAddLanguage, which depends on the check box.
    QScopedValueRollback<bool> busy(FBusy, true);
    lbxML->setCurrentRow(0);
  }
  lbxMLClick();
  // A count of 1 means that only the main row exists, so the dialog for the first additional
  // language opens at once.
  if (chkSiteIsMultilingual->isChecked() && lbxML->count() == 1) dvlAddLanguageClick();
}

void TZvSettingsLanguagesPage::dvlAddLanguageClick() {
  TZvSite* site = Site();
  if (!site) return;
  const QString mainCode = site->GetSiteISO639Code();
  QString excluded;
  for (int i = 0; i < lbxML->count(); ++i) excluded += lbxML->item(i)->text() + u';';
  // Turns the marker into the main language's code. With main language "en" and rows for "fr" and
  // "de", the string goes from "<mainlang>;fr;de;" to "en;fr;de;".
  if (const qsizetype at = excluded.indexOf(kMainLangRow); at >= 0) excluded.replace(at, kMainLangRow.size(), mainCode);
  TZvDialogAddLanguage dialog(this, QString(), QString(), excluded);
  if (dialog.exec() != mrOk) return;
  const QString code = dialog.SelectedCode();
  if (code.isEmpty()) return;
  const QString name = LanguageNameFromCode(code);
  // MatchFixedString ignores case by default, so "FR" is found when the list holds "fr". The
  // comparison with the main language below ignores case too.
  if (!lbxML->findItems(code, Qt::MatchFixedString).isEmpty()) {
    Beep();
    AppServices().MessageBox(FillName(ZvTr("\"%s\" is already in your language list"), name), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  if (code.compare(mainCode, Qt::CaseInsensitive) == 0) {
    Beep();
    AppServices().MessageBox(FillName(ZvTr("\"%s\" is already the main language of your website."), name),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  site->AddLanguage(code);
  {
    QScopedValueRollback<bool> busy(FBusy, true);
    lbxML->addItem(code.toLower());
    lbxML->setCurrentRow(lbxML->count() - 1);
  }
  lbxMLClick();
  site->CopyDatePickerLangFiles();
  lbxML->viewport()->update();
}

void TZvSettingsLanguagesPage::dvlRemoveLanguageClick() {
  TZvSite* site = Site();
  const int row = lbxML->currentRow();
  if (!site || row <= 0) return;
  const QString code = RowCode(row);
  Beep();
  if (AppServices().MessageBox(FillName(ZvTr("Do you want to remove the language \"%s\" from your website? If you "
                                             "continue, all your string translations for this language will be "
                                             "deleted."),
                                        LanguageNameFromCode(code)),
                               TZvMsgKind::Warning, TZvMsgButtons(mbYes | mbNo | mbCancel), mbNo) != mbYes)
    return;
  site->RemoveLanguage(code);
  {
    QScopedValueRollback<bool> busy(FBusy, true);
    // takeItem() removes the item from the list and hands over its ownership, so it has to be
    // deleted here. The code was read from it beforehand.
    delete lbxML->takeItem(row);
    // Selects the language that moved into the gap, or the new last row. With rows 0 to 2,
    // removing row 2 leaves two rows and selects min(2, 1) = 1; removing row 1 keeps row 1
    // selected, now the former row 2.
    lbxML->setCurrentRow(qMin(row, lbxML->count() - 1));
  }
  lbxMLClick();
  site->CopyDatePickerLangFiles();
}

void TZvSettingsLanguagesPage::sbtMoveLangUpClick() {
  TZvSite* site = Site();
  const int row = lbxML->currentRow();
  // Row 0 is fixed and row 1 is already the first additional language, so moving up starts at row
  // 2. The site is reordered first, and the list follows only if that succeeded.
  if (!site || row <= 1) return;
  if (!site->MoveLanguage(RowCode(row), true)) return;
  QScopedValueRollback<bool> busy(FBusy, true);
  lbxML->insertItem(row - 1, lbxML->takeItem(row));
  lbxML->setCurrentRow(row - 1);
}

void TZvSettingsLanguagesPage::sbtMoveLangDownClick() {
  TZvSite* site = Site();
  const int row = lbxML->currentRow();
  if (!site || row <= 0 || row >= lbxML->count() - 1) return;
  if (!site->MoveLanguage(RowCode(row), false)) return;
  QScopedValueRollback<bool> busy(FBusy, true);
  // The item is taken out before the insertion, so row + 1 counts in the shortened list. With
  // main, fr, de, it, moving fr down from row 1 leaves main, de, it, and inserting at 2 gives
  // main, de, fr, it.
  lbxML->insertItem(row + 1, lbxML->takeItem(row));
  lbxML->setCurrentRow(row + 1);
}

void TZvSettingsLanguagesPage::btnLocaleSettingsClick() {
  const int index = cbxLocales->currentIndex();
  if (index < 0 || !Site()) return;
  TZvDialogLocaleSettings dialog(this, cbxLocales->itemData(index).value<quint32>(), -1);
  dialog.exec();
}

// The main row goes through the locale box, which holds the exact identifier; an additional
// language has only its code, from which the identifier is derived.
void TZvSettingsLanguagesPage::btnLanguageEditSysLCClick() {
  const int row = lbxML->currentRow();
  if (row == 0) {
    btnLocaleSettingsClick();
    return;
  }
  if (row < 0 || !Site()) return;
  TZvDialogLocaleSettings dialog(this, LCIDFromLanguageCode(RowCode(row)), -1);
  dialog.exec();
}

// Keeps the selected language and drops the others after a confirmation whose default answer is
// No. For an additional language the site does the conversion; for the main one the others are
// removed one by one and the multilingual switch is turned off.
void TZvSettingsLanguagesPage::btnToMonoLangClick() {
  TZvSite* site = Site();
  const int row = lbxML->currentRow();
  if (!site || row < 0) return;
  Beep();
  if (AppServices().MessageBox(FillName(ZvTr("Do you want to remove all the languages from your website and keep only "
                                             "the \"%s\" language? If you continue, all your string translations for "
                                             "those languages will be lost."),
                                        RowLanguageName(row)),
                               TZvMsgKind::Warning, TZvMsgButtons(mbYes | mbNo | mbCancel), mbNo) != mbYes)
    return;
  if (row > 0) {
    site->ConvertToMonoLang(RowCode(row));
  } else {
    QStringList codes;
    site->FillLanguageList(codes);
    for (qsizetype i = codes.size() - 1; i >= 0; --i) site->RemoveLanguage(codes.at(i));
    site->SetSiteIsMultilingual(false);
  }
  {
    // Everything is read back from the site instead of assumed, since the conversion can have
    // changed its main language. FBusy stays set during the cbxLocalesChange() call, so only the
    // button font is updated there.
    QScopedValueRollback<bool> busy(FBusy, true);
    lbxML->clear();
    lbxML->addItem(kMainLangRow);
    lbxML->setCurrentRow(0);
    SelectLocale(site->GetSiteLCID());
    chkSiteIsMultilingual->setChecked(site->GetSiteIsMultilingual());
    ShowCard();
    cbxLocalesChange();
  }
  SetLocaleSettingsCaption();
  lbxMLClick();
}

// Checks the row and the service, asks which texts to translate, then runs the translation behind
// a modal progress window and reports a failure. Each check returns before the main window is
// disabled, so those exits have nothing to undo.
void TZvSettingsLanguagesPage::btnLanguageEditUserLCClick() {
  TZvSite* site = Site();
  const int row = lbxML->currentRow();
  if (!site || row <= 0 || !site->GetLanguageTag(RowCode(row))) return;
  const QString serviceName = ReadTranslatorServiceName(MakerOptionsFile());
  const TDVTranslatorService service = TranslatorServiceFromName(serviceName);
  if (service == TDVTranslatorService::None) {
    AppServices().MessageBox(
        ZvTr("The translation service providers (Microsoft, Google...) are not currently available. "
             "Please retry later or contact the support service for more information.<br><br>We "
             "are sorry for the inconvenience."),
        TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // No application id is built in: without one of the user's the service is not asked.
  if (service == TDVTranslatorService::Bing && TranslatorBingAppID().isEmpty()) {
    AppServices().MessageBox(ZvTr("The Microsoft Bing Translator needs an application id: set \"BingAppID\" in the "
                                  "[Translator] section of the program settings, then try again."),
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  TZvDialogTranslateMode mode(this);
  mode.rbtSelText->hide();
  mode.mmoUText->hide();
  mode.rbtEmptyAndFuzzyTextOnly->hide();
  mode.rbtEmptyTextOnly->setChecked(true);
  mode.adjustSize();
  if (mode.exec() != mrOk) return;
  // With the other choices hidden, the user decides between all texts and the empty ones, which
  // are preselected.
  const bool onlyUntranslated = !mode.rbtAllTexts->isChecked();

  const QString target = RowCode(row);
  TDVTranslatorCall call;
  if (service == TDVTranslatorService::Google) {
    call.Referer = site->GetAbsoluteURL();
    // Sent only as an address: anything else the lookup gave stays out of the request.
    const QString ip = site->GetUserIP().trimmed();
    if (IsIPAddress(ip)) call.UserIP = ip;
  }
  // FCreateTranslator, when set, replaces the standard factory, so a caller can supply a
  // translator of its own. If no translator results, the method ends before any window is shown.
  std::unique_ptr<IDVTranslator> client =
      FCreateTranslator ? FCreateTranslator(service, call) : CreateTranslator(service, call);
  if (!client) return;
  TBackgroundTranslator translator(std::move(client));
  const QList<TZvSiteText> texts = CollectSiteTexts(*site, target, onlyUntranslated);

  TDVWaitCursor wait;
  // The progress window is a window of its own, so that it stays usable while the main
  // window is disabled.
  TZvDialogBuildProgress progress(nullptr);
  progress.setWindowTitle(ZvTr("Text Translation"));
  progress.imgStep->hide();
  progress.imgTranslation->show();
  progress.btnCancel->setText(ZvTr("Stop"));
  progress.lblDescription->setText(
      ZvTr("Please wait while Zarvo is translating your texts. This may take several "
           "minutes depending on the content of your website."));
  progress.pgbMain->setRange(0, int(texts.size()));
  progress.pgbMain->setValue(0);
  progress.setWindowModality(Qt::ApplicationModal);
  QWidget* main = window();
  // Events keep being processed during the run, so the user must be kept from changing the site or
  // starting a second run. A return added between here and the matching setEnabled(true) would
  // leave the main window disabled.
  main->setEnabled(false);
  progress.show();
  TZvSiteTranslationCallbacks hooks;
  // Runs before each text; returning false reports that the user pressed Stop. The index counts
  // from 0, so index 0 of 12 shows 1 and 12 and moves the bar to 1. The translated sentence serves
  // as a printf format and must keep both %d, number first and total second.
  hooks.BeforeText = [&progress](int index, int total) {
    progress.lblProgress->setText(
        QString::asprintf(ZvTr("Translating text %d on %d").toUtf8().constData(), index + 1, total));
    progress.pgbMain->setValue(index + 1);
    QApplication::processEvents();
    return !progress.FHasCancelled;
  };
  // Compares pointers only, without touching the site, so the test is valid even after the site
  // has been closed while events were processed.
  hooks.SiteStillOpen = [site] {
    return AppServices().CurrentSite() == site;
  };
  const TZvSiteTranslationResult result = RunSiteTranslation(*site, translator, texts, target, hooks);
  progress.hide();
  main->setEnabled(true);

  if (result.End != TZvSiteTranslationEnd::Failed) return;
  if (result.Failure.startsWith(kGoogleFailureMarker)) {
    if (call.Referer.isEmpty())
      AppServices().MessageBox(ZvTr("In order to be used the Google Translation service now requires your website to "
                                    "be published and identified. Please go the Zarvo \"Publish\" step to publish your "
                                    "website now before to come back and use the automatic translation function."),
                               TZvMsgKind::Information, mbOK, mbOK);
  } else if (result.Failure.startsWith(kBingFailureMarker)) {
    // The failure text begins with the service's marker; mid() cuts it off so that the user sees
    // just the message that follows. The MyMemory case works the same way.
    AppServices().MessageBox(FillName(ZvTr("The Microsoft Bing Translator has returned this error : %s"),
                                      result.Failure.mid(kBingFailureMarker.size())),
                             TZvMsgKind::Error, mbOK, mbOK);
  } else if (result.Failure.startsWith(kMyMemoryFailureMarker)) {
    AppServices().MessageBox(FillName(ZvTr("The MyMemory Translator has returned this error : %s"),
                                      result.Failure.mid(kMyMemoryFailureMarker.size())),
                             TZvMsgKind::Error, mbOK, mbOK);
  }
}

void TZvSettingsLanguagesPage::chkMLFlagsIconsClick() {
  // Comes before the Quiet() test so that the group follows the check box even when the code sets
  // it; only storing the value is reserved for the user.
  SetControlsEnabled(gbxMLFlagsIcons, {}, chkMLFlagsIcons->isChecked(), false);
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetUseMLIcon(chkMLFlagsIcons->isChecked());
}

void TZvSettingsLanguagesPage::cbxMLFlagsIconsShapesChange() {
  TZvSite* site = Site();
  const int index = cbxMLFlagsIconsShapes->currentIndex();
  if (Quiet() || !site || index < 0) return;
  // One choice sets two switches, and both must be written: going from Circle to Rounded changes
  // only Square, while going from Circle to Rectangle changes both.
  site->SetMLIconSquare(kFlagShapes[index].Square);
  site->SetMLIconRounded(kFlagShapes[index].Rounded);
}

void TZvSettingsLanguagesPage::cbxMLFlagsIconsSizesChange() {
  TZvSite* site = Site();
  if (Quiet() || !site || cbxMLFlagsIconsSizes->currentIndex() < 0) return;
  site->SetMLIconSize(cbxMLFlagsIconsSizes->currentText().toInt());
}

void TZvSettingsLanguagesPage::chkMLFlagsIconsBorderClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetMLIconBorder(chkMLFlagsIconsBorder->isChecked());
}

void TZvSettingsLanguagesPage::chkMLFlagsIconsTextClick() {
  if (Quiet()) return;
  if (TZvSite* site = Site()) site->SetMLIconLabel(chkMLFlagsIconsText->isChecked());
}
