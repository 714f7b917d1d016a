/*
 * Exchanges a site's texts with translators, as an HTML table to fill in or as a PO file that can
 * be read back. Each exchange switches the site to publish mode, lists its localizable strings and
 * reads every value through ReadEntryValue, which interprets the entry's key. On export,
 * IsExportedLocText drops ordinary texts that need no translation, and PO entries also get the
 * address of the page showing the text. On import the current value of each string is the lookup
 * key, so a PO file only fits texts that have not changed since its export.
 */
#include "uzvSiteTextExchange.h"

#include <QtCore/QHash>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVPOFile.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Where translators see a text: the maker's site stands in for the published address.
const QString kPageBaseAddress = QStringLiteral("https://www.zarvo.com/");

// Holds the one page-name function shared by all sites. Being a local static it is created on
// first use, so it can be set at any time during start-up.
TZvPageFileNameFunc& PageFileNameFunc() {
  static TZvPageFileNameFunc func;
  return func;
}

// The page file name of a topic element while the site has no topic objects: its page file
// name setting, else its title without tags, else its name, else its uid, as a web file
// name with the default extension.
QString TopicElementPageFileName(TZvSite& site, TXMLTag* topic) {
  const QString ext = site.FML_LangISO639Ext;
  // The language is taken from the last two characters of the extension; a shorter one leaves it
  // empty.
  const QString lang = ext.size() >= 2 ? ext.right(2) : QString();
  const auto web = [&lang](const QString& s) { return MakeWebFileName(s, lang, false, false, true); };
  QString name = web(site.ReadLocString(topic, QStringLiteral("general.htmlfilename"), QString()));
  // A page file name from the settings is returned as it is, without the cut and the ".html" that
  // names from the other sources get below.
  if (!name.isEmpty()) return name;
  name = web(StripHtmlTags(site.ReadLocString(topic, QStringLiteral("general.title"), QString()), false));
  if (name.isEmpty()) name = web(site.ReadLocString(topic, QStringLiteral("general.name"), QString()));
  if (name.isEmpty()) name = web(topic->GetAttr(QStringLiteral("uid")));
  if (name.isEmpty()) name = QStringLiteral("topic");
  return name.left(260) + QStringLiteral(".html");
}

// The address shown to translators for a text: the published page that shows it (the page
// of the topic and of the outermost item holding the text); empty outside every topic.
class TPageAddresses {
public:
  explicit TPageAddresses(TZvSite& site)
      : FSite(site), FBase(kPageBaseAddress + site.GetSiteISO639Code() + QLatin1Char('/')) {
    // Maps topic elements to their objects once, so that Of needs no search through the topic list
    // for each text. A site without a topic list leaves the map empty and every name then comes
    // from the XML element.
    if (site.TopicList())
      for (TZvTopic* topic : *site.TopicList()) FTopics.insert(topic->XMLData(), topic);
  }

  // Walks up from the text's element to the nearest "topic" directly below "topics". For a text in
  // an item inside another item of a topic, the inner item is noted first and then overwritten by
  // the outer one. A text outside any item keeps a null item, which is a valid part of the cache
  // key.
  QString Of(TXMLTag* node) {
    TXMLTag* topic = nullptr;
    TXMLTag* item = nullptr;
    for (TXMLTag* t = node; t; t = t->Parent()) {
      if (t->Name() == QLatin1String("item")) item = t; // the outermost one wins
      if (t->Name() == QLatin1String("topic") && t->Parent() &&
          t->Parent()->Name().compare(QLatin1String("topics"), Qt::CaseInsensitive) == 0) {
        topic = t;
        break;
      }
    }
    if (!topic) return QString();
    const QPair<TXMLTag*, TXMLTag*> key(topic, item);
    auto it = FCache.constFind(key);
    if (it != FCache.cend()) return *it;
    QString page;
    if (TZvTopic* object = FTopics.value(topic))
      page = PageFileNameFunc() ? PageFileNameFunc()(FSite, object, item) : object->GetTopicHTMLFilename();
    else
      page = TopicElementPageFileName(FSite, topic);
    return *FCache.insert(key, FBase + page);
  }

private:
  TZvSite& FSite;
  QString FBase;
  QHash<TXMLTag*, TZvTopic*> FTopics;
  QHash<QPair<TXMLTag*, TXMLTag*>, QString> FCache;
};

