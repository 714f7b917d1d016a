/*
 * Edits a working list of the site's payment modes and writes it back as it changes. FPayments
 * owns the modes, and row n of the list widget stands for FPayments[n], so the two must change
 * together. Selecting a row makes its mode FCurrentPayment and fills the tabs from it; edits in
 * the fields go through EditPayment into that mode and then to SetPaymentsModified. While
 * FUpdating is set, the signals caused by filling widgets are not taken for user edits. WritePage
 * then replaces a single mode or writes the whole list, depending on FChangedRow.
 */
#include "fzvDialogPayments.h"

#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogAddPayment.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvPaymentControls.h"
#include "uzvPaymentModes.h"
#include "uzvShopControls.h"
#include "uzvSite.h"

using namespace ShopControls;

namespace {

const QSize kRowIconBox(40, 24);
const QSize kComboIconBox(64, 24);
constexpr int kIconNameRole = Qt::UserRole;
constexpr int kPaymentsHelpLink = 29;

// Draws each row from its mode: icon and title, grey italics for a mode switched off.
class TPaymentRowDelegate : public QStyledItemDelegate {
public:
  explicit TPaymentRowDelegate(TZvDialogPayments* page) : QStyledItemDelegate(page), FPage(page) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The mode is looked up by row at each paint, so a changed title or state needs a repaint of
    // the list, not a change to its items.
    const TZvPayment* mode = FPage->Payment(index.row());
    // The item's own text is a bare number given by AppendPayment; clearing it here keeps it from
    // showing, also when the row has no mode.
    option->text.clear();
    option->icon = QIcon();
    option->features.setFlag(QStyleOptionViewItem::HasDecoration, false);
    if (!mode) return;
    const TZvPaymentRowLook look = PaymentRowLook(*mode);
    option->text = look.Text;
    option->font.setItalic(look.Italic);
    // The highlighted text colour is changed too, so a mode that is switched off stays grey while
    // its row is selected.
    if (look.Grey)
      for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText})
        option->palette.setColor(role, option->palette.color(QPalette::Disabled, QPalette::Text));
    if (!mode->FLoaded) return;
    const QPixmap icon = PaymentIconPixmap(mode->GetIconFilename(), kRowIconBox);
    option->decorationSize = kRowIconBox;
    if (!icon.isNull()) {
      option->icon = QIcon(icon);
      option->features |= QStyleOptionViewItem::HasDecoration;
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least 24 + 6 = 30 pixels, so that the icon fits with a little space around it.
    size.setHeight(qMax(size.height(), kRowIconBox.height() + 6));
    return size;
  }

private:
  TZvDialogPayments* FPage;
};

} // namespace

// A mode that is not loaded gives the default look, and so a blank row. For a loaded one, both the
// italic and the grey flag are the opposite of its enabled state.
TZvPaymentRowLook PaymentRowLook(const TZvPayment& mode) {
  if (!mode.FLoaded) return {};
  const bool enabled = mode.GetEnabled();
  return {mode.GetTitle(), !enabled, !enabled};
}

