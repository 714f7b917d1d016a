/*
 * Adds, copies, removes and names the topics of a site, and does work on the site as a whole:
 * mending group references, switching off the cart, deleting the site's folder, listing its
 * archives, reading and writing the delivery e-mail texts. Two things change together here: the
 * "topic" elements of the site document and the TZvTopicList that owns the objects bound to them.
 * A new topic is first written as an element, then bound to a TZvTopic, then handed to the list,
 * which is renumbered. Removal runs from DeleteGroup through RemoveTopic to FreeTopic, where
 * destroying the object takes its element along, so whatever is still needed of a topic is read
 * before that.
 */
#include "uzvTopicManagement.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// May be unset. FreeTopic then works with an empty page name and leaves the design folder alone.
TZvTopicPageFNFunc gPageFN;

// Topic properties read and written on the topic element.
QString ParentUID(const TZvTopic* t) { return t->XMLData()->ReadString(QStringLiteral("general.parenttopicuid")); }
void SetParentUID(TZvTopic* t, const QString& uid) {
  t->XMLData()->WriteString(QStringLiteral("general.parenttopicuid"), uid);
}
// A topic without a stored name counts as "topic", so GetUniqueTopicName treats that word as taken
// when such a topic exists.
QString TopicName(const TZvTopic* t) { return t->XMLData()->ReadString(QStringLiteral("general.name"), QStringLiteral("topic")); }
QString GroupName(const TZvTopic* t) { return t->XMLData()->ReadString(QStringLiteral("general.groupname")); }
// Both flags are needed: a "usecart" left on in a catalogue that shows no prices does not count.
bool UsesCart(const TZvTopic* t) {
  return t->XMLData()->ReadBool(QStringLiteral("general.useprice"), false) &&
         t->XMLData()->ReadBool(QStringLiteral("general.usecart"), false);
}
bool IsMenuOnly(const TZvTopic* t) {
  const QString type = t->GetType();
  return type == QLatin1String("external") || type == QLatin1String("megamenu");
}

// Only the ASCII letters folded.
QString AsciiLower(const QString& s) {
  // Works on a copy. "A" (65) becomes "a" (97), while "É" stays as it is, so names that differ
  // only in the case of an accented letter are different names to the callers.
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return r;
}

// Links are resolved, so one folder reached by two paths compares equal. canonicalFilePath is
// empty for a path that does not exist; the absolute path stands in for it.
QString CanonicalDir(const QString& path) {
  const QString c = QFileInfo(path).canonicalFilePath();
  return QDir::cleanPath(c.isEmpty() ? QDir(path).absolutePath() : c);
}

// True when folder is the other folder or one of the folders above it.
bool IsSameOrAbove(const QString& folder, const QString& other) {
  if (other.isEmpty()) return false;
  const QString a = CanonicalDir(folder), b = CanonicalDir(other);
  // The slash keeps a folder from matching a neighbour whose name merely begins the same:
  // "/home/a" is above "/home/a/b" but not above "/home/ab". The root already ends in a slash and
  // gets no second one.
  return a == b || b.startsWith(a == QLatin1String("/") ? a : a + QLatin1Char('/'));
}

} // namespace

void SetTopicPageFNFunc(TZvTopicPageFNFunc func) { gPageFN = std::move(func); }
bool HasTopicPageFNFunc() { return bool(gPageFN); }

// The downcast holds only because the object is a part of a TZvSite; a TZvTopicManagement standing
// on its own must never call it.
TZvSite& TZvTopicManagement::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvTopicManagement::Site() const { return static_cast<const TZvSite&>(*this); }

// --- adding ---

