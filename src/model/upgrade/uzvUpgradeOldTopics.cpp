/*
 * Converts the paragraphs of old topics, whose pictures, documents and icons lay as files in a
 * "values" folder per topic, into HTML text and media library entries. ImportOldTopicData walks
 * topics, items and paragraphs; a TOldTopicConversion made for each topic rewrites the paragraph
 * tags in place and removes what it imported. Links and title icons end as markup inside the text
 * or title, pointing at MEDIA_UID_ and TOPIC_UID_ references. The order counts: paragraph
 * definitions are found by position and page links by old folder name, so the template of a topic
 * goes after its paragraphs, and the "dir" attributes go after the last topic. A file that could
 * not be imported stays on disk and is listed in FOldFilesKept.
 */
#include "uzvUpgradeOldTopics.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <algorithm>
#include <cmath>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The light-markup options of every converted text.
constexpr TWikiOptions kTextOptions = woParagraph | woParseUri;

// A name that stays inside its folder: no separator, not "." or "..".
bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Position of the last path separator of a stored (Windows or Linux) path; -1 when none.
qsizetype LastSeparator(const QString& path) {
  // The colon counts as a separator too, so "C:plan.doc" splits after the drive letter. With none
  // of the three present the maximum of three -1 values is -1.
  return std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')),
                   path.lastIndexOf(QLatin1Char(':'))});
}

// The extension of a stored file name with its dot; empty when it has none.
QString FileExt(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // A dot inside a folder name does not count: "a.b\file" has its dot at 1 and its separator at 3,
  // so the result is empty. Without a dot, -1 > -1 fails as well.
  return dot > LastSeparator(path) ? path.mid(dot) : QString();
}

// Without a separator the position is -1, so mid(0) returns the whole text.
QString StoredFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

// The child of a folder of that name, found without regard to letter case as on the system
// that wrote the site; the name as it stands when no child matches.
QString ChildPath(const QString& folder, const QString& name) {
  // The exact name wins, so two entries differing only in case are not confused on a
  // case-sensitive file system.
  if (QFileInfo::exists(folder + name)) return folder + name;
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
  return folder + name;
}

