/*
 * Turns the entries stored in a paragraph's timeline tag into one HTML list.
 * BrickVal_GenerateTimeline first builds the list's classes from the chosen style files, then
 * walks the entries in stored order and appends one list item for each, a milestone or a panel.
 * The date label comes from TimelineDateLabel unless the entry shows its own text. In design mode
 * the items can carry edit buttons; outside it the finished list goes through Html2PPHtml once, as
 * a whole.
 */
#include "uzvTimelineObject.h"

#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvDesignMarkup.h"
#include "uzvInternalRefs.h"
#include "uzvLocDates.h"
#include "uzvObjectText.h"
#include "uzvPictureMarkup.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The class of a style file value: "tl-" + the key's first letter + the text between the first
// "_" and the next ".css"; empty when there is no such text.
QString StyleClass(const QString& value, QChar letter) {
  // With the letter p, "tl-panel_dark.css" has its underscore at 8 and ".css" at 13, so mid(9, 4)
  // gives "dark" and the result is " tl-pdark". The leading space lets the caller append the
  // result straight to the class list.
  const qsizetype us = value.indexOf(u'_');
  if (us < 0) return {};
  const qsizetype css = value.indexOf(QLatin1String(".css"), us + 1);
  if (css < 0) return {};
  const QString name = value.mid(us + 1, css - us - 1);
  return name.isEmpty() ? QString() : QStringLiteral(" tl-") + letter + HtmlEscapeAttr(name);
}

// The index i is what tells the button its entry, so it has to be the position in the stored list,
// with milestones and panels counted together. The two styles differ only in the right offset.
QString EditButton(TZvSite& site, TXMLTag* brickVal, int i, bool milestone) {
  return ObjectEditButton(site, brickVal, i, QStringLiteral("edit_timeline"),
                          milestone ? QStringLiteral("z-index:200;position:absolute;top:0;right:-20px;display:block")
                                    : QStringLiteral("z-index:200;position:absolute;top:0;right:0;display:block"),
                          ZvTr("Modify"));
}

} // namespace

QString TimelineDateLabel(const TZvSite& site, const QDateTime& date, int format) {
  const QDate d = date.date();
  const QString time = FormatDateTime(QStringLiteral("hh:nn"), date, TFormatSettings::Invariant());
  auto fullDate = [&] {
    QString pattern = ReadLocDateFormat(site);
    // The year is widened to four digits by changing the pattern, not the result: "dd/mm/yy" is
    // formatted as "dd/mm/yyyy".
    ReplaceFirst(pattern, QStringLiteral("yy"), QStringLiteral("yyyy"));
    return FormatDateTime(pattern, date, TFormatSettings::Invariant());
  };
  switch (format) {
  case 1: return fullDate();
  // The separator is a character reference, which makes the label markup. Escaping the result
  // again would show the reference as text.
  case 2: return fullDate() + QStringLiteral(" &#9702; ") + time;
  case 3: return QString::number(d.month());
  case 4: return ReadLocMonthName(site, d.month(), false);
  case 5: return ReadLocMonthName(site, d.month(), true);
  case 6: return ReadLocMonthName(site, d.month(), false) + u' ' + QString::number(d.year());
  case 7: return QString::number(d.year());
  case 8: return time;
  case 9: return QString::number(d.day());
  default: return {};
  }
}

