/*
 * Moves a media source between an edit field and the paragraph. Each format has two possible
 * entries, an id in the media library (".muid") and a plain address (".src"), told apart by the
 * suffix made from the field's "HelpKeyword". StoreSource writes one and deletes the other, and
 * SourceShown looks for the id first.
 */
#include "uzvMediaSourceEdits.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvMediaLib.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"

namespace zvmedia {

QString SourceShown(TZvSite* site, TXMLTag* bv, const QString& element, const QLineEdit* edit) {
  const QString suffix = VideoSourceSuffix(edit->property("HelpKeyword").toString());
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = bv->ReadString(element + QStringLiteral(".muid") + suffix);
  // An id whose media is not found, or a missing library, falls through to the ".src" entry.
  const TXMLTag* media = ml && !muid.isEmpty() ? ml->FindMedia(muid) : nullptr;
  return media ? ml->GetMediaFilePath(media, 0, false, false)
               : bv->ReadString(element + QStringLiteral(".src") + suffix);
}

bool StoreSource(TZvSite* site, TXMLTag* bv, const QString& element, QLineEdit* edit) {
  // Every change counts as an edit, a refused one too: the sample sources are not put back.
  bv->WriteBool(element + QStringLiteral(".edited"), true);
  const QString ext = edit->property("HelpKeyword").toString();
  const QString text = edit->text();
  const QFileInfo file(text);
  // Only an absolute path can count as a file; a relative one would be looked up in the program's
  // current folder.
  const TZvVideoSource kind =
      VideoSourceKind(text, ext, !text.trimmed().isEmpty() && file.isAbsolute() && file.isFile());
  if (kind == TZvVideoSource::Refused) {
    QPalette red = edit->palette();
    red.setColor(QPalette::Text, Qt::red);
    edit->setPalette(red);
    return false;
  }
  edit->setPalette(QPalette());
  const QString suffix = VideoSourceSuffix(ext);
  TZvMediaLib* ml = site ? SiteMediaLib(*site) : nullptr;
  const QString muid = kind == TZvVideoSource::File && ml
                           ? ml->AddMedia(text, QString(), QString(), QString(), QString(), 0)
                           : QString();
  // The address is stored whenever no id came back, so a file also keeps its typed path when there
  // is no library or AddMedia returns nothing. Deleting the other entry matters because a leftover
  // id would win in SourceShown.
  if (!muid.isEmpty()) {
    bv->WriteString(element + QStringLiteral(".muid") + suffix, muid);
    bv->DeleteTag(element + QStringLiteral(".src") + suffix);
  } else {
    bv->DeleteTag(element + QStringLiteral(".muid") + suffix);
    bv->WriteString(element + QStringLiteral(".src") + suffix, text);
  }
  return true;
}

QString ChooseMediaFile(QWidget* parent, const std::function<bool(QDialog&)>& run, const QString& caption,
                        const QString& patterns) {
  const QString dir = SettingsIni().ReadString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"), QString());
  QFileDialog dialog(parent, caption, dir, caption + QStringLiteral(" (") + patterns + QStringLiteral(")"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!run(dialog)) return QString();
  // value(0) gives an empty string for an empty selection, where indexing would fail.
  const QString file = dialog.selectedFiles().value(0);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return QString();
  // The folder is remembered only after a real file was chosen, so a cancelled dialog leaves it
  // unchanged.
  SettingsIni().WriteString(QStringLiteral("DlgEditLink"), QStringLiteral("LastDocDir"),
                            QFileInfo(file).absolutePath());
  return file;
}

} // namespace zvmedia
