/*
 * Builds HTML fragments that a page body strings together, reading the topic, site and theme from
 * the page context. Without a page topic the title, description and bottom bar are empty, while
 * the notices still appear. Some fragments depend on the caller: the top-content element is opened
 * here but not closed, and DescriptionBlock leaves its current tag and editable id behind in the
 * context.
 */
#include "uzvBodyPieces.h"

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvBodyHooks.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvPageBars.h"
#include "uzvPageContext.h"
#include "uzvPageTitle.h"
#include "uzvParagraphText.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString TopContentOpening(TZvPageContext& context, const QString& classes, bool exceptHome) {
  TZvSite& site = context.Site;
  bool background = site.GetBkgImgHomepageOnly_TopicContent();
  // The topic is tested first, so a context without a topic is not taken for the home page when
  // the site has none either.
  if (background && exceptHome && context.PageTopic() && site.GetHomePage() == context.PageTopic()) background = false;
  return QStringLiteral("<div id=\"top-content\" class=\"") + classes + QStringLiteral("\"") +
         (background ? QStringLiteral(" style=\"background:initial\"") : QString()) + QStringLiteral(">");
}

QString NoticesAndTopBar(TZvPageContext& context, const QString& PDFFilename) {
  QString html = BuildPageAlerts(context);
  if (TZvTopic* topic = context.PageTopic()) html += GetTopicMultipageNavigationBar(*topic, true, PDFFilename);
  return html;
}

QString TopicTitle(TZvPageContext& context) {
  TZvTopic* topic = context.PageTopic();
  if (!topic) return QString();
  if (topic->GetNoNavStruct() && topic->GetNoFrame()) return QString();
  if (context.PageTheme().GetTopicTitleFullPage()) return QString();
  return GenerateH1(context.Site, context.Topic, false);
}

QString DescriptionBlock(TZvPageContext& context, TZvDescriptionKind kind) {
  TZvTopic* topic = context.PageTopic();
  if (!topic) return QString();
  TZvSite& site = context.Site;
  TXMLTag* general = topic->XMLData()->FindTag(QStringLiteral("general"), true);
  // Set before the empty check below, so the current tag changes even when no block is returned.
  context.CurrentTag = general;
  const bool editing = IsEditingDesignPass(site);
  QString description = site.ReadLocString(general, QStringLiteral("description"), QString());
  // An empty comment makes the text non-empty, so the block is still written and can be
  // double-clicked. Other design passes keep the stored text as it is; only non-design passes
  // convert it and resolve its media ids.
  if (editing && description.isEmpty()) {
    description = QStringLiteral("<!---->");
  } else if (!site.FGP_Design && !description.isEmpty()) {
    Html2PPHtml(site, description);
    description = ReplaceMediaUIDs(*topic, description);
  }
  // Tested after the conversion, so a description that the conversion empties gives no block
  // either.
  if (description.isEmpty()) return QString();

  const QString attrs = MakeCEAttr(site, general, QStringLiteral("description"));
  const bool centred = kind == TZvDescriptionKind::CalendarOrBooking;
  const QString paraClass = centred ? QStringLiteral("span12 ta-center zv-para") : QStringLiteral("span12 zv-para");
  if (!editing)
    return QStringLiteral("<div class=\"row-fluid\"><div class=\"") + paraClass + QStringLiteral("\"") + attrs +
           QStringLiteral(">") + description + QStringLiteral("</div></div>");

  // The element's id and its toolbar must carry the same value, so it is drawn once, before both
  // are built.
  context.EditableId = ZvRandomAlphaNum(10);
  const QString hint = ZvTr("Description") + QStringLiteral(" (") + ZvTr("double click to edit") + QStringLiteral(")");
  const QString toolbar = GetDesignToolbar(site, QStringLiteral("general"), context.EditableId, nullptr);
  const QString title = QStringLiteral(" title=\"") + hint + QStringLiteral("\"");
  // The hint sits on the outer row for groups and on the inner block for catalogue, calendar and
  // booking pages; an album index gets none.
  const bool hintOnBlock = kind == TZvDescriptionKind::CatalogueIndex || centred;
  return QStringLiteral("<div class=\"row-fluid lve-editable\"") +
         (kind == TZvDescriptionKind::Group ? title : QString()) + QStringLiteral("><div id=\"") + context.EditableId +
         QStringLiteral("\" class=\"") + paraClass + QStringLiteral("\"") + attrs + (hintOnBlock ? title : QString()) +
         QStringLiteral(">") + description + QStringLiteral("</div>") + toolbar + QStringLiteral("</div>");
}

QString BottomBar(TZvPageContext& context) {
  TZvTopic* topic = context.PageTopic();
  return topic ? GetTopicMultipageNavigationBar(*topic, false, context.Site.FGP_PDFFilename) : QString();
}

QString ScriptText(const QString& text) { return EscapeJSString(text, QStringLiteral("<br>")); }
