/*
 * Reads the external-link list into rows and asks links one by one on a worker thread, turning
 * each answer into a verdict. The worker and the object share a TRun, and the worker reaches the
 * object only through calls queued to the object's thread, which therefore needs a running event
 * loop for the signals to arrive. Stopping is a flag the worker reads between two links.
 */
#include "uzvDeadLinkCheck.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <algorithm>
#include <atomic>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvExternalLinks.h"

QList<TZvExternalLinkRow> ParseExternalLinkRows(const QString& text) {
  QList<TZvExternalLinkRow> rows;
  const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
  for (const QString& line : lines) {
    // The walk writes the fields as they are, without quoting: a quote in a link's text is
    // part of it.
    const QStringList fields = line.split(ZvExternalLinkSep);
    TZvExternalLinkRow row;
    // value() gives an empty string for a missing field, so a line with the address alone still
    // makes a row.
    row.Url = fields.value(0).trimmed();
    if (row.Url.isEmpty()) continue;
    const QString topic = fields.value(1).trimmed();
    // A separator inside the link's text has split it; joining the fields from the third on
    // restores it.
    row.Text = fields.mid(2).join(ZvExternalLinkSep).trimmed();
    // Only the first "=" divides: "12=a=b" gives the uid "12" and the location "a=b".
    const qsizetype eq = topic.indexOf(u'=');
    if (eq >= 0) {
      row.TopicUid = topic.left(eq);
      row.Location = topic.mid(eq + 1);
    } else {
      row.Location = topic;
    }
    rows << row;
  }
  return rows;
}

QString ExternalLinkLanguage(const QString& location) {
  // "Home [de]" leaves " [de]", with the bracket pair at 0 and 4, and gives "de". A longer code
  // such as " [pt-br]" does not fit into the five characters and gives an empty result.
  const QString tail = location.right(5);
  const qsizetype open = tail.indexOf(QLatin1String(" ["));
  const qsizetype close = tail.indexOf(u']', open + 2);
  if (open < 0 || close < 0) return QString();
  return tail.mid(open + 2, close - open - 2);
}

TZvLinkDomains TZvLinkDomains::FromSettings() {
  TZvLinkDomains d;
  // Lower case is needed because the domain is searched for in the lower-cased link. An empty
  // setting switches the domain's rule off.
  d.Twitter = SettingsIni()
                  .ReadString(QStringLiteral("Services"), QStringLiteral("TwitterDomain"), QStringLiteral("twitter.com"))
                  .trimmed()
                  .toLower();
  d.Facebook = SettingsIni()
                   .ReadString(QStringLiteral("Services"), QStringLiteral("FacebookDomain"), QStringLiteral("facebook.com"))
                   .trimmed()
                   .toLower();
  return d;
}

namespace {

bool IsTwitterLink(const QString& lower, const QString& domain) {
  // An empty domain must not get this far: "://" alone would match any full address.
  return !domain.isEmpty() &&
         (lower.contains(QStringLiteral("://") + domain) || lower.contains(QStringLiteral("://www.") + domain));
}

bool IsFacebookLink(const QString& lower, const QString& domain) {
  return !domain.isEmpty() &&
         (lower.contains(QStringLiteral("://") + domain) || lower.contains(u'.' + domain + u'/'));
}

} // namespace

TZvLinkVerdict ClassifyLink(const QString& url, const TDVHttpLinkStatus& answer, const TZvLinkDomains& domains) {
  const QString lower = url.toLower();
  TZvLinkVerdict v;
  // Tested first, so that a link that was not asked cannot become dead or get the Facebook text
  // below.
  if (answer.status <= 0 && answer.failure == TDVLinkFailure::PrivateAddress) {
    v.Text = ZvTr("Not checked: the address leads to this computer or a local network");
    v.State = TZvLinkState::NotVerified;
    return v;
  }
  // The number the final choice goes by, not always the one received: 0 ends as uncertain, 999 as
  // dead.
  int status;
  if (answer.status > 0) {
    // "HTTP/1.1 404 Not Found" reads "404 Not Found".
    QString line = answer.statusLine.trimmed();
    const qsizetype space = line.indexOf(u' ');
    v.Text = space < 0 ? QString::number(answer.status) : line.mid(space + 1).trimmed();
    status = answer.status;
  } else {
    v.Text = answer.error;
    if (answer.failure == TDVLinkFailure::Tls || answer.failure == TDVLinkFailure::Reset ||
        IsTwitterLink(lower, domains.Twitter)) {
      status = 0; // uncertain
    } else {
      status = 999;
      // Not set in the branch above, so a Twitter link whose host is not found does not count
      // towards the early stop.
      v.HostNotFound = answer.failure == TDVLinkFailure::HostNotFound;
    }
  }
  // Applies to failures as well and replaces their text, but leaves HostNotFound as set above.
  if (IsFacebookLink(lower, domains.Facebook) && answer.status != 200) {
    // Facebook answers other than 200 mostly ask for a login.
    status = 303;
    v.Text = QStringLiteral("303 No login");
  }
  // 200 must be tested before the range that contains it. So 204 and 301 are uncertain, 404 and
  // 500 dead.
  if (status == 200) v.State = TZvLinkState::Working;
  else if (status < 310 || status == 403) v.State = TZvLinkState::Uncertain;
  else v.State = TZvLinkState::Dead;
  return v;
}

