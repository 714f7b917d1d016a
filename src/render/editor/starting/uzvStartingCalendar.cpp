/*
 * Fills a new calendar with its first event or with the events of an iCalendar file, and a new
 * booking topic with its JSON configuration. CalendarContent takes one of three paths: a calendar
 * topic receives imported events straight into its own list, while a page turns them into dated
 * paragraphs or into timeline events, depending on the template name. For pages the import goes
 * through a temporary element that must outlive the conversion and is deleted at the end.
 * BookingContent picks the booking language, then the configuration in that language, and has
 * BookingConfig set the values that depend on the site and the topic.
 */
#include "uzvStartingKinds.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <nlohmann/json.hpp>

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvBookingTemplates.h"
#include "uzvICalendar.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"

namespace {

void Write(TZvTopic& t, TXMLTag* bv, const QString& path, const QString& value) { WriteStartingText(t, bv, path, value); }

QString ShortDate(const QDateTime& d) { return QLocale::system().toString(d.date(), QLocale::ShortFormat); }

QString EventWord() { return UpperFirstChar(ZvTr("event")); }

// The first event of a timeline as a milestone at the moment now.
void Milestone(TZvTopic& t, TXMLTag* bv, const QDateTime& now) {
  // The path is created where it is missing, so this also works on a timeline that has no event
  // yet.
  TXMLTag* ev = bv->FindTag(QStringLiteral("timeline.timelines.timeline"), true);
  ev->WriteString(QStringLiteral("type"), QStringLiteral("milestone"));
  Write(t, ev, QStringLiteral("title"), EventWord());
  ev->WriteDateTime(QStringLiteral("date"), now);
}

} // namespace

void CalendarContent(TZvTopic& t, const TZvKindSpec& spec, const QDateTime& now, QString* error) {
  const QString& name = spec.Page.TemplateName;
  // The topic type and the template name are separate tests: a topic that is not a calendar is a
  // page here, and only a template name beginning with "Timeline" makes it a timeline page.
  const bool calendarType = t.GetType() == QLatin1String("calendar");
  const bool timeline = name.startsWith(QLatin1String("Timeline"));
  const TXMLTags items = t.Item_GetAllItems();
  TXMLTag* item = items.isEmpty() ? nullptr : items.first();
  TXMLTag* first = item ? t.Item_GetFirstBrickVal(item) : nullptr;

  if (!calendarType) {
    t.SetIsDefaultParagDateUsed(true);
    if (first && timeline) {
      Write(t, first, QStringLiteral("title"), ZvTr("Timeline"));
      t.BrickVal_SetFieldUsed(first, QStringLiteral("timeline"), true, false);
      // With an import chosen the milestone waits, because the timeline is rebuilt from the file
      // below.
      if (!spec.ImportICS) Milestone(t, first, now);
    } else if (first) {
      first->WriteString(QStringLiteral("showhdate"), QStringLiteral("1"));
      Write(t, first, QStringLiteral("title"), ZvTr("New event"));
      // The earlier text is read before it is overwritten, then put back behind the italic
      // description line, so the template's own text is kept.
      const QString previous = first->ReadString(QStringLiteral("text"));
      Write(t, first, QStringLiteral("text"),
            QStringLiteral("<i>") + ZvTr("Event description") + QStringLiteral(" (") + ShortDate(now) + QStringLiteral(")") +
                QStringLiteral(" :</i>") + previous);
    }
  }

  // Without an import, or when the path is not an existing file, the empty start made above is the
  // whole result. A calendar topic reaches this point with nothing written.
  if (!spec.ImportICS || !QFileInfo(spec.ICSFile).isFile()) {
    t.SetModified(true);
    return;
  }
  // A calendar topic keeps the events in its own list; a page turns them into paragraphs or
  // timeline events through a temporary element of the topic.
  TXMLTag* x = t.XMLData();
  TXMLTag* target = calendarType ? x->FindTag(QStringLiteral("data.events"), true) : x->FindTag(QStringLiteral("caldata.events"), true);
  const bool read = ImportICSCal(spec.ICSFile, target, error);
  if (!calendarType) {
    // These pointers lead into the temporary element, so it may be deleted only after both
    // conversions below are done with them.
    const TXMLTags events = target->Children();
    if (!timeline) {
      for (TXMLTag* ev : events) {
        if (!item) break;
        TXMLTag* bv = t.BrickVal_Add(item, ZvBrickPosBody);
        if (!bv) break;
        // An event without a readable start gets the moment now, which then also serves as the
        // date in the last title fallback.
        const QDateTime start = ev->ReadDateTime(QStringLiteral("start"), now);
        bv->WriteDateTime(QStringLiteral("date"), start);
        // The title is the first of these that is not empty: summary, description, short start
        // date. A paragraph therefore gets a title even when the event carries no words.
        QString title = ev->ReadString(QStringLiteral("summary"));
        if (title.isEmpty()) title = ev->ReadString(QStringLiteral("description"));
        if (title.isEmpty()) title = ShortDate(start);
        Write(t, bv, QStringLiteral("title"), title);
        Write(t, bv, QStringLiteral("text"), ev->ReadString(QStringLiteral("description")));
        bv->WriteString(QStringLiteral("showhdate"), QStringLiteral("1"));
      }
    } else if (first && !events.isEmpty()) {
      // Drops the template's own events together with the old element, so the list made next holds
      // imported events only.
      first->DeleteTag(QStringLiteral("timeline"));
      TXMLTag* list = first->FindTag(QStringLiteral("timeline.timelines"), true);
      for (int k = 0; k < events.size(); ++k) {
        TXMLTag* ev = events.at(k);
        TXMLTag* e = list->AddChild(QStringLiteral("timeline"));
        // Events alternate by index: 0 is "panel", 1 "inverted", 2 "panel" again.
        e->WriteString(QStringLiteral("type"), k % 2 ? QStringLiteral("inverted") : QStringLiteral("panel"));
        e->WriteDateTime(QStringLiteral("date"), ev->ReadDateTime(QStringLiteral("start"), now));
        const QString summary = ev->ReadString(QStringLiteral("summary"));
        const QString description = ev->ReadString(QStringLiteral("description"));
        // The number counts all events, not just the nameless ones: if only the third has no
        // summary, it is called "Event 3" in English.
        Write(t, e, QStringLiteral("title"), summary.isEmpty() ? EventWord() + u' ' + QString::number(k + 1) : summary);
        Write(t, e, QStringLiteral("text"), description.isEmpty() ? summary : description);
        e->WriteString(QStringLiteral("dateicon.used"), QStringLiteral("1"));
        e->WriteString(QStringLiteral("bubble.used"), QStringLiteral("1"));
        e->WriteString(QStringLiteral("bubble.type"), QStringLiteral("text"));
      }
      // The field is marked as used once more because its element was deleted and built anew after
      // the first mark.
      t.BrickVal_SetFieldUsed(first, QStringLiteral("timeline"), true, false);
    } else if (first) {
      // An import that brought no event still leaves the timeline with one milestone.
      Milestone(t, first, now);
    }
    x->DeleteTag(QStringLiteral("caldata"));
  }
  // The result steers nothing here: the branches above go by the events found under target, and
  // error was handed to the import itself.
  Q_UNUSED(read);
  t.SetModified(true);
}

