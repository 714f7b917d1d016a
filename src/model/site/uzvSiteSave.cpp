#include "uzvSiteSave.h"
#include "uzvPublicationRecord.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringMatcher>

#include <algorithm>
#include <functional>
#include <vector>
#include <utility>

#include <sys/stat.h>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVSealedSecret.h"
#include "sDVGettext.h"
#include "sDVThreads.h"
#include "uzvAppServices.h"
#include "uzvCartFilesHold.h"
#include "uzvGit.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kTodel = QStringLiteral("[todel]");
const QString kSep = QStringLiteral("(--)");
// In the snapshot folder: the digests of the site file versions the snapshots belong to.
// Once the site file was saved under another content, the snapshots are out of date.
const QString kStamp = QStringLiteral("[savestamp]");

// The identity of a version of the site file: its file number and a digest of its content.
// Every save replaces the file by a new one (a new number, even when the content happens to
// be the same), so a save is told apart from the version the snapshots were taken under.
QByteArray FileDigest(const QString& fileName) {
  struct stat st {};
  const QByteArray inode =
      ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? QByteArray::number(qulonglong(st.st_ino)) : "-";
  QFile f(fileName);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
  return inode + ':' + hash.result().toHex();
}

QList<QByteArray> ReadStamp(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().split('\n');
}

// Passwords a site file holds in a form the program once stored them in (under a key every
// copy shares, or in clear) are sealed under the user's own key before the file is written.
void SealSiteFilePasswords(TXMLParser& doc) {
  const auto seal = [](TXMLTag* tag, const QString& key, quint16 legacyKey, bool stored) {
    const QString text = tag->ReadString(key);
    if (text.isEmpty() || IsSealedSecret(text)) return false;
    const QString sealed = SealSecret(stored ? OpenSecret(text, legacyKey) : text, legacyKey);
    if (!IsSealedSecret(sealed)) return false;
    tag->WriteString(key, sealed);
    return true;
  };
  if (TXMLTag* host = doc.FindTag(QStringLiteral("site.host"), false))
    seal(host, QStringLiteral("publish_chk_sum"), CypherSettings().HostPasswordKey, true);
  if (TXMLTag* params = doc.FindTag(QStringLiteral("site.general.notifyemail.sendparams"), false))
    seal(params, QStringLiteral("smtppassword"), CypherSettings().FieldPasswordKey, true);
  if (TXMLTag* accounts = doc.FindTag(QStringLiteral("site.smtp_config.accounts"), false)) {
    for (TXMLTag* account : accounts->FindTags(QStringLiteral("account"))) {
      const quint16 key = CypherSettings().FieldPasswordKey;
      const bool pwdStored = !account->ReadString(QStringLiteral("pwdcrypted")).isEmpty();
      const bool password = seal(account, QStringLiteral("password"), key, pwdStored);
      const bool secret = seal(account, QStringLiteral("clientsecret"), key, pwdStored);
      if (password || secret) account->WriteString(QStringLiteral("pwdcrypted"), QStringLiteral("1"));
      if (seal(account, QStringLiteral("refreshtoken"), key,
               !account->ReadString(QStringLiteral("refreshtokencrypted")).isEmpty()))
        account->WriteString(QStringLiteral("refreshtokencrypted"), QStringLiteral("1"));
    }
  }
}

bool WriteStamp(const QString& file, const QList<QByteArray>& digests) {
  QSaveFile f(file);
  const QByteArray bytes = digests.join('\n');
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// True when a path below root passes through a symbolic link (root itself not counted).
bool PassesLink(const QString& root, const QString& path) {
  QString p = QDir::cleanPath(path);
  const QString r = QDir::cleanPath(root);
  while (p.size() > r.size() && p.startsWith(r)) {
    if (QFileInfo(p).isSymLink()) return true;
    p = QFileInfo(p).path();
  }
  return false;
}

// True when the object element of a paragraph exists and is switched on.
bool FieldUsed(const TXMLTag* bv, const QString& field) { return TZvTopicItems::BrickVal_GetFieldUsed(bv, field, false); }

// The colour a ribbon without its own gets: the last one of the site's list.
QString DefaultRibbonColor(const TZvSite& site) {
  const QString colors = site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("ribbon.colors"), QString());
  return colors.isEmpty() ? QStringLiteral("#AFEE5B") : colors.right(7);
}

