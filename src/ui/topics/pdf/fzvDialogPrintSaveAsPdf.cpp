/*
 * Builds the window that gathers the options of a PDF export and holds them until the caller reads
 * them. The constructor creates the widgets, composes some captions from translated texts, and
 * then runs the file request through BrowsePdfFile(), so another dialog has already opened and
 * closed before the constructor returns. The file and the layout are read straight from the
 * widgets, whereas the front page is copied into FFrontPage when OK is pressed. The folder last
 * used is kept in the settings between runs.
 */
#include "fzvDialogPrintSaveAsPdf.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvServiceLinks.h"
#include "uzvSavePdf.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

const QString kBrowseSection = QStringLiteral("DlgBrowseFile");

// The text between the parentheses of a translated caption, first letter in upper case:
// "Current (portrait)" gives "Portrait".
QString InParentheses(const char* caption) { return UpperFirstChar(TextBetween(ZvTr(caption), QStringLiteral("("), QStringLiteral(")"))); }

// Gives an empty string when the dialog is cancelled, which BrowsePdfFile() takes as no choice.
QString DesktopSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  QFileDialog dlg(parent, caption, folder, filter);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // The replacement is asked by the dialog itself.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Qt appends this to a name typed without a suffix, so "report" comes back as "report.pdf".
  dlg.setDefaultSuffix(QStringLiteral("pdf"));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

// The number of the help link of this dialog in the maker's link table; 0 when missing.
int SavePdfHelpLink() {
  for (int n = 1; n < 1000; ++n) {
    const QString key = OnlineLinkKey(n);
    if (key == QLatin1String("SavePdfHelp")) return n;
    // Gaps in the numbering are tolerated up to 200: an empty key at 50 is passed over, but one at
    // 201 ends the search. This spares the remaining lookups up to 999.
    if (key.isEmpty() && n > 200) break;
  }
  return 0;
}

} // namespace

