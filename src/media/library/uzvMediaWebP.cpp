// The WebP side of the media library: twins, the whole-library conversion with its marker and
// progress, the full-WebP question, and the optimisation runs of jpegoptim and pngnq.
#include "uzvMediaWebP.h"

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBitmapGeometry.h"
#include "uzvMediaLib.h"
#include "uzvPictureFiles.h"
#include "uzvSite.h"
#include "sDVProcess.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QImageWriter>

namespace {

// LowerExt makes the test independent of case. SVG and WebP files fall outside the list and so are
// not counted for conversion.
bool IsTwinnable(const QString& name) {
  const QString ext = LowerExt(name);
  return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".png") ||
         ext == QLatin1String(".gif");
}

// Uses just the length of the lower-cased extension, so the name keeps its own case: "Photo.JPG"
// becomes "Photo.webp".
QString TwinName(const QString& fileName) {
  const QString ext = LowerExt(fileName);
  return fileName.left(fileName.size() - ext.size()) + QStringLiteral(".webp");
}

// The files of one stored folder: no sub-folders, no hidden names.
QStringList FolderFiles(const QString& dir) {
  // The mask and the names are joined to dir directly, so dir must end with a slash. The names
  // returned are relative to it.
  QStringList files;
  ListFiles(dir + QStringLiteral("*"), &files, 0, true, false, false);
  QStringList result;
  for (const QString& f : files)
    if (QFileInfo(dir + f).isFile()) result << f;
  return result;
}

// One place for the marker's path, shared by the code that writes it and the code that reads the
// minutes left. A library without a site keeps it beside its own file.
QString MarkerPath(const TZvMediaLib& lib) {
  const QString root = lib.Site() ? lib.Site()->DirRoot() : QFileInfo(lib.FileName()).absolutePath() + QLatin1Char('/');
  return root + QStringLiteral("webp-in-process.txt");
}

} // namespace

// ---- twins and marker ----------------------------------------------------------------------------

QString SaveWebPTwin(const QImage& bitmap, const QString& fileName) {
  const QString twin = TwinName(fileName);
  // The picture is encoded in memory first, so a failed encoding ends here before the file on disk
  // is touched.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(80);
    if (bitmap.isNull() || !writer.write(bitmap))
      throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(twin), writer.errorString()));
  }
  // QSaveFile writes to a temporary file and puts it in place on commit. If a step fails before
  // that, an existing twin stays as it was.
  QSaveFile file(twin);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(twin), file.errorString()));
  return twin;
}

// The estimate is a tenth of a minute per file: 240 files give a duration of 24, and fewer than
// five files give 0.
bool WriteWebPMarker(const QString& fileName, const QDateTime& start, int files) {
  const QString text = QStringLiteral("StartTime=") + start.toString(Qt::ISODate) + QStringLiteral("\r\n") +
                       QStringLiteral("Duration=") + QString::number(MulDiv(files, 1, 10)) + QStringLiteral("\r\n") +
                       QStringLiteral("Files=") + QString::number(files) + QStringLiteral("\r\n");
  return SaveTextFileAnsi(fileName, text);
}

// Tries the forms from the most to the least definite; the first that yields a valid time wins.
QDateTime ParseWebPMarkerTime(const QString& text) {
  const QString v = text.trimmed();
  QDateTime t = QDateTime::fromString(v, Qt::ISODate);
  if (t.isValid()) return t;
  // The older form: the system's short date and long time.
  const QLocale sys = QLocale::system();
  QStringList formats{sys.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + sys.timeFormat(QLocale::LongFormat),
                      sys.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + sys.timeFormat(QLocale::ShortFormat)};
  for (const QString& f : formats) {
    t = sys.toDateTime(v, f);
    if (t.isValid()) return t;
  }
  // Fixed forms for a marker written under other regional settings. Their order settles ambiguous
  // dates: "3/4/2021 14:05:06" lacks AM or PM and is read as 3 April, day first, while "12/25/2021
  // 14:05:06" has no month 25 and falls through to the last form.
  for (const char* f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm:ss ap", "d/M/yyyy H:mm:ss", "d.M.yyyy H:mm:ss",
                        "yyyy-MM-dd H:mm:ss", "M/d/yyyy H:mm:ss"}) {
    t = QLocale::c().toDateTime(v, QString::fromLatin1(f));
    if (t.isValid()) return t;
  }
  return {};
}

