// The option lists the topics frame fills when it is made, read from the program's data
// folders without widgets, and the spell checker's dictionaries. A missing file leaves its
// list without those entries.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The lines of "fonts.txt" of the fonts folder (font families).
QStringList ReadFontFamilies();
// The fold/unfold symbol pairs of "fold-symbols.txt" of the program's interface folder.
QStringList ReadFoldSymbols();
// The lines of "gradients.txt" of the templates folder.
QStringList ReadGradientPresets();
// Every animation name of a style sheet: each text between "@keyframes " and the next "{",
// trimmed, in file order.
QStringList AnimationNames(const QString& css);
// The animation names of "css/reset.css" of the scripts folder.
QStringList ReadAnimationNames();
// The button styles: "Basic=<widgets>/btn/btn.png" first, then for every widget folder named
// "btn-*" that holds "btn.ini", in ascending order of folder name, the name after its first
// "-" + "=" + the folder + "/btn.ini". A folder of the user's overlay stands in for the
// program's folder of the same name. basicCaption is the caption of the first entry.
QStringList ButtonStyleEntries(const QString& basicCaption);
// The picture of a button style entry's value: the ".png" beside its "btn.ini" (the basic
// entry names its picture already); with flat, the "-flat" variant when that file exists.
QString ButtonStylePicture(const QString& value, bool flat);

// The folders where the browser looks for its spell-checking dictionaries, in its order.
QStringList SpellDictionaryDirs();
// The languages of a comma-separated list ("en-US,en-GB,de-DE") that have a dictionary
// ("<language>.bdic") in one of dirs, in list order, each once.
QStringList InstalledSpellLanguages(const QString& languages, const QStringList& dirs);
