// The streamed text request: the answer arrives as server-sent events, one "data: {...}" line
// per piece and "data: [DONE]" at the end.
#include "sDVOpenAI.h"

#include "sDVGettext.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

const QLatin1StringView kDataPrefix("data: ");
const QLatin1StringView kDoneMarker("[DONE]");

// One event line read: the end marker, or the piece of text it carries (may be empty).
struct TStreamLine {
  bool Done = false;
  QString Chunk;
};

TStreamLine ReadStreamLine(const QString& line) {
  TStreamLine out;
  if (!line.startsWith(kDataPrefix)) return out;
  const QString payload = line.mid(kDataPrefix.size());
  if (payload.trimmed() == kDoneMarker) {
    out.Done = true;
    return out;
  }
  const std::optional<QJsonObject> event = ParseJSONObject(payload.toUtf8());
  if (!event) return out;
  const QJsonArray choices = event->value(QLatin1String("choices")).toArray();
  if (choices.isEmpty()) return out;
  const QJsonValue delta = choices.first().toObject().value(QLatin1String("delta"));
  if (!delta.isObject()) return out;
  QString text = delta.toObject().value(QLatin1String("content")).toString();
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  out.Chunk = text;
  return out;
}

// Carriage returns and line feeds off both ends.
QString TrimLineBreaks(QString line) {
  qsizetype start = 0, end = line.size();
  while (start < end && (line[start] == u'\r' || line[start] == u'\n')) ++start;
  while (end > start && (line[end - 1] == u'\r' || line[end - 1] == u'\n')) --end;
  return line.mid(start, end - start);
}

// What one request shares with its receive handler.
struct TTextStreamState {
  bool Cancel = false;
  const TOnTextStreamCallback* ACallback = nullptr;
  bool IsDone = false;
  qsizetype BytePos = 0;
  QByteArray ResponseStream;
  // A failure raised by the callback while the answer arrived (its class name and message).
  std::optional<std::pair<QString, QString>> CallbackFailure;

  void Fail(const QString& error) {
    if (!Cancel) (*ACallback)(QString(), true, error, Cancel);
  }

  // Reads the complete lines received since BytePos; false stops the transfer.
  bool OnReceived(QByteArrayView block) {
    ResponseStream.append(block);
    for (;;) {
      const qsizetype lf = ResponseStream.indexOf('\n', BytePos);
      if (lf < 0) return true;
      const QString line = TrimLineBreaks(QString::fromUtf8(ResponseStream.constData() + BytePos, lf - BytePos));
      BytePos = lf + 1;
      if (!line.startsWith(kDataPrefix)) continue; // event names, comments, blank lines
      const TStreamLine read = ReadStreamLine(line);
      if (read.Done) {
        IsDone = true;
        (*ACallback)(QString(), true, QString(), Cancel);
        return false;
      }
      if (read.Chunk.isEmpty()) continue;
      (*ACallback)(read.Chunk, false, QString(), Cancel);
      if (Cancel) return false;
    }
  }
};

void RunTextRequest(const QString& prompt, const TOnTextStreamCallback& callback, const QString& uid,
                    TDVHttpAbort* abort) {
  const TZvAIServiceSettings settings = AIServiceSettings();
  const QString endpoint = settings.TextEndpoint;
  TTextStreamState state;
  state.ACallback = &callback;
  if (settings.SigningKey.isEmpty()) {
    state.Fail(AINotConfiguredText());
    return;
  }
  QByteArray body;
  try {
    body = BuildRequestBody(QStringLiteral("generate_text"), prompt, uid, QJsonObject{{"stream", true}});
  } catch (const EZvAIError& e) {
    state.Fail(AIOtherFailureText(QStringLiteral("EZvAIError"), e.Message(), endpoint));
    return;
  }
  const QList<QByteArray> headers = {"Content-Type: application/json", "Accept: text/event-stream",
                                     "X-Dovran-Signature: " + BuildSignatureHeader(body)};
  const std::function<bool(QByteArrayView)> receiver = [&state](QByteArrayView block) {
    try {
      return state.OnReceived(block);
    } catch (const std::exception& e) {
      // Nothing may escape into the transfer library: the failure is told once the post is over.
      state.CallbackFailure = {QStringLiteral("Exception"), QString::fromUtf8(e.what())};
      return false;
    }
  };
  const TDVHttpStreamResult res = HttpPostStream(endpoint, body, headers, receiver, kAIConnectTimeoutMs,
                                                 kAIStreamSilenceMs, kHttpTextMaxBytes, 0, abort);
  // An aborted request is over: whoever aborted it waits for nothing.
  if (abort && abort->IsAborted()) return;

  if (state.CallbackFailure) {
    state.Fail(AIOtherFailureText(state.CallbackFailure->first, state.CallbackFailure->second, endpoint));
    return;
  }
  if (state.Cancel || state.IsDone) return;
  if (res.failure != TDVHttpFailure::None) {
    state.Fail(AITransferFailureText(res.failure, res.error, endpoint));
    return;
  }
  if (res.status == 0) {
    state.Fail(ZvTr("No response from server. Please check your internet connection and API URL."));
    return;
  }
  const std::optional<QJsonObject> answer = ParseJSONObject(state.ResponseStream);
  if (res.status != 200) {
    if (!state.ResponseStream.isEmpty())
      qDebug().noquote() << QStringLiteral("HTTP %1 Response: ").arg(res.status) + QString::fromUtf8(state.ResponseStream);
    state.Fail(AIStatusText(res.status, res.reason, state.ResponseStream, answer, endpoint));
    return;
  }
  if (answer && answer->contains(QLatin1String("error"))) {
    const QString text = IsQuotaExceededAnswer(answer)
                             ? BuildQuotaMessage(answer, settings.InterfaceLanguage)
                             : answer->value(QLatin1String("error")).toString();
    if (HandleAuthError(answer, res.date)) {
      // Sent once more, newly signed with the server's clock; that request ends this one.
      RunTextRequest(prompt, callback, uid, abort);
      return;
    }
    state.Fail(text);
    return;
  }
  if (!state.ResponseStream.isEmpty())
    state.Fail(ZvTr("Stream interrupted - server did not send completion signal [DONE]. This usually means the PHP "
                    "script crashed or timed out."));
  else
    state.Fail(ZvTr("No data received from server. Server may have crashed or returned empty response."));
}

} // namespace

QString ParseStreamLine(const QString& line) {
  const TStreamLine read = ReadStreamLine(line);
  return read.Done ? QString(kDoneMarker) : read.Chunk;
}

void GenerateTextStream(const QString& prompt, const TOnTextStreamCallback& callback, const QString& uid,
                        TDVHttpAbort* abort) {
  if (!callback) throw EZvAIError(QStringLiteral("Callback is required"));
  RunTextRequest(prompt, callback, uid, abort);
}
