/*
 * Reads and writes the settings of one topic as typed getters and setters over its XML element,
 * and works out facts from them such as the page file name or whether a captcha is needed. A
 * getter falls back to its default when the element is missing; a setter stores the value and then
 * calls SetModified, which also marks the parent topics. Language-dependent texts go through the
 * site: ReadLoc and WriteLoc use the site that owns the topic, ReadLocCur and WriteLocCur the site
 * open at the moment. Group layout settings live on the enclosing group, found by GroupOwner, so
 * an article reads and changes the values of its group. Pseudo topics have no element here, so
 * their reads give defaults and their writes are dropped.
 */
#include "uzvTopicProps.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvPageThreads.h"
#include "uzvTopicPropsLocal.h"
#include "uzvTopicsMemo.h"

using namespace zvprops;

namespace {

const QString kTopicGeneral = QStringLiteral("general");
const QString kMeta = QStringLiteral("general.meta");
const QString kGroupLink = QStringLiteral("general.grouplink");
// The "used" attributes have three states: "yes", "no" and missing. What missing means differs by
// area and topic type, so each getter decides it for itself.
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

bool IsType(const TZvTopic& t, const char* type) { return t.GetType() == QLatin1String(type); }

// Equal when only the letter case of ASCII letters differs.
bool SameTextAscii(const QString& a, const QString& b) {
  // The loop below indexes both texts with one counter, so unequal lengths have to be ruled out
  // first.
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    QChar x = a.at(i), y = b.at(i);
    if (x == y) continue;
    // Letters outside ASCII must match exactly: "About.html" equals "about.HTML", but "É.html" and
    // "é.html" stay different names.
    if (x.unicode() < 128 && y.unicode() < 128 && x.toLower() == y.toLower()) continue;
    return false;
  }
  return true;
}

QString ExtOf(const QString& name) { return NameExtension(name); }
QString ChangeExt(const QString& name, const QString& ext) { return ChangeNameExtension(name, ext); }

// The one place that fixes the options for turning text into a file name, so that each candidate
// in GetTopicHTMLFilename is built by the same rules.
QString WebName(const QString& text, const QString& lang) {
  return MakeWebFileName(text, lang, false, false, true);
}

} // namespace

bool IsSavingPdf() { return PdfExportActive; }

// Line breaks become commas before the trimming, so "red\r\nblue" gives "red,blue" and a final
// line break leaves a final comma. The quote, angle bracket and tab characters are dropped, then
// one pass from left to right turns each pair of commas into one: "a,,b" gives "a,b".
QString CleanKeywordList(const QString& text) {
  QString s = text;
  s.replace(QLatin1String("\r\n"), QLatin1String(","));
  s = TrimText(s);
  for (QChar c : {QChar('\''), QChar('"'), QChar('>'), QChar('<'), QChar('\t')}) s.remove(c);
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i) == QLatin1Char(',') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char(',')) {
      out += QLatin1Char(',');
      ++i;
    } else {
      out += s.at(i);
    }
  }
  return out;
}

// ---------------------------------------------------------------- helpers

TZvTopic& TZvTopicProps::Topic() { return static_cast<TZvTopic&>(*this); }
// The cast holds because TZvTopic derives from this class and the object is the base part of a
// TZvTopic. Creating a TZvTopicProps on its own would make it undefined behaviour.
const TZvTopic& TZvTopicProps::Topic() const { return static_cast<const TZvTopic&>(*this); }
// Null for a pseudo topic, and null too when the topic has no element, so callers test the result
// before they use it.
TXMLTag* TZvTopicProps::Xml() const { return IsPseudo() ? nullptr : Topic().XMLData(); }

bool TZvTopicProps::IsPseudo() const { return IsPfnRef(&Topic()); }

// An area of the topic's settings; a missing one is added, except where readers leave the
// document as it is (ReadsAddAreas; none then).
TXMLTag* TZvTopicProps::Area(const QString& path) const {
  // The result can be null even for a path that is normally present, so callers need a fallback.
  // Some getters call this for its side effect alone and ignore the result: the area then exists
  // before the localized read that follows.
  TXMLTag* x = Xml();
  return x ? x->FindTag(path, ReadsAddAreas()) : nullptr;
}

// Climbs from the topic itself, so a group is its own owner. An article gets the nearest group
// above it; null comes back when the chain ends without one. The setters of the group layout write
// through the returned pointer, which is why the const is cast away at the end.
TZvTopic* TZvTopicProps::GroupOwner() const {
  const TZvTopic* t = &Topic();
  QSet<const TZvTopic*> seen;
  while (t && !IsType(*t, "group")) {
    if (seen.contains(t)) return nullptr; // a parent chain that loops has no group
    seen.insert(t);
    t = TopicFromUID(t->ParentSite(), t->GetParentTopicUID());
  }
  return const_cast<TZvTopic*>(t);
}

// The value is written before the marking, so whatever SetModified notifies already finds the new
// value. On a pseudo topic both steps do nothing.
void TZvTopicProps::WriteStrMod(const QString& path, const QString& value) {
  if (TXMLTag* x = Xml()) x->WriteString(path, value);
  SetModified(true);
}
void TZvTopicProps::WriteBoolMod(const QString& path, bool value) {
  if (TXMLTag* x = Xml()) x->WriteBool(path, value);
  SetModified(true);
}
void TZvTopicProps::WriteIntMod(const QString& path, int value) {
  if (TXMLTag* x = Xml()) x->WriteInteger(path, value);
  SetModified(true);
}

// The key is looked up in the given area, or at the root of the settings when the area is empty.
// With an owning site the site picks the entry for its language; without one the plain key is
// read.
QString TZvTopicProps::ReadLoc(const QString& area, const QString& key, const QString& def) const {
  TXMLTag* x = Xml();
  if (!x) return def;
  TXMLTag* tag = area.isEmpty() ? x : x->FindTag(area);
  if (!tag) return def;
  if (const TZvSite* site = Topic().ParentSite()) return site->ReadLocString(tag, key, def);
  return tag->ReadString(key, def);
}

// Does not mark the topic, unlike the WriteStrMod family, so a setter that uses it must call
// SetModified itself afterwards.
void TZvTopicProps::WriteLoc(const QString& area, const QString& key, const QString& value) {
  TXMLTag* tag = area.isEmpty() ? Xml() : Area(area);
  if (!tag) return;
  if (TZvSite* site = Topic().ParentSite()) site->WriteLocString(tag, key, value);
  else tag->WriteString(key, value);
}

// Differs from ReadLoc in whose language counts: here it is that of the open site, even for a
// topic that belongs to another site. With no site open the default is returned, not the plain
// key.
QString TZvTopicProps::ReadLocCur(const QString& area, const QString& key, const QString& def) const {
  const TZvSite* site = AppServices().CurrentSite();
  TXMLTag* x = Xml();
  if (!site || !x) return def;
  TXMLTag* tag = area.isEmpty() ? x : x->FindTag(area);
  return tag ? site->ReadLocString(tag, key, def) : def;
}

// With no site open the value is logged by its key and dropped. Like WriteLoc it leaves the
// marking to the caller.
void TZvTopicProps::WriteLocCur(const QString& area, const QString& key, const QString& value) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) {
    AppServices().Log(QStringLiteral("No site is open: the topic value \"%1\" was not stored").arg(key));
    return;
  }
  if (TXMLTag* tag = area.isEmpty() ? Xml() : Area(area)) site->WriteLocString(tag, key, value);
}

// ---------------------------------------------------------------- modified state

void TZvTopicProps::SetModified(bool AModified) {
  // Passing false does nothing: this method can set the modified state but not clear it.
  if (!AModified || IsPseudo()) return;
  QSet<const TZvTopic*> seen;
  // A change also counts for the topics above, so editing an article inside a group marks the
  // article first and then the group. The set of visited topics ends the climb if the parent chain
  // loops.
  for (TZvTopic* t = &Topic(); t && !seen.contains(t); t = t->GetParentTopic()) {
    seen.insert(t);
    if (TZvSite* site = t->ParentSite()) {
      site->TopicChanged(t);
      site->SetModified(true);
    }
    // Written with the plain WriteInteger on purpose of control flow: WriteIntMod would call
    // SetModified again and recurse without end.
    if (t->XMLData()) t->XMLData()->WriteInteger(QStringLiteral("general.modified_tag"), -1);
    // Tested for each topic of the chain, so a change in an article without prices still makes the
    // cart files dirty when its parent group uses prices or the cart.
    if ((t->GetUseCart() || t->GetUsePrice()) && t->ParentSite()) t->ParentSite()->CartFilesDirty();
  }
}

