// The TikTok editor: the embed code of a video pasted from the clipboard (cleaned down to the
// embed markup; no code or a cut one is refused and said so), shown as the video's account,
// and the help page.
#pragma once

#include "uzvObjectEditor.h"

class QLineEdit;
class QToolButton;

class TZvTikTokEditor : public TZvObjectEditor {
  Q_OBJECT
 public:
  explicit TZvTikTokEditor(const TZvObjectEditorContext& context);
  ~TZvTikTokEditor() override;

  TZvParaObject Kind() const override { return TZvParaObject::TikTok; }
  void Build(QWidget* body) override;
  void Load() override;
  // A TikTok object has no list of entries.
  bool EditEntry(int) override { return false; }

 private:
  void Paste();

  QWidget* FPage = nullptr;
  QLineEdit* FAccount = nullptr;
  QToolButton* FPaste = nullptr;
  QToolButton* FHelp = nullptr;
};
