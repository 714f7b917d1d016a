#include "sDVIniFile.h"

#include "sDVAnsi.h"
#include "sDVFiles.h"
#include "sDVWriteJournal.h"
#include "uzvFolders.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QMutexLocker>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

#include <atomic>
#include <chrono>

namespace {

enum class TIniEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };

// Decodes a whole text file: byte-order mark first, else UTF-8 when valid, else Windows-1252.
QString DecodeText(const QByteArray& bytes, TIniEncoding* encoding) {
  TIniEncoding enc = TIniEncoding::Utf8;
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    enc = TIniEncoding::Utf8Bom;
    text = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE")) {
    enc = TIniEncoding::Utf16LE;
    QStringDecoder dec(QStringConverter::Utf16LE);
    text = dec(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    enc = TIniEncoding::Utf16BE;
    QStringDecoder dec(QStringConverter::Utf16BE);
    text = dec(bytes.mid(2));
  } else {
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = dec(bytes);
    if (dec.hasError()) {
      enc = TIniEncoding::Ansi;
      text = AnsiToUnicode(bytes);
    }
  }
  if (encoding) *encoding = enc;
  return text;
}

QByteArray EncodeText(const QString& text, TIniEncoding encoding) {
  switch (encoding) {
  case TIniEncoding::Utf8Bom:
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  case TIniEncoding::Utf16LE: {
    QStringEncoder enc(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(enc(text));
  }
  case TIniEncoding::Utf16BE: {
    QStringEncoder enc(QStringConverter::Utf16BE);
    return QByteArray("\xFE\xFF") + QByteArray(enc(text));
  }
  case TIniEncoding::Ansi:
    if (IsAnsiEncodable(text)) return UnicodeToAnsi(text);
    return text.toUtf8();
  case TIniEncoding::Utf8:
    break;
  }
  return text.toUtf8();
}

// Calls line(view) for each line of text (CR LF, LF or CR end one; a last line without an
// end counts unless it is empty) until it returns false; the first end seen goes to eol.
template <typename TLine>
void ForEachLine(QStringView text, QString* eol, TLine line) {
  const char16_t* d = text.utf16();
  const qsizetype n = text.size();
  bool seenEol = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i];
    if (c != u'\r' && c != u'\n') continue;
    const QStringView current = text.sliced(start, i - start);
    if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') {
      if (!seenEol && eol) *eol = QStringLiteral("\r\n");
      ++i;
    } else if (!seenEol && eol) {
      *eol = QString(QChar(c));
    }
    seenEol = true;
    start = i + 1;
    if (!line(current)) return;
  }
  if (start < n) line(text.sliced(start));
}

