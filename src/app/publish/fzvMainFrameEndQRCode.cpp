// The QR code of the site address on the publish page and on the end card: its picture
// (cached in the temporary folder, one file per address and colour), its colour and heading,
// and the three outputs: the clipboard, a PNG file and a printable sheet of nine codes that
// opens in the browser.
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvMainFrameEnd.h"
#include "sDVColorBox.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVQRCode.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

// Both keys live in the site's own data. FillQRCodePanel reads them and OnQRCodePropsChange writes
// them, so colour and heading travel with the site and not with the program's settings.
const QString kQRColor = QStringLiteral("site.host.qrcode.color");
const QString kQRHeading = QStringLiteral("site.host.qrcode.heading");
// Section and key in the program's settings of the folder used by the last successful save.
// sbtQRCodeSaveClick reads it before asking for a name and writes it after the file is in place.
const QString kDlgBrowseFile = QStringLiteral("DlgBrowseFile");
const QString kLastQRCodeDir = QStringLiteral("LastQRCodeDir");
// The file shown by a picture (its help keyword).
const char* const kShownFile = "HelpKeyword";
// The side of the picture shown on the panel; the file itself has 16 pixels per module.
constexpr int kShownSide = 128;

const char* const kHint = ZvTrNoop("Click here to see the internet version of your website");

// The label shrinks the picture while painting and keeps the full-size pixmap, which is what the
// clipboard and the PNG output take. The fixed size with scaled contents is therefore only a
// matter of display.
TDVLabel* QRPicture(QWidget* parent, const char* name) {
  auto* l = new TDVLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setToolTip(ZvTr(kHint));
  l->setFixedSize(kShownSide, kShownSide);
  l->setScaledContents(true);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

// Replaces each placeholder in one pass over the template, so a value never has its own text
// taken for another placeholder.
QString ReplacePlaceholders(const QString& text, const QList<QPair<QString, QString>>& values) {
  // The names become one pattern of alternatives, escaped so that a character with a meaning in
  // patterns counts as itself. The alternatives are tried in list order, so a name that begins
  // with another one would have to come before it.
  QStringList names;
  for (const auto& v : values) names << QRegularExpression::escape(v.first);
  const QRegularExpression any(names.join(u'|'));
  QString out;
  out.reserve(text.size() + 256);
  // The end of the last match, up to which the template has been copied. In "a TITLE b" the match
  // starts at 2, so "a " is copied, the value follows, this becomes 7 and the tail " b" is added
  // after the loop.
  qsizetype from = 0;
  for (auto it = any.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(from, m.capturedStart() - from);
    for (const auto& v : values)
      if (v.first == m.captured()) out += v.second;
    from = m.capturedEnd();
  }
  out += QStringView(text).mid(from);
  return out;
}

// Writes a file through write, replacing it in one step; false with the reason when it could
// not (the file then stays as it was), which the user is told.
bool WriteAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
  // QSaveFile writes to a temporary file and renames it over the target in commit, so a reader
  // sees either the old content or the complete new one.
  QSaveFile file(fileName);
  QString error;
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
  } else if (!write(file)) {
    // The reason is taken before cancelWriting, which sets the state of the file anew. After the
    // cancel the destructor drops the temporary file.
    error = file.errorString();
    file.cancelWriting();
  } else if (!file.commit()) {
    error = file.errorString();
  } else {
    // Success leaves here; the three failures above fall through to the message with their reason
    // in error.
    return true;
  }
  AppServices().MessageBox(
      QString(ZvTr("The file \"%1\" could not be written: %2")).arg(QDir::toNativeSeparators(fileName), error),
      TZvMsgKind::Error, mbOK, mbOK);
  return false;
}

} // namespace