// Copies a file over another through a temporary file, so that a failed copy leaves the
// target as it was. Raises EDVFileError naming the file.
void CopyOver(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    throw EDVFileError(QStringLiteral("%1: %2").arg(in.errorString(), QDir::toNativeSeparators(source)));
  QDir().mkpath(QFileInfo(target).absolutePath());
  // The copy is never readable by more people than the file it copies or replaces (a copy of
  // the site file holds its passwords).
  QFileDevice::Permissions mode = in.permissions();
  if (QFileInfo::exists(target)) mode &= QFile::permissions(target);
  QSaveFile out(target);
  const QByteArray bytes = in.readAll();
  const bool opened = out.open(QIODevice::WriteOnly);
  if (opened) out.setPermissions(mode);
  if (!opened || out.write(bytes) != bytes.size() || !out.commit())
    throw EDVFileError(QStringLiteral("%1: %2").arg(out.errorString(), QDir::toNativeSeparators(target)));
  // The copy keeps the time of the kept state.
  QFile f(target);
  if (f.open(QIODevice::ReadWrite))
    f.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

// Collects the media references of one paragraph, an item or a topic while the garbage
// collection walks the site.
class TMediaCollector {
public:
  TMediaCollector(TZvSite& site, QSet<QString>& used) : FSite(site), FUsed(used) {
    TXMLTag* langs = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages"), true);
    for (const TXMLTag* lang : langs->Children()) FSuffixes.append(QLatin1Char('-') + lang->Name());
  }

  const QStringList& Suffixes() const { return FSuffixes; }

  // The references in a text and in its per-language values. A language without its own
  // value falls back to the text itself, which is not read a second time.
  void Refs(TXMLTag* tag, const QString& path) {
    if (!tag) return;
    // The texts are searched in their stored form, without a copy of each.
    if (const TXMLTag* t = tag->FindTag(path)) CollectStoredMediaRefs(t->AsString(), FUsed);
    for (const QString& localised : LocalisedPaths(path))
      if (const TXMLTag* t = tag->FindTag(localised)) CollectStoredMediaRefs(t->AsString(), FUsed);
  }

  // A field that holds a media uid.
  void Uid(const TXMLTag* tag, const QString& path) {
    if (!tag) return;
    const QString v = tag->ReadString(path);
    if (!v.isEmpty()) FUsed.insert(v);
  }

  // The picture of an Open Graph element, in every language; "favicon" and "firstimg" name
  // no media item.
  void OpenGraph(TXMLTag* og) {
    if (!og) return;
    AddOgValue(og->ReadString(QStringLiteral("img")));
    for (const QString& suffix : FSuffixes)
      AddOgValue(FSite.ReadLocStringISO639Ext(suffix, og, QStringLiteral("img"), QString()));
  }

  void Topic(TXMLTag* topic);

  // What the walk changes in the document (elements added where missing, unused objects
  // removed, downloads offered, ribbon colours), in the order met: with a list, each change
  // waits there, so that the walk only reads and may run on several threads, each on its own
  // topics; the changes are then made in the topics' order.
  std::vector<std::function<void()>>* FChanges = nullptr;

private:
  template <class F> void Change(F&& change) {
    if (FChanges) FChanges->emplace_back(std::forward<F>(change));
    else change();
  }
  // The child at path, added when missing (the addition itself a change).
  TXMLTag* Child(TXMLTag* parent, const QString& path) {
    if (TXMLTag* found = parent->FindTag(path)) return found;
    if (!FChanges) return parent->FindTag(path, true);
    Change([parent, path] { parent->FindTag(path, true); });
    return nullptr;
  }

  // The path with each language's suffix, made once per path for the whole walk (a site
  // has a few such paths and many thousands of texts).
  const QStringList& LocalisedPaths(const QString& path) {
    auto it = FLocalisedPaths.find(path);
    if (it == FLocalisedPaths.end()) {
      QStringList paths;
      paths.reserve(FSuffixes.size());
      for (const QString& suffix : FSuffixes) paths.append(path + suffix);
      it = FLocalisedPaths.insert(path, paths);
    }
    return *it;
  }
  void AddOgValue(const QString& v) {
    if (v.isEmpty() || v == QLatin1String("favicon") || v == QLatin1String("firstimg")) return;
    FUsed.insert(v);
  }
  void Item(TXMLTag* item, bool catalogue);
  void BrickVal(TXMLTag* bv);

public:
  // The files of the downloads folder, looked up by name: exactly first, else without regard
  // to letter case. A file offered by a product is taken out of the list.
  class TDownloads {
  public:
    explicit TDownloads(QStringList& names) : FNames(names), FTaken(names.size(), false) {
      for (qsizetype i = 0; i < names.size(); ++i) {
        FExact[names.at(i)].append(i);
        FFolded[names.at(i).toCaseFolded()].append(i);
      }
    }
    // The place of a file not yet taken with that name; -1 when none.
    qsizetype Find(const QString& name) const {
      for (const auto* table : {&FExact, &FFolded}) {
        const auto it = table->constFind(table == &FExact ? name : name.toCaseFolded());
        if (it == table->cend()) continue;
        for (const qsizetype i : *it)
          if (!FTaken.at(i)) return i;
      }
      return -1;
    }
    void Take(qsizetype i) { FTaken[i] = true; }
    // Leaves in the list the files no product offers.
    void Finish() {
      QStringList left;
      for (qsizetype i = 0; i < FNames.size(); ++i)
        if (!FTaken.at(i)) left.append(FNames.at(i));
      FNames = left;
    }

  private:
    QStringList& FNames;
    QList<bool> FTaken;
    QHash<QString, QList<qsizetype>> FExact, FFolded;
  };
  TDownloads* FDownloads = nullptr;

private:
  TZvSite& FSite;
  QSet<QString>& FUsed;
  QStringList FSuffixes;
  QHash<QString, QStringList> FLocalisedPaths;
};

void TMediaCollector::Topic(TXMLTag* topic) {
  const QString type = topic->GetAttr(QStringLiteral("type"));
  if (type == QLatin1String("megamenu")) {
    Uid(topic, QStringLiteral("megamenu.intro.picuid"));
    return;
  }
  if (type == QLatin1String("external")) return;
  TXMLTag* general = topic->FindTag(QStringLiteral("general"));
  Refs(general, QStringLiteral("title"));
  Refs(general, QStringLiteral("summary"));
  static const QStringList withDescription{QStringLiteral("catalogue"), QStringLiteral("album"),
                                           QStringLiteral("group"), QStringLiteral("calendar"),
                                           QStringLiteral("booking")};
  if (withDescription.contains(type)) Refs(general, QStringLiteral("description"));
  if (general) {
    OpenGraph(general->FindTag(QStringLiteral("meta.og")));
    Uid(general, QStringLiteral("meta.author.img.muid"));
  }
  TXMLTag* items = Child(topic, QStringLiteral("data.items"));
  if (!items) return;
  const TXMLTags all = items->Children();
  for (TXMLTag* item : all) Item(item, type == QLatin1String("catalogue"));
}

void TMediaCollector::Item(TXMLTag* item, bool catalogue) {
  TXMLTag* shopinfo = catalogue ? Child(item, QStringLiteral("shopinfo")) : nullptr;
  if (shopinfo) {
    Refs(shopinfo, QStringLiteral("summary"));
    if (shopinfo->FindTag(QStringLiteral("dlfile")))
      Change([shopinfo, downloads = FDownloads, &site = FSite] {
        const QString dst = shopinfo->ReadString(QStringLiteral("dlfile.dst"));
        const bool isFile = shopinfo->ReadString(QStringLiteral("ptype"), QStringLiteral("product")) ==
                            QLatin1String("file");
        // Site files written on Windows may name the file in another letter case: the file
        // offered is found without regard to case, the exact name first.
        const qsizetype idx = !dst.isEmpty() && downloads ? downloads->Find(dst) : -1;
        const bool exists =
            !dst.isEmpty() && (idx >= 0 || QFileInfo::exists(site.DirData() + QStringLiteral("_downloads/") + dst));
        if (exists && isFile) {
          if (idx >= 0) downloads->Take(idx);
        } else {
          shopinfo->DeleteTag(QStringLiteral("dlfile"));
        }
      });
  }
  if (TXMLTag* og = item->FindTag(QStringLiteral("itemmeta.og"))) OpenGraph(og);
  TXMLTag* brickvals = Child(item, QStringLiteral("brickvals"));
  if (!brickvals) return;
  const TXMLTags bvs = brickvals->FindTags(QStringLiteral("brickval"));
  for (TXMLTag* bv : bvs) BrickVal(bv);
}

// The object elements a paragraph may hold, as bits of what ObjectsOf finds among its own
// elements.
enum TBrickObject : unsigned {
  boDesign = 1u << 0,
  boVideo = 1u << 1,
  boAudio = 1u << 2,
  boPlanprice = 1u << 3,
  boKeyfigurebars = 1u << 4,
  boVcard = 1u << 5,
  boTimeline = 1u << 6,
  boRatings = 1u << 7,
  boTable = 1u << 8,
  boPicture = 1u << 9,
};

// Which object elements the paragraph holds, its elements named as FindTag matches them
// (ASCII letters folded): one pass over them instead of a search for each object, most
// of which a paragraph does not hold.
unsigned ObjectsOf(const TXMLTag* bv) {
  static const QLatin1StringView kNames[] = {
      QLatin1StringView("design"), QLatin1StringView("video"),         QLatin1StringView("audio"),
      QLatin1StringView("planprice"), QLatin1StringView("keyfigurebars"), QLatin1StringView("vcard"),
      QLatin1StringView("timeline"), QLatin1StringView("ratings"),     QLatin1StringView("table"),
      QLatin1StringView("picture")};
  unsigned found = 0;
  for (const TXMLTag* c : bv->Children()) {
    const QString& name = c->Name();
    for (size_t k = 0; k < std::size(kNames); ++k) {
      const QLatin1StringView n = kNames[k];
      if (name.size() != n.size()) continue;
      bool same = true;
      for (qsizetype i = 0; i < n.size() && same; ++i) {
        char16_t ch = name.at(i).unicode();
        if (ch >= 'A' && ch <= 'Z') ch = char16_t(ch + 32);
        same = ch == char16_t(uchar(n.at(i).toLatin1()));
      }
      if (same) found |= 1u << k;
    }
  }
  return found;
}

void TMediaCollector::BrickVal(TXMLTag* bv) {
  Refs(bv, QStringLiteral("title"));
  Refs(bv, QStringLiteral("text"));
  const unsigned objects = ObjectsOf(bv);
  // An object element the paragraph does not hold is neither used nor there to delete.
  const auto used = [&](unsigned bit, const QString& field) { return (objects & bit) && FieldUsed(bv, field); };
  if (objects & boDesign) {
    Uid(bv, QStringLiteral("design.bkg.muid"));
    Uid(bv, QStringLiteral("design.bkg.muid_mp4"));
  }

  if (used(boVideo, QStringLiteral("video"))) {
    for (const char* f : {"video.muid_poster", "video.muid_mp4", "video.muid_webm", "video.muid_ogv"})
      Uid(bv, QString::fromLatin1(f));
  } else if (objects & boVideo) {
    Change([bv] { bv->DeleteTag(QStringLiteral("video")); });
  }
  if (used(boAudio, QStringLiteral("audio"))) {
    Uid(bv, QStringLiteral("audio.muid_mp3"));
    Uid(bv, QStringLiteral("audio.muid_ogg"));
  } else if (objects & boAudio) {
    Change([bv] { bv->DeleteTag(QStringLiteral("audio")); });
  }
  if (used(boPlanprice, QStringLiteral("planprice")))
    if (TXMLTag* list = bv->FindTag(QStringLiteral("planprice.planprices")))
      for (TXMLTag* p : list->FindTags(QStringLiteral("planprice"))) Refs(p, QStringLiteral("link"));
  if (used(boKeyfigurebars, QStringLiteral("keyfigurebars"))) {
    TXMLTag* kfb = bv->FindTag(QStringLiteral("keyfigurebars"));
    if (kfb->ReadString(QStringLiteral("design"), QStringLiteral("horseshoe")) == QLatin1String("icon"))
      if (TXMLTag* list = kfb->FindTag(QStringLiteral("keyfigures")))
        for (TXMLTag* kf : list->FindTags(QStringLiteral("keyfigure"))) {
          const QString icon = kf->ReadString(QStringLiteral("icon"));
          if (!icon.isEmpty() && !icon.startsWith(QLatin1String("fa fa-"))) FUsed.insert(icon);
        }
  }
  for (const char* kind : {"vcard", "timeline"}) {
    const QString k = QString::fromLatin1(kind);
    if (!used(k == QLatin1String("vcard") ? boVcard : boTimeline, k)) continue;
    if (TXMLTag* list = bv->FindTag(k + QLatin1Char('.') + k + QLatin1Char('s')))
      for (TXMLTag* e : list->FindTags(k)) {
        Uid(e, QStringLiteral("img.muid"));
        Refs(e, QStringLiteral("link"));
      }
  }
  if (used(boRatings, QStringLiteral("ratings")))
    if (TXMLTag* list = bv->FindTag(QStringLiteral("ratings.ratings")))
      for (TXMLTag* r : list->FindTags(QStringLiteral("rating"))) Uid(r, QStringLiteral("img.muid"));
  if (used(boTable, QStringLiteral("table"))) {
    TXMLTag* table = bv->FindTag(QStringLiteral("table"));
    if (TXMLTag* cells = table->FindTag(QStringLiteral("cells"))) {
      const int cols = table->ReadInteger(QStringLiteral("cols"), 0);
      const int rows = table->ReadInteger(QStringLiteral("rows"), 0);
      // The cell keys the page renderer reads: "c" + row + "r" + column.
      for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) Refs(cells, QStringLiteral("c%1r%2").arg(r).arg(c));
      Refs(table, QStringLiteral("caption"));
      Refs(table, QStringLiteral("legend"));
    }
  }
  if (used(boPicture, QStringLiteral("picture"))) {
    if (TXMLTag* piclist = bv->FindTag(QStringLiteral("picture.piclist"))) {
      for (TXMLTag* pic : piclist->FindTags(QStringLiteral("pic"))) {
        Uid(pic, QStringLiteral("muid"));
        for (const QString& suffix : FSuffixes) {
          const QString v = FSite.ReadLocStringISO639Ext(suffix, pic, QStringLiteral("muid"), QString());
          if (!v.isEmpty()) FUsed.insert(v);
        }
        Refs(pic, QStringLiteral("link"));
      }
      if (!FSite.ReadLocString(bv, QStringLiteral("picture.ribbon_text"), QString()).isEmpty()) {
        const QString color = bv->ReadString(QStringLiteral("picture.ribbon_color"));
        Change([&site = FSite, color] { site.AddRibbonColor(color.isEmpty() ? DefaultRibbonColor(site) : color); });
      }
    }
  } else if (objects & boPicture) {
    Change([bv] { bv->DeleteTag(QStringLiteral("picture")); });
  }
  if (objects & boPicture) Uid(bv, QStringLiteral("picture.badge_muid"));
}

} // namespace

