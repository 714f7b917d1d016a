// The texts of a topic saved as PDF, without a window: the printable page made from a preview
// page, the front page put before it, the links that must not lead anywhere in the PDF, the
// topics that may be a front page, the hint shown while printing and the help address.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TZvSite;
class TZvTopic;

// The head of a page (from "<head>" to "</head>", both kept) followed by the content of its
// body (between "<body ...>" and "</body>", both dropped); a part the page lacks is empty.
QString PdfHeadAndBody(const QString& pageText);

// A page made printable: PdfHeadAndBody passed through PrepareHtmlForPrint.
QString PrintablePdfPage(const QString& pageText, bool pageBreak);

// The front page before the printable page: the front page made printable without page
// breaks and, unless it holds full-height paragraphs ("zv-fullvh"), ended by a page break on
// its page block; then the printable page.
QString PdfWithFrontPage(const QString& frontPageText, const QString& printableText);

// Links made harmless: for the n-th "<a " tag, the first " href=" + its address in lower case
// (quoted) in the whole text becomes " href=\"#\"". So links to the site's pages and media
// (whose names are lower case) and anchors lead nowhere; an address with capitals stays.
QString NeutralisePdfLinks(const QString& text);

// A printable page without a head gets one at its end with the grid, theme and icon style
// sheets ("bootstrap.flat.min.css" when the theme uses the flat grid).
QString AddPdfHeadIfMissing(const QString& text, bool flatBootstrap);

// The hint of the main window's PDF animation: "Save as PDF (publication in progress. Wait
// please...)" in the interface language.
QString SavePdfProgressHint();

// The help address for the interface language: "/" + lang + "/" becomes "/en/" unless the
// language is French or English.
QString PdfHelpAddress(const QString& url, const QString& lang);

// The topics that may be a front page: top-level pages of the site's topic list, in its
// order, other than the topic saved.
QList<TZvTopic*> PdfFrontPageTopics(TZvSite& site, const TZvTopic* pdfTopic);
// The front-page list's text of a topic: its name, followed by " (" + its title as plain
// text + ")" when that is not empty and the title differs from the name (in lower case).
QString PdfFrontPageCaption(const TZvTopic& topic);
