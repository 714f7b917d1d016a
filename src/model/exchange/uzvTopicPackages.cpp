/*
 * Writes topics and groups of topics to ZIP packages and builds new topics from such packages. An
 * export lays its files out in a work folder, zips the folder and removes it. An import unpacks
 * into the paragraph work folder and builds one topic from it or, for a group, moves the files to
 * a folder of the nesting level and imports the inner packages by recursion. Item files belong to
 * items by their number alone, so export and import have to agree on names and order.
 */
#include "uzvTopicPackages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVZipUnzip.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

QString Num6(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// The first item's file has no number: index 0 gives "item-meta.xml", index 1
// "item-meta000001.xml".
QString ItemFile(const char* stem, int i) {
  return QString::fromLatin1(stem) + (i == 0 ? QString() : Num6(i)) + QStringLiteral(".xml");
}

// A file that cannot be opened gives the same empty text as an empty file; callers treat both as
// nothing to read.
QString ReadUtf8(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QByteArray data = f.readAll();
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  return QString::fromUtf8(data);
}

QString XmlOf(const TXMLTag* tag) {
  QString text;
  if (tag) tag->GenerateXML(text);
  return text;
}

// Whether an item's meta element holds anything once empty meta elements and the shop block
// are taken out.
bool ItemMetaHasContent(const QString& text) {
  QString t = text;
  t.remove(QStringLiteral("<itemmeta/>"));
  t.remove(QStringLiteral("<itemmeta></itemmeta>"));
  const qsizetype a = t.indexOf(QStringLiteral("<shopinfo"));
  if (a >= 0) {
    const qsizetype b = t.indexOf(QStringLiteral("</shopinfo>"), a);
    t.remove(a, b < 0 ? t.size() - a : b + 11 - a);
  }
  // The empty shell "<itemmeta></itemmeta>" has 21 characters and stays behind when only a shop
  // block was cut out of it, so a length of up to 25 counts as empty.
  return t.size() > 25;
}

const char* const kCleanupCodes[] = {"en", "fr", "ru", "fi", "da", "sv",
                                     "no", "nl", "it", "de", "pt", "es"};

// A value stored for this site's main language as a sub-language of the exporting site
// becomes the main value; variants of languages this site does not have are dropped.
void CleanLanguages(TXMLTag* tag, const QStringList& keys, const QString& lang,
                    const QString& langSet) {
  // With lang "fr" and langSet ";fr;de;", a filled "title-fr" moves into "title" and is deleted,
  // "title-de" stays and "title-en" goes. Codes outside kCleanupCodes are left as they are.
  if (!tag) return;
  for (const QString& key : keys) {
    if (TXMLTag* own = tag->FindTag(key + u'-' + lang)) {
      const QString value = own->AsString();
      // An empty variant must not wipe the main value; it is only deleted.
      if (!value.isEmpty()) tag->FindTag(key, true)->SetAsString(value);
      tag->DeleteTag(key + u'-' + lang);
    }
    for (const char* code : kCleanupCodes) {
      const QString c = QString::fromLatin1(code);
      if (!langSet.contains(u';' + c + u';')) tag->DeleteTag(key + u'-' + c);
    }
  }
}

// A missing or empty file leaves the tag untouched. Callers set the tag's name again afterwards,
// since the parsed text brings its own root element.
void FillFromFile(TXMLTag* tag, const QString& fileName) {
  const QString text = ReadUtf8(fileName);
  if (tag && !text.isEmpty()) tag->ParseXML(text);
}

}  // namespace

// The cast is valid only while this object is the base part of a TZvSite; a free-standing instance
// would be undefined behaviour.
TZvSite& TZvTopicPackages::Site() { return static_cast<TZvSite&>(*this); }
// One folder serves every nesting level, which is why a group moves its files away before its
// members are unpacked.
QString TZvTopicPackages::ParagWorkDir() {
  return Site().DirData() + QStringLiteral("_temp/zarvoparag/");
}
// Depth 0 gives "zarvogroup/", depth 1 "zarvogroup2/".
QString TZvTopicPackages::GroupWorkDir(int depth) {
  // A group nested in a group unpacks beside the outer one, never over it.
  return Site().DirData() + QStringLiteral("_temp/zarvogroup") +
         (depth > 0 ? QString::number(depth + 1) : QString()) + QLatin1Char('/');
}