// Splits at CR LF, LF or CR; a final line break does not make an empty last line.
QStringList SplitLines(const QString& text, QString* eol) {
  QStringList lines;
  ForEachLine(text, eol, [&](QStringView line) {
    lines.append(line.toString());
    return true;
  });
  return lines;
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One pair of matching quotes around a value is not part of it.
QString Unquote(const QString& value) {
  if (value.size() >= 2) {
    const QChar q = value.front();
    if ((q == u'"' || q == u'\'') && value.back() == q) return value.mid(1, value.size() - 2);
  }
  return value;
}

// Decimal, or hexadecimal after "0x" or "$".
std::optional<int> ParseInt(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  int v = 0;
  if (t.startsWith(u"0x", Qt::CaseInsensitive))
    v = static_cast<int>(t.mid(2).toUInt(&ok, 16));
  else if (t.startsWith(u'$'))
    v = static_cast<int>(t.mid(1).toUInt(&ok, 16));
  else
    v = t.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Bumped by every write of a settings file in this program, whichever object made it.
std::atomic<quint64> gIniWrites{0};

// While a long writing job runs on a thread (a write journal is alive there), a settings
// file read on that thread looks at its file on disk at most this often, unless a settings
// file of this program was written since: a page-by-page build reads settings thousands of
// times a second.
constexpr qint64 kJobRecheckNs = 100'000'000;

qint64 MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct TDVIniFile::TDoc {
  enum Kind { Other, Header, Value };
  struct TLine {
    QString text; // as in the file
    Kind kind = Other;
    QString name; // section or key name
    QString value; // raw value (trimmed, quotes kept)
  };
  std::vector<TLine> lines;
  TIniEncoding encoding = TIniEncoding::Utf8;
  QString eol = QStringLiteral("\r\n");
  TDVFileStamp stamp;
  bool loaded = false;
  // When the stamp was last compared with the file, and gIniWrites then.
  qint64 checkedNs = 0;
  quint64 writesSeen = 0;

  static TLine ParseLine(const QString& text) {
    TLine line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(u'[')) {
      const qsizetype close = t.lastIndexOf(u']');
      if (close > 0) {
        line.kind = Header;
        line.name = t.mid(1, close - 1).trimmed();
      }
    } else if (!t.startsWith(u';')) {
      const qsizetype eq = t.indexOf(u'=');
      if (eq >= 0) {
        line.kind = Value;
        line.name = t.left(eq).trimmed();
        line.value = t.mid(eq + 1).trimmed();
      }
    }
    return line;
  }

  void Load(const QByteArray& bytes) {
    lines.clear();
    eol = QStringLiteral("\r\n");
    const QString text = DecodeText(bytes, &encoding);
    for (const QString& l : SplitLines(text, &eol)) lines.push_back(ParseLine(l));
  }

  QByteArray Bytes() const {
    QString text;
    for (const TLine& l : lines) {
      text += l.text;
      text += eol;
    }
    return EncodeText(text, encoding);
  }

  // Index of the header of the first section of that name, -1 when none.
  int FindSection(const QString& section) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == Header && SameName(lines[i].name, section)) return static_cast<int>(i);
    return -1;
  }
  // One past the last line of the section that starts at header.
  int SectionEnd(int header) const {
    size_t i = static_cast<size_t>(header) + 1;
    while (i < lines.size() && lines[i].kind != Header) ++i;
    return static_cast<int>(i);
  }
  int FindKey(int header, const QString& key) const {
    if (header < 0) return -1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
      if (lines[i].kind == Value && SameName(lines[i].name, key)) return i;
    return -1;
  }
};

TDVIniFile::TDVIniFile(const QString& fileName) : FFileName(fileName), FDoc(new TDoc) {}

TDVIniFile::~TDVIniFile() = default;

void TDVIniFile::Refresh() const {
  const quint64 writes = gIniWrites.load(std::memory_order_acquire);
  const bool inJob = TDVWriteJournal::Current() != nullptr;
  const qint64 nowNs = inJob ? MonotonicNs() : 0;
  if (inJob && FDoc->loaded && writes == FDoc->writesSeen && nowNs - FDoc->checkedNs < kJobRecheckNs) return;
  FDoc->checkedNs = nowNs;
  FDoc->writesSeen = writes;
  const TDVFileStamp now = FileStampOf(FFileName);
  if (FDoc->loaded && now == FDoc->stamp) return;
  QByteArray bytes;
  if (now.Exists) {
    QFile f(FFileName);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  FDoc->Load(bytes);
  FDoc->stamp = now;
  FDoc->loaded = true;
}

bool TDVIniFile::Save() {
  // Readers of this file through other objects look at it again.
  struct TBump {
    ~TBump() { gIniWrites.fetch_add(1, std::memory_order_release); }
  } bump;
  QSaveFile f(FFileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Set on the new file before it takes the old one's place, so no one else can open it in
  // between. A file system without modes (a portable copy on a memory stick) keeps its own.
  if (FOwnerOnly) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(FDoc->Bytes());
  if (!f.commit()) {
    FDoc->loaded = false; // read the file again next time
    return false;
  }
  FDoc->stamp = FileStampOf(FFileName);
  return true;
}

QString TDVIniFile::ReadString(const QString& section, const QString& key,
                               const QString& def) const {
  QMutexLocker lock(&FLock);
  Refresh();
  const int k = FDoc->FindKey(FDoc->FindSection(section), key);
  if (k < 0) return def;
  return Unquote(FDoc->lines[k].value);
}

int TDVIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString s = ReadString(section, key, QString());
  if (s.isEmpty()) return def;
  return ParseInt(s).value_or(def);
}

bool TDVIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TDVIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  QString s = ReadString(section, key, QString()).trimmed();
  if (s.isEmpty()) return def;
  bool ok = false;
  double v = s.toDouble(&ok);
  if (!ok) {
    s.replace(u',', u'.');
    v = s.toDouble(&ok);
  }
  return ok ? v : def;
}