TZvDialogPayments::TZvDialogPayments(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetPaymentsModified") {
  setObjectName(QStringLiteral("TZvDialogPayments"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Payment modes")));
  chkShopcartPayModeEnabled = Check(this, "chkShopcartPayModeEnabled", ZvTrNoop("Payment modes"));
  Body()->addWidget(chkShopcartPayModeEnabled);
  BuildList();
  ConnectHandlers();
  // btnBrowsePaymentIconClick asks for its file through this member, so another function assigned
  // here takes the place of the file dialog.
  FOpenFile = [this](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, QString(), filter);
  };
  SetHelpLink(kPaymentsHelpLink);
  // There is no selected mode yet; lbxPaymentsClick shows the tabs once a row has one.
  PageControlPaymentInfo->hide();
  UpdateListButtons();
  FinishCreate();
}

// FPayments is destroyed before the base class deletes the child widgets, so without this step the
// list would still have rows when their modes are gone.
TZvDialogPayments::~TZvDialogPayments() {
  // The rows go before the modes their delegate draws.
  lbxPayments->clear();
}

void TZvDialogPayments::BuildList() {
  auto* panel = new QWidget(this);
  // chkShopcartPayModeEnabledClick finds the panel by this name to enable or disable it, so the
  // two must agree.
  panel->setObjectName(QStringLiteral("pnlPayments"));
  auto* split = new QHBoxLayout(panel);
  split->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  lbxPayments = new QListWidget(panel);
  lbxPayments->setObjectName(QStringLiteral("lbxPayments"));
  lbxPayments->setItemDelegate(new TPaymentRowDelegate(this));
  lbxPayments->setIconSize(kRowIconBox);
  left->addWidget(lbxPayments, 1);
  auto* buttons = new QHBoxLayout;
  sbtAddPayment = SpeedButton(panel, "sbtAddPayment", ZvTrNoop("Add a payment mode"), "plus");
  sbtDeletePayment = SpeedButton(panel, "sbtDeletePayment", ZvTrNoop("Delete the selected payment mode"), "delete-outline");
  sbtMovePaymentUp = SpeedButton(panel, "sbtMovePaymentUp", ZvTrNoop("Move the payment mode up"), "arrow-up");
  sbtMovePaymentDown = SpeedButton(panel, "sbtMovePaymentDown", ZvTrNoop("Move the payment mode down"), "arrow-down");
  for (QToolButton* b : {sbtAddPayment, sbtDeletePayment, sbtMovePaymentUp, sbtMovePaymentDown}) buttons->addWidget(b);
  buttons->addStretch(1);
  left->addLayout(buttons);
  split->addLayout(left, 1);

  PageControlPaymentInfo = new QTabWidget(panel);
  PageControlPaymentInfo->setObjectName(QStringLiteral("PageControlPaymentInfo"));
  BuildPresentationTab();
  BuildOptionTabs();
  BuildCountriesTab();
  // "Countries" follows "Mode".
  PageControlPaymentInfo->tabBar()->moveTab(PageControlPaymentInfo->indexOf(TabCountriesAndTaxes),
                                            PageControlPaymentInfo->indexOf(TabPaymentMode) + 1);
  split->addWidget(PageControlPaymentInfo, 2);
  Body()->addWidget(panel, 1);
}

void TZvDialogPayments::BuildPresentationTab() {
  TabPresentation = new QWidget(PageControlPaymentInfo);
  TabPresentation->setObjectName(QStringLiteral("TabPresentation"));
  PageControlPaymentInfo->addTab(TabPresentation, QString::fromUtf8(ZvTrNoop("Presentation")));
  auto* v = new QVBoxLayout(TabPresentation);
  chkPaymentEnabled = Check(TabPresentation, "chkPaymentEnabled", ZvTrNoop("Payment available on your website"));
  v->addWidget(chkPaymentEnabled);
  htmPresentation = new TDVHtmlLabel(TabPresentation);
  htmPresentation->setObjectName(QStringLiteral("htmPresentation"));
  htmPresentation->setWordWrap(true);
  htmPresentation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(htmPresentation);

  auto* iconRow = new QHBoxLayout;
  iconRow->addWidget(Label(TabPresentation, "lblPaymentIcon", ZvTrNoop("Icon")));
  cbxPaymentIcon = List(TabPresentation, "cbxPaymentIcon");
  cbxPaymentIcon->setIconSize(kComboIconBox);
  cbxPaymentIcon->setMaxVisibleItems(7);
  cbxPaymentIcon->setMinimumWidth(kComboIconBox.width() * 2);
  iconRow->addWidget(cbxPaymentIcon);
  btnBrowsePaymentIcon = new QPushButton(QString::fromUtf8(ZvTrNoop("Add")), TabPresentation);
  btnBrowsePaymentIcon->setObjectName(QStringLiteral("btnBrowsePaymentIcon"));
  iconRow->addWidget(btnBrowsePaymentIcon);
  iconRow->addStretch(1);
  v->addLayout(iconRow);
  lblIServRequiredWarning = Label(TabPresentation, "lblIServRequiredWarning",
                                  ZvTrNoop("The i-services are required for this payment to work. Please activate "
                                           "them from the Zarvo \"Options > i-Services\" step."));
  QFont bold = lblIServRequiredWarning->font();
  bold.setBold(true);
  lblIServRequiredWarning->setFont(bold);
  QPalette red = lblIServRequiredWarning->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblIServRequiredWarning->setPalette(red);
  // Stays hidden until FillPresentation finds a mode that needs the warning.
  lblIServRequiredWarning->hide();
  v->addWidget(lblIServRequiredWarning);

  auto* form = new QFormLayout;
  edtPaymentTitle = Edit(TabPresentation, "edtPaymentTitle");
  form->addRow(Label(TabPresentation, "lblPaymentTitle", ZvTrNoop("Name")), edtPaymentTitle);
  mmoPaymentDescription = new QPlainTextEdit(TabPresentation);
  mmoPaymentDescription->setObjectName(QStringLiteral("mmoPaymentDescription"));
  mmoPaymentDescription->setFixedHeight(mmoPaymentDescription->fontMetrics().lineSpacing() * 3 + 12);
  // The description is one paragraph: Enter adds no line break.
  mmoPaymentDescription->installEventFilter(this);
  mmoPaymentDescription->setTabChangesFocus(true);
  form->addRow(Label(TabPresentation, "lblPaymentDescription", ZvTrNoop("Description")), mmoPaymentDescription);
  mmoPaymentInstructions = new QPlainTextEdit(TabPresentation);
  mmoPaymentInstructions->setObjectName(QStringLiteral("mmoPaymentInstructions"));
  // Unlike the description, the instructions may hold several lines, which are shown unwrapped.
  mmoPaymentInstructions->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoPaymentInstructions->setTabChangesFocus(true);
  form->addRow(Label(TabPresentation, "lblPaymentInstructions", ZvTrNoop("Instructions")), mmoPaymentInstructions);
  v->addLayout(form, 1);
}

void TZvDialogPayments::ConnectHandlers() {
  connect(chkShopcartPayModeEnabled, &QCheckBox::toggled, this, [this] { chkShopcartPayModeEnabledClick(); });
  // Rows are also added and removed by code that sets FUpdating and then calls SelectRow itself;
  // the check keeps the handler from running on a half-built list.
  connect(lbxPayments, &QListWidget::currentRowChanged, this, [this] {
    if (!FUpdating) lbxPaymentsClick();
  });
  connect(sbtAddPayment, &QToolButton::clicked, this, &TZvDialogPayments::sbtAddPaymentClick);
  connect(sbtDeletePayment, &QToolButton::clicked, this, &TZvDialogPayments::sbtDeletePaymentClick);
  connect(sbtMovePaymentUp, &QToolButton::clicked, this, &TZvDialogPayments::sbtMovePaymentUpClick);
  connect(sbtMovePaymentDown, &QToolButton::clicked, this, &TZvDialogPayments::sbtMovePaymentDownClick);
  connect(chkPaymentEnabled, &QCheckBox::toggled, this, [this] { chkPaymentEnabledClick(); });
  // textChanged also fires when FillPresentation sets the text; EditPayment ignores the call then
  // because FUpdating is set. The two text boxes below rely on the same check.
  connect(edtPaymentTitle, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditPayment([&](TZvPayment& mode) { mode.SetTitle(text); });
  });
  connect(mmoPaymentDescription, &QPlainTextEdit::textChanged, this, [this] {
    EditPayment([this](TZvPayment& mode) { mode.SetDescription(mmoPaymentDescription->toPlainText()); });
  });
  connect(mmoPaymentInstructions, &QPlainTextEdit::textChanged, this, [this] {
    EditPayment([this](TZvPayment& mode) { mode.SetInstructions(mmoPaymentInstructions->toPlainText()); });
  });
  // activated reports a choice made by the user, not setCurrentIndex(), so code that selects an
  // icon and wants it stored has to call cbxPaymentIconChange itself.
  connect(cbxPaymentIcon, &QComboBox::activated, this, [this] { cbxPaymentIconChange(); });
  connect(btnBrowsePaymentIcon, &QPushButton::clicked, this, &TZvDialogPayments::btnBrowsePaymentIconClick);
  ConnectOptionHandlers();
  ConnectZoneHandlers();
  // Typing into an empty zone table adds a zone.
  vleZones->installEventFilter(this);
}