// ---------------------------------------------------------------- names and titles

QString TZvTopicProps::GetTopicName() const {
  // The default "topic" applies when no name is stored, so callers get a usable name for a new
  // topic. The title below has an empty default instead, and other getters build their fallback
  // chains on that emptiness.
  return ReadLoc(kTopicGeneral, QStringLiteral("name"), QStringLiteral("topic"));
}
void TZvTopicProps::SetTopicName(const QString& value) {
  WriteLoc(kTopicGeneral, QStringLiteral("name"), value);
  SetModified(true);
}
QString TZvTopicProps::GetTopicTitle() const { return ReadLoc(kTopicGeneral, QStringLiteral("title"), QString()); }
void TZvTopicProps::SetTopicTitle(const QString& value) {
  WriteLoc(kTopicGeneral, QStringLiteral("title"), value);
  SetModified(true);
}
QString TZvTopicProps::GetTopicTextTitle() const { return HtmlToText(GetTopicTitle()); }
QString TZvTopicProps::GetTopicGroupName() const {
  return ReadLoc(kTopicGeneral, QStringLiteral("groupname"), QString());
}
void TZvTopicProps::SetTopicGroupName(const QString& value) {
  WriteLoc(kTopicGeneral, QStringLiteral("groupname"), value);
  SetModified(true);
}
QString TZvTopicProps::GetPDFTitle() const { return ReadLoc(kTopicGeneral, QStringLiteral("pdf.title"), QString()); }
void TZvTopicProps::SetPDFTitle(const QString& value) {
  WriteLoc(kTopicGeneral, QStringLiteral("pdf.title"), value);
  SetModified(true);
}
QString TZvTopicProps::GetPDFText() const { return ReadLoc(kTopicGeneral, QStringLiteral("pdf.text"), QString()); }
void TZvTopicProps::SetPDFText(const QString& value) {
  WriteLoc(kTopicGeneral, QStringLiteral("pdf.text"), value);
  SetModified(true);
}

// ---------------------------------------------------------------- group layout

QString TZvTopicProps::GetTopicGroupType() const {
  // Read from the owning group, not from this topic. Three results are possible: the stored type,
  // "portal" when the group has none, and an empty text when the topic is in no group.
  TZvTopic* g = GroupOwner();
  return g && g->XMLData() ? g->XMLData()->ReadString(QStringLiteral("general.grouptype"), QStringLiteral("portal"))
                           : QString();
}
void TZvTopicProps::SetTopicGroupType(const QString& value) {
  // Called on the group, so the group and its parents are marked as modified, not the article
  // through which the value was set. Outside a group the call has no effect.
  if (TZvTopic* g = GroupOwner()) g->WriteStrMod(QStringLiteral("general.grouptype"), value);
}
QString TZvTopicProps::GetArticleNavTypeTop() const {
  TZvTopic* g = GroupOwner();
  return g && g->XMLData() ? g->XMLData()->ReadString(QStringLiteral("general.navtypetop"), QStringLiteral("combo"))
                           : QString();
}
void TZvTopicProps::SetArticleNavTypeTop(const QString& value) {
  if (TZvTopic* g = GroupOwner()) g->WriteStrMod(QStringLiteral("general.navtypetop"), value);
}
QString TZvTopicProps::GetArticleNavTypeBottom() const {
  TZvTopic* g = GroupOwner();
  return g && g->XMLData() ? g->XMLData()->ReadString(QStringLiteral("general.navtypebottom"), QStringLiteral("none"))
                           : QString();
}
void TZvTopicProps::SetArticleNavTypeBottom(const QString& value) {
  if (TZvTopic* g = GroupOwner()) g->WriteStrMod(QStringLiteral("general.navtypebottom"), value);
}
QString TZvTopicProps::GetArticleNavLabel() const {
  const QString message = Topic()._LC(QStringLiteral("Article: summary title"));
  TZvTopic* g = GroupOwner();
  if (!g || !g->XMLData() || !g->ParentSite()) return message;
  // A marker as default separates "nothing stored" from "stored as empty". An empty label is
  // returned as it is, while a missing one gives the translated message. The key carries the
  // language suffix, so with "-fr" it is "general.navlabel-fr".
  const QString marker = QStringLiteral("²²²²²");
  const QString v = g->XMLData()->ReadString(
      QStringLiteral("general.navlabel") + g->ParentSite()->FML_LangISO639Ext, marker);
  return v == marker ? message : v;
}
void TZvTopicProps::SetArticleNavLabel(const QString& value) {
  TZvTopic* g = GroupOwner();
  if (!g) return;
  // WriteLocCur does not mark anything, so the group is marked in a separate step.
  g->WriteLocCur(kTopicGeneral, QStringLiteral("navlabel"), value);
  g->SetModified(true);
}

// ---------------------------------------------------------------- page switches

bool TZvTopicProps::GetNoCache() const { return Xml() && Xml()->ReadBool(QStringLiteral("general.nocache"), false); }
void TZvTopicProps::SetNoCache(bool value) { WriteBoolMod(QStringLiteral("general.nocache"), value); }
bool TZvTopicProps::GetToggleParags() const {
  // During a PDF export the answer is false whatever is stored, so the stored switch survives the
  // export unchanged.
  if (IsPseudo() || IsSavingPdf()) return false;
  return Xml() && Xml()->ReadBool(QStringLiteral("general.toggleparags"), false);
}
void TZvTopicProps::SetToogleParags(bool bToggleON) { WriteBoolMod(QStringLiteral("general.toggleparags"), bToggleON); }
bool TZvTopicProps::GetAccordeonUnfoldOnlyOne() const {
  return !IsPseudo() && Xml() && Xml()->ReadBool(QStringLiteral("general.toggleonlyone"), false);
}
void TZvTopicProps::SetAccordeonUnfoldOnlyOne(bool bOnlyOne) { WriteBoolMod(QStringLiteral("general.toggleonlyone"), bOnlyOne); }
bool TZvTopicProps::GetNoFrame() const { return !IsPseudo() && Xml() && Xml()->ReadBool(QStringLiteral("general.noframe"), false); }
void TZvTopicProps::SetNoFrame(bool value) { WriteBoolMod(QStringLiteral("general.noframe"), value); }
bool TZvTopicProps::GetUseLocalMenu() const {
  // A local menu counts only for a page that has neither frame nor navigation. With
  // general.localmenu.used stored as true but the navigation on, the result is false. GetNoFrame
  // has already checked that the settings exist, so Xml() needs no test on the next line.
  if (IsPseudo() || !GetNoFrame() || !GetNoNavStruct()) return false;
  return Xml()->ReadBool(QStringLiteral("general.localmenu.used"), true);
}
void TZvTopicProps::SetUseLocalMenu(bool value) { WriteBoolMod(QStringLiteral("general.localmenu.used"), value); }
bool TZvTopicProps::GetNoFooter() const { return !IsPseudo() && Xml() && Xml()->ReadBool(QStringLiteral("general.nofooter"), false); }
void TZvTopicProps::SetNoFooter(bool value) { WriteBoolMod(QStringLiteral("general.nofooter"), value); }
int TZvTopicProps::GetDefaultLayout() const { return Xml() ? Xml()->ReadInteger(QStringLiteral("general.defaultlayout"), 0) : 0; }
void TZvTopicProps::SetDefaultLayout(int value) {
  // Negative layouts are refused before the write, so the stored value stays and the topic is not
  // marked.
  if (value < 0) return;
  WriteIntMod(QStringLiteral("general.defaultlayout"), value);
}

// ---------------------------------------------------------------- page meta

