// The dialogs the topics frame and the paragraph editor open whose windows are built by
// their own subsystems: one function per dialog, which that subsystem sets. Until it is set,
// a dialog answers "cancelled" and changes nothing, so a caller never takes its absence for
// an accepted dialog.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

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

// What the AI query gave: a text, or a picture file that the AI client saved in the program's
// temporary folder; None when cancelled or not set. A text that reads like a path stays text.
struct TZvAIAnswer {
  enum class TKind { None, Text, Picture };
  TKind Kind = TKind::None;
  QString Value;
  static TZvAIAnswer Text(const QString& text) { return {TKind::Text, text}; }
  static TZvAIAnswer Picture(const QString& file) { return {TKind::Picture, file}; }
  bool IsEmpty() const { return Kind == TKind::None || Value.isEmpty(); }
};

struct TZvEditorDialogs {
  TZvEditorDialog Content;  // content dialogs (texts, pictures, objects of a topic)
  TZvEditorDialog Theme;    // theme and design dialogs
  TZvEditorDialog Shop;     // shop configuration
  TZvEditorDialog Settings; // site settings and services
  TZvEditorDialog AI;       // the AI assistant
  // The AI query on a paragraph's text (html: the text is markup and so is a text answer): the
  // typed answer; None when cancelled or not set.
  std::function<TZvAIAnswer(QWidget* parent, const QString& text, bool html)> AIQuery;
  // The link editor of the page editor (text links, picture files allowed): true on OK with
  // the link's markup in html.
  std::function<bool(QWidget* parent, TZvTopic* topic, const QString& data, QString& html)> EditLink;
  // The site fields dialog editing one field, or with "<new>" picking (or making) the field to
  // insert: the field's name after OK (renamed or not), empty when cancelled or not set.
  std::function<QString(QWidget* parent, const QString& field)> SiteField;
  // The icon picker with its default icon (not inside a link): true on OK with the choice.
  std::function<bool(QWidget* parent, const QString& defaultIcon, TZvIconChoice& choice)> BrowseIcon;
  // The more-prices dialog of a shop item: edits the strike-out price text and the price
  // lines ("quantity:price", the first one for quantity 1); true on OK.
  std::function<bool(QWidget* parent, QString& strikedPrice, QStringList& priceLines)> MorePrices;

  // Runs a dialog; false (cancelled) when nobody set it.
  static bool Run(const TZvEditorDialog& dialog, QWidget* parent, TZvTopic* topic, const QString& request = {}) {
    return dialog ? dialog(parent, topic, request) : false;
  }
};

// The picture file of an answer, absolute: only a picture answer whose file exists inside the
// program's temporary folder; empty otherwise.
QString AIAnswerPictureFile(const TZvAIAnswer& answer);

// The dialogs in force for the whole program; tests reset them with EditorDialogs() = {}.
TZvEditorDialogs& EditorDialogs();
