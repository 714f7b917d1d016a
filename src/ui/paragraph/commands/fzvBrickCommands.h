// The paragraph editor's commands on the bound paragraph as a whole: copies, the paragraph
// file export, the deletion, the moves, the folding of its title and its PDF visibility.
// Owned by the panel (TZvFrameBrick::ParagraphCommands()).
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <utility>

class QToolButton;
class QWidget;
class IZvParagraphPartHost;
class TZvBoundParagraph;

class TZvBrickCommands : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  // bound: the panel's bound paragraph, which the commands work on; panel: what they reach of
  // the panel beyond it (its host and dialogs, the live preview, the binding to another
  // paragraph).
  TZvBrickCommands(TZvBoundParagraph& bound, IZvParagraphPartHost& panel);
  ~TZvBrickCommands() override;

  // Sender none: one copy right after the paragraph (the page's duplicate command); any
  // other: the duplicate dialog, for copies into this or another topic, or for export.
  void sbtDupBrickClick(QObject* Sender);
  // The paragraph file (".zvp") of the bound paragraph: save dialog, replace question, export.
  void ExportBrickVal();
  // Asks in the page whether the bound paragraph goes; on yes the page sends "brick_del".
  void onQueryDelBrick();
  // Deletes the bound paragraph; a paragraph that cannot go alone asks to delete its item or
  // its topic instead. The panel is then bound to the next paragraph, or to none.
  void sbtDelBrickClick(QObject* Sender);
  // Moves the bound paragraph one place among the paragraphs of its position; a run of
  // tabbed paragraphs counts as one place.
  void sbtMoveBrickUpClick();
  void sbtMoveBrickDownClick();
  // Switches the folding of the bound paragraph's title.
  void sbtToggleParagClick();
  // Whether the bound paragraph shows in PDF files (the dialog under Sender when given).
  void sbtParagPrintClick(QObject* Sender);
  // The buttons of the commands, made with the panel and placed by it: in its toolbar the
  // duplicate and delete buttons (hidden: the topics frame runs them) and the folding switch;
  // on its layout page the moves and the PDF visibility. Set by Load.
  QList<QToolButton*> BuildToolbarButtons(QWidget* bar);
  QList<QToolButton*> BuildMoveButtons(QWidget* body);
  QToolButton* BuildPrintButton(QWidget* body);
  void LoadCommandControls();
  // The folding switch as the paragraph stands (its title, date and folding): shown only while
  // the topic folds its paragraphs, enabled for a paragraph with a title and no date.
  void ShowFoldSwitch();
  // The save dialog of an export: the file chosen, empty when cancelled (tests answer here;
  // none: the desktop's save dialog).
  using TSaveFileChooser =
      std::function<QString(const QString& caption, const QString& fileName, const QString& filter)>;
  void SetSaveFileChooser(TSaveFileChooser chooser) { FSaveFileName = std::move(chooser); }

 private:
  TSaveFileChooser FSaveFileName;
  QToolButton* sbtToggleParag = nullptr;
  QToolButton* sbtToggleParagOff = nullptr;
  // The panel's bound paragraph; its preview refresh reloads the page.
  TZvBoundParagraph& FBound;
  IZvParagraphPartHost& FPanel;
  QToolButton* FDeleteButton = nullptr;
  QToolButton* FPrintButton = nullptr;
};
