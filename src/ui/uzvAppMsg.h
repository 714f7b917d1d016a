// The commands design pages send through appmsg, as the host reads them: one text split by
// its form (name alone, name ":" argument, name "=" value, name "(" arguments ")" with an
// optional "=" value or ":" payload, and "ckeditorcmd:" name "=" value), and the checks the
// host makes before anything acts on one: an "open_url=" names only an http or https
// address, and a command whose paragraph or element reference names nothing of the open
// site (a reference from before the last reload) is dropped.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class TXMLTag;

struct TZvAppMsg {
  // The command as the page sent it.
  QString Text;
  // The command's name ("select_brick", "open_url", "contenteditable_change"); for
  // "ckeditorcmd:" commands the name after it ("followlink").
  QString Name;
  // The text after ":" of the name ":" argument form, or between the parentheses.
  QString Argument;
  // The text after "=".
  QString Value;
  // The text after "):" as sent (may hold any character, spaces at its end too); HasPayload
  // tells an empty payload from none.
  QString Payload;
  bool HasPayload = false;
  // A "ckeditorcmd:" command, acted on at once by the host.
  bool Immediate = false;
  // The parenthesis form.
  bool Call = false;

  // The argument split at "," and ".".
  QStringList Args() const;
  bool IsEmpty() const { return Name.isEmpty(); }
};

TZvAppMsg ParseAppMsg(const QString& text);

// Whether the command carries a paragraph or element reference that must name an element
// of the open site, and that reference.
bool AppMsgElementRef(const TZvAppMsg& msg, QString& ref);

// Checks the commands of the design preview and passes on those the host may act on.
class TZvDesignCommands : public QObject {
  Q_OBJECT
public:
  explicit TZvDesignCommands(QObject* parent = nullptr);

  // Finds the element of a reference; by default in the current site of AppServices().
  std::function<TXMLTag*(const QString& ref)> ResolveRef;

  // Takes one command text; false when it was dropped.
  bool Handle(const QString& text);

Q_SIGNALS:
  // A command the editor may act on (after its checks).
  void Command(const TZvAppMsg& msg);
};