// Returning true swallows the key, so Enter never reaches the description field; other events go
// on to the base class.
bool TZvDialogPayments::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mmoPaymentDescription && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  if (watched == vleZones && event->type() == QEvent::KeyPress && vleZones->rowCount() == 0) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Keys without a printable character, such as the arrows or Enter, pass through. A printable
    // one starts sbtAddZoneClick and is not handed on to the table.
    if (text.size() == 1 && text[0].isPrint()) {
      sbtAddZoneClick();
      return true;
    }
  }
  return TZvShopPage::eventFilter(watched, event);
}

// Gives null for a row outside the list, including the -1 of no selection; the handlers use this
// as their range check.
TZvPayment* TZvDialogPayments::Payment(int row) const {
  return row >= 0 && row < int(FPayments.size()) ? FPayments[size_t(row)].get() : nullptr;
}

// --- filling ---

void TZvDialogPayments::FillPage(TZvSite& site) {
  // Read before FillPaymentList clears the rows. It is later limited to the new list: remembered
  // row 4 with three modes selects row 2, and -1 selects row 0.
  const int remembered = lbxPayments->currentRow();
  chkShopcartPayModeEnabled->setChecked(site.GetShopcartPayModeEnabled());
  // setChecked() signals only a changed state; the direct call brings the panel in line also when
  // the tick stays as it was.
  chkShopcartPayModeEnabledClick();
  // lbxPaymentsClick keeps the current tab when it can, so choosing the tab first makes a refilled
  // page open on the presentation.
  PageControlPaymentInfo->setCurrentWidget(TabPresentation);
  FillIconList();
  FillPaymentList(false);
  if (!FPayments.empty()) SelectRow(qBound(0, remembered, PaymentCount() - 1));
}