QString TZvTopicProps::GetMETATitle() const {
  // Called so that the area exists where readers may add it. An empty stored title counts as none:
  // clearing it brings back the topic title without its markup.
  Area(kMeta);
  const QString v = ReadLoc(kMeta, QStringLiteral("title"), QString());
  return v.isEmpty() ? GetTopicTextTitle() : v;
}
void TZvTopicProps::SetMETATitle(const QString& value) {
  WriteLoc(kMeta, QStringLiteral("title"), value);
  SetModified(true);
}
QString TZvTopicProps::GetMETADescription() const {
  Area(kMeta);
  return ReadLoc(kMeta, QStringLiteral("description"), QString());
}
void TZvTopicProps::SetMETADescription(const QString& value) {
  WriteLoc(kMeta, QStringLiteral("description"), value);
  SetModified(true);
}
// Looks up the two facts about the site and leaves the decision to the overload below, which lets
// a caller that already holds them avoid the lookup.
bool TZvTopicProps::GetMETADisableRobots() const {
  const TZvSite* site = Topic().ParentSite();
  return GetMETADisableRobots(SiteCookieConsentMoreTopic(site), SiteDisableRobots(site));
}

bool TZvTopicProps::GetMETADisableRobots(const TZvTopic* cookieMore, bool siteDisables) const {
  // The order of the tests is the rule: the topic linked from the cookie consent stays open to
  // robots even when the site shuts them out, then the site switch wins, and the topic's own flag
  // comes last.
  if (cookieMore == &Topic()) return false;
  if (siteDisables) return true;
  TXMLTag* meta = Area(kMeta);
  return meta && meta->ReadBool(QStringLiteral("disablerobots"), false);
}
void TZvTopicProps::SetMETADisableRobots(bool value) { WriteBoolMod(QStringLiteral("general.meta.disablerobots"), value); }

bool TZvTopicProps::GetUseDate() const {
  TXMLTag* dt = Area(QStringLiteral("general.meta.datetime"));
  if (!dt) return false;
  const QString used = dt->GetAttr(QStringLiteral("used"));
  // A group without the attribute shows its date, while for other topics a missing attribute means
  // off. A stored "no" is off for both.
  if (IsType(Topic(), "group") && used.isEmpty()) return true;
  return used == kYes;
}
void TZvTopicProps::SetUseDate(bool value) {
  // Compared with the effective value, not the stored one. Switching the date on for a group that
  // has no attribute yet therefore writes nothing and leaves the topic unmarked.
  if (value == GetUseDate()) return;
  if (TXMLTag* area = Area(QStringLiteral("general.meta.datetime"))) area->SetAttr(QStringLiteral("used"), value ? kYes : kNo);
  SetModified(true);
}
QString TZvTopicProps::GetDate() const {
  TXMLTag* dt = Area(QStringLiteral("general.meta.datetime"));
  return dt ? dt->ReadString(QStringLiteral("date")) : QString();
}
void TZvTopicProps::SetDate(const QString& value) { WriteStrMod(QStringLiteral("general.meta.datetime.date"), value); }
QString TZvTopicProps::GetDateFormat() const {
  TXMLTag* dt = Area(QStringLiteral("general.meta.datetime"));
  return dt ? dt->ReadString(QStringLiteral("datefmt"), QStringLiteral("M")) : QStringLiteral("M");
}
void TZvTopicProps::SetDateFormat(const QString& value) {
  if (value == GetDateFormat()) return;
  WriteStrMod(QStringLiteral("general.meta.datetime.datefmt"), value);
}

bool TZvTopicProps::GetUseAuthor() const {
  TXMLTag* au = Area(QStringLiteral("general.meta.author"));
  if (!au) return false;
  const QString used = au->GetAttr(QStringLiteral("used"));
  // For a group the switch stands alone and a missing attribute means on. Other topics need an
  // explicit "yes" and also an author name, so clearing the name turns the author off without
  // touching the attribute.
  if (IsType(Topic(), "group")) return used.isEmpty() || used == kYes;
  return used == kYes && !GetAuthorName().isEmpty();
}
void TZvTopicProps::SetUseAuthor(bool value) {
  if (value == GetUseAuthor()) return;
  // A topic that is not a group and has no author name gets "no" even when true is passed. Set the
  // name first and the switch second, or the switch is lost.
  const bool yes = IsType(Topic(), "group") ? value : (value && !GetAuthorName().isEmpty());
  if (TXMLTag* area = Area(QStringLiteral("general.meta.author"))) area->SetAttr(QStringLiteral("used"), yes ? kYes : kNo);
  SetModified(true);
}
QString TZvTopicProps::GetAuthorName() const {
  TXMLTag* au = Area(QStringLiteral("general.meta.author"));
  return au ? au->ReadString(QStringLiteral("name")) : QString();
}
void TZvTopicProps::SetAuthorName(const QString& value) {
  if (value == GetAuthorName()) return;
  WriteStrMod(QStringLiteral("general.meta.author.name"), value);
}
QString TZvTopicProps::GetAuthorPicture() const {
  TXMLTag* au = Area(QStringLiteral("general.meta.author"));
  return au ? au->ReadString(QStringLiteral("img.muid")) : QString();
}
// Accepts a library name, the path of a picture file or an empty text. What gets stored is a name
// known to the media library, or nothing: a file from elsewhere is added to the library first, and
// a value that fits no case removes the element.
void TZvTopicProps::SetAuthorPicture(const QString& value) {
  if (value == GetAuthorPicture() || !Xml()) return;
  const QString path = QStringLiteral("general.meta.author.img.muid");
  TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  // A picture of the site's own picture folder is known to the library by its file name.
  const qsizetype slash = std::max(value.lastIndexOf(QLatin1Char('/')), value.lastIndexOf(QLatin1Char('\\')));
  // The name is what follows the last slash of either kind, with underscores turned into hyphens:
  // "C:\pics\my_face.png" gives "my-face.png". A value without a slash gives an empty name and so
  // skips the test of the picture folder.
  QString n = slash < 0 ? QString() : value.mid(slash + 1);
  n.replace(QLatin1Char('_'), QLatin1Char('-'));
  // The path is brought to forward slashes for the comparison with the folder of the site. The
  // library must also find the name; otherwise the value is handled like a file from elsewhere.
  if (!n.isEmpty() && site && ml && QString(value).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                        .contains(site->DirRoot() + QStringLiteral("Design/_media/img/")) &&
      !ml->GetMediaFullPath(n, 1600, false, false).isEmpty()) {
    WriteStrMod(path, n);
    return;
  }
  // The order matters: a name the library knows is stored as it is, and only then is the value
  // tried as a file on disk. These branches write without marking, so SetModified follows them.
  if (ml && ml->MediaExists(value)) Xml()->WriteString(path, value);
  else if (ml && !value.isEmpty() && QFileInfo(value).isFile())
    Xml()->WriteString(path, ml->AddMedia(value, QString(), QString(), QString(), QString(), 0));
  else Xml()->DeleteTag(path);
  SetModified(true);
}
QString TZvTopicProps::GetAuthorPictureShape() const {
  TXMLTag* au = Area(QStringLiteral("general.meta.author"));
  return au ? au->ReadString(QStringLiteral("img.shape"), QStringLiteral("circle")) : QStringLiteral("circle");
}
void TZvTopicProps::SetAuthorPictureShape(const QString& value) {
  if (value == GetAuthorPictureShape()) return;
  WriteStrMod(QStringLiteral("general.meta.author.img.shape"), value);
}
QString TZvTopicProps::GetKeywordColor() const {
  return Xml() ? Xml()->ReadString(QStringLiteral("general.keyword.style"), QStringLiteral("label-default"))
               : QStringLiteral("label-default");
}
void TZvTopicProps::SetKeywordColor(const QString& value) {
  if (value == GetKeywordColor()) return;
  WriteStrMod(QStringLiteral("general.keyword.style"), value);
}

bool TZvTopicProps::GetUseGroupLink() const {
  TXMLTag* gl = Area(kGroupLink);
  if (!gl) return true;
  const QString used = gl->GetAttr(QStringLiteral("used"));
  // A missing attribute means on here, in contrast to the keywords switch below, which needs an
  // explicit "yes".
  return used.isEmpty() || used == kYes;
}
void TZvTopicProps::SetUseGroupLink(bool value) {
  if (value == GetUseGroupLink()) return;
  if (TXMLTag* area = Area(kGroupLink)) area->SetAttr(QStringLiteral("used"), value ? kYes : kNo);
  SetModified(true);
}

