/*
 * Keeps a settings file in memory as an ordered list of sections with ordered keys, plus a hash
 * from case-folded section name to list position. Loading decodes the bytes, splits them into
 * lines and parses these; saving runs the same way back through GetStrings and Encode. Reads and
 * writes in between touch only memory until UpdateFile is called. Each change to the section list
 * must keep the hash in step, since Find relies on it alone.
 */
#include "uzvThemeIni.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include "sDVAnsi.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"

namespace {

// Turns file bytes into text and reports through encoding how to write them back. A byte-order
// mark decides first; utf8 counts only when there is none.
QString Decode(const QByteArray& bytes, TZvThemeIni::TEncoding& encoding, bool utf8) {
  using E = TZvThemeIni::TEncoding;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    encoding = E::UTF8BOM;
    return QString::fromUtf8(bytes.mid(3));
  }
  if (bytes.startsWith("\xFF\xFE")) {
    encoding = E::UTF16LE;
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    encoding = E::UTF16BE;
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d(bytes.mid(2));
  }
  if (utf8) {
    // A file without a mark is noted as having one, so its next save adds those three bytes.
    encoding = E::UTF8BOM;
    return QString::fromUtf8(bytes);
  }
  encoding = E::Ansi;
  return AnsiToUnicode(bytes);
}

// Counterpart of Decode, which cuts the mark off, so the mark is put back here. Decode never
// yields plain UTF8; that value comes only from SetEncoding.
QByteArray Encode(const QString& text, TZvThemeIni::TEncoding encoding) {
  using E = TZvThemeIni::TEncoding;
  switch (encoding) {
  case E::Ansi: return UnicodeToAnsi(text);
  case E::UTF8: return text.toUtf8();
  case E::UTF8BOM: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  case E::UTF16LE: {
    QStringEncoder e(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(e(text));
  }
  case E::UTF16BE: {
    QStringEncoder e(QStringEncoder::Utf16BE);
    return QByteArray("\xFE\xFF") + QByteArray(e(text));
  }
  }
  return text.toUtf8();
}

} // namespace

TZvThemeIni::TZvThemeIni(const QString& fileName, bool utf8) : FFileName(fileName) {
  // Set before the file is looked at, so a store for a missing file already knows how it will be
  // written.
  FEncoding = utf8 ? TEncoding::UTF8BOM : TEncoding::Ansi;
  QFile f(fileName);
  // A missing file is normal and not logged. Here and after a failed open the store stays empty
  // and ReadFully stays false.
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly)) {
    AppServices().Log(QStringLiteral("Cannot read %1: %2").arg(fileName, f.errorString()));
    return;
  }
  SetStrings(TextToLines(Decode(f.readAll(), FEncoding, utf8)));
}

// The pointer leads into FSections, so adding or erasing a section can make it invalid.
const TZvThemeIni::TSection* TZvThemeIni::Find(const QString& section) const {
  const auto it = FIndex.constFind(section.toCaseFolded());
  return it == FIndex.cend() ? nullptr : &FSections[*it];
}

// The name must not be present yet, as the hash entry of the earlier section would be replaced.
// The size before the push is the position of the new section.
TZvThemeIni::TSection& TZvThemeIni::AddSection(const QString& name) {
  FIndex.insert(name.toCaseFolded(), FSections.size());
  FSections.push_back({name, {}});
  return FSections.back();
}

// Needed after an erase, which moves later sections down: without the section at position 1, the
// one at 2 is found at 1.
void TZvThemeIni::RebuildIndex() {
  FIndex.clear();
  for (size_t i = 0; i < FSections.size(); ++i) FIndex.insert(FSections[i].Name.toCaseFolded(), i);
}

TZvThemeIni::TSection* TZvThemeIni::Find(const QString& section) {
  return const_cast<TSection*>(static_cast<const TZvThemeIni*>(this)->Find(section));
}

// The default stands in for a missing section or key only; a key stored with an empty value
// returns that empty value.
QString TZvThemeIni::ReadString(const QString& section, const QString& key, const QString& def) const {
  if (const TSection* s = Find(section))
    for (const TKey& k : s->Keys)
      if (k.Name.compare(key, Qt::CaseInsensitive) == 0) return k.Value;
  return def;
}

// The whole text must be a number in int range: "12" gives 12, while "12px" gives the default.
int TZvThemeIni::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  const int v = ReadString(section, key, QString()).toInt(&ok);
  return ok ? v : def;
}

bool TZvThemeIni::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Creates the section if needed. An existing key keeps its place and its spelling; only the value
// changes.
void TZvThemeIni::WriteString(const QString& section, const QString& key, const QString& value) {
  TSection* s = Find(section);
  if (!s) s = &AddSection(section);
  for (TKey& k : s->Keys)
    if (k.Name.compare(key, Qt::CaseInsensitive) == 0) {
      k.Value = value;
      return;
    }
  s->Keys.push_back({key, value});
}

