#include "uzvGeneratePage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <memory>

#include "sDVIniFile.h"
#include "uzvAdBlocks.h"
#include "uzvAppServices.h"
#include "uzvBodyHooks.h"
#include "uzvDesignURLs.h"
#include "uzvMainMenu.h"
#include "uzvMergeFinish.h"
#include "uzvMergeWithFrame.h"
#include "uzvOpenGraph.h"
#include "uzvPageBody.h"
#include "uzvPageContext.h"
#include "uzvPageThreads.h"
#include "uzvPageFrame.h"
#include "uzvPageNames.h"
#include "uzvPrintableCopy.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

TZvPassCache*& PassCache() {
  static TZvPassCache* cache = nullptr;
  return cache;
}

// The pass cache of design pages. The preview asks for design pages one at a time; what a pass
// caches (above all the menu, which walks every topic) stays true from one page to the next
// while the site does not change: the same site with the same change number and the same
// topics in the same order, in the same language and editing state, and no other pass begun
// since (a pass resets the share bars' and the language flags' state for its own output
// folder). The menu's facts of the topics are kept over the passes.
class TDesignPassCache {
public:
  TZvPassCache& For(TZvSite& site) {
    const TZvTopicList* list = site.TopicList();
    TKey key{&site,
             site.FModifiedCount,
             list,
             list ? list->Changes() : 0,
             list ? list->Count() : 0,
             site.FML_LangISO639,
             TopicEditingActive,
             EditorFlags().CKEditMode};
    if (!FCache || !(key == FKey) || TZvPassCache::PassesBegun() != FPass) {
      FCache = std::make_unique<TZvPassCache>();
      FCache->MenuFacts = &FMenuFacts;
      FKey = key;
      FPass = TZvPassCache::PassesBegun();
    }
    return *FCache;
  }

private:
  struct TKey {
    const TZvSite* Site = nullptr;
    quint64 Change = 0;
    const TZvTopicList* List = nullptr;
    quint64 ListChanges = 0;
    int Topics = 0;
    QString Lang;
    bool Editing = false, CKEdit = false;
    bool operator==(const TKey&) const = default;
  };
  std::unique_ptr<TZvPassCache> FCache;
  // Outlives the passes: after an edit only the changed topics are read again.
  TZvMenuTopicFacts FMenuFacts;
  TKey FKey;
  quint64 FPass = 0;
};

// A design page of the site's own theme asked for on the main thread, outside the special
// renderings (PDF export, snapshots, exported templates, the theme editor's pages, one
// paragraph made again).
bool UsesDesignPassCache(const TZvSite& site, const IZvFrameTheme* theme) {
  const TZvEditorFlags& flags = EditorFlags();
  const QCoreApplication* app = QCoreApplication::instance();
  return site.FGP_Design && !theme && app && QThread::currentThread() == app->thread() && !PdfExportActive &&
         !site.FGP_4Snapshot && !site.FGP_ExportTemplate && !flags.ThemeEditingActive && !flags.ParagraphRefreshActive;
}

TZvPassCache& DesignPassCache(TZvSite& site) {
  static TDesignPassCache cache;
  return cache.For(site);
}

bool Tracing() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0; }

QString RefText(TZvSite& site, const TZvTopicRef& ref) {
  if (ref.IsPseudo()) return QString::number(ref.code);
  return ref.topic ? site.FElementRefs.RefOf(ref.topic->XMLData()) : QStringLiteral("0");
}

bool IsAlbumOrCatalogue(const QString& type) {
  return type == QLatin1String("album") || type == QLatin1String("catalogue");
}

void Merge(TZvPageContext& ctx) {
  const auto& merge = BodyHooks().MergeWithFrame;
  if (merge) merge(ctx, ctx.PageBody, QString(), QString(), ctx.ExtraHead);
  else MergeWithFrame(ctx, ctx.PageBody, QString(), QString(), ctx.ExtraHead);
}

QString PseudoPage(TZvPageContext& ctx) {
  TZvSite& site = ctx.Site;
  for (int code = ZvPfnCheckout; code <= ZvPfnAccounts; ++code) {
    if (!IsPfn(ctx.Topic, code)) continue;
    // External terms of sale replace the site's own terms page.
    if (code == ZvPfnTos && !site.FGP_Design && site.HasClausiaCGV()) return QString();
    const auto& body = BodyHooks().PseudoPageBody;
    if (!body) return QString();
    ctx.PageBody = body(ctx);
    ctx.PageFileName = site.FDirOutput + GetPageFN(site, ctx.Topic, TZvItemRef::None());
    ctx.ExtraHead.clear();
    Merge(ctx);
    return ctx.WriteFailed ? QString() : ctx.PageFileName;
  }
  return QString();
}

} // namespace

