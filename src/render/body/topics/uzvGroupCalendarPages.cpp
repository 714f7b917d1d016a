/*
 * Builds the page bodies of group, calendar and booking topics as HTML strings and leaves them in
 * context.PageBody. Each body starts with the top content, notices, title, author banner and
 * description, then adds its own part and the bottom bar. A group turns its children into cards.
 * The calendar and booking bodies also append scripts to the site's shared code and ready blocks,
 * so they add to what is already there. Design passes get extra buttons that send commands to the
 * editor or open the widget's configuration.
 */
#include "uzvGroupCalendarPages.h"

#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvAuthorDateBanner.h"
#include "uzvBodyHooks.h"
#include "uzvBodyPieces.h"
#include "uzvBookingIcons.h"
#include "uzvDesignMarkup.h"
#include "uzvLocDates.h"
#include "uzvPageContext.h"
#include "uzvPortalCards.h"
#include "uzvRenderState.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsMemo.h"

namespace {

// The command goes unescaped into a single-quoted script string inside a double-quoted attribute,
// so it must contain neither kind of quote. The label is inserted as HTML.
QString CommandButton(const QString& command, const char* icon, const QString& label) {
  return QStringLiteral("<div class=\"lve-div-btn\" onclick=\"appmsg('") + command + QStringLiteral("');\">") +
         GetSVGIconAsText(QString::fromLatin1(icon), true) + QStringLiteral("<br/>") + label + QStringLiteral("</div>");
}

QString BoolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The common head of the calendar and booking bodies.
QString CalendarOrBookingHead(TZvPageContext& context) {
  TZvTopic& topic = *context.PageTopic();
  return TopContentOpening(context, QStringLiteral("span12"), false) +
         NoticesAndTopBar(context, context.Site.FGP_PDFFilename) + TopicTitle(context) +
         GenerateAuthorDateBanner(topic, false) + DescriptionBlock(context, TZvDescriptionKind::CalendarOrBooking);
}

// An event text in a script string: HTML-escaped, line breaks as "<br>".
QString EventText(const QString& text) {
  // The order matters: escaping first keeps the later <br> tags as real markup, and ScriptText
  // comes last because the finished HTML has to fit in a script string. Just the pair \r\n becomes
  // a break.
  QString html = HtmlEscape(text);
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  return ScriptText(html);
}

// Writes one "name":"value", pair. The value must already be escaped for a script string, and the
// trailing comma means that another field has to follow.
QString Field(const char* name, const QString& value) {
  return QLatin1Char('"') + QLatin1String(name) + QStringLiteral("\":\"") + value + QStringLiteral("\",");
}

} // namespace

// Returns a reference to one function-local static, so a renderer registers itself by assigning to
// the result. Until that happens the std::function is empty and must be tested before it is
// called, as BuildBookingBody does.
std::function<QString(const TZvBookingWidgetArgs&)>& BookingWidgetBuilder() {
  static std::function<QString(const TZvBookingWidgetArgs&)> builder;
  return builder;
}

