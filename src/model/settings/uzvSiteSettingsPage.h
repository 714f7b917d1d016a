// How generated pages behave in the browser (outside links, the back-to-top and
// scroll-down buttons, background pictures, the paragraph link button, the context menu),
// the web host's PHP version, and the anti-spam settings of the site's forms.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;
class TXMLTag;

// True while the topics frame edits topics (false while it shows its theme page); design
// pages carry live-editing ids and toolbars only while it is set.
extern bool TopicEditingActive;

// The live-editing toolbar of a design page element (kind, tag id, paragraph element or
// nullptr). The page renderer registers the builder at start-up; without one design pages
// get no toolbar.
using TZvDesignToolbarBuilder =
    std::function<QString(const TZvSite& site, const QString& kind, const QString& tagId, TXMLTag* brickVal)>;
void SetDesignToolbarBuilder(TZvDesignToolbarBuilder builder);
bool HasDesignToolbarBuilder();

// Secret keys of outside services kept in the site: stored as field text under their own
// numeric key, never in the clear; a value an older version stored in the clear still
// reads. An empty value is stored empty.
QString ReadSecretSetting(const TZvSite& site, const QString& area, const QString& key, quint16 cypherKey);
void WriteSecretSetting(TZvSite& site, const QString& area, const QString& key, const QString& value,
                        quint16 cypherKey);

class TZvSiteSettingsPage {
public:
  // site.general/external_links_in_new_tabs.
  bool GetOpenExternalLinksInNewTab() const;
  void SetOpenExternalLinksInNewTab(bool value);
  // site.general/gotopbutton.*: the back-to-top button (which also gates the scroll-down
  // button), its radius, start position in pixels, icon name without "fa-", colours,
  // the scroll-down animation and its count (negative: no end), and the icon size class.
  bool GetUseGoTopButton() const;
  void SetUseGoTopButton(bool value);
  QString GetGoTopButtonRadius() const;
  void SetGoTopButtonRadius(const QString& value);
  int GetGoTopButtonStartPos() const;
  void SetGoTopButtonStartPos(int value);
  QString GetGoTopButtonIcon() const;
  void SetGoTopButtonIcon(const QString& value);
  QString GetGoTopButtonColor() const;
  void SetGoTopButtonColor(const QString& value);
  QString GetGoTopButtonBkgColor() const;
  void SetGoTopButtonBkgColor(const QString& value);
  QString GetGoDownButtonAnim() const;
  void SetGoDownButtonAnim(const QString& value);
  int GetGoDownButtonAnimCount() const;
  void SetGoDownButtonAnimCount(int value);
  QString GetGoTopButtonSize() const;
  void SetGoTopButtonSize(const QString& value);
  // site.general/bkimg_homepage_only and bkimg_page_homepage_only.
  bool GetBkgImgHomepageOnly_TopicContent() const;
  void SetBkgImgHomepageOnly_TopicContent(bool value);
  bool GetBkgImgHomepageOnly_Page() const;
  void SetBkgImgHomepageOnly_Page(bool value);
  // site.general/showparaglinkbtn.used and .action ("open" or "copy").
  bool GetShowParagLinkBtn() const;
  void SetShowParagLinkBtn(bool value);
  QString GetParagLinkButtonAction() const;
  void SetParagLinkButtonAction(const QString& value);
  // site.general/disablerightclick; false while a PDF is exported.
  bool GetDisableRightClick() const;
  void SetDisableRightClick(bool value);
  // site.general/phpversion; "?" until the host's PHP support was tested.
  QString GetPHPVersion() const;
  void SetPHPVersion(const QString& value);
  // site.general/enablecaptcha.
  bool GetEnableCaptcha() const;
  void SetEnableCaptcha(bool value);
  // site.general/recaptcha.* and turnstile.*; key setters drop every double quote. The
  // secret keys are kept enciphered.
  bool GetUseReCaptcha() const;
  void SetUseReCaptcha(bool value);
  QString GetReCaptchaPubKey() const;
  void SetReCaptchaPubKey(const QString& value);
  QString GetReCaptchaPrivKey() const;
  void SetReCaptchaPrivKey(const QString& value);
  bool GetUseTurnstile() const;
  void SetUseTurnstile(bool value);
  QString GetTurnstilePubKey() const;
  void SetTurnstilePubKey(const QString& value);
  QString GetTurnstilePrivKey() const;
  void SetTurnstilePrivKey(const QString& value);

  // True when the host's PHP version is at least sMinVersion ("8" or "8.1"). Only the
  // first digit of a minor part counts; an untested or unreadable version is not.
  bool isPHPVersionAtLeast(const QString& sMinVersion) const;
  // The scroll-down button that takes the visitor to the paragraph of that uid.
  QString GetGoDownButtonHtml(const QString& uid) const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
