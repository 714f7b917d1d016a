// src/render/messages: the addresses of the message page.
//
// Addresses of the site's message page: one page shows every short message a generated
// file sends a visitor to (subscriptions, downloads, server error documents). The message
// travels in the address as "<message page>?<encoded message>$<check code>":
//   encoded message  the UTF-8 bytes of the message HTML in standard Base64 with padding,
//                    written backwards (so the padding comes first);
//   check code       the lower-case hexadecimal HMAC-SHA256 of "x" followed by the encoded
//                    message, keyed with the site's service key (TZvSiteKeys).
// The page posts both parts to "_iserv/common/decode.php", which checks the code with
// hash_hmac and hash_equals and answers the encoded message the right way round; the page
// decodes it as UTF-8 and shows it. A message the site did not make is never shown.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The address of a message given as HTML.
QString MakeMsgPageURL(TZvSite& site, const QString& messageHtml);
// The address of a message block: headings, a paragraph and the optional link (its address
// and classes as they are, the texts escaped). A value counts when it is not empty, so a
// single blank gives an empty-looking heading.
QString MakeMsgPageURL(TZvSite& site, const QString& pageTitle, const QString& paraTitle,
                       const QString& paraText, bool centre);
QString MakeMsgPageURL(TZvSite& site, const QString& pageTitle, const QString& paraTitle,
                       const QString& paraText, const QString& linkTitle, const QString& linkUrl,
                       const QString& linkClass, const QString& iconClass, bool centre);

// The HTML of such a message block whose paragraph is given as HTML already (a text escaped
// by the caller, with its own markup put in after).
QString MsgPageBlockHtml(const QString& pageTitle, const QString& paraTitle, const QString& paraHtml,
                         const QString& linkTitle, const QString& linkUrl, const QString& linkClass,
                         const QString& iconClass, bool centre);

// The encoded message of an address (UTF-8, Base64, backwards).
QString EncodeMsgPageText(const QString& messageHtml);
