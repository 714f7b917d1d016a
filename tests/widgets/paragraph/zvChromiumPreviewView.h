// The theme's preview view on a real browser view, for the paragraph tests that run their
// design pages in the browser.
#pragma once

#include "uzvChromiumView.h"
#include "uzvPreviewBridge.h"

namespace zvtest {

class ChromiumPreviewView : public IZvPreviewView {
public:
  explicit ChromiumPreviewView(TZvChromiumView& view) : FView(view) {}
  void RunJS(const QString& script) override { FView.RunJS(script); }
  void Reload() override { FView.Reload(); }
  bool LoadHtmlFile(const QString& fileName) override { return FView.LoadHtmlFile(fileName); }

private:
  TZvChromiumView& FView;
};

} // namespace zvtest
