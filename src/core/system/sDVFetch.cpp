/*
 * Chooses by scheme between an HTTP download and a block-by-block local copy, both reporting
 * through the same progress callbacks.
 */
#include "sDVFetch.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

bool FetchAddressToFile(const QString& address, const QString& fileName, const TDVHttpProgress& progress,
                        qint64 maxBytes) {
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return HttpDownloadFile(address, fileName, 0, progress, maxBytes);
  if (scheme != QLatin1String("file") || !url.host().isEmpty()) return false;
  QFile in(url.toLocalFile());
  if (!QFileInfo(in).isFile() || in.size() > maxBytes || !in.open(QIODevice::ReadOnly)) return false;
  if (progress.OnWorkBegin) progress.OnWorkBegin(in.size());
  QSaveFile out(fileName);
  bool ok = out.open(QIODevice::WriteOnly);
  qint64 count = 0;
  while (ok && !in.atEnd()) {
    const QByteArray chunk = in.read(1 << 16);
    // An empty read before the end counts as failure, which also keeps the loop from running for
    // ever.
    if (chunk.isEmpty() || out.write(chunk) != chunk.size()) ok = false;
    count += chunk.size();
    if (progress.OnWork) progress.OnWork(count);
  }
  // Without commit() QSaveFile drops its temporary file and the target stays untouched.
  ok = ok && in.error() == QFileDevice::NoError && out.commit();
  if (progress.OnWorkEnd) progress.OnWorkEnd();
  return ok;
}
