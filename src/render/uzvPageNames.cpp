#include "uzvPageNames.h"

#include <mutex>
#include <shared_mutex>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVThreads.h"
#include "sDVUtils.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kDesign = QStringLiteral("design");
const QString kPreview = QStringLiteral("preview");
const QString kPublish = QStringLiteral("publish");
// Names are cut to this many characters before a counter goes behind them.
constexpr int kMaxNameLength = 130;

// The site's per-language suffix for a language ("" for the main one).
QString LangExt(const QString& lang) { return lang.isEmpty() ? QString() : QStringLiteral("-") + lang; }

// Restores the site's per-language suffix however the read in between ends.
class TLangExtSwitch {
public:
  TLangExtSwitch(TZvSite& site, const QString& lang)
      : FSite(site), FSaved(site.FML_LangISO639Ext) {
    const QString ext = LangExt(lang);
    // Pages made on other threads read the site's language: it is written only to change it.
    FSwitched = ext != FSaved;
    if (FSwitched) site.FML_LangISO639Ext = ext;
  }
  ~TLangExtSwitch() {
    if (FSwitched) FSite.FML_LangISO639Ext = FSaved;
  }
  TLangExtSwitch(const TLangExtSwitch&) = delete;
  TLangExtSwitch& operator=(const TLangExtSwitch&) = delete;

private:
  TZvSite& FSite;
  QString FSaved;
  bool FSwitched = false;
};

// Held while the site's language suffix is switched to read what a page name of another
// language is made of.
std::recursive_mutex& NamesLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Guards the names given (pages may be made on several threads): shared while a name is
// looked up (every link of every page), exclusive while one is given.
TDVSpinSharedMutex& GivenNamesLock() {
  static TDVSpinSharedMutex lock;
  return lock;
}

bool IsAlbumOrCatalogue(const TZvTopic* topic) {
  const QString type = topic->GetType();
  return type == QLatin1String("album") || type == QLatin1String("catalogue");
}

QString DesignURL(const QString& lang, const QString& page, const QString& itemField, const QString& last) {
  return QStringLiteral("_design=") + lang + QLatin1Char('=') + page + QLatin1Char('=') + itemField +
         QLatin1Char('=') + last + QStringLiteral(".html");
}

QString PseudoDesignURL(int code, const QString& lang) {
  switch (code) {
  case ZvPfnCheckout: return DesignURL(lang, QStringLiteral("checkout"), QStringLiteral("noitem"), QStringLiteral("."));
  case ZvPfnSearch: return DesignURL(lang, QStringLiteral("search"), QStringLiteral("noitem"), QStringLiteral("."));
  case ZvPfnSearch2: return DesignURL(lang, QStringLiteral("search2"), QStringLiteral("noitem"), QString());
  case ZvPfnMessage: return DesignURL(lang, QStringLiteral("message"), QStringLiteral("noitem"), QString());
  case ZvPfnTos: return DesignURL(lang, QStringLiteral("tos"), QStringLiteral("noitem"), QString());
  // No design page is made for the customer accounts; the preview entry still reads the word.
  case ZvPfnAccounts: return DesignURL(lang, QStringLiteral("accounts"), QStringLiteral("noitem"), QString());
  default: return QString();
  }
}

QString PseudoFileName(const TZvSite& site, const QString& mode, int code, const QString& lang) {
  QString base;
  QString ext = QStringLiteral(".html");
  switch (code) {
  case ZvPfnCheckout: base = QStringLiteral("_checkout"); break;
  case ZvPfnSearch: base = QStringLiteral("_search"); break;
  case ZvPfnSearch2: base = QStringLiteral("_search2"); break;
  case ZvPfnMessage: base = QStringLiteral("_message"); break;
  case ZvPfnTos: base = QStringLiteral("_tos"); break;
  case ZvPfnAccounts:
    base = QStringLiteral("_accounts");
    if (!site.FGP_ExportTemplate && mode == kPublish) ext = QStringLiteral(".php");
    break;
  default: return QString();
  }
  return base + (lang.isEmpty() ? QString() : QStringLiteral("-") + lang) + ext;
}

QString ExternalLinkName(TZvSite& site, const QString& mode, const TZvTopic* topic) {
  const QString title = topic->GetTopicTitle();
  if (title.startsWith(QLatin1Char('.'))) return mode == kDesign ? EnsureUrlScheme(title, false) : title;
  if (title.startsWith(QLatin1String("mailto:"))) return title;
  QString name = EnsureUrlScheme(title, false);
  // Callers put the name into a double-quoted href: the appended text closes the address.
  if (site.GetOpenExternalLinksInNewTab()) name += QStringLiteral("\" target=\"_blank");
  return name;
}

