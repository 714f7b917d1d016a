/*
 * Turns a topic's author name, author picture and date into one block of HTML. The parts are
 * prepared first and, while a design page is being edited, wrapped with their buttons. The end of
 * the function then picks one of three layouts: name and date together, the name alone or the date
 * alone. An empty picture or an empty date format is the sign that this part is not shown.
 */
#include "uzvAuthorDateBanner.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvLocDates.h"
#include "uzvMediaLib.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kUnit = QStringLiteral("16px");
// %1 is the left offset. The buttons are placed absolutely inside the wrapper, which is
// position:relative for that reason; at offsets 0 and 27px two buttons of 18px stand side by side.
const QString kButtonStyle = QStringLiteral(
    "z-index:2;height:20px;width:18px;margin:2px;position:absolute;top:0;left:%1;vertical-align:middle;"
    "text-align:center;margin:0px;");

// The text with the edit buttons of design pages.
QString WrapForEditing(TZvTopic& topic, const QString& kind, const QString& text) {
  const TZvSite& site = *topic.ParentSite();
  if (!site.FGP_Design || !ContentEditingActive()) return text;
  QString r = QStringLiteral("<div class=\"lve-editable\" style=\"position:relative;\">"
                             "<a class=\"lve-toolbar lve-toolbar-btn\" style=\"") +
              kButtonStyle.arg(QStringLiteral("0")) +
              QStringLiteral("\" href=\"javascript:;\" onclick=\"appmsg('edit_meta_author:") + kind +
              QStringLiteral("');\" title=\"") + ZvTr("Modify") + QStringLiteral("\">") +
              GetSVGIconAsText(QStringLiteral("pencil-outline"), true) + QStringLiteral("</a>");
  // A topic without a parent topic gets no sort button.
  if (!topic.GetParentTopicUID().isEmpty())
    r += QStringLiteral("<a class=\"lve-toolbar lve-toolbar-btn\" style=\"") + kButtonStyle.arg(QStringLiteral("27px")) +
         QStringLiteral("\" title=\"") + ZvTr("Sort by date") +
         QStringLiteral("\" href=\"#\" onclick=\"appmsg('sort_groupitem=article');return false;\">") +
         GetSVGIconAsText(QStringLiteral("sort-ascending"), true) + QStringLiteral("</a>");
  return r + text + QStringLiteral("</div>");
}

} // namespace

QString GenerateAuthorDateBanner(TZvTopic& topic, bool bInitialAlign) {
  const TZvSite& site = *topic.ParentSite();
  const bool useAuthor = topic.GetUseAuthor();
  const QString authorName = topic.GetAuthorName();

  // Stays empty without an author in use, a picture or a media library; the layouts below test
  // just this text.
  QString picture;
  const QString muid = topic.GetAuthorPicture();
  if (useAuthor && !muid.isEmpty()) {
    if (TZvMediaLib* lib = SiteMediaLib(site)) {
      QString script;
      picture = lib->GetMediaImgHtml(muid, script, 40, 40, false, false, false);
    }
  }
  // Styles are spliced in at the first style attribute of the image markup, so this relies on the
  // image having one. For a circle the attribute then begins with border-radius:100%; and goes on
  // with what it held before.
  if (!picture.isEmpty()) {
    const QString shape = topic.GetAuthorPictureShape();
    if (shape == QLatin1String("circle"))
      ReplaceFirst(picture, QStringLiteral(" style=\""), QStringLiteral(" style=\"border-radius:100%;"));
    else if (shape == QLatin1String("rounded"))
      ReplaceFirst(picture, QStringLiteral(" style=\""), QStringLiteral(" style=\"border-radius:6px;"));
  }
  const QString dateFormat = topic.GetUseDate() ? topic.GetDateFormat() : QString();

  // The name is escaped before it is wrapped; the other way round, the button markup would turn
  // into visible text.
  const QString name = WrapForEditing(topic, QStringLiteral("name"), HtmlEscapeLines(authorName, QStringLiteral("<br>")));
  // The date is formatted even when no format is set; the result is then not used.
  bool isDate = true;
  QString dateText = FormatLocDate(site, topic.GetDate(), dateFormat, QString(), &isDate);
  // A stored value that is no date is shown as the text it is.
  if (!isDate) dateText = HtmlEscape(dateText);
  const QString date = WrapForEditing(topic, QStringLiteral("date"), dateText);

  if (useAuthor && !authorName.isEmpty() && !dateFormat.isEmpty()) {
    QString r = QStringLiteral("<div class=\"meta-author\" style=\"margin:4px ") + kUnit + u' ' + kUnit + u' ' + kUnit +
                (bInitialAlign ? QStringLiteral(";text-align:initial") : QString()) + QStringLiteral("\">");
    // The margin and float go in front of a corner radius added above: a circle now starts with
    // margin:0 16px 0 0;float:left;border-radius:100%;
    if (!picture.isEmpty()) {
      QString p = picture;
      ReplaceFirst(p, QStringLiteral(" style=\""), QStringLiteral(" style=\"margin:0 ") + kUnit + QStringLiteral(" 0 0;float:left;"));
      r += p;
    }
    // Without a picture the name block takes over the margin that the picture would have had.
    r += QStringLiteral("<div class=\"meta-author-name\"") +
         (picture.isEmpty() ? QStringLiteral(" style=\"margin:0 ") + kUnit + QStringLiteral(" 0 0\"") : QString()) + u'>' +
         name + QStringLiteral("</div>");
    r += QStringLiteral("<div class=\"ptext\" style=\"white-space:nowrap\">") + date + QStringLiteral("</div>");
    return r + QStringLiteral("</div>");
  }
  // The name without a date: with a picture both stand in a centred flex row, otherwise the name
  // is centred text.
  if (useAuthor && !authorName.isEmpty()) {
    if (!picture.isEmpty()) {
      QString p = picture;
      ReplaceFirst(p, QStringLiteral(" style=\""), QStringLiteral(" style=\"margin:0;"));
      return QStringLiteral("<div class=\"ptext\" style=\"align-items:center;display:flex;justify-content:center;"
                            "margin-bottom:") +
             kUnit + QStringLiteral("\">") + p + QStringLiteral("<div style=\"margin-left:") + kUnit + QStringLiteral("\">") +
             name + QStringLiteral("</div></div>");
    }
    return QStringLiteral("<div class=\"ptext\" style=\"text-align:center;margin-bottom:") + kUnit + QStringLiteral("\">") +
           name + QStringLiteral("</div>");
  }
  // Also reached when the author is in use but has no name; the picture is then left out too.
  if (!dateFormat.isEmpty())
    return QStringLiteral("<div class=\"ptext\" style=\"text-align:center;margin-bottom:") + kUnit + QStringLiteral("\">") +
           date + QStringLiteral("</div>");
  return QString();
}