TZvTopic* TZvTopicManagement::AskForSubmenu(const QString& type, bool& cancelled) {
  // There are three outcomes: a topic whose submenu the new one joins, nullptr with cancelled
  // false (add it without a submenu), and nullptr with cancelled true (add nothing).
  cancelled = false;
  TZvTopicList* list = Site().TopicList();
  const bool album = type == QLatin1String("album");
  QList<TZvTopic*> members;
  for (TZvTopic* t : *list) {
    // Albums are grouped with albums. For the other type only catalogues that use the cart count,
    // as AddTopic asks only for those.
    if (album ? t->GetType() != QLatin1String("album") : (t->GetType() != QLatin1String("catalogue") || !UsesCart(t)))
      continue;
    // One member that already has a submenu settles the matter without a question, even if members
    // before it have none.
    if (!GroupName(t).isEmpty()) return t;
    members.append(t);
  }
  const QString names = album ? ZvTr("Photos") + QLatin1Char(';') + ZvTr("Albums") + QLatin1Char(';') + ZvTr("Portfolios")
                              : ZvTr("Shop") + QLatin1Char(';') + ZvTr("Catalogs") + QLatin1Char(';') + ZvTr("Products");
  const QString groupName = GetUniqueTopicNameFromList(names);
  if (members.isEmpty()) return nullptr;
  const QString question = album ? ZvTr("Do you want to group your albums under a \"%s\" submenu?")
                                 : ZvTr("Do you want to group your catalogs under a \"%s\" submenu?");
  const int answer = AppServices().MessageBox(QString(question).replace(QStringLiteral("%s"), groupName),
                                              TZvMsgKind::Confirmation, mbYes | mbNo | mbCancel, mbYes);
  if (answer == mbCancel) {
    cancelled = true;
    return nullptr;
  }
  if (answer != mbYes) return nullptr;
  // Every member found gets the same name, so any of them can serve as the model; the last one is
  // returned and AddTopic copies its group name and parent uid.
  for (TZvTopic* t : members) t->XMLData()->WriteString(QStringLiteral("general.groupname"), groupName);
  Site().SetModified(true);
  return members.last();
}

TZvTopic* TZvTopicManagement::AddTopic(const QString& NewTopicType, const QString& NewTopicName,
                                       const QString& NewTopicTitle, bool bUseCart, bool bAskForSubmenu) {
  TZvSite& site = Site();
  TZvTopicList* list = site.TopicList();
  if (!list) return nullptr;
  const bool album = NewTopicType == QLatin1String("album");
  const bool catalogue = NewTopicType == QLatin1String("catalogue");
  TZvTopic* group = nullptr;
  // The question comes before anything is written, so a cancel leaves the document without a
  // half-made topic.
  if (bAskForSubmenu && (album || (catalogue && bUseCart))) {
    bool cancelled = false;
    group = AskForSubmenu(NewTopicType, cancelled);
    if (cancelled) return nullptr;
  }
  TXMLTag* el = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  el->SetAttr(QStringLiteral("type"), NewTopicType);
  // The count is one past the last index in use, so the new topic stands at the end of the list
  // even before RebuildIndex.
  el->WriteInteger(QStringLiteral("general.index"), list->Count());
  el->WriteString(QStringLiteral("general.name"), NewTopicName);
  el->WriteString(QStringLiteral("general.title"), NewTopicTitle);
  if (album || catalogue) {
    if (group) {
      el->WriteString(QStringLiteral("general.groupname"), GroupName(group));
      el->WriteString(QStringLiteral("general.parenttopicuid"), ParentUID(group));
    }
    el->WriteInteger(QStringLiteral("general.compactlayout"), album ? 1 : 2);
    el->WriteInteger(QStringLiteral("general.columns"), album ? 2 : 1);
    el->WriteInteger(QStringLiteral("general.cellperpage"), album ? 6 : 4);
  }
  // The constructor needs an element that is already a child of "site.topics", and checks its type
  // and items, which is why the element is filled first. It also gives the topic its uid, which
  // must be there before the list takes it in, since the list looks topics up by uid.
  TZvTopic* topic = new TZvTopic(&site, el);
  list->Add(topic);
  list->RebuildIndex();
  return topic;
}

