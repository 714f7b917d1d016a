// Links edited by hand: the link description a caller hands to the link editor ("ZVLK-" and
// "ZVTI-" marker pairs, or for picture and slide links the stored anchor itself), the address
// forms of each kind of target, and the anchor element written back, as text-link markup
// (single-quoted, with the editing attributes of design pages) or picture-link markup.
#pragma once

#include <QtCore/QString>

#include <functional>

// Text links come from the page editor; picture links are stored on pictures and slides.
enum class TZvLinkMode { Text, Picture };

enum class TZvLinkKind { Topic, Web, Email, File, Phone, Sms, Script };

enum class TZvLinkVisibility { Always, PhoneOnly, HiddenOnPhone };

// The parts of a link, as the link editor shows and edits them.
struct TZvLinkValues {
  TZvLinkKind Kind = TZvLinkKind::Topic;
  // Web address, e-mail address, phone or SMS number, or script code, as the user reads them.
  QString Address;
  QString SmsMessage;
  // A topic link: the topic's uid (empty: none chosen; "PFN_TOPIC_TOS" the terms page), its
  // bookmark and the parameters kept from the stored address (also those of a placeholder link).
  QString TopicUID;
  QString Bookmark;
  QString Params;
  // A link within the current page (its topic is the caller's current topic).
  bool CurrentPage = false;
  bool ScrollFlag = false;
  QString MediaID;
  // The button style of a text link ("btn btn-primary" ...) and the class words beside it that
  // no control knows; both are written back.
  QString ButtonStyle;
  QString OtherClasses;
  TZvLinkVisibility Visibility = TZvLinkVisibility::Always;
  // Opens its topic in the overlay window: no target, the parameter "zvtheme=no".
  bool Overlay = false;
  QString Target; // "", "_blank", "_top", "_parent"
  QString Text;   // the link text, double quotes as they are
  QString Title;
  QString Rel;
  // The icon: a symbol (one character, or with its size digit), an icon-font class list, a
  // "MEDIA_UID_" reference or a bare media id; empty for none. Before or after the text.
  QString Icon;
  bool IconLeftAlign = true;
};

// The button styles of text links; "" the plain link.
const QStringList& LinkButtonStyles();

// Reads a link description. The placeholder address of links to topics still to be created
// is the maker's home page (see MakerSiteBase).
TZvLinkValues ReadLinkMarkers(const QString& spec, TZvLinkMode mode);

// What a link is written with besides its values.
struct TZvLinkWriteContext {
  QString CurrentTopicUID;   // the topic of a link within the current page
  int LastSymbolSize = 0;    // the size digit a one-character symbol gets (the icon picker's last)
  bool RightToLeft = false;  // the site's current language is written right to left
  bool AllowPictureIcons = true;
  // The source of the "lnk" identifier of text links; the first 8 characters are taken.
  std::function<QString()> NewId;
};

// The link as written: its markup and its parts.
struct TZvLinkMarkup {
  QString Href;
  QString Content;
  QString ClassList;
  QString Target;
  QString Title;
  QString Rel;
  QString Html;
};

TZvLinkMarkup WriteLink(const TZvLinkValues& link, TZvLinkMode mode, const TZvLinkWriteContext& context);

// The placeholder address: the maker's home page with its trailing "/".
QString PlaceholderLinkAddress();
