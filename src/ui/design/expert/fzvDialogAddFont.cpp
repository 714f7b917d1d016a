/*
 * Builds and drives a two-page form: the CSS of a web font is checked on the first page, and the
 * archive with its font files is picked and listed on the second. Typed and pasted text both end
 * in CheckCss, whose status is shown in red and whose outcome enables or disables the buttons. The
 * hidden label lblFontFilePath holds the archive path that the code works with, while
 * edtFontFilePath only displays it. FUpdating is set around each change the code makes to the CSS
 * memo, so the memo's signal starts no second check. The results stay in the widgets and must be
 * read while the dialog object lives.
 */
#include "fzvDialogAddFont.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvFontPackages.h"
#include "uzvServiceLinks.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvWebFontTexts.h"

namespace {

// The settings entry for the folder of the last archive: btnSelectZIPFontClick opens the file
// dialog there and updates it after a ZIP is picked.
const QString kFontsSection = QStringLiteral("Fonts");
const QString kSettingsPath = QStringLiteral("Path");
// The link number of the help page on web fonts.
constexpr int kWebFontHelpLink = 79;
// The page of a public web-font download site offered in the information text.
const char* const kDefaultDownloadSite = "https://gwfh.mranftl.com/fonts/abeezee?subsets=latin";

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

// The download site's address when it is a plain web address that can stand in a link.
QString DownloadSiteAddress() {
  const QString address =
      MakerOption(QStringLiteral("WebFonts"), QStringLiteral("google-webfonts-helper"),
                  QString::fromLatin1(kDefaultDownloadSite))
          .trimmed();
  // A blank or very short setting counts as no site at all, which makes InformationText drop the
  // link.
  if (address.size() <= 4) return QString();
  const bool web = address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                   address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
  // The address is put inside a quoted href attribute, where a quote or an angle bracket would end
  // the attribute or the tag early.
  for (QChar c : address)
    if (c.isSpace() || c == u'"' || c == u'<' || c == u'>') return QString();
  return web ? address : QString();
}

// The information text: what the dialog needs and, when a download site is set, where to get it.
QString InformationText() {
  QString text = ZvTr("In order to add a new web font, you will need to copy/paste its CSS code and add the ZIP file "
                      "containing all the files of your font.") +
                 QStringLiteral("<br><br>") +
                 ZvTr("If you want to add Google Web Fonts, all their CSS code and ZIP files can be obtained from: ") +
                 QStringLiteral("<a href=\"%1\">Google-Webfonts-Helper</a>");
  const QString address = DownloadSiteAddress();
  // Without an address the text is cut at its first angle bracket, the start of the line breaks,
  // so only the first sentence remains. A translation of that sentence must therefore contain no
  // such character.
  if (address.isEmpty()) return text.left(text.indexOf(u'<'));
  return text.arg(address);
}

} // namespace