TZvTopic* TZvTopicManagement::DuplicateTopic(TZvTopic* srcTopic, const QString& NewTopicName,
                                             const QString& NewTopicTitle) {
  TZvSite& site = Site();
  TZvTopicList* list = site.TopicList();
  if (!list || !srcTopic) return nullptr;
  TXMLTag* el = site.XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
  QString xml;
  // The source is copied through its XML text, so the copy shares no element with it and can be
  // edited or removed on its own.
  srcTopic->XMLData()->GenerateXML(xml);
  el->ParseXML(xml);
  // The parsed text brings the source's own uid, index, name and title, so these are replaced only
  // after ParseXML. With the uid emptied, the TZvTopic constructor makes a new one.
  el->SetAttr(QStringLiteral("uid"), QString());
  el->WriteInteger(QStringLiteral("general.index"), list->Count());
  el->WriteString(QStringLiteral("general.name"), NewTopicName);
  el->WriteString(QStringLiteral("general.title"), NewTopicTitle);
  // The copy starts outside any group or submenu, and without the source's file name, which would
  // otherwise be shared by two topics.
  for (const char* path : {"general.parenttopicuid", "general.groupname", "general.htmlfilename"})
    el->DeleteTag(QString::fromLatin1(path));
  // Must run before the topic is constructed, so that the check across the site already meets the
  // new item uids.
  InitNewTopic(el);
  TZvTopic* topic = new TZvTopic(&site, el);
  list->Add(topic);
  list->RebuildIndex();
  return topic;
}

void TZvTopicManagement::InitNewTopic(TXMLTag* xmlTopic) {
  if (!xmlTopic) return;
  TXMLTag* items = xmlTopic->FindTag(QStringLiteral("data.items"), true);
  // Only uids that are present are renewed here; empty ones are filled in when the topic is
  // constructed and checked. Items without a "brickvals" element get an empty one on the way.
  for (TXMLTag* item : items->Children()) {
    if (!item->GetAttr(QStringLiteral("uid")).isEmpty()) item->SetAttr(QStringLiteral("uid"), NewRandomId());
    TXMLTag* brickvals = item->FindTag(QStringLiteral("brickvals"), true);
    for (TXMLTag* bv : brickvals->Children())
      if (!bv->GetAttr(QStringLiteral("uid")).isEmpty()) bv->SetAttr(QStringLiteral("uid"), RandomAlphaNum(8));
  }
}

// --- removing ---

void TZvTopicManagement::FreeTopic(TZvTopic* ATopic) {
  // ATopic must be in the list: its place is passed on to Delete unchecked. The pointer is dead
  // afterwards, also for the caller.
  TZvSite& site = Site();
  TZvTopicList* list = site.TopicList();
  // Asked while the topic still exists, because the page name is worked out from the object that
  // Delete frees.
  const QString pageFN = gPageFN ? gPageFN(ATopic) : QString();
  list->Delete(list->GetTopicIndex(ATopic));
  list->RebuildIndex();
  // The design pages of the topic's items in the language being edited.
  if (!pageFN.startsWith(QLatin1String("_design="))) return;
  // The prefix runs up to and including the third "=", so it covers all files that differ only
  // after it. For "_design=a=b=c.html" the third "=" is at position 11, cut is 12 and the prefix
  // is "_design=a=b=". With fewer than three, the whole name is the prefix.
  int count = 0;
  qsizetype cut = -1;
  for (qsizetype i = 0; i < pageFN.size(); ++i)
    if (pageFN.at(i) == QLatin1Char('=') && ++count == 3) {
      cut = i + 1;
      break;
    }
  const QString prefix = cut < 0 ? pageFN : pageFN.left(cut);
  const QDir dir(site.DirOutputDesign());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    if (name.startsWith(prefix)) QFile::remove(dir.filePath(name));
}

void TZvTopicManagement::RemoveTopic(TZvTopic* ATopic) {
  TZvSite& site = Site();
  TZvTopicList* list = site.TopicList();
  if (!list || !ATopic || list->GetTopicIndex(ATopic) < 0) return;
  // Kept as a copy, since members and the intro page setting refer to the topic by this uid. Both
  // references are cleared before the topic goes, so that neither points to a uid that no longer
  // exists.
  const QString uid = ATopic->GetTopicUID();
  if (ATopic->GetType() == QLatin1String("group"))
    for (TZvTopic* t : *list)
      if (t != ATopic && ParentUID(t) == uid) SetParentUID(t, QString());
  if (!uid.isEmpty() && site.ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("siteintropage"), QString()) == uid)
    site.SetSiteIntroPageUID(QString());
  FreeTopic(ATopic);
}

