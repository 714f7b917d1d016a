// src/render/consent: this cookie-consent dialog, the consent, loader and video consent scripts
// written into the output folder, the PHP login wrapper of protected pages, and the analytics and
// pixel snippets of the page head.
//
// The site's own cookie-consent dialog: one on/off switch per cookie family the site lists,
// with the family's title and explanation, an introduction, a closing text and the buttons
// that accept, select or unselect. The page's dialog script shows and hides it; the consent
// script (uzvConsentScripts.h) reads and stores the visitor's choices.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

// The cookie families in the order of the dialog's rows; each id is also the name of the
// browser cookie that holds the visitor's choice.
const QStringList& ConsentDialogFamilies();
// Whether the site lists the family in its dialog (and in its consent script).
bool IsConsentFamilyUsed(const TZvSite& site, const QString& family);

// The dialog's markup, or the empty text when the site uses the legal-documents service's
// consent or has neither rows nor texts. Appends one statement per row to FGP_DocReadyJs()
// that switches the row on when the visitor has accepted its family.
QString BuildCookieConsentDialog(TZvSite& site);
// The two table cells of one family's row; appends the row's ready-code statement.
QString BuildConsentSwitchRow(TZvSite& site, const QString& family);
// A family text, introduction or closing text with its bracketed addresses linked and then
// resolved for the current pass (links, media references, placeholders).
QString PrepareConsentText(TZvSite& site, const QString& text);
// Every "[https://X]" turned into a link to "https://X" followed by one blank.
QString LinkBracketedUrls(const QString& text);
