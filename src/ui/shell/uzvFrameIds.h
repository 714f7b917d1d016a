// The main window's work frames by the number each is registered and reached with
// (GotoFrame, FramePtrFromFrameID, FFrameID), and the tags that pick a page of a frame when it
// is shown. Plain enumerations: each passes where a frame or tag number is asked. Only the
// files that name a frame or a tag include this header.
#pragma once

// The work frames.
enum TZvFrameId : int {
  zfSites = 10,      // the site list (TZvMainFrameStart)
  zfStart = 20,      // the site's properties (TZvMainFrameSiteProps)
  zfShop = 30,       // TZvMainFrameBiz
  zfTopics = 40,     // TZvMainFrameTopics
  zfSettings = 45,   // TZvMainFrameSettings
  zfPublish = 50,    // TZvMainFrameEnd
  zfBackOffice = 55, // TZvMainFrameBackOffice
};

// The tags of the topics frame: the content editor; the theme page last chosen; the expert
// theme page on one of the frame's theme elements (-1 to -25); the new-topic page (2 to 59)
// or the site's introduction page (53); the topic of entry n of the topic list (59 + n).
enum TZvTopicsTag : int {
  ztContent = 0,
  ztTheme = 1,
  ztFirstNewTopic = 2,
  ztNewTopicWizard = 5,
  ztNewTopic = 8,
  ztIntroPage = 53,
  ztLastNewTopic = 59,
  ztFirstTopic = 60,
  // Theme elements.
  ztThemeSlider = -14,
  ztThemeFatFooter = -17,
  ztThemeSmallFooter = -18,
  ztThemeSharebox = -20,
};

// Tags of the shop frame's pages.
enum TZvShopTag : int {
  zbProducts = 3,
  zbOrderForm = 4,
  zbRelatedProducts = 13,
};

// Tags of the settings frame's pages.
enum TZvSettingsTag : int {
  zsLanguages = 4,
  zsSitemapRss = 7,
  zsSecurityHtml = 9,
  zsNavigation = 12,
};

// Tags of the site list: a new site at once, or the list with its way back.
enum TZvSitesTag : int {
  zlNewSite = 1,
  zlBack = 99,
};

// Tags of the site's properties frame.
enum TZvStartTag : int {
  zpBackup = 2,
  zpGeneral = 3,
  zpNewSite = 4,
  zpRestore = 6,
  zpGit = 7,
};

// Tags of the publish frame.
enum TZvPublishTag : int {
  zuPublish = 2,
  zuNotify = 3,
  zuOptimizationTools = 4,
};