void NormalisePageItem(TZvPageContext& ctx, const TZvItemRef& itemIn) {
  TZvTopic* topic = ctx.PageTopic();
  ctx.EnabledItems = topic ? topic->Item_GetEnabledItems() : TXMLTags();
  ctx.EnabledItemCount = int(ctx.EnabledItems.size());
  ctx.CurrentItemIndex = -1;
  ctx.IndexPageNo = -1;
  ctx.ItemTag = nullptr;

  TZvItemRef item = itemIn;
  if (item.IsNone() && ctx.EnabledItemCount > 0) item = TZvItemRef::Of(ctx.EnabledItems.first());
  const QString type = topic && topic->XMLData() ? topic->XMLData()->GetAttr(QStringLiteral("type")) : QString();
  // A page topic with several items is made as a catalogue.
  const bool shop = IsAlbumOrCatalogue(type) || (type == QLatin1String("page") && ctx.EnabledItemCount > 1);
  if (shop && item.IsIndexPage()) {
    ctx.IndexPageNo = item.page;
  } else if (item.IsItem()) {
    ctx.ItemTag = item.item;
    ctx.CurrentItemIndex = int(ctx.EnabledItems.indexOf(item.item));
  }
  ctx.Item = ctx.IndexPageNo >= 1 ? TZvItemRef::IndexPage(ctx.IndexPageNo) : TZvItemRef::Of(ctx.ItemTag);
}

void FillAdSlots(TZvPageContext& ctx, bool adsHeld) {
  TZvSite& site = ctx.Site;
  TZvTopic* topic = ctx.PageTopic();
  ctx.AdTop.clear();
  ctx.AdBottom.clear();
  ctx.AdItem.clear();
  if (!topic || site.F_AdProvider.isEmpty() || !(site.FGP_Publish || adsHeld)) return;
  const QString ad = GenerateAd(*topic, QStringLiteral("footer"), QStringLiteral("main"));
  if (topic->GetTopicTitle().size() % 2 == 1) ctx.AdTop = ad;
  else ctx.AdBottom = ad;
  if (IsAlbumOrCatalogue(topic->XMLData()->GetAttr(QStringLiteral("type"))))
    ctx.AdItem = GenerateAd(*topic, QStringLiteral("footer"), QStringLiteral("item"));
}

QString BuildHeadExtras(TZvPageContext& ctx, bool withAI) {
  TZvSite& site = ctx.Site;
  TZvTopic* topic = ctx.PageTopic();
  QString r;
  if (topic && !site.FGP_Design) r += GetOGMetaHEAD(*topic);
  if (const auto& org = BodyHooks().OrganizationJsonLD) r += org(site);
  if (!topic || site.FGP_Design) return r;
  if (topic->GetUseKeywords()) {
    const QString keywords = topic->GetMetaKeywords(nullptr);
    if (!keywords.isEmpty()) r += QStringLiteral("<meta name=\"keywords\" content=\"") + keywords + QStringLiteral("\">");
  }
  if (withAI) {
    const QString aiKeywords = topic->GetAIKeywords();
    if (!aiKeywords.isEmpty())
      r += QStringLiteral("<meta name=\"ai-keywords\" content=\"") + aiKeywords + QStringLiteral("\">");
    const QString aiDescription = topic->GetAIDescription();
    if (!aiDescription.isEmpty())
      r += QStringLiteral("<meta name=\"ai-description\" content=\"") + aiDescription + QStringLiteral("\">");
  }
  return r;
}

QString GetPreviewScript(const QString& msg) {
  QString text = msg;
  text.replace(u'"', QStringLiteral("``"));
  return QStringLiteral("var s=document.location.href.toLowerCase();if((s.indexOf(\"file:\"))<0)"
                        "document.body.innerHTML=\"<div style=\\\"text-align:center\\\">&nbsp;<br>") +
         text + QStringLiteral("</div>\";");
}