// Only the first two letters count, in any case: "fr-FR" and "FR" both give "fr". A code outside
// the list, such as "ja", and an empty code give "en".
QString BookingLanguage(const QString& siteISO639) {
  static const char* const spoken[] = {"en", "fr", "es", "it", "de", "pt", "nl", "ru", "sv", "no", "hu", "bg"};
  const QString code = siteISO639.left(2).toLower();
  for (const char* s : spoken)
    if (code == QLatin1String(s)) return code;
  return QStringLiteral("en");
}

QString BookingConfig(const QString& interfaceConfig, const QString& localConfig, const QString& language,
                      const QString& currency, const QString& topicUID) {
  const QString text = localConfig.isEmpty() ? interfaceConfig : localConfig;
  // Parsing with exceptions switched off returns a discarded value for malformed text, which the
  // next line catches. The ordered type keeps the members in the order of the template when they
  // are written out again.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return text;
  j["language"] = language.toStdString();
  j["currency_symbol"] = currency.trimmed().toStdString();
  // "id" is replaced only where the template has one, whereas "language" and "currency_symbol" are
  // added at the end when absent.
  if (j.contains("id")) j["id"] = topicUID.toStdString();
  return QString::fromStdString(j.dump(2));
}

void BookingContent(TZvTopic& t, const TZvKindSpec& spec) {
  if (spec.BookingID.isEmpty()) return;
  TZvSite* site = t.ParentSite();
  if (!site) return;
  const QString language = BookingLanguage(site->GetSiteISO639Code());
  // The template is looked up again only when the interface speaks another language than the
  // booking form. An empty result makes BookingConfig fall back to the configuration from the
  // answers.
  const QString local =
      GetUILangCode().left(2).toLower() != language ? GetBookingTemplateConfig(spec.BookingID, language) : QString();
  t.SetBookingConfigJSON(BookingConfig(spec.BookingConfigJSON, local, language, site->GetSiteCurrencyString(), t.GetTopicUID()));
  t.SetModified(true);
}