// Getter and setter reach the same element by different routes: the getter reads the short key
// inside the area, the setter writes the full path. The path is joined by the compiler, so the key
// must be a string literal. Setting a value equal to the default on a topic that has none stored
// writes nothing: SetGroupLinkAlign with "left" leaves a fresh topic untouched.
#define ZV_GROUPLINK_STR(Name, key, def)                                                        \
  QString TZvTopicProps::Get##Name() const {                                                     \
    TXMLTag* gl = Area(kGroupLink);                                                              \
    return gl ? gl->ReadString(QStringLiteral(key), def) : QString(def);                         \
  }                                                                                              \
  void TZvTopicProps::Set##Name(const QString& value) {                                          \
    if (value == Get##Name()) return;                                                            \
    WriteStrMod(QStringLiteral("general.grouplink." key), value);                                \
  }
#define ZV_GROUPLINK_BOOL(Name, key, def)                                                       \
  bool TZvTopicProps::Get##Name() const {                                                        \
    TXMLTag* gl = Area(kGroupLink);                                                              \
    return gl ? gl->ReadBool(QStringLiteral(key), def) : def;                                    \
  }                                                                                              \
  void TZvTopicProps::Set##Name(bool value) {                                                    \
    if (value == Get##Name()) return;                                                            \
    WriteBoolMod(QStringLiteral("general.grouplink." key), value);                               \
  }

ZV_GROUPLINK_STR(GroupLinkStyle, "style", QStringLiteral("btn btn-primary"))
ZV_GROUPLINK_STR(GroupLinkAlign, "align", QStringLiteral("left"))
ZV_GROUPLINK_STR(GroupImgSize, "imgsize", QString())
ZV_GROUPLINK_STR(GroupImgMaxHeight, "imgmaxheight", QString())
ZV_GROUPLINK_BOOL(GroupTextFade, "fade", false)
ZV_GROUPLINK_BOOL(GroupTextBlack, "blacktext", true)
ZV_GROUPLINK_BOOL(GroupCentered, "centered", true)

QString TZvTopicProps::GetGroupLinkText() const {
  Area(kGroupLink);
  // The default is escaped because the text serves as HTML, while a stored text is returned
  // without escaping.
  return ReadLoc(kGroupLink, QStringLiteral("text"), HtmlEscape(Topic()._LC(QStringLiteral("Display text continuation prompt"))));
}
void TZvTopicProps::SetGroupLinkText(const QString& value) {
  // Passing the translated default back while nothing is stored writes nothing, so the text keeps
  // following the translation instead of being frozen in one language.
  if (value == GetGroupLinkText()) return;
  WriteLoc(kGroupLink, QStringLiteral("text"), value);
  SetModified(true);
}

// Plain elements whose setters act only on a change.
#define ZV_STR_ONCHANGE(Name, path, def)                                                        \
  QString TZvTopicProps::Get##Name() const {                                                     \
    return Xml() ? Xml()->ReadString(QStringLiteral(path), def) : QString(def);                  \
  }                                                                                              \
  void TZvTopicProps::Set##Name(const QString& value) {                                          \
    if (value == Get##Name()) return;                                                            \
    WriteStrMod(QStringLiteral(path), value);                                                    \
  }
// The default doubles as the value compared against, so changing a default in the list of uses
// also changes which calls of the setter store something.
#define ZV_BOOL_ONCHANGE(Name, path, def)                                                       \
  bool TZvTopicProps::Get##Name() const { return Xml() ? Xml()->ReadBool(QStringLiteral(path), def) : def; } \
  void TZvTopicProps::Set##Name(bool value) {                                                    \
    if (value == Get##Name()) return;                                                            \
    WriteBoolMod(QStringLiteral(path), value);                                                   \
  }
// Plain elements whose setters always write and mark.
#define ZV_STR_MARKS(Name, path, def)                                                           \
  QString TZvTopicProps::Get##Name() const {                                                     \
    return Xml() ? Xml()->ReadString(QStringLiteral(path), def) : QString(def);                  \
  }                                                                                              \
  void TZvTopicProps::Set##Name(const QString& value) { WriteStrMod(QStringLiteral(path), value); }
// The setter goes through WriteBoolMod even for an unchanged value, so the topic and its parents
// are marked on each call. Moving a property between this kind and the on-change kind alters what
// ends up marked as modified.
#define ZV_BOOL_MARKS(Name, path, def)                                                          \
  bool TZvTopicProps::Get##Name() const { return Xml() ? Xml()->ReadBool(QStringLiteral(path), def) : def; } \
  void TZvTopicProps::Set##Name(bool value) { WriteBoolMod(QStringLiteral(path), value); }
#define ZV_INT_MARKS(Name, path, def)                                                           \
  int TZvTopicProps::Get##Name() const { return Xml() ? Xml()->ReadInteger(QStringLiteral(path), def) : def; } \
  void TZvTopicProps::Set##Name(int value) { WriteIntMod(QStringLiteral(path), value); }

ZV_STR_ONCHANGE(ReadingMinutes, "general.reading.minutes", QStringLiteral("0"))
ZV_BOOL_ONCHANGE(UseReadingTime, "general.reading_time.show", false)

bool TZvTopicProps::GetUseKeywords() const {
  TXMLTag* tags = Area(QStringLiteral("general.meta.tags"));
  // Only an explicit "yes" switches the keywords on; a missing area or attribute means off, for
  // groups too.
  return tags && tags->GetAttr(QStringLiteral("used")) == kYes;
}
void TZvTopicProps::SetUseKeywords(bool value) {
  if (value == GetUseKeywords()) return;
  if (TXMLTag* area = Area(QStringLiteral("general.meta.tags"))) area->SetAttr(QStringLiteral("used"), value ? kYes : kNo);
  SetModified(true);
}
bool TZvTopicProps::GetUseKeywordFilter() const {
  TXMLTag* tags = Area(QStringLiteral("general.meta.tags"));
  return tags && tags->ReadBool(QStringLiteral("filter"), false);
}
void TZvTopicProps::SetUseKeywordFilter(bool value) {
  if (value == GetUseKeywordFilter()) return;
  WriteBoolMod(QStringLiteral("general.meta.tags.filter"), value);
}
QString TZvTopicProps::GetKeywords() const {
  Area(QStringLiteral("general.meta.tags"));
  // The key is given relative to general.meta, so the element read lies in the tags area that the
  // line above asks for.
  return ReadLoc(kMeta, QStringLiteral("tags.keywords"), QString());
}
void TZvTopicProps::SetKeywords(const QString& value) {
  if (value == GetKeywords()) return;
  WriteLoc(kMeta, QStringLiteral("tags.keywords"), value);
  SetModified(true);
}
QString TZvTopicProps::GetAIKeywords() const {
  Area(QStringLiteral("general.meta.tags"));
  return ReadLoc(kMeta, QStringLiteral("tags.aikeywords"), QString());
}
void TZvTopicProps::SetAIKeywords(const QString& value) {
  if (value == GetAIKeywords()) return;
  // The comparison above uses the text as passed, while the cleaned text is what gets stored.
  // Input with line breaks or quotes therefore counts as changed each time: a list of a and b on
  // two lines is stored as "a,b", which differs from the same list passed again.
  WriteLoc(kMeta, QStringLiteral("tags.aikeywords"), CleanKeywordList(value));
  SetModified(true);
}
QString TZvTopicProps::GetAIDescription() const {
  Area(QStringLiteral("general.meta.tags"));
  return ReadLoc(kMeta, QStringLiteral("tags.aidescription"), QString());
}
void TZvTopicProps::SetAIDescription(const QString& value) {
  if (value == GetAIDescription()) return;
  WriteLoc(kMeta, QStringLiteral("tags.aidescription"), value);
  SetModified(true);
}
QString TZvTopicProps::GetCustomHEAD() const {
  Area(kMeta);
  return ReadLoc(kMeta, QStringLiteral("custom"), QString());
}
void TZvTopicProps::SetCustomHEAD(const QString& value) {
  WriteLoc(kMeta, QStringLiteral("custom"), value);
  SetModified(true);
}
bool TZvTopicProps::GetUseParentCustomHead() const {
  TXMLTag* meta = Area(kMeta);
  return meta ? meta->ReadBool(QStringLiteral("use_parent_custom_head"), true) : true;
}
void TZvTopicProps::SetUseParentCustomHead(bool value) {
  if (value == GetUseParentCustomHead()) return;
  WriteBoolMod(QStringLiteral("general.meta.use_parent_custom_head"), value);
}

// ---------------------------------------------------------------- paragraphs in the site menu