// The name of the home page for an index page number (-1 or 1 for the first page).
QString HomePageName(const TZvSite& site, const TZvTopic* topic, const QString& lang, int indexPage) {
  QString name = GetIndexFilename(site, topic);
  const QString ext = site.GetHTMLDefExt(topic);
  const QString number = indexPage > 1 ? QString::number(indexPage) : QString();
  if (!lang.isEmpty())
    ReplaceFirst(name, ext, number + QLatin1Char('-') + lang + ext);
  else if (indexPage > 1)
    ReplaceFirst(name, ext, number + ext);
  return name;
}

QString CounterText(int j, const QString& lang) {
  if (j == 1) return QString();
  if (j == 2) return lang.isEmpty() ? QStringLiteral("2") : QStringLiteral("-") + lang;
  return QString::number(j);
}

// What a new name for a topic page that is not the home page is made of: the page's own name
// when its item has one, else the base and extension a counter may go between, and the name
// without a counter. Reads the topic only (the site's language suffix switched to lang).
struct TNameParts {
  QString OwnName, Base, Ext, First;
};

TNameParts NameParts(TZvSite& site, TZvTopic* topic, TXMLTag* item, int indexPage, const QString& lang) {
  TNameParts parts;
  {
    TLangExtSwitch sw(site, lang);
    const QString fileName = topic->GetTopicHTMLFilename();
    parts.Ext = NameExtension(fileName);
    parts.Base = fileName.left(fileName.size() - parts.Ext.size());
    if (IsAlbumOrCatalogue(topic)) {
      if (indexPage > 1) {
        parts.Base += QStringLiteral("-index-") + QString::number(indexPage);
      } else if (item) {
        const QString defWord = topic->GetType() == QLatin1String("album") ? QStringLiteral("photo")
                                                                            : QStringLiteral("item");
        QString title;
        if (TXMLTag* bv = topic->Item_GetFirstBrickVal(item))
          title = site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, bv, QStringLiteral("title"), defWord);
        title = StripHtmlTags(title.trimmed(), false);
        parts.Base += QLatin1Char('-') + (title.isEmpty() ? defWord : title);
        parts.OwnName = topic->Item_GetMeta(item, QStringLiteral("filename"), QString());
      }
    }
  }
  parts.Base.truncate(kMaxNameLength);
  if (parts.OwnName.isEmpty())
    parts.First = MakeWebFileName(parts.Base + CounterText(1, lang), lang, false, true, true) + parts.Ext;
  return parts;
}

// Gives a new name made of parts: the first of its names no page has yet. Under GivenNamesLock.
QString GiveNewName(TZvSite& site, const TNameParts& parts, const QString& lang) {
  if (parts.OwnName.isEmpty()) {
    // Names are never given back within a pass: the counters a base name has used up stay
    // used, so the search starts where the last one for that base ended.
    const QString memo = parts.Base + QChar(0x1F) + lang + QChar(0x1F) + parts.Ext;
    for (int j = site.FPagesFNCounters.value(memo, 1);; ++j) {
      const QString name =
          j == 1 ? parts.First
                 : MakeWebFileName(parts.Base + CounterText(j, lang), lang, false, true, true) + parts.Ext;
      if (!site.FPagesFNNames.contains(name)) {
        site.FPagesFNCounters.insert(memo, j + 1);
        return name;
      }
    }
  }
  // An item's own file name is used as it is, unless another page has it already.
  const QString& ownName = parts.OwnName;
  if (!site.FPagesFNNames.contains(ownName)) return ownName;
  const QString ownExt = NameExtension(ownName);
  const QString stem = ownName.left(ownName.size() - ownExt.size());
  QString variant;
  for (int k = 2;; ++k) {
    variant = stem + QString::number(k) + ownExt;
    if (!site.FPagesFNNames.contains(variant)) break;
  }
  site.FSEODupFilenames += QStringLiteral("\r\n") +
                           QStringLiteral("The filename %1 is already used by another topic").arg(ownName) +
                           QStringLiteral(" -> ") + variant;
  return variant;
}

QString AdjustExtension(const QString& mode, const TZvTopic* topic, const QString& name) {
  if (mode == kPublish && topic->GetIsProtected()) return ChangeNameExtension(name, QStringLiteral(".php"));
  if (mode == kPreview && name.endsWith(QLatin1String(".php"), Qt::CaseInsensitive))
    return ChangeNameExtension(name, QStringLiteral(".html"));
  return name;
}

} // namespace

QString GetIndexFilename(const TZvSite& site, const TZvTopic* topic) {
  return QStringLiteral("index") + site.GetHTMLDefExt(topic);
}

void ClearPageNames(TZvSite& site) {
  const std::lock_guard hold(NamesLock());
  const std::unique_lock write(GivenNamesLock());
  site.FPagesFNDic.clear();
  site.FPagesFNNames.clear();
  site.FPagesFNCounters.clear();
  site.FSEODupFilenames.clear();
}

