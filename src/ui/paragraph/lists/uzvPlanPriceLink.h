// The button of a price plan: its anchor markup as stored in the plan, the link description
// the link editor opens with, and the anchor written back from the editor's result.
#pragma once

#include <QtCore/QString>

// The link description for the plan's anchor; for none a new button reading "More...".
// Each part is read from its first occurrence; the icon mark (the spacing of an icon before
// the text) and the icon classes are found in single or double quotes.
QString PlanLinkSpec(const QString& anchor);

// The anchor markup: href and class always, then rel, title and target when not empty, all
// in double quotes. The class is the editor's class text followed by " ta-center"; a
// disabled button goes nowhere ("javascript:;"). Empty when the content is empty (no link).
QString PlanLinkAnchor(QString href, const QString& classText, const QString& rel, const QString& title,
                       const QString& target, const QString& content);

// The link's text for the button caption: without the icon element, tags and entities.
QString PlanLinkText(const QString& anchor);
