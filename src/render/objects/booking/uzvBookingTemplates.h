// The starting templates of the booking system that the new-topic page offers: one file per
// interface language holding a script object, each member a template with its name, emoji,
// category and configuration object.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

struct TBookingTemplate {
  QString ID;          // the member name
  QString DisplayName; // emoji, a blank, then the name (the ID without one)
  QString Category;
  QString BookingType; // the configuration's "type", "slots" without one
  QString ConfigJSON;  // the configuration object as JSON text, "{}" without one
};

// The templates file of a language: "booking_templates_" + code + ".js" of the booking folder.
QString BookingTemplatesFile(const QString& LangCode);

// Every template of the language's file in member order; empty when the file is missing or
// does not hold an object.
QList<TBookingTemplate> LoadBookingTemplates(const QString& LangCode);

// The configuration object of one template as JSON text; empty when the file, the template or
// its "config" object is missing.
QString GetBookingTemplateConfig(const QString& TemplateID, const QString& LangCode);