int WebPMarkerMinutesLeft(const QString& fileName, const QDateTime& now) {
  if (!QFileInfo::exists(fileName)) return -1;
  QString text;
  try {
    text = LoadTextFileAuto(fileName);
  } catch (const EDVFileError&) {
    // An unreadable marker counts as no marker.
    return -1;
  }
  if (text.trimmed().isEmpty()) return -1;
  QString duration, start;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    // The offsets 9 and 10 are the lengths of "Duration=" and "StartTime=". Should a key occur
    // twice, its last line wins.
    if (line.startsWith(QLatin1String("Duration="))) duration = line.mid(9).trimmed();
    else if (line.startsWith(QLatin1String("StartTime="))) start = line.mid(10).trimmed();
  }
  if (duration.isEmpty() || start.isEmpty()) return -1;
  bool ok = false;
  int d = duration.toInt(&ok);
  // A duration that is not a number still shows a pending conversion, so it counts as one minute.
  if (!ok) d = 1;
  const QDateTime t = ParseWebPMarkerTime(start);
  // With an unreadable start time nothing is taken as elapsed and the full duration is returned.
  const qint64 elapsed = t.isValid() ? t.secsTo(now) / 60 : 0;
  const qint64 left = d - elapsed;
  // An overdue conversion reports 1, since a negative result would read as "no marker". With a
  // duration of 24, ten minutes after the start gives 14, and thirty minutes after it gives -6 and
  // thus 1.
  return left < 0 ? 1 : int(left);
}

// ---- the library's operations -----------------------------------------------------------------

QString TZvMediaLib::Convert2WebP(const QString& fileName) const {
  // With WebP switched off the path comes back unchanged; ConvertAllMedia2WebP tells the two
  // outcomes apart by the suffix.
  if (!UseWebP()) return fileName;
  return MakeWebPCopy(fileName);
}

// Counts the work, asks for consent and on consent leaves the marker. The total kept in FWebPTotal
// is what ConvertAllMedia2WebP measures its percentage against, so this has to run first.
bool TZvMediaLib::ConfirmConvertAllMedia2WebP() {
  int total = 0;
  if (FParentSite && MediaSlideHooks().SlideList) total = int(MediaSlideHooks().SlideList(*FParentSite).size());
  FWebPTotal = total;
  for (const QString& dir : StoredFolders())
    for (const QString& f : FolderFiles(dir))
      if (IsTwinnable(f)) ++total;
  FWebPTotal = total;
  bool consent = true;
  // With nothing to convert no question is asked; consent stays true and a marker with 0 files is
  // written.
  if (total >= 1) {
    const QString text =
        ZvTr(
            "%d image files are about to be converted to WebP format which may takes time depending on your computer "
            "performances.") +
        QStringLiteral("\r\n") +
        ZvTr(
            "The creation of all necessary WebP files will be processed as a background task so you can continue using "
            "Zarvo meanwhile.") +
        QStringLiteral("\r\n") +
        ZvTr("An animation will be displayed near the Zarvo logo with a tooltip showing the percentage of progress.") +
        QStringLiteral("\r\n") + ZvTr("Do you confirm this action?");
    consent = AppServices().MessageBox(QString(text).replace(QStringLiteral("%d"), QString::number(total)),
                                       TZvMsgKind::Confirmation, mbYes | mbCancel, mbYes) == mbYes;
  }
  // A marker that cannot be written is logged and does not withdraw the consent.
  if (consent && !WriteWebPMarker(MarkerPath(*this), QDateTime::currentDateTime(), total))
    AppServices().Log(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(MarkerPath(*this))));
  return consent;
}

