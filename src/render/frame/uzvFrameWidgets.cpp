/*
 * Builds the markup of the page frame's widgets from the site's settings and puts it into the
 * frame string, which the caller passes by reference. The fill functions swap placeholder comments
 * for finished HTML, and empty HTML makes a widget vanish. The cart, search and slider functions
 * also add to the page scripts held by the site, so they act on more than the frame. Links and
 * scripts depend on whether the pass is a design pass. Outside it, the share box of the site's own
 * theme and the small footer go through the pass cache, so their markup must not depend on the
 * page.
 */
#include "uzvFrameWidgets.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvFormTargets.h"
#include "uzvLangSelector.h"
#include "uzvPageBars.h"
#include "uzvPageContext.h"
#include "uzvPageFrame.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

// The placeholder in its list item when the frame holds that form, else the bare one.
void ReplaceWidget(QString& frame, const QString& name, const QString& by) {
  // The list-item form is tried first because the bare placeholder is also found inside it; the
  // other order would leave an empty list item behind when a widget is dropped. Replacement markup
  // that belongs in a list must bring its own list item, as the login button does.
  const QString bare = QStringLiteral("<!--") + name + QStringLiteral("-->");
  const QString listItem = QStringLiteral("<li>") + bare + QStringLiteral("</li>");
  if (!ReplaceFirst(frame, listItem, by)) ReplaceFirst(frame, bare, by);
}

QString Placeholder(const char* name) { return QStringLiteral("<!--%1-->").arg(QLatin1String(name)); }

TXMLTag* SiteRoot(TZvSite& site) { return site.XMLData()->FindTag(QStringLiteral("site"), true); }

// The same page of a pseudo-page code in the pass.
QString PseudoPage(TZvSite& site, int code) { return GetPageFN(site, TZvTopicRef::Pseudo(code), TZvItemRef::None()); }

// Both icons are complete inline SVG elements, inserted unescaped between tags.
const char kCloseIcon[] =
    "<svg width=\"32\" height=\"32\" viewBox=\"0 0 24 24\" fill=\"white\" fill-rule=\"evenodd\" clip-rule=\"evenodd\">"
    "<path d=\"M12 0c6.623 0 12 5.377 12 12s-5.377 12-12 12-12-5.377-12-12 5.377-12 12-12zm0 1c6.071 0 11 4.929 11 "
    "11s-4.929 11-11 11-11-4.929-11-11 4.929-11 11-11zm0 10.293l5.293-5.293.707.707-5.293 5.293 5.293 5.293-.707"
    ".707-5.293-5.293-5.293 5.293-.707-.707 5.293-5.293-5.293-5.293.707-.707 5.293 5.293z\"/></svg>";
const char kSearchIcon[] =
    "<svg width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" fill-rule=\"evenodd\" clip-rule=\"evenodd\">"
    "<path d=\"M15.853 16.56c-1.683 1.517-3.911 2.44-6.353 2.44-5.243 0-9.5-4.257-9.5-9.5s4.257-9.5 9.5-9.5 9.5 "
    "4.257 9.5 9.5c0 2.442-.923 4.67-2.44 6.353l7.44 7.44-.707.707-7.44-7.44zm-6.353-15.56c4.691 0 8.5 3.809 8.5 "
    "8.5s-3.809 8.5-8.5 8.5-8.5-3.809-8.5-8.5 3.809-8.5 8.5-8.5z\"/></svg>";

} // namespace

QString ProtectedMailPrefix() {
  // Kept scrambled, as the merge step's decoder expects it.
  return QStringLiteral("znvygb?");
}

// Only the account is rotated; the prefix is put in front as it stands. Rotation leaves "@" alone,
// so it can still be found afterwards: the account ab@cd gives no#pq after the prefix.
QString ProtectedMailHref(const QString& account) {
  QString rotated = Rot13(account);
  ReplaceFirst(rotated, QStringLiteral("@"), QStringLiteral("#"));
  return ProtectedMailPrefix() + rotated;
}