QDateTime TDVIniFile::ReadDateTime(const QString& section, const QString& key,
                                   const QDateTime& def) const {
  const QString s = ReadString(section, key, QString()).trimmed();
  if (s.isEmpty()) return def;
  QDateTime dt = QDateTime::fromString(s, kDateTimeFormat);
  if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) dt = d.startOfDay();
  }
  return dt.isValid() ? dt : def;
}

bool TDVIniFile::WriteString(const QString& section, const QString& key, const QString& rawValue) {
  // A line break would end the value's line and start keys or sections of its own: each one
  // (CR LF, CR or LF) is written as a blank.
  QString value = rawValue;
  if (value.contains(u'\r') || value.contains(u'\n')) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
  }
  QMutexLocker lock(&FLock);
  Refresh();
  auto& lines = FDoc->lines;
  const int header = FDoc->FindSection(section);
  const QString text = key + u'=' + value;
  if (header < 0) {
    if (!lines.empty() && !lines.back().text.trimmed().isEmpty())
      lines.push_back(TDoc::ParseLine(QString()));
    lines.push_back(TDoc::ParseLine(u'[' + section + u']'));
    lines.push_back(TDoc::ParseLine(text));
  } else {
    const int k = FDoc->FindKey(header, key);
    if (k >= 0) {
      // The stored spelling of the key stays.
      lines[k] = TDoc::ParseLine(lines[k].name + u'=' + value);
    } else {
      int at = header + 1;
      const int end = FDoc->SectionEnd(header);
      for (int i = header + 1; i < end; ++i)
        if (lines[i].kind == TDoc::Value) at = i + 1;
      lines.insert(lines.begin() + at, TDoc::ParseLine(text));
    }
  }
  return Save();
}

bool TDVIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool TDVIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TDVIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  return WriteString(section, key, QString::number(value, 'g', 15));
}

bool TDVIniFile::WriteDateTime(const QString& section, const QString& key,
                               const QDateTime& value) {
  return WriteString(section, key, value.toLocalTime().toString(kDateTimeFormat));
}

bool TDVIniFile::SectionExists(const QString& section) const {
  QMutexLocker lock(&FLock);
  Refresh();
  return FDoc->FindSection(section) >= 0;
}

bool TDVIniFile::ValueExists(const QString& section, const QString& key) const {
  QMutexLocker lock(&FLock);
  Refresh();
  return FDoc->FindKey(FDoc->FindSection(section), key) >= 0;
}

QStringList TDVIniFile::ReadSections() const {
  QMutexLocker lock(&FLock);
  Refresh();
  QStringList result;
  for (const auto& l : FDoc->lines)
    if (l.kind == TDoc::Header) result.append(l.name);
  return result;
}

QStringList TDVIniFile::ReadSection(const QString& section) const {
  QMutexLocker lock(&FLock);
  Refresh();
  QStringList result;
  const int header = FDoc->FindSection(section);
  if (header < 0) return result;
  const int end = FDoc->SectionEnd(header);
  for (int i = header + 1; i < end; ++i)
    if (FDoc->lines[i].kind == TDoc::Value) result.append(FDoc->lines[i].name);
  return result;
}

QStringList TDVIniFile::ReadSectionValues(const QString& section) const {
  QMutexLocker lock(&FLock);
  Refresh();
  QStringList result;
  const int header = FDoc->FindSection(section);
  if (header < 0) return result;
  const int end = FDoc->SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const auto& l = FDoc->lines[i];
    if (l.kind == TDoc::Value) result.append(l.name + u'=' + l.value);
  }
  return result;
}

