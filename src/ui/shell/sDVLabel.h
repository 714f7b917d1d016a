// Labels of every window: the link label that underlines itself under the mouse, and the
// HTML label that shows the program's label markup ("<a:address>", "<fc:colour>", "<C>")
// as Qt rich text.
#pragma once

#include <QtWidgets/QLabel>

// A label that acts as a link when HyperLink is on: hand cursor, underlined while the mouse
// is over it or while it has the keyboard focus (unless disabled), and clicked() on a left
// click. A link takes the focus with Tab, and Enter, Return or Space click it.
class TDVLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(bool HyperLink READ HyperLink WRITE SetHyperLink)
public:
  explicit TDVLabel(QWidget* parent = nullptr);
  bool HyperLink() const { return FHyperLink; }
  void SetHyperLink(bool value);

Q_SIGNALS:
  void clicked();

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SetUnderline(bool on);
  bool FHyperLink = false;
};

// A new link label of that object name showing caption (UTF-8, untranslated).
TDVLabel* NewLinkLabel(QWidget* parent, const char* name, const char* caption);

// The label markup turned into Qt rich text: "<a:target>" into a link to target, "<C>" and
// "</C>" into a centred block, "<fc:colour>" and "</fc>" into a font colour. Other tags
// (b, i, u, br, lists) are Qt's own and stay.
QString LabelMarkupToRichText(const QString& markup);

// A label holding label markup. SetMarkup converts it once into the rich text shown; a click
// on a link opens web and mail addresses in the user's programs.
class TDVHtmlLabel : public QLabel {
  Q_OBJECT
public:
  explicit TDVHtmlLabel(QWidget* parent = nullptr);
  void SetMarkup(const QString& markup);
  // The markup last set (the rich text shown is made from it).
  QString Markup() const { return FMarkup; }

private:
  QString FMarkup;
};

// Opens a web address with the user's program through the one opener (uzvViewerLaunch.h:
// its address rule, and the question that offers to copy an address nothing showed); other
// addresses are refused (logged). True when shown.
bool ShellOpenWebAddress(const QString& address);
