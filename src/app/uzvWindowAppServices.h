// The window implementation of the application services: message boxes, questions and
// input boxes as dialogs, progress in the build-progress window, the busy cursor of the
// application. Registered at start-up once the main window exists.
#pragma once

#include "uzvAppServices.h"

class TZvWindowAppServices : public IZvAppServices {
public:
  TZvWindowAppServices();
  void Log(const QString& line) override;
  int MessageBox(const QString& text, TZvMsgKind kind, TZvMsgButtons buttons,
                 int defaultButton) override;
  bool Confirm(const QString& text, bool defaultYes) override;
  bool InputBox(const QString& caption, const QString& prompt, QString& value) override;
  std::unique_ptr<IZvProgress> BeginProgress(const QString& caption, bool canCancel) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  Qt::KeyboardModifiers KeyboardModifiers() const override;
  // Keys are followed from the application's key events, so only keys pressed while one of
  // the program's windows has the focus count.
  bool IsKeyHeld(Qt::Key key) const override;
  void ProcessMessages() override;
  // The one opener (uzvViewerLaunch.h): nothing shown, the address is offered to copy.
  bool OpenWebAddress(const QString& address) override;
  TZvSite* CurrentSite() const override { return FCurrentSite; }
  void SetCurrentSite(TZvSite* site) override { FCurrentSite = site; }

private:
  TZvSite* FCurrentSite = nullptr;
  int FWaitCursorDepth = 0;
};
