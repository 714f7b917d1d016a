// The printable copy a PDF export prints (the page's file name with ".printable.html"): a
// group's page is the frame of the copy, and the pages of its children follow one another
// in it as they are written; the item pages of an album or catalogue are gathered in the
// copy of the topic's first index page. Copies are written UTF-8, so every script survives.
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class TZvSite;

// The body of a written page ready for print: the text inside its body element, made
// printable, without the spans marked as not for the PDF, charts drawn without animation.
QString PrepareBodyForPrint(const TZvSite& site, const QString& pageText);
// A file name with its extension changed to ".printable.html".
QString PrintableFileName(const QString& pageFileName);

// After a group's page: starts the group's copy during a PDF export of the preview pass,
// else forgets the copy being filled.
void UpdateGroupPrintable(TZvPageContext& context);
// After a page topic's page: appends its body to its group's copy when one is being filled.
void UpdateChildPrintable(TZvPageContext& context);
// After an album or catalogue item page: appends its body to the topic's copy.
void UpdateItemPrintable(TZvPageContext& context);
