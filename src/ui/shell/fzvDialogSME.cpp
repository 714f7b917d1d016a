/*
 * Asks the user things through three kinds of box: the platform's message box, the program's own
 * box with HTML text and remembered answers, and a one-line input box. Each runs modally on the
 * window held as the shared dialog parent and answers with a modal result. One table links the
 * program's button flags, those results and Qt's standard buttons. Remembered answers live in the
 * settings, in sections named "SME_" plus the message id. A platform box too large for its screen
 * has its text moved into a scroll area.
 */
#include "fzvDialogSME.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvScreenFit.h"

namespace {

// A QPointer becomes null when the window is destroyed, so a later dialog opens without a parent
// rather than on a dangling one.
QPointer<QWidget> gDialogParent;

struct TButtonResult {
  int button;
  int result;
  QMessageBox::StandardButton standard;
};

// Searched from top to bottom by button, by result or by standard button. Help has the result
// mrNone, as it answers nothing. mbAll borrows Qt's SaveAll button, whose caption zvMessageDlg
// replaces.
const TButtonResult kButtons[] = {
    {mbYes, mrYes, QMessageBox::Yes},         {mbNo, mrNo, QMessageBox::No},
    {mbOK, mrOk, QMessageBox::Ok},            {mbCancel, mrCancel, QMessageBox::Cancel},
    {mbAbort, mrAbort, QMessageBox::Abort},   {mbRetry, mrRetry, QMessageBox::Retry},
    {mbIgnore, mrIgnore, QMessageBox::Ignore}, {mbAll, mrAll, QMessageBox::SaveAll},
    {mbNoToAll, mrNoToAll, QMessageBox::NoToAll}, {mbYesToAll, mrYesToAll, QMessageBox::YesToAll},
    {mbHelp, mrNone, QMessageBox::Help},      {mbClose, mrClose, QMessageBox::Close},
};

QString KindCaption(int kind) {
  switch (kind) {
  case mtWarning: return ZvTr("Warning");
  case mtError: return ZvTr("Error");
  case mtInformation: return ZvTr("Information");
  case mtConfirmation: return ZvTr("Confirm");
  // An empty caption tells the callers to use the application's display name as the title.
  default: return QString();
  }
}

int ScaledToScreen(const QWidget* w, int pixels) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  const int ppi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
  // Sizes are given for 96 pixels per inch: 200 becomes 300 at 144. The product is taken in 64
  // bits, and the division drops any fraction.
  return int(qint64(pixels) * ppi / 96);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // With this off, a button does not become the default merely by taking the focus; Enter goes to
  // the one marked with setDefault.
  b->setAutoDefault(false);
  return b;
}

// The room of a message box: that of its screen, less the frame it has or, while it is not
// framed yet, less the frame a window manager is assumed to add.
QRect MessageBoxRoom(const QWidget* box) {
  const QRect room = ZvWindowRoom(box);
  const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
  // The intersection keeps the smaller room on each side, so the box fits whether or not its real
  // frame is known yet.
  return screen ? room.intersected(screen->availableGeometry().marginsRemoved(ZvAssumedWindowFrame())) : room;
}

} // namespace

QWidget* ZvDialogParent() { return gDialogParent.data(); }
void SetZvDialogParent(QWidget* window) { gDialogParent = window; }

int ModalResultOfButton(int button) {
  for (const TButtonResult& b : kButtons)
    if (b.button == button) return b.result;
  return mrNone;
}

int ButtonOfModalResult(int result) {
  // mrNone is excluded because the table holds it for Help; without the test, "no result" would
  // come back as the Help button.
  for (const TButtonResult& b : kButtons)
    if (b.result == result && result != mrNone) return b.button;
  return mbNone;
}

// ---- the platform's message box ----

TZvMessageBox::TZvMessageBox(QWidget* parent) : QMessageBox(parent) { setObjectName(QStringLiteral("ZvMessageBox")); }

void TZvMessageBox::showEvent(QShowEvent* event) {
  // The box sizes itself to its text, then is placed on its parent.
  QMessageBox::showEvent(event);
  // FTextScrolls marks that the text has already been moved, which is done once per box.
  if (!FTextScrolls) FitTextToScreen();
}

