/*
 * Decides which services a caller gets and implements the ones that work without windows.
 * AppServices() takes the calling thread's own services first, then the registered ones, then the
 * shared headless instance. The headless methods record what they are asked, answer from queues
 * filled beforehand and fall back to defaults once a queue is empty, so they return without
 * waiting.
 */
#include "uzvAppServices.h"

#include <QtCore/QUrl>

#include "uzvEventLog.h"
#include "zvVersion.h"

#include <cstdio>

namespace {

IZvAppServices* gServices = nullptr;

class THeadlessProgress : public IZvProgress {
public:
  explicit THeadlessProgress(int cancelAfter) : FCancelAfter(cancelAfter) {}
  void SetText(const QString&) override {}
  void SetRange(int) override {}
  void SetPosition(int) override {}
  void StepIt() override {}
  bool Cancelled() const override {
    if (FCancelAfter < 0) return false;
    // The count is compared before it is raised: with FCancelAfter 2 the first two checks give
    // false and the third gives true; with 0 the first check already cancels. A negative value
    // never cancels.
    return FChecks++ >= FCancelAfter;
  }

private:
  int FCancelAfter;
  mutable int FChecks = 0;
};

} // namespace

TZvHeadlessAppServices& HeadlessAppServices() {
  static TZvHeadlessAppServices instance;
  return instance;
}

namespace {
// Each thread starts with null here, so an override set in one thread is not seen by another.
thread_local IZvAppServices* tThreadServices = nullptr;
} // namespace

IZvAppServices& AppServices() {
  if (tThreadServices) return *tThreadServices;
  return gServices ? *gServices : HeadlessAppServices();
}

// Keeping the previous pointer lets scopes nest. They must end in reverse order and on the thread
// that opened them, since the destructor writes that thread's pointer.
TZvThreadAppServices::TZvThreadAppServices(IZvAppServices* services) : FPrevious(tThreadServices) {
  tThreadServices = services;
}

TZvThreadAppServices::~TZvThreadAppServices() { tThreadServices = FPrevious; }

void SetAppServices(IZvAppServices* services) { gServices = services; }

QString OpenableWebAddress(const QString& address) {
  // Strict parsing leaves a malformed address invalid instead of repairing it; blanks around it
  // are removed first.
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The host is required only here, because a mailto address has none. A web scheme with nothing
  // after it is refused.
  const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
  if (!url.isValid() || !(web || scheme == QLatin1String("mailto"))) return {};
  return url.toString(QUrl::FullyEncoded);
}

bool IZvAppServices::OpenWebAddress(const QString& address) {
  Log(QStringLiteral("Address not opened (no window): %1").arg(address));
  return false;
}

bool TZvHeadlessAppServices::OpenWebAddress(const QString& address) {
  const QString openable = OpenableWebAddress(address);
  if (openable.isEmpty()) {
    Log(QStringLiteral("Address not opened: %1").arg(address));
    return false;
  }
  FOpened.append(openable);
  // False although the address was kept: no browser showed it.
  return false;
}

void TZvHeadlessAppServices::Log(const QString& line) {
  if (FFileLog) LogEvent(line);
  FLog.append(line);
  if (FEchoLog) std::fprintf(stderr, "%s\n", qPrintable(line));
}

int TZvHeadlessAppServices::MessageBox(const QString& text, TZvMsgKind, TZvMsgButtons buttons,
                                       int defaultButton) {
  FMessages.append(text);
  if (!FButtons.empty()) {
    // A queued button is returned as it is, without checking that the box offers it.
    int b = FButtons.front();
    FButtons.pop_front();
    return b;
  }
  if (defaultButton != mbNone) return defaultButton;
  // No default given: the first button in the usual order of a dialog.
  for (int b : {mbOK, mbYes, mbNo, mbCancel, mbAbort, mbRetry, mbIgnore, mbClose})
    if (buttons & b) return b;
  // Reached when buttons holds none of those listed, for instance mbHelp alone.
  return mbOK;
}

bool TZvHeadlessAppServices::Confirm(const QString& text, bool defaultYes) {
  FMessages.append(text);
  if (!FConfirms.empty()) {
    bool yes = FConfirms.front();
    FConfirms.pop_front();
    return yes;
  }
  return defaultYes;
}

bool TZvHeadlessAppServices::InputBox(const QString& caption, const QString& prompt,
                                      QString& value) {
  FMessages.append(prompt);
  if (FInputs.empty()) return true; // keeps the proposal
  Input in = FInputs.front();
  FInputs.pop_front();
  // After a queued cancel, value still holds the proposal.
  if (in.accepted) value = in.value;
  return in.accepted;
}

std::unique_ptr<IZvProgress> TZvHeadlessAppServices::BeginProgress(const QString& caption, bool) {
  FMessages.append(caption);
  return std::make_unique<THeadlessProgress>(FCancelAfter);
}

// FEchoLog and FFileLog keep their settings, so the log goes on to the same places after a reset.
void TZvHeadlessAppServices::Reset() {
  FLog.clear();
  FMessages.clear();
  FOpened.clear();
  FButtons.clear();
  FConfirms.clear();
  FInputs.clear();
  FCancelAfter = -1;
  FWaitCursorDepth = 0;
  FModifiers = Qt::NoModifier;
  FCurrentSite = nullptr;
}

QString ZvVersionString() { return QStringLiteral(ZV_VERSION_STRING); }

TZvVersion ZvVersion() {
  return {ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_PATCH, ZV_VERSION_BUILD};
}
