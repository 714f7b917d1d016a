// The bodies of group, calendar and booking topics: a group lists its child topics as cards
// (with an optional keyword filter), a calendar holds the events array its page script shows,
// a booking page holds the booking widget.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvPageContext;

// Fill context.PageBody (groups also context.ExtraHead).
void BuildGroupBody(TZvPageContext& context);
void BuildCalendarBody(TZvPageContext& context);
void BuildBookingBody(TZvPageContext& context);

// The calendar's events as the entries of its script array, separated by ",".
QString CalendarEvents(TZvPageContext& context);

// What the booking widget is made from.
struct TZvBookingWidgetArgs {
  QString Mode;         // the pass: "design", "preview" or "publish"
  QString Lang;         // the page language
  QString UILang;       // the program's interface language
  QString ServiceURL;   // "_iserv/booking/api.php"
  QString BookingText;  // the topic's texts of the widget
  QString ConfigJSON;   // the topic's widget configuration
  QString Style;        // the site's booking style
};
// The booking widget's markup and scripts; the booking service's renderer registers it. Until
// then the widget is empty.
std::function<QString(const TZvBookingWidgetArgs&)>& BookingWidgetBuilder();