bool TDVIniFile::EraseSection(const QString& section) {
  QMutexLocker lock(&FLock);
  Refresh();
  const int header = FDoc->FindSection(section);
  if (header < 0) return true;
  const int end = FDoc->SectionEnd(header);
  FDoc->lines.erase(FDoc->lines.begin() + header, FDoc->lines.begin() + end);
  return Save();
}

bool TDVIniFile::DeleteKey(const QString& section, const QString& key) {
  QMutexLocker lock(&FLock);
  Refresh();
  const int k = FDoc->FindKey(FDoc->FindSection(section), key);
  if (k < 0) return true;
  FDoc->lines.erase(FDoc->lines.begin() + k);
  return Save();
}

// ---------------------------------------------------------------------------------------------

QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& def, int bufferSize) {
  QString value;
  TDVIniFile ini(fileName);
  if (ini.ValueExists(section, key)) {
    value = ini.ReadString(section, key, QString());
  } else {
    value = def;
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1) == u' ') --n;
    value.truncate(n);
  }
  const qsizetype nul = value.indexOf(QChar(0));
  if (nul >= 0) value.truncate(nul);
  const int room = std::max(0, bufferSize - 1);
  if (value.size() > room) value.truncate(room);
  return value;
}

bool WriteIniString(const QString& fileName, const QString& section, const QString& key,
                    const QString& value) {
  TDVIniFile ini(fileName);
  return ini.WriteString(section, key, value);
}

int ReadIniInteger(const QString& fileName, const QString& section, const QString& key,
                   int def) {
  TDVIniFile ini(fileName);
  if (!ini.ValueExists(section, key)) return def;
  // Like the profile function: the leading decimal number of the value.
  const QString s = ini.ReadString(section, key, QString()).trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) negative = s.at(i++) == u'-';
  const qsizetype digitsFrom = i;
  qint64 v = 0;
  while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
    v = v * 10 + (s.at(i).unicode() - '0');
    if (v > 0xFFFFFFFFLL) v = 0xFFFFFFFFLL;
    ++i;
  }
  if (i == digitsFrom) return def;
  return static_cast<int>(static_cast<quint32>(negative ? -v : v));
}

bool WriteIniInteger(const QString& fileName, const QString& section, const QString& key,
                     int value) {
  return WriteIniString(fileName, section, key, QString::number(value));
}

bool ReadIniBool(const QString& fileName, const QString& section, const QString& key, bool def) {
  return (ReadIniInteger(fileName, section, key, def ? 1 : 0) & 0xFF) != 0;
}

bool WriteIniBool(const QString& fileName, const QString& section, const QString& key,
                  bool value) {
  return WriteIniInteger(fileName, section, key, value ? 1 : 0);
}

QString ReadIniValueFromText(const QString& fileName, const QString& section, const QString& key,
                             const QString& def) {
  QFile f(fileName);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return def;
  // The lines are looked at where they stand in the text (a messages file holds thousands).
  const QString text = DecodeText(f.readAll(), nullptr);
  const QString header = u'[' + section + u']';
  const QString prefix = key + u'=';
  bool inSection = false;
  QString value = def;
  ForEachLine(text, nullptr, [&](QStringView line) {
    if (!inSection) {
      inSection = line.compare(header, Qt::CaseInsensitive) == 0;
      return true;
    }
    if (line.isEmpty()) return true;
    if (line.startsWith(u'[')) return false;
    if (!line.startsWith(prefix, Qt::CaseInsensitive)) return true;
    value = line.mid(line.indexOf(u'=') + 1).toString();
    return false;
  });
  return value;
}

// ---------------------------------------------------------------------------------------------

namespace {
QMutex gSettingsLock;
std::unique_ptr<TDVIniFile> gSettings;
} // namespace

TDVIniFile& SettingsIni() {
  QMutexLocker lock(&gSettingsLock);
  if (!gSettings) {
    gSettings = std::make_unique<TDVIniFile>(DataDir() + QStringLiteral("Zarvo.ini"));
    gSettings->SetOwnerOnly(true);
  }
  return *gSettings;
}

void SetSettingsIni(std::unique_ptr<TDVIniFile> ini) {
  QMutexLocker lock(&gSettingsLock);
  if (ini) ini->SetOwnerOnly(true);
  gSettings = std::move(ini);
}
