// The source edits of the HTML5 audio and video editors: what a source edit shows, the check
// and storing of a typed source (a file enters the site's media library, a web address is
// kept as typed), and the choice of a media file in the file dialog.
#pragma once

#include <QtCore/QString>

#include <functional>

class QDialog;
class QLineEdit;
class QWidget;
class TXMLTag;
class TZvSite;

namespace zvmedia {

// The source of the edit's format (its "HelpKeyword", ".mp4") of a media object (element
// "audio" or "video"): the stored media's file, else its web address.
QString SourceShown(TZvSite* site, TXMLTag* bv, const QString& element, const QLineEdit* edit);
// Stores the edit's source: every change marks the object edited; a refused text turns the
// edit red and stores nothing else (false then).
bool StoreSource(TZvSite* site, TXMLTag* bv, const QString& element, QLineEdit* edit);
// The media file chosen in the open-file dialog (run by run; caption is also its title) in
// the folder of the last document, which the choice then becomes; empty when cancelled or
// when the choice is no file.
QString ChooseMediaFile(QWidget* parent, const std::function<bool(QDialog&)>& run, const QString& caption,
                        const QString& patterns);

} // namespace zvmedia