// The topic being saved is kept so that it can be left out of the front-page list. The topics are
// held as plain pointers and not owned, so they must outlive the dialog.
TZvDialogPrintSaveAsPdf::TZvDialogPrintSaveAsPdf(QWidget* owner, TZvTopic* currentTopic, TZvPdfFileChooser chooser)
    : TZvCustomForm(owner), FChooser(std::move(chooser)), FPdfTopic(currentTopic) {
  setObjectName(QStringLiteral("zvDialogPrintSaveAsPdf"));
  FLang = GetUILangCode();
  auto* root = new QVBoxLayout(this);

  // The file.
  lblPdfFilename = Named(new QLabel(this), "lblPdfFilename");
  root->addWidget(lblPdfFilename);
  auto* fileRow = new QHBoxLayout;
  edtPdfFilename = Named(new QLineEdit(this), "edtPdfFilename");
  // Read-only, so a path gets in through BrowsePdfFile() alone, which completes the suffix and
  // asks about replacing a file.
  edtPdfFilename->setReadOnly(true);
  edtPdfFilename->setMinimumWidth(360);
  sbtBrowsePDF = Named(new QToolButton(this), "sbtBrowsePDF");
  sbtBrowsePDF->setToolTip(ZvTrNoop("Browse..."));
  if (DataModule1) sbtBrowsePDF->setIcon(DataModule1->Icon(QStringLiteral("folder-open-outline"), 16));
  else sbtBrowsePDF->setText(QStringLiteral("..."));
  connect(sbtBrowsePDF, &QToolButton::clicked, this, [this] { sbtBrowsePDFClick(); });
  fileRow->addWidget(edtPdfFilename, 1);
  fileRow->addWidget(sbtBrowsePDF);
  root->addLayout(fileRow);
  lblPdfFilename->setBuddy(edtPdfFilename);

  // Orientation and page break.
  auto* layout = Named(new QGroupBox(ZvTrNoop("Layout"), this), "gbxLayout");
  auto* layoutRows = new QHBoxLayout(layout);
  rbtPortrait = Named(new QRadioButton(layout), "rbtPortrait");
  rbtLandscape = Named(new QRadioButton(layout), "rbtLandscape");
  // Radio buttons with the same parent exclude each other, so checking one clears the other, and
  // SetLayout() needs to check just one.
  rbtPortrait->setChecked(true);
  layoutRows->addWidget(rbtPortrait);
  layoutRows->addWidget(rbtLandscape);
  layoutRows->addStretch();
  root->addWidget(layout);
  auto* pageBreak = Named(new QGroupBox(ZvTrNoop("Page break"), this), "gbxPageBreak");
  auto* breakRows = new QVBoxLayout(pageBreak);
  chxPageBreak = Check(pageBreak, "chxPageBreak", ZvTrNoop("Add a page break at the end of each page"));
  breakRows->addWidget(chxPageBreak);
  root->addWidget(pageBreak);

  // The front page.
  auto* front = Named(new QGroupBox(ZvTrNoop("Front page"), this), "gbxPdfFrontpage");
  auto* frontRows = new QVBoxLayout(front);
  lblPdfFrontpage =
      Named(new QLabel(ZvTrNoop("Select the page you want to use as front page in your PDF file"), front), "lblPdfFrontpage");
  lblPdfFrontpage->setWordWrap(true);
  cbxPdfFrontpage = Named(new QComboBox(front), "cbxPdfFrontpage");
  // Sizes the box by the 30 characters set below instead of by its longest entry, so a long topic
  // title does not widen the window.
  cbxPdfFrontpage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbxPdfFrontpage->setMinimumContentsLength(30);
  lblPdfFrontpage->setBuddy(cbxPdfFrontpage);
  frontRows->addWidget(lblPdfFrontpage);
  frontRows->addWidget(cbxPdfFrontpage);
  root->addWidget(front);

  auto* buttons = new QHBoxLayout;
  btnHelp = Named(new QPushButton(ZvTrNoop("Help"), this), "btnHelp");
  // Push buttons in a dialog are auto-default in Qt; without this, Enter could open the help.
  btnHelp->setAutoDefault(false);
  connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
  buttons->addWidget(btnHelp);
  buttons->addStretch();
  root->addLayout(buttons);
  // btnOKClick() must come before accept(), so that FFrontPage is set when the caller sees the
  // dialog accepted.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] {
    btnOKClick();
    accept();
  });
  setWindowTitle(ZvTrNoop("Save as PDF"));
  FormCreated();

  // Captions made from translated texts (after the translation of the window).
  rbtPortrait->setText(InParentheses(ZvTrNoop("Current (portrait)")));
  rbtLandscape->setText(InParentheses(ZvTrNoop("Current (landscape)")));
  // Reuses existing translations: "Page filename" without "Page " leaves "filename", shown as
  // "Filename (.pdf)". Where the translation does not contain that word followed by a space, the
  // whole phrase stays.
  QString fileCaption = ZvTr("Page filename");
  fileCaption.remove(ZvTr("Page") + u' ');
  lblPdfFilename->setText(UpperFirstChar(fileCaption.trimmed()) + QStringLiteral(" (.pdf)"));

  setTabOrder(edtPdfFilename, sbtBrowsePDF);
  setTabOrder(sbtBrowsePDF, rbtPortrait);
  setTabOrder(rbtPortrait, rbtLandscape);
  setTabOrder(rbtLandscape, chxPageBreak);
  setTabOrder(chxPageBreak, cbxPdfFrontpage);
  setTabOrder(cbxPdfFrontpage, btnHelp);
  setTabOrder(btnHelp, btnOK);
  setTabOrder(btnOK, btnCancel);

  // The file first: without one the caller never shows the options.
  if (edtPdfFilename->text().isEmpty()) FHasPDF = !BrowsePdfFile(true).isEmpty();

  QString none = ZvTr("<none>");
  none.remove(u'<');
  cbxPdfFrontpage->addItem(u'<' + UpperFirstChar(none));
  // Follows the "<None>" entry, which must stay at index 0 because btnOKClick() reads that index
  // as no front page. Without a current site it is the sole entry.
  if (TZvSite* site = AppServices().CurrentSite())
    for (TZvTopic* topic : PdfFrontPageTopics(*site, FPdfTopic))
      cbxPdfFrontpage->addItem(PdfFrontPageCaption(*topic), QVariant::fromValue(static_cast<void*>(topic)));
  cbxPdfFrontpage->setCurrentIndex(0);
  adjustSize();
}

