// The fixed page scripts of the feature blocks whose text is ours: the key-figure counters,
// the fold-out paragraph titles, the show-more buttons and the Twitter loaders. Each is
// one piece of script text for the page's code or document-ready section.
#pragma once

#include <QtCore/QString>

// Document-ready code that counts every ".kfcounter" up from 0 once it is in view.
QString KeyFigureCounterScript();
// The function zvtt: titles of class "zvtt" fold and unfold the blocks after them.
// Without an icon pair (opened and closed symbol empty) the titles carry no symbol.
// onlyOne folds every other title of the page when one is opened.
QString FoldOutTitlesScript(bool withIcon, bool onlyOne);
// The functions addMoreBtns, showMore and resetMoreBtns for a list of cards of class
// "tgcol" + columns, perPage cards at a time, with a button of class buttonClass and label.
QString ShowMoreScript(int perPage, const QString& columns, const QString& buttonClass, const QString& label);
// The loader of Twitter's widgets script (address src): the plain form inserts it once; the
// gated form runs only when the visitor accepted the "twitter" cookies.
QString TwitterLoaderScript(const QString& src, bool gated, bool consoleLog);