// Reads the number between "tt-group(" (9 characters) and the next bracket: "tt-group(3)" gives 3,
// "tt-group(1)" and "tt-group(x)" give -1. Without the mark, the closing bracket or anything
// between them the result is 0.
int TZvTopicPackages::GetGroupedTopicsInZvt(const QString& AZvtFilename) {
  const QString comment = GetZipComment(AZvtFilename);
  const qsizetype a = comment.indexOf(QStringLiteral("tt-group("));
  if (a < 0) return 0;
  const qsizetype start = a + 9;
  const qsizetype b = comment.indexOf(u')', start);
  const QString inner = b < 0 ? QString() : comment.mid(start, b - start);
  if (inner.isEmpty()) return 0;
  bool ok = false;
  const int n = inner.toInt(&ok);
  return ok && n >= 2 ? n : -1;
}

bool TZvTopicPackages::Export_Topic(TZvTopic* ATopic, const QString& AFilename) {
  if (!ATopic || !ATopic->XMLData()) return false;
  const QString w = ParagWorkDir();
  // Everything in the folder ends up in the archive, so leftovers of an earlier run have to go
  // first.
  if (QFileInfo::exists(w)) DeleteFolderTree(w);
  if (!QDir().mkpath(w)) return false;
  // Removes the folder on every way out, the early failures included.
  struct WorkCleanup {
    QString dir;
    ~WorkCleanup() { DeleteFolderTree(dir); }
  } cleanup{w};

  const QString type = ATopic->GetType();
  const bool catalogue = type == QLatin1String("catalogue");
  const bool album = type == QLatin1String("album");
  const TXMLTags items = ATopic->Item_GetAllItems();
  for (int i = 0; i < items.size(); ++i) {
    TXMLTag* item = items[i];
    // Written for each item, even one without a shop block, because the import takes the number of
    // these files as the number of items.
    if (catalogue &&
        !SaveTextFileUTF8(w + ItemFile("item-shopinfo", i), XmlOf(item->FindTag(QStringLiteral("shopinfo"))), true))
      return false;
    if (catalogue || album) {
      const QString meta = XmlOf(item->FindTag(QStringLiteral("itemmeta")));
      if (ItemMetaHasContent(meta) && !SaveTextFileUTF8(w + ItemFile("item-meta", i), meta, true))
        return false;
    }
    for (TXMLTag* bv : ATopic->Item_GetBrickVals(item, ZvBrickPosAll))
      if (!ATopic->BrickVal_Export(bv, QString())) return false;
  }

  const QString filename = AFilename.isEmpty()
                               ? Site().DirData() + QStringLiteral("_temp/topic.zvt")
                               : QDir::fromNativeSeparators(AFilename);
  // The cut is made in the generated text, so the topic itself keeps its items. The package holds
  // one empty item in their place, which the import fills first before it adds others; the 8 is
  // the length of "</items>".
  QString text = XmlOf(ATopic->XMLData());
  const qsizetype a = text.indexOf(QStringLiteral("<items>"));
  const qsizetype b = a < 0 ? -1 : text.indexOf(QStringLiteral("</items>"), a);
  if (a >= 0 && b >= 0) text.replace(a, b + 8 - a, QStringLiteral("<items><item></item></items>"));
  // The name follows the package: "zvt-group.zvt" gives "topic-zvt-group.xml", the file the import
  // looks for first.
  const QString topicFile =
      w + QStringLiteral("topic-") + QFileInfo(filename).completeBaseName() + QStringLiteral(".xml");
  if (!SaveTextFileUTF8(topicFile, text, true)) return false;

  QDir().mkpath(QFileInfo(filename).absolutePath());
  // ZipFolder answers with an error text, so an empty answer means success.
  return ZipFolder(filename, w, QStringLiteral("*.*"), ZvVersionString()).isEmpty();
}

