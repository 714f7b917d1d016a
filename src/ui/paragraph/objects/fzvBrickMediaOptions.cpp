// The media options of the paragraph editor: the download name of a product. Its handler
// returns at once while the panel is loading (its binding updating), writes its key below the
// bound item and marks the topic modified.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QScopedValueRollback>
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
#include "fzvDialogSME.h"
#include "fzvBrickProductPage.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBrickProps.h"
#include "uzvEmbeddedMediaRules.h"
#include "uzvMapObject.h"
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

// ---------------------------------------------------------------- building

TZvBrickMediaOptions::TZvBrickMediaOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickMediaOptions::~TZvBrickMediaOptions() = default;

// Does nothing when the product page has no download name edit. It is meant to run once: a second
// run would connect the edit again, and each change would then call the handler twice.
void TZvBrickMediaOptions::BuildMediaOptions() {
  if (FFrame.ProductPage().edtDownloadFilename) {
    FFrame.ProductPage().edtDownloadFilename->setReadOnly(false);
    // Passing this as context ends the connection when this object is destroyed, even if the edit
    // outlives it.
    connect(FFrame.ProductPage().edtDownloadFilename, &QLineEdit::textChanged, this,
            [this] { edtDownloadFilenameChange(); });
  }
}

// ---------------------------------------------------------------- item

void TZvBrickMediaOptions::edtDownloadFilenameChange() {
  // FUpdatingDownloadName stops the call that setText below triggers through textChanged.
  if (FBound.Updating() || FUpdatingDownloadName || !FBound.Item() || !FBound.Topic()) return;
  // The rollback puts the flag back to false on leaving the handler, so later typing is handled
  // again.
  QScopedValueRollback<bool> reentry(FUpdatingDownloadName, true);
  // Read before setText, which moves the caret to the end of the text.
  const int caret = FFrame.ProductPage().edtDownloadFilename->cursorPosition();
  const QString name = DownloadFileName(
      FFrame.ProductPage().edtDownloadFilename->text(),
      FFrame.ProductPage().edtDownloadFileSrc ? FFrame.ProductPage().edtDownloadFileSrc->text() : QString());
  // The XML gets the name DownloadFileName returned, not the raw typed text, so it matches what
  // the edit shows afterwards.
  FBound.Item()->WriteString(QStringLiteral("shopinfo.dlfile.filename"), name);
  FBound.Changed(TZvPreviewScope::None);
  FFrame.ProductPage().edtDownloadFilename->setText(name);
  // The caret stays where the user was typing, but never beyond the new text: caret 9 with a name
  // of 7 characters gives 7.
  FFrame.ProductPage().edtDownloadFilename->setCursorPosition(qMin(caret, int(name.size())));
}
