/*
 * Gives each window built on the base class its interface language and its colours. FormCreated
 * runs translation, placeholders and ApplySkin in that order, once the controls exist. The passes
 * share state through dynamic properties on the controls: the English source, the text last shown,
 * and a mark that an HTML label already holds label markup. That state lets the tree be translated
 * again after a language change without overwriting texts that code has filled in meanwhile.
 * Colours are read from the application palette and colour scheme at the time of each ApplySkin
 * call.
 */
#include "fzvCustomForm.h"

#include <functional>

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvRenderState.h"
#include "uzvScreenFit.h"

namespace {

// Set by ApplySkin at creation and read by TranslateOne, which then turns each later translation
// into label markup too.
const char* const kConverted = "zvLabelMarkup";

// The text a property shows in the interface language. The first call keeps the English
// text (the current one) in "zvSrc:" + name; each call keeps the text it gave in "zvTr:" +
// name. A text that code replaced since (a formatted or filled-in text) no longer matches
// that and is left as it is. shape turns a translation into what the
// property shows (the HTML label's markup).
QString Tr(QObject* o, const char* name, const QString& current,
           const std::function<QString(const QString&)>& shape = {}) {
  const QByteArray srcKey = QByteArray("zvSrc:") + name;
  const QByteArray trKey = QByteArray("zvTr:") + name;
  const QVariant kept = o->property(srcKey.constData());
  QString source;
  if (kept.isValid()) {
    // Example: "Save" was shown as "Speichern". If the caption is still "Speichern", "Save" is
    // translated again; if code has set it to "Save 3 files", that text comes back unchanged.
    if (current != o->property(trKey.constData()).toString()) return current;
    source = kept.toString();
  } else {
    // Kept even when empty: a text that code puts there later is then left alone.
    source = current;
    o->setProperty(srcKey.constData(), source);
  }
  // Records the empty text as the one shown, so a text set later differs from it and is returned
  // as it is by the test above.
  if (source.isEmpty()) {
    o->setProperty(trKey.constData(), source);
    return current;
  }
  const QString text = shape ? shape(ZvTr(source)) : ZvTr(source);
  o->setProperty(trKey.constData(), text);
  return text;
}

// isRoot lets an embedded frame have its title translated although it is not a window. In the
// chain of casts the first match decides which caption is handled.
void TranslateOne(QWidget* w, bool isRoot) {
  if (isRoot || w->isWindow()) w->setWindowTitle(Tr(w, "windowTitle", w->windowTitle()));
  w->setToolTip(Tr(w, "toolTip", w->toolTip()));
  if (auto* html = qobject_cast<TDVHtmlLabel*>(w)) {
    // A label already turned into label markup gets its new text turned as well.
    const bool converted = html->property(kConverted).toBool();
    html->SetMarkup(Tr(w, "markup", html->Markup(), [converted](const QString& t) {
      return converted ? HtmlToLabelMarkup(t) : t;
    }));
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(Tr(w, "text", label->text()));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(Tr(w, "text", button->text()));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(Tr(w, "title", group->title()));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    // The kept texts belong to tab positions, not to pages: a tab that moves to another index is
    // compared with the text kept for that index.
    for (int i = 0; i < tabs->count(); ++i) {
      const QByteArray key = "tab" + QByteArray::number(i);
      tabs->setTabText(i, Tr(w, key.constData(), tabs->tabText(i)));
    }
  }
  // An action may sit on several widgets and be met more than once. That is harmless, because a
  // repeat finds the text it gave before and translates the same source again.
  for (QAction* a : w->actions()) {
    a->setText(Tr(a, "text", a->text()));
    a->setToolTip(Tr(a, "toolTip", a->toolTip()));
  }
}

// Children before their container.
void VisitDepthFirst(QWidget* w, const std::function<void(QWidget*)>& visit) {
  // Child windows are skipped together with all they contain, so a dialog owned by this widget is
  // not coloured along with it.
  for (QObject* child : w->children())
    if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow()) VisitDepthFirst(cw, visit);
  visit(w);
}

void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  // Without a colour group, setColor sets the role for the active, inactive and disabled states
  // alike.
  p.setColor(role, c);
  w->setPalette(p);
}

} // namespace

// findChildren goes through all levels and also into child windows, unlike VisitDepthFirst, so
// dialogs owned by root are translated with it.
void TranslateWidgetTree(QWidget* root) {
  if (!root) return;
  TranslateOne(root, true);
  for (QWidget* w : root->findChildren<QWidget*>()) TranslateOne(w, false);
}

void TranslatePlaceholders(QWidget* root) {
  if (!root) return;
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
    // Derived edit classes keep their placeholders.
    if (edit->metaObject() != &QLineEdit::staticMetaObject) continue;
    edit->setPlaceholderText(Tr(edit, "placeholderText", edit->placeholderText()));
  }
}

