#include "fzvMainForm.h"

#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvEventLog.h"

#include <QtWidgets/QStatusBar>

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

TZvMainForm::TZvMainForm(QWidget* parent) : QMainWindow(parent), crmPreview(new TZvChromiumView(this)) {
  setWindowTitle(QStringLiteral("Zarvo %1").arg(ZvVersionString()));
  resize(1100, 720);
  setCentralWidget(crmPreview);
  connect(crmPreview, &TZvChromiumView::AppMessage, this, &TZvMainForm::crmPreviewAppMessage);
  crmPreview->setHtml(QString::fromUtf8(kWelcomePage), QUrl(QStringLiteral("file:///")));
  statusBar()->showMessage(tr("Ready"));
}

void TZvMainForm::crmPreviewAppMessage(const QString& command) {
  AppServices().Log(QStringLiteral("appmsg: ") + command);
  statusBar()->showMessage(command);
}

void TZvMainForm::LogEvent(const QString& text) { ::LogEvent(text); }

void TZvMainForm::ResetLog() { ::ResetLog(); }