// The defaults apply when the site has stored no value: the logo stays visible on phones while the
// slogan is hidden there. The logo links to the home page of the current pass, with the index file
// name taken off the address.
void FillFrameLogo(TZvPageContext& ctx, QString& frame) {
  TZvSite& site = ctx.Site;
  TXMLTag* root = SiteRoot(site);
  const QString path = QStringLiteral("themedata.logo.");
  const QString lt = site.ReadLocString(root, path + QStringLiteral("lefttext"), QStringLiteral("Web"));
  const QString rt = site.ReadLocString(root, path + QStringLiteral("righttext"), QStringLiteral("Site"));
  const QString slogan = site.ReadLocString(root, path + QStringLiteral("slogan"), QStringLiteral("Powered by Zarvo"));
  const bool hideLogo = root->ReadBool(path + QStringLiteral("hidelogoonphones"), false);
  const bool hideSlogan = root->ReadBool(path + QStringLiteral("hidesloganonphones"), true);
  const QString home = RemoveIndexFilename(site, GetPageFN(site, TZvTopicRef::Home(), TZvItemRef::None()));
  ReplaceFirst(frame, Placeholder("logo"),
               TZvTheme::GetLogoHtml(lt, rt, slogan, hideLogo, hideSlogan, home, site.FML_IsRTL));
}

// The button needs both a login in use and a chosen icon. Otherwise the markup stays empty and the
// final replacement removes the placeholder together with its list item.
void FillFrameLoginButton(TZvPageContext& ctx, QString& frame) {
  TZvSite& site = ctx.Site;
  QString button;
  const QString icon = site.GetAccountsIcon();
  if (site.IsLoginUsed() && !icon.isEmpty()) {
    QString href;
    // A built page links to the accounts page. While content is being edited the link explains in
    // an alert that the feature needs a published site, and in other design passes it leads
    // nowhere.
    if (!site.FGP_Design) href = PseudoPage(site, ZvPfnAccounts);
    else if (ContentEditingActive())
      href = QStringLiteral("javascript:alert('") +
             EscapeJSString(ZvTr("This feature is not available in preview mode. You need to publish your website in "
                                 "order to use it."),
                            QStringLiteral("<br>")) +
             QStringLiteral("')");
    else href = QStringLiteral("#");
    // The title goes into a double-quoted attribute, which a straight quote in the site's text
    // would end early, so such quotes become typographic ones.
    QString title = site._LC(QStringLiteral("Customer account button"));
    title.replace(u'"', QChar(0x201D));
    button = QStringLiteral("<li><a id=\"button-login\" href=\"") + href + QStringLiteral("\" title=\"") + title +
             QStringLiteral("\"><i class=\"fa ") + icon + QStringLiteral(" fa-2x\"></i></a></li>");
  }
  ReplaceWidget(frame, QStringLiteral("button-login"), button);
}

// Unlike the login button, the cart link is put in place of the bare placeholder, so a list item
// around it stays. Without a cart the function returns early and no cart script reaches the page.
void FillFrameCartButton(TZvPageContext& ctx, QString& frame) {
  TZvSite& site = ctx.Site;
  // The checkout page keeps its cart button even when the site otherwise counts as not using a
  // cart.
  if (!IsPfn(ctx.Topic, ZvPfnCheckout) && !site.IsCartUsed()) {
    ReplaceWidget(frame, QStringLiteral("button-cart"), QString());
    return;
  }
  const QString checkout = PseudoPage(site, ZvPfnCheckout);
  if (IsEditingDesignPass(site)) {
    ReplaceFirst(frame, Placeholder("button-cart"),
                 QStringLiteral("<a style=\"position:relative\" id=\"button-cart\" data-container=\"body\" href=\"") +
                     checkout + QStringLiteral("\" title=\"") + ZvTr("Shopping cart & e-Commerce settings") +
                     QStringLiteral("\">") + GetDesignToolbar(site, QStringLiteral("shopcart"), QString(), nullptr) +
                     QStringLiteral("<span id=\"sc_pcount\"><!----></span></a>"));
  } else {
    // In single-product mode the link is hidden but still present, so the counter element that
    // ucc() writes to exists in either case.
    ReplaceFirst(frame, Placeholder("button-cart"),
                 QStringLiteral("<a id=\"button-cart\"") +
                     (site.GetSingleProductCartMode() ? QStringLiteral(" style=\"display:none\"") : QString()) +
                     QStringLiteral(" data-container=\"body\" href=\"") + checkout + QStringLiteral("\" title=\"") +
                     site._LC(QStringLiteral("Shopping Cart")) + QStringLiteral("\"><span id=\"sc_pcount\"></span></a>"));
  }
  // The same uid starts both session storage keys, "-cart" for the counter and "-popover" for the
  // hover text.
  const QString uid = GetSC_UID(site);
  // ucc() adds up quantities in the stored cart text: from each ")" it walks back to the nearest
  // "=" and parses the number between them. A text such as (a=2)(b=3) gives 5, and a missing or
  // empty cart gives 0.
  site.FGP_DocCodeJs() +=
      QStringLiteral("function ucc(){var a=sessionStorage.getItem(\"") + uid +
      QStringLiteral("-cart\")||\"\";if(!a||a==\"\")b=0;else{var b=0;var c=0;do{c=a.indexOf(\")\",c);if(c>0){e=c-1;"
                     "while(e>=0&&a[e]!=\"=\")e--;b+=parseInt(a.substring(e+1,c));c++}}while(c>0)}"
                     "$(\"#sc_pcount\").text(b)}");
  site.FGP_DocReadyJs() += QStringLiteral("ucc();");
  // The hover box shows the stored popover text, or the site's empty-cart message when nothing is
  // stored. That message sits inside a double-quoted script string, hence the escaping.
  if (!site.FGP_Design)
    site.FGP_DocReadyJs() +=
        QStringLiteral("$(\"#button-cart\").popover({placement:\"bottom\",html:true,content:function(){"
                       "return sessionStorage.getItem(\"") +
        uid + QStringLiteral("-popover\")||\"<small>") +
        EscapeJSString(site._LC(QStringLiteral("Empty shopcart message")), QStringLiteral("<br>")) +
        QStringLiteral("</small>\"},trigger:\"hover\"});");
}