// Needs pnlQRCode and pnlBrowse, the latter with its layout, to exist already. The signals are
// connected last, so the starting colour set here does not reach OnQRCodePropsChange and cannot
// mark the site as modified.
void TZvMainFrameEnd::BuildQRCodePanel() {
  auto* row = new QHBoxLayout(pnlQRCode);
  row->setContentsMargins(0, 0, 0, 0);
  auto* shpQRCode = new QFrame(pnlQRCode);
  shpQRCode->setObjectName(QStringLiteral("shpQRCode"));
  shpQRCode->setFrameShape(QFrame::Box);
  auto* shape = new QVBoxLayout(shpQRCode);
  shape->setContentsMargins(2, 2, 2, 2);
  imgQRCode = QRPicture(shpQRCode, "imgQRCode");
  imgWaitQRCode = new QProgressBar(shpQRCode);
  imgWaitQRCode->setObjectName(QStringLiteral("imgWaitQRCode"));
  // A range from 0 to 0 makes the bar a busy indicator without a percentage, as the time for
  // making the picture is not known.
  imgWaitQRCode->setRange(0, 0);
  imgWaitQRCode->setTextVisible(false);
  imgWaitQRCode->setFixedWidth(kShownSide);
  imgWaitQRCode->hide();
  shape->addWidget(imgQRCode);
  shape->addWidget(imgWaitQRCode);
  row->addWidget(shpQRCode, 0, Qt::AlignTop);

  auto* side = new QVBoxLayout;
  DVLabel14 = new QLabel(QStringLiteral("← ") + ZvTr("Scan me with your phone!"), pnlQRCode);
  DVLabel14->setObjectName(QStringLiteral("DVLabel14"));
  DVLabel14->setStyleSheet(QStringLiteral("color:#008000;font-weight:bold;"));
  // The colour scheme leaves this label's colour alone.
  DVLabel14->setProperty(kShownFile, QStringLiteral("keepColor"));
  side->addWidget(DVLabel14);
  auto* props = new QHBoxLayout;
  lcbQRCode = new TDVColorBox(pnlQRCode);
  lcbQRCode->setObjectName(QStringLiteral("lcbQRCode"));
  lcbQRCode->SetSelected(0);
  edtQRCodeLbl = new QLineEdit(pnlQRCode);
  edtQRCodeLbl->setObjectName(QStringLiteral("edtQRCodeLbl"));
  props->addWidget(lcbQRCode);
  props->addWidget(edtQRCodeLbl, 1);
  side->addLayout(props);
  auto* buttons = new QHBoxLayout;
  // Makes one button of the row and returns it for the connections below. Name, hint and icon are
  // plain literals; the hint is translated here. Without a data module the button simply has no
  // icon.
  const auto button = [&](const char* name, const char* hint, const char* icon) {
    auto* b = new QToolButton(pnlQRCode);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(ZvTr(hint));
    b->setAutoRaise(true);
    if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 24));
    buttons->addWidget(b);
    return b;
  };
  sbtQRCodeCopy = button("sbtQRCodeCopy", ZvTrNoop("Copy"), "content-copy");
  sbtQRCodeSave = button("sbtQRCodeSave", ZvTrNoop("Save QR Code image"), "content-save-check-outline");
  sbtQRCodePrint = button("sbtQRCodePrint", ZvTrNoop("Print"), "printer-outline");
  QToolButton* imgGDPRHlp = button("imgGDPRHlp", ZvTrNoop("Help"), "help-circle-outline");
  buttons->addStretch(1);
  side->addLayout(buttons);
  side->addStretch(1);
  row->addLayout(side, 1);

  // The end card shows the same picture beside the link to the site.
  imgQRCode2 = QRPicture(pnlBrowse, "imgQRCode2");
  pnlBrowse->layout()->addWidget(imgQRCode2);

  // A click on either picture does the same as a click on the site's link.
  for (TDVLabel* picture : {imgQRCode, imgQRCode2})
    connect(picture, &TDVLabel::clicked, this, [this] { dvlSiteURLClick(); });
  connect(lcbQRCode, &TDVColorBox::OnChange, this, [this] { OnQRCodePropsChange(lcbQRCode); });
  connect(edtQRCodeLbl, &QLineEdit::textChanged, this, [this] { OnQRCodePropsChange(edtQRCodeLbl); });
  connect(sbtQRCodeCopy, &QToolButton::clicked, this, [this] { sbtQRCodeCopyClick(); });
  connect(sbtQRCodeSave, &QToolButton::clicked, this, [this] { sbtQRCodeSaveClick(); });
  connect(sbtQRCodePrint, &QToolButton::clicked, this, [this] { sbtQRCodePrintClick(); });
  connect(imgGDPRHlp, &QToolButton::clicked, this, [this] { OpenOnlineLink(93); });
  // The file question is held in a function object so that it can be replaced. An empty answer
  // means that the user cancelled.
  FSaveFileDialog = [this](const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, folder, filter);
  };
}