void TZvThemeIni::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TZvThemeIni::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

bool TZvThemeIni::SectionExists(const QString& section) const { return Find(section) != nullptr; }

bool TZvThemeIni::SectionHasKeys(const QString& section) const {
  const TSection* s = Find(section);
  return s && !s->Keys.empty();
}

bool TZvThemeIni::ValueExists(const QString& section, const QString& key) const {
  if (const TSection* s = Find(section))
    for (const TKey& k : s->Keys)
      if (k.Name.compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList TZvThemeIni::ReadSections() const {
  QStringList out;
  for (const TSection& s : FSections) out.append(s.Name);
  return out;
}

QStringList TZvThemeIni::ReadSection(const QString& section) const {
  QStringList out;
  if (const TSection* s = Find(section))
    for (const TKey& k : s->Keys) out.append(k.Name);
  return out;
}

// A section that loses its last key remains, and its header is still written.
void TZvThemeIni::DeleteKey(const QString& section, const QString& key) {
  TSection* s = Find(section);
  if (!s) return;
  for (auto it = s->Keys.begin(); it != s->Keys.end(); ++it)
    if (it->Name.compare(key, Qt::CaseInsensitive) == 0) {
      s->Keys.erase(it);
      return;
    }
}

// A section written again after this goes to the end of the file, as happens to "Layout" in
// TZvTheme::MoveElement.
void TZvThemeIni::EraseSection(const QString& section) {
  for (auto it = FSections.begin(); it != FSections.end(); ++it)
    if (it->Name.compare(section, Qt::CaseInsensitive) == 0) {
      FSections.erase(it);
      RebuildIndex();
      return;
    }
}

void TZvThemeIni::Clear() {
  FSections.clear();
  FIndex.clear();
}

QStringList TZvThemeIni::GetStrings() const {
  QStringList lines;
  for (const TSection& s : FSections) {
    lines.append(u'[' + s.Name + u']');
    for (const TKey& k : s.Keys) lines.append(k.Name + u'=' + k.Value);
    lines.append(QString());
  }
  return lines;
}

// Comment lines are dropped here, so they are gone after the next save.
void TZvThemeIni::SetStrings(const QStringList& lines) {
  Clear();
  TSection* current = nullptr;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      // Only the outer brackets are removed, so "[a[b]]" gives the name "a[b]".
      const QString name = line.mid(1, line.size() - 2).trimmed();
      if (Find(name)) {
        current = nullptr; // a repeated section: its lines are ignored
      } else {
        current = &AddSection(name);
      }
      continue;
    }
    // Skips lines before the first header and those under a repeated one.
    if (!current) continue;
    const qsizetype eq = line.indexOf(u'=');
    // "a=b=c" gives the key "a" with "b=c"; a line without "=" becomes a key with an empty value,
    // later written as "a=".
    const QString key = (eq >= 0 ? line.left(eq) : line).trimmed();
    const QString value = eq >= 0 ? line.mid(eq + 1).trimmed() : QString();
    bool replaced = false;
    // For a repeated key the last value wins, at the place of the first.
    for (TKey& k : current->Keys)
      if (k.Name.compare(key, Qt::CaseInsensitive) == 0) {
        k.Value = value;
        replaced = true;
        break;
      }
    if (!replaced) current->Keys.push_back({key, value});
  }
  FReadFully = !FSections.empty();
}

QString TZvThemeIni::Text() const { return GetStrings().join(QStringLiteral("\r\n")); }

bool TZvThemeIni::UpdateFile() const {
  if (FFileName.isEmpty()) return false;
  QString text = Text();
  // The joined lines end with one line break after the last key; this adds the one that makes the
  // closing empty line.
  if (!FSections.empty()) text += QStringLiteral("\r\n");
  // A store read in the ANSI code page that now holds a character the code page lacks is
  // written in UTF-8 with its mark rather than losing that character.
  const TEncoding encoding = FEncoding == TEncoding::Ansi && !IsAnsiEncodable(text) ? TEncoding::UTF8BOM : FEncoding;
  // FEncoding itself is unchanged, so this store returns to ANSI once the character is gone.
  const QByteArray bytes = Encode(text, encoding);
  // A file that already holds these bytes (most openings save what they read) is left alone:
  // no write, no sync.
  {
    // Sizes are compared first to spare most reads. The inner block closes the file before it is
    // replaced, which Windows would refuse while it is open.
    QFile current(FFileName);
    if (current.size() == bytes.size() && !QFileInfo(FFileName).isSymLink() && current.open(QIODevice::ReadOnly) &&
        current.readAll() == bytes)
      return true;
  }
  // QSaveFile writes to a temporary file and commit puts it in place, so a failure at an earlier
  // step leaves the old file.
  QSaveFile f(FFileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    AppServices().Log(QStringLiteral("Cannot write %1: %2").arg(FFileName, f.errorString()));
    return false;
  }
  return true;
}
