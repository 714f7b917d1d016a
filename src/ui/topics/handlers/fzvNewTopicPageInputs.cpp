// The new-topic page's map coordinate edits and its background video choice.
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "fzvNewTopicPage.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"

namespace {

// Lower case with the leading point, because the chosen file's suffix is brought to that form
// before it is compared. The list must agree with the filter given to the file dialog.
const char* const kVideoExtensions[] = {".mp4", ".webm", ".ogv"};

// Hands the typed characters of a coordinate edit to the page's key filter.
class TCoordinateKeys : public QObject {
public:
  using QObject::QObject;
  // Returning true swallows the key before the edit sees it; false lets the edit handle it as
  // usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys without a character (arrows, deletion) and control characters (backspace, the
    // clipboard shortcuts) keep their own meaning.
    if (!edit || typed.isEmpty() || typed.at(0) < QChar(0x20) || typed.at(0) == QChar(0x7F)) return false;
    return !TZvNewTopicPage::MapCoordinateKey(edit, typed);
  }
};

} // namespace

void TZvNewTopicPage::ConnectInputHandlers() {
  // One filter serves both edits, since it takes the edit from the watched object; the page owns
  // it as its parent.
  auto* keys = new TCoordinateKeys(this);
  for (QLineEdit* edit : {edtMapLatitude, edtMapLongitude}) {
    edit->installEventFilter(keys);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { edtMapLatitudeChange(edit); });
  }
  lblBkgVideoFile->hide();
  pnlHelpBkgVideo->show();
  // The activated signal comes only from a user's choice, so resetting the index in code does not
  // open the file dialog again.
  connect(cbxPageBkgVideo, QOverload<int>::of(&QComboBox::activated), this, [this] { cbxPageBkgVideoChange(); });
}

// True means the edit may insert the character itself. Only the first typed character is judged,
// so the caller must not pass an empty string.
bool TZvNewTopicPage::MapCoordinateKey(QLineEdit* edit, const QString& typed) {
  const QString text = edit->text();
  const QChar key = typed.at(0);
  if (key == u'.') return !text.contains(u'.');
  if (key == u'-') return !text.contains(u'-') && edit->cursorPosition() == 0;
  if (key.isDigit() && key.unicode() < 128) return true;
  // The locale's decimal separator is typed as a point, under the point's rule.
  if (typed == QLocale().decimalPoint() && !text.contains(u'.')) edit->insert(QStringLiteral("."));
  // Also reached after the point was inserted above, so the separator is not added as well: with a
  // decimal comma, typing a comma after 48 gives "48." and the comma is dropped.
  return false;
}

// Splits a pasted coordinate pair at its first comma: "48.85, 2.35" in the latitude edit fills
// both edits, while in the longitude edit only 2.35 is kept.
void TZvNewTopicPage::edtMapLatitudeChange(QLineEdit* Sender) {
  if (FUpdating || !Sender) return;
  // Each setText below emits textChanged, which leads back here; the flag makes those nested calls
  // return at once.
  FUpdating = true;
  const QString text = Sender->text();
  const qsizetype comma = text.indexOf(u',');
  if (comma >= 0) {
    if (Sender == edtMapLatitude) {
      Sender->setText(text.left(comma).trimmed());
      // The pasted pair gives the longitude too.
      edtMapLongitude->setText(text.mid(comma + 1).trimmed());
      CheckFloatEdit(edtMapLongitude, QStringLiteral("0.0"));
    } else {
      Sender->setText(text.mid(comma + 1).trimmed());
    }
  }
  CheckFloatEdit(Sender, QStringLiteral("0.0"));
  FUpdating = false;
}

void TZvNewTopicPage::cbxPageBkgVideoChange() {
  if (FUpdating) return;
  // Only the label is hidden. Its tool tip keeps the path of the former video, which is what a
  // cancelled file dialog restores further down.
  lblBkgVideoFile->hide();
  if (cbxPageBkgVideo->currentIndex() == 0) {
    pnlHelpBkgVideo->show();
    return;
  }
  FUpdating = true;
  TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("DlgEditLink"), key = QStringLiteral("LastDocDir");
  const QStringList files =
      FOpenFiles ? FOpenFiles(ZvTr("Video"), ini.ReadString(section, key, QString()), ZvTr("Video files|*.mp4;*.webm;*.ogv"), false)
                 : QStringList();
  // Empty when the dialog was cancelled or no FOpenFiles callback is set; both count as a
  // cancellation.
  const QString file = files.value(0);
  if (!file.isEmpty() && QFileInfo(file).isFile()) {
    const QFileInfo chosen(file);
    const QString ext = u'.' + chosen.suffix().toLower();
    bool known = false;
    // The extension is tested again because a file dialog's filter does not bind a name typed by
    // hand.
    for (const char* e : kVideoExtensions) known = known || ext == QLatin1String(e);
    if (!known) {
      AppServices().MessageBox(ZvTr("Please select a .mp4, .webm or .ogv file"), TZvMsgKind::Warning, mbOK, mbOK);
    } else {
      lblBkgVideoFile->setToolTip(chosen.absoluteFilePath());
      lblBkgVideoFile->setProperty("FileName", chosen.absoluteFilePath());
      lblBkgVideoFile->setText(chosen.fileName());
      lblBkgVideoFile->show();
    }
    // The folder is remembered even when the file's type was refused, so the next dialog can start
    // there.
    ini.WriteString(section, key, chosen.absolutePath() + u'/');
  } else if (file.isEmpty()) {
    // Cancelled: a video chosen before stays.
    const QString former = lblBkgVideoFile->toolTip();
    if (!former.isEmpty() && QFileInfo(former).isFile()) lblBkgVideoFile->show();
  }
  // From here the label's hidden state stands for the result: without a shown video the choice
  // falls back to the first entry and the help panel returns. isHidden reports an explicit hide,
  // whether or not the page itself is on screen.
  if (lblBkgVideoFile->isHidden()) cbxPageBkgVideo->setCurrentIndex(0);
  FUpdating = false;
  pnlHelpBkgVideo->setVisible(lblBkgVideoFile->isHidden());
}