QString BrickVal_GenerateTimeline(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("timeline"), true);
  const QList<TXMLTag*> entries =
      obj->FindTag(QStringLiteral("timelines"), true)->FindTags(QStringLiteral("timeline"));
  const bool dateFirst = obj->ReadBool(QStringLiteral("datefirst"), false);
  const QString centring =
      obj->ReadBool(QStringLiteral("centered"), true) ? QStringLiteral(" class=\"tl-imgcenter\" ") : QString();
  // Edit buttons need design mode, while Html2PPHtml at the end runs only outside it, so the
  // buttons never reach that step.
  const bool editing = site.FGP_Design && !EditorFlags().ThemeEditingActive;

  // 1. and 2. The list with the classes of its style files.
  QString classes;
  // The first letter of each key (l, p, i) keeps the three classes apart even when the style files
  // share a name: "blue" for line and panel gives " tl-lblue tl-pblue". An empty value adds no
  // class.
  for (const char* key : {"line", "panel", "inverted"}) {
    const QString value = obj->ReadString(QString::fromLatin1(key));
    if (!value.isEmpty()) classes += StyleClass(value, QLatin1Char(key[0]));
  }
  QString r = QStringLiteral("<ul class=\"timeline") + classes + QStringLiteral("\">");

  for (int i = 0; i < entries.size(); ++i) {
    TXMLTag* e = entries[i];
    // 1. Date label.
    const int display = e->ReadInteger(QStringLiteral("display_date"), 1);
    // Format 0 is the entry's own text and is escaped here. The other formats go through
    // TimelineDateLabel, whose result is already markup; an entry without a date is asked for with
    // the current time as default.
    const QString label =
        display == 0 ? EscapeObjectText(site.ReadLocString(e, QStringLiteral("datetext"), QString()))
                     : TimelineDateLabel(site, e->ReadDateTime(QStringLiteral("date"), QDateTime::currentDateTime()),
                                         display);
    // Only "milestone" and "panel" are compared by name; any other value ends up as an inverted
    // panel.
    const QString type = e->ReadString(QStringLiteral("type"), QStringLiteral("panel"));

    // 2. Milestone.
    if (type == QLatin1String("milestone")) {
      r += QStringLiteral("<li><div class=\"tldate\"") +
           (editing ? QStringLiteral(" style=\"position:relative\"") : QString()) + u'>' +
           (editing ? EditButton(site, brickVal, i, true) : QString()) + label + QStringLiteral("</div></li>");
      continue;
    }

    // 3. to 5. Panel class, dated label and bubble.
    const QString panelClass = type == QLatin1String("panel") ? QStringLiteral("normal") : QStringLiteral("inverted");
    // The icon is tied to the label: an entry with an empty label gets no icon either, though its
    // paragraph is still written below.
    const QString dated =
        label.isEmpty()
            ? QString()
            : (e->ReadBool(QStringLiteral("dateicon.used"), false)
                   ? QStringLiteral("<i class=\"fa fa-") +
                         HtmlEscapeAttr(e->ReadString(QStringLiteral("dateicon.name"), QStringLiteral("calendar"))) +
                         QStringLiteral("\"></i> ")
                   : QString()) +
                  label;
    QString bubbleBlock;
    if (e->ReadBool(QStringLiteral("bubble.used"), true)) {
      QString bubble;
      if (e->ReadString(QStringLiteral("bubble.type"), QStringLiteral("text")) == QLatin1String("icon")) {
        const QString icon = e->ReadString(QStringLiteral("bubble.icon_name"));
        if (!icon.isEmpty())
          bubble = QStringLiteral("<i class=\"fa fa-") + HtmlEscapeAttr(icon) + QStringLiteral("\"></i>");
      } else {
        bubble = EscapeObjectText(e->ReadString(QStringLiteral("bubble.icon_text")));
      }
      // A bubble in use but without icon or text still gets its circle, with a space as content.
      if (bubble.isEmpty()) bubble = QStringLiteral(" ");
      bubbleBlock = QStringLiteral("<div class=\"tl-circ\">") + bubble + QStringLiteral("</div>");
    }

    // 6. Picture, linked when asked.
    QString link = site.ReadLocString(e, QStringLiteral("link"), QString());
    QString picture;
    const QString muid = e->ReadString(QStringLiteral("img.muid"));
    if (!muid.isEmpty()) {
      const QString path = PictureMedia().RelPath(site, muid, 1600, false);
      if (!link.isEmpty() && e->ReadBool(QStringLiteral("img.link"), false)) {
        // The link's visible text becomes the picture's alternative text. Straight quotes are
        // swapped for typographic ones because one of them would end the alt attribute.
        QString alt = StripHtmlTags(link, false);
        alt.replace(u'"', QChar(0x201D));
        QString start;
        const qsizetype a = link.indexOf(QLatin1String("<a "));
        if (a >= 0) {
          const qsizetype gt = link.indexOf(u'>', a);
          start = gt >= 0 ? link.mid(a, gt - a + 1) : link.mid(a);
          static const QString kClass = QStringLiteral(" class=\"");
          const qsizetype c = start.indexOf(kClass);
          // The link's own class is dropped so that its styling does not apply to the picture. In
          // <a class="btn" href="x"> the match starts at 2 and the closing quote is at 13, so 12
          // characters go and <a href="x"> remains.
          if (c >= 0) {
            const qsizetype q = start.indexOf(u'"', c + kClass.size());
            start.remove(c, (q >= 0 ? q + 1 : start.size()) - c);
          }
        }
        picture = start + QStringLiteral("<img ") + centring + QStringLiteral("src=\"") + path +
                  QStringLiteral("\" alt=\"") + alt + QStringLiteral("\">") + (start.isEmpty() ? QString() : QStringLiteral("</a>"));
        // The link now wraps the picture; left as it was, it would be written a second time after
        // the picture.
        link.clear();
      } else {
        picture = QStringLiteral("<img ") + centring + QStringLiteral("src=\"") + path + QStringLiteral("\" alt=\"\">");
      }
    }

    // 7. The panel.
    const QString title = site.ReadLocString(e, QStringLiteral("title"), QString());
    const QString text = site.ReadLocString(e, QStringLiteral("text"), QString());
    // The dated label is written exactly once, before or after the title, as dateFirst says. Title
    // and text are escaped at this point, while the picture and the link go in as markup.
    r += QStringLiteral("<li class=\"timeline-") + panelClass + QStringLiteral("\">") + bubbleBlock +
         QStringLiteral("<div class=\"timeline-panel\">") +
         (editing ? EditButton(site, brickVal, i, false) : QString()) + QStringLiteral("<div class=\"tl-heading\">") +
         (dateFirst ? QStringLiteral("<p class=\"tl-datefirst\"> ") + dated + QStringLiteral("</p>") : QString()) +
         (title.isEmpty() ? QString() : QStringLiteral("<h3>") + EscapeObjectText(title) + QStringLiteral("</h3>")) +
         (dateFirst ? QString() : QStringLiteral("<p>") + dated + QStringLiteral("</p>")) +
         QStringLiteral("</div><div class=\"tl-body\">") +
         (text.isEmpty() ? QString() : QStringLiteral("<p>") + EscapeObjectText(text) + QStringLiteral("</p>")) +
         picture + link + QStringLiteral("</div></div></li>");
  }
  r += QStringLiteral("</ul>");
  if (!site.FGP_Design) Html2PPHtml(site, r);
  return r;
}
