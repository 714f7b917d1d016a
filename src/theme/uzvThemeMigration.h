// Themes made by older versions brought up to date: the login button added to the saved
// layout, and the selectors, merged sections, gradients and slide keys of the settings that
// the current style sheet and page skeleton no longer know. A current theme stays as it is.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvThemeIni;

// Rewrites a saved "html.ini" (UTF-8 with byte-order mark) with "button-login" after the
// first "button-cart" of its layout section, unless the file names "button-login" already.
// False, logged, when the file could not be read or written; it then stays as it was.
bool PatchThemeLoginButton(const QString& htmlIniFile);
// The same on the text alone.
QString PatchLayoutLoginButton(const QString& text);

// The lines of a "css.ini" store (sections as header, key lines and one empty line) brought
// up to date; blank lines are dropped.
QStringList CheckThemeCssLines(const QStringList& lines);
// The slide keys of "html.ini": slides numbered from 0 get their first slide as slide 1.
void CheckThemeSlider(TZvThemeIni& html);
