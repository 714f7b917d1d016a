// What the parts of the paragraph panel (the value lists, the design and product pages, the
// paragraph commands) reach of the panel beyond the bound paragraph (TZvBoundParagraph): the
// panel as the owner of their dialogs and menus, its pages, its object list and the live
// preview. The panel implements it privately and hands it to each part it makes, so only its
// parts hold it.
#pragma once

#include <optional>

class QWidget;
class TXMLTag;
enum class TZvParaObject;

class IZvParagraphPartHost {
 public:
  // The panel: the parent of the parts' dialogs and menus, whose font and palette they follow.
  virtual QWidget& Widget() = 0;

  // --- the pages ---
  // The option page of an object kind (none for a kind the registry lacks) and the body of a
  // page, under its title row.
  virtual QWidget* Page(TZvParaObject kind) const = 0;
  virtual QWidget* Body(QWidget* page) const = 0;

  // --- the object list ---
  // Selects the object kind (none: "None") without the list's change event and applies it to
  // brickVal (none: the bound paragraph), as TZvFrameBrick::SetParagObject does.
  virtual void SetParagObject(std::optional<TZvParaObject> kind, TXMLTag* brickVal) = 0;

 protected:
  ~IZvParagraphPartHost() = default;
};