void TZvDialogPayments::FillIconList() {
  const QSignalBlocker block(cbxPaymentIcon);
  cbxPaymentIcon->clear();
  // The entries hold the icon names as data; the no-icon entry says so.
  cbxPaymentIcon->addItem(ZvTr("< no icon >"), QString());
  for (const QString& name : PaymentIconNames()) {
    const QPixmap picture = PaymentIconPixmap(name, kComboIconBox);
    // An icon whose picture cannot be made is listed by its name; the others show the picture
    // alone, with the name as tooltip.
    if (picture.isNull()) cbxPaymentIcon->addItem(name, name);
    else cbxPaymentIcon->addItem(QIcon(picture), QString(), name);
    cbxPaymentIcon->setItemData(cbxPaymentIcon->count() - 1, name, Qt::ToolTipRole);
  }
}

void TZvDialogPayments::FillPaymentList(bool bSelectLast) {
  TZvSite* site = AppServices().CurrentSite();
  {
    TUpdating updating(FUpdating);
    // This pointer refers to a mode owned by FPayments, so it is reset before the list is cleared.
    // The rows go next and the modes last, because painting a row looks up its mode.
    FCurrentPayment = nullptr;
    lbxPayments->clear();
    FPayments.clear();
    if (site)
      for (const TXMLTag* element : site->GetXmlPayments()) {
        auto mode = std::make_unique<TZvPayment>(element);
        // A new PayPal mode receives the shop's order address; the site gets it with the
        // next change on the page.
        TXMLTag* merchant = mode->GetField(QStringLiteral("merchant_1"));
        // The address is filled in just for a PayPal mode that has the field, with the field still
        // empty and the shop's address known; a value already entered is kept.
        const QString email = site->GetOrderFormEmail();
        if (mode->GetInternalName() == QLatin1String("PayPal") && merchant &&
            merchant->ReadString(QStringLiteral("value")).isEmpty() && !email.isEmpty())
          merchant->WriteString(QStringLiteral("value"), email);
        AppendPayment(std::move(mode));
      }
  }
  // With three modes this selects row 2 when the last is wanted and row 0 otherwise; -1 clears the
  // selection of an empty list.
  SelectRow(FPayments.empty() ? -1 : bSelectLast ? PaymentCount() - 1 : 0);
}

// Takes ownership of the mode and adds its row in the same call, mode first, so that the new row
// has something to draw. The caller selects the row afterwards.
void TZvDialogPayments::AppendPayment(std::unique_ptr<TZvPayment> mode) {
  FPayments.push_back(std::move(mode));
  const QSignalBlocker block(lbxPayments);
  lbxPayments->addItem(QString::number(PaymentCount() - 1));
}

// The signal is blocked and the handler called directly, so it runs once even if the row number
// does not change. That matters after a deletion, when another mode has moved into the same row.
void TZvDialogPayments::SelectRow(int row) {
  {
    const QSignalBlocker block(lbxPayments);
    lbxPayments->setCurrentRow(row);
  }
  lbxPaymentsClick();
}

// Moving up needs a row above and moving down a row below: of three modes, row 0 can only go down
// and row 2 only up.
void TZvDialogPayments::UpdateListButtons() {
  const int row = lbxPayments->currentRow();
  const bool has = row >= 0 && row < PaymentCount();
  sbtDeletePayment->setEnabled(has);
  sbtMovePaymentUp->setEnabled(has && row > 0);
  sbtMovePaymentDown->setEnabled(has && row < PaymentCount() - 1);
}