// Returns the uids of the removed topics, one to a line, or an empty string when nothing was
// removed. With bRemoveGroup alone, only ATopic goes and its members stay as free topics. With
// bDeleteAllArticlePages, the group and all its members go, whether ATopic is the group or a
// member. With neither, ATopic alone goes, and its group too if hardly anything is left in it.
QString TZvTopicManagement::DeleteGroup(TZvTopic* ATopic, bool bRemoveGroup, bool bDeleteAllArticlePages) {
  TZvSite& site = Site();
  TZvTopicList* list = site.TopicList();
  if (!list || !ATopic || list->GetTopicIndex(ATopic) < 0) return QString();
  QStringList removed;
  // Gives a list of its own, so callers may remove topics or clear parent uids while walking the
  // result.
  auto articlesOf = [&](const TZvTopic* g) {
    QList<TZvTopic*> r;
    for (TZvTopic* t : *list)
      if (t != g && ParentUID(t) == g->GetTopicUID()) r.append(t);
    return r;
  };
  const bool isGroup = ATopic->GetType() == QLatin1String("group");
  if (bRemoveGroup && !bDeleteAllArticlePages) {
    if (isGroup)
      for (TZvTopic* t : articlesOf(ATopic)) SetParentUID(t, QString());
    removed << ATopic->GetTopicUID();
    RemoveTopic(ATopic);
    return removed.join(QStringLiteral("\r\n"));
  }
  // From here on a group is needed: ATopic itself, or the group it belongs to. A topic outside any
  // group is left untouched and the result is empty.
  TZvTopic* group = isGroup ? ATopic : nullptr;
  if (!group) {
    TZvTopic* parent = ATopic->GetParentTopic();
    if (parent && parent->GetType() == QLatin1String("group")) group = parent;
  }
  if (!group) return QString();
  if (bDeleteAllArticlePages) {
    // Collected before the group is removed: RemoveTopic clears the members' parent uid, after
    // which they could no longer be found.
    const QList<TZvTopic*> articles = articlesOf(group);
    bool cart = false;
    removed << group->GetTopicUID();
    RemoveTopic(group);
    for (TZvTopic* t : articles) {
      // Read before RemoveTopic frees the topic. The cart files are marked once, after the loop,
      // however many catalogues went.
      if (t->GetType() == QLatin1String("catalogue") && UsesCart(t)) cart = true;
      removed << t->GetTopicUID();
      RemoveTopic(t);
    }
    if (cart) site.CartFilesDirty();
    return removed.join(QStringLiteral("\r\n"));
  }
  // Counted while ATopic is still a member, so the count includes it: 2 means one article stays,
  // and the group is dissolved; 3 means two stay, and the group is kept.
  const int n = int(articlesOf(group).size());
  const bool cart = ATopic->GetType() == QLatin1String("catalogue") && UsesCart(ATopic);
  removed << ATopic->GetTopicUID();
  FreeTopic(ATopic);
  // A group left with at most one article is dissolved.
  if (n <= 2 && list->GetTopicIndex(group) >= 0) {
    // By now group may be a freed object if it was ATopic itself. The index lookup in the
    // condition only compares pointers and gives -1 then, so this block is not entered.
    for (TZvTopic* t : articlesOf(group)) SetParentUID(t, QString());
    removed << group->GetTopicUID();
    RemoveTopic(group);
  }
  if (cart) site.CartFilesDirty();
  return removed.join(QStringLiteral("\r\n"));
}

int TZvTopicManagement::GetTopicGroupCount(const QString& groupUID) const {
  const TZvTopicList* list = Site().TopicList();
  if (!list) return 0;
  // Finds the place of the group itself first; without it the result is 0.
  int i = 0;
  for (; i < list->Count(); ++i) {
    const TZvTopic* t = list->Topic(i);
    if (!IsMenuOnly(t) && t->GetTopicUID() == groupUID) break;
  }
  if (i >= list->Count()) return 0;
  int n = 0;
  // Counts only the unbroken run right after the group. For a group followed by two members, an
  // external link and a third member, the result is 2, as the link ends the run.
  for (int j = i + 1; j < list->Count(); ++j) {
    const TZvTopic* t = list->Topic(j);
    if (IsMenuOnly(t) || ParentUID(t) != groupUID) break;
    ++n;
  }
  return n;
}

// --- names ---