QString TZvTopicProps::GetParagsInMenu() {
  // Looks at the first enabled item of the topic alone. A topic with fewer than two paragraphs
  // there gives an empty text, since the first paragraph is left out of the list.
  if (IsPseudo()) return QString();
  TZvTopic& t = Topic();
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return QString();
  const TXMLTags bvs = t.Item_GetBrickVals(items.first(), ZvBrickPosAll);
  if (bvs.size() < 2) return QString();
  QString r;
  for (qsizetype i = 1; i < bvs.size(); ++i) {
    // One entry is the paragraph's uid, its state in brackets, the menu name and a semicolon, as
    // in "p2(on)Prices;p3(off)Contact;". SetParagsInMenu parses this form, so the two must change
    // together.
    r += t.BrickVal_GetUId(bvs[i]);
    r += t.BrickVal_IsInMenu(bvs[i], false) ? QStringLiteral("(on)") : QStringLiteral("(off)");
    r += t.BrickVal_GetMenuName(bvs[i]) + QLatin1Char(';');
  }
  // When no paragraph is switched on the whole list is dropped, so an empty result also means that
  // there is nothing to show in the menu.
  return r.contains(QLatin1String("(on)")) ? r : QString();
}

int TZvTopicProps::GetParagsInMenuMaxNameLength() {
  if (IsPseudo()) return 0;
  TZvTopic& t = Topic();
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return 0;
  const TXMLTags bvs = t.Item_GetBrickVals(items.first(), ZvBrickPosAll);
  int m = 0;
  // Leaves out the first paragraph like GetParagsInMenu, so the length belongs to the names in
  // that list. Names count whether they are switched on or off.
  for (qsizetype i = 1; i < bvs.size(); ++i) m = std::max(m, int(t.BrickVal_GetMenuName(bvs[i]).size()));
  return m;
}

void TZvTopicProps::ResetParagsInMenu(bool bOn) {
  if (IsPseudo()) return;
  TZvTopic& t = Topic();
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return;
  // Unlike the two readers above, this covers the first paragraph as well.
  for (TXMLTag* bv : t.Item_GetBrickVals(items.first(), ZvBrickPosAll)) bv->WriteBool(QStringLiteral("inmainmenu"), bOn);
}

void TZvTopicProps::SetParagsInMenu(const QString& AParagsInfos) {
  if (IsPseudo()) return;
  TZvTopic& t = Topic();
  const TXMLTags items = t.Item_GetEnabledItems();
  if (items.isEmpty()) return;
  // The semicolon put in front makes the first entry look like the others, so a search for ";p2("
  // finds a whole uid at the start of an entry and not the tail of a longer one such as "xp2(".
  const QString S = QLatin1Char(';') + AParagsInfos;
  for (TXMLTag* bv : t.Item_GetBrickVals(items.first(), ZvBrickPosAll)) {
    const QString key = QLatin1Char(';') + t.BrickVal_GetUId(bv) + QLatin1Char('(');
    const qsizetype p = S.indexOf(key);
    // A paragraph that the text does not mention keeps its state and its name.
    if (p < 0) continue;
    const qsizetype start = p + key.size();
    const qsizetype end = S.indexOf(QLatin1Char(';'), start);
    const QString E = end < 0 ? S.mid(start) : S.mid(start, end - start);
    // For "p2(on)Prices;" the part after the opening bracket is "on)Prices": its first two
    // characters give the state and what follows the closing bracket gives the name.
    bv->WriteBool(QStringLiteral("inmainmenu"), E.left(2) == QLatin1String("on"));
    const qsizetype close = E.indexOf(QLatin1Char(')'));
    const QString name = close < 0 ? QString() : E.mid(close + 1);
    // An empty name keeps the one the paragraph has, so the states can be passed without names.
    if (!name.isEmpty()) t.BrickVal_SetMenuName(bv, name);
  }
}

QString TZvTopicProps::GetMetaKeywords(TXMLTag* AItem) {
  TZvTopic& t = Topic();
  // Null for the item means the keywords of the topic itself; an item has its own switch and its
  // own list. When the relevant switch is off the result is empty, even if keywords are stored.
  if (AItem ? !t.Item_GetUseKeywords(AItem) : !GetUseKeywords()) return QString();
  QString k = AItem ? t.Item_GetKeywords(AItem) : GetKeywords();
  k.replace(QLatin1String("\r\n"), QLatin1String(","));
  k = TrimText(k);
  for (QChar c : {QChar('\''), QChar('"'), QChar('>'), QChar('<'), QChar('\t')}) k.remove(c);
  QString r;
  // Line breaks in pairs are commas by now, so this split catches single ones. Blank lines are
  // skipped and each other line gets a comma, which is why the commas at the end are cut off
  // afterwards: "red\nblue" becomes "red,blue," and then "red,blue".
  for (const QString& line : k.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
    if (!TrimText(line).isEmpty()) r += line + QLatin1Char(',');
  }
  while (r.size() >= 2 && r.endsWith(QLatin1Char(','))) r.chop(1);
  return r;
}

// ---------------------------------------------------------------- Open Graph, protection, booking

bool TZvTopicProps::GetUseOGMeta() const {
  TXMLTag* meta = Area(kMeta);
  return meta ? meta->ReadBool(QStringLiteral("og.used"), true) : true;
}
void TZvTopicProps::SetUseOGMeta(bool value) { WriteBoolMod(QStringLiteral("general.meta.og.used"), value); }
QString TZvTopicProps::GetOGTitle() const {
  // The fallbacks run from the page title to the topic title and then to the site name.
  // GetMETATitle already falls back to the plain text of the topic title, so the second step
  // matters when that text is empty although a title is stored.
  QString def = GetMETATitle();
  if (def.isEmpty()) def = GetTopicTitle();
  if (def.isEmpty()) def = SiteName(Topic().ParentSite());
  Area(kMeta);
  return ReadLoc(QStringLiteral("general.meta.og"), QStringLiteral("title"), def);
}
void TZvTopicProps::SetOGTitle(const QString& value) {
  WriteLoc(QStringLiteral("general.meta.og"), QStringLiteral("title"), value);
  SetModified(true);
}
QString TZvTopicProps::GetOGDesc() const {
  // Without a description of its own the page description is used, so a change there shows here
  // too until a separate text is stored.
  return ReadLoc(QStringLiteral("general.meta.og"), QStringLiteral("desc"), GetMETADescription());
}
void TZvTopicProps::SetOGDesc(const QString& value) {
  WriteLoc(QStringLiteral("general.meta.og"), QStringLiteral("desc"), value);
  SetModified(true);
}
QString TZvTopicProps::GetOGImg() const {
  Area(kMeta);
  return ReadLoc(QStringLiteral("general.meta.og"), QStringLiteral("img"), QStringLiteral("favicon"));
}
void TZvTopicProps::SetOGImg(const QString& value) {
  if (value == GetOGImg()) return;
  QString v = value;
  TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  // The path of an existing file is replaced by the name under which the library takes it. Other
  // values, such as "favicon" or a library name, are stored as they are.
  if (ml && !v.isEmpty() && QFileInfo(v).isFile()) v = ml->AddMedia(v, QString(), QString(), QString(), QString(), 0);
  WriteLoc(QStringLiteral("general.meta.og"), QStringLiteral("img"), v);
  SetModified(true);
}
QString TZvTopicProps::GetOGImgPath() const {
  const QString img = GetOGImg();
  // "favicon" and "firstimg" are words, not library names, and have no path here. An empty result
  // therefore does not mean that the topic has no image; the caller has to look at GetOGImg for
  // these two.
  if (img.isEmpty() || img == QLatin1String("favicon") || img == QLatin1String("firstimg")) return QString();
  const TZvSite* site = Topic().ParentSite();
  IZvSiteMediaLib* ml = site ? site->MediaLib() : nullptr;
  return ml ? ml->GetMediaFullPath(img, 1600, false, false) : QString();
}

ZV_BOOL_MARKS(DisableLocalSearchEng, "general.searcheng.disabled", false)