// The values folder of an old topic: the files of its paragraphs, named by their old id.
class TValuesFolder {
public:
  // An early return leaves FFolder empty. Path then gives an empty name, Exists is false and
  // Delete does nothing, so the conversion goes on without files.
  TValuesFolder(const QString& dirData, const QString& topicDir) {
    QString dir = topicDir;
    // The stored folder name may end with a separator, which IsPlainName would refuse: "page1\"
    // becomes "page1".
    if (dir.endsWith(QLatin1Char('\\')) || dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    // A folder named in the document never leads outside the data folder.
    if (!IsPlainName(dir)) return;
    const QString topicFolder = ChildPath(dirData, dir);
    const QString values = ChildPath(topicFolder + QLatin1Char('/'), QStringLiteral("values"));
    // Links are never followed: a crafted site could point them at any file of the computer.
    if (QFileInfo(topicFolder).isSymLink() || QFileInfo(values).isSymLink()) return;
    FFolder = values + QLatin1Char('/');
    // The folder is listed once here; later lookups by lower-case name need no further directory
    // scan.
    for (const QString& name : QDir(FFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
      FNames.insert(name.toLower(), name);
  }
  // The full name of a file of the folder; empty for a name that would leave it.
  QString Path(const QString& name) const {
    if (FFolder.isEmpty() || !IsPlainName(name)) return QString();
    // A name missing from the list is returned as asked, so a non-empty path is no proof that the
    // file is there; Exists tests that.
    return FFolder + FNames.value(name.toLower(), name);
  }
  bool Exists(const QString& name) const {
    const QString path = Path(name);
    // Tested on disk at the time of the call, because FNames still lists files deleted since the
    // folder was read.
    return !path.isEmpty() && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink();
  }
  void Delete(const QString& name) const {
    const QString path = Path(name);
    if (!path.isEmpty()) DeleteFileIfExists(path);
  }

private:
  // Ends with a slash; empty when the topic has no usable folder.
  QString FFolder;
  // Lower-case file name to the name as spelled on disk.
  QHash<QString, QString> FNames;
};

bool FieldUsed(const TXMLTag* bv, const QString& field) { return TZvTopicItems::BrickVal_GetFieldUsed(bv, field, false); }

// Moves a child to the first place; the other children keep their order behind it.
void MoveToFirst(TXMLTag* parent, TXMLTag* child) {
  // The loop runs over this local list while SetParent changes the parent. Re-attaching the others
  // one after the other relies on SetParent putting a child last, which leaves the chosen child in
  // front.
  const TXMLTags children = parent->Children();
  if (children.isEmpty() || children.first() == child || !children.contains(child)) return;
  for (TXMLTag* other : children)
    if (other != child) other->SetParent(parent);
}

// The side is the one that gets the 8px gap, so callers pass the side facing the caption.
QString IconImg(const QString& side, const QString& src) {
  return QStringLiteral("<img style=\"margin-") + side + QStringLiteral(":8px;vertical-align:middle\" src=\"") + src +
         QStringLiteral("\" alt=\"\">");
}

// The conversion of one topic.
class TOldTopicConversion {
public:
  // Reads the "dir" attribute to find the values folder, so the object has to be built before
  // ImportOldTopicData empties that attribute.
  TOldTopicConversion(TZvSite& site, TZvTopic& topic)
      : FSite(site), FTopic(topic),
        FValues(site.DirData(), topic.XMLData()->GetAttr(QStringLiteral("dir"))) {}

  void ConvertBrickVal(TXMLTag* bv);

private:
  // An empty result means not imported, which includes a site without a media library. Callers
  // must then keep the source file.
  QString AddMedia(const QString& file, const QString& dstName = QString(), const QString& title = QString(),
                   const QString& description = QString(), const QString& alt = QString()) {
    IZvSiteMediaLib* lib = FSite.MediaLib();
    return lib ? lib->AddMedia(file, dstName, title, description, alt, 0) : QString();
  }
  // A file whose import failed: it stays, and the clean-up of the old folders spares it.
  void Keep(const QString& name) {
    const QString path = FValues.Path(name);
    if (!path.isEmpty() && !FSite.FOldFilesKept.contains(path)) FSite.FOldFilesKept << path;
  }
  // Old placeholders go before the light markup is parsed, so the parser does not see them.
  QString ToHtml(const QString& text) const {
    return FSite.Wiki2Html(RemoveObsoletePagePlaceholders(text), kTextOptions);
  }
  void ConvertPicture(TXMLTag* bv, const QString& id);
  void ConvertLink(TXMLTag* bv, const QString& id);

  TZvSite& FSite;
  TZvTopic& FTopic;
  TValuesFolder FValues;
};

// May delete the paragraph, so the caller must not touch it afterwards. The steps build on each
// other: the title and text become HTML first, then the picture, the link and the title icon use
// or extend them.
void TOldTopicConversion::ConvertBrickVal(TXMLTag* bv) {
  const QString id = bv->GetAttr(QStringLiteral("id"));
  // Looked up before anything is deleted, since the match rests on the place of the paragraph
  // within its item.
  TXMLTag* def = FindOldBrickDef(FTopic, bv);
  static const char* const kObjects[] = {"title", "text", "link", "list", "picture", "table", "form", "poll"};
  if (std::none_of(std::begin(kObjects), std::end(kObjects),
                   [bv](const char* object) { return FieldUsed(bv, QString::fromLatin1(object)); })) {
    // The brick definition stays: the definitions of the other items' paragraphs are found
    // by their place, and the whole template goes once the topic is done.
    delete bv;
    return;
  }

  if (def) {
    // Percent is scaled to twelfths and rounded: 50 gives 6, 33 gives 3.96 and so 4, and a missing
    // width counts as 100 and gives 12. Widths in another unit are not taken over.
    if (def->ReadString(QStringLiteral("custom_col_width_unit")) == QLatin1String("%"))
      bv->WriteInteger(QStringLiteral("design.width"),
                       int(std::lround(def->ReadInteger(QStringLiteral("custom_col_width"), 100) * 12 / 100.0)));
    if (const TXMLTag* position = def->FindTag(QStringLiteral("position")))
      bv->WriteString(QStringLiteral("design.position"), position->AsString());
    if (const TXMLTag* layout = def->FindTag(QStringLiteral("layout")))
      bv->WriteInteger(QStringLiteral("design.layout"), layout->AsInteger());
  }

  if (FieldUsed(bv, QStringLiteral("title"))) {
    QString title = FSite.ReadLocString(bv, QStringLiteral("title"), QString());
    // Drops a leading token enclosed in double hashes: in "##12##News" the closing pair is found
    // at 4, six characters go and "News" remains. A title without a closing pair stays whole, as
    // does a bare "####", which the length test excludes.
    if (title.startsWith(QLatin1String("##")) && title.size() > 4) {
      const qsizetype end = title.indexOf(QLatin1String("##"), 2);
      if (end >= 0) title.remove(0, end + 2);
    }
    title = CleanImportedText(title, true);
    title.remove(QStringLiteral("::"));
    FSite.WriteLocString(bv, QStringLiteral("title"), title);
  } else {
    bv->DeleteTag(QStringLiteral("title"));
  }

  // Converted and held here because the list tag is deleted before the text is written; the HTML
  // then goes behind the text.
  QString list;
  if (FieldUsed(bv, QStringLiteral("list"))) {
    list = bv->ReadString(QStringLiteral("list.listtext"));
    if (!list.trimmed().isEmpty()) list = ToHtml(list);
  }
  bv->DeleteTag(QStringLiteral("list"));

  if (FieldUsed(bv, QStringLiteral("text")))
    FSite.WriteLocString(bv, QStringLiteral("text"), ToHtml(FSite.ReadLocString(bv, QStringLiteral("text"), QString())) + list);
  else
    bv->DeleteTag(QStringLiteral("text"));

  // Placed after the title and text are converted and before the link and title icon are added, so
  // an album picture takes its title and description without that extra markup.
  if (FieldUsed(bv, QStringLiteral("picture")) &&
      (FValues.Exists(id + QStringLiteral(".gif")) || FValues.Exists(id + QStringLiteral(".cropped.png"))))
    ConvertPicture(bv, id);
  else
    bv->DeleteTag(QStringLiteral("picture"));

  const QString linkType = bv->ReadString(QStringLiteral("link.type"));
  // Must follow the text conversion: the anchor is appended as finished HTML and would otherwise
  // pass through the light-markup parser.
  if (!linkType.isEmpty() && linkType != QLatin1String("empty")) ConvertLink(bv, id);

  const QString titleIcon = id + QStringLiteral(".ticon.png");
  const QString titleIconUid = FValues.Exists(titleIcon) ? AddMedia(FValues.Path(titleIcon)) : QString();
  if (FValues.Exists(titleIcon) && titleIconUid.isEmpty()) Keep(titleIcon);
  // The icon file is deleted only once the library has returned a uid; until then it is the sole
  // copy this code knows of.
  if (!titleIconUid.isEmpty()) {
    const QString uid = titleIconUid;
    bv->WriteString(QStringLiteral("icon.muid"), uid);
    bv->DeleteTag(QStringLiteral("icon.bkcolor"));
    FValues.Delete(titleIcon);
    const QString title = FSite.ReadLocString(bv, QStringLiteral("title"), QString());
    // The icon becomes part of the title's own HTML, so an empty title gets none. For
    // right-to-left sites the title comes first in the markup and the icon after it.
    if (!title.isEmpty()) {
      const QString src = QStringLiteral("MEDIA_UID_") + uid;
      FSite.WriteLocString(bv, QStringLiteral("title"),
                           FSite.FML_IsRTL
                               ? title + QStringLiteral("&nbsp;<img style=\"margin-left:8px;vertical-align:middle\" alt=\"\" src=\"") +
                                     src + QStringLiteral("\">")
                               : QStringLiteral("<img style=\"margin-right:8px;vertical-align:middle\" alt=\"\" src=\"") + src +
                                     QStringLiteral("\">&nbsp;") + title);
    }
  }

  bv->DeleteTag(QStringLiteral("table"));
  FValues.Delete(id + QStringLiteral(".dvtbl"));
  for (const char* name : {"diapo", "scroll", "position"}) bv->DeleteTag(QString::fromLatin1(name));
  // The old id served to name the files in the values folder; by now they have been imported,
  // deleted or listed as kept.
  bv->SetAttr(QStringLiteral("id"), QString());
}

// Imports the picture file, then replaces the old settings with a piclist holding the media uid.
// When the import fails it returns before changing any tag, so the old settings still match the
// files left on disk.
void TOldTopicConversion::ConvertPicture(TXMLTag* bv, const QString& id) {
  TXMLTag* pe = bv->FindTag(QStringLiteral("picture"), true);
  const bool animatedGif = pe->ReadBool(QStringLiteral("isanimatedgif"));
  const bool animatedWebP = pe->ReadBool(QStringLiteral("isanimatedwebp"));
  QString src = pe->ReadString(QStringLiteral("picsrc"));
  ReplaceFirst(src, QStringLiteral("$(CLP)"), QString());
  const QString mainName = id + (animatedWebP ? QStringLiteral(".webp") : QStringLiteral(".cropped.png"));
  // For id "p3" this is p3.gif for an animated GIF, p3.webp for an animated WebP and
  // p3.cropped.png otherwise. The GIF flag wins if both are set.
  const QString fileName = animatedGif ? id + QStringLiteral(".gif") : mainName;
  QString seo = pe->ReadString(QStringLiteral("seo_filename"));
  // The id doubles as the mark for "no name of its own"; the comparison below then looks for a
  // better one.
  if (seo.isEmpty()) seo = id;

  // The first paragraph of an album item names its picture.
  QString title, description;
  TXMLTag* item = FTopic.Item_FromBrickVal(bv);
  if (FTopic.GetType() == QLatin1String("album") && item && FTopic.Item_GetBrickVals(item, ZvBrickPosAll).indexOf(bv) == 0) {
    if (FieldUsed(bv, QStringLiteral("title"))) title = FSite.ReadLocString(bv, QStringLiteral("title"), QString());
    if (FieldUsed(bv, QStringLiteral("text"))) description = FSite.ReadLocString(bv, QStringLiteral("text"), QString());
  }
  const QString alt = pe->ReadString(QStringLiteral("alt"));

  if (FValues.Exists(fileName)) {
    const QString file = FValues.Path(fileName);
    const QString srcExt = FileExt(src).toLower();
    // The extension of the original picture decides, and that of the stored file only when the
    // source path has none. A p3.cropped.png made from a .jpg is thus handed over under a .jpg
    // name.
    const QString ext = srcExt.isEmpty() ? FileExt(file).toLower() : srcExt;
    // Without a chosen name the album title is used, else the source file name less its extension:
    // "C:\pics\Sea.JPG" gives "Sea.JPG", and chopping the four characters of ".jpg" leaves "Sea".
    if (seo == id) {
      if (!title.isEmpty()) {
        seo = title;
      } else {
        seo = StoredFileName(src);
        seo.chop(srcExt.size());
      }
    }
    if (animatedGif) seo += QStringLiteral(".gif");
    else if (animatedWebP) seo += QStringLiteral(".webp");
    else if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) seo += QStringLiteral(".jpg");
    else if (ext == QLatin1String(".png")) seo += QStringLiteral(".png");
    else if (ext == QLatin1String(".bmp")) seo += QStringLiteral(".jpg");
    else seo += FileExt(file);

    // Not imported: the picture, its working files and its settings stay as they were.
    const QString uid = AddMedia(file, seo, title, description, alt);
    if (uid.isEmpty()) {
      for (const QString& name : QStringList{fileName, id + QStringLiteral(".edited.png"), id + QStringLiteral(".dvit"),
                                             id + QStringLiteral(".ui.png")})
        if (FValues.Exists(name)) Keep(name);
      return;
    }
    // The size and zoom settings have to be carried over before the loop below deletes their old
    // tags.
    if (const TXMLTag* size = pe->FindTag(QStringLiteral("picsize")))
      bv->WriteString(QStringLiteral("picture.width"), size->AsString());
    if (pe->ReadBool(QStringLiteral("zoompic"))) bv->WriteString(QStringLiteral("picture.onclick"), QStringLiteral("zoom"));
    for (const char* key : {"alt", "picsize", "bkcolor", "isanimatedgif", "isanimatedwebp", "picsrc", "thumbsize",
                            "quality", "seo_filename", "zoompic"})
      pe->DeleteTag(QString::fromLatin1(key));
    pe->AddChild(QStringLiteral("piclist"))->AddChild(QStringLiteral("pic"))->WriteString(QStringLiteral("muid"), uid);

    // The paragraph now shows a picture, so the other object kinds are switched off.
    FTopic.BrickVal_SetFieldUsed(bv, QStringLiteral("picture"), true, false);
    for (const char* object : {"table", "form", "gmap", "youtube", "video", "poll", "mailinglist"})
      FTopic.BrickVal_SetFieldUsed(bv, QString::fromLatin1(object), false, false);
  }
  // A failed import has already returned, so the files it kept are not deleted here.
  for (const QString& name : QStringList{fileName, id + QStringLiteral(".edited.png"), id + QStringLiteral(".dvit"),
                                         id + QStringLiteral(".ui.png")})
    FValues.Delete(name);
}

// Turns the link into an anchor at the end of the paragraph's text. The document uid, style and
// icon uid are written into the link tag first because ConvertOldLink reads them from there; the
// tag itself is deleted last.
void TOldTopicConversion::ConvertLink(TXMLTag* bv, const QString& id) {
  TXMLTag* le = bv->FindTag(QStringLiteral("link"));
  if (!le) return;
  if (le->ReadString(QStringLiteral("type")) == QLatin1String("doc")) {
    const QString localName = le->ReadString(QStringLiteral("doclocalname"));
    if (FValues.Exists(localName)) {
      // The copy in the values folder is the document: a source path stored in the site may
      // name any file of the computer that opens it.
      const QString local = FValues.Path(localName);
      const QString uid = AddMedia(local);
      // Without a doc_muid written here, ConvertOldLink has no document to point at and falls back
      // to its alert link.
      if (uid.isEmpty()) {
        Keep(localName);
      } else {
        le->WriteString(QStringLiteral("doc_muid"), uid);
        for (const char* key : {"doclocalname", "docsrc", "docsafefilename", "embedoptions", "usepicture", "docembed"})
          le->DeleteTag(QString::fromLatin1(key));
        DeleteFileIfExists(local);
      }
    }
  }
  // Overwrites any stored style; ConvertOldLink uses the value as the class of the anchor.
  le->WriteString(QStringLiteral("style"), le->ReadBool(QStringLiteral("uselinkbutton")) ? QStringLiteral("btn btn-primary")
                                                                                       : QString());
  le->DeleteTag(QStringLiteral("uselinkbutton"));
  le->DeleteTag(QStringLiteral("linkbuttonstyle"));
  const QString linkIcon = id + QStringLiteral(".licon.png");
  if (FValues.Exists(linkIcon)) {
    const QString uid = AddMedia(FValues.Path(linkIcon));
    if (uid.isEmpty()) {
      Keep(linkIcon);
    } else {
      le->WriteString(QStringLiteral("icon.muid"), uid);
      le->DeleteTag(QStringLiteral("icon.bkcolor"));
      FValues.Delete(linkIcon);
    }
  }
  // Empty when the link field is not in use; the text then stays unchanged, but the link tag is
  // still removed.
  const QString anchor = ConvertOldLink(FSite, bv);
  if (!anchor.isEmpty())
    FSite.WriteLocString(bv, QStringLiteral("text"),
                         FSite.ReadLocString(bv, QStringLiteral("text"), QString()) + QStringLiteral("<p>") + anchor +
                             QStringLiteral("</p>"));
  delete le;
}

} // namespace

// Builds the anchor with the markers {ICNB} before and {ICNA} after the caption. The caller has to
// fill or remove both, or they show up in the page. A blank caption is replaced by the address.
QString BuildOldLinkMarkup(const QString& url, const QString& caption, int target, bool lowerCase,
                           const QString& cls, const QString& onClick) {
  QString m = QStringLiteral("<a *CLS*");
  // The appended "return false" keeps the browser from following the href after the script has
  // run.
  if (!onClick.isEmpty()) m += QStringLiteral(" onclick=\"") + onClick + QStringLiteral(";return false;\"");
  switch (target) {
  case 0: m += QStringLiteral(" target=\"_top\""); break;
  case 1: m += QStringLiteral(" target=\"_blank\""); break;
  case 2: m += QStringLiteral(" target=\"_self\""); break;
  case 3: m += QStringLiteral(" target=\"_parent\""); break;
  // -1 and 4 set no target attribute; 4 adds the class "tos" further down instead.
  default: break;
  }
  QString u = url;
  // Only the part up to the first "?", or else the first "#", is lowered, as what follows may
  // depend on case: "Dir/Page?Id=X" becomes "dir/page?Id=X". A TOPIC_UID_ reference is left alone
  // because lowering would spoil the token.
  if (lowerCase && !u.contains(QLatin1String("TOPIC_UID_"))) {
    qsizetype at = u.indexOf(QLatin1Char('?'));
    if (at < 0) at = u.indexOf(QLatin1Char('#'));
    u = at >= 0 ? u.left(at + 1).toLower() + u.mid(at + 1) : u.toLower();
  }
  m += QStringLiteral(" href=\"") + UrlEncodeUnsafe(u, false) + QStringLiteral("\">{ICNB}") +
       (caption.trimmed().isEmpty() ? u : caption) + QStringLiteral("{ICNA}</a>");
  QString classAttr;
  if (target == 4) classAttr = QStringLiteral("class=\"") + cls + QStringLiteral(" tos\" ");
  else if (!cls.isEmpty()) classAttr = QStringLiteral("class=\"") + cls + QStringLiteral("\" ");
  // The placeholder stands right after "<a ", so the first match is this one even if the caption
  // holds the same text.
  ReplaceFirst(m, QStringLiteral("*CLS*"), classAttr);
  return m;
}

// Returns nothing only for a null paragraph or an unused link field. In other cases there is an
// anchor, if need be one that shows the "undefined link" alert. Reads the tags without changing
// them.
QString ConvertOldLink(TZvSite& site, TXMLTag* brickVal) {
  if (!brickVal || !FieldUsed(brickVal, QStringLiteral("link"))) return QString();
  TXMLTag* le = brickVal->FindTag(QStringLiteral("link"));
  const QString alert = EscapeJSString(site._LC(QStringLiteral("Undefined link alert")), QStringLiteral("<br>"));
  const QString type = le->ReadString(QStringLiteral("type"), QStringLiteral("url"));
  QString caption = site.ReadLocString(le, QStringLiteral("caption"), QString());
  const QString cls = le->ReadString(QStringLiteral("style"));

  QString markup;
  if (type == QLatin1String("url")) {
    const QString url = site.ReadLocString(le, QStringLiteral("url"), QString());
    if (!url.isEmpty()) {
      int target = le->ReadInteger(QStringLiteral("target"), -1);
      // A web link with no stored target opens in a new window (1 is _blank).
      if (target == -1) target = 1;
      markup = BuildOldLinkMarkup(EnsureUrlScheme(url, false), caption, target, false, cls, QString());
    } else if (caption.contains(QLatin1String("://")) || caption.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
      const int target = le->ReadInteger(QStringLiteral("target"), 1) == 0 ? 0 : 1;
      markup = BuildOldLinkMarkup(EnsureUrlScheme(caption, false), caption, target, true, cls, QString());
    }
  } else if (type == QLatin1String("email")) {
    QString email = site.ReadLocString(le, QStringLiteral("email"), QString());
    // Added only when missing, so a stored "mailto:" is not doubled.
    if (!email.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) email.prepend(QStringLiteral("mailto:"));
    markup = BuildOldLinkMarkup(email, caption, 1, false, cls, QString());
  } else if (type == QLatin1String("page")) {
    // An unknown folder, or a page and link both without a name, leaves the markup empty and leads
    // to the alert link.
    if (const TZvTopic* topic = FindTopicByOldDir(site, le->ReadString(QStringLiteral("topicdir")))) {
      if (caption.isEmpty()) caption = topic->GetTopicName();
      if (!caption.isEmpty()) {
        int target = le->ReadInteger(QStringLiteral("target"), -1);
        // A stored 0 becomes 2, so the page opens with _self rather than _top; a missing target
        // stays -1 and adds no attribute.
        if (target == 0) target = 2;
        markup = BuildOldLinkMarkup(QStringLiteral("TOPIC_UID_") + topic->GetTopicUID(), caption, target, true, cls,
                                    QString());
      }
    }
  } else if (type == QLatin1String("script")) {
    QString script = site.ReadLocString(le, QStringLiteral("script"), QString());
    // The script is placed in an onclick attribute delimited by double quotes, which a double
    // quote of its own would end early.
    script.replace(QLatin1Char('"'), QLatin1Char('\''));
    markup = BuildOldLinkMarkup(QStringLiteral("#"), caption, -1, false, cls, script);
  } else if (type == QLatin1String("doc")) {
    const QString muid = le->ReadString(QStringLiteral("doc_muid"));
    if (!muid.isEmpty()) markup = BuildOldLinkMarkup(QStringLiteral("MEDIA_UID_") + muid, caption, 1, false, cls, QString());
  }
  // Catches what the branches above could not resolve: an empty address, a page not found, a
  // document without uid or an unknown type.
  if (markup.isEmpty())
    markup = BuildOldLinkMarkup(QStringLiteral("javascript:alert(\"") + alert + QStringLiteral("\")"), caption, -1, false,
                                cls, QString());

  QString icon = brickVal->ReadString(QStringLiteral("link.icon.muid"));
  if (!icon.isEmpty()) {
    icon.prepend(QStringLiteral("MEDIA_UID_"));
    const int position = brickVal->ReadInteger(QStringLiteral("link.icon.position"), 0);
    const QString nearSide = site.FML_IsRTL ? QStringLiteral("left") : QStringLiteral("right");
    const QString farSide = site.FML_IsRTL ? QStringLiteral("right") : QStringLiteral("left");
    // Positions 0 and 1 put the icon before the caption, 2 and 3 after it; with any other value it
    // is not shown. The gap faces the caption, which is why the sides swap for right-to-left
    // sites.
    if (position == 0 || position == 1) ReplaceFirst(markup, QStringLiteral("{ICNB}"), IconImg(nearSide, icon));
    else if (position == 2 || position == 3) ReplaceFirst(markup, QStringLiteral("{ICNA}"), IconImg(farSide, icon));
  }
  // At most one marker was filled by an icon, so the rest are cleared here.
  ReplaceFirst(markup, QStringLiteral("{ICNB}"), QString());
  ReplaceFirst(markup, QStringLiteral("{ICNA}"), QString());

  QString align = le->ReadString(QStringLiteral("align"), QStringLiteral("auto"));
  // "auto" means no alignment of its own, and the anchor is returned without a surrounding
  // paragraph.
  if (align == QLatin1String("auto")) align.clear();
  if (!align.isEmpty()) markup = QStringLiteral("<p style=\"text-align:") + align + QStringLiteral("\">") + markup + QStringLiteral("</p>");
  return markup;
}

// Pairs by position: the third paragraph of an item (k = 2) belongs to the third brickdef of the
// template. It holds only while the paragraphs before it and the template are still in place. Null
// when the item has more paragraphs than there are definitions.
TXMLTag* FindOldBrickDef(TZvTopic& topic, TXMLTag* brickVal) {
  TXMLTag* item = topic.Item_FromBrickVal(brickVal);
  if (!item || !topic.XMLData()) return nullptr;
  const qsizetype k = topic.Item_GetBrickVals(item, ZvBrickPosAll).indexOf(brickVal);
  const TXMLTags defs =
      topic.XMLData()->FindTag(QStringLiteral("template.brickdefs"), true)->FindTags(QStringLiteral("brickdef"));
  return k >= 0 && k < defs.size() ? defs.at(k) : nullptr;
}

// Reduces a relative reference to its folder: "../contact/index.html" becomes "contact". A topic
// stored as "contact\" matches after its backslash is removed. The comparison respects case, and
// the first match wins.
TZvTopic* FindTopicByOldDir(const TZvSite& site, const QString& ref) {
  QString dir = ref;
  if (dir.startsWith(QLatin1String("../"))) {
    dir.remove(0, 3);
    const qsizetype slash = dir.indexOf(QLatin1Char('/'));
    if (slash >= 0) dir.truncate(slash);
  }
  // No reference names no topic, not the first topic without an old folder.
  if (dir.isEmpty() || !site.TopicList()) return nullptr;
  for (TZvTopic* topic : *site.TopicList()) {
    QString own = topic->XMLData()->GetAttr(QStringLiteral("dir"));
    const qsizetype backslash = own.indexOf(QLatin1Char('\\'));
    if (backslash >= 0) own.remove(backslash, 1);
    if (own == dir) return topic;
  }
  return nullptr;
}

// Converts the whole site in two passes over the topics: content first, old folder names last.
// Progress is counted in items, not topics, as the items carry the work.
void ImportOldTopicData(TZvSite& site, IZvProgress& progress) {
  TZvTopicList* topics = site.TopicList();
  if (!topics) return;
  int total = 0;
  for (TZvTopic* topic : *topics) total += int(topic->Item_GetAllItems().size());
  progress.SetRange(total);
  progress.SetPosition(0);
  AppServices().ProcessMessages();

  int done = 0;
  for (TZvTopic* topic : *topics) {
    TXMLTag* element = topic->XMLData();
    progress.SetText(ZvTr("Importing data from \"%s\"...").replace(QLatin1String("%s"), element->ReadString(QStringLiteral("general.name"))));
    AppServices().ProcessMessages();
    TOldTopicConversion conversion(site, *topic);
    for (const char* key : {"keywords", "enableimgalt", "authorname", "authoremail", "rating", "usesite"})
      element->DeleteTag(QStringLiteral("general.meta.") + QLatin1String(key));

    const TXMLTags items = topic->Item_GetAllItems();
    for (TXMLTag* item : items) {
      progress.SetPosition(++done);
      const TXMLTags bvs = topic->Item_GetBrickVals(item, ZvBrickPosAll);
      // Runs from last to first because ConvertBrickVal may delete a paragraph. The ones still to
      // come keep their index, on which both the definition lookup and the test for an album
      // item's first paragraph depend.
      for (qsizetype i = bvs.size() - 1; i >= 0; --i) conversion.ConvertBrickVal(bvs.at(i));
    }

    // On a page the old description becomes the first paragraph of the first item. It is added
    // after the loop above, so it is not converted a second time and does not shift the positions
    // of the old paragraphs.
    if (topic->GetType() == QLatin1String("page") && !items.isEmpty()) {
      TXMLTag* first = items.first();
      const QString description =
          RemoveObsoletePagePlaceholders(element->ReadString(QStringLiteral("general.description")));
      if (!description.isEmpty()) {
        TXMLTag* bv = topic->BrickVal_Add(first, ZvBrickPosBody);
        site.WriteLocString(bv, QStringLiteral("title"), QString());
        site.WriteLocString(bv, QStringLiteral("text"), site.Wiki2Html(description, kTextOptions));
        // The description has to stand before the existing paragraphs, wherever BrickVal_Add
        // placed the new one.
        MoveToFirst(bv->Parent(), bv);
      } else if (topic->Item_GetBrickVals(first, ZvBrickPosAll).isEmpty()) {
        TXMLTag* bv = topic->BrickVal_Add(first, ZvBrickPosBody);
        site.WriteLocString(bv, QStringLiteral("title"), QString());
        site.WriteLocString(bv, QStringLiteral("text"), QString());
      }
    }
    element->DeleteTag(QStringLiteral("general.description"));
    // Removed only now, as FindOldBrickDef needs the definitions until the last paragraph of this
    // topic is converted.
    element->DeleteTag(QStringLiteral("template"));
  }
  // A pass of its own: a page link may point at a topic earlier or later in the list, and
  // FindTopicByOldDir finds it by this attribute. Emptying it within the loop above would break
  // links back to topics already converted.
  for (TZvTopic* topic : *topics) topic->XMLData()->SetAttr(QStringLiteral("dir"), QString());
  // Saved once at the end, after the imports of all topics.
  if (site.MediaLib()) site.MediaLib()->Save();
}