QString TZvTopicManagement::GetUniqueTopicName(const QString& TopicName, int IdxStart) const {
  const TZvTopicList* list = Site().TopicList();
  auto taken = [&](const QString& candidate) {
    if (!list) return false;
    // Blanks around the candidate are ignored for the comparison only; the name returned keeps
    // them.
    const QString c = AsciiLower(candidate.trimmed());
    for (const TZvTopic* t : *list)
      if (AsciiLower(::TopicName(t)) == c) return true;
    return false;
  };
  // Numbering goes from the bare name straight to 2: with "Shop" and "Shop 2" taken, the result is
  // "Shop 3". A start of 5 tries "Shop 5" first, then "Shop 6".
  int n = IdxStart;
  QString candidate = n == 0 ? TopicName : TopicName + QLatin1Char(' ') + QString::number(n);
  while (taken(candidate)) {
    n = n == 0 ? 2 : n + 1;
    candidate = TopicName + QLatin1Char(' ') + QString::number(n);
  }
  return candidate;
}

QString TZvTopicManagement::GetUniqueTopicNameFromList(const QString& TopicNames) const {
  QString rest = TopicNames;
  QString last;
  while (!rest.isEmpty()) {
    // Each call takes the first field off rest, which is what ends the loop. The first free name
    // wins; when all are taken, the last one gets a number, so "Photos;Albums;Portfolios" can end
    // as "Portfolios 2".
    const QString name = ExtractQuotedField(rest, QLatin1Char(';'), QStringLiteral("\""));
    if (GetUniqueTopicName(name) == name) return name;
    last = name;
  }
  return GetUniqueTopicName(last);
}