void BuildGroupBody(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic& group = *context.PageTopic();
  QString body = TopContentOpening(context, QStringLiteral("span12"), false) + NoticesAndTopBar(context, QString()) +
                 TopicTitle(context) + GenerateAuthorDateBanner(group, false) +
                 DescriptionBlock(context, TZvDescriptionKind::Group);

  // The filter hides or shows the list item around each card by its keywords. Both the card's list
  // and the chosen keyword are wrapped in commas, so "art" does not match "party". The card's list
  // is lowercased but the select's value is not, so option values must be lower case; changeTagF
  // lowercases its argument for this reason. With paging on, the "more" buttons are reset before
  // filtering and added again once the loop is done. The closing "});}" then ends the done
  // callback instead of the each callback.
  if (group.GetUseKeywordFilter()) {
    const bool more = group.GetUseShowPerPage();
    body += QStringLiteral("<select class=\"input-xlarge\" name=\"tagf\" id=\"tagf\" onchange=\"tagsFilter()\">"
                           "<option value=\"-\" selected>") +
            site._LC(QStringLiteral("No keyword filter")) +
            QStringLiteral("</option></select><script>function tagsFilter(){") +
            (more ? QStringLiteral("resetMoreBtns();") : QString()) +
            QStringLiteral("$(\".thumbnails>li>.zv-para\").each(function(i,e){if($(\"#tagf\").val()==\"-\"){"
                           "$(this).parent().show();$(\".lbl-alltags\").hide();}else{var s=$(this).data(\"keywords\");"
                           "$(\".lbl-alltags\").show();$(\".lbl-alltags\").css(\"display\",\"inline-block\");"
                           "if(s==\"\"||!s){$(this).parent().hide();}else{s=\",\"+s+\",\";"
                           "if(s.toLowerCase().indexOf(\",\"+$(\"#tagf\").val()+\",\")>=0){$(this).parent().show();}else "
                           "$(this).parent().hide();}}") +
            (more ? QStringLiteral("}).promise().done(function(){addMoreBtns();") : QString()) +
            QStringLiteral("});}function changeTagF(v){$(\"#tagf\").val(v.toLowerCase());tagsFilter();}</script>");
  }

  body += context.AdTop + QStringLiteral("<div class=\"\"><ul class=\"thumbnails gtopmargin\" style=\"display:flex;flex-wrap:wrap\">");
  int columns = group.XMLData()->ReadInteger(QStringLiteral("general.columns"), 2);
  // Twelve grid units do not divide by five, so five columns become four.
  if (columns == 5) columns = 4;
  // The upper bound matters as well: more than 12 columns would make span 0, and the division 12 /
  // span below would then divide by zero.
  columns = qBound(1, columns, 12); // a stored 0 (or less) lays the cards out in one column
  const int span = 12 / columns;
  const int layout = group.GetCompactLayout();
  bool albumOrCatalogue = false;
  int n = 0;
  const QString uid = group.GetTopicUID();
  QList<TZvTopic*> members;
  // When the memo cannot supply the children, the topic list is scanned for topics whose parent
  // UID is this group's. Without a topic list the group simply has no cards.
  if (!TZvTopicsMemo::ChildrenOf(&site, uid, members) && site.TopicList())
    for (TZvTopic* child : *site.TopicList())
      if (child->GetParentTopicUID() == uid) members.append(child);
  for (TZvTopic* child : std::as_const(members)) {
    // Skipped before n is raised, so n counts written cards and the alternating layout keeps its
    // rhythm across topics under construction.
    if (child->GetUnderConstruction()) continue;
    ++n;
    int style = layout;
    // Layout 3 uses card style 4 throughout. Layout 6 alternates: cards 1, 3, 5 get style 5 and
    // cards 2, 4, 6 get style 7. Other layouts pass through unchanged.
    if (layout == 3) style = 4;
    else if (layout == 6) style = n % 2 == 1 ? 5 : 7;
    const QString type = child->GetType();
    albumOrCatalogue = albumOrCatalogue || type == QLatin1String("album") || type == QLatin1String("catalogue");
    // The class number comes from the rounded span: 3 columns give span 4 and tgcol3, while 7
    // columns give span 1 and tgcol12.
    body += QStringLiteral("<li class=\"tgcol") + QString::number(12 / span) + QStringLiteral("\">") +
            GeneratePortalBrick(*child, style, columns, group) + QStringLiteral("</li>");
  }
  body += QStringLiteral("</ul>") + context.AdBottom + QStringLiteral("</div>") + BottomBar(context);

  // The PDF button is left out as soon as one listed child is an album or a catalogue. Children
  // under construction do not count, because the loop skips them before looking at their type.
  if (IsEditingDesignPass(site)) {
    const QString label = GetUILangCode() == QLatin1String("fr") ? ZvTr("Add a new topic to your website")
                                                                 : ZvTr("Add a new topic");
    body += QStringLiteral("<div class=\"span12 container-fluid\"><div class=\"lve-footer-toolbar\">") +
            CommandButton(QStringLiteral("edit_menu:group"), "cog", ZvTr("Edit group content")) +
            (albumOrCatalogue ? QString()
                              : CommandButton(QStringLiteral("print_pdf"), "printer-outline", ZvTr("Save as PDF"))) +
            CommandButton(QStringLiteral("new_topic"), "file-document-plus-outline", label) +
            QStringLiteral("</div></div>");
  }
  context.PageBody = body;
  // The hook may be unregistered, so it is tested first. It runs after PageBody is set and can
  // therefore read the finished body. In design passes ExtraHead is cleared.
  const auto& extras = BodyHooks().HeadExtras;
  context.ExtraHead = !site.FGP_Design && extras ? extras(context, false) : QString();
}