QString GeneratePage(TZvSite& site, const TZvTopicRef& topicRef, const TZvItemRef& item, IZvFrameTheme* theme) {
  // A page reads the site as the build's page threads do: what it reads stays as it was (a
  // design page shown in the window is no change of the site for the next build).
  const TZvSiteReadOnlyScope readOnly;
  // 1., 2.
  if (topicRef.IsNone()) return QString();
  if (Tracing()) AppServices().Log(QStringLiteral("GeneratePage(") + RefText(site, topicRef) + u')');

  TZvPageContext ctx(site, topicRef, item);
  ctx.Theme = theme;
  ctx.Cache = PassCache();
  if (!ctx.Cache && UsesDesignPassCache(site, theme)) ctx.Cache = &DesignPassCache(site);

  // 3.
  site.FGP_DocReadyJs().clear();
  site.FGP_DocCodeJs().clear();
  site.FGP_DocLoadJs().clear();
  site.FGP_DocCss().clear();
  ctx.IsProtected = false;

  // 4. Pseudo-pages.
  if (topicRef.IsPseudo()) return PseudoPage(ctx);

  // 5.
  TZvTopic* topic = ctx.PageTopic();
  if (!topic || !topic->XMLData()) return QString();
  ctx.TopicType = topic->XMLData()->GetAttr(QStringLiteral("type"));
  if (ctx.TopicType == QLatin1String("external") || ctx.TopicType == QLatin1String("megamenu")) return QString();

  // 6., 7.
  ctx.IsProtected = topic->GetIsProtected();
  NormalisePageItem(ctx, item);

  // 8.
  ctx.UseToc = topic->XMLData()->ReadBool(QStringLiteral("general.toc"), false);
  FillAdSlots(ctx, AppServices().IsKeyHeld(Qt::Key_Down));

  // 9.
  if (ctx.EnabledItemCount > 1 && ctx.TopicType == QLatin1String("page")) ctx.TopicType = QStringLiteral("catalogue");

  // 10. The body by kind.
  ctx.PageBody.clear();
  const QString type = ctx.TopicType;
  const auto& hooks = BodyHooks();
  if (type == QLatin1String("page")) {
    // 11.
    ctx.PageBody = BuildPageBody(ctx, ctx.ItemTag);
    ctx.PageFileName = site.FDirOutput + GetPageFN(site, ctx.Topic, TZvItemRef::Of(ctx.ItemTag));
    ctx.ExtraHead = BuildHeadExtras(ctx, true);
    Merge(ctx);
    UpdateChildPrintable(ctx);
  } else if (type == QLatin1String("group")) {
    // 12.
    if (!hooks.GroupBody) return QString();
    hooks.GroupBody(ctx);
    ctx.PageFileName = site.FDirOutput + GetPageFN(site, ctx.Topic, TZvItemRef::None());
    Merge(ctx);
    UpdateGroupPrintable(ctx);
  } else if (type == QLatin1String("calendar") || type == QLatin1String("booking")) {
    // 13.
    const auto& body = type == QLatin1String("calendar") ? hooks.CalendarBody : hooks.BookingBody;
    if (!body) return QString();
    body(ctx);
    ctx.PageFileName = site.FDirOutput + GetPageFN(site, ctx.Topic, TZvItemRef::None());
    ctx.ExtraHead = BuildHeadExtras(ctx, true);
    Merge(ctx);
  } else if (IsAlbumOrCatalogue(type)) {
    if (!hooks.AlbumCataloguePage || !hooks.AlbumCataloguePage(ctx)) return QString();
    if (ctx.IndexPageNo < 1 && ctx.ItemTag) UpdateItemPrintable(ctx);
  } else {
    return QString();
  }
  // 15. A page that could not be written is no page: the caller hears of it.
  return ctx.WriteFailed ? QString() : ctx.PageFileName;
}

void SetPageGenPassCache(TZvPassCache* cache) { PassCache() = cache; }

void RegisterPageGenerator() {
  TZvBodyHooks& hooks = BodyHooks();
  hooks.GeneratePage = [](TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item) {
    return GeneratePage(site, topic, item);
  };
  hooks.HeadExtras = [](TZvPageContext& ctx, bool withAI) { return BuildHeadExtras(ctx, withAI); };
  hooks.MergeWithFrame = [](TZvPageContext& ctx, const QString& body, const QString& itemTitle,
                            const QString& itemDescription, const QString& extraHead) {
    MergeWithFrame(ctx, body, itemTitle, itemDescription, extraHead);
  };
  SetPageGenerator(
      [](TZvSite& site, const TZvTopicRef& topic, const TZvItemRef& item) { return GeneratePage(site, topic, item); });
}
