// The expert theme page the topics frame shows on its theme tab: a toolbar, the element tree
// tvElements and below it the page control pgcStyle. Selecting a node decides which pages
// show and which one is in front (uzvThemePageSelection.h); the property pages write every
// change of a control at once, one declaration at a time, through SetThemeElementStyle.
#pragma once

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

#include "uzvThemePageSelection.h"

class QTabWidget;
class QToolButton;
class TZvTheme;
class TZvThemeElementTreeWidget;
class TZvTopic;

// The theme of the site open in the main window; nullptr when no site is open.
TZvTheme* GetCurrentTheme();
// The name of the tree picture of an icon index of the element table (0 to 19), in the
// program's icon collection; empty outside that range.
QString ThemeTreeIconName(int index);

class TZvThemeExpertPage : public QWidget {
  Q_OBJECT
public:
  // currentTopic gives the topic shown in the preview (nullptr for none).
  explicit TZvThemeExpertPage(QWidget* parent = nullptr, std::function<TZvTopic*()> currentTopic = {});
  ~TZvThemeExpertPage() override;

  // Refills the tree from the current theme, selects the first node and loads its pages;
  // without an open theme the tree is empty and the pages hidden.
  void RefreshThemeTree();
  // The selection changed (also called directly): shows, enables and activates the pages of
  // the selected node. A call made while one runs returns at once.
  void tvElementsChange();
  // Selects the node of the element with that id (">" + id found too); an id that no element
  // has, or no node shows, changes nothing.
  void SetThmCurrSelector(const QString& elementId);
  // The CSS selector of the selected node's element; empty with no node selected.
  QString GetCurrentSelector() const;
  // Writes one declaration of the selected element with the edited language's direction;
  // an empty value deletes it. The theme shows it in the bound preview.
  void SetThemeElementStyle(const QString& prop, const QString& value);

  QWidget* Page(TZvThemePage page) const { return FPages[size_t(page)]; }
  // The pages shown and the one in front, as the page control has them.
  TZvThemePageState PageState() const;

  // True while code fills the controls of the pages: their change handlers write nothing.
  bool FUpdating = false;

  QWidget* pnlThemeExpertTB;
  QToolButton* btnThemeEditMode;
  QToolButton* btnLoadWebTheme;
  QToolButton* btnSaveThemeAs;
  QToolButton* btnLoadLocalTheme;
  QToolButton* btnThemeUndo;
  TZvThemeElementTreeWidget* tvElements;
  QTabWidget* pgcStyle;

private:
  void ApplyPageState(const TZvThemePageState& state);
  void EnableEdits(int elmidx);
  void ElementMoved();

  std::function<TZvTopic*()> FCurrentTopic;
  std::array<QWidget*, ThemePageCount> FPages{};
};
