/*
 * Edits the address, width and speed of an animation, kept as lottie.url, lottie.width and
 * lottie.speed. The address field is the common way in: typing, the paste button and the picker
 * all change its text, and AddressChanged then filters and stores it. Load fills the controls with
 * the stored values or their defaults, and does nothing before Build or while the page is hidden.
 * Each of the three values is written on its own, the address with the ObjectLater preview and the
 * other two with Object.
 */
#include "fzvLottieEditor.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogLottieFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmbedObjects.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvMenuAdvice.h"
#include "uzvNamedWidget.h"
#include "uzvPasteButton.h"
#include "uzvServiceLinks.h"

TZvLottieEditor::TZvLottieEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvLottieEditor::~TZvLottieEditor() = default;

void TZvLottieEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  FInfo = Named(new TDVHtmlLabel(body), "htmlLottieInfo");
  // The text holds two links: one carries the site's address, the other the word "nop", by which
  // InfoLinkClicked knows the help link.
  FInfo->SetMarkup(
      ZvTr("Copy and paste a Lottie Animation URL from %s.")
          .replace(QLatin1String("%s"), QStringLiteral("<a:https://lottiefiles.com>https://lottiefiles.com</a>")) +
      QStringLiteral("<br>") + ZvTr("More information") + QStringLiteral(" <a:nop>") +
      LowerFirstChar(ZvTr("About Lottie animations...")) + QStringLiteral("</a>."));
  Column(body)->addWidget(FInfo);
  QFormLayout* form = zvmedia::Rows(body);
  FAddress = Named(new QLineEdit(body), "edtLottieJsonURL");
  FAddress->setPlaceholderText(QStringLiteral("Lottie JSON URL"));
  FAddress->setAccessibleName(QStringLiteral("Lottie JSON URL"));
  FPaste = zvmedia::Tool(body, "sbtPasteLottieURL", ZvTrNoop("Paste"), "content-paste");
  FBrowse =
      zvmedia::Tool(body, "sbtBrowseLottieAnimations", ZvTrNoop("Browse Lottie animations"), "animation-play-outline");
  form->addRow(zvmedia::Line(body, {FAddress, FPaste, FBrowse}));
  QStringList sizes;
  for (int w : {75, 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1024})
    sizes << QString::number(w) + QStringLiteral("px");
  FWidth = zvmedia::List(body, "cbxLottieWidth", sizes, true);
  FSpeed = zvmedia::List(body, "cbxLottieSpeed",
                         {QStringLiteral("0.25x"), QStringLiteral("0.5x"), QStringLiteral("1x"), QStringLiteral("1.5x"),
                          QStringLiteral("2x"), QStringLiteral("3x"), QStringLiteral("4x"), QStringLiteral("5x"),
                          QStringLiteral("7x"), QStringLiteral("10x")},
                         false);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Width"), FWidth), FWidth);
  form->addRow(zvmedia::Caption(body, ZvTrNoop("Speed"), FSpeed), FSpeed);
  FPasteFollows = new TZvPasteButton(FPaste, FPage, TZvPasteButton::HoldsLottieAddress);
  // Paste and EditEntry only set the text and rely on this connection to have it checked and
  // stored.
  connect(FAddress, &QLineEdit::textChanged, this, [this] { AddressChanged(); });
  connect(FPaste, &QToolButton::clicked, this, [this] { FAddress->setText(QGuiApplication::clipboard()->text()); });
  connect(FBrowse, &QToolButton::clicked, this, [this] { EditEntry(-1); });
  // This signal and textEdited below come from the user's actions only, so the selection made by
  // Load doesn't lead back to WidthChanged.
  connect(FWidth, &QComboBox::activated, this, [this] { WidthChanged(); });
  // A combo box has a line edit only when it is editable, so FWidth must stay an editable list or
  // this pointer is null.
  connect(FWidth->lineEdit(), &QLineEdit::textEdited, this, [this] { WidthChanged(); });
  connect(FSpeed, &QComboBox::activated, this, [this] { SpeedChanged(); });
  connect(FInfo, &QLabel::linkActivated, this, [this](const QString& link) { InfoLinkClicked(link); });
}

void TZvLottieEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FPage || FPage->isHidden()) return;
  // An object without an address shows the default one, and the setText passes through
  // AddressChanged like any other change.
  FAddress->setText(bv->ReadString(QStringLiteral("lottie.url"), DefaultLottieURL()));
  zvmedia::SelectEntry(FWidth, bv->ReadString(QStringLiteral("lottie.width"), QStringLiteral("300px")));
  zvmedia::SelectEntry(FSpeed, bv->ReadString(QStringLiteral("lottie.speed"), QStringLiteral("1x")));
  FPasteFollows->Follow();
}

bool TZvLottieEditor::EditEntry(int) {
  QString url;
  // A picker that was set replaces the whole dialog. Both ways report a cancel as an empty
  // address, so the single test below serves them both.
  if (FPick) {
    url = FPick();
  } else {
    TzvDialogLottieFiles dialog(FDialogParent);
    if (RunDialog(dialog)) url = dialog.ChosenAddress();
  }
  if (url.isEmpty()) return false;
  FAddress->setText(url);
  return true;
}

void TZvLottieEditor::AddressChanged() {
  if (!Writable()) return;
  const QString url = FAddress->text().trimmed();
  // Text that isn't yet an acceptable address, as while typing, is ignored without a message, and
  // the last accepted address stays stored.
  if (!IsLottieAddressText(url)) return;
  BrickVal()->WriteString(QStringLiteral("lottie.url"), url);
  Write(TZvPreviewScope::ObjectLater);
  // The address is already stored at this point, so a recent list that can't be written costs a
  // log entry and nothing else.
  if (!AddLottieRecent(LottieRecentFile(), url))
    AppServices().Log(QStringLiteral("The recent Lottie animations could not be written to ") + LottieRecentFile());
}

void TZvLottieEditor::WidthChanged() {
  if (!Writable()) return;
  // The text is stored as shown, unit included, such as "300px", the same form Load hands to
  // SelectEntry.
  BrickVal()->WriteString(QStringLiteral("lottie.width"), FWidth->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvLottieEditor::SpeedChanged() {
  if (!Writable(FSpeed)) return;
  BrickVal()->WriteString(QStringLiteral("lottie.speed"), FSpeed->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvLottieEditor::InfoLinkClicked(const QString& link) {
  // The other link carries its address instead of "nop" and causes no request here.
  if (link == QLatin1String("nop"))
    Q_EMIT WebAddressRequested(GetOnlineURL(OnlineLinkNumber(QStringLiteral("LottieHelp"))));
}
