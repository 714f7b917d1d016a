// What a change made to a design page, found by comparing the text of the page the preview
// shows with the text of the same page written again after the change.
//
// A design page is cut into its paragraph elements (the div elements of class "zv-para" with
// an id, outermost ones only) and the rest (head, scripts, menu, rows, side bar...). When the
// rest is the same text in both pages and the same paragraphs stand in the same order, only
// the paragraphs whose text differs changed: putting their new markup in place of the old
// elements gives the page a reload would show. Anything else (a paragraph added, removed or
// moved, a change outside the paragraphs, text whose div elements do not close) asks for a
// reload. Nothing here reads or writes files.
#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

// One paragraph element of a page's text: [Start, End) covers its opening tag to the end of its
// closing tag.
struct TZvPageParagraph {
  qsizetype Start = 0;
  qsizetype End = 0;
  QString Uid;
  // Its design reference (data-pbv), "" without one.
  QString Ref;
};

// The outermost paragraph elements of a page, in page order; false when the page's div
// elements cannot be matched (a paragraph that does not close).
bool FindPageParagraphs(const QString& page, QList<TZvPageParagraph>& paragraphs);

struct TZvDesignPageChange {
  enum class TKind {
    Paragraphs, // only the paragraphs of Changed differ
    Unchanged,  // the two texts are the same
    Beyond,     // something else changed: the page must be loaded again
  };
  struct TParagraph {
    QString Uid;
    QString Ref;  // its design reference, "" without one
    QString Html; // the paragraph's new markup
  };
  TKind Kind = TKind::Beyond;
  QList<TParagraph> Changed;
  // Beyond: in plain words, what reaches beyond the paragraphs (for the event log).
  QString Why;
};

// Compares the page shown with the page written again (fresh). Design pages carry tokens
// drawn at random at each writing (the addresses' cache breakers, element ids): given again, a
// second writing of the fresh page from the same data, a difference outside the paragraphs
// that lies within a run of letters and digits where fresh and again differ too is such a
// token and counts for nothing. tokenPlaces (when given) keeps the places of the tokens found
// so (the text before each): a run at one of them is a token without a second writing.
// Changed holds fresh's markup.
TZvDesignPageChange CompareDesignPages(const QString& shown, const QString& fresh, const QString* again = nullptr,
                                       QSet<QString>* tokenPlaces = nullptr);
