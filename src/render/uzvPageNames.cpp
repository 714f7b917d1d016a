#include "uzvPageNames.h"

#include <mutex>
#include <shared_mutex>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kDesign = QStringLiteral("design");
const QString kPreview = QStringLiteral("preview");
const QString kPublish = QStringLiteral("publish");
// Names are cut to this many characters before a counter goes behind them.
constexpr int kMaxNameLength = 130;

// Restores the site's per-language suffix however the read in between ends.
class TLangExtSwitch {
public:
  TLangExtSwitch(TZvSite& site, const QString& lang)
      : FSite(site), FSaved(site.FML_LangISO639Ext) {
    const QString ext = lang.isEmpty() ? QString() : QStringLiteral("-") + lang;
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

// Held while a page name is given: pages may be made on several threads.
std::recursive_mutex& NamesLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Guards the names given against the lookups of the other threads: shared while a name is
// looked up (every link of every page), exclusive while one is added, under NamesLock.
std::shared_mutex& GivenNamesLock() {
  static std::shared_mutex lock;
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

// Steps of a new name for a topic page that is not the home page.
QString NewTopicPageName(TZvSite& site, TZvTopic* topic, TXMLTag* item, int indexPage, const QString& lang) {
  QString ownName, base, ext;
  {
    TLangExtSwitch sw(site, lang);
    const QString fileName = topic->GetTopicHTMLFilename();
    ext = NameExtension(fileName);
    base = fileName.left(fileName.size() - ext.size());
    if (IsAlbumOrCatalogue(topic)) {
      if (indexPage > 1) {
        base += QStringLiteral("-index-") + QString::number(indexPage);
      } else if (item) {
        const QString defWord = topic->GetType() == QLatin1String("album") ? QStringLiteral("photo")
                                                                            : QStringLiteral("item");
        QString title;
        if (TXMLTag* bv = topic->Item_GetFirstBrickVal(item))
          title = site.ReadLocStringISO639Ext(site.FML_LangISO639Ext, bv, QStringLiteral("title"), defWord);
        title = StripHtmlTags(title.trimmed(), false);
        base += QLatin1Char('-') + (title.isEmpty() ? defWord : title);
        ownName = topic->Item_GetMeta(item, QStringLiteral("filename"), QString());
      }
    }
  }
  if (ownName.isEmpty()) {
    base.truncate(kMaxNameLength);
    // Names are never given back within a pass: the counters a base name has used up stay
    // used, so the search starts where the last one for that base ended.
    const QString memo = base + QChar(0x1F) + lang + QChar(0x1F) + ext;
    for (int j = site.FPagesFNCounters.value(memo, 1);; ++j) {
      const QString name = MakeWebFileName(base + CounterText(j, lang), lang, false, true, true) + ext;
      if (!site.FPagesFNNames.contains(name)) {
        site.FPagesFNCounters.insert(memo, j + 1);
        return name;
      }
    }
  }
  // An item's own file name is used as it is, unless another page has it already.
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
  QString name;
  {
    const std::shared_lock read(GivenNamesLock());
    const auto cached = std::as_const(site.FPagesFNDic).constFind(key);
    if (cached != site.FPagesFNDic.constEnd()) name = *cached;
  }
  if (!name.isEmpty()) return AdjustExtension(mode, topic, name);

  // Names are given one at a time (another thread may have given this one meanwhile); only
  // this lock's holder changes them, so it reads them without the other lock.
  const std::lock_guard hold(NamesLock());
  const auto cached = std::as_const(site.FPagesFNDic).constFind(key);
  if (cached != site.FPagesFNDic.constEnd()) return AdjustExtension(mode, topic, *cached);
  if (site.IsMainTopic(topic, item, QString())) {
    name = HomePageName(site, topic, lang, indexPage);
  } else {
    name = NewTopicPageName(site, topic, item, indexPage, lang);
    const std::unique_lock write(GivenNamesLock());
    site.FPagesFNDic.insert(key, name);
    site.FPagesFNNames.insert(name);
  }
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