// The value of an entry as translators see it; isMedia tells a picture's text apart.
QString ReadEntryValue(TZvSite& site, const TZvLocString& e, bool& known, bool& isMedia) {
  known = true;
  isMedia = false;
  const QString path = LocStringKeyPath(e.Key);
  if (e.Key.startsWith(u'*')) return e.Node->GetAttr(path);
  if (e.Key.startsWith(u'=')) return DecodeMultiLineValue(e.Node->ReadString(path, QString()));
  // This key has to be tested before the general "#" case below, which would report it as unknown.
  // The text lives in the media library, under the uid the node refers to, and is empty when the
  // site has no library.
  if (e.Key == QLatin1String("#muid")) {
    isMedia = true;
    const QString uid = e.Node->ReadString(QStringLiteral("muid"), QString());
    return site.MediaLib() ? site.MediaLib()->GetMediaAlt(uid) : QString();
  }
  if (e.Key.startsWith(u'#')) {
    // Other "#" keys have no value that can be exchanged; the callers skip entries that are not
    // known.
    known = false;
    return QString();
  }
  return e.Node->ReadString(path, QString());
}

// The site in publish mode with a busy cursor for the time of an exchange; design mode
// afterwards, whatever happens.
class TExchangeFrame {
public:
  explicit TExchangeFrame(TZvSite& site) : FSite(site) { FSite.SetMode(QStringLiteral("publish")); }
  ~TExchangeFrame() { FSite.SetMode(QStringLiteral("design")); }

private:
  TZvSite& FSite;
  TDVWaitCursor FCursor;
};

} // namespace

void SetSitePageFileNameFunc(TZvPageFileNameFunc func) { PageFileNameFunc() = std::move(func); }
bool HasSitePageFileNameFunc() { return bool(PageFileNameFunc()); }

QString SitePageFileName(TZvSite& site, TZvTopic* topic, TXMLTag* item) {
  if (!topic) return QString();
  // Without a function the topic's own file name is used, and the item plays no part in it.
  return PageFileNameFunc() ? PageFileNameFunc()(site, topic, item) : topic->GetTopicHTMLFilename();
}

// Filters out blank values, values whose visible text begins and ends with "%", and values that
// are nothing but a product word in any letter case. The "%" test looks at the text without its
// tags, so "<b>%TITLE%</b>" is left out while "50% off" is exported. A product word inside a
// longer text does not exclude it.
bool IsExportedLocText(const QString& value) {
  if (TrimText(value).isEmpty()) return false;
  const QString visible = TrimText(HtmlToText(value));
  if (visible.startsWith(u'%') && visible.endsWith(u'%')) return false;
  static const QString productWords[] = {QStringLiteral("Zarvo"), QStringLiteral("zarvo.com"),
                                         QStringLiteral("www.zarvo.com")};
  for (const QString& w : productWords)
    if (value.compare(w, Qt::CaseInsensitive) == 0) return false;
  return true;
}

// The cast is not checked at run time: this class may only be used as a base of TZvSite, never as
// an object of its own.
TZvSite& TZvSiteTextExchange::Site() { return static_cast<TZvSite&>(*this); }