// --- free helpers ---

namespace {

template <class Add> void ScanMediaRefs(QStringView text, Add add) {
  // A prepared search: the texts of a site are many and long, the marker rare.
  static constexpr QStringView kMarker = u"MEDIA_UID_";
  static const QStringMatcher marker(kMarker);
  qsizetype pos = marker.indexIn(text);
  while (pos >= 0) {
    if (pos == 0) return;
    const QChar quote = text.at(pos - 1);
    const qsizetype start = pos + kMarker.size();
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
      const qsizetype end = text.indexOf(quote, start);
      if (end < 0) return;
      if (end > start) add(text.mid(start, end - start));
      pos = marker.indexIn(text, end + 1);
    } else {
      pos = marker.indexIn(text, start);
    }
  }
}

} // namespace

void CollectMediaRefs(const QString& text, QStringList& uids) {
  ScanMediaRefs(text, [&](QStringView uid) { uids.append(uid.toString()); });
}

void CollectMediaRefs(const QString& text, QSet<QString>& uids) {
  ScanMediaRefs(text, [&](QStringView uid) { uids.insert(uid.toString()); });
}

void CollectStoredMediaRefs(const QString& stored, QSet<QString>& uids) {
  // Line breaks stored as marks neither make nor break a reference or its quotes: only the
  // uids themselves are given their line breaks back.
  static const QString kCRLFMark = QStringLiteral("{CRLF}");
  ScanMediaRefs(stored, [&](QStringView uid) {
    QString v = uid.toString();
    if (v.contains(kCRLFMark)) v.replace(kCRLFMark, QStringLiteral("\r\n"));
    uids.insert(v);
  });
}