void TZvDialogPayments::lbxPaymentsClick() {
  const int row = lbxPayments->currentRow();
  UpdateListButtons();
  lbxPayments->viewport()->update();
  TZvPayment* mode = Payment(row);
  PageControlPaymentInfo->setVisible(mode != nullptr);
  // Set even when null, so that with no row selected EditPayment has no mode to change.
  FCurrentPayment = mode;
  if (!mode) return;
  const TDVWaitCursor wait;
  // Must be set before the fields are filled: each setText() or setChecked() below would otherwise
  // count as an edit and mark the page as changed.
  TUpdating updating(FUpdating);
  // The tab is noted before ShowTabsByType runs, as the visible tabs can differ from mode to mode.
  // It is restored if it is still visible, else the presentation is shown.
  QWidget* tab = PageControlPaymentInfo->currentWidget();
  ShowTabsByType();
  FillPresentation();
  LoadZones();
  FillOptions();
  PageControlPaymentInfo->setCurrentWidget(tab && PageControlPaymentInfo->indexOf(tab) >= 0 &&
                                                   PageControlPaymentInfo->isTabVisible(PageControlPaymentInfo->indexOf(tab))
                                               ? tab
                                               : TabPresentation);
}

void TZvDialogPayments::FillPresentation() {
  // Needs a current mode; lbxPaymentsClick returns before this call when there is none.
  const TZvPayment& mode = *FCurrentPayment;
  chkPaymentEnabled->setChecked(mode.GetEnabled());
  htmPresentation->SetMarkup(PaymentMarkupToHtml(mode.GetPresentation()));
  const int icon = cbxPaymentIcon->findData(mode.GetIconFilename());
  // An icon name that is not in the list falls back to entry 0, the no-icon entry. The mode keeps
  // its name, since this selection does not count as an edit.
  cbxPaymentIcon->setCurrentIndex(icon < 0 ? 0 : icon);
  edtPaymentTitle->setText(mode.GetTitle());
  mmoPaymentDescription->setPlainText(mode.GetDescription());
  mmoPaymentInstructions->setPlainText(mode.GetInstructions());
  const TZvSite* site = AppServices().CurrentSite();
  // Shown when the mode uses PHP and the site has its i-services switched off; without a site it
  // stays hidden.
  lblIServRequiredWarning->setVisible(mode.UsePHP() && site && !site->GetUseIServices());
}

// --- writing ---

void TZvDialogPayments::SetPaymentsModified(int changedRow) {
  // The row is set just for the length of PageChanged(), so a WritePage outside this call finds -1
  // and writes the whole list.
  FChangedRow = changedRow;
  PageChanged();
  FChangedRow = -1;
}

void TZvDialogPayments::WritePage(TZvSite& site) {
  // The pointers are borrowed from FPayments and keep its order, which is the order of the rows.
  QList<const TZvPayment*> modes;
  for (const auto& mode : FPayments) modes << mode.get();
  const bool payStep = chkShopcartPayModeEnabled->isChecked();
  // Typing in a field rewrites that mode's element alone, as long as the site holds the list
  // this page shows.
  if (FChangedRow >= 0 && site.GetPaymentCount() == PaymentCount() &&
      ReplacePaymentMode(site, FChangedRow, *FPayments[size_t(FChangedRow)])) {
    // The edit may have switched a mode on or off, so the state of the payment step is worked out
    // again from all modes and the page's tick, and written only if it differs.
    const bool step = PaymentStepEnabled(modes, payStep);
    if (site.GetShopcartPayModeEnabled() != step) site.SetShopcartPayModeEnabled(step);
    return;
  }
  // Reached after adding, deleting, moving or ticking the payment step, and also when the number
  // of modes differs from the site's or the single replacement fails.
  WritePaymentModes(site, modes, payStep);
}

// The common way for a field to change the selected mode. The change comes first, since both the
// repaint and the write read the mode; the current row tells WritePage which one to replace.
void TZvDialogPayments::EditPayment(const std::function<void(TZvPayment&)>& change) {
  if (FUpdating || !FCurrentPayment) return;
  change(*FCurrentPayment);
  lbxPayments->viewport()->update();
  SetPaymentsModified(lbxPayments->currentRow());
}

// --- handlers ---

