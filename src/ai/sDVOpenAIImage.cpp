/*
 * Sends one signed picture request to the service, turns the JSON answer into a QImage and writes
 * such a picture to disk. GenerateImage drives the chain: RequestImageBase64 posts on the calling
 * thread, DecodeAndLoad decodes on a pool task, and the result goes into a TZvAIPicture on the
 * main thread. Failures travel along this chain as text, while a TImageOutcome carries the one
 * case that is sent again. SaveAIPicture stands apart from the request and works on a picture
 * already loaded.
 */
#include "sDVOpenAIImage.h"

#include "sDVGettext.h"
#include "sDVOpenAI.h"
#include "sDVAIMainThread.h"
#include "uzvPictureFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtGui/QImageReader>

void TZvAIPicture::SetPicture(const QImage& picture) {
  // Stored before the signal, so a slot that reads Picture() sees the new image. Clear comes this
  // way too, and Changed is emitted even when the image is the same as before.
  FPicture = picture;
  Q_EMIT Changed();
}

bool TZvAIPicture::LoadFromData(const QByteArray& bytes, QString* error) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // Read into a local image first: SetPicture runs only for a decoded picture, so a failed load
  // emits no Changed.
  const QImage picture = reader.read();
  if (picture.isNull()) {
    if (error) *error = reader.errorString();
    return false;
  }
  SetPicture(picture);
  return true;
}

namespace {

// What one picture request came to.
struct TImageOutcome {
  QString Base64;
  bool Success = false;
  QString Error;
  // Set together with an empty Error and Success false: the caller reports nothing and sends the
  // request again.
  bool Retry = false;
};

// The values follow the field order of TImageOutcome, here and in the braces RunImageRequest
// returns; a field added in the middle shifts them all.
TImageOutcome Failure(const QString& error) { return {QString(), false, error, false}; }

TImageOutcome RunImageRequest(const QString& prompt, const QString& uid, const QString& size, TDVHttpAbort* abort) {
  const TZvAIServiceSettings settings = AIServiceSettings();
  const QString endpoint = settings.ImageEndpoint;
  if (settings.SigningKey.isEmpty()) return Failure(AINotConfiguredText());
  QByteArray body;
  try {
    // The signature below is made from these bytes and the same bytes are posted, so body must not
    // change after this step.
    body = BuildRequestBody(QStringLiteral("generate_image"), prompt, uid, QJsonObject{{"size", size}});
  } catch (const EZvAIError& e) {
    return Failure(AIOtherFailureText(QStringLiteral("EZvAIError"), e.Message(), endpoint));
  }
  const QList<QByteArray> headers = {"Content-Type: application/json",
                                     "X-Dovran-Signature: " + BuildSignatureHeader(body),
                                     "Accept:"}; // no Accept header of the transfer library's own
  QByteArray answerText;
  const std::function<bool(QByteArrayView)> receiver = [&answerText](QByteArrayView block) {
    answerText.append(block);
    return true;
  };
  // The picture limit is given twice: in the place where the text stream passes its silence limit,
  // and in the later one where the stream passes 0.
  const TDVHttpStreamResult res = HttpPostStream(endpoint, body, headers, receiver, kAIConnectTimeoutMs,
                                                 kAIPictureTimeoutMs, kHttpTextMaxBytes, kAIPictureTimeoutMs, abort);
  if (res.failure != TDVHttpFailure::None) return Failure(AITransferFailureText(res.failure, res.error, endpoint));
  if (res.status == 0)
    return Failure(ZvTr("No response from server. Please check your internet connection and API URL."));
  const std::optional<QJsonObject> answer = ParseJSONObject(answerText);
  // The answer is parsed before the status is tested because AIStatusText takes the parsed object
  // as well as the raw text.
  if (res.status != 200) return Failure(AIStatusText(res.status, res.reason, answerText, answer, endpoint));

  // An answer with status 200 can still carry an error. When HandleAuthError accepts it, the text
  // just built is dropped and a retry is asked for.
  if (answer && answer->contains(QLatin1String("error"))) {
    const QString text = IsQuotaExceededAnswer(answer) ? BuildQuotaMessage(answer, settings.InterfaceLanguage)
                                                       : answer->value(QLatin1String("error")).toString();
    if (HandleAuthError(answer, res.date)) return {QString(), false, QString(), true};
    return Failure(text);
  }
  if (answerText.isEmpty()) return Failure(ZvTr("Empty response from server"));
  if (!answer) return Failure(ZvTr("Invalid JSON response"));
  // toArray() gives an empty array when "data" is absent or no array, so the next test covers
  // those cases too.
  const QJsonArray data = answer->value(QLatin1String("data")).toArray();
  if (data.isEmpty()) return Failure(ZvTr("No image data in response"));
  if (!data.first().isObject()) return Failure(ZvTr("Invalid response format"));
  const QJsonObject first = data.first().toObject();
  if (!first.contains(QLatin1String("b64_json")))
    return Failure(ZvTr("Missing b64_json in response (expected gpt-image-1 format)"));
  // A value that is no string becomes empty text and still counts as success here; DecodeAndLoad
  // then reports it as an empty image.
  return {first.value(QLatin1String("b64_json")).toString(), true, QString(), false};
}

// Decodes the picture on a pool task; loads it into the picture and reports on the main thread.
void DecodeAndLoad(const QString& base64, const QPointer<TZvAIPicture>& picture, const TOnImageComplete& onComplete) {
  QThreadPool::globalInstance()->start([base64, picture, onComplete] {
    // Strict decoding: a character outside Latin-1 turns into "?", which is not in the Base64
    // alphabet, so it ends as an error instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QByteArray bytes;
    QString error;
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
      error = ZvTr("Error decoding image data: ") + ZvTr("the text is not valid Base64.");
    else if (decoded.decoded.isEmpty())
      error = ZvTr("Decoded image is empty");
    else
      bytes = decoded.decoded;
    // The picture is the context object here, so the lambda uses it without a null test of its
    // own.
    RunOnMainThread(picture, [bytes, error, picture, onComplete] {
      if (!error.isEmpty()) {
        onComplete(false, error);
        return;
      }
      QString loadError;
      if (!picture->LoadFromData(bytes, &loadError)) {
        onComplete(false, ZvTr("Error loading image: ") + loadError);
        return;
      }
      onComplete(true, QString());
    });
  });
}

} // namespace

