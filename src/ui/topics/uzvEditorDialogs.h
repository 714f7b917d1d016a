// The dialogs the topics frame and the paragraph editor open whose windows are built by
// their own subsystems: one function per dialog, which that subsystem sets. Until it is set,
// a dialog answers "cancelled" and changes nothing, so a caller never takes its absence for
// an accepted dialog.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;
class TZvTopic;

// One dialog: shown over parent for topic (may be none) with a request naming what to edit
// ("" for the dialog's first page). True when the user accepted it.
using TZvEditorDialog = std::function<bool(QWidget* parent, TZvTopic* topic, const QString& request)>;

// What the icon picker chose: icon-font classes or a picture file (Icon, empty for none), or
// a Unicode symbol with its size and colour; the alignment class; whether the edited icon was
// an icon-font glyph.
struct TZvIconChoice {
  QString Icon;
  QString Symbol;
  QString SymbolSize;
  QString Pos;
  QString Color;
  bool FormerIconFont = false;
};

struct TZvEditorDialogs {
  TZvEditorDialog Content;  // content dialogs (texts, pictures, objects of a topic)
  TZvEditorDialog Theme;    // theme and design dialogs
  TZvEditorDialog Shop;     // shop configuration
  TZvEditorDialog Settings; // site settings and services
  TZvEditorDialog AI;       // the AI assistant
  // The AI query on a text: the answer (a text, or the path of a picture it made); empty when
  // cancelled or not set.
  std::function<QString(QWidget* parent, const QString& text)> AIQuery;
  // The link editor of the page editor (text links, picture files allowed): true on OK with
  // the link's markup in html.
  std::function<bool(QWidget* parent, TZvTopic* topic, const QString& data, QString& html)> EditLink;
  // The site fields dialog editing one field: the field's name after OK (renamed or not),
  // empty when cancelled or not set.
  std::function<QString(QWidget* parent, const QString& field)> SiteField;
  // The icon picker with its default icon (not inside a link): true on OK with the choice.
  std::function<bool(QWidget* parent, const QString& defaultIcon, TZvIconChoice& choice)> BrowseIcon;

  // Runs a dialog; false (cancelled) when nobody set it.
  static bool Run(const TZvEditorDialog& dialog, QWidget* parent, TZvTopic* topic, const QString& request = {}) {
    return dialog ? dialog(parent, topic, request) : false;
  }
};

// The dialogs in force for the whole program; tests reset them with EditorDialogs() = {}.
TZvEditorDialogs& EditorDialogs();
