// The bridge to the page shown in the preview browser: small scripts that set a text, an
// attribute or a style rule of the elements a CSS selector picks, or load a web font, so
// that an edit shows without reloading the page. Design pages bring the functions the
// scripts call: jQuery's $, SSSet and SSDel (scripts/_design/themeedit.js) and WebFont.
//
// The scripts are built here as texts; the browser view of the window layer runs them
// (TZvChromiumView implements IZvPreviewView). Every value put into a script is written as a
// JavaScript string literal, so no text can end the literal early or add code.
#pragma once

#include <QtCore/QString>

// A script string literal in double quotes holding the text.
QString PreviewJSString(const QString& text);

// The scripts, one statement each.
QString PreviewSetSelTextScript(const QString& selector, const QString& text, bool bSetAsHtml);
QString PreviewSetSelAttrScript(const QString& selector, const QString& attr, const QString& value);
QString PreviewSetSelCSSScript(const QString& selector, const QString& prop, const QString& value);
QString PreviewDelSelCSSScript(const QString& selector, const QString& prop);
QString PreviewLoadGoogleFontScript(const QString& family);
// What RunJS hands to the page: the script without its CR LF pairs (lone CR or LF stay).
QString PreviewPrepareScript(const QString& script);

// The preview browser as the theme sees it.
class IZvPreviewView {
public:
  virtual ~IZvPreviewView() = default;
  // Runs the script (PreviewPrepareScript) in the page's main frame; nothing comes back.
  virtual void RunJS(const QString& script) = 0;
  // Reloads the page shown.
  virtual void Reload() = 0;
  // Loads a local HTML file and waits until it has loaded, for a bounded time. A call made
  // while another one waits returns false at once; false also when the wait ran out.
  virtual bool LoadHtmlFile(const QString& fileName) = 0;

  void SetSelText(const QString& selector, const QString& text, bool bSetAsHtml) {
    RunJS(PreviewSetSelTextScript(selector, text, bSetAsHtml));
  }
  void SetSelAttr(const QString& selector, const QString& attr, const QString& value) {
    RunJS(PreviewSetSelAttrScript(selector, attr, value));
  }
  void SetSelCSS(const QString& selector, const QString& prop, const QString& value) {
    RunJS(PreviewSetSelCSSScript(selector, prop, value));
  }
  void DelSelCSS(const QString& selector, const QString& prop) {
    RunJS(PreviewDelSelCSSScript(selector, prop));
  }
  void LoadGoogleFont(const QString& family) { RunJS(PreviewLoadGoogleFontScript(family)); }
};
