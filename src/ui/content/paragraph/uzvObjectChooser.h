// The object chooser of the add-paragraph wizard: a picker browser (uzvPickerBrowser.h) showing
// the object pictures, in which a click chooses the object of the new paragraph. The choice is
// handled on the main thread by the posted WMWireFrameJsDialog event.
#pragma once

#include <QtCore/QEvent>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvObjectPictures.h"
#include "uzvPickerBrowser.h"

class QListWidget;

// The address scheme of the chooser's page and its pictures.
inline constexpr char kZvObjectChooserScheme[] = "zvparag";
// Registers the scheme with the browser; called once at start-up, before any browser exists.
void RegisterObjectChooserScheme();

// The option page of the wizard that a chosen kind opens ("tabPhoto", ...); empty when the
// kind has none (the option pages are then hidden).
QString ObjectOptionPage(TZvParagObjectKind kind);

// Empties the picture list and fills it with the sample pictures of a slider or of cards.
void FillSampleNewPics(QListWidget* lbxNewPics, bool bCards);

class TZvObjectChooser : public QWebEngineView {
  Q_OBJECT
public:
  // The event that carries a choice to the main thread.
  static constexpr QEvent::Type WMWireFrameJsDialogEvent = QEvent::Type(QEvent::User + 1028);

  explicit TZvObjectChooser(QWidget* parent = nullptr);
  ~TZvObjectChooser() override;

  // Builds the page from the pictures folder; with bLoad also forgets the choice and loads
  // the page.
  void BuildWireFramesPage(bool bLoad);
  bool ContainsObj(const QString& s) const { return ::ContainsObj(FSelectedWireFrame, s); }
  // The bare file name of the picture last chosen; empty before the first choice.
  QString FSelectedWireFrame;

Q_SIGNALS:
  // A choice, handled on the main thread: the picture's display name (the object title) and
  // its kind with the option page that kind opens.
  void WireFrameChosen(const QString& title, TZvParagObjectKind kind, const QString& optionPage);

protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void WMWireFrameJsDialog();

private:
  TZvPickerBrowser FBrowser;
};