QString TZvTopicManagement::GetUniqueTopicDir(const QString& TopicName) const {
  // The two strings are read in step: the letter at a place in from becomes the one at the same
  // place in to, so they must stay equally long. Only small accented letters are listed, and
  // AsciiLower does not fold capital ones, so those are dropped: "École d'été" becomes "coledete".
  static const QString from = QStringLiteral(u"àâäçéêèëïîöôûüùñ");
  static const QString to = QStringLiteral("aaaceeeeiioouuun");
  QString name = AsciiLower(TopicName.trimmed());
  QString result;
  for (QChar c : name) {
    const qsizetype k = from.indexOf(c);
    if (k >= 0) c = to.at(k);
    if (c == QLatin1Char('-') || c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
        (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
      result += c;
  }
  result = result.left(16);
  // Names written wholly in another script lose every letter above and end up here.
  if (result.size() < 2) result = QStringLiteral("topic");
  const QString data = Site().DirData();
  if (QFileInfo::exists(data + result)) {
    // A name of full length gives up its last character to the number, so it stays at 16
    // characters for numbers up to 9. A shorter one just grows: "shop" becomes "shop1", then
    // "shop2". The folder is not created here, so a second call before that gives the same name.
    if (result.size() == 16) result.chop(1);
    int j = 1;
    while (QFileInfo::exists(data + result + QString::number(j))) ++j;
    result += QString::number(j);
  }
  return result;
}

// --- site-wide ---

void TZvTopicManagement::CheckAndUpdateTopicGroupErrors() {
  const TZvTopicList* topics = Site().TopicList();
  if (!topics) return;
  QSet<QString> uids;
  // The uids are gathered once; the loop below changes only parent references, so the set stays
  // right throughout.
  for (const TZvTopic* topic : *topics) uids.insert(topic->GetTopicUID());
  for (int i = 0; i < topics->Count(); ++i) {
    TZvTopic* topic = topics->Topic(i);
    const QString parent = topic->GetParentTopicUID();
    if (parent.isEmpty() || uids.contains(parent)) continue;
    QString group;
    // An orphan goes to the nearest group before it in the list, on the view that members follow
    // their group. When there is none, group stays empty and the topic becomes a free one.
    for (int j = i - 1; j >= 0; --j) {
      if (topics->Topic(j)->GetType() == QLatin1String("group")) {
        group = topics->Topic(j)->GetTopicUID();
        break;
      }
    }
    topic->SetParentTopicUID(group);
  }
}

void TZvTopicManagement::DisableShopcart() {
  const TZvTopicList* list = Site().TopicList();
  if (!list) return;
  bool changed = false;
  for (TZvTopic* t : *list)
    if (t->GetType() == QLatin1String("catalogue") && UsesCart(t)) {
      // Only the cart flag is cleared; "useprice" stays, so the prices themselves are not switched
      // off.
      t->XMLData()->WriteBool(QStringLiteral("general.usecart"), false);
      changed = true;
    }
  if (changed) Site().SetModified(true);
}

bool TZvTopicManagement::IsLocked() const {
  const TZvSite& site = Site();
  // Folders cannot be locked here; a missing one counts as locked.
  return IsFileLocked(site.DirRoot() + QStringLiteral("site14.xml")) || !QFileInfo(site.DirData()).isDir() ||
         !QFileInfo(site.DirOutput()).isDir();
}

bool TZvTopicManagement::DeleteSite() {
  const QString root = Site().DirRoot();
  // Only a folder of its own: never one that holds the user's other folders or the
  // program's.
  const QStringList guarded{QDir::homePath(),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                            SitesDir(),
                            SitesDir() + QStringLiteral("_TEMPLATES"),
                            AppDir(),
                            ProgramDataDir(),
                            DataDir(),
                            TempDir(),
                            QDir::tempPath(),
                            QDir::rootPath()};
  // Refuses when the site's folder is one of these or lies above one. A site folder below one of
  // them, such as one inside SitesDir, is allowed. Nothing has been deleted yet at this point.
  for (const QString& g : guarded)
    if (IsSameOrAbove(root, g)) {
      AppServices().Log(QStringLiteral("Not deleted: %1 is not the folder of one site").arg(QDir::toNativeSeparators(root)));
      return false;
    }
  // Only what belongs to the site goes: its site files, the files the program keeps beside
  // them and its folders. Anything else in the folder stays, and so does the folder.
  QStringList ownFiles{QStringLiteral("medialib.xml"),     QStringLiteral("webp-in-process.txt"),
                       QStringLiteral("template.ini"),     QStringLiteral("V14_imported.txt"),
                       QStringLiteral("contacts.xml"),     QStringLiteral("glossary.xml"),
                       QStringLiteral("spell.cfg"),        QFileInfo(Site().SiteFileName()).fileName()};
  // Site files of every format version up to the current one are the site's own, so none left from
  // an earlier format keeps the folder alive.
  for (int v = 1; v <= ZvSiteFormatVersion; ++v) ownFiles << SiteFileNameOfVersion(v);
  static const QStringList ownFolders{QStringLiteral("Data"), QStringLiteral("Design"), QStringLiteral("Output"),
                                      QStringLiteral("Preview"), QStringLiteral("Publish")};
  // The version history goes with the site only when nothing else is left beside it.
  static const QStringList history{QStringLiteral(".git"), QStringLiteral(".gitignore")};
  bool ok = true;
  const auto entries = [&root] {
    return QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
  };
  for (const QFileInfo& info : entries()) {
    const QString name = info.fileName();
    // The deletion stands before "&& ok" so that it still runs after an earlier failure; ok only
    // remembers that something failed. A link is never followed as a folder: one named "Data"
    // stays and is listed among the kept entries.
    if (info.isDir() && !info.isSymLink() && ownFolders.contains(name)) ok = DeleteFolderTree(info.filePath()) && ok;
    else if ((!info.isDir() || info.isSymLink()) && ownFiles.contains(name)) ok = QFile::remove(info.filePath()) && ok;
  }
  // The folder is read again, so an own file that could not be removed also counts as kept, and
  // then the version history stays as well.
  QStringList kept;
  for (const QFileInfo& info : entries())
    if (!history.contains(info.fileName())) kept << info.fileName();
  if (kept.isEmpty()) {
    for (const QFileInfo& info : entries()) {
      if (info.isDir() && !info.isSymLink()) ok = DeleteFolderTree(info.filePath()) && ok;
      else ok = QFile::remove(info.filePath()) && ok;
    }
    // Removes the folder only if it is empty by now, and a failure here does not change the
    // result.
    QDir().rmdir(root);
  } else {
    const QString message =
        QStringLiteral("The site was deleted. Its folder \"%1\" also holds other files, which were kept:\n%2")
            .arg(QDir::toNativeSeparators(root), kept.join(QLatin1Char('\n')));
    AppServices().Log(message);
    AppServices().MessageBox(message, TZvMsgKind::Information, mbOK, mbOK);
  }
  // True means that no deletion failed, not that the folder is gone: files kept on purpose do not
  // make it false.
  return ok;
}

void TZvTopicManagement::FillArchivesList(QList<TZvArchiveEntry>& archives) const {
  TDVWaitCursor wait;
  archives.clear();
  const QString folder = Site().GetZvaBackupFolder();
  if (!QFileInfo(folder).isDir()) return;
  QStringList files;
  ListFiles(folder + QStringLiteral("*.zva"), &files, 0, true, false, false);
  for (const QString& name : files) {
    const QString path = folder + name;
    TZvArchiveEntry e;
    // Cuts the four characters of ".zva": "spring.zva" is shown as "spring".
    e.Caption = name.left(name.size() - 4);
    e.SizeText = FormatByteSize(FileSizeOf(path), ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB"));
    e.Date = GetFileDateTime(path);
    e.DateText = FormatDateTime(QStringLiteral("ddddd hh:nn"), e.Date);
    e.FullPath = path;
    archives.append(e);
  }
}

// --- delivery e-mail ---

QString TZvTopicManagement::DeliveryEmailText(const QString& key, const QString& filePrefix, const QString& ALang,
                                              bool bGenerateString) const {
  const TZvSite& site = Site();
  TXMLTag* tag = site.SettingsArea(QStringLiteral("site.shopcart"))->FindTag(QStringLiteral("deliveryemail"), true);
  const QString lang = ALang.isEmpty() ? site.FML_LangISO639 : ALang;
  QString ext;
  // Without ALang the language being edited is used with its own extension. A language passed in
  // gets "-" and its code, except the site's main language, whose texts are stored without
  // extension: on an "en" site "fr" gives "-fr" and "en" gives nothing.
  if (ALang.isEmpty()) ext = site.FML_LangISO639Ext;
  else if (ALang != site.GetSiteISO639Code()) ext = QLatin1Char('-') + ALang;
  QString text = site.ReadLocStringISO639Ext(ext, tag, key, QString());
  // An empty stored text counts as none, so the supplied text is used: for "fr" the file
  // "DeliveryEmails-Title-fr.txt", or the English one when that is missing.
  if (text.isEmpty()) {
    QString file = LocaleDir() + filePrefix + lang + QStringLiteral(".txt");
    if (!QFileInfo::exists(file)) file = LocaleDir() + filePrefix + QStringLiteral("en.txt");
    text = LoadTextFile(file, TDVEncoding::UTF8);
  }
  // For use inside a quoted script string, line ends and quotes are written as escapes. Otherwise
  // the same escapes, should the text hold them, are turned back into real line ends and quotes.
  if (bGenerateString) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    text.replace(QStringLiteral("\""), QStringLiteral("\\\""));
  } else {
    text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  }
  return text;
}

void TZvTopicManagement::SetDeliveryEmailText(const QString& key, const QString& text) {
  TZvSite& site = Site();
  TXMLTag* tag = site.SettingsArea(QStringLiteral("site.shopcart"))->FindTag(QStringLiteral("deliveryemail"), true);
  // Written under the key of the language being edited: with the extension "-fr" the title goes to
  // "title-fr", and the other languages keep theirs.
  tag->WriteString(key + site.FML_LangISO639Ext, text);
  site.FModified = true;
}

QString TZvTopicManagement::GetDeliveryEmailTitle(const QString& ALang, bool bGenerateString) const {
  return DeliveryEmailText(QStringLiteral("title"), QStringLiteral("DeliveryEmails-Title-"), ALang, bGenerateString);
}
void TZvTopicManagement::SetDeliveryEmailTitle(const QString& ATitle) { SetDeliveryEmailText(QStringLiteral("title"), ATitle); }
QString TZvTopicManagement::GetDeliveryEmailMsg(const QString& ALang, bool bGenerateString) const {
  return DeliveryEmailText(QStringLiteral("msg"), QStringLiteral("DeliveryEmails-Msg-"), ALang, bGenerateString);
}
void TZvTopicManagement::SetDeliveryEmailMsg(const QString& AMsg) { SetDeliveryEmailText(QStringLiteral("msg"), AMsg); }