// Creates the widgets first, then sets the starting state, and connects the signals last, so that
// nothing done during setup reaches a handler.
TZvDialogAddFont::TZvDialogAddFont(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogAddFont"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Add a web font")));
  auto* root = new QVBoxLayout(this);

  lblActivateInfo = Named(new TDVHtmlLabel(this), "lblActivateInfo");
  lblActivateInfo->setWordWrap(true);
  root->addWidget(lblActivateInfo);

  pgcWFont = Named(new QTabWidget(this), "pgcWFont");
  // The steps are changed by the buttons only.
  pgcWFont->tabBar()->hide();
  tabCSS = Named(new QWidget(pgcWFont), "tabCSS");
  auto* css = new QVBoxLayout(tabCSS);
  mmoCSS = Named(new QPlainTextEdit(tabCSS), "mmoCSS");
  mmoCSS->setLineWrapMode(QPlainTextEdit::NoWrap);
  btnPasteCSS = Button(tabCSS, "btnPasteCSS", ZvTrNoop("Paste"));
  lblCssFontStatus = Named(new QLabel(tabCSS), "lblCssFontStatus");
  lblCssFontStatus->setWordWrap(true);
  QPalette red = lblCssFontStatus->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblCssFontStatus->setPalette(red);
  auto* pasteRow = new QHBoxLayout;
  pasteRow->addWidget(lblCssFontStatus, 1);
  pasteRow->addWidget(btnPasteCSS);
  css->addWidget(mmoCSS, 1);
  css->addLayout(pasteRow);
  pgcWFont->addTab(tabCSS, QStringLiteral("CSS"));

  tabFile = Named(new QWidget(pgcWFont), "tabFile");
  auto* file = new QFormLayout(tabFile);
  edtFontName = Named(new QLineEdit(tabFile), "edtFontName");
  edtFontName->setReadOnly(true);
  edtFontFilePath = Named(new QLineEdit(tabFile), "edtFontFilePath");
  edtFontFilePath->setReadOnly(true);
  btnSelectZIPFont = Button(tabFile, "btnSelectZIPFont", ZvTrNoop("Browse..."));
  // Never shown: it keeps the path as the file dialog returned it, apart from the display text in
  // edtFontFilePath, which starts as a placeholder phrase and so cannot tell whether a file was
  // chosen.
  lblFontFilePath = Named(new QLabel(tabFile), "lblFontFilePath");
  lblFontFilePath->hide();
  mmoZipContent = Named(new QPlainTextEdit(tabFile), "mmoZipContent");
  mmoZipContent->setReadOnly(true);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edtFontFilePath, 1);
  fileRow->addWidget(btnSelectZIPFont);
  file->addRow(QString::fromUtf8(ZvTrNoop("Family")), edtFontName);
  file->addRow(QString::fromUtf8(ZvTrNoop("File")), fileRow);
  file->addRow(QString::fromUtf8(ZvTrNoop("Content")), mmoZipContent);
  pgcWFont->addTab(tabFile, QStringLiteral("ZIP"));
  root->addWidget(pgcWFont, 1);

  auto* buttons = new QHBoxLayout;
  btnDirectPublish = Button(this, "btnDirectPublish", ZvTrNoop("Help"));
  btnPrevious = Button(this, "btnPrevious", ZvTrNoop("< Back"));
  btnNext = Button(this, "btnNext", ZvTrNoop("Next >"));
  btnOK = Button(this, "btnOK", ZvTrNoop("OK"));
  btnCancel = Button(this, "btnCancel", ZvTrNoop("Cancel"));
  buttons->addWidget(btnDirectPublish);
  buttons->addStretch(1);
  for (QPushButton* b : {btnPrevious, btnNext, btnOK, btnCancel}) buttons->addWidget(b);
  root->addLayout(buttons);

  // Returns an empty string when the user cancels; btnSelectZIPFontClick relies on that to keep
  // the earlier choice.
  FOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, folder, filter);
  };
  FormCreated();

  // The state at creation.
  lblCssFontStatus->clear();
  lblFontFilePath->clear();
  btnOK->setEnabled(false);
  btnOK->hide();
  btnNext->setEnabled(false);
  btnNext->setDefault(true);
  btnPrevious->setEnabled(false);
  pgcWFont->setCurrentWidget(tabCSS);
  // The brackets are stripped and the first letter is raised, so the untranslated text becomes
  // "Not defined yet". The empty check protects the access to the first character.
  QString notDefined = ZvTr("<not defined yet>");
  notDefined.remove(u'<').remove(u'>');
  if (!notDefined.isEmpty()) notDefined[0] = notDefined[0].toUpper();
  edtFontFilePath->setText(notDefined);
  lblActivateInfo->SetMarkup(HtmlToLabelMarkup(InformationText()));
  resize(560, 480);

  connect(mmoCSS, &QPlainTextEdit::textChanged, this, [this] { mmoCSSChange(); });
  connect(btnPasteCSS, &QPushButton::clicked, this, [this] { btnPasteCSSClick(); });
  connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { btnPreviousClick(); });
  connect(btnSelectZIPFont, &QPushButton::clicked, this, [this] { btnSelectZIPFontClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnDirectPublish, &QPushButton::clicked, this, [this] { btnDirectPublishClick(); });
}

bool TZvDialogAddFont::ZipChosen() const {
  // The file is looked up on disk at each call, so an archive deleted or moved after it was chosen
  // no longer counts.
  return !lblFontFilePath->text().isEmpty() && QFileInfo(lblFontFilePath->text()).isFile();
}

// Disables both forward buttons first and enables them again only when the check reports no
// problem, so each early return leaves them off. An empty result means the CSS was accepted.
QString TZvDialogAddFont::CheckCss() {
  QScopedValueRollback<bool> guard(FUpdating, true);
  btnOK->setEnabled(false);
  btnNext->setEnabled(false);
  const QString typed = mmoCSS->toPlainText();
  const TZvFontCssCheck check = CheckFontCss(typed);
  // The memo is rewritten only when cleaning changed something, because setPlainText would
  // otherwise throw the cursor back to the start at every keystroke.
  if (check.Css != typed) {
    // The cleaned text, the cursor kept where it was as far as the text reaches.
    const int position = mmoCSS->textCursor().position();
    mmoCSS->setPlainText(check.Css);
    QTextCursor cursor = mmoCSS->textCursor();
    // Cleaning may shorten the text: with the cursor at 120 and 100 characters left, it goes to
    // 100, since a position past the end is not valid.
    cursor.setPosition(std::min(position, int(check.Css.size())));
    mmoCSS->setTextCursor(cursor);
  }
  // The family is filled in even when a problem is reported, so a name here does not by itself
  // mean that the CSS passed.
  edtFontName->setText(check.Family);
  if (!check.Status.isEmpty()) return check.Status;
  // On the first page good CSS is enough to go on; on the second an existing archive is needed as
  // well.
  const bool ready = pgcWFont->currentWidget() == tabCSS || ZipChosen();
  btnOK->setEnabled(ready);
  btnNext->setEnabled(ready);
  return QString();
}

