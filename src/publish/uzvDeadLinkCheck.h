// The dead-link check of the site optimizer without a window: the rows of the external-link
// list, the classification of one link's answer, and the check itself, which asks the links
// one after the other on a worker thread and reports each result to the thread that started
// it as it arrives.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include "sDVHttp.h"

// The state of a row, also the index of its picture.
enum class TZvLinkState { NotVerified = 0, Working = 1, Dead = 2, Uncertain = 3 };

// One line of the external-link list ("address²topic field²text").
struct TZvExternalLinkRow {
  QString Url;
  QString TopicUid; // the uid before "=" in the topic field; empty for a menu entry
  QString Location; // the topic field after its "=" (the whole field without one)
  QString Text;
};

// The rows of an external-link list text, in its order; lines without an address are left out.
QList<TZvExternalLinkRow> ParseExternalLinkRows(const QString& text);

// The language code that a location ends with (" [de]" within its last 5 characters); empty
// when none.
QString ExternalLinkLanguage(const QString& location);

// The outcome of one link: the row's state text, its state, and whether the host was not found.
struct TZvLinkVerdict {
  QString Text;
  TZvLinkState State = TZvLinkState::NotVerified;
  bool HostNotFound = false;
};

// The domains whose links get their own rules: a Twitter link that fails is uncertain, a
// Facebook link that is not answered 200 asks for a login ("303 No login"). From the settings
// `[Services]` `TwitterDomain` and `FacebookDomain`.
struct TZvLinkDomains {
  QString Twitter;
  QString Facebook;
  static TZvLinkDomains FromSettings();
};

// The verdict on a link from its answer or failure. A failure never reads as working: a host
// that was not found and a time-out or other failure are dead, a broken connection and a
// failed secure connection uncertain; 200 works, 403 and statuses below 310 are uncertain,
// anything else is dead. A link that was not asked because it leads to this computer or a
// local network stays not verified, and its text says why.
TZvLinkVerdict ClassifyLink(const QString& url, const TDVHttpLinkStatus& answer, const TZvLinkDomains& domains);

struct TZvDeadLinkCheckOptions {
  int ConnectTimeoutMs = 10000;
  int AnswerTimeoutMs = 10000;
  TZvLinkDomains Domains = TZvLinkDomains::FromSettings();
  // The site's own address. Links to this computer or a local network (loopback, private and
  // link-local addresses, "localhost", names that lead there) are not asked unless the site's
  // own address is one of them: a link a site file or a package brought in cannot make the
  // program knock on the user's own network.
  QString SiteAddress;
  // Asks one link; null: HttpGetLinkStatus with the time-outs above.
  std::function<TDVHttpLinkStatus(const QString& url)> Probe;
};

// The check of a list of links. Start returns at once; RowChecked arrives for each row in
// order, then Finished. When the first three links all fail with a host that was not found,
// the check stops there (the Internet is taken as unreachable).
class TZvDeadLinkCheck : public QObject {
  Q_OBJECT
public:
  explicit TZvDeadLinkCheck(QObject* parent = nullptr);
  // Asks the worker to stop after its current request and waits for it.
  ~TZvDeadLinkCheck() override;

  void Start(const QStringList& urls, const TZvDeadLinkCheckOptions& options);
  bool IsRunning() const;
  // Stops after the current request; Finished still arrives.
  void Stop();

Q_SIGNALS:
  void RowChecked(int row, const TZvLinkVerdict& verdict);
  // dead: the number of dead rows; stoppedEarly: the check stopped after three hosts not found.
  void Finished(int dead, bool stoppedEarly);

private:
  struct TRun;
  std::shared_ptr<TRun> FRun;
};