QString TZvSiteTextExchange::EnumLocStringsAsHTML(bool bDovranMode) {
  TZvSite& site = Site();
  TExchangeFrame frame(site);
  TZvLocStringList sl;
  site.EnumLocStrings(sl, bDovranMode);
  QString out = QStringLiteral(
                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>td{width:50%}</style>"
                    "</head><body><table>") +
                kCrLf;
  int row = 0;
  for (const TZvLocString& e : sl) {
    bool known = false, isMedia = false;
    const QString value = ReadEntryValue(site, e, known, isMedia);
    // Pictures bypass the text filter, so a picture with an empty text still gets a row here.
    if (!known || (!isMedia && !IsExportedLocText(value))) continue;
    ++row;
    const QString n = QString::number(row);
    out += QStringLiteral("<tr");
    if (row % 2 == 0) out += QStringLiteral(" style=\"background-color:#E0E0E0\"");
    out += QStringLiteral("><td><!--EN-") + n + QStringLiteral("-->") + value +
           QStringLiteral("<!--------------></td><td>TODO_") + n + QStringLiteral("</td></tr>");
  }
  out += QStringLiteral("</table></body></html>");
  return out;
}

// The direction is seen from the site: with bWrite false the texts go out into the PO file, with
// bWrite true the translations are written into the site.
void TZvSiteTextExchange::RW2POFile(const QString& POFilename, bool bWrite) {
  TZvSite& site = Site();
  TExchangeFrame frame(site);
  TZvLocStringList sl;
  site.EnumLocStrings(sl, true);

  if (!bWrite) {
    TPOFile po;
    TPageAddresses addresses(site);
    // Positions are stored, not pointers, because appending to the list may move its entries in
    // memory.
    QHash<QString, qsizetype> index; // msgid -> entry
    const auto add = [&po, &index](const QString& value, const QString& comment, const QString& reference) {
      const auto it = index.constFind(value);
      // A text found in several places becomes one entry, since the source text is the key of a PO
      // file. Each further place adds its comment on a new line, while the reference stays that of
      // the first place.
      if (it != index.cend()) {
        if (!comment.isEmpty()) {
          QString& c = po[*it].extracted_comments;
          if (!c.isEmpty()) c += kCrLf;
          c += comment;
        }
        return;
      }
      POEntry e;
      const QString visible = TrimText(HtmlToText(value));
      // Translators get the bare text as a comment only when it differs from the value by more
      // than spacing, for example when the value contains tags.
      if (visible != value.simplified()) e.translator_comments = visible;
      e.extracted_comments = comment;
      e.references = reference;
      e.untranslated_string = value;
      index.insert(value, po.size());
      po.append(e);
    };
    for (const TZvLocString& e : sl) {
      bool known = false, isMedia = false;
      const QString value = ReadEntryValue(site, e, known, isMedia);
      if (!known) continue;
      if (isMedia) {
        // An empty picture text must not be added: PO files reserve the empty source text for
        // their header entry.
        if (!value.isEmpty())
          add(value, QStringLiteral("picture alt"),
              QStringLiteral("muid=") + e.Node->ReadString(QStringLiteral("muid"), QString()));
      } else if (IsExportedLocText(value)) {
        add(value, addresses.Of(e.Node), QString());
      }
    }
    // When this throws, the frame's destructor still returns the site to design mode.
    if (!SavePOFile(POFilename, po, false, site.GetSiteISO639Code()))
      throw EDVFileError(QStringLiteral("Cannot write %1").arg(POFilename));
    return;
  }

  TPOFile po;
  LoadPOFile(POFilename, po, true);
  for (const TZvLocString& e : sl) {
    bool known = false, isMedia = false;
    const QString value = ReadEntryValue(site, e, known, isMedia);
    if (!known) continue;
    // Each string is looked up on its own, so one translated entry reaches every place that shows
    // the same text.
    const QString translated = TranslateWithPO(po, value);
    // Keys the site does not have stay missing; unchanged texts are not written.
    if (translated == value) continue;
    const QString path = LocStringKeyPath(e.Key);
    // A picture's text goes back to the media library, not to the node, which holds only the uid;
    // every use of that picture therefore gets the translation.
    if (isMedia) {
      if (site.MediaLib())
        site.MediaLib()->SetMediaAlt(e.Node->ReadString(QStringLiteral("muid"), QString()), translated);
    } else if (e.Key.startsWith(u'*')) {
      e.Node->SetAttr(path, translated);
    } else {
      e.Node->WriteString(path, translated);
    }
  }
  site.SetModified(true);
}