void TZvDialogAddFont::mmoCSSChange() {
  if (FUpdating) return;
  lblCssFontStatus->setText(CheckCss());
}

void TZvDialogAddFont::btnPasteCSSClick() {
  QString text;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) text = QGuiApplication::clipboard()->text();
  {
    // The guard ends with this block, before CheckCss runs, so a paste is checked once and not
    // also through the change signal.
    QScopedValueRollback<bool> guard(FUpdating, true);
    edtFontName->clear();
    // Only pasted text gets this change: a path such as ../fonts/a.woff2 becomes
    // ../_fonts/a.woff2.
    mmoCSS->setPlainText(text.replace(QStringLiteral("../fonts/"), QStringLiteral("../_fonts/")));
  }
  const QString status = CheckCss();
  lblCssFontStatus->setText(status);
  if (status.isEmpty()) btnNext->setFocus();
}

void TZvDialogAddFont::btnNextClick() {
  btnPrevious->setEnabled(true);
  btnOK->show();
  // An archive chosen before going back is still remembered, so OK can be available at once on
  // returning to this page.
  btnOK->setEnabled(ZipChosen());
  btnOK->setDefault(true);
  btnNext->hide();
  pgcWFont->setCurrentWidget(tabFile);
}

void TZvDialogAddFont::btnPreviousClick() {
  // The chosen archive and its listing are left alone, so going back to correct the CSS loses
  // nothing.
  btnOK->hide();
  btnNext->show();
  btnNext->setDefault(true);
  btnPrevious->setEnabled(false);
  pgcWFont->setCurrentWidget(tabCSS);
}

void TZvDialogAddFont::btnSelectZIPFontClick() {
  QString filter = ZvTr("Web font (ZIP)|*.zip");
  // Turns the "caption|pattern" form into Qt's: "Web font (ZIP)|*.zip" becomes "Web font (ZIP)
  // (*.zip)". A translation without a bar is passed on unchanged.
  if (const qsizetype bar = filter.indexOf(u'|'); bar >= 0)
    filter = filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + u')';
  const QString file = FOpenFile(ZvTr("Please select the ZIP file containing all the files of your web font"),
                                 SettingsIni().ReadString(kFontsSection, kSettingsPath, QString()), filter);
  // A cancelled dialog or a file with another extension leaves the earlier choice and its listing
  // in place. The extension is compared in lower case, so FONT.ZIP is accepted.
  if (!file.isEmpty() && QFileInfo(file).suffix().toLower() == QLatin1String("zip")) {
    SettingsIni().WriteString(kFontsSection, kSettingsPath, QFileInfo(file).absolutePath());
    edtFontFilePath->setText(QDir::toNativeSeparators(file));
    lblFontFilePath->setText(file);
    // The font files the package will take; none when the archive is refused or unreadable.
    QString error;
    const QStringList fonts = ReadFontArchive(file, QString(), error);
    // With an empty list the memo shows its placeholder, which is how the error text becomes
    // visible; btnOKClick also takes the empty memo as a sign that the archive is unusable.
    mmoZipContent->setPlainText(fonts.join(u'\n'));
    mmoZipContent->setPlaceholderText(error);
    if (!error.isEmpty()) AppServices().Log(error);
  }
  btnOK->setEnabled(!edtFontName->text().isEmpty() && !lblFontFilePath->text().isEmpty());
  if (btnOK->isEnabled()) btnOK->setFocus();
}

void TZvDialogAddFont::btnOKClick() {
  // OK is hidden on the first page, but a direct call there acts as Next.
  if (pgcWFont->currentWidget() == tabCSS) {
    btnNextClick();
    return;
  }
  if (!ZipChosen() || mmoZipContent->toPlainText().isEmpty()) {
    QApplication::beep();
    return;
  }
  {
    QScopedValueRollback<bool> guard(FUpdating, true);
    // Rewritten only now, just before closing, so the user's own CSS stays in the memo while going
    // back is still possible.
    mmoCSS->setPlainText(RewriteFontCss(mmoCSS->toPlainText()));
  }
  accept();
}

void TZvDialogAddFont::btnDirectPublishClick() { ShellOpenWebAddress(GetOnlineURL(kWebFontHelpLink)); }