QString TZvDialogPrintSaveAsPdf::BrowsePdfFile(bool askReplace) {
  TDVIniFile& ini = SettingsIni();
  // The folder of the last PDF comes first, then the last folder opened, then the current
  // directory.
  QString folder = ini.ReadString(kBrowseSection, QStringLiteral("LastPdfDir"), QString());
  if (folder.isEmpty()) folder = ini.ReadString(kBrowseSection, QStringLiteral("LastOpenDir"), QString());
  if (folder.isEmpty()) folder = QDir::currentPath();
  const QString filter = ZvTr("PDF file") + QStringLiteral(" (*.pdf)");
  QString file = FChooser ? FChooser(this, ZvTr("Save as PDF"), folder, filter)
                          : DesktopSaveFileName(this, ZvTr("Save as PDF"), folder, filter);
  if (file.isEmpty()) return {};
  // Done before the existence test, so the question concerns the file that will really be written.
  // A name such as "plan v1.2" already has the suffix "2" and is left as it is.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
  if (askReplace && QFileInfo::exists(file)) {
    QString text = ZvTr("The file %s already exists in the directory you selected.<br><br>Do you want to replace it?");
    // The message is rich text, so the file name is escaped; a "&" or "<" in it would otherwise be
    // read as markup.
    ReplaceFirst(text, QStringLiteral("%s"), QStringLiteral("<b>") + QFileInfo(file).fileName().toHtmlEscaped() + QStringLiteral("</b>"));
    // Declined: the folder remembered stays as it was.
    if (SMEMessageDlg(mtWarning, text, smeOkCancel) != mrOk) return {};
  }
  // Reached only with an accepted file, so cancelling or declining keeps the path chosen earlier.
  // The field shows native separators, which PdfFile() turns back into slashes.
  edtPdfFilename->setText(QDir::toNativeSeparators(file));
  ini.WriteString(kBrowseSection, QStringLiteral("LastPdfDir"), QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
  return file;
}

QString TZvDialogPrintSaveAsPdf::PdfFile() const { return QDir::fromNativeSeparators(edtPdfFilename->text()); }

void TZvDialogPrintSaveAsPdf::SetLayout(const TZvPdfLayout& layout) {
  (layout.Landscape ? rbtLandscape : rbtPortrait)->setChecked(true);
  chxPageBreak->setChecked(layout.PageBreak);
}

TZvPdfLayout TZvDialogPrintSaveAsPdf::Layout() const {
  TZvPdfLayout layout;
  layout.Landscape = rbtLandscape->isChecked();
  layout.PageBreak = chxPageBreak->isChecked();
  return layout;
}

void TZvDialogPrintSaveAsPdf::sbtBrowsePDFClick() { BrowsePdfFile(true); }

void TZvDialogPrintSaveAsPdf::btnHelpClick() {
  const int link = SavePdfHelpLink();
  // Without an entry in the link table the button does nothing.
  if (link == 0) return;
  const QString url = PdfHelpAddress(GetOnlineURL(link), FLang);
  if (FOpenUrl) FOpenUrl(url);
  else ShellOpenWebAddress(url);
}

void TZvDialogPrintSaveAsPdf::btnOKClick() {
  // Covers index 0, the "<None>" entry, and -1, which Qt gives when nothing is selected. The other
  // entries carry the topic pointer stored as void* by the constructor.
  const int index = cbxPdfFrontpage->currentIndex();
  FFrontPage = index <= 0 ? nullptr : static_cast<TZvTopic*>(cbxPdfFrontpage->itemData(index).value<void*>());
}
