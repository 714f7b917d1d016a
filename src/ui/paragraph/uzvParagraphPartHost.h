// What the parts of the paragraph panel (the value lists, the design and product pages, the
// paragraph commands) reach of the panel beyond the bound paragraph (TZvBoundParagraph): the
// panel as the owner of their dialogs and menus, its pages, its object list and the live
// preview. The panel implements it privately and hands it to each part it makes, so only its
// parts hold it.
#pragma once

#include <QtCore/QString>
#include <optional>

class IZvParagraphPanelHost;
class QDialog;
class QWidget;
class TXMLTag;
class TZvObjectEditor;
enum class TZvParaObject;

class IZvParagraphPartHost {
 public:
  // The panel: the parent of the parts' dialogs and menus, whose font and palette they follow.
  virtual QWidget& Widget() = 0;
  // What the panel asks of the window it is docked in, and its modal dialogs run through it.
  virtual IZvParagraphPanelHost& Host() const = 0;
  virtual int ExecDialog(QDialog& dialog) = 0;
  // Opens an absolute web address (http or https); false when it was not opened.
  virtual bool OpenWebAddress(const QString& url) = 0;
  // The theme editor is to show the rule of a paragraph style.
  virtual void ShowThemeRule(const QString& rule) = 0;
  // Binds the panel to another paragraph (none unbinds) and loads it; Load fills the pages
  // again from the paragraph bound.
  virtual void MapToBrickVal(TXMLTag* brickVal) = 0;
  virtual void Load() = 0;

  // --- the live preview (as TZvFrameBrick's methods of the same names) ---
  // Runs a script on the bound paragraph ("{PARA}", "{VALUE}").
  virtual void RunJS(const QString& script, const QString& value = QString()) = 0;
  // The grid rows of the page body set again.
  virtual void UpdateParaLayout() = 0;
  // The bound paragraph rendered again in place of the one shown.
  virtual void ReplaceParagInPreview(bool bLive, bool bLayout) = 0;
  // The folding of brickVal's title installed, when it folds.
  virtual void ApplyToggleOnParag(TXMLTag* brickVal) = 0;
  // A paragraph that is gone: the object refresh pending for it does nothing.
  virtual void ForgetObjectRefresh(const TXMLTag* brickVal) = 0;

  // --- the pages ---
  // The option page of an object kind (none for a kind the registry lacks) and the body of a
  // page, under its title row.
  virtual QWidget* Page(TZvParaObject kind) const = 0;
  virtual QWidget* Body(QWidget* page) const = 0;
  // The editor of an object kind; none for a kind the panel's own pages still edit.
  virtual TZvObjectEditor* Editor(TZvParaObject kind) const = 0;
  // The layout page's width bar (1 to 12), and the bound paragraph's offset and width shown
  // on its bars, enabled when placeable.
  virtual int ParagWidth() const = 0;
  virtual void LoadGridPlace(bool placeable) = 0;

  // --- the object list ---
  // Selects the object kind (none: "None") without the list's change event and applies it to
  // brickVal (none: the bound paragraph), as TZvFrameBrick::SetParagObject does.
  virtual void SetParagObject(std::optional<TZvParaObject> kind, TXMLTag* brickVal) = 0;
  // Every object of brickVal not used, as TZvFrameBrick::ClearParagObjects does.
  virtual void ClearParagObjects(TXMLTag* brickVal) = 0;
  // The kind selected in the object list (none for "None"), and that kind applied to brickVal
  // (none: the bound paragraph) as TZvFrameBrick::ApplyParagObject does.
  virtual std::optional<TZvParaObject> ChosenObject() const = 0;
  virtual void ApplyParagObject(TXMLTag* brickVal) = 0;

 protected:
  ~IZvParagraphPartHost() = default;
};
