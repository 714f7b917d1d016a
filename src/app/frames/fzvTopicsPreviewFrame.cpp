/*
 * Shows a built-in start page in an embedded browser and reports the commands that arrive from it.
 * The constructor puts the browser into the base class's layout, attaches the design page handler,
 * connects the message signal and loads the page; each command is then logged and shown in the
 * label.
 */
#include "fzvTopicsPreviewFrame.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignPageRequests.h"

namespace {

const char kWelcomePage[] = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Zarvo</title>
<style>
body{font-family:sans-serif;margin:0;display:flex;align-items:center;justify-content:center;
height:100vh;background:#f4f6f8;color:#223}
.box{text-align:center} h1{font-weight:300;font-size:42px;margin:0 0 8px}
button{font-size:15px;padding:8px 18px;border:0;border-radius:4px;background:#2c7be5;color:#fff}
</style>
<script>function appmsg(s){prompt("x",s);}</script></head>
<body><div class="box"><h1>Zarvo</h1><p>Desktop website builder</p>
<button onclick="appmsg('new_topic')">New page</button></div></body></html>)html";

} // namespace

TZvTopicsPreviewFrame::TZvTopicsPreviewFrame(QWidget* owner)
    : TZvPlaceholderFrame(owner), crmPreview(new TZvChromiumView(this)) {
  crmPreview->setObjectName(QStringLiteral("crmPreview"));
  // The browser takes the room of the lower stretch.
  if (QLayout* l = layout()) {
    // takeAt hands the layout item over to the caller, so it is deleted here; the base class must
    // have left the stretch as the last item.
    delete l->takeAt(l->count() - 1);
    l->addWidget(crmPreview);
    if (auto* box = qobject_cast<QBoxLayout*>(l)) box->setStretchFactor(crmPreview, 8);
  }
  // The design pages it asks for are rendered on demand.
  new TZvDesignPageRequests(crmPreview);
  // Connected before the page is loaded, so that no early command is missed.
  connect(crmPreview, &TZvChromiumView::AppMessage, this, &TZvTopicsPreviewFrame::crmPreviewAppMessage);
  crmPreview->setHtml(QString::fromUtf8(kWelcomePage), QUrl(QStringLiteral("file:///")));
}

void TZvTopicsPreviewFrame::crmPreviewAppMessage(const QString& command) {
  AppServices().Log(QStringLiteral("appmsg: ") + command);
  lblComment->setText(command);
}
