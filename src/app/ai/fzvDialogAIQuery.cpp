/*
 * Shows the modal dialog that takes a query, sends it to the AI service and hands back the answer
 * as text or as a picture file. ExecuteAIQuery tests the connection, runs the dialog, remembers
 * the choices and reads Outcome. btnOKClick makes one TRequest and starts it on a request pool;
 * its results return to the window's thread in StreamPiece or PictureDone. Both compare the
 * request with FRequest, which is null when nothing is awaited, so whatever a stopped request
 * still delivers is dropped. A second page lists the predefined queries.
 */
#include "fzvDialogAIQuery.h"
#include "uzvNamedWidget.h"

#include "sDVAILimits.h"
#include "sDVAIMainThread.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVMachineID.h"
#include "sDVOpenAI.h"
#include "sDVOpenAIImage.h"
#include "fzvDialogSME.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSite.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <atomic>

namespace {

// Holds 0 for a text request and 1 for a picture request.
const QString kActionKey = QStringLiteral("AI_default_ai_action");
// Holds the row in lblImgSizes, not the size itself, so a new order of the rows changes what a
// stored value selects.
const QString kSizeKey = QStringLiteral("AI_default_img_size");
// Holds a TZvAITextAction as a number, read back through AITextActionOf.
const QString kTextActionKey = QStringLiteral("AI_default_text_action");

// "<b>Error</b><br><br>" and the text: the start of every failure the dialog shows.
QString ErrorHead() { return QStringLiteral("<b>") + ZvTr("Error") + QStringLiteral("</b><br><br>"); }

// "\"AI agent\" is not accessible." in the interface language.
QString NotAccessibleText() {
  return ZvTr("\"%s\" is not accessible.").replace(QLatin1String("%s"), ZvTr("AI agent"));
}

// The part in brackets of a text, brackets included; the whole text in brackets without them.
QString BracketPart(const QString& text) {
  // From the first opening to the last closing bracket, so nested ones stay whole: "A (b (c))"
  // gives "(b (c))". With "a) b (c" the closing one comes first, and the whole text is put in
  // brackets.
  const qsizetype open = text.indexOf(u'(');
  const qsizetype close = text.lastIndexOf(u')');
  if (open < 0 || close < open) return u'(' + text + u')';
  return text.mid(open, close - open + 1);
}

} // namespace

QThreadPool& AIQueryRequestPool() {
  // Never destroyed: leaving the program does not wait for a request nobody waits for.
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    // Each request blocks its thread until the exchange ends. A stopped one can still hold a
    // thread while the next starts, so there is room for four; a fifth waits in the queue. The
    // decoding of pictures uses the global pool and is not held up here.
    p->setMaxThreadCount(4);
    return p;
  }();
  return *pool;
}

// One request: the dialog follows only the current one. Stop ends its exchange with the
// service at once, also while the service is silent, and nothing of it reaches the dialog.
struct TZvDialogAIQuery::TRequest {
  // Set on the window's thread and read by the stream callback on the request's thread, hence
  // atomic.
  std::atomic<bool> Cancel{false};
  // Handed to the transfer by address, so the pool task has to hold a share of the request for as
  // long as the transfer runs.
  TDVHttpAbort Abort;
  void Stop() {
    // Set before the abort, so a piece that arrives between the two steps is already refused by
    // the stream callback.
    Cancel = true;
    Abort.Abort();
  }
  // The picture of a picture request, shown once it is the answer. It lives on the window's
  // thread, whichever thread lets it go last.
  std::shared_ptr<TZvAIPicture> Picture{new TZvAIPicture, [](TZvAIPicture* p) { p->deleteLater(); }};
};

