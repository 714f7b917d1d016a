// The media options of the paragraph editor: the Lottie animation (address, recent list,
// picker), the download name of a product and the clipboard watch
// of the paste buttons. Each handler returns at once while the panel is loading (its binding updating),
// writes its key below the bound paragraph, marks the topic modified and refreshes the object.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickMediaOptions.h"
#include "fzvBrickObjectSettings.h"
#include "fzvDataModule.h"
#include "fzvDialogLottieFiles.h"
#include "fzvDialogSME.h"
#include "fzvBrickPicturePage.h"
#include "fzvBrickProductPage.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBrickProps.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMapObject.h"
#include "uzvMediaEditorControls.h"
#include "uzvMediaLib.h"
#include "uzvMenuAdvice.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSettingsRules.h"
#include "uzvPictureDialogs.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionWrites.h"

namespace {

void Modified(TZvFrameBrick& p, bool refresh) {
  p.Binding().Changed(TZvPreviewScope::None);
  if (refresh) p.RefreshParagObject();
}

} // namespace

// ---------------------------------------------------------------- building

TZvBrickMediaOptions::TZvBrickMediaOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickMediaOptions::~TZvBrickMediaOptions() = default;

void TZvBrickMediaOptions::BuildMediaOptions() {
  BuildLottieOptions();
  // ---- item: download name ----
  if (FFrame.ProductPage().edtDownloadFilename) {
    FFrame.ProductPage().edtDownloadFilename->setReadOnly(false);
    connect(FFrame.ProductPage().edtDownloadFilename, &QLineEdit::textChanged, this,
            [this] { edtDownloadFilenameChange(); });
  }
}

void TZvBrickMediaOptions::BuildLottieOptions() {
  // ---- Lottie ----
  {
    QWidget* body = FFrame.Body(FFrame.cpParaLottie);
    QFormLayout* form = zvmedia::Rows(body);
    edtLottieJsonURL = Named(new QLineEdit(body), "edtLottieJsonURL");
    edtLottieJsonURL->setPlaceholderText(QStringLiteral("Lottie JSON URL"));
    edtLottieJsonURL->setAccessibleName(QStringLiteral("Lottie JSON URL"));
    sbtPasteLottieURL = zvmedia::Tool(body, "sbtPasteLottieURL", ZvTrNoop("Paste"), "content-paste");
    sbtBrowseLottieAnimations = zvmedia::Tool(body, "sbtBrowseLottieAnimations", ZvTrNoop("Browse Lottie animations"),
                                              "animation-play-outline");
    form->addRow(zvmedia::Line(body, {edtLottieJsonURL, sbtPasteLottieURL, sbtBrowseLottieAnimations}));
    QStringList sizes;
    for (int w : {75, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1024})
      sizes << QString::number(w) + QStringLiteral("px");
    cbxLottieWidth = zvmedia::List(body, "cbxLottieWidth", sizes, true);
    cbxLottieSpeed =
        zvmedia::List(body, "cbxLottieSpeed",
                      {QStringLiteral("0.25x"), QStringLiteral("0.5x"), QStringLiteral("1x"), QStringLiteral("1.5x"),
                       QStringLiteral("2x"), QStringLiteral("3x"), QStringLiteral("4x"), QStringLiteral("5x"),
                       QStringLiteral("7x"), QStringLiteral("10x")},
                      false);
    form->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), cbxLottieWidth), cbxLottieWidth);
    form->addRow(zvmedia::Caption(body, ZvTrNoop("Speed"), cbxLottieSpeed), cbxLottieSpeed);
    connect(edtLottieJsonURL, &QLineEdit::textChanged, this, [this] { edtLottieJsonURLChange(); });
    connect(sbtPasteLottieURL, &QToolButton::clicked, this, [this] { sbtPasteLottieURLClick(); });
    connect(sbtBrowseLottieAnimations, &QToolButton::clicked, this, [this] { sbtBrowseLottieAnimationsClick(); });
    connect(cbxLottieWidth, &QComboBox::activated, this, [this] { cbxLottieWidthChange(); });
    connect(cbxLottieWidth->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxLottieWidthChange(); });
    connect(cbxLottieSpeed, &QComboBox::activated, this, [this] { cbxLottieSpeedChange(); });
    connect(FFrame.htmlLottieInfo, &QLabel::linkActivated, this,
            [this](const QString& link) { htmlLottieInfoAnchorClick(link); });
  }
}

