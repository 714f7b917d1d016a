// The finishing stage of a page's merge with its frame: the preview notice, the hooks that
// connect a design page to the editor, the include tags at their markers, the page scripts
// that the page's markup asks for, the document-code and document-ready blocks, the feature
// style sheets and the gathered style rules, the last link rewrites, the customer-accounts
// step, the in-page anchors of a PDF export, and the writing of the file.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvMergeState;
class TZvSite;

// Parts of the finishing that other parts of the program provide; an unset hook adds nothing.
struct TZvFinishHooks {
  // The customer-accounts step: the demonstration login form, the accounts page or the
  // clean-up of account files, by mode.
  std::function<void(TZvMergeState& state)> AccountsStep;
};
TZvFinishHooks& FinishHooks();

// Registers the finishing stage in MergeHooks().
void RegisterMergeFinish();

// The whole stage: completes the page text and writes the file (state.WriteFailed tells
// whether the write failed).
void MergeFinish(TZvMergeState& state);

// The steps, in the order MergeFinish runs them.
void AddDesignSelectionHooks(TZvMergeState& state);
void FillIncludeMarkers(TZvMergeState& state);
void AddDesignLinkHandling(TZvMergeState& state);
void AddMarkupScripts(TZvMergeState& state);
void PlaceDocCode(TZvMergeState& state);
void PlaceDocReady(TZvMergeState& state);
void AddFeatureStyleSheets(TZvMergeState& state);
void FlushPageStyles(TZvMergeState& state);
void FinalLinkRewrites(TZvMergeState& state);
void RewritePdfAnchors(TZvMergeState& state);
// Writes the page file atomically; false (and state.WriteFailed) when it could not be written.
// A whole-site build writes its pages in the background (SavePageFile) and tells a failed
// write at its end.
bool WriteMergedPage(TZvMergeState& state);

// The page function design pages send their commands through.
QString AppMsgFunction();
// The in-place text editor of content-editing design pages: doCKEdit opens it on an element.
// Its link button (and Ctrl+K, Ctrl+L, a double click on a link), its icon and site-field
// buttons, the alignment buttons of a title, its abbreviations and pastes ask the program
// ("ckeditorcmd:" requests); every change, formatting included, is sent as the element's
// text and the end of editing as "contenteditable_destroy=". It defines the names the
// program's answers use (activeEditor, focusManager, currentElement, CAN_DESTROY_CKE,
// processClipboardText) and OpenZarvoLinkDialog, which doEditLink calls.
QString InlineEditorFunctions();
// The site's text fields as the design page shows them in place of their references:
// "zvFields={name:text,...};", set after InlineEditorFunctions. Script fields are left out:
// their code is not run in a page being edited, so their references stay as written.
QString SiteFieldValuesScript(TZvSite& site);
// The document-ready hooks of in-place editing: with the inline editor a click on a text
// starts it (a double click on a link, with the link editor; a double click on a shown site
// field, with the site fields dialog); typing in an editable element sends its text.
QString InPlaceEditHooks(bool inlineEdit);
// The link functions of content-editing design pages: doOpenLink follows a link inside the
// preview, doEditLink opens the link editor on a link of the element being edited.
QString DesignLinkFunctions();
// Replaces every "mailto:" link of the page by its protected form; true when one was found.
bool ProtectMailLinks(QString& page);
// The page function that restores a protected mail link when it is clicked.
QString DecMailFunction();
// The style sheet file of a timeline style word ("tl-i2" gives "tl-inverted_2.css"); empty
// for an empty word.
QString TimelineStyleFileName(const QString& code);
