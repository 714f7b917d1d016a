// The preview steps the paragraph panel's design and background options share: the paragraph
// generated again and put in place of the one shown, the folding of its title, and the style
// rule of its background appended to the page.
#pragma once

#include <QtCore/QString>

class IZvParagraphPartHost;
class TZvBoundParagraph;

// SkipEffect: the paragraph is generated without its background effect (a live update);
// WidthClass: it keeps its width class; ThroughContainer: a paragraph beside its background
// picture is replaced with the two levels that wrap it.
struct TZvDesignReplace {
  bool SkipEffect = false;
  bool WidthClass = false;
  bool ThroughContainer = false;
};

// Each works on the panel's bound paragraph (bound) in the panel's preview (panel).
// Replaces the bound paragraph in the preview; before runs in the same script, first.
void ReplaceDesignParag(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel, const TZvDesignReplace& o,
                        const QString& before = QString());
// The folding of the bound paragraph's title again, when the topic folds its paragraphs.
void ToggleRefresh(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel);
// Appends the bound paragraph's background rule to the page head (nothing for no rule).
void AppendBackgroundStyle(const TZvBoundParagraph& bound, IZvParagraphPartHost& panel);