// Held by a shared pointer on both sides, so the worker's data outlives a replaced FRun. Urls and
// Options are set before the thread starts and only read afterwards; the flags are atomic because
// they are shared.
struct TZvDeadLinkCheck::TRun {
  QStringList Urls;
  TZvDeadLinkCheckOptions Options;
  std::atomic<bool> Stop{false};
  QPointer<QThread> Thread;
  std::atomic<bool> Running{false};
};

TZvDeadLinkCheck::TZvDeadLinkCheck(QObject* parent) : QObject(parent) {
  qRegisterMetaType<TZvLinkVerdict>("TZvLinkVerdict");
}

TZvDeadLinkCheck::~TZvDeadLinkCheck() {
  if (!FRun) return;
  FRun->Stop = true;
  // Blocks until the current request has ended. Finished is not emitted for a check ended this
  // way.
  if (FRun->Thread) FRun->Thread->wait();
}

bool TZvDeadLinkCheck::IsRunning() const { return FRun && FRun->Running; }

void TZvDeadLinkCheck::Stop() {
  if (FRun) FRun->Stop = true;
}

void TZvDeadLinkCheck::Start(const QStringList& urls, const TZvDeadLinkCheckOptions& options) {
  // A call during a check is ignored, not kept for later.
  if (IsRunning()) return;
  auto run = std::make_shared<TRun>();
  run->Urls = urls;
  run->Options = options;
  run->Running = true;
  FRun = run;
  QPointer<TZvDeadLinkCheck> self(this);
  // The results travel to this object's thread; once it is gone they are dropped.
  const auto post = [self](std::function<void(TZvDeadLinkCheck*)> f) {
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, f] {
          if (self) f(self.data());
        },
        Qt::QueuedConnection);
  };
  QThread* thread = QThread::create([run, post] {
    int dead = 0, notFound = 0;
    bool stoppedEarly = false;
    const TZvDeadLinkCheckOptions& o = run->Options;
    const bool publicOnly = !IsPrivateNetworkHost(WebAddressHost(o.SiteAddress));
    for (int i = 0; i < run->Urls.size() && !run->Stop; ++i) {
      const QString& url = run->Urls.at(i);
      TDVHttpLinkStatus answer;
      if (publicOnly && IsPrivateNetworkHost(WebAddressHost(url), false)) {
        // Written as a local address: not asked at all. A name that leads there is stopped
        // by the request itself.
        answer.failure = TDVLinkFailure::PrivateAddress;
        answer.error = PrivateAddressRefusedText();
      } else {
        // Probe is called on the worker thread, so it must not touch objects that belong to the
        // owner's thread.
        answer =
            o.Probe ? o.Probe(url) : HttpGetLinkStatus(url, o.ConnectTimeoutMs, o.AnswerTimeoutMs, 4096, publicOnly);
      }
      const TZvLinkVerdict v = ClassifyLink(url, answer, o.Domains);
      if (v.State == TZvLinkState::Dead) ++dead;
      if (v.HostNotFound) ++notFound;
      post([i, v](TZvDeadLinkCheck* c) { Q_EMIT c->RowChecked(i, v); });
      // Can be true only right after the third link, whose row has already been reported. Later
      // hosts not found do not stop the check, nor does a list of two.
      if (i == 2 && notFound == 3) {
        stoppedEarly = true;
        break;
      }
    }
    // The check runs until its end is told on the owner's thread: a caller that sees it
    // stopped has seen Finished, and a new check cannot start before the old one's end arrives.
    post([run, dead, stoppedEarly](TZvDeadLinkCheck* c) {
      // Cleared before the signal, so a slot of Finished can start the next check at once.
      run->Running = false;
      Q_EMIT c->Finished(dead, stoppedEarly);
    });
  });
  run->Thread = thread;
  // The thread has no parent and deletes itself when done; connected before the start so that a
  // very short run cannot finish unnoticed.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}