// --- the facet ---

TZvSite& TZvSiteSave::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSave::Site() const { return static_cast<const TZvSite&>(*this); }

void TZvSiteSave::ResetRibbonColors() {
  if (TXMLTag* general = Site().SettingsArea(QStringLiteral("site.general")))
    general->WriteString(QStringLiteral("ribbon.colors"), QString());
}

void TZvSiteSave::AddRibbonColor(const QString& color) {
  TXMLTag* general = Site().SettingsArea(QStringLiteral("site.general"));
  if (!general || color.size() <= 6) return;
  const QString list = general->ReadString(QStringLiteral("ribbon.colors"));
  if (list.contains(color)) return;
  general->WriteString(QStringLiteral("ribbon.colors"), list.isEmpty() ? color : list + QLatin1Char(';') + color);
  Site().SetModified(true);
}

namespace {

constexpr char16_t kZeroWidthSpace = 0x200B;

// One past the end of the tag or comment that starts at i (quoted attribute values are
// skipped); the text's end when it is not closed.
qsizetype TagEnd(QStringView s, qsizetype i) {
  if (s.mid(i).startsWith(u"<!--")) {
    const qsizetype end = s.indexOf(u"-->", i + 4);
    return end < 0 ? s.size() : end + 3;
  }
  QChar quote;
  for (++i; i < s.size(); ++i) {
    const QChar c = s[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      return i + 1;
    }
  }
  return s.size();
}

// The element name of an opening or closing tag.
QStringView TagName(QStringView tag) {
  qsizetype i = tag.startsWith(u"</") ? 2 : 1;
  const qsizetype from = i;
  while (i < tag.size() && (tag[i].isLetterOrNumber() || tag[i] == u'-' || tag[i] == u':')) ++i;
  return tag.mid(from, i - from);
}

bool IsOpeningTag(QStringView tag) { return tag.size() > 2 && tag[1].isLetter() && !tag.endsWith(u"/>"); }

// Whether the opening tag names a class attribute (with or without a value).
bool HasClassAttribute(QStringView tag) {
  const qsizetype n = tag.size();
  qsizetype i = 1 + TagName(tag).size();
  while (i < n) {
    while (i < n && (tag[i].isSpace() || tag[i] == u'/')) ++i;
    if (i >= n || tag[i] == u'>') break;
    const qsizetype from = i;
    while (i < n && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'>' && tag[i] != u'/') ++i;
    if (tag.mid(from, i - from).compare(u"class", Qt::CaseInsensitive) == 0) return true;
    while (i < n && tag[i].isSpace()) ++i;
    if (i >= n || tag[i] != u'=') continue;
    ++i;
    while (i < n && tag[i].isSpace()) ++i;
    if (i < n && (tag[i] == u'"' || tag[i] == u'\'')) {
      i = tag.indexOf(tag[i], i + 1);
      if (i < 0) break;
      ++i;
    } else {
      while (i < n && !tag[i].isSpace() && tag[i] != u'>') ++i;
    }
  }
  return false;
}

// The text without its zero-width spaces, but for a text that is the only content of an
// element with a class attribute.
QString StripStrayZeroWidthSpaces(const QString& text) {
  const QStringView s(text);
  QString out;
  out.reserve(text.size());
  QStringView previousTag; // the tag right before the text run met
  qsizetype i = 0;
  while (i < s.size()) {
    if (s[i] == u'<') {
      const qsizetype end = TagEnd(s, i);
      previousTag = s.mid(i, end - i);
      out.append(previousTag);
      i = end;
      continue;
    }
    qsizetype end = s.indexOf(u'<', i);
    if (end < 0) end = s.size();
    const QStringView run = s.mid(i, end - i);
    bool keep = !run.contains(QChar(kZeroWidthSpace));
    if (!keep && IsOpeningTag(previousTag) && HasClassAttribute(previousTag) && s.mid(end).startsWith(u"</")) {
      const QStringView next = s.mid(end, TagEnd(s, end) - end);
      keep = TagName(next).compare(TagName(previousTag), Qt::CaseInsensitive) == 0;
    }
    if (keep) {
      out.append(run);
    } else {
      for (const QChar c : run)
        if (c != QChar(kZeroWidthSpace)) out.append(c);
    }
    previousTag = {};
    i = end;
  }
  return out;
}

const QRegularExpression& EmptyFormatElement() {
  static const QRegularExpression re(
      QStringLiteral("<(b|strong|i|em|u|s|strike|sub|sup|span|font|small|big|mark|code|q|ins|del)></\\1>"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// The paragraph texts of the site, in every language, lose what the page editor once left
// in them: texts stored before the editor cleaned what it sends back, and never edited since.
void CleanStoredTexts(TZvSite& site) {
  TXMLParser* doc = site.XMLData();
  TXMLTag* topics = doc->FindTag(QStringLiteral("site.topics"));
  if (!topics) return;
  QStringList paths{QStringLiteral("text")};
  if (TXMLTag* langs = doc->FindTag(QStringLiteral("site.multilingual.languages")))
    for (const TXMLTag* lang : langs->Children()) paths.append(QStringLiteral("text-") + lang->Name());
  for (TXMLTag* topic : topics->FindTags(QStringLiteral("topic"))) {
    TXMLTag* items = topic->FindTag(QStringLiteral("data.items"));
    if (!items) continue;
    for (TXMLTag* item : items->Children()) {
      TXMLTag* brickvals = item->FindTag(QStringLiteral("brickvals"));
      if (!brickvals) continue;
      for (TXMLTag* bv : brickvals->FindTags(QStringLiteral("brickval")))
        for (const QString& path : paths)
          if (TXMLTag* t = bv->FindTag(path)) {
            // Only ever shorter when something was removed.
            const QString clean = CleanEditorLeftovers(t->AsString());
            if (clean.size() != t->AsString().size()) t->SetAsString(clean);
          }
    }
  }
}

} // namespace

QString CleanEditorLeftovers(const QString& text) {
  const bool zeroWidth = text.contains(QChar(kZeroWidthSpace));
  if (!zeroWidth && !(text.contains(u"></") && EmptyFormatElement().match(text).hasMatch())) return text;
  QString out = zeroWidth ? StripStrayZeroWidthSpaces(text) : text;
  // An element emptied may leave its parent empty: "<b><i></i></b>".
  for (;;) {
    const qsizetype before = out.size();
    out.replace(EmptyFormatElement(), QString());
    if (out.size() == before) break;
  }
  return out;
}

bool TZvSiteSave::Save(bool bOnlySaveXML) {
  TZvSite& site = Site();
  if (!site.XMLData()) return false;
  if (site.MediaLib() && site.MediaLib()->Modified()) {
    // The pictures changed: the optimisation advice looks at them again.
    site.XMLData()->WriteDateTime(QStringLiteral("site.general.lastimgoptimdate"), TXMLTag::NullDateTime());
    site.SetModified(true);
  }
  site.XMLData()->WriteDateTime(QStringLiteral("site.general.lastmodificationdate"), QDateTime::currentDateTime());
  const bool full = !bOnlySaveXML && site.FDataRead;

  // Every step leaves a consistent site when the program is stopped between two of them:
  // the documents beside the site file go first (a new one next to the former site file
  // only holds more than that file uses), then the site file itself, whose new content
  // makes the undo snapshots out of date (see GCRestoreSnapshots), then the snapshots go.
  if (full) {
    try {
      if (site.NewTheme() && site.NewTheme()->Modified()) site.NewTheme()->SaveToThemeFolder();
      if (site.MediaLib() && site.MediaLib()->Modified()) site.MediaLib()->Save();
      if (site.FSiteFieldModified) site.SaveSiteFields();
      if (site.FContactsModified) site.SaveContacts();
      if (site.FUsersModified) site.SaveUSers();
    } catch (const EDVFileError& e) {
      // A document beside the site file failed: the site file stays as it was, the site
      // stays modified, the snapshots stay and nothing is collected.
      const QString message = ZvTr("The site could not be saved completely: %1").arg(e.Message());
      AppServices().Log(message);
      AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
      return false;
    }
  }

  // UTF-8 with a byte-order mark, streamed into the file while it is generated. The site file
  // holds the host's, the mail accounts' and the notification's passwords: it is readable by
  // its owner only, set on the new file before it replaces the old one (a file system without
  // modes keeps its own).
  CleanStoredTexts(site);
  SealSiteFilePasswords(*site.XMLData());
  QSaveFile file(site.SiteFileName());
  const bool opened = file.open(QIODevice::WriteOnly);
  if (opened) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!opened || file.write("\xEF\xBB\xBF", 3) != 3 || !site.XMLData()->GenerateUtf8(&file) || !file.commit()) {
    const QString message = ZvTr("The site could not be saved to \"%1\": %2")
                                .arg(QDir::toNativeSeparators(site.SiteFileName()), file.errorString());
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  // The site file holds the last publication's outcome now.
  DiscardPublicationRecord(site);
  if (!full) {
    // The snapshots stay: they belong to the file just written as well. (A stop before this
    // line discards them at the next opening, with the protected files in their new state
    // beside the new site file.)
    const QString stamp = GCSnapshotDir() + kStamp;
    if (QFileInfo(stamp).isFile()) {
      QList<QByteArray> digests = ReadStamp(stamp);
      digests.append(FileDigest(site.SiteFileName()));
      WriteStamp(stamp, digests);
    }
    return true;
  }

  QFile::remove(site.DirData() + QStringLiteral("favicon-old.ico"));
  GCClearSnapshots();
  GarbageCollect();
  site.SetModified(false);

  if (site.IsGitEnabled()) {
    QStringList lines;
    const bool ok = GitCommitAll(site.DirRoot(), &lines);
    GitOutputToSink(lines);
    if (!ok) {
      const QString message = ZvTr("The changes of the site were saved but could not be recorded in its version history:") +
                              QStringLiteral("\n") + lines.join(QLatin1Char('\n'));
      AppServices().MessageBox(message, TZvMsgKind::Warning, mbOK, mbOK);
    }
  }
  return true;
}

namespace {

struct TCartFilesHold {
  int Depth = 0;
  QStringList Pending; // "_zvsc/*.*" patterns, in the order noted
};

TCartFilesHold& CartFilesHold() {
  static TCartFilesHold hold;
  return hold;
}

} // namespace

void TZvSiteSave::CartFilesDirty() {
  if (SiteHost().Publishing()) return;
  // While a hold is open the folder is only noted (uzvCartFilesHold.h).
  const QString pattern = Site().DirOutput() + QStringLiteral("_zvsc/*.*");
  TCartFilesHold& hold = CartFilesHold();
  if (hold.Depth > 0) {
    if (!hold.Pending.contains(pattern)) hold.Pending.append(pattern);
    return;
  }
  DeleteFiles(pattern, true);
}

void HoldCartFilesDirty() { ++CartFilesHold().Depth; }

void ReleaseCartFilesDirty() {
  TCartFilesHold& hold = CartFilesHold();
  if (hold.Depth == 0 || --hold.Depth > 0) return;
  const QStringList pending = std::exchange(hold.Pending, {});
  for (const QString& pattern : pending) DeleteFiles(pattern, true);
}

bool IsCartFilesDirtyHeld() { return CartFilesHold().Depth > 0; }

QString TZvSiteSave::GCSnapshotDir() const { return Site().DirData() + QStringLiteral("_temp/gc_snapfiles/"); }

void TZvSiteSave::GCSnapshotFile(const QString& filename) {
  const QString root = Site().DirRoot();
  const QString path = QDir::cleanPath(QDir::fromNativeSeparators(filename));
  // Only files of the site folder (letter case counts on this system: a folder whose name
  // differs in case is another folder).
  if (!path.startsWith(root) || path.size() <= root.size()) return;
  const QString entry = path.mid(root.size()).replace(QLatin1Char('/'), kSep);
  const QString dir = GCSnapshotDir();
  if (QFileInfo(QDir::cleanPath(dir)).isSymLink()) QFile::remove(QDir::cleanPath(dir));
  QDir().mkpath(dir);
  // The stamp goes first: snapshots always know which site file they belong to.
  if (!QFileInfo::exists(dir + kStamp) && !WriteStamp(dir + kStamp, {FileDigest(Site().SiteFileName())}))
    AppServices().Log(QStringLiteral("Cannot write %1").arg(dir + kStamp));
  if (QFileInfo::exists(dir + entry) || QFileInfo::exists(dir + kTodel + entry)) return;
  if (QFileInfo(path).isFile() && !PassesLink(root, path)) {
    // Through a temporary file: a snapshot is never left half written.
    CopyOver(path, dir + entry);
  } else if (!QFileInfo::exists(path) && !SaveTextFileAnsi(dir + kTodel + entry, QStringLiteral("file to delete"))) {
    AppServices().Log(QStringLiteral("Cannot write %1").arg(dir + kTodel + entry));
  }
}

void TZvSiteSave::GCRestoreSnapshots() {
  const QString dir = GCSnapshotDir();
  const QFileInfo dirInfo(QDir::cleanPath(dir));
  if (dirInfo.isSymLink()) {
    // Never followed: only the link goes.
    AppServices().Log(QStringLiteral("Undo snapshot folder is a link, ignored: %1").arg(dirInfo.filePath()));
    QFile::remove(dirInfo.filePath());
    return;
  }
  if (!dirInfo.isDir()) {
    GCClearSnapshots();  // what a stop while discarding them left
    return;
  }
  const QString root = Site().DirRoot();
  if (QFileInfo::exists(dir + kStamp) && !ReadStamp(dir + kStamp).contains(FileDigest(Site().SiteFileName()))) {
    // The site was saved after the snapshots were taken (the program stopped before it
    // could discard them): the files they protect belong to the saved site.
    AppServices().Log(QStringLiteral("Undo snapshots older than the saved site discarded"));
    GCClearSnapshots();
    return;
  }
  const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& f : entries) {
    if (f == kStamp) continue;
    QString rel = f;
    const qsizetype todel = rel.indexOf(kTodel);
    if (todel >= 0) rel.remove(todel, kTodel.size());
    rel.replace(kSep, QStringLiteral("/"));
    const QString target = QDir::cleanPath(root + rel);
    // An entry never reaches outside the site folder, and links are never followed.
    if (!target.startsWith(root) || (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink()) ||
        QFileInfo(dir + f).isSymLink() || PassesLink(root, QFileInfo(target).path())) {
      AppServices().Log(QStringLiteral("Undo snapshot ignored: %1").arg(f));
    } else if (f.startsWith(kTodel)) {
      QFile::remove(target);
    } else {
      // A link in the place of the file is replaced, not written through.
      if (QFileInfo(target).isSymLink()) QFile::remove(target);
      CopyOver(dir + f, target);
    }
    QFile::remove(dir + f);
  }
  GCClearSnapshots();
}

void TZvSiteSave::GCClearSnapshots() {
  const QString dir = QDir::cleanPath(GCSnapshotDir());
  const QString discarded = dir + QStringLiteral(".discarded");
  if (QFileInfo(discarded).isSymLink()) QFile::remove(discarded);
  else if (QFileInfo(discarded).isDir()) DeleteFolderTree(discarded);
  if (QFileInfo(dir).isSymLink()) {
    QFile::remove(dir);
  } else if (QFileInfo(dir).isDir()) {
    // The folder leaves its place in one step, so that a stop while its files are deleted
    // never leaves some snapshots without their stamp.
    if (QDir().rename(dir, discarded)) DeleteFolderTree(discarded);
    else DeleteFolderTree(dir);
  }
}

void TZvSiteSave::CollectGarbage(QSet<QString>& usedMedia, QStringList& downloads) {
  TZvSite& site = Site();
  TXMLParser* doc = site.XMLData();
  ResetRibbonColors();
  if (site.ReadStrSetting(QStringLiteral("site.shopcart.order"), QStringLiteral("logo_filename"), QString()).isEmpty())
    DeleteFiles(site.DirData() + QStringLiteral("_shopcart/logo.*"), false);

  TMediaCollector collect(site, usedMedia);
  TMediaCollector::TDownloads offered(downloads);
  collect.FDownloads = &offered;

  // The topics in list order: a large site's on several threads, each part gathering the
  // media it meets and the changes to make, which are then made in the topics' order.
  if (site.TopicList()) {
    const QList<TZvTopic*>& topics = site.TopicList()->Topics();
    std::vector<QSet<QString>> used(PartsFor(size_t(topics.size()), kSiteTopicsPerPart));
    std::vector<std::vector<std::function<void()>>> changes(used.size());
    ReadSiteInParts(size_t(topics.size()), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t part) {
      TMediaCollector reader(site, used[part]);
      reader.FChanges = &changes[part];
      reader.FDownloads = &offered;
      for (size_t i = from; i < to; ++i) reader.Topic(topics[qsizetype(i)]->XMLData());
    });
    for (size_t part = 0; part < used.size(); ++part) {
      usedMedia.unite(used[part]);
      for (const auto& change : changes[part]) change();
    }
  } else {
    TXMLTags topics = doc->FindTag(QStringLiteral("site.topics"), true)->FindTags(QStringLiteral("topic"));
    std::stable_sort(topics.begin(), topics.end(), [](const TXMLTag* a, const TXMLTag* b) {
      return a->ReadInteger(QStringLiteral("general.index"), 0) < b->ReadInteger(QStringLiteral("general.index"), 0);
    });
    for (TXMLTag* topic : topics) collect.Topic(topic);
  }

  TXMLTag* tos = doc->FindTag(QStringLiteral("site.tos"), true);
  collect.Refs(tos, QStringLiteral("title"));
  collect.Refs(tos, QStringLiteral("text"));
  for (int i = 1; i <= 6; ++i)
    collect.Refs(doc->FindTag(QStringLiteral("site.themedata.footer_fat.sections.section%1").arg(i), true),
                 QStringLiteral("text"));
  for (int i = 1; i <= 3; ++i)
    collect.Refs(doc->FindTag(QStringLiteral("site.themedata.footer_small.sections.section%1").arg(i), true),
                 QStringLiteral("text"));
  TXMLTag* customlinks = doc->FindTag(QStringLiteral("site.themedata.sharebox.customlinks"), true);
  for (TXMLTag* link : customlinks->FindTags(QStringLiteral("customlink"))) collect.Uid(link, QStringLiteral("img"));
  TXMLTag* siteTag = doc->FindTag(QStringLiteral("site"), true);
  collect.Uid(siteTag, QStringLiteral("favicon_muid"));
  collect.Uid(siteTag, QStringLiteral("faviconex_muid"));
  const QString popup =
      site.ReadStrSetting(QStringLiteral("site.iserv"), QStringLiteral("mailinglist.popup.img.muid"), QString());
  if (!popup.isEmpty()) usedMedia.insert(popup);
  offered.Finish();
}

void TZvSiteSave::GarbageCollect() {
  TZvSite& site = Site();
  if (!site.XMLData()) return;
  const QString downloadsDir = site.DirData() + QStringLiteral("_downloads/");
  QStringList downloads;
  if (QFileInfo(downloadsDir).isDir()) ListFiles(downloadsDir + QStringLiteral("*"), &downloads, 0, true, false, false);
  // The media in use, gathered in one walk over the site into a set, so that the media
  // library looks each of its items up once.
  QSet<QString> usedMedia;
  // Deletions only after a complete collection: a partial list would remove what is in use.
  CollectGarbage(usedMedia, downloads);

  if (site.MediaLib()) site.MediaLib()->GarbageCollect(usedMedia);
  if (site.FSiteFieldScripts) site.FSiteFieldScripts->GarbageCollect();
  for (const QString& name : downloads) QFile::remove(downloadsDir + name);
  if (site.NewTheme()) site.NewTheme()->DeleteUnusedCustomWebFonts();
}
