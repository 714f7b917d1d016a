/*
 * Export turns a brick value into XML text, copies the media that text refers to beside it, lists
 * them, adds the poll and zips the folder. Import goes the other way: it unpacks, cuts out the
 * brick value's text, adds the media to the library, puts their new uids into the text and only
 * then parses it. Both share one fixed work folder, which is removed after work on a complete
 * package but left alone when a caller collects or reads several paragraphs there. Text
 * replacements must come before parsing, and new ids after it.
 */
#include "uzvParagraphPackages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"

// Export searches with these pairs and import replaces with them, so a new kind of media reference
// has to be entered here to travel with a package. The first pair is written with escaped quotes
// because it is matched against XML text.
const TZvMediaMarker cZvMediaMarkers[7] = {
    {"&quot;MEDIA_UID_", "&quot;"}, {"<muid>", "</muid>"},
    {"<muid_mp3>", "</muid_mp3>"},   {"<muid_mp4>", "</muid_mp4>"},
    {"<muid_ogv>", "</muid_ogv>"},   {"<muid_poster>", "</muid_poster>"},
    {"<muid_webm>", "</muid_webm>"}};

namespace {

const QString kParagFile = QStringLiteral("zarvo-parag.xml");
const QString kMediaList = QStringLiteral("zarvo-medialib.ini");
const QString kPollFile = QStringLiteral("zarvo-poll.xml");

// The file name of a path written on any system.
QString BareName(const QString& path) {
  // Without a separator both searches give -1 and the whole text is returned; a path ending in a
  // separator gives an empty name.
  const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

bool CopyReplacing(const QString& src, const QString& dst) {
  // The source is checked first so that a missing one does not cost the existing target. The
  // target must then go, as QFile::copy does not overwrite.
  if (src.isEmpty() || !QFileInfo(src).isFile()) return false;
  QFile::remove(dst);
  return QFile::copy(src, dst);
}

QString ReadUtf8(const QString& fileName) {
  QFile f(fileName);
  // A file that cannot be opened reads as empty text, the same as an empty file. The three-byte
  // UTF-8 mark is dropped.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QByteArray data = f.readAll();
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  return QString::fromUtf8(data);
}

}  // namespace

TZvPackageMedia ParsePackageMediaLine(const QString& line) {
  TZvPackageMedia m;
  // "12=cat.jpg;A cat;My cat" gives uid 12, path cat.jpg, alt "A cat" and title "My cat". Without
  // "=" the uid stays empty. The title takes all that follows the second semicolon, further
  // semicolons included.
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    m.path = line;
  } else {
    m.uid = line.left(eq);
    m.path = line.mid(eq + 1);
  }
  const qsizetype s1 = m.path.indexOf(u';');
  if (s1 >= 0) {
    QString rest = m.path.mid(s1 + 1);
    m.path = m.path.left(s1);
    const qsizetype s2 = rest.indexOf(u';');
    if (s2 >= 0) {
      m.title = rest.mid(s2 + 1);
      rest = rest.left(s2);
    }
    m.alt = rest;
  }
  return m;
}

QString PackageMediaLine(const TZvPackageMedia& m) {
  QString line = m.uid + u'=' + m.path;
  // A title without an alt text still needs the empty alt field, as in "12=cat.jpg;;My cat";
  // otherwise the parser would read the title as alt.
  if (!m.alt.isEmpty() || !m.title.isEmpty()) line += u';' + m.alt;
  if (!m.title.isEmpty()) line += u';' + m.title;
  return line;
}

// The cast holds only because these methods run on the base part of a TZvTopic; an object of this
// class alone must not call them.
TZvTopic& TZvParagraphPackages::Topic() { return static_cast<TZvTopic&>(*this); }
const TZvTopic& TZvParagraphPackages::Topic() const {
  return static_cast<const TZvTopic&>(*this);
}

QString TZvParagraphPackages::ParagWorkDir() const {
  // Uses the parent site unchecked, so callers test it for null first.
  return Topic().ParentSite()->DirData() + QStringLiteral("_temp/zarvoparag/");
}