// Loads the stored colour and heading into the controls and then the picture that belongs to them.
// The address label has to be up to date before the call, since the picture's file name is worked
// out from it.
void TZvMainFrameEnd::FillQRCodePanel() {
  TZvSite* site = CurrentSite();
  if (!site) return;
  const bool was = FUpdating;
  // Puts the flag back on each way out, an exception included, and to its former value instead of
  // false, so a caller that had already set it keeps its guard.
  struct TRestore {
    bool& flag;
    bool value;
    ~TRestore() { flag = value; }
  } restore{FUpdating, was};
  // Both setters below fire change signals. With the flag set OnQRCodePropsChange returns at once,
  // so merely showing a site does not write to it or mark it modified.
  FUpdating = true;
  lcbQRCode->SetSelected(site->XMLData()->ReadColor(kQRColor, 0));
  edtQRCodeLbl->setText(site->XMLData()->ReadString(kQRHeading));
  MakeSiteQRCode();
}

// The name is made of a hash of the address and the colour, so a change of either leads to another
// file and an existing file fits what is asked for. The digest also turns an address with slashes
// and colons into 32 hexadecimal digits fit for a file name. The heading is no part of it, because
// it is not drawn in the picture.
QString TZvMainFrameEnd::SiteQRCodeFile() const {
  const QByteArray digest = QCryptographicHash::hash(dvlSiteURL->text().toUtf8(), QCryptographicHash::Md5).toHex();
  return TempDir() + QStringLiteral("qrcode_") + QString::fromLatin1(digest) +
         ColorToHex(lcbQRCode->Selected(), false, false) + QStringLiteral(".png");
}

// Shows the cached file when there is one and makes it otherwise. The property on imgQRCode
// remembers which file is on display, so repeated calls with the same address and colour neither
// read nor write a picture.
void TZvMainFrameEnd::MakeSiteQRCode() {
  const QString file = SiteQRCodeFile();
  const auto show = [this, &file] {
    const QPixmap picture(file);
    for (TDVLabel* l : {imgQRCode, imgQRCode2}) l->setPixmap(picture);
    // A file that cannot be read as a picture leaves the property empty, so the next call tries to
    // load it again.
    imgQRCode->setProperty(kShownFile, picture.isNull() ? QString() : file);
  };
  if (QFileInfo(file).isFile()) {
    if (imgQRCode->property(kShownFile).toString() != file) show();
    return;
  }
  imgWaitQRCode->show();
  imgQRCode->hide();
  // Making the picture blocks the event loop, so the bar has to be painted before it starts.
  AppServices().ProcessMessages();
  // Clears the old picture first: if the new file cannot be written, the panel must not go on
  // showing a code that leads to the former address.
  imgQRCode->clear();
  imgQRCode->setProperty(kShownFile, QString());
  {
    // The wait cursor lasts as long as this block.
    TDVWaitCursor wait;
    QDir().mkpath(TempDir());
    // On failure the property stays empty and no file is expected on disk, so the next call makes
    // another attempt; the user sees an empty picture and the log has the reason.
    if (SaveQRCodeImage(dvlSiteURL->text(), file, ColorToRGB(lcbQRCode->Selected())))
      show();
    else
      AppServices().Log(QStringLiteral("The QR code of %1 could not be written to %2").arg(dvlSiteURL->text(), file));
  }
  imgWaitQRCode->hide();
  AppServices().ProcessMessages();
  imgQRCode->show();
  AppServices().ProcessMessages();
}

// Deleting the cached file first is what forces a new one, since MakeSiteQRCode would otherwise
// take the existing file as it is.
void TZvMainFrameEnd::RemakeSiteQRCode() {
  DeleteFileIfExists(SiteQRCodeFile());
  MakeSiteQRCode();
}

// Stores both values whichever control changed. Only the colour alters the picture; the heading is
// used by the printed sheet, so typing in it does not start MakeSiteQRCode at each key.
void TZvMainFrameEnd::OnQRCodePropsChange(QObject* Sender) {
  TZvSite* site = CurrentSite();
  if (FUpdating || !site) return;
  site->XMLData()->WriteColor(kQRColor, lcbQRCode->Selected());
  site->XMLData()->WriteString(kQRHeading, edtQRCodeLbl->text());
  site->SetModified(true);
  if (Sender != edtQRCodeLbl) MakeSiteQRCode();
}