bool TZvMessageBox::event(QEvent* event) {
  // The box takes its size again on each layout request.
  const bool handled = QMessageBox::event(event);
  // Handled after the base class, which has just given the box its new size. Once the text
  // scrolls, the box only needs to be kept inside the room.
  if (event->type() == QEvent::LayoutRequest && isVisible()) {
    if (!FTextScrolls)
      FitTextToScreen();
    else
      PlaceInRoom(false);
  }
  return handled;
}

void TZvMessageBox::PlaceInRoom(bool centred) {
  const QRect room = MessageBoxRoom(this);
  if (room.isEmpty()) return;
  QRect placed = geometry();
  if (centred) placed.moveCenter((parentWidget() ? parentWidget()->window()->geometry() : room).center());
  // The far limit is the last left edge at which the box still fits: in a room from 0 to 999 a box
  // 400 wide may start at 600 at most. For a box wider than the room, qMax makes the left edge
  // win; the next line does the same for the height.
  placed.moveLeft(qBound(room.left(), placed.left(), qMax(room.left(), room.right() - placed.width() + 1)));
  placed.moveTop(qBound(room.top(), placed.top(), qMax(room.top(), room.bottom() - placed.height() + 1)));
  // move() places the frame, while geometry() is the area inside it, so the frame's offset is
  // taken off. With the inside at (108, 131) and the frame at (100, 100), a target of (200, 200)
  // becomes move(192, 169).
  if (placed.topLeft() != geometry().topLeft()) move(placed.topLeft() - (geometry().topLeft() - pos()));
}