bool TZvTopicPackages::Export_Group(TZvTopic* ATopic, const QString& AFilename) {
  if (!ATopic) return false;
  // A folder apart from the paragraph work folder is needed here, because each Export_Topic call
  // below empties and deletes that one.
  const QString g = GroupWorkDir();
  if (QFileInfo::exists(g)) DeleteFolderTree(g);
  if (!QDir().mkpath(g)) return false;
  struct WorkCleanup {
    QString dir;
    ~WorkCleanup() { DeleteFolderTree(dir); }
  } cleanup{g};

  TZvSite* current = AppServices().CurrentSite();
  TZvTopicList* list = (current ? current : &Site())->TopicList();
  int k = 1;
  if (list) {
    // The group topic gets a fixed name; topics whose parent uid is the group's are numbered from
    // 1 in list order, and the import reads them back in that order.
    for (TZvTopic* t : *list) {
      if (t == ATopic && t->GetType() == QLatin1String("group")) {
        Export_Topic(t, g + QStringLiteral("zvt-group.zvt"));
      } else if (t->GetParentTopicUID() == ATopic->GetTopicUID()) {
        Export_Topic(t, g + QStringLiteral("zvt-topic-%1.zvt").arg(k));
        ++k;
      }
    }
  }
  const QString filename = AFilename.isEmpty()
                               ? Site().DirData() + QStringLiteral("_temp/group.zvt")
                               : QDir::fromNativeSeparators(AFilename);
  QDir().mkpath(QFileInfo(filename).absolutePath());
  // k is already the next free number: after two members it is 3 and the comment says
  // "tt-group(2)".
  const QString comment = ZvVersionString() + QStringLiteral(" tt-group(%1)").arg(k - 1);
  return ZipFolder(filename, g, QStringLiteral("*.*"), comment).isEmpty();
}

TZvTopic* TZvTopicPackages::Import_Topic(const QString& AFilename, int nMaxGroupedTopics) {
  TZvSite& site = Site();
  // The topics present beforehand are remembered, so that a refused package can be told from them
  // and taken out again.
  QSet<TZvTopic*> before;
  if (TZvTopicList* list = site.TopicList())
    for (TZvTopic* t : *list) before.insert(t);
  // Both the flag and the media list are shared by all levels of the recursion, so they are reset
  // here and not in ImportTopicAt. One warning then covers the whole package.
  FPackageTooDeep = false;
  site.FPackageMissingMedia.clear();
  TZvTopic* topic = ImportTopicAt(AFilename, nMaxGroupedTopics, 0);
  if (!FPackageTooDeep) {
    if (topic && !site.FPackageMissingMedia.isEmpty())
      AppServices().MessageBox(ZvTr("The topic was imported, but the package lacks these media files: %1")
                                   .arg(site.FPackageMissingMedia.join(QStringLiteral(", "))),
                               TZvMsgKind::Warning, mbOK, mbOK);
    return topic;
  }
  // A package nested too deeply is refused whole: what was imported from it goes again.
  if (TZvTopicList* list = site.TopicList()) {
    // Gathered first and removed afterwards, so the topic list is not changed while it is being
    // walked.
    QList<TZvTopic*> added;
    for (TZvTopic* t : *list)
      if (!before.contains(t)) added << t;
    for (TZvTopic* t : added) site.RemoveTopic(t);
  }
  const QString message = ZvTr("The package \"%1\" holds groups nested more than %2 levels deep and was not imported.")
                              .arg(QDir::toNativeSeparators(AFilename))
                              .arg(MaxGroupNesting);
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
  return nullptr;
}

