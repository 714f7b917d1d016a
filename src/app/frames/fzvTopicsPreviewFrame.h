// The topics frame until its editor is built: its title and the design preview browser,
// which renders the design pages it asks for and shows the commands that design pages send.
#pragma once

#include "uzvWorkFrames.h"

class TZvChromiumView;

class TZvTopicsPreviewFrame : public TZvPlaceholderFrame {
  Q_OBJECT
public:
  explicit TZvTopicsPreviewFrame(QWidget* owner = nullptr);
  TZvChromiumView* crmPreview;

private:
  void crmPreviewAppMessage(const QString& command);
};