// ---------------------------------------------------------------- loading

void TZvBrickMediaOptions::LoadMediaOptions() {
  TXMLTag* bv = FBound.BrickVal();
  if (!FFrame.cpParaLottie->isHidden()) {
    edtLottieJsonURL->setText(bv->ReadString(QStringLiteral("lottie.url"), DefaultLottieURL()));
    zvmedia::SelectEntry(cbxLottieWidth, bv->ReadString(QStringLiteral("lottie.width"), QStringLiteral("300px")));
    zvmedia::SelectEntry(cbxLottieSpeed, bv->ReadString(QStringLiteral("lottie.speed"), QStringLiteral("1x")));
    ClipboardHasChanged();
  }
}

// ---------------------------------------------------------------- Lottie

void TZvBrickMediaOptions::edtLottieJsonURLChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  const QString url = edtLottieJsonURL->text().trimmed();
  if (!IsLottieAddressText(url)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.url"), url);
  FBound.Changed(TZvPreviewScope::ObjectLater);
  if (!AddLottieRecent(LottieRecentFile(), url))
    AppServices().Log(QStringLiteral("The recent Lottie animations could not be written to ") + LottieRecentFile());
}

void TZvBrickMediaOptions::cbxLottieWidthChange() {
  if (!zvwidgetoptions::Writable(FFrame)) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.width"), cbxLottieWidth->currentText());
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::cbxLottieSpeedChange() {
  if (!zvwidgetoptions::Writable(FFrame) || cbxLottieSpeed->currentIndex() < 0) return;
  FBound.BrickVal()->WriteString(QStringLiteral("lottie.speed"), cbxLottieSpeed->currentText());
  Modified(FFrame, true);
}

void TZvBrickMediaOptions::sbtPasteLottieURLClick() { edtLottieJsonURL->setText(QGuiApplication::clipboard()->text()); }

void TZvBrickMediaOptions::sbtBrowseLottieAnimationsClick() {
  QString url;
  if (FPickLottieAnimation) {
    url = FPickLottieAnimation();
  } else {
    TzvDialogLottieFiles dialog(&FFrame);
    if (dialog.exec() == QDialog::Accepted) url = dialog.FLottieURL;
  }
  if (!url.isEmpty()) edtLottieJsonURL->setText(url);
}

void TZvBrickMediaOptions::htmlLottieInfoAnchorClick(const QString& Link) {
  if (Link == QLatin1String("nop")) FFrame.OpenWebAddress(GetOnlineURL(OnlineLinkNumber(QStringLiteral("LottieHelp"))));
}

// ---------------------------------------------------------------- item

void TZvBrickMediaOptions::edtDownloadFilenameChange() {
  if (FBound.Updating() || FUpdatingDownloadName || !FBound.Item() || !FBound.Topic()) return;
  QScopedValueRollback<bool> reentry(FUpdatingDownloadName, true);
  const int caret = FFrame.ProductPage().edtDownloadFilename->cursorPosition();
  const QString name = DownloadFileName(
      FFrame.ProductPage().edtDownloadFilename->text(),
      FFrame.ProductPage().edtDownloadFileSrc ? FFrame.ProductPage().edtDownloadFileSrc->text() : QString());
  FBound.Item()->WriteString(QStringLiteral("shopinfo.dlfile.filename"), name);
  FBound.Changed(TZvPreviewScope::None);
  FFrame.ProductPage().edtDownloadFilename->setText(name);
  FFrame.ProductPage().edtDownloadFilename->setCursorPosition(qMin(caret, int(name.size())));
}

// ---------------------------------------------------------------- clipboard

void TZvBrickMediaOptions::ClipboardHasChanged() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!FFrame.cpParaPic->isHidden()) {
    FFrame.PicturePage().sbtParaPastePic->setEnabled(!clipboard->image().isNull());
  } else if (!FFrame.cpParaLottie->isHidden()) {
    sbtPasteLottieURL->setEnabled(ClipboardHoldsLottieAddress(clipboard->text()));
  }
}
