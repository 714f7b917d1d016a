// src/render/frame: this page frame: the head with its meta tags, style links, inline styles and
// the merge step's markers, the frame widgets filled into the skeleton, the fat and small footers,
// and the language selector with its flags.
//
// The page frame: the whole document around a page body. The head with its meta tags, style
// links and one inline style block; the body made of the theme's page skeleton with every
// widget placeholder filled in; and the markers the merge step fills ("<!--PRELOAD-->" when
// publishing with preload links, "<!--CSS-INCLUDES-->", "<!--JS-INCLUDES-->",
// "<!--JS-DOCCODE-->", "<!--JS-DOCREADY-->", and the skeleton's "<!--topic-->").
#pragma once

#include <QtCore/QString>

#include <functional>

#include "uzvPageContext.h"
#include "uzvPageRefs.h"

class TZvSite;
struct TZvShareLinks;

// The theme as the page frame uses it, beyond the skeleton and menu settings.
class IZvFrameTheme : public IZvPageTheme {
public:
  // Keeps the grid style sheets of the output folder in line with the menu breakpoint.
  virtual void CheckBSFiles() = 0;
  virtual bool GetUseFlatBootstrap() const = 0;
  virtual QString GetWebFontLinks(const QString& scriptSubset) const = 0;
  virtual QString GetSliderZoomEffect() const = 0;
  virtual QString GetSliderTransition() const = 0;
  // In milliseconds.
  virtual int GetSliderInterval() const = 0;
  // The caption styles of the album viewer.
  virtual QString GetPhotoSwipeCss() const = 0;
  virtual QString GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links) = 0;
  // The slider of a page as the theme's page mode places it, with its start-up script.
  virtual QString GetPageCarouselHtml(const QString& mode, QString& script, const QString& pageUid, bool isHome,
                                      bool isPseudo, const QString& homeUid) = 0;
};

// The site's theme (TZvTheme); without one an empty skeleton, no slider and the defaults.
class TZvSiteFrameTheme : public IZvFrameTheme {
public:
  explicit TZvSiteFrameTheme(TZvSite& site) : FSite(site), FPage(site) {}
  QString GenerateHTML(bool bRTL) override { return FPage.GenerateHTML(bRTL); }
  bool GetTopicTitleFullPage() const override { return FPage.GetTopicTitleFullPage(); }
  QString GetMegaMenuIntroWidth() const override { return FPage.GetMegaMenuIntroWidth(); }
  bool GetSidebarRight() const override { return FPage.GetSidebarRight(); }
  int GetSidebarWidth() const override { return FPage.GetSidebarWidth(); }
  bool IsSiteTheme() const override { return true; }
  void CheckBSFiles() override;
  bool GetUseFlatBootstrap() const override;
  QString GetWebFontLinks(const QString& scriptSubset) const override;
  QString GetSliderZoomEffect() const override;
  QString GetSliderTransition() const override;
  int GetSliderInterval() const override;
  QString GetPhotoSwipeCss() const override;
  QString GetSharedLinksHtml(const QString& mode, const TZvShareLinks& links) override;
  QString GetPageCarouselHtml(const QString& mode, QString& script, const QString& pageUid, bool isHome,
                              bool isPseudo, const QString& homeUid) override;

private:
  TZvSite& FSite;
  mutable TZvSitePageTheme FPage;
};

// Parts of the frame that other parts of the program provide: the two footers and the
// site's analytics and pixel scripts. Until they are registered each gives the empty text.
struct TZvFrameHooks {
  std::function<QString(TZvSite& site, const TZvTopicRef& topic)> GetFatFooterHtml;
  std::function<QString(TZvSite& site, const QString& mode)> GetSmallFooterHtml;
  std::function<QString(TZvSite& site)> GetGoogleAnalyticsScript;
  std::function<QString(TZvSite& site)> GetFacebookPixelScript;
};
TZvFrameHooks& FrameHooks();

// A text for a meta content attribute: with quotedPart, the part between the first and the
// second double quote when it is not empty; otherwise the text with every CR LF turned into
// a blank and every double quote into a single quote.
QString CleanMetaContent(const QString& text, bool quotedPart);

// The frame of the page of the context. theme: the site's theme unless given (it also
// becomes the context's theme when the context has none). Appends the page scripts of the
// cart button, the search box and the slider to the site's FGP_DocCodeJs() and FGP_DocReadyJs().
QString BuildBSFrame(TZvPageContext& context, const QString& titleOverride, const QString& descriptionOverride,
                     const QString& headExtra, IZvFrameTheme* theme = nullptr);
