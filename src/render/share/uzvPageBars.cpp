/*
 * Builds small pieces of page markup as strings, empty where a piece does not apply. The blog bar
 * and the share box first ask the topic whether the item wants them, then choose their layout by
 * topic type; other types get nothing. The blog bar also appends to the site's document-ready
 * script, so each build changes shared site state, and building one twice queues its call twice.
 * The share box leaves the buttons themselves to Item_GenerateShareButtons.
 */
#include "uzvPageBars.h"

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvPageContext.h"
#include "uzvShareButtons.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvPageUids.h"

namespace {

// The share buttons are 22 pixels high; the box leaves 6 more.
const QString kShareBoxHeight = QString::number(22 + 6);

// The type set in the context wins over the topic's own. With neither, the result is empty and
// matches no branch of the callers.
QString TopicType(const TZvPageContext& context) {
  if (!context.TopicType.isEmpty()) return context.TopicType;
  return context.PageTopic() ? context.PageTopic()->GetType() : QString();
}

// The first enabled item of the page's topic (it stands for the page of a page topic).
TXMLTag* FirstEnabledItem(TZvPageContext& context) {
  // The topic is asked only when the context's list is empty. Null means no topic or no enabled
  // item; the callers then fall back to the item they were given.
  if (!context.EnabledItems.isEmpty()) return context.EnabledItems.first();
  TZvTopic* topic = context.PageTopic();
  if (!topic) return nullptr;
  const TXMLTags items = topic->Item_GetEnabledItems();
  return items.isEmpty() ? nullptr : items.first();
}

// twoBlanks only puts a second space before src, which HTML ignores: it changes the text written,
// not the look.
QString WaitBar(const QString& uid, bool twoBlanks) {
  return QStringLiteral("<div class=\"zv-blogbar\" id=\"blg_") + uid + QStringLiteral("\"><img style=\"width:2rem\" ") +
         (twoBlanks ? QStringLiteral(" ") : QString()) + QStringLiteral("src=\"_scripts/img/wait.svg\" alt=\"\"></div>");
}

} // namespace

QString BuildBlogBar(TZvPageContext& context, TXMLTag* item) {
  TZvTopic* topic = context.PageTopic();
  if (!topic || !item || !topic->Item_GetUseISBlog(item)) return QString();
  TZvSite& site = context.Site;
  const QString closed = BoolToText(item->ReadBool(QStringLiteral("iserv.blog.closed"), false));
  // The site-wide setting is only the default; a value stored with the item wins.
  const bool expandedDefault = site.XMLData()->ReadBool(QStringLiteral("site.iserv.blog.config.expanded"), false);
  const QString expanded = BoolToText(item->ReadBool(QStringLiteral("iserv.blog.expanded"), expandedDefault));
  const QString uid = PageUid(topic->Item_GetUId(item));
  const QString type = TopicType(context);
  // The start of the call is common to the types. Each branch adds the alignment and the expanded
  // flag and closes it.
  const QString call = QStringLiteral("getCommentLink('") + uid + QStringLiteral("',") + closed;

  QString bar;
  if (type == QLatin1String("page")) {
    site.FGP_DocReadyJs() += call + QStringLiteral(",'") + site.FML_RightAlign + QStringLiteral("', ") + expanded + QStringLiteral(");");
    TXMLTag* first = FirstEnabledItem(context);
    bar = WaitBar(first ? PageUid(topic->Item_GetUId(first)) : uid, false);
  } else if (type == QLatin1String("album") || type == QLatin1String("calendar")) {
    site.FGP_DocReadyJs() += call + QStringLiteral(",'center', ") + expanded + QStringLiteral(");");
    bar = WaitBar(uid, true);
  } else if (type == QLatin1String("catalogue")) {
    site.FGP_DocReadyJs() += call + QStringLiteral(", null, ") + expanded + QStringLiteral(");");
    bar = WaitBar(uid, false);
  }
  // A type that matched no branch has queued no script call either, so no call is left without its
  // bar.
  if (bar.isEmpty()) return QString();
  return QStringLiteral("<div class=\"zvpara-rom row-fluid\"><div class=\"span12 zv-para\">") + bar +
         QStringLiteral("</div></div>");
}