// Builds both pages first, then connects the signals, and sets the opening state last. The
// handlers touch widgets of either page, so all of them must exist before a signal can fire.
TZvDialogAIQuery::TZvDialogAIQuery(QWidget* owner, bool html, const QString& existing, const QString& initialQuery,
                                   bool addError)
    : TZvCustomForm(owner), FPictureWaitMs(kAIPictureTimeoutMs), FAddErrorToText(addError), FInitialText(existing),
      FHtml(html) {
  setObjectName(QStringLiteral("ZvDialogAIQuery"));
  setWindowTitle(ZvTrNoop("AI agent"));
  // The picture of the preview, owned by the dialog. A request fills a picture of its own, and
  // PictureDone copies it here only for the current request.
  FPicture = new TZvAIPicture(this);
  FPictureTimer = new QTimer(this);
  FPictureTimer->setSingleShot(true);

  auto* root = new QVBoxLayout(this);
  FPages = new QStackedWidget(this);
  root->addWidget(FPages);

  // ---- the query page ----
  pnlMain = Named(new QWidget(FPages), "pnlMain");
  auto* main = new QVBoxLayout(pnlMain);
  main->setContentsMargins(0, 0, 0, 0);

  pnlRequestType = Named(new QWidget(pnlMain), "pnlRequestType");
  auto* kindRow = new QHBoxLayout(pnlRequestType);
  kindRow->setContentsMargins(0, 0, 0, 0);
  kindRow->setSpacing(16);
  lblRequestType = Named(new QLabel(ZvTrNoop("Subject of your request"), pnlRequestType), "lblRequestType");
  rbtAIText = Named(new QRadioButton(ZvTrNoop("Text"), pnlRequestType), "rbtAIText");
  rbtAIPic = Named(new QRadioButton(ZvTrNoop("Picture"), pnlRequestType), "rbtAIPic");
  lblRequestType->setBuddy(rbtAIText);
  kindRow->addWidget(lblRequestType);
  kindRow->addWidget(rbtAIText);
  kindRow->addWidget(rbtAIPic);
  kindRow->addStretch(1);
  main->addWidget(pnlRequestType);

  auto* queryRow = new QHBoxLayout;
  Label1 = Named(new QLabel(ZvTrNoop("Enter the query to submit to the AI"), pnlMain), "Label1");
  btnUseDefaultQueries = Named(new QPushButton(ZvTrNoop("Use a predefined query..."), pnlMain), "btnUseDefaultQueries");
  btnUseDefaultQueries->setAutoDefault(false);
  queryRow->addWidget(Label1);
  queryRow->addStretch(1);
  queryRow->addWidget(btnUseDefaultQueries);
  main->addLayout(queryRow);
  mmoQuery = Named(new QPlainTextEdit(pnlMain), "mmoQuery");
  mmoQuery->setTabChangesFocus(true);
  mmoQuery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmoQuery->setMinimumHeight(90);
  Label1->setBuddy(mmoQuery);
  main->addWidget(mmoQuery, 1);

  chkSavePrompt = Named(new QCheckBox(ZvTrNoop("Save this query to the list of predefined queries"), pnlMain), "chkSavePrompt");
  main->addWidget(chkSavePrompt);
  pnlPromptName = Named(new QWidget(pnlMain), "pnlPromptName");
  auto* nameRow = new QHBoxLayout(pnlPromptName);
  nameRow->setContentsMargins(0, 0, 2, 0);
  nameRow->setSpacing(8);
  lblPromptName = Named(new QLabel(ZvTrNoop("Name"), pnlPromptName), "lblPromptName");
  edtPromptName = Named(new QLineEdit(pnlPromptName), "edtPromptName");
  lblPromptName->setBuddy(edtPromptName);
  nameRow->addWidget(lblPromptName);
  nameRow->addWidget(edtPromptName, 1);
  main->addWidget(pnlPromptName);

  // The placement of a text answer, or the picture options in its place.
  pnlOptions = Named(new QStackedWidget(pnlMain), "pnlOptions");
  pnlTextOptions = Named(new QWidget(pnlOptions), "pnlTextOptions");
  auto* placement = new QVBoxLayout(pnlTextOptions);
  placement->setContentsMargins(0, 0, 0, 0);
  rbtInsert = Named(new QRadioButton(ZvTrNoop("Add the AI \u200B\u200Banswer to the beginning of the existing text"), pnlTextOptions),
                    "rbtInsert");
  rbtAdd = Named(new QRadioButton(ZvTrNoop("Add the AI answer to the end of the existing text"), pnlTextOptions), "rbtAdd");
  rbtReplace = Named(new QRadioButton(ZvTrNoop("Replace the existing text with the AI \u200B\u200Banswer"), pnlTextOptions),
                     "rbtReplace");
  rbtApplyTo = Named(new QRadioButton(ZvTrNoop("Apply the query to the existing text content "), pnlTextOptions), "rbtApplyTo");
  auto* placements = new QButtonGroup(this);
  for (QRadioButton* r : {rbtInsert, rbtAdd, rbtReplace, rbtApplyTo}) {
    placements->addButton(r);
    placement->addWidget(r);
  }
  placement->addStretch(1);
  pnlOptions->addWidget(pnlTextOptions);

  pnlImgOptions = Named(new QWidget(pnlOptions), "pnlImgOptions");
  auto* picture = new QHBoxLayout(pnlImgOptions);
  picture->setContentsMargins(0, 0, 0, 0);
  auto* pictureFields = new QVBoxLayout;
  lblImgSize = Named(new QLabel(ZvTrNoop("Image size"), pnlImgOptions), "lblImgSize");
  lblImgSizes = Named(new QListWidget(pnlImgOptions), "lblImgSizes");
  lblImgSizes->setMaximumHeight(lblImgSizes->fontMetrics().height() * 4 + 8);
  lblImgSize->setBuddy(lblImgSizes);
  pictureFields->addWidget(lblImgSize);
  pictureFields->addWidget(lblImgSizes);
  auto* fileRow = new QHBoxLayout;
  lblImgFile = Named(new QLabel(ZvTrNoop("File name :"), pnlImgOptions), "lblImgFile");
  imgFilename = Named(new QLineEdit(pnlImgOptions), "imgFilename");
  lblImgExt = Named(new QLabel(QStringLiteral(".png"), pnlImgOptions), "lblImgExt");
  lblImgFile->setBuddy(imgFilename);
  fileRow->addWidget(lblImgFile);
  fileRow->addWidget(imgFilename, 1);
  fileRow->addWidget(lblImgExt);
  pictureFields->addLayout(fileRow);
  lblImgFileHelp = Named(new QLabel(ZvTrNoop("Please enter the representative file name of this image, without any extension "
                                             "(the PNG file extension will be added automatically)."),
                                    pnlImgOptions),
                         "lblImgFileHelp");
  lblImgFileHelp->setWordWrap(true);
  pictureFields->addWidget(lblImgFileHelp);
  pictureFields->addStretch(1);
  picture->addLayout(pictureFields, 1);
  imgResult = Named(new QLabel(pnlImgOptions), "imgResult");
  imgResult->setFixedSize(128, 128);
  imgResult->setAlignment(Qt::AlignCenter);
  picture->addWidget(imgResult);
  pnlOptions->addWidget(pnlImgOptions);
  main->addWidget(pnlOptions);

  // Kept hidden and out of the layout. It receives the answer and the status text, but Outcome
  // takes the answer from FStreamText.
  mmoResult = Named(new QPlainTextEdit(pnlMain), "mmoResult");
  mmoResult->setReadOnly(true);
  mmoResult->hide();
  lblWaitForResult = Named(new QLabel(ZvTrNoop("Search in progress, please wait..."), pnlMain), "lblWaitForResult");
  QFont bold = lblWaitForResult->font();
  bold.setBold(true);
  lblWaitForResult->setFont(bold);
  lblWaitForResult->hide();
  main->addWidget(lblWaitForResult);
  // OK leads to btnOKClick and does not close the dialog: that happens in done(mrOk), once the
  // answer is there.
  AddOkCancelButtons(this, main, btnOK, btnCancel, [this] { btnOKClick(); });
  FPages->addWidget(pnlMain);

  // ---- the chooser of predefined queries ----
  pnlDefaultQueries = Named(new QWidget(FPages), "pnlDefaultQueries");
  auto* chooser = new QVBoxLayout(pnlDefaultQueries);
  chooser->setContentsMargins(0, 0, 0, 0);
  Label2 = Named(new QLabel(ZvTrNoop("Select the predefined query you want to use"), pnlDefaultQueries), "Label2");
  lbxDefaultQueries = Named(new QListWidget(pnlDefaultQueries), "lbxDefaultQueries");
  lbxDefaultQueries->setUniformItemSizes(true);
  // Without this policy the list does not emit customContextMenuRequested, and the Delete menu
  // could not open.
  lbxDefaultQueries->setContextMenuPolicy(Qt::CustomContextMenu);
  Label2->setBuddy(lbxDefaultQueries);
  lblDefaultQueryContent = Named(new QLabel(pnlDefaultQueries), "lblDefaultQueryContent");
  lblDefaultQueryContent->setWordWrap(true);
  // Query texts are shown as typed; with automatic detection a text containing tags could be
  // rendered as HTML.
  lblDefaultQueryContent->setTextFormat(Qt::PlainText);
  lblDefaultQueryContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDefaultQueryContent->setMinimumHeight(lblDefaultQueryContent->fontMetrics().height() * 4);
  chooser->addWidget(Label2);
  chooser->addWidget(lbxDefaultQueries, 1);
  chooser->addWidget(lblDefaultQueryContent);
  auto* chooserButtons = new QHBoxLayout;
  chooserButtons->addStretch(1);
  SelectQuery = Named(new QPushButton(ZvTrNoop("Apply"), pnlDefaultQueries), "SelectQuery");
  btnBack = Named(new QPushButton(ZvTrNoop("Cancel"), pnlDefaultQueries), "btnBack");
  chooserButtons->addWidget(SelectQuery);
  chooserButtons->addWidget(btnBack);
  chooser->addLayout(chooserButtons);
  popMenuItem = Named(new QMenu(this), "popMenuItem");
  tvItemRemove = popMenuItem->addAction(ZvTrNoop("Delete"));
  tvItemRemove->setObjectName(QStringLiteral("tvItemRemove"));
  FPages->addWidget(pnlDefaultQueries);

  setTabOrder(rbtAIText, rbtAIPic);
  setTabOrder(rbtAIPic, btnUseDefaultQueries);
  setTabOrder(btnUseDefaultQueries, mmoQuery);
  setTabOrder(mmoQuery, chkSavePrompt);
  setTabOrder(chkSavePrompt, edtPromptName);

  // A switch makes both buttons emit toggled, one with false and one with true. Only the one
  // switched on acts, so the list is filled once per switch.
  connect(rbtAIText, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtAITextClick();
  });
  connect(rbtAIPic, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtAITextClick();
  });
  connect(chkSavePrompt, &QCheckBox::toggled, this, [this] { chkSavePromptClick(); });
  connect(mmoQuery, &QPlainTextEdit::textChanged, this, [this] { mmoQueryChange(); });
  connect(btnUseDefaultQueries, &QPushButton::clicked, this, [this] { btnUseDefaultQueriesClick(true); });
  connect(lbxDefaultQueries, &QListWidget::currentRowChanged, this, [this] { lbxDefaultQueriesClick(); });
  connect(lbxDefaultQueries, &QListWidget::itemDoubleClicked, this, [this] { SelectQueryClick(); });
  connect(lbxDefaultQueries, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { lbxDefaultQueriesContextPopup(pos); });
  connect(SelectQuery, &QPushButton::clicked, this, [this] { SelectQueryClick(); });
  connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
  connect(tvItemRemove, &QAction::triggered, this, [this] { tvItemRemoveClick(); });
  // The preview follows the picture only through this signal. It fits the 128 x 128 label with its
  // proportions kept: 1536x1024 becomes 128x85. An empty picture clears the label.
  connect(FPicture, &TZvAIPicture::Changed, this, [this] {
    imgResult->setPixmap(FPicture->IsEmpty() ? QPixmap()
                                             : QPixmap::fromImage(FPicture->Picture().scaled(
                                                   imgResult->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  });
  // The kind cannot change under a running request, because SetWaiting disables the radio buttons.
  // The empty status makes PictureDone show the text about the connection.
  connect(FPictureTimer, &QTimer::timeout, this, [this] {
    // The picture did not come in time: its request ends here (PictureDone stops it).
    if (FRequest && IsPictureKind()) PictureDone(FRequest.get(), QString());
  });

  FormCreated();

  // ---- the opening state ----
  LoadAIServiceSettings();
  StartAILimitsRefresh();
  // The size must stay the first word of each row: btnOKClick sends what stands before the first
  // space, so "1024x1024 (square)" yields "1024x1024".
  lblImgSizes->addItem(QStringLiteral("1024x1024 (") + ZvTr("Square").toLower() + u')');
  lblImgSizes->addItem(QStringLiteral("1536x1024 ") + BracketPart(ZvTr("Current (landscape)")));
  lblImgSizes->addItem(QStringLiteral("1024x1536 ") + BracketPart(ZvTr("Current (portrait)")));
  const int sizeRow = SettingsIni().ReadInteger(kGeneralSection, kSizeKey, 0);
  // A stored row outside the list, negative or too large, falls back to the first size.
  lblImgSizes->setCurrentRow(sizeRow >= 0 && sizeRow < lblImgSizes->count() ? sizeRow : 0);

  QString fileCaption = lblImgFile->text();
  // "File name :" becomes "File name": the colon goes here and the space before it with trimmed().
  if (const qsizetype colon = fileCaption.indexOf(u':'); colon >= 0) fileCaption.remove(colon, 1);
  lblImgFile->setText(fileCaption.trimmed());
  const TZvSite* site = AppServices().CurrentSite();
  if (site && site->GetUseWebP()) {
    // More than a caption: SavePicture takes the extension from this label, so ".webp" here makes
    // the picture a WebP file. Without a current site it stays ".png".
    lblImgExt->setText(QStringLiteral(".webp"));
    QString help = lblImgFileHelp->text();
    if (const qsizetype png = help.indexOf(QLatin1String("PNG")); png >= 0) help.replace(png, 3, QStringLiteral("WEBP"));
    lblImgFileHelp->setText(help);
  }
  // Ten hexadecimal digits of a new UUID, so that each opening of the dialog proposes a different
  // name.
  imgFilename->setText(QStringLiteral("img-ai-") + QUuid::createUuid().toString(QUuid::Id128).left(10));

  rbtApplyTo->show();
  {
    // Signals are held back while the stored kind is set; rbtAITextClick is called once further
    // down, when the rest of the page is ready.
    const QSignalBlocker blockText(rbtAIText), blockPic(rbtAIPic);
    (SettingsIni().ReadInteger(kGeneralSection, kActionKey, 0) == 0 ? rbtAIText : rbtAIPic)->setChecked(true);
  }
  chkSavePrompt->setChecked(false);
  // Called directly because the box is already unchecked, and setChecked(false) then emits no
  // signal.
  chkSavePromptClick();
  btnUseDefaultQueries->setText(QStringLiteral("✦ ") + btnUseDefaultQueries->text());
  rbtAITextClick();

  // With no existing text the query field gets twice its minimum height, 180 instead of 90.
  if (FInitialText.isEmpty()) mmoQuery->setMinimumHeight(mmoQuery->minimumHeight() * 2);
  switch (AITextActionOf(SettingsIni().ReadInteger(kGeneralSection, kTextActionKey, 0))) {
  case TZvAITextAction::AddBegin: rbtInsert->setChecked(true); break;
  case TZvAITextAction::Replace: rbtReplace->setChecked(true); break;
  case TZvAITextAction::Apply: rbtApplyTo->setChecked(true); break;
  case TZvAITextAction::AddEnd: rbtAdd->setChecked(true); break;
  }
  mmoQuery->setPlainText(initialQuery);
  btnOK->setEnabled(!initialQuery.trimmed().isEmpty());
  mmoQuery->setFocus();
  resize(640, 520);
}

TZvDialogAIQuery::~TZvDialogAIQuery() {
  // The pool task holds its own share of the request, which therefore outlives the dialog. Stop
  // ends the exchange so that the task can finish.
  if (FRequest) FRequest->Stop();
}

// ---- usage limits ----

void TZvDialogAIQuery::StartAILimitsRefresh() {
  // The cached limits give a hint at once; the refresh replaces it when its answer arrives.
  UpdateLimitHints(GetCachedAILimits());
  // A callback after the dialog is gone finds no dialog.
  RefreshAILimitsAsync([this](const QString& limits) { UpdateLimitHints(limits); }, this);
}

void TZvDialogAIQuery::UpdateLimitHints(const QString& limits) {
  const QString lang = AIServiceSettings().InterfaceLanguage;
  rbtAIText->setToolTip(GetAILimitHint(limits, QStringLiteral("text"), lang));
  rbtAIPic->setToolTip(GetAILimitHint(limits, QStringLiteral("image"), lang));
}

// ---- the query ----

bool TZvDialogAIQuery::IsPictureKind() const { return rbtAIPic->isChecked(); }

TZvAIPromptKind TZvDialogAIQuery::PromptKind() const {
  return IsPictureKind() ? TZvAIPromptKind::Picture : TZvAIPromptKind::Text;
}

TZvAITextAction TZvDialogAIQuery::TextAction() const {
  // With none of these three checked the answer goes to the end, which is also what rbtAdd stands
  // for.
  if (rbtInsert->isChecked()) return TZvAITextAction::AddBegin;
  if (rbtReplace->isChecked()) return TZvAITextAction::Replace;
  if (rbtApplyTo->isChecked()) return TZvAITextAction::Apply;
  return TZvAITextAction::AddEnd;
}

// The list reports -1 when no row is current; the first size is taken then.
int TZvDialogAIQuery::PictureSizeRow() const { return qMax(0, lblImgSizes->currentRow()); }

void TZvDialogAIQuery::rbtAITextClick() {
  // Serves both radio buttons. The predefined queries differ by kind, so the list is filled again
  // with each switch, without opening the chooser.
  pnlOptions->setCurrentWidget(IsPictureKind() ? pnlImgOptions : pnlTextOptions);
  btnUseDefaultQueriesClick(false);
}

void TZvDialogAIQuery::chkSavePromptClick() { SetControlsEnabled(pnlPromptName, {}, chkSavePrompt->isChecked(), true); }

// OK needs a long enough query and no running request, so a change of the text cannot enable it
// during the wait.
void TZvDialogAIQuery::mmoQueryChange() { btnOK->setEnabled(!FRequest && !IsQueryTooShort(mmoQuery->toPlainText())); }

void TZvDialogAIQuery::SetWaiting(bool waiting) {
  // Before a call with false, FRequest must already be reset: mmoQueryChange looks at it and would
  // leave OK disabled otherwise. The Cancel button is not among the disabled widgets, so the wait
  // can be ended.
  lblWaitForResult->setVisible(waiting);
  if (waiting)
    btnOK->setEnabled(false);
  else
    mmoQueryChange();
  const QList<QWidget*> editing = {pnlRequestType, btnUseDefaultQueries, mmoQuery, chkSavePrompt, pnlPromptName, pnlOptions};
  for (QWidget* w : editing)
    w->setEnabled(!waiting);
  // The loop has just enabled the name field whatever the check box says; this brings the two in
  // line again.
  if (!waiting) chkSavePromptClick();
}

void TZvDialogAIQuery::ShowError(const QString& text) {
  AppServices().MessageBox(text, TZvMsgKind::Error, mbOK, mbOK);
}

void TZvDialogAIQuery::btnOKClick() {
  // One request at a time.
  if (FRequest || IsQueryTooShort(mmoQuery->toPlainText())) return;
  // Everything that can refuse the request comes first, and the field at fault gets the focus.
  // After that the widgets are read into plain values here, because the pool task may not touch
  // them.
  QString promptName;
  if (chkSavePrompt->isChecked()) {
    promptName = edtPromptName->text().trimmed();
    if (promptName.isEmpty()) {
      edtPromptName->setFocus();
      QApplication::beep();
      return;
    }
    // "a|b=c" is stored as "a_b-c", and the field shows the name that is really used.
    promptName.replace(u'|', u'_').replace(u'=', u'-');
    edtPromptName->setText(promptName);
  }
  if (IsPictureKind()) {
    QString name = MakeSafeFileName(imgFilename->text(), true);
    // Only the part from the last dot on is cut: "cat.v2.png" becomes "cat.v2", while ".png"
    // leaves nothing and is refused below. The real extension is added in SavePicture.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) name.truncate(dot);
    imgFilename->setText(name);
    if (name.isEmpty()) {
      imgFilename->setFocus();
      QApplication::beep();
      return;
    }
  }
  const QString uid = GetMachineID();
  // Read again before each request, so settings changed while the dialog is open take effect.
  LoadAIServiceSettings();
  const QString query = mmoQuery->toPlainText();
  // Saved before the request is sent, so the query is kept even when no answer comes. A failure to
  // save is only logged and does not hold up the request.
  if (chkSavePrompt->isChecked() && !SaveUserPrompt(PromptKind(), promptName, query))
    AppServices().Log(QStringLiteral("AI query: the predefined query could not be saved in ") + SettingsIni().FileName());

  mmoResult->clear();
  // After an error the dialog stays open, and pieces of the earlier answer may still be here.
  FStreamText.clear();
  // Shared by the dialog and the pool task. The dialog lets go of it to stop listening, while the
  // task keeps it until its exchange is over.
  auto request = std::make_shared<TRequest>();
  FRequest = request;
  SetWaiting(true);
  // The pool task only passes this pointer on; it is followed on the window's thread, where the
  // dialog lives and is destroyed.
  const QPointer<TZvDialogAIQuery> self(this);

  if (!IsPictureKind()) {
    // The switch is on for 0, which is also the value when the setting is absent.
    const bool courtesy = SettingsIni().ReadInteger(kGeneralSection, QStringLiteral("OpenAI_Courtesy"), 0) == 0;
    const QString prompt = AITextPrompt(query, FInitialText, TextAction(), courtesy);
    AIQueryRequestPool().start([request, self, prompt, uid] {
      GenerateTextStream(
          prompt,
          [request, self](const QString& chunk, bool done, const QString& error, bool& cancel) {
            // Runs on the request's thread. Setting cancel makes the stream give up at this piece
            // instead of reading on to the end.
            if (request->Cancel) {
              cancel = true;
              return;
            }
            // The lambda holds the request itself, not just its address. While it waits in the
            // queue no new request can get the same address, so the comparison in StreamPiece is
            // reliable.
            RunOnMainThread(self, [self, request, chunk, done, error] { self->StreamPiece(request.get(), chunk, done, error); });
          },
          uid, &request->Abort);
    });
    return;
  }

  // Emits Changed, which empties the preview of an earlier attempt.
  FPicture->Clear();
  const QString size = lblImgSizes->currentItem()->text().section(u' ', 0, 0);
  // Started with the click, so time spent waiting for a free pool thread counts as well.
  FPictureTimer->start(FPictureWaitMs);
  // The task and the completion handler each hold the request, and so keep its picture alive
  // through the post, the decoding and the loading.
  AIQueryRequestPool().start([request, self, query, uid, size] {
    try {
      GenerateImage(
          query, request->Picture.get(),
          [request, self](bool success, const QString& error) {
            // On the main thread.
            if (!self) return;
            // "OK" is a fixed mark that PictureDone compares and is not translated. The error text
            // is escaped because the message is shown as HTML.
            self->PictureDone(request.get(), success ? QStringLiteral("OK") : ErrorHead() + error.toHtmlEscaped());
          },
          uid, size, &request->Abort);
    } catch (const std::exception& e) {
      // No exception may leave a pool task. The message is copied into a QString, as e no longer
      // exists when the window's thread runs the lambda.
      const QString error = QString::fromUtf8(e.what());
      RunOnMainThread(self, [self, request, error] { self->PictureDone(request.get(), ErrorHead() + error.toHtmlEscaped()); });
    }
  });
}

void TZvDialogAIQuery::StreamPiece(const TRequest* request, const QString& chunk, bool finished, const QString& error) {
  // True for a piece still queued when its request was stopped or replaced; FRequest is then null
  // or another request.
  if (request != FRequest.get()) return;
  if (!error.isEmpty()) {
    // Reset before SetWaiting, which enables OK only without a request. The dialog stays open for
    // another attempt.
    FRequest.reset();
    SetWaiting(false);
    if (FAddErrorToText)
      mmoResult->appendPlainText(QStringLiteral("\r\n") + ZvTr("Error") + QStringLiteral(": ") + error);
    else
      ShowError(ErrorHead() + error.toHtmlEscaped());
    return;
  }
  // The answer is gathered here because the text field does not give back the CR LF line breaks it
  // was handed.
  FStreamText += chunk;
  mmoResult->setPlainText(FStreamText);
  // The end comes as an empty last piece without an error; done(mrOk) then makes exec() return.
  if (finished) {
    FRequest.reset();
    SetWaiting(false);
    done(mrOk);
  }
}

void TZvDialogAIQuery::PictureDone(const TRequest* request, const QString& status) {
  // Ends a picture request from three sides: the completion handler, an exception in the pool task
  // and the timer. The first to arrive resets FRequest, and the others stop at this line.
  if (request != FRequest.get()) return;
  FPictureTimer->stop();
  // Needed for the timeout, where the exchange is still running.
  FRequest->Stop();
  // Taken before the reset below, which may release the request and its picture.
  if (status == QLatin1String("OK")) FPicture->SetPicture(FRequest->Picture->Picture());
  FRequest.reset();
  QString result = status;
  if (result.isEmpty())
    result = ErrorHead() + NotAccessibleText() + QStringLiteral("<br>") +
             ZvTr("Please verify your Internet connection and your firewall settings.");
  mmoResult->setPlainText(result);
  SetWaiting(false);
  // Must match the beginning of ErrorHead, since an error is told from "OK" only by this start of
  // the text.
  if (result.startsWith(QStringLiteral("<b>") + ZvTr("Error"))) {
    FPicture->Clear();
    ShowError(result);
    return;
  }
  if (result == QLatin1String("OK")) SavePicture();
}

void TZvDialogAIQuery::SavePicture() {
  // In a private folder of the program's temporary folder: the caller takes the picture from
  // there into the site.
  QDir().mkpath(TempDir());
  QTemporaryDir folder(TempDir() + QStringLiteral("ai-picture-XXXXXX"));
  // The folder must outlast this method, because the caller reads the file after the dialog has
  // closed.
  folder.setAutoRemove(false);
  const QString ext = lblImgExt->text().toLower();
  // An empty name marks a folder that could not be made; the error text then comes from the folder
  // and nothing is written.
  FImgFile = folder.isValid() ? folder.filePath(imgFilename->text() + ext) : QString();
  const QString error = FImgFile.isEmpty() ? folder.errorString() : SaveAIPicture(FPicture, FImgFile);
  const QFileInfo file(FImgFile);
  // No error text is not enough: the file must also exist and hold at least one byte.
  if (error.isEmpty() && file.exists() && file.size() != 0) {
    done(mrOk);
    return;
  }
  if (!FImgFile.isEmpty()) {
    // The file goes first, since rmdir removes only an empty folder.
    QFile::remove(FImgFile);
    QDir().rmdir(folder.path());
  }
  // "failed to create PNG file in folder", from the message of a failed file.
  QString text = ZvTr("Error: failed to create \"contacts.txt\" file in folder:");
  // Cuts off "Error:", puts "PNG" or "WEBP" in place of the quoted name and drops the closing
  // colon. A translation without a colon stays whole: indexOf gives -1, and the cut starts at 0.
  text = text.mid(text.indexOf(u':') + 1).trimmed();
  text.replace(QLatin1String("\"contacts.txt\""), ext.mid(1).toUpper());
  if (const qsizetype colon = text.indexOf(u':'); colon >= 0) text.remove(colon, 1);
  text = text.trimmed();
  ShowError(ErrorHead() + text.toHtmlEscaped() + (error.isEmpty() ? QString() : QStringLiteral("<br>") + error.toHtmlEscaped()));
  // Outcome and the next attempt must not find the name of a removed file.
  FImgFile.clear();
}

void TZvDialogAIQuery::reject() {
  // Escape in the chooser goes back to the query.
  if (FPages->currentWidget() == pnlDefaultQueries) {
    // Only the page changes; the dialog stays open.
    btnBackClick();
    return;
  }
  if (FRequest) {
    // Stopped first, then released: results already queued find no FRequest and are dropped.
    FRequest->Stop();
    FRequest.reset();
  }
  FPictureTimer->stop();
  QDialog::reject();
}

TZvAIAnswer TZvDialogAIQuery::Outcome() const {
  // Meant to be read after exec() has returned and while the dialog still exists, as kind and
  // placement come from its widgets. A cancelled dialog gives an empty answer.
  if (result() != mrOk) return {};
  if (IsPictureKind()) {
    // The file is looked up once more, so a picture removed in the meantime gives an empty answer
    // and not a dead path.
    const QFileInfo file(FImgFile);
    return !FImgFile.isEmpty() && file.exists() ? TZvAIAnswer::Picture(FImgFile) : TZvAIAnswer();
  }
  return TZvAIAnswer::Text(MergeAIAnswer(FInitialText, FStreamText, TextAction(), FHtml, AppServices().CurrentSite()));
}

// ---- predefined queries ----

void TZvDialogAIQuery::btnUseDefaultQueriesClick(bool open) {
  lbxDefaultQueries->clear();
  QStringList rows = LoadMakerPrompts(PromptKind(), GetUILangCode());
  // The maker's rows come first, the user's after them. With 5 maker rows the first user row is 5;
  // tvItemRemoveClick relies on this order.
  FFirstUserDefautQueryIndex = int(rows.size());
  rows << LoadUserPrompts(PromptKind());
  for (const QString& row : rows) {
    const TZvAIPromptRow prompt = SplitPromptRow(row);
    auto* item = new QListWidgetItem((prompt.IsUser() ? QStringLiteral("✦ ") : QStringLiteral("✧ ")) + prompt.Name);
    // The whole row is stored with the item, because the visible name carries a mark in front and
    // lacks the text of the query.
    item->setData(Qt::UserRole, row);
    lbxDefaultQueries->addItem(item);
  }
  // With no query of this kind there is nothing to choose, so the button disappears.
  btnUseDefaultQueries->setVisible(!rows.isEmpty());
  if (!open || rows.isEmpty()) return;
  ShowChooser(true);
  lbxDefaultQueries->setCurrentRow(0);
  // Called directly as well, because setCurrentRow emits nothing when row 0 is already current.
  ShowPrompt(0);
}

void TZvDialogAIQuery::ShowChooser(bool show) {
  FPages->setCurrentWidget(show ? pnlDefaultQueries : pnlMain);
  // Enter applies the query in the chooser and sends the request on the query page, so the default
  // button moves with the page.
  SelectQuery->setDefault(show);
  btnOK->setDefault(!show);
  if (show)
    lbxDefaultQueries->setFocus();
  else
    mmoQuery->setFocus();
}

void TZvDialogAIQuery::ShowPrompt(int row) {
  // A row outside the list, such as the -1 reported when the list is cleared, has no item and
  // empties the text.
  QListWidgetItem* item = lbxDefaultQueries->item(row);
  lblDefaultQueryContent->setText(item ? SplitPromptRow(item->data(Qt::UserRole).toString()).Text : QString());
}

void TZvDialogAIQuery::lbxDefaultQueriesClick() { ShowPrompt(lbxDefaultQueries->currentRow()); }

void TZvDialogAIQuery::SelectQueryClick() {
  QListWidgetItem* item = lbxDefaultQueries->currentItem();
  if (!item) return;
  // Replaces whatever was typed. The change signal runs mmoQueryChange, which sets OK for the new
  // text.
  mmoQuery->setPlainText(SplitPromptRow(item->data(Qt::UserRole).toString()).Text);
  ShowChooser(false);
  mmoQuery->moveCursor(QTextCursor::End);
}

void TZvDialogAIQuery::btnBackClick() { ShowChooser(false); }

bool TZvDialogAIQuery::lbxDefaultQueriesContextPopup(const QPoint& pos) {
  QListWidgetItem* item = lbxDefaultQueries->itemAt(pos);
  if (!item) return false;
  // Made current because tvItemRemoveClick deletes the current row and knows nothing of the mouse
  // position.
  lbxDefaultQueries->setCurrentItem(item);
  if (!SplitPromptRow(item->data(Qt::UserRole).toString()).IsUser()) return false;
  // The position is relative to the viewport of the list, so it is mapped from there and not from
  // the list widget.
  popMenuItem->popup(lbxDefaultQueries->viewport()->mapToGlobal(pos));
  return true;
}

void TZvDialogAIQuery::tvItemRemoveClick() {
  const int row = lbxDefaultQueries->currentRow();
  QListWidgetItem* item = lbxDefaultQueries->item(row);
  if (!item || !SplitPromptRow(item->data(Qt::UserRole).toString()).IsUser()) return;
  // The position counts from 1 among the user's queries alone: with 5 maker rows, row 6 is number
  // 6 - 5 + 1 = 2.
  if (!DeleteUserPrompt(PromptKind(), row - FFirstUserDefautQueryIndex + 1)) {
    ShowError(ErrorHead() + ZvTr("The predefined query could not be deleted.").toHtmlEscaped());
    return;
  }
  // takeItem hands the item over to the caller, who has to delete it.
  delete lbxDefaultQueries->takeItem(row);
  // The row that moved up is selected, or the first one when the last was deleted. With rows 0 to
  // 4, deleting row 3 selects 3 again, and deleting row 4 selects 0.
  const int next = row < lbxDefaultQueries->count() && row >= FFirstUserDefautQueryIndex ? row : 0;
  lbxDefaultQueries->setCurrentRow(next);
  ShowPrompt(next);
}

// ---- the entry point ----

TZvAIAnswer ExecuteAIQuery(QWidget* parent, bool html, const QString& existing, const QString& initialQuery, bool addError) {
  // The connection test runs off the window's thread: the window goes on, and Stop ends the
  // wait without a query.
  auto online = std::make_shared<std::atomic<bool>>(false);
  // The flag is shared and not a local captured by reference, so a test that goes on after Stop
  // still has a place to write its result.
  if (!ZvRunWithoutBlocking(parent, ZvTr("Checking the Internet connection..."),
                            [online] { *online = IsInternetAvailable(3000, false); }))
    return {};
  if (!online->load()) {
    AppServices().MessageBox(QStringLiteral("⚠ ") + ZvTr("Error").toUpper() + QStringLiteral(": ") + NotAccessibleText() +
                                 QStringLiteral("\n") + ZvTr("Please verify your Internet connection and your firewall settings."),
                             TZvMsgKind::Custom, mbOK, mbOK);
    return {};
  }
  TZvDialogAIQuery dlg(parent, html, existing, initialQuery, addError);
  // A cancelled dialog changes no setting: the choices are stored only after an accepted answer,
  // and just those of the kind that was used.
  if (dlg.exec() != mrOk) return {};
  if (dlg.IsPictureKind()) {
    SettingsIni().WriteInteger(kGeneralSection, kActionKey, 1);
    SettingsIni().WriteInteger(kGeneralSection, kSizeKey, dlg.PictureSizeRow());
  } else {
    SettingsIni().WriteInteger(kGeneralSection, kActionKey, 0);
    SettingsIni().WriteInteger(kGeneralSection, kTextActionKey, int(dlg.TextAction()));
  }
  // Built while dlg exists; its destructor runs after the answer has been made.
  return dlg.Outcome();
}

void RegisterAIQueryDialog() {
  // Both entries go through ExecuteAIQuery, so they share the connection test and the remembered
  // choices.
  EditorDialogs().AIQuery = [](QWidget* parent, const QString& text, bool html) {
    return ExecuteAIQuery(parent, html, text);
  };
  // A query of its own, without a paragraph: accepted when an answer came.
  EditorDialogs().AI = [](QWidget* parent, TZvTopic*, const QString& request) {
    return !ExecuteAIQuery(parent, false, QString(), request).IsEmpty();
  };
}
