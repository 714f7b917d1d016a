// The price-plan object of a paragraph: a row of price boxes (plan name and price, features,
// message and sign-up button), styled by a price-box template of the scripts folder's "css"
// folder ("pbx-" + style name + "_" + colour code + ".css") whose ".pbx" rules are renamed for
// the paragraph's colour.
#pragma once

#include <QtCore/QString>

class TZvTopic;
class TXMLTag;

// The boxes' markup; empty when no template file of the object's style exists. objW is always
// returned empty. Each box names its template in a name attribute for the page's style.
QString BrickVal_GeneratePlanPrice(TZvTopic& topic, TXMLTag* brickVal, QString& objW);

// How a stored box text is formatted.
enum class TZvPlanPriceText { Head, Price, List, Message };
// A stored box text as markup: angle brackets as references, two spaces as " &nbsp;", lines
// as the kind wants them (the price's first line through FormatPlanPrice).
QString FormatPlanPriceText(const QString& text, TZvPlanPriceText kind);
// The first price line with its parts marked: "9.99€ / month" gives
// "9<i>.99€</i><u> / month</u>", "$18.69" gives "<i>$</i>18<i>.69</i>".
QString FormatPlanPrice(const QString& line);

// The template file (name only) of a style name: among the "pbx-*.css" files of the css
// folder, in name order, the first whose style name (between "pbx-" and the first "_")
// equals the asked one, letter case aside; colour receives the text after its first "_"
// without ".css" ("428bca(w)"). Both empty when none.
QString FindPlanPriceTemplateFile(const QString& styleName, QString& colour);

// The style text of a template rewritten for a colour ("#FF0000", "ff0000", or empty for the
// template's own colour), compacted. The template is a file name of the css folder of the
// form "pbx-….css" (page content passes it: anything else, a path included, gives nothing)
// or a style name resolved with FindPlanPriceTemplateFile. Empty when the file does not exist.
QString GetPlanPriceTemplateCss(const QString& templateName, const QString& colour);

// Forgets the templates read (a new generation pass reads them again).
void ClearPlanPriceTemplateCache();
