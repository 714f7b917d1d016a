// The widgets of the page frame, each filling its placeholder of the skeleton: the logo, the
// customer account and cart buttons, the toolbar markers, the search box, the share box, the
// language selector, the slider and the two footers. A widget the site does not use goes
// together with the list item the skeleton put around it. Each placeholder is replaced at
// its first occurrence only.
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class IZvFrameTheme;

void FillFrameLogo(TZvPageContext& context, QString& frame);
void FillFrameLoginButton(TZvPageContext& context, QString& frame);
// Also adds the counter function and its start to the page scripts.
void FillFrameCartButton(TZvPageContext& context, QString& frame);
// Of each toolbar the left marker, else the right one.
void RemoveFrameToolbarMarkers(QString& frame);
void FillFrameSearchBox(TZvPageContext& context, QString& frame);
void FillFrameShareBox(TZvPageContext& context, IZvFrameTheme& theme, QString& frame);
void FillFrameLangSelector(TZvPageContext& context, QString& frame);
// Puts the slider's start-up script in front of the document-ready scripts.
void FillFrameSlider(TZvPageContext& context, IZvFrameTheme& theme, QString& frame);
void FillFrameFooters(TZvPageContext& context, QString& frame);

// The prefix of protected mail links in the share box; the merge step decodes links that
// start with it.
QString ProtectedMailPrefix();
// The protected form of a mail link: the prefix, then the account with its letters rotated
// by 13 places and its first "@" turned into "#".
QString ProtectedMailHref(const QString& account);
