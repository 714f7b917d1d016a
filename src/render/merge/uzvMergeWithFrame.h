// src/render/merge: a page joined with its frame: the state of the merge (include tags, stages);
// the page chrome (cookie banner with its side button, back-to-top button, top banner, fixed
// header); the finishing stage (design hooks, markers, page scripts, style text, PDF anchors, the
// atomic write of the page); this merge up to the editor libraries (canonical and alternate links,
// the topic's own head lines, the date-picker and shop include families, the integrity values of
// CDN copies); the feature blocks driven by the page's markup (uzvFeatureBlocks.h, their fixed
// scripts in uzvFeatureScripts.h), the ribbon style sheet and picture comparison
// (uzvRibbonsCompare.h), the subscription pop-up (uzvSubscribePopup.h).
//
// The merge of a page body with its frame: the head links (canonical address, language
// alternates, the topic's own head lines), the frame edits of the page, the body put into
// the frame, the title of catalogue item pages, the shop scripts and the design editor's
// libraries; then the later stages (feature blocks, page chrome, finishing) run as they are
// registered. Without a registered finishing stage the merge fills the include and script
// markers itself and writes the page file.
#pragma once

#include <QtCore/QString>

class IZvFrameTheme;
class TZvMergeState;
class TZvPageContext;
class TZvSite;

// Joins the body with the frame and writes context.PageFileName. The frame is made from
// the context's theme when it is a frame theme, else from the site's theme.
void MergeWithFrame(TZvPageContext& context, const QString& pageBody, const QString& itemTitle,
                    const QString& itemDescription, const QString& extraHead);

// The stages before the frame is built: jQuery, the dialog and Bootstrap scripts, the design
// scripts, canonical and alternate links, the search index script and the topic's own head.
void AddHeadIncludes(TZvMergeState& state);
// The canonical link and the language alternates of a real topic's page (preview and
// publish passes of a secure site only).
void AddCanonicalLinks(TZvMergeState& state);
// The lines of the topic's custom head: style sheets and scripts join the include lists,
// everything else goes into the head as it stands.
void AddCustomHeadLines(TZvMergeState& state, const QString& customHead);
// The frame made and edited, the body put into it, the item title, the shop scripts and the
// editor libraries.
void MergeBodyIntoFrame(TZvMergeState& state, IZvFrameTheme* theme);
// A catalogue item page shows the item's title in its h1 (or a spacer with the shop cart).
void SetCatalogueItemTitle(TZvMergeState& state);
// The title of a page that is no topic: the text of its first main heading, else the site's
// name in the language of the pass.
QString PseudoPageTitle(TZvSite& site, const QString& body);
// The page script that disables the context menu on pictures and shows the site's message.
QString RightClickScript(const QString& message);
// The address of a file of the program's scripts folder as design pages load it.
QString ProgramScriptUrl(const QString& name);
// The public JavaScript library CDN's address of a path, with the pass's scheme.
QString JsCdnUrl(const QString& scheme, const QString& path);
// Fills the include and script markers and writes the page (the finishing stage's least).
void FinishPageFallback(TZvMergeState& state);
