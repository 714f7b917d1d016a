// The main window. For now it holds the design preview browser and shows the commands that
// design pages send; the work frames join it as they are built.
#pragma once

#include <QtWidgets/QMainWindow>

class TZvChromiumView;

class TZvMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TZvMainForm(QWidget* parent = nullptr);
  TZvChromiumView* Browser() const { return crmPreview; }

  // The event log, usable from any thread and before the window exists.
  static void LogEvent(const QString& text);
  static void ResetLog();

private:
  void crmPreviewAppMessage(const QString& command);

  TZvChromiumView* crmPreview;
};
