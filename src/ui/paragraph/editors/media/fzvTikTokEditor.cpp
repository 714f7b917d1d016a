/*
 * Takes a video's embed code from the clipboard, keeps the cleaned code as tiktok.code and shows
 * only the account read from it. The field is read-only and disabled, so Paste is the one way to
 * change the value here. Load does nothing before Build or while the page is hidden, and it writes
 * nothing.
 */
#include "fzvTikTokEditor.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMediaEditorControls.h"
#include "uzvMenuAdvice.h"
#include "uzvNamedWidget.h"
#include "uzvServiceLinks.h"

TZvTikTokEditor::TZvTikTokEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvTikTokEditor::~TZvTikTokEditor() = default;

void TZvTikTokEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  QFormLayout* form = zvmedia::Rows(body);
  FAccount = Named(new QLineEdit(body), "edtTikTokCode");
  FAccount->setReadOnly(true);
  FAccount->setEnabled(false);
  FPaste = zvmedia::Tool(body, "PngSpeedButton25", ZvTrNoop("Paste"), "content-paste");
  FHelp = zvmedia::Tool(body, "Image1", ZvTrNoop("Help"), "help-circle-outline");
  form->addRow(zvmedia::Caption(body, ZvTrNoop("TikTok video"), FPaste),
               zvmedia::Line(body, {FAccount, FPaste, FHelp}));
  connect(FPaste, &QToolButton::clicked, this, [this] { Paste(); });
  connect(FHelp, &QToolButton::clicked, this,
          [this] { Q_EMIT WebAddressRequested(GetOnlineURL(OnlineLinkNumber(QStringLiteral("VideoObjHelp")))); });
}

void TZvTikTokEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  const QString code = bv->ReadString(QStringLiteral("tiktok.code"));
  // With no code stored the field is emptied, so the account of a formerly loaded object doesn't
  // remain on show.
  FAccount->setText(code.isEmpty() ? QString() : TikTokAccount(code));
}

void TZvTikTokEditor::Paste() {
  if (!Writable()) return;
  QString code;
  // Both refusals return before the write: a bad paste leaves the stored code and the shown
  // account as they were, and the cleaned code is used only after Ok.
  switch (CleanTikTokCode(QGuiApplication::clipboard()->text(), code)) {
  case TZvTikTokPaste::NoCode:
    AppServices().MessageBox(ZvTr("You need to copy the code of your TikTok video before to paste it here"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  case TZvTikTokPaste::Invalid:
    AppServices().MessageBox(ZvTr("TikTok video code incomplete or invalid"), TZvMsgKind::Error, mbOK, mbOK);
    return;
  case TZvTikTokPaste::Ok: break;
  }
  BrickVal()->WriteString(QStringLiteral("tiktok.code"), code);
  // The account is read from the cleaned code, as in Load, so the field shows the same now as
  // after a reload.
  FAccount->setText(TikTokAccount(code));
  // The video's script runs when the page loads.
  Write(TZvPreviewScope::Page);
}