TZvSkinColors SkinColors() {
  const QPalette p = QApplication::palette();
  const bool dark = IsDarkMode();
  TZvSkinColors c;
  c.Link = dark ? QColor(0x99, 0xeb, 0xff) : p.color(QPalette::Highlight);
  c.Text = p.color(QPalette::WindowText);
  c.New = dark ? QColor(0x00, 0xff, 0x00) : QColor(0x00, 0x80, 0x00);
  return c;
}

TZvCustomForm::TZvCustomForm(QWidget* owner) : QDialog(owner) {}

void TZvCustomForm::setVisible(bool visible) {
  // Fits the form only on the change from hidden to shown, before it appears. A repeated show
  // leaves the window where the user put it, and a form embedded in another widget is not fitted.
  if (visible && isWindow() && !isVisible()) ZvFitToScreen(this);
  QDialog::setVisible(visible);
}

void TZvCustomForm::FormCreated() {
  // Translation has to precede ApplySkin: it keeps the HTML source as the key for later
  // translations, and ApplySkin then replaces that HTML with label markup.
  TranslateWidgetTree(this);
  TranslatePlaceholders(this);
  ApplySkin(this, true);
}

void TZvCustomForm::ApplySkin(QWidget* mainControl, bool fromCreate) {
  if (!mainControl) return;
  const TZvSkinColors colors = SkinColors();
  const QPalette app = QApplication::palette();
  VisitDepthFirst(mainControl, [&](QWidget* w) {
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
      AutoSizeCheckBox(check);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      AutoSizeRadioButton(radio);
    } else if (w->inherits("TDVColorBox")) {
      // The class is matched by its name through the meta-object, so its header is not needed
      // here.
      QFont f = w->font();
      f.setPointSize(8);
      w->setFont(f);
    } else if (auto* link = qobject_cast<TDVLabel*>(w)) {
      if (link->HyperLink()) SetColor(link, QPalette::WindowText, colors.Link);
    } else if (auto* html = qobject_cast<TDVHtmlLabel*>(w)) {
      // Converted once: a second conversion would spoil an already converted text.
      if (fromCreate) {
        // After the conversion the kept "zvTr:markup" has to be updated as well. Otherwise the
        // next translation would find a different text, take it for one set by code and leave the
        // label in the old language.
        html->SetMarkup(HtmlToLabelMarkup(html->Markup()));
        // What the translation showed, as now shown.
        if (html->property("zvTr:markup").isValid()) html->setProperty("zvTr:markup", html->Markup());
        html->setProperty("helpContext", 1);
        html->setProperty(kConverted, true);
      }
      QPalette p = html->palette();
      p.setColor(QPalette::WindowText, colors.Text);
      p.setColor(QPalette::Link, colors.Link);
      p.setColor(QPalette::LinkVisited, colors.Link);
      html->setPalette(p);
    }
    // The name rules run after the class rules and win where both set a colour: a link label named
    // "lblNew..." ends up in the "new" colour, not the link colour.
    const QString name = w->objectName();
    if (name.startsWith(QLatin1String("lblNew"))) {
      SetColor(w, QPalette::WindowText, colors.New);
      QFont f = w->font();
      f.setBold(true);
      f.setPointSize(8);
      w->setFont(f);
    } else if (name.startsWith(QLatin1String("pnlInfo"))) {
      QPalette p = w->palette();
      p.setColor(QPalette::Window, app.color(QPalette::Highlight));
      p.setColor(QPalette::WindowText, app.color(QPalette::HighlightedText));
      w->setPalette(p);
      // A plain child widget does not paint its Window colour by itself; without this the
      // highlight background would not show.
      w->setAutoFillBackground(true);
    } else if (name == QLatin1String("shpST") && qobject_cast<QFrame*>(w)) {
      SetColor(w, QPalette::Window, app.color(QPalette::Light));
      w->setAutoFillBackground(true);
    }
  });
}

TZvCustomMainForm::TZvCustomMainForm(QWidget* owner) : TZvCustomForm(owner) { FSkipOnActivate = false; }

// Both arguments are ignored, so the flag is cleared on leaving a frame as well as on showing one.
// An override that does not call the base leaves the flag as it was.
void TZvCustomMainForm::OnActivate(bool, int) { SetThemeEditingFromTopics(false); }

// The flag lives in the shared editor flags, not in a frame, so it can be read and set without a
// frame at hand.
bool ThemeEditingFromTopics() { return EditorFlags().ThemePanelShown; }
void SetThemeEditingFromTopics(bool value) { EditorFlags().ThemePanelShown = value; }