// True when the run reached its end without being stopped; files that failed are logged and do not
// change the result. False as well when WebP is off or the library is busy.
bool TZvMediaLib::ConvertAllMedia2WebP() {
  QElapsedTimer timer;
  timer.start();
  if (!UseWebP()) return false;
  // ProcessMessages below lets the user interface run during the loop, so a second call can arrive
  // before this one has ended.
  if (FBusy) {
    AppServices().Log(QStringLiteral("ConvertAllMedia2WebP() refused: the media library is busy"));
    return false;
  }
  FBusy = true;
  // Releases the busy flag on every way out, including an exception that the loop does not catch.
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{FBusy};
  // Showing the progress clears the stop flag; closing the site sets it again.
  WebPConversionStopped = false;
  std::unique_ptr<IZvProgress> progress = AppServices().BeginProgress(QStringLiteral("WebP"), true);
  int count = 0, failed = 0;
  const int total = FWebPTotal;
  // Carries a cancel from the progress display over into the shared stop flag, so both ways of
  // stopping end the loops alike. Once set, the flag stays set for the rest of the run.
  auto stopped = [&] {
    if (progress && progress->Cancelled()) WebPConversionStopped = true;
    return WebPConversionStopped;
  };
  for (const QString& dir : StoredFolders()) {
    if (stopped()) continue;
    for (const QString& f : FolderFiles(dir)) {
      if (stopped()) break;
      QString result;
      try {
        result = Convert2WebP(dir + f);
      } catch (const EZvPictureError& e) {
        // Not converted: not counted.
        ++failed;
        AppServices().Log(QStringLiteral("WebP conversion failed: %1").arg(e.Message()));
        continue;
      }
      // A path that came back without the WebP suffix was not converted and does not move the
      // progress.
      if (QFileInfo(result).suffix() != QLatin1String("webp")) continue;
      AppServices().ProcessMessages();
      ++count;
      // Held at 99 because the slides, which are part of the total, are converted after this loop.
      // With a total of 200, 50 files show 25 and 200 files show 99. A total of 0 shows 0 and
      // avoids the division.
      const int percent = total > 0 ? std::min(99, MulDiv(count, 100, total)) : 0;
      FWebPProgressText = QStringLiteral("WebP (") + QString::number(percent) + QStringLiteral("%)");
      if (progress) progress->SetText(FWebPProgressText);
      if (FWebPProgressHook) FWebPProgressHook(count, FWebPProgressText);
    }
  }
  if (!stopped() && FParentSite && MediaSlideHooks().ConvertSlides2WebP) MediaSlideHooks().ConvertSlides2WebP(*FParentSite);
  // Asked anew, so that a cancel during the slides also makes the result false.
  const bool result = !stopped();
  if (failed > 0) AppServices().Log(QStringLiteral("ConvertAllMedia2WebP(): %1 file(s) could not be converted").arg(failed));
  AppServices().Log(QStringLiteral("ConvertAllMedia2WebP() finished in %1 ms").arg(timer.elapsed()));
  return result;
}

// Asks the question and removes nothing itself. Without files to remove the answer is true at
// once.
bool TZvMediaLib::ConfirmConvertToFullWebP() {
  int files = 0;
  qint64 bytes = 0;
  for (const QString& dir : StoredFolders())
    for (const QString& f : FolderFiles(dir)) {
      const QString ext = LowerExt(f);
      if (!IsPictureFile(f) || ext == QLatin1String(".svg") || ext == QLatin1String(".webp")) continue;
      // An original counts when its twin is already on disk; without a twin it would be the sole
      // copy of the picture.
      if (!QFileInfo(dir + TwinName(f)).isFile()) continue;
      ++files;
      bytes += FileSizeOf(dir + f);
    }
  if (files == 0) return true;
  const QString text =
      ZvTr(
          "%d jpg, gif or png image files will be removed to keep only their WebP version, freeing up %s of space on "
          "your website!\r\n\r\nDo you confirm this action?")
          .replace(QStringLiteral("%d"), QString::number(files))
          .replace(QStringLiteral("%s"), FormatByteSize(bytes, QStringLiteral("bytes"), QStringLiteral("KB"),
                                                        QStringLiteral("MB"), QStringLiteral("GB")));
  return AppServices().MessageBox(text, TZvMsgKind::Confirmation, mbYes | mbCancel, mbYes) == mbYes;
}

int TZvMediaLib::GetWebPDurationInMinutes() const {
  return WebPMarkerMinutesLeft(MarkerPath(*this), QDateTime::currentDateTime());
}

