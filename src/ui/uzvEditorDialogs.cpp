#include "uzvEditorDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "uzvFolders.h"

QString AIAnswerPictureFile(const TZvAIAnswer& answer) {
  if (answer.Kind != TZvAIAnswer::TKind::Picture || answer.Value.isEmpty()) return {};
  const QFileInfo file(answer.Value);
  if (!file.isAbsolute() || !file.isFile()) return {};
  // Links resolved on both sides, so no name leads out of the folder.
  const QString folder = QFileInfo(TempDir()).canonicalFilePath();
  const QString path = file.canonicalFilePath();
  if (folder.isEmpty() || !path.startsWith(folder + u'/')) return {};
  return path;
}

TZvEditorDialogs& EditorDialogs() {
  static TZvEditorDialogs dialogs;
  return dialogs;
}
