/*
 * Holds the site's fields in two lists of "name=value" entries, one for texts and one for scripts,
 * with values escaped so that a list can travel as comma text. LoadSiteFields fills the lists from
 * the field elements of the site document and from the files in the data folder's "_fields/",
 * moving content still found in the document into those files. SaveSiteFields writes the lists
 * back to the files, so it needs a load first: the lists made by the constructor are empty.
 * GarbageCollect deletes files that no field accounts for.
 */
#include "uzvSiteFields.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"

namespace {

// Characters a stored value never holds, with their escape words, in the order they are
// applied when storing and reversed when reading.
struct TEscape {
  const char16_t* Plain;
  const char16_t* Word;
};
// The value a, "b" is stored as a{COMSEP}{SPASEP}{DQTSEP}b{DQTSEP}. No word contains a character
// that a later row replaces, so the words survive the remaining passes. Only the pair CR LF has a
// word; a lone CR or LF stays as it is.
const TEscape kEscapes[] = {
    {u"\r\n", u"{CRLF}"}, {u" ", u"{SPASEP}"},  {u",", u"{COMSEP}"},
    {u"=", u"{EQUSEP}"},  {u"'", u"{QTSEP}"},   {u"\"", u"{DQTSEP}"},
};

QString EscapeValue(const QString& value, bool tabs) {
  QString s = value;
  for (const TEscape& e : kEscapes) s.replace(QString::fromUtf16(e.Plain), QString::fromUtf16(e.Word));
  // A tab shares the word of the space, so it reads back as a space.
  if (tabs) s.replace(QLatin1Char('\t'), QStringLiteral("{SPASEP}"));
  return s;
}

QString UnescapeValue(const QString& value) {
  QString s = value;
  for (const TEscape& e : kEscapes) s.replace(QString::fromUtf16(e.Word), QString::fromUtf16(e.Plain));
  return s;
}

constexpr QChar kDelimiter = u',';
constexpr QChar kQuote = u'"';

// NUL is excluded on purpose: the parser reads NUL past the end of its text, and its
// blank-skipping loops would otherwise never stop.
bool IsBlankChar(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// The entries of a comma text: split at commas and at blanks outside double quotes,
// quoted entries kept whole with doubled quotes read as one.
QStringList ParseCommaText(const QString& text) {
  // As an example, a=1,"b c", gives three entries: a=1, then b c, then an empty one for the comma
  // at the very end. An empty text gives none.
  QStringList out;
  const qsizetype n = text.size();
  qsizetype p = 0;
  // Reading past the end yields NUL, which lets the loops look ahead without bounds checks. A NUL
  // inside the text therefore ends the parsing at the next entry.
  auto at = [&](qsizetype i) { return i < n ? text.at(i) : QChar(u'\0'); };
  while (IsBlankChar(at(p))) ++p;
  while (p < n && at(p) != QChar(u'\0')) {
    QString s;
    if (at(p) == kQuote) {
      ++p;
      while (p < n) {
        if (text.at(p) == kQuote) {
          if (at(p + 1) == kQuote) {
            s += kQuote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        s += text.at(p++);
      }
    } else {
      // A quote counts only at the start of an entry; further on it is an ordinary character.
      const qsizetype start = p;
      while (p < n && at(p).unicode() > 32 && at(p) != kDelimiter) ++p;
      s = text.mid(start, p - start);
    }
    out.append(s);
    while (IsBlankChar(at(p))) ++p;
    if (at(p) == kDelimiter) {
      if (p + 1 >= n) out.append(QString());
      do {
        ++p;
      } while (IsBlankChar(at(p)));
    }
  }
  return out;
}

// A folder and the file below it: the folder's own path, symbolic links resolved.
bool IsInsideFolder(const QString& file, const QString& folder) {
  // The canonical path is empty for a file that does not exist, so such a file counts as outside.
  const QString f = QFileInfo(file).canonicalFilePath();
  QString d = QFileInfo(folder).canonicalFilePath();
  if (f.isEmpty() || d.isEmpty()) return false;
  // Without the closing slash, "/site2/a.png" would pass as lying inside "/site".
  if (!d.endsWith(QLatin1Char('/'))) d += QLatin1Char('/');
  return f.startsWith(d);
}

// A stored path of an attached file (written on Windows with "\") in the form used here.
QString AttachedFilePath(const QString& line) {
  QString path = line.trimmed();
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

// The bare name of an attached file.
QString AttachedFileName(const QString& line) {
  const QString path = AttachedFilePath(line);
  // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name.
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Failure throws instead of returning a flag: LoadSiteFields deletes the document's copy of the
// content right after this call and must not get there when the write failed.
void WriteFieldFile(const QString& fileName, const QString& content) {
  QDir().mkpath(QFileInfo(fileName).absolutePath());
  if (!SaveTextFile(fileName, content, TDVEncoding::UTF8, true))
    throw EDVFileError(QStringLiteral("Cannot write the site field file \"%1\"").arg(QDir::toNativeSeparators(fileName)));
}

// A missing file, or an empty file name, reads as empty content and is no error.
QString ReadFieldFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return QString();
  return LoadTextFile(fileName, TDVEncoding::UTF8);
}

// The same for a field file of the open site: an unreadable one is reported and protected.
QString ReadFieldFileOf(TZvSite& site, const QString& fileName) {
  try {
    return ReadFieldFile(fileName);
  } catch (const EDVFileError& e) {
    ReportUnreadableCompanionFile(site, fileName, e.Message());
    return QString();
  }
}

void LogBadFieldName(const QString& name) {
  AppServices().Log(QStringLiteral("The site field \"%1\" has a name that cannot be used in a file name; its content "
                                   "is kept in the site file only")
                        .arg(name));
}

} // namespace

// Field "menu" with kind "text" gives "menu_text.txt". An empty result means the name cannot be
// used, and callers must test for it before adding a folder.
QString SiteFieldFileName(const QString& fieldName, const QString& kind) {
  const QString name = fieldName + QLatin1Char('_') + kind + QStringLiteral(".txt");
  // One plain name in the fields folder: no folder part, nothing that climbs out of it.
  if (!IsValidFileName(name, true) || name.contains(QLatin1Char('\\'))) return QString();
  return name;
}

// --- TZvSiteFieldList ---

TZvSiteFieldList::TZvSiteFieldList(TZvSite* ASite) : FCurrentSite(ASite) {}

QString TZvSiteFieldList::Names(int index) const {
  const QString& s = FStrings.at(index);
  const qsizetype eq = s.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : s.left(eq);
}

QString TZvSiteFieldList::ValueFromIndex(int index) const {
  const QString& s = FStrings.at(index);
  const qsizetype eq = s.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : s.mid(eq + 1);
}

// Case is ignored and the first match wins. An entry without an equals sign has no name and is
// never found, not even by an empty name.
int TZvSiteFieldList::IndexOfName(const QString& name) const {
  for (int i = 0; i < Count(); ++i) {
    const QString& s = FStrings.at(i);
    const qsizetype eq = s.indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(s).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString TZvSiteFieldList::Values(const QString& name) const {
  const int i = IndexOfName(name);
  return i < 0 ? QString() : ValueFromIndex(i);
}

// An empty value removes the entry. A replaced entry keeps its position but takes the spelling of
// the name given here.
void TZvSiteFieldList::SetValues(const QString& name, const QString& value) {
  const int i = IndexOfName(name);
  if (value.isEmpty()) {
    if (i >= 0) FStrings.removeAt(i);
    return;
  }
  const QString entry = name + QLatin1Char('=') + value;
  if (i < 0) FStrings.append(entry);
  else FStrings[i] = entry;
}

QString TZvSiteFieldList::CommaText() const {
  // A single empty entry is written as two quotes, because an empty text would be read back as a
  // list without entries.
  if (FStrings.size() == 1 && FStrings.at(0).isEmpty()) return QStringLiteral("\"\"");
  QString out;
  for (int i = 0; i < Count(); ++i) {
    const QString& s = FStrings.at(i);
    const bool quote = std::any_of(s.begin(), s.end(), [](QChar c) {
      return c.unicode() <= 32 || c == kQuote || c == kDelimiter;
    });
    if (i > 0) out += kDelimiter;
    if (quote) {
      QString q = s;
      q.replace(kQuote, QStringLiteral("\"\""));
      out += kQuote + q + kQuote;
    } else {
      out += s;
    }
  }
  return out;
}

void TZvSiteFieldList::SetCommaText(const QString& text) { FStrings = ParseCommaText(text); }

void TZvSiteFieldList::Reset(const QString& AComaValues) { SetCommaText(AComaValues); }

// Appends without looking for an entry of the same name; with duplicates, lookups by name find the
// earlier one. For the name "my field" the entries are "my" and "field=", and the value joins the
// last.
void TZvSiteFieldList::AddSiteFieldValue(const QString& AFieldName, const QString& AFieldValue) {
  // The name is read as comma text, like the whole list would be: a name holding a blank,
  // comma or quote splits into several entries. The value stays whole: a line break or
  // control character the escapes leave in it must not cut it.
  QStringList entries = ParseCommaText(AFieldName + QLatin1Char('='));
  const QString value = EscapeValue(AFieldValue, true);
  // A name starting with NUL parses to no entries, and last() below needs one.
  if (entries.isEmpty()) entries.append(AFieldName + QLatin1Char('='));
  entries.last() += value;
  FStrings += entries;
}

// An empty value removes the field, and tabs are kept here, unlike in AddSiteFieldValue.
void TZvSiteFieldList::SetSiteFieldValue(const QString& AFieldName, const QString& AFieldValue) {
  SetValues(AFieldName, EscapeValue(AFieldValue, false));
}

QString TZvSiteFieldList::GetSiteFieldValue(const QString& AFieldName) const {
  return UnescapeValue(Values(AFieldName));
}

// The comma put in front lets the first entry match like the others, and the second test covers
// entries that CommaText had to quote. Case matters here, although IndexOfName ignores it.
bool TZvSiteFieldList::IsField(const QString& AFieldName) const {
  const QString text = QLatin1Char(',') + CommaText();
  return text.contains(QLatin1Char(',') + AFieldName + QLatin1Char('=')) ||
         text.contains(QStringLiteral(",\"") + AFieldName + QLatin1Char('='));
}

// Lists the files of both folders first, strikes out those that belong to a field, and deletes the
// rest. Without a site.fields element nothing is struck out, so all the listed files go.
void TZvSiteFieldList::GarbageCollect() {
  if (!FCurrentSite || !FCurrentSite->XMLData()) return;
  const QString dataDir = FCurrentSite->DirData() + QStringLiteral("_fields/");
  const QString outDir = FCurrentSite->DirOutput() + QStringLiteral("_fields/");
  QStringList dataFiles, outFiles;
  ListFiles(dataDir + QStringLiteral("*.txt"), &dataFiles, 0, true, false, false);
  ListFiles(outDir + QStringLiteral("*.*"), &outFiles, 0, true, false, false);

  auto removeName = [](QStringList& list, const QString& name) {
    list.removeIf([&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
  };
  if (const TXMLTag* fields = FCurrentSite->XMLData()->FindTag(QStringLiteral("site.fields"))) {
    for (const TXMLTag* field : fields->FindTags(QStringLiteral("field"))) {
      const QString name = field->ReadString(QStringLiteral("name"));
      // Both names are spared whatever the field's kind, as SaveSiteFields writes both files for a
      // field.
      removeName(dataFiles, name + QStringLiteral("_text.txt"));
      removeName(dataFiles, name + QStringLiteral("_script.txt"));
      for (const QString& line : TextToLines(field->ReadString(QStringLiteral("files")))) {
        // Published copies lie in the folder under their bare names, so only the last part of the
        // stored path is compared.
        const QString f = AttachedFileName(line);
        if (!f.isEmpty()) removeName(outFiles, f);
      }
    }
  }
  for (const QString& f : dataFiles) QFile::remove(dataDir + f);
  for (const QString& f : outFiles) QFile::remove(outDir + f);
}

// --- TZvSiteFields ---

TZvSiteFields::TZvSiteFields()
    : FSiteFieldScripts(std::make_unique<TZvSiteFieldList>()),
      FSiteFieldTexts(std::make_unique<TZvSiteFieldList>()) {}

TZvSiteFields::~TZvSiteFields() = default;

// As with any such downcast, the object must really be a TZvSite.
TZvSite& TZvSiteFields::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteFields::Site() const { return static_cast<const TZvSite&>(*this); }

namespace {

// Scripts of older versions named their attached files by bare name: they now point into
// the published "_fields/" folder, where the files are copied. Only files inside the site's
// own folder are taken: a site file must not publish files from elsewhere on the computer.
void MigrateAttachments(TZvSite& site, const TXMLTag* field, const QString& scriptFile, QString& script) {
  QString copyError;
  const QString outDir = site.DirOutput() + QStringLiteral("_fields/");
  for (const QString& line : TextToLines(field->ReadString(QStringLiteral("files")))) {
    const QString path = AttachedFilePath(line);
    if (path.isEmpty() || !QFileInfo(path).isFile()) continue;
    if (!IsInsideFolder(path, site.DirRoot())) {
      AppServices().Log(QStringLiteral("The attached file \"%1\" of a site field lies outside the site folder and was not copied")
                            .arg(path));
      continue;
    }
    const QString f = QFileInfo(path).fileName();
    const QString target = QStringLiteral("\"_fields/") + f + QLatin1Char('"');
    // Both quoting styles end up double-quoted: 'logo.png' becomes "_fields/logo.png". The opening
    // quote must stand directly before the name, so a reference already converted is not changed
    // again.
    script.replace(QLatin1Char('"') + f + QLatin1Char('"'), target, Qt::CaseInsensitive);
    script.replace(QLatin1Char('\'') + f + QLatin1Char('\''), target, Qt::CaseInsensitive);
    QDir().mkpath(outDir);
    const QString dest = outDir + f;
    // A file already in the output folder is its own destination; the removal below would delete
    // the only copy.
    if (QFileInfo(dest).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) continue;
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(dest);
    // Only the first failure is remembered, and the loop goes on so that the other attachments are
    // still copied.
    if (!QFile::copy(path, dest) && copyError.isEmpty())
      copyError = QStringLiteral("Cannot copy \"%1\" to \"%2\"").arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dest));
  }
  // The changed script is saved before the error is thrown. The caller then does not reach its
  // DeleteTag, so a script held in the document stays there for the next load.
  if (!scriptFile.isEmpty()) WriteFieldFile(scriptFile, script);
  if (!copyError.isEmpty()) throw EDVFileError(copyError);
}

} // namespace

void TZvSiteFields::LoadSiteFields() {
  TZvSite& site = Site();
  site.FSiteFieldModified = false;
  // Fresh lists are made on each load, since AddSiteFieldValue only appends and a second load
  // would double the entries.
  FSiteFieldScripts = std::make_unique<TZvSiteFieldList>(&site);
  FSiteFieldTexts = std::make_unique<TZvSiteFieldList>(&site);
  if (!site.XMLData()) return;
  TXMLTag* fields = site.XMLData()->FindTag(QStringLiteral("site.fields"));
  if (!fields) return;
  const QString dir = site.DirData() + QStringLiteral("_fields/");
  for (TXMLTag* field : fields->FindTags(QStringLiteral("field"))) {
    const QString name = field->ReadString(QStringLiteral("name"));
    // A field without a kind is a text; any kind other than "text" is handled as a script.
    const QString kind = field->ReadString(QStringLiteral("kind"), QStringLiteral("text"));
    if (kind == QLatin1String("text")) {
      const QString fileName = SiteFieldFileName(name, QStringLiteral("text"));
      const QString file = fileName.isEmpty() ? QString() : dir + fileName;
      QString t = field->ReadString(QStringLiteral("text"));
      // Content in the document takes precedence over the file and replaces it. With an unusable
      // name it stays in the document but still enters the list.
      if (!t.isEmpty()) {
        if (file.isEmpty()) {
          LogBadFieldName(name);
        } else {
          WriteFieldFile(file, t);
          field->DeleteTag(QStringLiteral("text"));
        }
      } else {
        t = ReadFieldFileOf(site, file);
      }
      // Empty content is added too, so the field is known to IsField.
      FSiteFieldTexts->AddSiteFieldValue(name, t);
    } else {
      const QString fileName = SiteFieldFileName(name, QStringLiteral("script"));
      const QString file = fileName.isEmpty() ? QString() : dir + fileName;
      QString s = field->ReadString(QStringLiteral("script"));
      if (!s.isEmpty()) {
        if (file.isEmpty()) {
          LogBadFieldName(name);
        } else {
          MigrateAttachments(site, field, file, s);
          WriteFieldFile(file, s);
          field->DeleteTag(QStringLiteral("script"));
        }
      } else {
        s = ReadFieldFileOf(site, file);
        // A script read from its file is converted only for sites of a major version below 5; one
        // found in the document is converted whatever the version.
        if (!s.isEmpty() && site.GetSiteMajorVersion() < 5) MigrateAttachments(site, field, file, s);
      }
      FSiteFieldScripts->AddSiteFieldValue(name, s);
    }
  }
}

// Writes a text and a script file for each field with a usable name. The list that does not hold
// the field returns an empty value, so its file comes out empty.
void TZvSiteFields::SaveSiteFields() {
  TZvSite& site = Site();
  if (site.XMLData()) {
    if (const TXMLTag* fields = site.XMLData()->FindTag(QStringLiteral("site.fields"))) {
      const QString dir = site.DirData() + QStringLiteral("_fields/");
      for (const TXMLTag* field : fields->FindTags(QStringLiteral("field"))) {
        const QString name = field->ReadString(QStringLiteral("name"));
        const QString textFile = SiteFieldFileName(name, QStringLiteral("text"));
        const QString scriptFile = SiteFieldFileName(name, QStringLiteral("script"));
        if (textFile.isEmpty() || scriptFile.isEmpty()) {
          LogBadFieldName(name);
          continue;
        }
        // A file that could not be read at opening is never written over.
        for (const auto& [file, list] : {std::pair{dir + textFile, FSiteFieldTexts.get()},
                                         std::pair{dir + scriptFile, FSiteFieldScripts.get()}}) {
          // The path must be spelled exactly as LoadSiteFields builds it, folder plus file name,
          // for this lookup to match.
          if (site.FUnreadableFiles.contains(file)) AppServices().Log(QStringLiteral("Not saved over the unreadable %1").arg(file));
          else WriteFieldFile(file, list->GetSiteFieldValue(name));
        }
      }
    }
  }
  // Not reached when a write throws, so the fields then stay marked as modified.
  site.FSiteFieldModified = false;
}
