// The scripts the paragraph editor runs in the live preview: the fill-in of a paragraph's
// selector and of a value, the 12-column rows of the page body, the folding title, the
// replacement of a paragraph or of its object, and what a refreshed object needs afterwards
// (map library, counters, animation players, card strip style, picture comparison).
//
// Every function builds text only; the editor panel hands the text to the preview browser.
// Values always enter a script as string literals made by PreviewJSString, never spliced into
// quotes, so no value can end a literal or add code. Players and libraries are the local
// copies of the program's scripts folder.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

#include "uzvParagraphObjects.h"

class TXMLTag;
class TZvTopic;

// The selector of a paragraph element on design pages, from its brick reference.
QString EditorParaSelector(const QString& brickRef);

// The script with every "{PARA}" replaced by the selector, then every "{VALUE}" by the value
// as a string literal. A placeholder written inside quotes ("{VALUE}" or '{VALUE}') takes the
// literal in place of the quotes too, so scripts may write it either way. Text of the value
// (a "{PARA}" in it, say) is never replaced.
QString EditorFillScript(const QString& script, const QString& paraSelector, const QString& value);

// One paragraph of the page body as the grid sees it.
struct TZvParaGridCell {
  QString Uid;
  int Width = 12;
  int Offset = 0;
  bool NoMargin = false;
  bool Aside = false;  // sits in an "<uid>_container" element, classes two levels up
};

// The grid cells of the page body that the editor lays out: the first item of a page, the
// current item of a catalogue; side panels are left out. False (and no cells) for any other
// topic, or a catalogue without current item.
bool ParaGridCells(TZvTopic& topic, TXMLTag* currentItem, QList<TZvParaGridCell>& cells);

// The script that removes the row wrappers of the page body, sets the grid classes of each
// paragraph and wraps consecutive paragraphs whose columns add up to at most 12 in one row.
QString ParaLayoutScript(const QList<TZvParaGridCell>& cells);

// The folding behaviour on the title of "{PARA}": a click folds or unfolds its text and
// object blocks. icon holds the unfolded and folded symbols separated by a space (empty: no
// symbols); onlyOne first folds every folding paragraph of the page.
QString ToggleOnParagScript(const QString& icon, bool onlyOne);

// Replaces the paragraph "{PARA}" by the HTML given as value.
QString ReplaceParagScript();
// Replaces the object block of "{PARA}" by the HTML given as value; for no object, the new
// block also loses its float classes.
QString ReplaceParagObjectScript(bool noObject);

// Runs ready at once when Leaflet is loaded; otherwise loads the style sheet, then the
// script, once per page, and runs ready (and the ready scripts of refreshes made meanwhile)
// when the script has loaded.
QString LeafletLoaderScript(const QString& cssAddress, const QString& scriptAddress, const QString& ready);
// The counters of the paragraph with that uid count up from 0 to their text.
QString KeyFigureCounterScript(const QString& uid);
// Adds the local Lottie and dotLottie players to the page, each only when the page has none.
QString LottieLoaderScript();
// Adds a style element holding the rules.
QString AddStyleScript(const QString& css);

// One script for the editor to run, with its value ({VALUE}); empty value for none.
struct TZvEditorScript {
  QString Script;
  QString Value;
};

// What refreshing the object of a paragraph runs, for the object kind selected in the panel
// (none: the paragraph shows no object): the object's HTML is generated again (the site's
// generation buffers emptied first, as each kind needs) and replaces the old block, then the
// scripts the new HTML needs follow. The Leaflet addresses come from the [Leaflet] section of
// the program settings.
QList<TZvEditorScript> ObjectRefreshScripts(TZvTopic& topic, TXMLTag* brickVal, std::optional<TZvParaObject> kind);

// --- a new paragraph put into the page shown (the HTML is the value, "{VALUE}") ---
// A side panel: appended (index -1), first (index 0), or after the panel with that index
// among the side panels (afterPanel, from 0). A page without side bar gets one of 3 columns
// after the content, which shrinks from 12 to 9 columns.
QString InsertPanelScript(int index, int afterPanel);
// A body paragraph right after, or right before, the element with that id.
QString InsertParagAfterScript(const QString& id);
QString InsertParagBeforeScript(const QString& id);
// A body paragraph in a row of its own at the end of the page body (first with prepend).
QString InsertParagRowScript(bool prepend);
// The page's lower navigation bar removed; and a bar (the value) appended to the page body.
QString RemoveLowerNavBarScript();
QString AppendNavBarScript();
// The insertion script run so that the page loads again when it throws or when no element
// with the id exists afterwards: a page it cannot change in place is shown afresh.
QString ReloadOnFailureScript(const QString& script, const QString& id);
// The page scrolls slowly to the element with that id.
QString ScrollToElementScript(const QString& id);
// The page's in-place text editors made again, the new paragraph's included.
QString RecreateInlineEditorsScript();
// The running countdowns of the page stop.
QString StopCountdownsScript();