void TZvMainFrameEnd::sbtQRCodeCopyClick() {
  // Takes the pixmap in the size of the file, not in the 128 pixels of the display.
  QApplication::clipboard()->setPixmap(imgQRCode->pixmap());
  AppServices().MessageBox(ZvTr("QR code image copied to clipboard!"), TZvMsgKind::Information, mbOK, mbOK);
}

void TZvMainFrameEnd::sbtQRCodeSaveClick() {
  if (!FSaveFileDialog) return;
  const QString folder = SettingsIni().ReadString(kDlgBrowseFile, kLastQRCodeDir, QDir::currentPath());
  // Reuses the translation of "PDF file" and swaps the three letters, so no separate text for PNG
  // has to be translated.
  const QString filter = ZvTr("PDF file").replace(QStringLiteral("PDF"), QStringLiteral("PNG")) +
                         QStringLiteral(" (*.png)");
  QString fileName = FSaveFileDialog(sbtQRCodeSave->toolTip(), folder, filter);
  if (fileName.isEmpty()) return;
  // Only a name without a suffix gets one: "code" becomes "code.png", while "code.png" stays as
  // typed.
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".png");
  const QImage picture = imgQRCode->pixmap().toImage();
  // The format is named because a device, unlike a file name, has no suffix from which it could be
  // told. The folder below is remembered only when this write succeeded.
  if (!WriteAtomically(fileName, [&picture](QIODevice& file) { return picture.save(&file, "PNG"); })) return;
  SettingsIni().WriteString(kDlgBrowseFile, kLastQRCodeDir, FolderWithSlash(QFileInfo(fileName).absolutePath()));
}

// Fills the template in two steps, placeholders first and cells second. The order matters: a
// heading that contains a word such as TITLE is put in after the replacement and stays as the user
// typed it.
void TZvMainFrameEnd::sbtQRCodePrintClick() {
  const QString templateFile = TemplatesDir() + QStringLiteral("qrcode/print_3x3.html");
  QString page;
  try {
    page = LoadTextFileAuto(templateFile);
  } catch (const EDVFileError&) {
    // The sheet is then made of the cells alone, as for a missing template.
    AppServices().Log(QStringLiteral("The print template cannot be read: ") + templateFile);
  }
  const QString address = dvlSiteURL->text();
  // The address and the texts are encoded for HTML here, since the replacement inserts values as
  // they are. The page refers to the cached picture by its file address and holds no copy, so that
  // file must still exist when the browser loads the page.
  page = ReplacePlaceholders(
      page, {{QStringLiteral("--COLOR"), lcbQRCode->SelectedHTML()},
             {QStringLiteral("TITLE"), QStringLiteral("3x3 QR Code - ") + HtmlEncodeEntities(address, false)},
             {QStringLiteral("HELPER"), HtmlEncodeEntities(ZvTr("Press Ctrl/Cmd + P to print this page"), false)},
             {QStringLiteral("--QRCODE-URL"), QUrl::fromLocalFile(SiteQRCodeFile()).toString(QUrl::FullyEncoded)}});
  // One cell of the sheet; the picture comes from the style class. An empty heading adds no span
  // at all. The cell is repeated nine times for the 3x3 grid.
  QString cell = QStringLiteral("<div><div class=\"qrCodeImg\"></div>");
  if (!edtQRCodeLbl->text().isEmpty())
    cell += QStringLiteral("<span>") + HtmlEncodeEntities(edtQRCodeLbl->text(), false) + QStringLiteral("</span>");
  cell += QStringLiteral("</div>");
  page = ReplaceBetween(page, QStringLiteral("<!--GRID-START-->"), QStringLiteral("<!--GRID-END-->"), cell.repeated(9),
                        true, false);

  // The page goes beside a new empty temporary file, under that name with ".html" added.
  const QString temp = MakeTempFileName(QStringLiteral("_dv"));
  if (temp.isEmpty()) {
    AppServices().Log(QStringLiteral("No temporary file could be made in ") + TempDir());
    return;
  }
  const QString pageFile = temp + QStringLiteral(".html");
  const QByteArray bytes = page.toUtf8();
  // A short write counts as a failure too, so the browser is not given a page that is cut off.
  if (!WriteAtomically(pageFile, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); })) return;
  OpenLocalFile(pageFile);
}
