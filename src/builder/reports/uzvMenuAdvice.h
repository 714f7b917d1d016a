// Advice on the site's main menu before publication: too many buttons, or buttons with long
// texts, measured against two limits of the program settings file (section General).
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvMenuAdvice {
public:
  // MenuBtnMaxCount (default 9): advice when the menu has this many buttons or more.
  static int GetMenuBtnMaxCount();
  // MenuBtnTextMaxLen (default 22): a button text of this many characters or more is long;
  // a submenu label from 1.5 times this value, halves rounded up.
  static int GetMenuBtnTextMaxLen();
  // The advice in the HTML label's markup; empty when there is nothing to advise.
  static QString GetMenuOptimizations(TZvSite& site);

  // What the advice is computed from: the buttons the menu will show and whether one of
  // their texts is long.
  struct TCount {
    int Buttons = 0;
    bool LongText = false;
  };
  static TCount CountMenuButtons(TZvSite& site);
};

// The number of link key (section General of the maker's options file) for GetOnlineURL;
// 0 when the table has no such key.
int OnlineLinkNumber(const QString& key);
