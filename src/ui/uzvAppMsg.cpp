/*
 * Splits a text command from the design page into its parts and passes it on as a signal. Handle
 * is the entry: it parses the text with ParseAppMsg, tests the address of open_url, and uses
 * AppMsgElementRef to find out whether the command refers to an element, which must then resolve.
 * A command that fails one of these checks is logged and not emitted.
 */
#include "uzvAppMsg.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvSite.h"

QStringList TZvAppMsg::Args() const {
  static const QRegularExpression sep(QStringLiteral("[,.]"));
  // Commas and dots separate alike: "3,4.5" gives "3", "4" and "5". An empty Argument gives one
  // empty string, not an empty list.
  return Argument.split(sep);
}

TZvAppMsg ParseAppMsg(const QString& text) {
  TZvAppMsg msg;
  msg.Text = text;
  QString s = text.trimmed();
  if (s.isEmpty()) return msg;
  const QString ck = QStringLiteral("ckeditorcmd:");
  if (s.startsWith(ck)) {
    // Only the first = splits this form; colons and parentheses stay in the name or value.
    msg.Immediate = true;
    s = s.mid(ck.size());
    const qsizetype eq = s.indexOf(u'=');
    msg.Name = eq < 0 ? s : s.left(eq);
    if (eq >= 0) msg.Value = s.mid(eq + 1);
    return msg;
  }
  qsizetype i = 0;
  while (i < s.size() && s[i] != u':' && s[i] != u'=' && s[i] != u'(') ++i;
  msg.Name = s.left(i);
  if (i == s.size()) return msg;
  if (s[i] == u'=') {
    msg.Value = s.mid(i + 1);
  } else if (s[i] == u':') {
    msg.Argument = s.mid(i + 1);
  } else {
    msg.Call = true;
    const qsizetype close = s.indexOf(u')', i + 1);
    // An unclosed call takes the whole rest as its argument and has no payload.
    if (close < 0) {
      msg.Argument = s.mid(i + 1);
      return msg;
    }
    msg.Argument = s.mid(i + 1, close - i - 1);
    if (close + 1 < s.size()) {
      if (s[close + 1] == u':') {
        // The payload as sent: the trimmed text s starts after the spaces before the name.
        qsizetype lead = 0;
        while (text[lead].isSpace()) ++lead;
        // For "  f(a):b " lead is 2 and close is 3, so the payload starts at 7 and is "b ", with
        // its trailing space kept.
        msg.Payload = text.mid(lead + close + 2);
        msg.HasPayload = true;
      } else if (s[close + 1] == u'=')
        msg.Value = s.mid(close + 2);
    }
  }
  return msg;
}

bool AppMsgElementRef(const TZvAppMsg& msg, QString& ref) {
  ref.clear();
  if (msg.Immediate) return false;
  static const QStringList byArgument = {
      QStringLiteral("select_brick"), QStringLiteral("focus_brick"), QStringLiteral("edit_pct"),
      QStringLiteral("edit_kfg"),     QStringLiteral("edit_vcard"),  QStringLiteral("edit_rating"),
      QStringLiteral("edit_timeline"), QStringLiteral("edit_pbx"),   QStringLiteral("edit_tab_title")};
  static const QStringList byCall = {QStringLiteral("brick_add"),         QStringLiteral("brick_duplicate"),
                                     QStringLiteral("brick_move_before"), QStringLiteral("brick_move_after"),
                                     QStringLiteral("brick_del"),         QStringLiteral("brick_ai"),
                                     QStringLiteral("brick_width"),       QStringLiteral("brick_offset"),
                                     QStringLiteral("contenteditable_change")};
  // Name and form must both match: brick_del counts only as a call, edit_pct only without
  // parentheses.
  if (!(msg.Call && byCall.contains(msg.Name)) && !(!msg.Call && byArgument.contains(msg.Name))) return false;
  // "12,3" gives "12"; an empty argument still returns true with an empty ref, which Handle
  // refuses.
  ref = msg.Argument.section(u',', 0, 0).trimmed();
  return true;
}

TZvDesignCommands::TZvDesignCommands(QObject* parent) : QObject(parent) {
  ResolveRef = [](const QString& ref) -> TXMLTag* {
    // Asked for at each lookup, so a change of the current site takes effect at once.
    TZvSite* site = AppServices().CurrentSite();
    return site ? ResolveBrickRef(*site, ref) : nullptr;
  };
}

bool TZvDesignCommands::Handle(const QString& text) {
  const TZvAppMsg msg = ParseAppMsg(text);
  if (msg.IsEmpty()) return false;
  if (msg.Name == QLatin1String("open_url")) {
    const QUrl url(msg.Value.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
      AppServices().Log(QStringLiteral("Design page asked to open a non-web address: ") + msg.Value.left(200));
      return false;
    }
  }
  QString ref;
  if (AppMsgElementRef(msg, ref)) {
    if (ref.isEmpty() || !ResolveRef || !ResolveRef(ref)) {
      AppServices().Log(QStringLiteral("Design page command for an element that no longer exists: ") + text.left(200));
      return false;
    }
  }
  // True tells the caller that the message was emitted, not that a receiver carried it out.
  Q_EMIT Command(msg);
  return true;
}