namespace {

struct TOptimiser {
  const char* Program;
  QStringList Arguments;
  QStringList Masks;
};

// Built once on first use. The order matters: FindOptimisers returns its paths in the same order,
// and RunOptimisers pairs the two lists by index.
const QList<TOptimiser>& Optimisers() {
  static const QList<TOptimiser> list{
      {"jpegoptim", {QStringLiteral("-p"), QStringLiteral("-t"), QStringLiteral("--strip-all")},
       {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
      {"pngnq",
       {QStringLiteral("-n"), QStringLiteral("256"), QStringLiteral("-e"), QStringLiteral(".png"), QStringLiteral("-f"),
        QStringLiteral("-v"), QStringLiteral("-s"), QStringLiteral("3")},
       {QStringLiteral("*.png")}},
  };
  return list;
}

// Runs the optimisers over one folder; the tools are given as found (empty: missing).
void RunOptimisers(const QString& folder, const QStringList& programs, QStringList* log,
                   const std::function<void(const QString&)>& onLine) {
  const QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  // The tools run inside the folder and get names relative to it, which is why the arguments carry
  // no path.
  const QString work = dir.left(dir.size() - 1);
  for (int i = 0; i < Optimisers().size(); ++i) {
    if (programs.at(i).isEmpty()) continue;
    for (const QString& mask : Optimisers().at(i).Masks) {
      QStringList files;
      ListFiles(dir + mask, &files, 0, true, false, false);
      QStringList args = Optimisers().at(i).Arguments;
      int added = 0;
      for (const QString& f : files)
        if (QFileInfo(dir + f).isFile()) {
          args << QStringLiteral("./") + f; // never read as an option
          ++added;
        }
      // No matching file means no run, as the tool would start without any file name.
      if (added == 0) continue;
      QStringList lines;
      // Each line goes to onLine while the tool is running; the log receives the lines of a run
      // together once it has ended.
      RunProcessCaptured(programs.at(i), args, &lines, work, nullptr, [&onLine](const QString& line) {
        if (onLine) onLine(line);
        return line;
      });
      if (log) log->append(lines);
    }
  }
}

// The tools' paths; tells once about those that are missing.
QStringList FindOptimisers(QStringList* log, const std::function<void(const QString&)>& onLine) {
  QStringList programs, missing;
  for (const TOptimiser& o : Optimisers()) {
    const QString p = QStandardPaths::findExecutable(QString::fromLatin1(o.Program));
    // A missing tool leaves an empty entry, which keeps the indexes in step with Optimisers().
    programs << p;
    if (p.isEmpty()) missing << QString::fromLatin1(o.Program);
  }
  if (!missing.isEmpty()) {
    const QString text = ZvTr("The picture optimiser is not installed: %1. The pictures it handles are left as they are.")
                             .arg(missing.join(QStringLiteral(", ")));
    AppServices().Log(text);
    if (log) log->append(text);
    if (onLine) onLine(text);
  }
  return programs;
}

} // namespace

bool TZvMediaLib::OptimizeFolder(const QString& folder, QStringList* log,
                                 const std::function<void(const QString&)>& onLine) {
  const QStringList programs = FindOptimisers(log, onLine);
  RunOptimisers(folder, programs, log, onLine);
  // Tells whether all the tools were found, not whether their runs succeeded.
  return !programs.contains(QString());
}

void TZvMediaLib::OptimizeImgSize(QStringList* log, const std::function<void(const QString&)>& onLine) {
  // Measured before any tool runs, as the base of the saving reported at the end.
  const qint64 before = GetFolderSize(FMediaDir);
  const QStringList programs = FindOptimisers(log, onLine);
  // Its destructor writes the closing line, so the report also appears when a run is left by an
  // exception. It holds references to the caller's arguments and must not outlive this call.
  struct After {
    const TZvMediaLib& lib;
    qint64 before;
    QStringList* log;
    const std::function<void(const QString&)>& onLine;
    ~After() {
      // With nobody to tell, the second measuring of the folder is spared.
      if (!log && !onLine) return;
      const qint64 after = GetFolderSize(lib.MediaDir());
      // From 2000 to 1500 bytes gives 100 - 75 = 25 percent. An empty folder reports 0 instead of
      // dividing by zero.
      const double pct = before > 0 ? 100.0 - double(after) * 100.0 / double(before) : 0.0;
      auto fmt = [](qint64 v) { return FormatByteSize(v, ZvTr("bytes"), ZvTr("KB"), ZvTr("MB"), ZvTr("GB")); };
      const QString line = ZvTr("Optimization of images terminated. Size reduced of") + QLatin1Char(' ') +
                           QLocale().toString(pct, 'f', 2) + QStringLiteral("% (") + fmt(before) +
                           QStringLiteral(" --> ") + fmt(after) + QLatin1Char(')');
      if (log) log->append(line);
      if (onLine) onLine(line);
    }
  } after{*this, before, log, onLine};
  // The tools were looked up once above, so a missing one is reported once and not per folder.
  for (const QString& dir : StoredFolders()) RunOptimisers(dir, programs, log, onLine);
}
