/*
 * Builds a resizable editor dialog whose caption, explanation and OK handling depend on FHHType.
 * The text lives either in the plain memo or in the code editor linked to it through FSynEdit, and
 * EditorText and SetEditorText hide which of the two is in use. The constructor loads the caller's
 * text, and OK copies the edited text into FHeadLines. After a cancel FHeadLines is still empty,
 * so callers read it only when exec returns Accepted.
 */
#include "fzvDialogHtmlHead.h"

#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvControlHelpers.h"
#include "uzvFolders.h"
#include "uzvSecurityLogic.h"

TzvDialogHtmlHead::TzvDialogHtmlHead(QWidget* AOwner, int AHHType, const QString& AHeadLines,
                                     const std::function<TZvCodeEditorLink(QObject*, QPlainTextEdit*)>& codeEditor)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FHHType(AHHType) {
  setObjectName(QStringLiteral("zvDialogHtmlHead"));
  setSizeGripEnabled(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  auto* root = new QVBoxLayout(this);
  Label7 = new QLabel(ZvTrNoop("If you have any additional meta tags or code lines to place in the <head> sections of ALL "
                               "your pages enter them below"),
                      this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setWordWrap(true);
  Label7->setTextFormat(Qt::PlainText);
  root->addWidget(Label7);
  synSiteCustomHead = new QPlainTextEdit(this);
  synSiteCustomHead->setObjectName(QStringLiteral("synSiteCustomHead"));
  synSiteCustomHead->setLineWrapMode(QPlainTextEdit::NoWrap);
  synSiteCustomHead->setTabChangesFocus(false);
  Label7->setBuddy(synSiteCustomHead);
  root->addWidget(synSiteCustomHead, 1);
  chkUseCustomHeadInDesign = new QCheckBox(
      ZvTrNoop("Use your additional code in design mode (not recommended as it may cause errors in Zarvo)"), this);
  chkUseCustomHeadInDesign->setObjectName(QStringLiteral("chkUseCustomHeadInDesign"));
  // Stays hidden unless the caller shows it and sets its state before exec, as the runner for the
  // head code does.
  chkUseCustomHeadInDesign->hide();
  root->addWidget(chkUseCustomHeadInDesign);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // The editor takes Enter for new lines and Tab for indents: Ctrl+Enter is OK, Ctrl+Tab leaves
  // the editor, Escape cancels.
  btnOK->setDefault(false);
  // In a QDialog an auto-default button becomes the default one when it gets the focus, so both
  // flags have to be off.
  btnOK->setAutoDefault(false);
  // Key_Return is the main key and Key_Enter the one on the keypad, so each needs its own
  // shortcut.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this] { btnOKClick(); });
  }
  FormCreated();

  // Captions and explanations after translation: robots.txt and .htaccess have their own.
  if (FHHType == hhRobots || FHHType == hhHtaccess) {
    const QString file = FHHType == hhRobots ? QStringLiteral("robots.txt") : QStringLiteral(".htaccess");
    setWindowTitle(ZvTr("Edit") + u' ' + file);
    QString text = ZvTr("Edit or copy/paste here the content of your robots.txt file");
    const qsizetype at = text.indexOf(QLatin1String("robots.txt"));
    // Only the first occurrence is replaced, and 10 is the length of "robots.txt". A translation
    // without that name is shown unchanged.
    if (at >= 0 && FHHType == hhHtaccess) text.replace(at, 10, file);
    Label7->setText(text);
  }
  // At least 1024 x 640, as far as the screen allows.
  QSize least(1024, 640);
  // boundedTo takes the smaller width and the smaller height separately: an available area of 1920
  // x 600 gives a minimum of 1024 x 600.
  if (const QScreen* screen = this->screen()) least = least.boundedTo(screen->availableGeometry().size());
  setMinimumSize(least);
  // The link is made before the text is set, so that SetEditorText goes through it and not to the
  // memo.
  if (codeEditor) FSynEdit = codeEditor(this, synSiteCustomHead);
  SetEditorText(AHeadLines);
  synSiteCustomHead->setFocus();
}

QString TzvDialogHtmlHead::EditorText() const {
  return FSynEdit.Text ? FSynEdit.Text() : synSiteCustomHead->toPlainText();
}

void TzvDialogHtmlHead::SetEditorText(const QString& text) {
  if (FSynEdit.SetText) FSynEdit.SetText(text);
  else synSiteCustomHead->setPlainText(text);
}

void TzvDialogHtmlHead::btnOKClick() {
  FHeadLines = EditorText();
  if (FHHType == hhHead) {
    const bool removeGA = SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("RemoveScriptGA"), true);
    FHeadLines = CleanHeadCode(FHeadLines, removeGA);
  }
  // The cleaned text goes back into the editor, so that it shows what FHeadLines holds.
  SetEditorText(FHeadLines);
  accept();
}
