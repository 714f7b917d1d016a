// The forms of the site's services that a paragraph can carry: a poll of the poll service
// and the subscription form of the mailing list.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;
class TXMLTag;

// The used poll of the site with this id as a form of radio buttons with a vote button and
// an optional results button; empty for an unknown or unused poll, one with fewer than two
// choices, or an id that is no identifier. In the publish pass the page's ready script gets
// the poll's start-up code; in the other passes the buttons only tell that polls work on the
// published site.
QString GeneratePoll(TZvSite& site, const QString& pollUid);

// The subscription form of the site's mailing list (or of the Quiply service), vertical or
// horizontal from the site's settings; bHomePage asks for the horizontal arrangement when
// the layout is automatic.
QString IS_MailingListGenerateSubscribeForm(TZvTopic& topic, const QString& id, TXMLTag* brickVal, bool bHomePage);