QString TZvTopicProps::GetPassword() const {
  // The number passed here must equal the one in SetPassword, or passwords already stored no
  // longer decode.
  return Xml() ? DecodeFieldText(Xml()->ReadString(QStringLiteral("general.privacy.password")), 63081) : QString();
}
void TZvTopicProps::SetPassword(const QString& value) {
  WriteStrMod(QStringLiteral("general.privacy.password"), EncodeFieldText(value, 63081));
}
bool TZvTopicProps::GetIsProtected() const {
  // The switch alone is not enough. In password mode a password must be set, in another mode there
  // must be users. A topic that is switched on but lacks these counts as not protected, which also
  // affects its file name in GetTopicHTMLFilename.
  if (!Xml() || !Xml()->ReadBool(QStringLiteral("general.privacy.protected"), false)) return false;
  if (GetProtectionMode() == QLatin1String("password")) return !GetPassword().isEmpty();
  return !GetUsers().isEmpty();
}
void TZvTopicProps::SetIsProtected(bool value) { WriteBoolMod(QStringLiteral("general.privacy.protected"), value); }
QString TZvTopicProps::GetUsers() const {
  const QString v = Xml() ? Xml()->ReadString(QStringLiteral("general.privacy.users"), QStringLiteral("all")) : QString();
  const TZvSite* site = Topic().ParentSite();
  // "all" means the users of the site, so it turns into an empty text when the site has none.
  // GetIsProtected relies on that: "all" on a site without users protects nothing.
  if (v == QLatin1String("all") && (!site || site->FUsers.isEmpty())) return QString();
  return v;
}
void TZvTopicProps::SetUsers(const QString& value) { WriteStrMod(QStringLiteral("general.privacy.users"), value); }
ZV_STR_MARKS(ProtectionMode, "general.privacy.mode", QStringLiteral("password"))

QString TZvTopicProps::GetBookingConfigJSON() const {
  const QString s = Xml() ? Xml()->ReadString(QStringLiteral("general.booking.config_json"), QStringLiteral("{}")) : QString();
  // The CDATA frame is part of the stored text and is taken off here, so callers see just the
  // content. SetBookingConfigJSON puts it back and compares without it.
  return s.isEmpty() ? s : TextBetween(s, QStringLiteral("<![CDATA["), QStringLiteral("]]>"));
}
void TZvTopicProps::SetBookingConfigJSON(const QString& value) {
  if (value == GetBookingConfigJSON()) return;
  WriteStrMod(QStringLiteral("general.booking.config_json"), QStringLiteral("<![CDATA[") + value + QStringLiteral("]]>"));
}
QString TZvTopicProps::GetBookingText() const {
  // Same frame as the configuration, but kept per language of the open site, since this holds the
  // texts.
  const QString s = ReadLocCur(QString(), QStringLiteral("general.booking.text"), QStringLiteral("{}"));
  return s.isEmpty() ? s : TextBetween(s, QStringLiteral("<![CDATA["), QStringLiteral("]]>"));
}
void TZvTopicProps::SetBookingText(const QString& value) {
  if (value == GetBookingText()) return;
  WriteLocCur(QString(), QStringLiteral("general.booking.text"), QStringLiteral("<![CDATA[") + value + QStringLiteral("]]>"));
  SetModified(true);
}
bool TZvTopicProps::GetIsBlog() const {
  return IsType(Topic(), "group") && Xml() && Xml()->ReadBool(QStringLiteral("general.isblog"), false);
}
void TZvTopicProps::SetIsBlog(bool value) {
  // Other topic types ignore the call without being marked, in line with the getter, which answers
  // false for them.
  if (IsType(Topic(), "group")) WriteBoolMod(QStringLiteral("general.isblog"), value);
}

// ---------------------------------------------------------------- lists, display

ZV_BOOL_ONCHANGE(UseShowPerPage, "general.showperpage.used", false)
ZV_STR_ONCHANGE(ShowPerPage, "general.showperpage.count", QStringLiteral("10"))
ZV_STR_ONCHANGE(ShowMoreStyle, "general.showperpage.style", QStringLiteral("btn btn-success"))

QString TZvTopicProps::GetShowMoreText() const {
  return ReadLocCur(QString(), QStringLiteral("general.showperpage.text"), Topic()._LC(QStringLiteral("Show more button")));
}
void TZvTopicProps::SetShowMoreText(const QString& value) {
  if (value == GetShowMoreText()) return;
  WriteLocCur(QString(), QStringLiteral("general.showperpage.text"), value);
  SetModified(true);
}
// The cheap reasons come first: a PDF export, no open site, or a site with fewer than two topics
// give false whatever is stored. After that a memo may answer, and only without it is the flag
// read. The intro page of the site never counts as under construction, even with the flag set.
bool TZvTopicProps::GetUnderConstruction() const {
  if (IsSavingPdf()) return false;
  const TZvSite* cur = AppServices().CurrentSite();
  if (!cur || !cur->TopicList() || cur->TopicList()->Count() < 2) return false;
  if (bool flag = false; TZvTopicsMemo::UnderConstruction(cur, this, flag)) return flag;
  // The flag first: the intro page is looked up only for a topic that has it.
  if (ReadLocCur(kTopicGeneral, QStringLiteral("underconstruction"), QStringLiteral("0")) != QLatin1String("1"))
    return false;
  return Topic().GetTopicUID() != SiteIntroPageUID(Topic().ParentSite());
}
void TZvTopicProps::SetUnderConstruction(bool value) {
  // A memo of the flags no longer answers.
  TZvTopicsMemo::Drop();
  WriteLocCur(kTopicGeneral, QStringLiteral("underconstruction"), value ? QStringLiteral("1") : QStringLiteral("0"));
  SetModified(true);
}
bool TZvTopicProps::GetHideImageTextTitle() const {
  // Per-language values are read as text, so the switch is kept as "1" or "0". A value other than
  // "1" counts as off.
  return ReadLocCur(kTopicGeneral, QStringLiteral("hideimagetext"), QStringLiteral("0")) == QLatin1String("1");
}
void TZvTopicProps::SetHideImageTextTitle(bool value) {
  WriteLocCur(kTopicGeneral, QStringLiteral("hideimagetext"), value ? QStringLiteral("1") : QStringLiteral("0"));
  SetModified(true);
}
bool TZvTopicProps::GetShowParagLinkBtn() const {
  // Albums and catalogues never have these buttons, and the site switch overrules the topic. The
  // topic's own flag, on when missing, counts after both.
  if (IsType(Topic(), "album") || IsType(Topic(), "catalogue")) return false;
  if (!SiteShowParagLinkBtn(Topic().ParentSite())) return false;
  return Xml() && Xml()->ReadBool(QStringLiteral("general.showparaglinkbtn"), true);
}
void TZvTopicProps::SetShowParagLinkBtn(bool value) {
  if (value == GetShowParagLinkBtn()) return;
  WriteBoolMod(QStringLiteral("general.showparaglinkbtn"), value);
}
ZV_STR_MARKS(AlbumMode, "general.albummode", QStringLiteral("photoswipe_direct"))
ZV_BOOL_ONCHANGE(AlbumIndexPortfolioGrid, "general.portfolio.used", true)
ZV_STR_ONCHANGE(AlbumIndexPortfolioSpacing, "general.portfolio.spacing", QStringLiteral(".5vw"))
ZV_STR_ONCHANGE(AlbumIndexPortfolioMaxWidth, "general.portfolio.maxwidth", QString())
ZV_STR_ONCHANGE(AlbumIndexPortfolioMaxCols, "general.portfolio.maxcols", QStringLiteral("4"))

// ---------------------------------------------------------------- menu, navigation, sitemap

bool TZvTopicProps::GetHideMenuButton() const {
  return ReadLocCur(kTopicGeneral, QStringLiteral("hidemenubutton"), QStringLiteral("0")) == QLatin1String("1");
}
void TZvTopicProps::SetHideMenuButton(bool value) {
  WriteLocCur(kTopicGeneral, QStringLiteral("hidemenubutton"), value ? QStringLiteral("1") : QStringLiteral("0"));
  SetModified(true);
}
ZV_BOOL_MARKS(ExternalOpenNew, "general.externalopennew", false)
ZV_INT_MARKS(SitemapPriority, "general.sitemap.priority", -1)
ZV_STR_MARKS(SitemapChangeFreq, "general.sitemap.changefreq", QStringLiteral("auto"))
ZV_BOOL_MARKS(NoItemNavbar, "general.noitemnavbar", false)
bool TZvTopicProps::GetNoNavStruct() const { return !IsPseudo() && Xml() && Xml()->ReadBool(QStringLiteral("general.nonav"), false); }
void TZvTopicProps::SetNoNavStruct(bool value) { WriteBoolMod(QStringLiteral("general.nonav"), value); }
// Stored the other way round: the element says whether the button is visible, and a missing one
// means visible. Getter and setter both invert, so code that reads general.visible directly gets
// the opposite value.
bool TZvTopicProps::GetNoMenuButton() const { return Xml() && !Xml()->ReadBool(QStringLiteral("general.visible"), true); }
void TZvTopicProps::SetNoMenuButton(bool value) { WriteBoolMod(QStringLiteral("general.visible"), !value); }
ZV_BOOL_MARKS(ForceRefresh, "general.forcerefresh", false)
ZV_INT_MARKS(RefreshInterval, "general.refreshinterval", 60)
ZV_BOOL_MARKS(MaximizedText, "general.maximizedtext", false)

