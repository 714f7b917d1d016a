// The booking widget of a booking page: the script elements of the widget (and, on design
// pages, of its configuration editor), the inline script holding the booking configuration
// and starting the widget, and the booking service's files written into "_iserv/booking/"
// of the pass's output folder (widget files in every mode, editor files on design pages,
// server scripts when publishing).
#pragma once

#include <QtCore/QString>

class TZvSite;

// The folder of the booking files below the output folder, and below the service templates.
inline constexpr const char* kBookingFolder = "_iserv/booking/";

// The block that follows the empty "booking-widget" element of a booking page. mode is
// "design", "preview" or "publish" (a template export renders as preview); language selects
// the widget's texts (English when the widget has none of that language); uiLanguage the
// editor's starting templates and texts; apiUrl the address of the server script; texts,
// config and colors the JSON of the per-language texts, of the booking system and of the
// widget's colours (CSS custom property names to colours). Writes the booking files.
QString BuildBookingWidget(TZvSite& site, const QString& mode, const QString& language, const QString& uiLanguage,
                           const QString& apiUrl, const QString& texts, const QString& config, const QString& colors);

// True for an empty text, "null" and "{}" (exactly).
bool IsEmptyJsonText(const QString& text);

// A JSON text as the body of a script template literal whose cooked value is the JSON text
// itself (trimmed, without carriage returns, tabs and vertical tabs): backslashes are
// doubled and "`", "${", "</" and "<!--" escaped, so that nothing in the text can end the
// literal or the script element.
QString EscapeJsonForTemplateLiteral(const QString& text);

// The widget's colours kept to a JSON object of CSS custom properties ("--name") with plain
// colour values (hexadecimal, rgb(), rgba(), hsl(), hsla() or a colour name); empty when
// none is left or the text is no JSON object.
QString BookingColorsJson(const QString& colors);