QString BuildItemShareBox(TZvPageContext& context, TXMLTag* item) {
  TZvTopic* topic = context.PageTopic();
  if (!topic || !item || !topic->Item_GetShowShareButtons(item)) return QString();
  const QString type = TopicType(context);
  if (type == QLatin1String("page")) {
    // On a page topic the buttons share the first enabled item, whichever item was passed in.
    TXMLTag* first = FirstEnabledItem(context);
    return QStringLiteral("<div style=\"text-align:") + context.Site.FML_RightAlign + QStringLiteral(";min-height:") +
           kShareBoxHeight + QStringLiteral("px\">") + Item_GenerateShareButtons(*topic, first ? first : item) +
           QStringLiteral("</div>");
  }
  if (type == QLatin1String("album") || type == QLatin1String("calendar"))
    return QStringLiteral("<div style=\"text-align:center;min-height:") + kShareBoxHeight + QStringLiteral("px;\">") +
           Item_GenerateShareButtons(*topic, item) + QStringLiteral("</div>");
  if (type == QLatin1String("catalogue"))
    return QStringLiteral("<div style=\"text-align:") + context.Site.FML_RightAlign + QStringLiteral(";min-height:") +
           kShareBoxHeight + QStringLiteral("px;\">") + Item_GenerateShareButtons(*topic, item) + QStringLiteral("</div>");
  return QString();
}

QString BuildPageAlerts(TZvPageContext& context) {
  TZvTopic* topic = context.PageTopic();
  if (!topic) return QString();
  const TZvSite& site = context.Site;
  QString alerts;
  // The notices are independent: a protected topic under construction shows both on a design page.
  if ((site.FGP_Preview || site.FGP_Design) && topic->GetIsProtected())
    alerts += ZvTr("<div class=\"row-fluid\"><div class=\"span12 alert alert-error\"><button type=\"button\" "
                   "class=\"close\" data-dismiss=\"alert\">&times;</button><strong>Restricted access page.</strong> "
                   "Once published, access to this page will be secured by a password.</div></div>");
  if (site.FGP_Design && topic->GetUnderConstruction())
    alerts += ZvTr("<div class=\"row-fluid\"><div class=\"span12 alert\"><button type=\"button\" class=\"close\" "
                   "data-dismiss=\"alert\">&times;</button><strong>Page under construction.</strong> It will not be "
                   "published with your website.</div></div>");
  return alerts;
}

QString GetShareAccountURL(const TZvSite& site, const QString& networkKey) {
  const QString account =
      site.XMLData()->ReadString(QStringLiteral("site.themedata.sharebox.") + networkKey + QStringLiteral(".account"), QString());
  const QString host = QStringLiteral("www.") + networkKey + QStringLiteral(".com");
  // Case is ignored in the test only; the account is returned as stored. With the key "twitter",
  // the account "myshop" has neither host nor scheme, so it is put after the host and a slash.
  const QString lower = account.toLower();
  if (lower.contains(host.toLower()) || lower.startsWith(QLatin1String("http://")) ||
      lower.startsWith(QLatin1String("https://")))
    return account;
  return QStringLiteral("https://") + host + u'/' + account;
}

QString StripEnclosingChar(const QString& text, QChar c) {
  // This keeps a lone quote, while a text of two quotes becomes empty. The ends are tested
  // separately, so a character at one end goes even without a partner.
  if (text.size() <= 1) return text;
  QString result = text;
  if (result.startsWith(c)) result.remove(0, 1);
  if (result.endsWith(c)) result.chop(1);
  return result;
}