// Imports one package file at the given nesting depth. A null result alone means that this package
// gave no topic; with FPackageTooDeep set as well, each outer level gives up too, and Import_Topic
// undoes what was added.
TZvTopic* TZvTopicPackages::ImportTopicAt(const QString& AFilename, int nMaxGroupedTopics, int depth) {
  TZvSite& site = Site();
  const QString filename = AFilename.isEmpty()
                               ? site.DirData() + QStringLiteral("_temp/topic.zvt")
                               : QDir::fromNativeSeparators(AFilename);
  // Asked before the new topic joins the site, otherwise an imported booking topic would count as
  // the one already there.
  const bool hadBooking = site.HasBooking();
  const QString lang = site.GetSiteISO639Code();
  // Each code stands between semicolons, so that CleanLanguages finds whole codes only. With main
  // language "fr" and listed codes "en" and "de" the set becomes ";fr;en;de;".
  QString langSet = u';' + lang + u';';
  if (site.GetSiteIsMultilingual()) {
    QStringList codes;
    site.FillLanguageList(codes);
    langSet = u';' + codes.join(u';') + u';';
    if (!codes.contains(lang)) langSet = u';' + lang + langSet;
  }

  const QString w = ParagWorkDir();
  const QString g = GroupWorkDir(depth);
  // The folder may be gone when this runs, because a group package renames it.
  struct WorkCleanup {
    QString dir;
    ~WorkCleanup() {
      if (QFileInfo::exists(dir)) DeleteFolderTree(dir);
    }
  } cleanup{w};
  QDir().mkpath(w);
  if (const QString error = UnzipArchive(filename, w); !error.isEmpty()) {
    // Said once, by the package that could not be opened (a group's member names itself).
    AppServices().Log(error);
    AppServices().MessageBox(
        ZvTr("The package \"%1\" could not be imported: %2").arg(QDir::toNativeSeparators(filename), error),
        TZvMsgKind::Error, mbOK, mbOK);
    return nullptr;
  }

  int announced = 0;
  try {
    announced = GetGroupedTopicsInZvt(filename);
  } catch (const EZFException&) {
    announced = 0;
  }
  // The comment alone does not make a group: the group's package and the first two members have to
  // be there as well. Otherwise the files are read as a single topic.
  if (announced >= 1 && QFileInfo::exists(w + QStringLiteral("zvt-group.zvt")) &&
      QFileInfo::exists(w + QStringLiteral("zvt-topic-1.zvt")) &&
      QFileInfo::exists(w + QStringLiteral("zvt-topic-2.zvt"))) {
    if (nMaxGroupedTopics != -1 && nMaxGroupedTopics < 2) return nullptr;
    // Groups at depths 0 to 7 are taken, which makes eight levels; a group found at depth 8 is
    // refused.
    if (depth >= MaxGroupNesting) {
      FPackageTooDeep = true;
      return nullptr;
    }
    struct GroupCleanup {
      QString dir;
      ~GroupCleanup() {
        if (QFileInfo::exists(dir)) DeleteFolderTree(dir);
      }
    } groupCleanup{g};
    if (QFileInfo::exists(g)) DeleteFolderTree(g);
    // Moving the files frees the paragraph work folder for the inner packages. The target was
    // deleted just before because a rename does not replace an existing folder.
    if (!QDir().rename(w, g)) return nullptr;
    TZvTopic* group = ImportTopicAt(g + QStringLiteral("zvt-group.zvt"), -1, depth + 1);
    if (!group || FPackageTooDeep) return nullptr;
    // Stops at the first missing number. A member that gives no topic is passed over but still
    // counts towards the limit: with nMaxGroupedTopics 3 the loop ends after "zvt-topic-3.zvt".
    for (int k = 1;; ++k) {
      const QString member = g + QStringLiteral("zvt-topic-%1.zvt").arg(k);
      if (!QFileInfo::exists(member)) break;
      // A member that is a group itself comes whole, with its own members.
      if (TZvTopic* t = ImportTopicAt(member, -1, depth + 1)) t->SetParentTopicUID(group->GetTopicUID());
      if (FPackageTooDeep) return nullptr;
      if (nMaxGroupedTopics >= 2 && k >= nMaxGroupedTopics) break;
    }
    return group;
  }

  QString topicFile = w + QStringLiteral("topic-zvt-group.xml");
  if (!QFileInfo::exists(topicFile)) {
    const QStringList found =
        QDir(w).entryList({QStringLiteral("topic-*.xml")}, QDir::Files, QDir::Name);
    if (found.isEmpty()) return nullptr;
    topicFile = w + found.first();
  }
  const QString topicText = ReadUtf8(topicFile);
  if (topicText.isEmpty()) return nullptr;

  TZvTopicList* list = site.TopicList();
  if (!list) return nullptr;
  TXMLTag* element = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  element->ParseXML(topicText);
  element->SetName(QStringLiteral("topic"));
  element->SetAttr(QStringLiteral("uid"), QString());
  // The index equals the present count, which puts the topic at the end of the list.
  element->WriteInteger(QStringLiteral("general.index"), list->Count());
  const QString storedName = element->ReadString(QStringLiteral("general.name"));
  element->WriteString(QStringLiteral("general.name"),
                       site.GetUniqueTopicName(storedName.isEmpty() ? ZvTr("Topic") : storedName, 0));
  TXMLTag* general = element->FindTag(QStringLiteral("general"), true);
  // These values belong to the exporting site. The parent uid of a group member is set anew by the
  // outer call once the member is imported.
  for (const char* name : {"parenttopicuid", "groupname", "htmlfilename"})
    general->DeleteTag(QString::fromLatin1(name));
  CleanLanguages(general,
                 {QStringLiteral("groupname"), QStringLiteral("name"), QStringLiteral("title"),
                  QStringLiteral("description"), QStringLiteral("meta.title"),
                  QStringLiteral("meta.description"), QStringLiteral("meta.tags.keywords")},
                 lang, langSet);
  TZvSite::InitNewTopic(element);

  auto* topic = new TZvTopic(&site, element, false);
  if (hadBooking && topic->GetType() == QLatin1String("booking")) {
    delete topic;
    QString first = ZvTr("Sorry, the order $oid was not found. Please contact the administrator of "
                         "the website for further information.");
    first = first.left(first.indexOf(u',') < 0 ? first.size() : first.indexOf(u','));
    AppServices().MessageBox(QStringLiteral("<b>") + first + QStringLiteral("</b><br><br>") +
                                 ZvTr("Only one booking system is authorized per website") +
                                 QStringLiteral(".<br>") + ZvTr("The import has been cancelled."),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return nullptr;
  }
  list->Add(topic);
  site.SetModified(true);
  list->RebuildIndex();

  // Sorted by name, because the position in this list decides which item a paragraph goes to.
  const QStringList parags =
      QDir(w).entryList({QStringLiteral("zarvo-parag*.xml")}, QDir::Files, QDir::Name);
  const QString type = topic->GetType();
  const QStringList textKeys{QStringLiteral("title"), QStringLiteral("text")};
  const QStringList metaKeys{QStringLiteral("title"), QStringLiteral("description"),
                             QStringLiteral("keywords.list")};
  auto importInto = [&](TXMLTag* item, const QString& file) {
    TXMLTag* bv = topic->BrickVal_Add(item, 0);
    if (topic->BrickVal_Import(w + file, bv, false, true, true)) CleanLanguages(bv, textKeys, lang, langSet);
  };
  // A missing file is normal: the export writes one only when the item's meta element has content.
  auto fillMeta = [&](TXMLTag* item, int i) {
    const QString metaFile = w + ItemFile("item-meta", i);
    if (!QFileInfo::exists(metaFile)) return;
    TXMLTag* meta = item->FindTag(QStringLiteral("itemmeta"));
    if (!meta) meta = item->AddChild(QStringLiteral("itemmeta"));
    FillFromFile(meta, metaFile);
    meta->SetName(QStringLiteral("itemmeta"));
    CleanLanguages(meta, metaKeys, lang, langSet);
  };
  auto newItem = [&]() {
    TXMLTag* item = topic->Item_Add(true, QString(), QString(), QString());
    topic->Item_GetUId(item);
    return item;
  };

  TXMLTags items = topic->Item_GetAllItems();
  if (type == QLatin1String("page")) {
    if (!items.isEmpty())
      for (const QString& f : parags) importInto(items.first(), f);
  } else if (type == QLatin1String("album")) {
    // An album gets one item per paragraph file. The first goes into the item the topic already
    // has, and file p takes the meta file with number p.
    for (int p = 0; p < parags.size(); ++p) {
      TXMLTag* item = p == 0 && !items.isEmpty() ? items.first() : newItem();
      fillMeta(item, p);
      importInto(item, parags[p]);
    }
  } else if (type == QLatin1String("catalogue")) {
    const int m = int(QDir(w).entryList({QStringLiteral("item-shopinfo*.xml")}, QDir::Files).size());
    if (m > 0 && !items.isEmpty()) {
      // The paragraphs are shared out evenly, which relies on items having equal numbers of them:
      // 6 files and 3 shop files give q = 2, so a new item starts at p = 2 and p = 4. The minimum
      // of 1 keeps the modulo below from dividing by zero when there are fewer paragraphs than
      // items.
      const int q = qMax(1, int(parags.size()) / m);
      TXMLTag* item = items.first();
      auto fillShop = [&](TXMLTag* it, int i) {
        TXMLTag* shop = it->FindTag(QStringLiteral("shopinfo"), true);
        FillFromFile(shop, w + ItemFile("item-shopinfo", i));
        shop->SetName(QStringLiteral("shopinfo"));
        fillMeta(it, i);
      };
      // Filled before the loop, so the first item gets its shop data even when the package has no
      // paragraphs.
      fillShop(item, 0);
      for (int p = 0; p < parags.size(); ++p) {
        if (p > 0 && p % q == 0) {
          item = newItem();
          fillShop(item, p / q);
        }
        importInto(item, parags[p]);
      }
    }
  }
  return topic;
}