bool TZvParagraphPackages::BrickVal_Export(TXMLTag* ABrickVal, const QString& AFilename) {
  TZvTopic& topic = Topic();
  TZvSite* site = topic.ParentSite();
  if (!ABrickVal || !site) return false;
  const QString w = ParagWorkDir();
  if (!QDir().mkpath(w)) return false;

  QString package;
  if (!AFilename.isEmpty()) {
    const QFileInfo fi(QDir::fromNativeSeparators(AFilename));
    if (!QDir().mkpath(fi.absolutePath())) return false;
    // The suffix is compared with its case, so "Cat.ZVP" becomes "Cat.zvp". From "a.b.zip" only
    // the last part is exchanged, giving "a.b.zvp", and a name without a dot just gets the
    // extension added.
    const QString suffix = fi.fileName().contains(u'.') ? u'.' + fi.suffix() : QString();
    package = fi.absoluteFilePath();
    if (suffix != QLatin1String(".zvp"))
      package = package.left(package.size() - suffix.size()) + QStringLiteral(".zvp");
  }

  // The destructor clears the work folder on each way out, failures included. With an empty file
  // name it does nothing, since the caller still needs the files.
  struct WorkCleanup {
    QString dir;
    bool active;
    ~WorkCleanup() {
      if (active) DeleteFolderTree(dir);
    }
  } cleanup{w, !package.isEmpty()};

  QString body;
  ABrickVal->GenerateXML(body, QString());
  const QString p = QStringLiteral("<parag>\r\n<version>") + ZvVersionString() +
                    QStringLiteral("</version>") + body + QStringLiteral("\r\n</parag>\r\n");

  // Media referred to in the text, copied beside it.
  IZvSiteMediaLib* lib = site->MediaLib();
  QStringList lines;
  for (const TZvMediaMarker& mk : cZvMediaMarkers) {
    const QString open = QString::fromLatin1(mk.open), close = QString::fromLatin1(mk.close);
    qsizetype from = 0;
    for (;;) {
      const qsizetype a = p.indexOf(open, from);
      if (a < 0) break;
      const qsizetype start = a + open.size();
      const qsizetype b = p.indexOf(close, start);
      if (b < 0) break;
      const QString u = p.mid(start, b - start);
      if (u.isEmpty()) break;
      // Moving on before the checks below keeps a medium that cannot be copied from being found
      // again without end.
      from = b + close.size();
      if (!lib) continue;
      // The medium's source file is tried first, then the path from GetMediaFullPath. If neither
      // can be copied, the medium gets no line in the list, but the export goes on.
      QString copied = lib->GetMediaSrc(u);
      if (!CopyReplacing(copied, w + BareName(copied))) {
        copied = lib->GetMediaFullPath(u, 1600, false, false);
        if (!CopyReplacing(copied, w + BareName(copied))) continue;
      }
      // A medium used twice gets two lines; the import adds it once.
      lines << PackageMediaLine({u, QDir::toNativeSeparators(copied), lib->GetMediaAlt(u),
                                 lib->GetMediaTitle(u)});
    }
  }

  QString paragName = kParagFile;
  // The first paragraph in the folder is zarvo-parag.xml, the next zarvo-parag000001.xml, then
  // zarvo-parag000002.xml.
  for (int n = 1; QFileInfo::exists(w + paragName); ++n)
    paragName = QStringLiteral("zarvo-parag%1.xml").arg(n, 6, 10, QLatin1Char('0'));
  if (!SaveTextFileUTF8(w + paragName, p, true)) return false;

  QString list;
  if (QFileInfo::exists(w + kMediaList)) {
    // The earlier lines keep their final line break, so an empty line follows them.
    QFile earlier(w + kMediaList);
    // Looking at the last byte alone covers both LF and CR LF. The empty line this may produce is
    // skipped by the import.
    const bool endsWithBreak = earlier.open(QIODevice::ReadOnly) && earlier.size() > 0 &&
                               earlier.seek(earlier.size() - 1) && earlier.read(1) == "\n";
    earlier.close();
    list = LoadTextFileAuto(w + kMediaList) +
           (endsWithBreak ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n"));
  }
  for (const QString& line : lines) list += line + QStringLiteral("\r\n");
  // Written even when there are no media, because the import refuses a folder without this list.
  if (!SaveTextFileUTF8(w + kMediaList, list, true)) return false;

  const QString pollUid = ABrickVal->ReadString(QStringLiteral("poll.uid"));
  // The poll is found by matching its id with the paragraph's poll.uid. If the site has no such
  // poll, the package is written without a poll file.
  if (topic.BrickVal_GetFieldUsed(ABrickVal, QStringLiteral("poll"), false) && !pollUid.isEmpty()) {
    if (TXMLTag* polls = site->XMLData()->FindTag(QStringLiteral("site.iserv.polls"))) {
      for (TXMLTag* poll : polls->Children()) {
        if (poll->GetAttr(QStringLiteral("id")) != pollUid) continue;
        QString text;
        poll->GenerateXML(text);
        if (!SaveTextFileUTF8(w + kPollFile, text, true)) return false;
        break;
      }
    }
  }

  if (!package.isEmpty()) {
    const QString error = ZipFolder(package, w, QStringLiteral("*.*"), ZvVersionString());
    if (!error.isEmpty()) return false;
  }
  return true;
}

// ABrickVal must already point at a tag, which is filled in place; the pointer itself is not
// changed. On success the topic is marked as modified.
bool TZvParagraphPackages::BrickVal_Import(const QString& AFilename, TXMLTag*& ABrickVal,
                                           bool APanel, bool ASilent, bool AFullImport) {
  TZvTopic& topic = Topic();
  TZvSite* site = topic.ParentSite();
  const QString fileName = QDir::fromNativeSeparators(AFilename);
  if (!ABrickVal || !site || !QFileInfo(fileName).isFile()) return false;
  const QString w = ParagWorkDir();
  if (!QDir().mkpath(w)) return false;

  const QString n = QFileInfo(fileName).fileName();
  const qsizetype dot = n.lastIndexOf(u'.');
  const QString e = dot >= 0 ? n.mid(dot) : QString();
  // Only the exact extension ".xml" selects a file in the work folder; other names are unpacked as
  // ZIP archives.
  const bool fromWork = e == QLatin1String(".xml");
  struct WorkCleanup {
    QString dir;
    bool active;
    ~WorkCleanup() {
      if (active) DeleteFolderTree(dir);
    }
  } cleanup{w, !fromWork};

  if (fromWork) {
    // Just the file's name counts here: the text is read from the work folder, whatever folder
    // AFilename gives.
    if (!QFileInfo(w + n).isFile()) return false;
  } else if (const QString error = UnzipArchive(fileName, w); !error.isEmpty()) {
    AppServices().Log(error);
    if (!ASilent)
      AppServices().MessageBox(
          ZvTr("The package \"%1\" could not be imported: %2").arg(QDir::toNativeSeparators(fileName), error),
          TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  if (!QFileInfo(w + kParagFile).isFile() || !QFileInfo(w + kMediaList).isFile()) return false;

  QString x = ReadUtf8(fromWork ? w + n : w + kParagFile);
  {
    // Keeps the text from the opening brickval tag through its closing tag, whose length is the 11
    // added here. This leaves out the version and the outer parag element. If either tag is
    // missing, the text becomes empty and the import fails below.
    const qsizetype a = x.indexOf(QStringLiteral("<brickval"));
    const qsizetype b = a < 0 ? -1 : x.indexOf(QStringLiteral("</brickval>"), a);
    x = (a < 0 || b < 0) ? QString() : x.mid(a, b + 11 - a);
  }

  // Tested on the raw text, before any medium is added, so that a refused paragraph leaves the
  // library as it was. The match depends on this exact spelling, blanks around "=" included.
  if (topic.UseISPoll() && x.contains(QStringLiteral("<poll used = \"yes\">"))) {
    if (!ASilent)
      AppServices().MessageBox(ZvTr("Only one poll can be used per topic."), TZvMsgKind::Warning, mbOK,
                               mbOK);
    return false;
  }
  if (x.isEmpty()) return false;

  QStringList missing;  // media the package lists but does not carry
  if (IZvSiteMediaLib* lib = site->MediaLib()) {
    const QStringList lines = LoadTextFileAuto(w + kMediaList).split(QStringLiteral("\r\n"));
    QStringList added;  // a medium listed twice is added once
    for (const QString& line : lines) {
      if (line.isEmpty()) continue;
      const TZvPackageMedia m = ParsePackageMediaLine(line);
      // A uid the library already knows is taken as the same medium: nothing is copied and the
      // text keeps its reference.
      if (!m.uid.isEmpty() && (lib->MediaExists(m.uid) || added.contains(m.uid))) continue;
      added << m.uid;
      // Only what the package itself carries is taken, never a file the list points at
      // elsewhere on this machine.
      const QString name = BareName(m.path);
      if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
      // isFile follows links, so a symbolic link has to be ruled out separately.
      if (!QFileInfo(w + name).isFile() || QFileInfo(w + name).isSymLink()) {
        missing << name;
        continue;
      }
      const QString mNew = lib->AddMedia(w + name, QString(), m.title, QString(), m.alt, 0);
      if (mNew == m.uid) continue;
      for (const TZvMediaMarker& mk : cZvMediaMarkers) {
        // The uid is replaced together with its markers. When 12 becomes 40, a reference to 123 or
        // a plain 12 in the wording stays as it is.
        const QString open = QString::fromLatin1(mk.open), close = QString::fromLatin1(mk.close);
        x.replace(open + m.uid + close, open + mNew + close);
      }
    }
  }

  if (!missing.isEmpty()) {
    // The paragraph comes without them: the user is told which (at once, or by the topic
    // import that reads the package).
    const QString text = QStringLiteral("The package \"%1\" lacks files it lists: %2")
                             .arg(QDir::toNativeSeparators(fileName), missing.join(QStringLiteral(", ")));
    AppServices().Log(text);
    site->FPackageMissingMedia << missing;
    if (!ASilent) AppServices().MessageBox(text, TZvMsgKind::Warning, mbOK, mbOK);
  }

  if (!ABrickVal->ParseXML(x)) return false;
  // The parsed text brings the exported uid along; a new one keeps two imports of the same package
  // apart.
  ABrickVal->SetAttr(QStringLiteral("uid"), TZvTopic::BrickVal_BuildUid());

  if (!AFullImport) {
    topic.BrickVal_SetPos(ABrickVal, APanel ? 2 : 0);
    ABrickVal->DeleteTag(QStringLiteral("design.width"));
    ABrickVal->DeleteTag(QStringLiteral("design.offset"));
    const QString anchor = topic.BrickVal_GetAnchorName(ABrickVal, false);
    if (!anchor.isEmpty()) {
      // The name is taken off first so that the search cannot find it on this paragraph itself. It
      // comes back only if no other paragraph of the topic uses it.
      topic.BrickVal_SetAnchorName(ABrickVal, QString());
      if (!topic.BrickVal_AnchorNameExists(anchor)) topic.BrickVal_SetAnchorName(ABrickVal, anchor);
    }
  }

  if (topic.BrickVal_GetFieldUsed(ABrickVal, QStringLiteral("poll"), false)) {
    TXMLTag* polls = site->XMLData()->FindTag(QStringLiteral("site.iserv.polls"), true);
    TXMLTag* poll = polls->AddChild(QStringLiteral("poll"));
    poll->ParseXML(ReadUtf8(w + kPollFile));
    TZvSite* current = AppServices().CurrentSite();
    const int id = (current ? current : site)->GetISPollNextUID();
    // Set after parsing, which would bring back the packaged id. The same number goes into the
    // paragraph's poll.uid, the link by which export finds the poll.
    poll->SetAttr(QStringLiteral("id"), QString::number(id));
    ABrickVal->WriteString(QStringLiteral("poll.uid"), QString::number(id));
  }

  // Only switches the setting on; in a topic without responsive tables the stored value stays.
  if (topic.BrickVal_GetFieldUsed(ABrickVal, QStringLiteral("table"), false) &&
      topic.UseResponsiveTable())
    ABrickVal->WriteBool(QStringLiteral("table.responsive"), true);

  topic.SetModified(true);
  return true;
}
