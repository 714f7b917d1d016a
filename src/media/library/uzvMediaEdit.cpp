// Editing a medium's picture in the picture editor and storing the result as a new medium.
#include "uzvMediaLib.h"

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {
// Empty until SetMediaPictureEditor is called; EditImage then logs the request and returns an
// empty text.
TZvPictureEditor gPictureEditor;
} // namespace

void SetMediaPictureEditor(TZvPictureEditor editor) { gPictureEditor = std::move(editor); }
bool HasMediaPictureEditor() { return bool(gPictureEditor); }

// Returns the uid that ReImportEditedImage gives for the edited picture, or an empty text when
// nothing was stored. The old medium keeps its entry and files.
QString TZvMediaLib::EditImage(const QString& uid) {
  TXMLTag* media = FindMedia(uid);
  if (!media) return {};
  // ImportMedia sets these two marks when it stores an animation.
  if (media->ReadBool(QStringLiteral("isanigif"), false) || media->ReadBool(QStringLiteral("isaniwebp"), false)) {
    AppServices().MessageBox(ZvTr("You can't edit and modify this picture with Zarvo because it's an animation containing several pictures"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return {};
  }
  const QString storedSource = media->ReadString(QStringLiteral("srcfn"));
  if (storedSource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    AppServices().MessageBox(ZvTr("You can't edit and modify this picture with Zarvo because it's a vector (SVG) image"),
                             TZvMsgKind::Information, mbOK, mbOK);
    return {};
  }
  if (!gPictureEditor) {
    AppServices().Log(QStringLiteral("No picture editor to edit medium %1").arg(uid));
    return {};
  }
  const QString variant = GetMediaFilePath(media, kSzXLarge, false, false);
  // The catalogue keeps the source path in lower case: find the file as it is on disk.
  QString source = FindFileIgnoringCase(storedSource);
  if (source.isEmpty()) source = storedSource;

  // The reserved empty file keeps the name ours; the editor writes beside it with the
  // variant's extension.
  const QString reserved = MakeTempFileName(QStringLiteral("_dv"));
  if (reserved.isEmpty()) {
    AppServices().MessageBox(ZvTr("The edited picture could not be saved."), TZvMsgKind::Error, mbOK, mbOK);
    return {};
  }
  const QString suffix = QFileInfo(variant).suffix();
  // With a variant ending in ".jpg" the editor writes to the reserved name plus ".jpg"; without an
  // extension it writes into the reserved file itself.
  const QString saveAs = suffix.isEmpty() ? reserved : reserved + u'.' + suffix;
  QString result;
  try {
    // The reserved file already exists and is empty, so a size above zero, not mere existence,
    // shows that the editor wrote something. An editor that returns false ends the edit without a
    // message.
    if (gPictureEditor(variant, source, saveAs) && QFileInfo(saveAs).size() > 0) {
      result = ReImportEditedImage(saveAs, media);
      if (result.isEmpty())
        AppServices().MessageBox(ZvTr("The edited picture could not be saved."), TZvMsgKind::Error, mbOK, mbOK);
    }
  } catch (const std::exception& e) {
    // The exception stops here, so the removal of the temporary files below still runs.
    AppServices().Log(QStringLiteral("Picture editor: %1").arg(QString::fromLocal8Bit(e.what())));
    AppServices().MessageBox(ZvTr("The edited picture could not be saved.") + QStringLiteral("\n") +
                                 QString::fromLocal8Bit(e.what()),
                             TZvMsgKind::Error, mbOK, mbOK);
    result.clear();
  }
  // The files may go only after the import has read the edited picture. When both names are the
  // same, the second test finds nothing left.
  if (QFile::exists(saveAs)) QFile::remove(saveAs);
  if (QFile::exists(reserved)) QFile::remove(reserved);
  return result;
}