void TZvDialogPayments::chkShopcartPayModeEnabledClick() {
  // Unticking only disables the panel; the modes stay in FPayments and are still passed on when
  // the page is written.
  if (QWidget* panel = findChild<QWidget*>(QStringLiteral("pnlPayments"))) panel->setEnabled(chkShopcartPayModeEnabled->isChecked());
  SetPaymentsModified();
}

void TZvDialogPayments::chkPaymentEnabledClick() {
  const bool enabled = chkPaymentEnabled->isChecked();
  EditPayment([enabled](TZvPayment& mode) { mode.SetEnabled(enabled); });
}

void TZvDialogPayments::cbxPaymentIconChange() {
  const QString icon = cbxPaymentIcon->currentData().toString();
  EditPayment([&](TZvPayment& mode) { mode.SetIconFilename(icon); });
}

void TZvDialogPayments::sbtAddPaymentClick() {
  QList<const TZvPayment*> modes;
  for (const auto& mode : FPayments) modes << mode.get();
  QString chosen;
  {
    // The dialog gets the callbacks of the modes now on the page, including those added since it
    // was filled. It lives in its own block and is gone before the list changes.
    TZvDialogAddPayment dialog(this, UsedOnlineCallbacks(modes));
    if (dialog.exec() != QDialog::Accepted) return;
    chosen = dialog.FPaymentTemplate;
  }
  auto mode = std::make_unique<TZvPayment>(chosen);
  // A copy of the template, not the template file itself.
  mode->FFilename.clear();
  {
    // Keeps the list's row handler quiet until SelectRow shows the new mode, which is always the
    // last row.
    TUpdating updating(FUpdating);
    AppendPayment(std::move(mode));
  }
  SelectRow(PaymentCount() - 1);
  SetPaymentsModified();
}

void TZvDialogPayments::sbtDeletePaymentClick() {
  const int row = lbxPayments->currentRow();
  if (!Payment(row)) return;
  // No is the preselected answer, and any answer but Yes leaves the list alone.
  if (AppServices().MessageBox(ZvTr("The selected payment is about to be deleted. Do you want to continue?"),
                               TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
    return;
  {
    TUpdating updating(FUpdating);
    // Reset before erase() destroys the mode it points to.
    FCurrentPayment = nullptr;
    const QSignalBlocker block(lbxPayments);
    // takeItem() hands the item over to the caller, so it is deleted here. The mode with the same
    // index goes next, which keeps rows and modes in step.
    delete lbxPayments->takeItem(row);
    FPayments.erase(FPayments.begin() + row);
  }
  // The row number is kept so that the following mode gets selected. Deleting row 2 of three
  // selects row 1, and deleting the only mode selects none.
  SelectRow(FPayments.empty() ? -1 : qMin(row, PaymentCount() - 1));
  SetPaymentsModified();
}

// Swaps the two modes and leaves the list items in place, since each row is drawn from the mode at
// its index. At either end, or without a selection, one of the rows is out of range and nothing
// happens: row 0 with -1 gives -1.
void TZvDialogPayments::MovePayment(int delta) {
  const int row = lbxPayments->currentRow();
  const int to = row + delta;
  if (!Payment(row) || !Payment(to)) return;
  std::swap(FPayments[size_t(row)], FPayments[size_t(to)]);
  SelectRow(to);
  SetPaymentsModified();
}

void TZvDialogPayments::sbtMovePaymentUpClick() { MovePayment(-1); }
void TZvDialogPayments::sbtMovePaymentDownClick() { MovePayment(1); }

void TZvDialogPayments::btnBrowsePaymentIconClick() {
  const QString file =
      FOpenFile(ZvTr("Browse for a file"), ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.webp *.gif *.png *.ico *.svg)"));
  // An empty name means that the file dialog was cancelled.
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  TZvSite* site = AppServices().CurrentSite();
  // With no site open the icon name stays empty, which leads to the same message as a file that
  // could not be added.
  const QString icon = site ? AddPaymentIcon(file, *site) : QString();
  if (icon.isEmpty()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // The list is rebuilt to include the new icon, which also loses its selection; the icon is then
  // found by name and selected.
  FillIconList();
  cbxPaymentIcon->setCurrentIndex(qMax(0, cbxPaymentIcon->findData(icon)));
  // Selecting by code sends no activated signal, so this call is what stores the icon in the mode.
  cbxPaymentIconChange();
}