// Turns each stored event into one script object. Without events the result is empty, which leaves
// the caller's array as a valid "[]".
QString CalendarEvents(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  TXMLTag* events = topic.XMLData()->FindTag(QStringLiteral("data.events"), true);
  QStringList entries;
  for (TXMLTag* event : events->FindTags(QStringLiteral("event"))) {
    QString link;
    // The link fields are written when the link is switched on, has a text and its topic still
    // exists; otherwise the entry has no textlink or linkurl at all.
    if (event->ReadBool(QStringLiteral("link.used"), false)) {
      const QString text = site.ReadLocString(event, QStringLiteral("link.text"), QString());
      const QString uid = event->ReadString(QStringLiteral("link.topic_uid"), QString());
      int pseudo = 0;
      TZvTopic* target = uid.isEmpty() ? nullptr : site.GetTopicFromUID(uid, &pseudo);
      if (!text.isEmpty() && target) {
        QString address;
        if (site.FGP_Design) {
          address = QStringLiteral("TOPIC_UID_") + uid;
        } else {
          address = target->GetTopicHTMLFilename();
          // The main topic is addressed as "index" with the extension of its own file name, so
          // "welcome.html" becomes "index.html". The design pass uses a topic reference instead of
          // a file name.
          if (site.IsMainTopic(target, nullptr, site.FML_LangISO639)) {
            const QString suffix = QFileInfo(address).suffix();
            address = QStringLiteral("index") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
          }
        }
        link = Field("textlink", EventText(text)) + Field("linkurl", ScriptText(address));
      }
    }
    QString days = event->ReadString(QStringLiteral("days"), QString());
    if (days.isEmpty()) days = QStringLiteral("1111111");
    // An invalid date gives an empty string, so the start and end fields are present in each entry
    // even then.
    const auto date = [&](const char* name) {
      return event->ReadDateTime(QLatin1String(name)).date().toString(QStringLiteral("yyyy-MM-dd"));
    };
    // Each Field ends with a comma, also inside the optional link part. The color is therefore
    // written by hand as the last field, without a comma, to close the object properly.
    entries << QStringLiteral("{") + Field("start", date("start")) + Field("end", date("end")) +
                   Field("days", ScriptText(days)) +
                   Field("summary", EventText(site.ReadLocString(event, QStringLiteral("summary"), QString()))) +
                   Field("description", EventText(site.ReadLocString(event, QStringLiteral("description"), QString()))) +
                   link + QStringLiteral("\"color\":\"") + ScriptText(event->ReadString(QStringLiteral("color"), QString())) +
                   QStringLiteral("\"}");
  }
  return entries.join(QLatin1Char(','));
}