// Does nothing when the box fits. It relies on QMessageBox laying itself out in a grid with a
// label named "qt_msgbox_label"; if either is not found, the box stays as it is.
void TZvMessageBox::FitTextToScreen() {
  const QRect room = MessageBoxRoom(this);
  if (room.isEmpty() || (height() <= room.height() && width() <= room.width())) return;
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const int index = grid && label ? grid->indexOf(label) : -1;
  if (index < 0) return;
  // Set before the layout request sent below, because event() would otherwise enter this method
  // again.
  FTextScrolls = true;
  int row = 0, column = 0, rows = 1, columns = 1;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  // The text's width and what the box holds beside its text, as the box lays itself out.
  grid->activate();
  // Lays the grid out at the box's present size, so that the label's width and height measured
  // next are up to date.
  grid->setGeometry(QRect(QPoint(0, 0), size()));
  const int textWidth = qMin(label->width(), room.width());
  // Icon row margins, buttons and the like: a box 1200 high with a label 1000 high leaves 200
  // beside the text, so in a room of 900 the text gets at most 700.
  const int besideText = height() - label->height();

  // The text moves to a label of its own in a scroll area; the box's label stays behind,
  // hidden, with the same text.
  auto* text = new QLabel(label->text());
  text->setObjectName(QStringLiteral("lblMessageText"));
  text->setTextFormat(label->textFormat());
  text->setTextInteractionFlags(label->textInteractionFlags());
  text->setOpenExternalLinks(label->openExternalLinks());
  text->setAlignment(label->alignment());
  text->setContentsMargins(label->contentsMargins());
  text->setIndent(label->indent());
  text->setWordWrap(true);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("zvFitScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The scroll area takes no focus, so the keyboard stays with the buttons.
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of the new label, which was made without a parent.
  scroll->setWidget(text);
  grid->removeWidget(label);
  label->hide();
  // Takes over the cell and the spans the old label had, so the rest of the box keeps its
  // arrangement.
  grid->addWidget(scroll, row, column, rows, columns);
  // The text keeps its width; its height is what the room leaves beside it.
  const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
  // The height is worked out for the width left beside the scroll bar, since narrower text wraps
  // into more lines. A text shorter than the room allows keeps its own height.
  const int textHeight = text->heightForWidth(qMax(1, textWidth - scrollBar));
  scroll->setMinimumSize(qMax(1, textWidth), qBound(1, textHeight, qMax(1, room.height() - besideText)));
  grid->invalidate();
  // The box takes its size from its layout again (QMessageBox does that on a layout request).
  QEvent request(QEvent::LayoutRequest);
  // sendEvent handles the request at once, so the box has its new size before it is centred.
  QCoreApplication::sendEvent(this, &request);
  PlaceInRoom(true);
}

QString MessageBoxSign(const QStringList& signs) {
  // The box's text label takes the application's font of message boxes.
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  for (const QString& sign : signs) {
    bool shown = !sign.isEmpty();
    // toUcs4 gives whole code points, so a character outside the basic plane is looked up once and
    // not as two surrogates. One missing character rules out the whole sign.
    for (const char32_t c : sign.toUcs4()) shown = shown && metrics.inFontUcs4(c);
    if (shown) return sign;
  }
  // The last sign is the fallback and is returned even if the font lacks it, so callers should put
  // the plainest one last.
  return signs.isEmpty() ? QString() : signs.last();
}

int zvMessageDlg(const QString& text, int kind, TZvMsgButtons buttons, int) {
  TZvMessageBox box(ZvDialogParent());
  box.setText(text);
  switch (kind) {
  case mtWarning: box.setIcon(QMessageBox::Warning); break;
  case mtError: box.setIcon(QMessageBox::Critical); break;
  case mtInformation: box.setIcon(QMessageBox::Information); break;
  case mtConfirmation: box.setIcon(QMessageBox::Question); break;
  default: box.setIcon(QMessageBox::NoIcon); break;
  }
  const QString caption = KindCaption(kind);
  box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
  QMessageBox::StandardButtons standard;
  for (const TButtonResult& b : kButtons)
    if (buttons & b.button) standard |= b.standard;
  // A call that names no known button still gets one that closes the box.
  if (!standard) standard = QMessageBox::Ok;
  box.setStandardButtons(standard);
  // box.button() is null for a button not asked for, so only those present get the program's
  // caption and an object name made from the flag's value.
  for (const TButtonResult& b : kButtons)
    if (QAbstractButton* button = box.button(b.standard)) {
      button->setText(ZvMsgButtonCaption(b.button));
      button->setObjectName(QStringLiteral("btn%1").arg(b.button));
    }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  // Turns the clicked button back into the program's modal result through the same table.
  for (const TButtonResult& b : kButtons)
    if (clicked && box.button(b.standard) == clicked) return b.result;
  // Closed without a button: the escape button's answer, else Cancel.
  return mrCancel;
}

// ---- the program's message box ----

TZvDialogSME::TZvDialogSME(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogSME"));
  auto* root = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  auto* pnlIcon = new QWidget(this);
  pnlIcon->setObjectName(QStringLiteral("pnlIcon"));
  auto* iconLayout = new QVBoxLayout(pnlIcon);
  imgIcon = new QLabel(pnlIcon);
  imgIcon->setObjectName(QStringLiteral("imgIcon"));
  imgIcon->setFixedSize(48, 48);
  iconLayout->addWidget(imgIcon);
  iconLayout->addStretch();
  auto* pnlText = new QWidget(this);
  pnlText->setObjectName(QStringLiteral("pnlText"));
  auto* textLayout = new QVBoxLayout(pnlText);
  htmlLabel = new TDVHtmlLabel(pnlText);
  htmlLabel->setObjectName(QStringLiteral("htmlLabel"));
  chkOnce = new QCheckBox(ZvTrNoop("Do not show this message again"), pnlText);
  chkOnce->setObjectName(QStringLiteral("chkOnce"));
  textLayout->addWidget(htmlLabel);
  textLayout->addStretch();
  textLayout->addWidget(chkOnce);
  body->addWidget(pnlIcon);
  body->addWidget(pnlText, 1);
  root->addLayout(body, 1);

  fpnlButtons = new QWidget(this);
  fpnlButtons->setObjectName(QStringLiteral("fpnlButtons"));
  auto* buttons = new QHBoxLayout(fpnlButtons);
  buttons->addStretch();
  // The row holds two OK buttons: btnOK for a box with a single answer, btnOK2 for one that also
  // offers Cancel or Help. Both answer mrOk.
  btnOK = MakeButton(fpnlButtons, "btnOK", ZvTrNoop("OK"));
  btnCancel = MakeButton(fpnlButtons, "btnCancel", ZvTrNoop("Cancel"));
  btnNo = MakeButton(fpnlButtons, "btnNo", ZvTrNoop("No"));
  btnYes = MakeButton(fpnlButtons, "btnYes", ZvTrNoop("Yes"));
  btnOK2 = MakeButton(fpnlButtons, "btnOK2", ZvTrNoop("OK"));
  btnHelp = MakeButton(fpnlButtons, "btnHelp", ZvTrNoop("Help"));
  for (QPushButton* b : {btnHelp, btnYes, btnNo, btnOK2, btnOK, btnCancel}) buttons->addWidget(b);
  root->addWidget(fpnlButtons);

  connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnOK2, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(btnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
  // Help opens the page and leaves the box open.
  connect(btnHelp, &QPushButton::clicked, this, [this] {
    if (!FhelpUrl.isEmpty()) ShellOpenWebAddress(FhelpUrl);
  });
  // The box starts as a plain one with a single OK; SMEMessageDlg shows and hides buttons from
  // this state.
  btnOK->setDefault(true);
  btnCancel->hide();
  btnNo->hide();
  btnYes->hide();
  btnOK2->hide();
  btnHelp->hide();
  FormCreated();
  // 828 pixels at 144 pixels per inch.
  resize(ScaledToScreen(this, 552), height());
}

// Escape and the window's close button come here, so even a box with just Yes and No can answer
// mrCancel. Callers have to expect that.
void TZvDialogSME::reject() { done(mrCancel); }

int SMEMessageDlg(int kind, const QString& text, int flags, const QString& msgId,
                  const QString& helpUrl, int width) {
  // The answer for a message that is not shown: Yes for the question forms with a Yes button, else
  // OK. A caller therefore goes on as if the user had agreed.
  const int def = (flags & (smeYesNoCancel | smeYesNo)) ? mrYes : mrOk;
  // Without an id there is no section to remember the message in; such a call returns the default
  // answer without showing a box.
  if (msgId.trimmed().isEmpty() && (flags & (smeShowOnce | smeNotAgain))) return def;
  const QString section = QStringLiteral("SME_") + msgId;
  if ((flags & smeShowOnce) && SettingsIni().ReadBool(section, QStringLiteral("ShowOnce"), false)) return def;
  if ((flags & smeNotAgain) && SettingsIni().ReadBool(section, QStringLiteral("NotAgain"), false)) return def;

  TZvDialogSME dlg(ZvDialogParent());
  dlg.FhelpUrl = helpUrl;
  const QString caption = KindCaption(kind);
  dlg.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
  QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
  if (kind == mtWarning) icon = QStyle::SP_MessageBoxWarning;
  else if (kind == mtError) icon = QStyle::SP_MessageBoxCritical;
  else if (kind == mtConfirmation) icon = QStyle::SP_MessageBoxQuestion;
  dlg.imgIcon->setPixmap(dlg.style()->standardIcon(icon, nullptr, &dlg).pixmap(48, 48));
  dlg.htmlLabel->SetMarkup(HtmlToLabelMarkup(text));
  dlg.chkOnce->setVisible(flags & smeNotAgain);

  // The blocks run in order on the same buttons, so a later one can change what an earlier one
  // set. With no button flags at all, the constructor's single OK remains.
  if (flags & smeOkCancel) {
    dlg.btnYes->hide();
    dlg.btnNo->hide();
    dlg.btnOK->hide();
    dlg.btnOK2->show();
    dlg.btnCancel->show();
    dlg.btnOK2->setDefault(true);
  }
  if (flags & (smeYesNoCancel | smeYesNo)) {
    dlg.btnOK->hide();
    dlg.btnYes->show();
    dlg.btnNo->show();
    dlg.btnCancel->setVisible(flags & smeYesNoCancel);
    dlg.btnYes->setDefault(true);
  }
  if (flags & smeOkHelp) {
    dlg.btnOK->hide();
    dlg.btnOK2->show();
    dlg.btnOK2->setDefault(true);
    // Without an address the Help button stays hidden, and the box is left with btnOK2 alone.
    dlg.btnHelp->setVisible(!dlg.FhelpUrl.isEmpty());
  } else {
    dlg.btnHelp->hide();
  }

  // The width has to be settled before the height is measured, because wrapped text needs more
  // lines in a narrower box. Zero or a negative width keeps the constructor's.
  if (width > 0) dlg.resize(width, dlg.height());
  // At least 200 pixels scaled to the screen, taller when the text needs it.
  const int needed = dlg.layout()->hasHeightForWidth() ? dlg.layout()->totalHeightForWidth(dlg.width())
                                                        : dlg.layout()->totalSizeHint().height();
  // At 144 pixels per inch the minimum is 300: a text needing 180 gives a box 300 high, one
  // needing 420 gives 420.
  dlg.resize(dlg.width(), qMax(ScaledToScreen(&dlg, 200), needed));

  // The range test relies on the order of the kind constants; a kind outside it makes no sound.
  if (!(flags & smeSilent) && kind >= mtWarning && kind <= mtConfirmation) QApplication::beep();
  const int result = dlg.exec();
  // smeShowOnce is recorded after the first showing, whatever was pressed; smeNotAgain only when
  // the box was ticked. The result itself is not stored, so later calls return the default answer
  // even if the user chose No this time.
  if (flags & smeShowOnce) SettingsIni().WriteBool(section, QStringLiteral("ShowOnce"), true);
  if ((flags & smeNotAgain) && dlg.chkOnce->isChecked())
    SettingsIni().WriteBool(section, QStringLiteral("NotAgain"), true);
  return result;
}

int SMEConfirm(const QString& text, int flags, const QString& msgId, const QString& helpUrl) {
  // Question forms drop helpUrl, so it matters just for the information form. The -1 keeps the
  // box's usual width.
  if (flags & (smeYesNoCancel | smeYesNo | smeOkCancel)) return SMEMessageDlg(mtConfirmation, text, flags, msgId, QString(), -1);
  return SMEMessageDlg(mtInformation, text, flags, msgId, helpUrl, -1);
}

void ResetRememberedAnswers() {
  // Erasing the whole section clears both the ShowOnce and the NotAgain mark, so those messages
  // appear again.
  for (const QString& section : SettingsIni().ReadSections())
    if (section.startsWith(QLatin1String("SME_"), Qt::CaseSensitive)) SettingsIni().EraseSection(section);
}

// ---- the input box ----

TZvInputQueryForm::TZvInputQueryForm(const QString& caption, const QString& prompt,
                                     const QString& value,
                                     std::function<bool(const QString&)> validator, QWidget* owner)
    : TZvCustomForm(owner), FValidator(std::move(validator)) {
  setObjectName(QStringLiteral("ZvInputQuery"));
  auto* root = new QVBoxLayout(this);
  htmlPrompt = new TDVHtmlLabel(this);
  htmlPrompt->setObjectName(QStringLiteral("htmlPrompt"));
  edtValue = new QLineEdit(this);
  edtValue->setObjectName(QStringLiteral("edtValue"));
  // Also cuts a longer starting value, so the validator and the caller see at most 255 characters.
  edtValue->setMaxLength(255);
  pnlButtons = new QWidget(this);
  pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
  auto* buttons = new QHBoxLayout(pnlButtons);
  buttons->addStretch();
  btnOK = MakeButton(pnlButtons, "btnOK", ZvTrNoop("OK"));
  btnCancel = MakeButton(pnlButtons, "btnCancel", ZvTrNoop("Cancel"));
  btnOK->setDefault(true);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addWidget(htmlPrompt);
  root->addWidget(edtValue);
  root->addSpacing(32);
  root->addWidget(pnlButtons);
  connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Has to run before the caller's texts are set, or they would be translated and the prompt
  // converted like the form's own.
  FormCreated();
  // Caption, prompt and value are the caller's, shown as given.
  setWindowTitle(caption);
  // Set after ApplySkin's conversion, so the prompt must already be label markup.
  htmlPrompt->SetMarkup(prompt);
  edtValue->setText(value);
  edtValue->selectAll();
  if (FValidator) {
    connect(edtValue, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(FValidator(text)); });
    // The starting value was set before the signal was connected, so it is checked here once.
    // While OK is disabled, Enter does not accept the box either.
    btnOK->setEnabled(FValidator(edtValue->text()));
  }
  resize(640, sizeHint().height());
}

void TZvInputQueryForm::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  // Done after the base has shown the form, so that typing replaces the given value at once.
  edtValue->setFocus();
  edtValue->selectAll();
  // Taking the focus may move the cursor: select once more when the window is active.
  QTimer::singleShot(0, edtValue, &QLineEdit::selectAll);
}

bool zvInputQuery(const QString& caption, const QString& prompt, QString& value,
                  std::function<bool(const QString&)> validator) {
  TZvInputQueryForm form(caption, prompt, value, std::move(validator), ZvDialogParent());
  // Any other ending leaves the caller's value untouched; it is written only after OK.
  if (form.exec() != mrOk) return false;
  value = form.edtValue->text();
  return true;
}

QString zvInputBox(const QString& caption, const QString& prompt, const QString& def) {
  QString value = def;
  // Cancel gives back def, so a caller cannot tell it from OK on an unchanged value; zvInputQuery
  // makes that difference.
  return zvInputQuery(caption, prompt, value) ? value : def;
}
