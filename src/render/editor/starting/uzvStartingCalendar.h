// Starting content of a new calendar (a page of dated paragraphs, a page with a timeline, or
// a calendar topic with its event list, possibly filled from an iCalendar file) and of a new
// booking form (the chosen template's configuration for the site's language, currency and
// the topic).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "uzvStartingAnswers.h"

class TZvTopic;

// The calendar's content. An iCalendar file that cannot be read is reported (error) and the
// calendar keeps its empty start. now is the moment of the empty start's event.
void CalendarContent(TZvTopic& topic, const TZvKindSpec& spec, const QDateTime& now, QString* error);

// The two-letter language of the booking system for a site language: the site's own when
// the booking system speaks it, else "en".
QString BookingLanguage(const QString& siteISO639);

// The configuration text of a booking topic: the template's configuration in the booking
// language when the interface speaks another one and the template exists there (localConfig
// answers it), else the interface's configuration; then "language", "currency_symbol" and
// (when present) "id" set, the members keeping their order. Text that is not a JSON object
// stays as it is.
QString BookingConfig(const QString& interfaceConfig, const QString& localConfig, const QString& language,
                      const QString& currency, const QString& topicUID);

// Writes the booking configuration of the chosen template into the topic; nothing without a
// template.
void BookingContent(TZvTopic& topic, const TZvKindSpec& spec);