// The markup holds empty containers and a dialog with "..." placeholders. The data travels
// separately as global script variables, and showCal() is queued for when the page is ready.
void BuildCalendarBody(TZvPageContext& context) {
  TZvSite& site = context.Site;
  QString body = CalendarOrBookingHead(context);
  if (IsEditingDesignPass(site))
    body += QStringLiteral("<div class=\"lve-footer-toolbar\">") +
            CommandButton(QStringLiteral("edit_calevents:") + BrickRef(site, context.PageTopic()->XMLData()),
                          "calendar-range-outline", ZvTr("Edit events of the calendar")) +
            QStringLiteral("</div>");
  body +=
      QStringLiteral(
          "<div class=\"cal-nav ta-center\"></div><div id=\"calendar\"></div><div class=\"cal-nav ta-center\"></div>"
          "<div id=\"modalEv\" class=\"modal hide\"><div class=\"modal-header\">"
          "<button type=\"button\" class=\"close\" data-dismiss=\"modal\" aria-hidden=\"true\">&times;</button>"
          "<h2 style=\"margin:0;font-size:24.5px;line-height:30px\">...</h2></div><div "
          "class=\"modal-body\"><p>...</p></div><div class=\"modal-footer\">"
          "<a href=\"#\" class=\"btn\" data-dismiss=\"modal\" aria-hidden=\"true\">") +
      ReadLocTextClose(site) + QStringLiteral("</a></div></div>");
  // The day names, month names and events are placed bare between brackets, so their functions
  // must return ready script array elements. The date format is placed inside quotes instead, and
  // the flags become bare true or false.
  site.FGP_DocCodeJs() += QStringLiteral("var isRtl=") + BoolText(site.FML_IsRTL) + QStringLiteral(";var dayNames=[") +
                        ReadLocWeekDays(site, 0) + QStringLiteral("];var dayNamesShort=[") + ReadLocWeekDays(site, 1) +
                        QStringLiteral("];var showMonthAfterYear=") + BoolText(ReadLocShowMonthAfterYear(site)) +
                        QStringLiteral(";var shortDateFormat=\"") + ReadLocDateFormat(site) +
                        QStringLiteral("\";var monthNames=[") + ReadLocMonths(site, false) +
                        QStringLiteral("];var events=[") + CalendarEvents(context) + QStringLiteral("];");
  site.FGP_DocReadyJs() += QStringLiteral("showCal();");
  // The month keeps to the width of its column, on the smallest phone too: equal columns,
  // event names that wrap, narrow cells.
  site.FGP_DocCss() += QStringLiteral(
      "#calendar .cal-month{table-layout:fixed;width:100%}"
      "#calendar .cal-ev{display:block;white-space:normal;overflow-wrap:anywhere}"
      "@media (max-width:480px){#calendar .cal-month th,#calendar .cal-month td"
      "{padding:4px 2px}}");
  // The markup added in this function is balanced, so this last </div> closes an element opened by
  // the shared pieces around it.
  context.PageBody = body + BottomBar(context) + QStringLiteral("</div>");
}

void BuildBookingBody(TZvPageContext& context) {
  TZvSite& site = context.Site;
  TZvTopic& topic = *context.PageTopic();
  QString body = CalendarOrBookingHead(context);
  // These controls appear in every design pass, not just an editing one as with the calendar's
  // toolbar.
  if (site.FGP_Design)
    body += QStringLiteral("\r\n\r\n<div class=\"design-actions\"><button class=\"wb-btn wb-btn-primary\" onclick=\"openEditor()\" "
                           "id=\"btn-configure\">") +
            BookingGearIcon() + QStringLiteral("<span id=\"btn-configure-text\">") + ZvTr("Configure Widget") +
            QStringLiteral("</span></button></div><div id=\"editor-modal\" class=\"editor-modal\"><div class=\"editor-modal-content\">"
                           "<div class=\"editor-modal-header\"><h2>") +
            BookingFaceIcon() + ZvTr("Widget Configuration") +
            QStringLiteral("</h2><button class=\"close-editor\" onclick=\"closeEditor()\" title=\"") + ZvTr("Close") +
            QStringLiteral("\">×</button></div><div class=\"editor-modal-body\"><div id=\"editor-container\"></div></div></div></div>");
  QString widget;
  // The arguments are matched to the struct by position. All seven fields are QString, so a
  // swapped pair would still compile; keep this list in the order of TZvBookingWidgetArgs.
  if (const auto& build = BookingWidgetBuilder())
    widget = build({site.FGP_mode, site.FML_LangISO639, GetUILangCode(), QStringLiteral("_iserv/booking/api.php"),
                    topic.GetBookingText(), topic.GetBookingConfigJSON(), site.GetBookingStyle()});
  // The container comes before the widget's own markup and scripts, so it already exists when they
  // run.
  body += QStringLiteral("<div id=\"booking-widget\"></div>") + widget;
  // In design the start waits for the ready block. An empty configuration opens the editor for a
  // template choice after 100 ms, and any other configuration starts the widget and translates its
  // interface. Outside design, an empty widget gets no start call.
  if (site.FGP_Design) {
    site.FGP_DocReadyJs() += QStringLiteral(
        "if (isConfigEmpty) {forceTemplateChoice = true;setTimeout(function() {"
        "openEditorForTemplateSelection();}, 100);} else {initializeWidget();"
        "translateUI();}");
  } else if (!widget.isEmpty()) {
    // The widget is made while the page is read, right after its scripts: made once the page
    // is shown, it would push the rest of the page down.
    body += QStringLiteral("<script>initializeWidget();</script>");
  }
  context.PageBody = body + BottomBar(context) + QStringLiteral("</div>");
}