// ---------------------------------------------------------------- page file name

QString TZvTopicProps::GetTopicHTMLFilename() const {
  // The suffix has the form "-fr", so the last two characters are the language code; in the
  // default language the suffix is empty and so is the code.
  const TZvSite* site = Topic().ParentSite();
  const QString L = site ? site->FML_LangISO639Ext.right(2) : QString();
  QString n = WebName(ReadLoc(kTopicGeneral, QStringLiteral("htmlfilename"), QString()), L);
  // Without a stored name the candidates are tried in turn: title without tags, topic name, uid
  // and the fixed word "topic", so the result is not empty. Only such a derived name is cut to 260
  // characters and given the site's extension; a stored one is expected to bring its own.
  if (n.isEmpty()) {
    n = WebName(StripHtmlTags(ReadLoc(kTopicGeneral, QStringLiteral("title"), QString()), false), L);
    if (n.isEmpty()) n = WebName(ReadLoc(kTopicGeneral, QStringLiteral("name"), QString()), L);
    if (n.isEmpty()) n = WebName(Topic().GetTopicUID(), L);
    if (n.isEmpty()) n = QStringLiteral("topic");
    n = n.left(260) + SiteHTMLDefExt();
  }
  // While publishing, a protected topic turns "contact.html" into "contact.php". The same topic
  // can thus have two names, so a name taken outside publishing must not be reused for it.
  if (site && site->FGP_Publish && GetIsProtected()) n = ChangeExt(n, QStringLiteral(".php"));
  return n;
}
void TZvTopicProps::SetTopicHTMLFilename(const QString& value) {
  if (TZvSite* site = AppServices().CurrentSite()) {
    // An empty value removes the stored name for the current language, and the getter goes back to
    // deriving one from the title.
    if (!value.isEmpty())
      WriteLocCur(kTopicGeneral, QStringLiteral("htmlfilename"), value);
    else if (Xml())
      site->DeleteLocTag(Xml()->FindTag(kTopicGeneral), QStringLiteral("htmlfilename"));
  }
  SetModified(true);
}

// Switches the language of the site for the duration of the call, because GetTopicHTMLFilename
// reads it from there. The old suffix is put back before the return; a return added in between
// would leave the site in the wrong language, and nothing else should read that language
// meanwhile. An empty language keeps the current one.
QString TZvTopicProps::GetTopicFilename(const QString& slang) {
  TZvSite* site = Topic().ParentSite();
  if (!site) return GetTopicHTMLFilename();
  const QString saved = site->FML_LangISO639Ext;
  if (!slang.isEmpty()) {
    QString code = slang;
    const qsizetype dash = code.indexOf(QLatin1Char('-'));
    // "pt-br" becomes "ptbr" and the suffix "-ptbr". The site's main language has no suffix, so
    // its code is cleared.
    if (dash >= 0) code.remove(dash, 1);
    if (code == site->GetSiteISO639Code()) code.clear();
    site->FML_LangISO639Ext = code.isEmpty() ? QString() : QLatin1Char('-') + code;
  }
  QString name = GetTopicHTMLFilename();
  // The home page is named "index" plus the language suffix, for example "index-fr.html". The
  // extension comes from the normal name, so a protected home page keeps ".php" when published.
  if (SiteHomePage(site) == &Topic()) name = QStringLiteral("index") + site->FML_LangISO639Ext + ExtOf(name);
  site->FML_LangISO639Ext = saved;
  return name;
}

// Returns an empty text when the name is free to use and otherwise the message for the user. When
// the name of an item is checked, that item is passed so that it does not collide with its own
// stored name.
QString TZvTopicProps::IsTopicHTMLFilenameValid(const QString& name, TXMLTag* AExcludeItem) {
  const QString ext = ExtOf(name);
  if (ext != SiteHTMLDefExt() && ext != QLatin1String(".php") && ext != QLatin1String(".asp"))
    return ZvTr("A topic filename should have the .html or .php extension");
  if (name.startsWith(QLatin1String("google."), Qt::CaseInsensitive)) return ZvTr("%1 is a reserved filename").arg(name);
  TZvSite* site = Topic().ParentSite();
  if (name.startsWith(QLatin1String("index."), Qt::CaseInsensitive)) {
    QString msg = ZvTr("%1 is a reserved filename").arg(name);
    // The home page gets its index name from GetTopicFilename, so the user is told that no such
    // name has to be entered.
    if (SiteHomePage(site) == &Topic())
      msg += QStringLiteral(".\r\n\r\n") +
             ZvTr("Please choose a different filename with a \"%1\" file extension. Zarvo will automatically "
                  "generate your homepage using the \"%2\" filename.")
                 .arg(ext, name);
    return msg;
  }
  if (!site || !site->TopicList()) return QString();
  const QString used = ZvTr("The filename %1 is already used by another topic").arg(name);
  // Names are compared without regard to ASCII case, because on some file systems "About.html" and
  // "about.html" are one file. The items of this topic are compared too, but its own page name is
  // not, or keeping the present name would be refused.
  for (TZvTopic* t : *site->TopicList()) {
    for (TXMLTag* item : t->Item_GetAllItems()) {
      if (item == AExcludeItem) continue;
      if (SameTextAscii(t->Item_GetMeta(item, QStringLiteral("filename"), QString()), name)) return used;
    }
    if (t != &Topic() && SameTextAscii(t->GetTopicHTMLFilename(), name)) return used;
  }
  return QString();
}

// ---------------------------------------------------------------- shop

bool TZvTopicProps::GetUsePrice() const { return Xml() && Xml()->ReadBool(QStringLiteral("general.useprice"), false); }
void TZvTopicProps::SetUsePrice(bool value) { WriteBoolMod(QStringLiteral("general.useprice"), value); }
bool TZvTopicProps::GetUseCart() const {
  // The cart needs prices: with general.useprice off the result is false even if the cart is
  // stored as on. GetUsePrice has also checked that the settings exist, so Xml() is used directly.
  return GetUsePrice() && Xml()->ReadBool(QStringLiteral("general.usecart"), false);
}
void TZvTopicProps::SetUseCart(bool value) { WriteBoolMod(QStringLiteral("general.usecart"), value); }
ZV_STR_MARKS(CartObjWidth, "general.cartobjflex", QStringLiteral("1"))
bool TZvTopicProps::GetShowShoppingCartForm() const {
  // Without a stored choice the form follows the cart switch; once stored, the choice no longer
  // depends on it.
  return Xml() ? Xml()->ReadBool(QStringLiteral("general.showcartform"), GetUseCart()) : false;
}
void TZvTopicProps::SetShowShoppingCartForm(bool value) { WriteBoolMod(QStringLiteral("general.showcartform"), value); }

// ---------------------------------------------------------------- derived facts

bool TZvTopicProps::GetEnableISBlog(bool bIgnoreSiteSwitch) const {
  const TZvTopic& t = Topic();
  if (IsType(t, "group") || IsType(t, "external") || IsType(t, "megamenu")) return false;
  // The caller can skip the site switch, for example to learn what the topic itself asks for. A
  // topic without a site is refused in both cases.
  if (!t.ParentSite() || (!bIgnoreSiteSwitch && !t.ParentSite()->GetUseISBlog())) return false;
  return Xml() && Xml()->ReadBool(QStringLiteral("iserv.blog.enabled"), false);
}

