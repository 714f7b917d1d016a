// Hands a prepared e-mail to the user's mail program, which shows its compose window so that
// the user can check and send it. The hand-off goes through "xdg-email" (to, cc, bcc,
// subject, body, attachments); results use the Simple MAPI result codes and texts.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The text of a MAPI result code; "Unknown Error Code: " + code for codes without one.
QString MapiErrorText(int code);

// The default mail profile of the system, for logging on to it: there are none here.
bool GetDefaultMapiProfile(QString& profileName);

class TDVMAPIMail : public QObject {
public:
  explicit TDVMAPIMail(QObject* owner = nullptr);

  QString Subject;
  QString Body;
  // The mail program picks the sender itself; these are not handed over.
  QString SenderName;
  QString SenderAddress;
  // One recipient per entry; "CC:" or "BCC:" in front (any case) makes a copy or blind copy.
  QStringList Recipients;
  // Full paths of the files to attach.
  QStringList Attachments;
  // Display names of the attachments; the mail program shows the file names instead.
  QStringList AttachmentNames;
  // The compose window is always shown; the mail program has no address book lookup or
  // receipt request to drive from here.
  bool EditDialog = true;
  bool ResolveNames = false;
  bool RequestReceipt = false;

  // Hands the mail over; true on success. LastError() then holds 0, else the MAPI code:
  // 2 no mail program could be started, 11 an attachment is missing, 12 one cannot be read,
  // 25 a recipient is not an address.
  bool Send();
  int LastError() const { return FLastError; }

  // The arguments given to xdg-email, or the MAPI code that stops the hand-off.
  QStringList XdgEmailArguments(int* errorCode) const;

private:
  int FLastError = 0;
};