void RequestImageBase64(const QString& prompt, const TOnImageBase64& callback, const QString& uid, const QString& size,
                        TDVHttpAbort* abort) {
  if (!callback) throw EZvAIError(QStringLiteral("Callback is required"));
  TImageOutcome outcome;
  try {
    outcome = RunImageRequest(prompt, uid, size, abort);
  } catch (const std::exception& e) {
    // The settings are read again because the copy RunImageRequest worked with ended with that
    // call.
    outcome = Failure(AIOtherFailureText(QStringLiteral("Exception"), QString::fromUtf8(e.what()),
                                         AIServiceSettings().ImageEndpoint));
  }
  // An aborted request is over: whoever aborted it waits for nothing.
  if (abort && abort->IsAborted()) return;
  // Tested after the abort check, so a stopped request is not sent a second time.
  if (outcome.Retry) {
    // Sent once more, newly signed with the server's clock; that request answers the callback.
    RequestImageBase64(prompt, callback, uid, size, abort);
    return;
  }
  // Outside the try block: an exception raised by the callback goes to the caller and does not
  // lead to a second call with a failure.
  callback(outcome.Base64, outcome.Success, outcome.Error);
}

void GenerateImage(const QString& prompt, TZvAIPicture* AImage, const TOnImageComplete& AOnComplete, const QString& uid,
                   const QString& size, TDVHttpAbort* abort) {
  if (!AImage) throw EZvAIError(QStringLiteral("AImage is required"));
  if (!AOnComplete) throw EZvAIError(QStringLiteral("AOnComplete callback is required"));
  // The callback below holds copies of this pointer and of AOnComplete, since the decoding goes on
  // after GenerateImage has returned.
  const QPointer<TZvAIPicture> picture(AImage);
  RequestImageBase64(
      prompt,
      [picture, AOnComplete](const QString& base64, bool success, const QString& error) {
        if (!success)
          RunOnMainThread(picture, [AOnComplete, error] { AOnComplete(false, error); });
        else
          DecodeAndLoad(base64, picture, AOnComplete);
      },
      uid, size, abort);
}

QString SaveAIPicture(const TZvAIPicture* picture, const QString& fileName) {
  if (!picture || picture->IsEmpty()) return ZvTr("There is no picture to save.");
  // The folder part is cut off first, so "my.site/photo" has no extension and is refused.
  // "Photo.JPG" gives ".jpg", dot included.
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString ext = dot < 0 ? QString() : name.mid(dot).toLower();
  const QImage bitmap = picture->Picture().convertToFormat(QImage::Format_ARGB32);
  const QString failed = ZvTr("The picture could not be saved: ");
  try {
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
      SaveBitmapAsJpeg(bitmap, fileName, 90);
    } else if (ext == QLatin1String(".png")) {
      SaveBitmapAsPng(bitmap, fileName);
    } else if (ext == QLatin1String(".webp")) {
      // The PNG and its WebP copy are made in a private folder, so that no file beside the
      // target (a PNG of the same name) is replaced or removed; then the copy takes its place.
      QTemporaryDir work;
      if (!work.isValid()) return failed + work.errorString();
      const QString png = work.filePath(QStringLiteral("picture.png"));
      SaveBitmapAsPng(bitmap, png);
      const QString webp = MakeWebPCopy(png);
      // Declared after work, so it is destroyed first and the file is closed before the temporary
      // folder is removed.
      QFile in(webp);
      if (!in.open(QIODevice::ReadOnly)) return failed + in.errorString();
      const QByteArray bytes = in.readAll();
      // QSaveFile writes beside the target and replaces it only in commit(); after a failed open
      // or write the old file is still there.
      QSaveFile out(fileName);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return failed + QDir::toNativeSeparators(fileName) + QStringLiteral(": ") + out.errorString();
    } else if (ext == QLatin1String(".bmp") || ext == QLatin1String(".ico")) {
      SavePictureFile(bitmap, fileName);
    } else {
      return ZvTr("Pictures can be saved as JPEG, PNG, WebP, BMP or ICO files only.");
    }
  } catch (const EZvPictureError& e) {
    return failed + e.Message();
  }
  return QString();
}