QString GetPageFN(TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item) {
  return GetPageFN(site, site.FGP_mode, site.FML_LangISO639, topic, item);
}

QString GetPageFN(TZvSite& site, const QString& mode, const QString& langIn, const TZvTopicRef& topicRef,
                  const TZvItemRef& itemRef) {
  TZvTopic* topic = topicRef.IsTopic() ? topicRef.topic : nullptr;
  // A group that is not a portal has no page: its name is that of the topic after it.
  if (topic && topic->GetType() == QLatin1String("group") && topic->GetTopicGroupType() != QLatin1String("portal")) {
    if (TZvTopicList* list = site.TopicList()) {
      const int i = list->GetTopicIndex(list->GetTopicByUID(topic->GetTopicUID()));
      if (i >= 0 && i < list->Count() - 1) topic = list->Topic(i + 1);
    }
  }

  QString lang = langIn;
  if (mode == kDesign) {
    if (lang.isEmpty()) lang = site.GetSiteISO639Code();
  } else if (!site.FML_Enabled || lang == site.GetSiteISO639Code()) {
    lang.clear();
  }

  if (topicRef.IsPseudo())
    return mode == kDesign ? PseudoDesignURL(topicRef.code, lang) : PseudoFileName(site, mode, topicRef.code, lang);

  if (topicRef.IsNone()) topic = site.GetMainTopic();
  if (!topic) return QString();

  if (topic->GetType() == QLatin1String("external")) return ExternalLinkName(site, mode, topic);

  TXMLTag* item = itemRef.IsItem() ? itemRef.item : nullptr;
  int indexPage = itemRef.IsIndexPage() ? itemRef.page : -1;
  if (itemRef.IsNone()) {
    if (topic->GetType() == QLatin1String("page")) {
      const TXMLTags enabled = topic->Item_GetEnabledItems();
      if (!enabled.isEmpty()) item = enabled.first();
    } else if (IsAlbumOrCatalogue(topic)) {
      indexPage = 1;
      item = nullptr;
    }
  }

  if (mode == kDesign) {
    QString itemField = QStringLiteral("noitem");
    if (item)
      itemField = topic->Item_GetUId(item);
    else if (indexPage > 0)
      itemField = QString::number(indexPage);
    return DesignURL(lang, topic->GetTopicUID(), itemField, QString());
  }

  const QString key = topic->GetTopicUID() + QString::number(quintptr(item)) + QString::number(indexPage) + lang;
  // A thread making pages beside others first looks at the names it already looked up.
  QHash<QString, QString>* known = InPageThread() ? &site.FGP_PageNames() : nullptr;
  if (known) {
    const auto mine = std::as_const(*known).constFind(key);
    if (mine != known->constEnd()) return AdjustExtension(mode, topic, *mine);
  }
  QString name;
  {
    const std::shared_lock read(GivenNamesLock());
    const auto cached = std::as_const(site.FPagesFNDic).constFind(key);
    if (cached != site.FPagesFNDic.constEnd()) name = *cached;
  }
  if (!name.isEmpty()) {
    if (known) known->insert(key, name);
    return AdjustExtension(mode, topic, name);
  }
  // The home page's name is not given but made from the settings (every page links to it).
  if (site.IsMainTopic(topic, item, QString()))
    return AdjustExtension(mode, topic, HomePageName(site, topic, lang, indexPage));

  // What the name is made of is read before the names are locked.
  std::unique_lock switchHold(NamesLock(), std::defer_lock);
  if (LangExt(lang) != site.FML_LangISO639Ext) switchHold.lock();
  const TNameParts parts = NameParts(site, topic, item, indexPage, lang);
  // Names are given one at a time (another thread may have given this one meanwhile).
  {
    const std::unique_lock write(GivenNamesLock());
    const auto cached = std::as_const(site.FPagesFNDic).constFind(key);
    if (cached != site.FPagesFNDic.constEnd()) {
      name = *cached;
    } else {
      name = GiveNewName(site, parts, lang);
      site.FPagesFNDic.insert(key, name);
      site.FPagesFNNames.insert(name);
    }
  }
  if (known) known->insert(key, name);
  return AdjustExtension(mode, topic, name);
}

void RegisterPageNameHooks() {
  SetSitePageFileNameFunc([](TZvSite& site, TZvTopic* topic, TXMLTag* item) {
    return GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::Of(item));
  });
  SetTopicPageFNFunc([](TZvTopic* topic) {
    TZvSite* site = topic ? topic->ParentSite() : nullptr;
    return site ? GetPageFN(*site, TZvTopicRef::Of(topic), TZvItemRef::None()) : QString();
  });
  SetSitePageFNFunc([](const TZvSite& site, int code) {
    // Pseudo-page names read nothing the naming could change.
    return GetPageFN(const_cast<TZvSite&>(site), TZvTopicRef::Pseudo(code), TZvItemRef::None());
  });
}
