// The subscription pop-up of a site with a mailing list: a dialog with a title, a message, an
// optional picture, the e-mail field, the subscribe button and the privacy agreement, opened
// after a delay or on scrolling and not shown again for a while once closed or used.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The dialog's markup (empty when the site does not use the pop-up); appends the page
// functions openSubscribePopup and closeSubscribePopup to the page code and the trigger to
// the document-ready code. Texts are escaped for where they stand; a Quiply address that is
// not http(s) gives a form without action.
QString GenerateSubscribePopupScript(TZvSite& site);