void RemoveFrameToolbarMarkers(QString& frame) {
  // Of each of the three toolbars, the first left marker goes, else the first right one: the
  // markers are found in one pass over the frame.
  static const QString prefix = QStringLiteral("<!--toolbar");
  // The prefix takes 11 characters, so the toolbar digit is at index 11, the underscore at 12, the
  // side letter at 13 and the closing "-->" at 14 to 16.
  constexpr qsizetype kLength = 17;  // "<!--toolbarN_l-->"
  // The first index is the toolbar digit minus 1, the second is 0 for left and 1 for right; -1
  // means not found yet.
  qsizetype first[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  for (qsizetype at = frame.indexOf(prefix); at >= 0; at = frame.indexOf(prefix, at + 1)) {
    // Near the end of the frame the view comes out shorter than a marker, so its size is tested
    // before any character is read by index.
    const QStringView marker = QStringView(frame).mid(at, kLength);
    if (marker.size() < kLength || !marker.endsWith(QLatin1String("-->")) || marker[12] != u'_') continue;
    const int n = marker[11].unicode() - '1', side = marker[13] == u'l' ? 0 : marker[13] == u'r' ? 1 : -1;
    // A position already recorded is kept, so repeated markers do not replace the first one. A
    // digit outside 1 to 3 or another side letter is passed over.
    if (n < 0 || n > 2 || side < 0 || first[n][side] >= 0) continue;
    first[n][side] = at;
  }
  // At most one position per toolbar is collected: with both sides present the left marker goes
  // and the right one stays in the frame.
  std::vector<qsizetype> gone;
  for (const auto& sides : first)
    if (sides[0] >= 0 || sides[1] >= 0) gone.push_back(sides[0] >= 0 ? sides[0] : sides[1]);
  // Removal runs from the back so that the remaining positions stay valid. With markers at 40 and
  // 200, removing 40 first would shift the other to 183.
  std::sort(gone.begin(), gone.end(), std::greater<>());
  for (qsizetype at : gone) frame.remove(at, kLength);
}

// With type "none" the widget goes along with its list item and no search script is added. Type
// "basic" sends the query to one search page, and any other type to the second.
void FillFrameSearchBox(TZvPageContext& ctx, QString& frame) {
  TZvSite& site = ctx.Site;
  const QString type = site.GetSE_Type();
  if (type == QLatin1String("none")) {
    ReplaceWidget(frame, QStringLiteral("searchbox"), QString());
    return;
  }
  const QString action = PseudoPage(site, type == QLatin1String("basic") ? ZvPfnSearch : ZvPfnSearch2);
  const bool button = site.GetUseSEButton();
  // With both button and box in use, the frame gets a link that opens a full overlay holding the
  // form. In every other combination the form stands directly in the frame.
  if (button && site.GetUseSEBox()) {
    const QString text = site._LC(QStringLiteral("Search engine button text"));
    // Both variants end with the ">" that closes the opening tag of the search icon element, so
    // the SVG can follow directly. The design variant shows an alert and submits nothing.
    const QString onclick =
        site.FGP_Design
            ? QStringLiteral("onclick=\"alert('") + ZvTr("The search feature does not work in design mode") +
                  QStringLiteral("');return false;\">")
            : QStringLiteral("onclick=\"this.closest('form').submit();return false;\">");
    ReplaceFirst(
        frame, Placeholder("searchbox"),
        QStringLiteral("<div style=\"position:relative;\"><form class=\"navbar-search\"><a id=\"searchbox\" title=\"") +
            text +
            QStringLiteral("\" class=\"navbar-search\" href=\"javascript:$('#modal-search').css('visibility', "
                           "'visible')\"></a></form><div id=\"modal-search\" class=\"overmode\">"
                           "<i id=\"close-btn\" onclick=\"$('#modal-search').css('visibility', 'hidden'); return false;\">") +
            QLatin1String(kCloseIcon) +
            QStringLiteral("</i><form id=\"searchbox-overlay\" class=\"navbar-search\" data-todo style=\"display:flex\" "
                           "action=\"") +
            action +
            QStringLiteral("\"><input type=\"text\" name=\"req\" id=\"searchbox-req\" class=\"search-query\" "
                           "placeholder=\"") +
            text + QStringLiteral("\"><i class=\"dosearch\" ") + onclick + QLatin1String(kSearchIcon) +
            QStringLiteral("</i></form></div></div>"));
    // Key code 27 is Escape, which closes the overlay. The handler is assigned to
    // document.onkeydown, so it replaces one assigned there earlier.
    site.FGP_DocReadyJs() +=
        QStringLiteral("document.onkeydown = function(evt) { evt = evt || window.event; if (evt.keyCode == 27 && "
                       "$('#modal-search').is(':visible')) { $('#modal-search').css('visibility', 'hidden'); } };");
  } else {
    // The form in the frame takes its hint from the theme setting, with the button text only as
    // the default; the overlay uses the button text directly.
    const QString placeholder = site.ReadLocString(SiteRoot(site), QStringLiteral("themedata.searchbox.placeholder"),
                                                   site._LC(QStringLiteral("Search engine button text")));
    ReplaceFirst(frame, Placeholder("searchbox"),
                 QStringLiteral("<form id=\"searchbox\" class=\"navbar-search\" action=\"") + action +
                     QStringLiteral("\"><input type=\"text\" name=\"req\" id=\"searchbox-req\" class=\"search-query\" "
                                    "placeholder=\"") +
                     placeholder + QStringLiteral("\"></form>"));
  }
  // Selects the whole text of the field on a click, so that typing replaces the previous query.
  site.FGP_DocReadyJs() += QStringLiteral("$(\"#searchbox>input\").click(function(){$(this).select();});");
  // Left out while the theme is being edited, so a click on the box there does not submit it.
  if (button && !EditorFlags().ThemeEditingActive)
    site.FGP_DocReadyJs() += QStringLiteral(
        "$(\"#searchbox\").click(function(e){if(e.offsetX>e.target.width){}else $(\"#searchbox\").submit()});");
}

namespace {

// The share box of the page: the site's share links as the theme shows them.
QString ShareBoxHtml(TZvPageContext& ctx, IZvFrameTheme& theme) {
  TZvSite& site = ctx.Site;
  TXMLTag* root = SiteRoot(site);
  // The settings group is picked by network name. X is still stored under "twitter", and renaming
  // that key here would lose the stored settings.
  auto flag = [root](const char* net, bool def) {
    return root->ReadBool(QStringLiteral("themedata.sharebox.%1.enabled").arg(QLatin1String(net)), def);
  };
  auto account = [root](const char* net) {
    return root->ReadString(QStringLiteral("themedata.sharebox.%1.account").arg(QLatin1String(net)), QString());
  };
  TZvShareLinks links;
  // The second argument decides what a site without stored settings shows: mail, Facebook and X
  // are on, the other four networks off. The addresses below are filled in whether or not their
  // flag is set.
  links.Mail = flag("email", true);
  links.Facebook = flag("facebook", true);
  links.X = flag("twitter", true);
  links.LinkedIn = flag("linkedin", false);
  links.Pinterest = flag("pinterest", false);
  links.YouTube = flag("youtube", false);
  links.Instagram = flag("instagram", false);
  links.RSS = site.GetUseRSS();
  // The protection follows the site open in the program.
  const TZvSite* current = AppServices().CurrentSite();
  // When no site is open, the setting of the site being rendered decides instead.
  const bool encrypt = current ? current->GetEncryptEmails() : site.GetEncryptEmails();
  links.MailUrl = encrypt ? ProtectedMailHref(account("email")) : QStringLiteral("mailto:") + account("email");
  // Facebook and X addresses are derived by a helper, whereas LinkedIn, Pinterest, YouTube and
  // Instagram use the stored account text unchanged as the link.
  links.FacebookUrl = GetShareAccountURL(site, QStringLiteral("facebook"));
  links.XUrl = GetShareAccountURL(site, QStringLiteral("twitter"));
  // The language extension is part of the name, so the feed link follows the language of the pass.
  links.RSSUrl = QStringLiteral("rss") + site.FML_LangISO639Ext + QStringLiteral(".xml");
  links.LinkedInUrl = account("linkedin");
  links.PinterestUrl = account("pinterest");
  links.YouTubeUrl = account("youtube");
  links.InstagramUrl = account("instagram");
  return theme.GetSharedLinksHtml(site.FGP_mode, links);
}

} // namespace

void FillFrameShareBox(TZvPageContext& ctx, IZvFrameTheme& theme, QString& frame) {
  TZvSite& site = ctx.Site;
  // Outside the design pass the share box is the same on every page of a pass made from the
  // site's own theme (it reads site settings only): made, with its pictures, at the first.
  if (!site.FGP_Design && theme.IsSiteTheme()) {
    // A different theme must not come this way: the cache key does not name the theme, so its box
    // and the site theme's box would be mixed up. Anything page-dependent added to the box would
    // likewise be repeated from the first page.
    ReplaceFirst(frame, Placeholder("sharebox"),
                 ctx.PassCache().Shared(QStringLiteral("sharebox"), [&] { return ShareBoxHtml(ctx, theme); }));
    return;
  }
  ReplaceFirst(frame, Placeholder("sharebox"), ShareBoxHtml(ctx, theme));
}

// With several languages the selector goes inside the list item of the skeleton. With one language
// the whole item is removed first, and the last step then clears a placeholder that stood without
// one.
void FillFrameLangSelector(TZvPageContext& ctx, QString& frame) {
  QString selector;
  if (ctx.Site.GetSiteIsMultilingual()) selector = BuildLangSelector(ctx, GetUILangCode());
  else ReplaceFirst(frame, QStringLiteral("<li><!--langselect--></li>"), QString());
  ReplaceFirst(frame, Placeholder("langselect"), selector);
}

void FillFrameSlider(TZvPageContext& ctx, IZvFrameTheme& theme, QString& frame) {
  TZvSite& site = ctx.Site;
  TZvTopic* topic = ctx.PageTopic();
  const bool pseudo = ctx.Topic.IsPseudo();
  // Stays null unless the page shows an item; the main-topic test below takes it along with the
  // topic.
  const TXMLTag* item = ctx.Item.IsItem() ? ctx.Item.item : nullptr;
  // A page without a topic reference counts as home. PageTopic() may give null, so it is tested
  // before the main-topic check and again before each UID is read.
  const bool home = ctx.Topic.IsNone() || (topic && site.IsMainTopic(topic, item, QString()));
  TZvTopic* mainTopic = site.GetMainTopic();
  QString script;
  // The call also fills the script variable, so it has to come before the script is added to the
  // page.
  const QString html = theme.GetPageCarouselHtml(site.FGP_mode, script, topic ? topic->GetTopicUID() : QString(), home,
                                                 pseudo, mainTopic ? mainTopic->GetTopicUID() : QString());
  ReplaceFirst(frame, Placeholder("slider"), html);
  // Prepending makes the slider start before the ready scripts gathered so far, even though other
  // widgets may have added theirs earlier.
  site.FGP_DocReadyJs().prepend(script);
}

// The footers come through hooks that RegisterFooters sets; a hook that is not set gives an empty
// footer, and the placeholder still disappears.
void FillFrameFooters(TZvPageContext& ctx, QString& frame) {
  TZvSite& site = ctx.Site;
  const TZvFrameHooks& hooks = FrameHooks();
  // The fat footer is made anew for each page and its hook receives the page's topic, so it does
  // not go through the pass cache.
  ReplaceFirst(frame, Placeholder("footerfat"), hooks.GetFatFooterHtml ? hooks.GetFatFooterHtml(site, ctx.Topic) : QString());
  // Outside the design pass the small footer is the same on every page of a language.
  const auto smallFooter = [&] { return hooks.GetSmallFooterHtml ? hooks.GetSmallFooterHtml(site, site.FGP_mode) : QString(); };
  // A design pass builds the small footer each time, since its markup can carry editing attributes
  // and toolbars.
  if (site.FGP_Design) {
    ReplaceFirst(frame, Placeholder("footersmall"), smallFooter());
    return;
  }
  // The cache key must differ from the share box's, as both use the same pass cache. The small
  // footer's hook gets no topic, which fits sharing one result between pages.
  ReplaceFirst(frame, Placeholder("footersmall"), ctx.PassCache().Shared(QStringLiteral("footersmall"), smallFooter));
}
