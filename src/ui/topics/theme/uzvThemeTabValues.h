// What the theme tabs of the topics frame store, without widgets: the site-wide look options
// of the site document (thumbnails, search button, fat footer), the social button set with
// its picture size, the CSS animation value and the opacity box's key rule.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class TZvSite;
class TZvTheme;

// The names of the widget packages "<prefix>*" of the user's and the program's widgets
// folders without the prefix, each once, sorted without regard to case.
QStringList WidgetPackageNames(const QString& prefix);

// The "animation" value: empty unless an effect, a duration and a timing function are given;
// otherwise effect, duration and delay as CSS times (a plain number gets "s"; an empty delay
// is "0s"), function and fill mode, separated by single blanks (an empty fill mode leaves the
// trailing blank).
QString ThemeAnimationValue(const QString& effect, const QString& duration, const QString& function,
                            const QString& delay, const QString& fillMode);

// The opacity box's key rule: what a typed character puts into the box. Digits and "." go in
// as typed, the locale's decimal separator goes in as "."; any other character gives an
// empty text (swallowed).
QString OpacityKeyText(QChar typed, QChar decimalSeparator);

// The size entry of the social buttons ("Large", "Medium", "Small") as stored in
// [Sharebox] buttons-size (3, 2, 1) and back (anything else is "Medium").
int ShareButtonSizeValue(int sizeIndex);
int ShareButtonSizeIndex(int storedSize);
// The side the set's pictures are shrunk to: none (0) for "Large", 24 pixels for "Medium",
// 16 for "Small".
int ShareButtonPictureSize(int sizeIndex);
// Stores the set and its size in html.ini, deletes every "zv-share-*.svg" of the theme's
// working and output folders and imports the widget "sharebtn-<set>" onto "sharebox" with its
// pictures at the size's side. False when the set could not be imported.
bool ApplyShareButtonSet(TZvTheme& theme, const QString& setName, int sizeIndex);

// Thumbnails: size entry 0 "small", 1 "medium", 2 removes the key ("large"); a blank maximum
// picture height removes its key; "300px" stores 300. Each marks the site modified.
void WriteThumbnailSize(TZvSite& site, int sizeIndex);
int ReadThumbnailSizeIndex(const TZvSite& site);
void WriteMaxPictureHeight(TZvSite& site, const QString& entry);

// The fat footer: the section count and all six widths (whatever the count); marks the site
// modified.
void WriteFatFooterSections(TZvSite& site, int count, const std::array<int, 6>& widths);
int ReadFatFooterCount(const TZvSite& site);
int ReadFatFooterWidth(const TZvSite& site, int section);

// The login icon name of a picture file "account_<name>.png": the text between the first
// "_" and the following ".png"; empty when the name has no such part.
QString LoginIconName(const QString& fileName);
// The login icon pictures of the program's interface folder "icons/", sorted by name.
QStringList LoginIconFiles();