// Stricter than GetEnableISBlog: the topic must be enabled and at least one place for comments
// must be left open. In the mode "allitems" an item counts unless it is disabled; otherwise the
// flags of the paragraphs decide, and panels do not count.
bool TZvTopicProps::GetUseISBlog(bool bIgnoreSiteSwitch) {
  if (!GetEnableISBlog(bIgnoreSiteSwitch)) return false;
  TZvTopic& t = Topic();
  const bool allItems = Xml()->ReadString(QStringLiteral("iserv.blog.mode"), QStringLiteral("allitems")) == QLatin1String("allitems");
  for (TXMLTag* item : t.Item_GetAllItems()) {
    if (allItems) {
      if (!item->ReadBool(QStringLiteral("iserv.blog.disabled"), false)) return true;
      continue;
    }
    for (TXMLTag* bv : t.Item_GetBrickVals(item, ZvBrickPosAll))
      if (t.BrickVal_GetPos(bv) != ZvBrickPosPanel && !bv->ReadBool(QStringLiteral("iserv.blog.disabled"), false))
        return true;
  }
  return false;
}

bool TZvTopicProps::GetUseCaptcha() {
  TZvTopic& t = Topic();
  TZvSite* site = t.ParentSite();
  if (!SiteEnableCaptcha(site)) return false;
  // Comments are tested before the topic type, so an album with comments still needs the captcha.
  // The type test below only spares some topics the search for forms.
  if (GetUseISBlog() && !site->ReadBoolSetting(QStringLiteral("site.iserv"), QStringLiteral("blog.config.nocaptcha"), false))
    return true;
  if (IsType(t, "group") || IsType(t, "album") || IsType(t, "external") || IsType(t, "megamenu")) return false;
  for (TXMLTag* item : t.Item_GetAllItems())
    for (TXMLTag* bv : t.Item_GetBrickVals(item, ZvBrickPosAll))
      if (t.BrickVal_GetFieldUsed(bv, QStringLiteral("form"), false) &&
          !bv->ReadBool(QStringLiteral("form.submit.nocaptcha"), false))
        return true;
  return false;
}

// Goes through all items, the disabled ones included, and stops at the first paragraph that uses a
// poll.
bool TZvTopicProps::UseISPoll(bool bIgnoreSiteSwitch) {
  TZvTopic& t = Topic();
  if (!t.ParentSite() || (!bIgnoreSiteSwitch && !t.ParentSite()->GetUseISPoll())) return false;
  for (TXMLTag* item : t.Item_GetAllItems())
    for (TXMLTag* bv : t.Item_GetBrickVals(item, ZvBrickPosAll))
      if (t.BrickVal_GetFieldUsed(bv, QStringLiteral("poll"), false)) return true;
  return false;
}

bool TZvTopicProps::UseResponsiveTable() {
  TZvTopic& t = Topic();
  for (TXMLTag* item : t.Item_GetAllItems())
    for (TXMLTag* bv : t.Item_GetBrickVals(item, ZvBrickPosAll))
      if (t.BrickVal_GetFieldUsed(bv, QStringLiteral("table"), false) && bv->ReadBool(QStringLiteral("table.responsive"), false))
        return true;
  return false;
}

int TZvTopicProps::GetPanelCount() {
  if (IsPseudo()) return 0;
  TZvTopic& t = Topic();
  int n = 0;
  for (TXMLTag* item : t.Item_GetAllItems()) n += int(t.Item_GetBrickVals(item, ZvBrickPosPanel).size());
  return n;
}

// Panels are numbered from 0 across all items of the topic, in order. For a paragraph that is not
// a panel the result is the index of the last panel before it, or -1 when none precedes it. -1
// also stands for a paragraph that is not found.
int TZvTopicProps::GetPanelIndex(TXMLTag* APanel) {
  if (IsPseudo()) return -1;
  TZvTopic& t = Topic();
  int n = -1;
  for (TXMLTag* item : t.Item_GetAllItems())
    for (TXMLTag* bv : t.Item_GetBrickVals(item, ZvBrickPosAll)) {
      if (t.BrickVal_GetPos(bv) == ZvBrickPosPanel) ++n;
      if (bv == APanel) return n;
    }
  return -1;
}

// Returns the item element itself, not a number. Only the first paragraph of an enabled item is
// compared, so the id of a later paragraph gives null.
TXMLTag* TZvTopicProps::GetPageIndexFromBrickId(const QString& ABrickId) {
  TZvTopic& t = Topic();
  for (TXMLTag* item : t.Item_GetEnabledItems()) {
    TXMLTag* first = t.Item_GetFirstBrickVal(item);
    if (first && t.BrickVal_GetUId(first) == ABrickId) return item;
  }
  return nullptr;
}

// Tells whether a page is laid out as a grid of equally wide pictures. The two output values mean
// something only when the result is true: for another topic type they are not touched, and on a
// later failure the width may already be set.
bool TZvTopicProps::IsPortfolioStyle(int& spanWidth, bool& useText, TXMLTag* BrickValAddAfter) {
  TZvTopic& t = Topic();
  if (!IsType(t, "page")) return false;
  spanWidth = 0;
  useText = false;
  int matched = 0, withText = 0, n = 0;
  bool flag = false;
  for (TXMLTag* item : t.Item_GetAllItems()) {
    const TXMLTags bvs = t.Item_GetBrickVals(item, ZvBrickPosAll);
    n = int(bvs.size());
    for (TXMLTag* bv : bvs) {
      if (!bv->FindTag(QStringLiteral("picture")) || !t.BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false)) continue;
      const int width = bv->ReadInteger(QStringLiteral("design.width"), 12);
      const bool hasText = !bv->ReadString(QStringLiteral("text")).isEmpty();
      // The first picture that is 6 or 4 columns wide fixes the width of the grid. Pictures before
      // it with another width are passed over, and a picture without a stored width counts as 12.
      if (spanWidth == 0) {
        if (width == 6 || width == 4) {
          spanWidth = width;
          matched = 1;
          withText = hasText ? 1 : 0;
          if (bv == BrickValAddAfter) flag = true;
        }
        continue;
      }
      if (width != spanWidth) continue;
      ++matched;
      if (hasText) ++withText;
      // The grid must reach the place of interest. With a paragraph given, that paragraph must be
      // one of the matching pictures; without one, the last paragraph of an item must be a
      // matching picture after the first.
      if (BrickValAddAfter ? bv == BrickValAddAfter : bv == bvs.last()) flag = true;
    }
  }
  if (!flag) return false;
  // Text counts only if each matching picture has some; one picture without text makes it false.
  useText = withText == matched;
  // On a page with one item holding a text and three pictures of width 4, n is 4 and three match.
  // Since (4 - 1) / 2 is 1 in whole numbers, the page passes.
  return matched >= 1 && matched >= (n - 1) / 2;
}

ZV_STR_MARKS(ISMailingListUsed, "iserv.mailinglist.brickuid", QString())

int TZvTopicProps::GetCompactLayout() const {
  const TZvTopic& t = Topic();
  // The default depends on the type: 2 for a catalogue, 5 for a group of type "portal" and 0
  // otherwise. As "portal" is also the default group type, a group without settings gets 5.
  int def = 0;
  if (IsType(t, "catalogue")) def = 2;
  else if (IsType(t, "group") && GetTopicGroupType() == QLatin1String("portal")) def = 5;
  int v = Xml() ? Xml()->ReadInteger(QStringLiteral("general.compactlayout"), def) : def;
  // The limit for albums applies on reading, so a larger stored value is kept but reported as 1.
  if (IsType(t, "album") && v > 1) v = 1;
  return v;
}
void TZvTopicProps::SetCompactLayout(int value) { WriteIntMod(QStringLiteral("general.compactlayout"), value); }
// GroupOwner climbs by this uid, so changing it also changes which group's layout and navigation
// settings the topic reports.
ZV_STR_MARKS(ParentTopicUID, "general.parenttopicuid", QString())
ZV_STR_MARKS(DefaultParagPos, "general.defaultparagpos", QStringLiteral("bottom"))
ZV_BOOL_MARKS(IsDefaultParagDateUsed, "general.defaultparagdateused", false)

#undef ZV_GROUPLINK_STR
#undef ZV_GROUPLINK_BOOL
#undef ZV_STR_ONCHANGE
#undef ZV_BOOL_ONCHANGE
#undef ZV_STR_MARKS
#undef ZV_BOOL_MARKS
#undef ZV_INT_MARKS
