// Pictures from the maker's AI service: the signed picture request, the decoding of the
// returned picture on a pool task, and saving the picture in the format its file name asks for.
//
// The library has no widgets: the picture lives in a TZvAIPicture, which the AI query dialog
// shows and follows through its Changed signal.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

class TDVHttpAbort;

// The generated picture that the dialog shows. It lives on the main thread.
class TZvAIPicture : public QObject {
  Q_OBJECT
public:
  explicit TZvAIPicture(QObject* parent = nullptr) : QObject(parent) {}

  const QImage& Picture() const { return FPicture; }
  bool IsEmpty() const { return FPicture.isNull(); }
  void SetPicture(const QImage& picture);
  void Clear() { SetPicture(QImage()); }
  // Loads a picture file held in memory, its type recognised from its bytes. On failure the
  // picture stays as it was and error (when given) holds the reader's message.
  bool LoadFromData(const QByteArray& bytes, QString* error = nullptr);

Q_SIGNALS:
  void Changed();

private:
  QImage FPicture;
};

// The picture sizes the service makes, width x height.
inline const QStringList kAIPictureSizes = {QStringLiteral("1024x1024"), QStringLiteral("1536x1024"),
                                            QStringLiteral("1024x1536")};

// A picture request is over after this time, whatever the server sends.
constexpr int kAIPictureTimeoutMs = 180000;

// The outcome of the inner request: the picture file as Base64 text (empty on failure), the
// success flag and the error text.
using TOnImageBase64 = std::function<void(const QString& base64, bool success, const QString& error)>;
// The outcome of GenerateImage: the success flag and the error text (empty on success).
using TOnImageComplete = std::function<void(bool success, const QString& error)>;

// Sends one picture request to the picture endpoint on the calling thread and calls callback
// exactly once before returning (after a retry for the server's clock, from the retried
// request). Raises EZvAIError("Callback is required") without a callback.
// With abort, another thread ends the request at once; the callback is not called then.
void RequestImageBase64(const QString& prompt, const TOnImageBase64& callback, const QString& uid, const QString& size,
                        TDVHttpAbort* abort = nullptr);

// Asks for one picture and loads it into AImage. Raises EZvAIError ("AImage is required",
// "AOnComplete callback is required") at once without them. The request runs on the calling
// thread; the Base64 text is decoded on a pool task; the picture is loaded and AOnComplete runs
// on the main thread: at once when the request failed on the main thread, else when the main
// thread next processes its queue. When AImage is destroyed before that, nothing runs.
// With abort, another thread ends the request at once; AOnComplete does not run then.
void GenerateImage(const QString& prompt, TZvAIPicture* AImage, const TOnImageComplete& AOnComplete, const QString& uid,
                   const QString& size, TDVHttpAbort* abort = nullptr);

// Writes the picture under fileName in the format its extension (any letter case) names:
// ".jpg"/".jpeg" JPEG of quality 90, ".png", ".webp" (a WebP copy of a PNG, quality 80),
// ".bmp" and ".ico" (an icon, at most 256 pixels wide and high). Other extensions are refused.
// Every file is written whole or not at all. Returns the error text, empty on success.
QString SaveAIPicture(const TZvAIPicture* picture, const QString& fileName);
