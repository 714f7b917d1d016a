#include "uzvPasteButton.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QToolButton>

#include "uzvEmbeddedMediaRules.h"

TZvPasteButton::TZvPasteButton(QToolButton* button, QWidget* page, TAccepts accepts)
    : QObject(button), FButton(button), FPage(page), FAccepts(accepts) {
  // A page out of sight leaves its button alone (reading a picture from the clipboard costs);
  // the editor's next load sets it.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    if (FPage && FPage->isVisible()) Follow();
  });
}

TZvPasteButton::~TZvPasteButton() = default;

void TZvPasteButton::Follow() { FButton->setEnabled(FAccepts(*QGuiApplication::clipboard())); }

bool TZvPasteButton::HoldsPicture(const QClipboard& clipboard) { return !clipboard.image().isNull(); }

bool TZvPasteButton::HoldsLottieAddress(const QClipboard& clipboard) {
  return ClipboardHoldsLottieAddress(clipboard.text());
}
