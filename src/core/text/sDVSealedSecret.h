// Passwords kept in a site file that only this user account can read back.
//
// The stored-password form of sDVCypher.h is under a key every copy of the program shares, so
// anyone holding a site file (a backup, a site archive, the site's version history, another
// local user) and the program could read them. The transfer and mail passwords are therefore
// sealed under a key of the user's own: 32 random bytes in the file "secret.key" of the user
// data folder (mode 0600), made at the first need. The stored text is
//   "zv1:" + Base64(12-byte nonce | AES-256-GCM cipher text of the UTF-8 value | 16-byte tag).
// A site file taken to another account or computer keeps the sealed text but cannot open it:
// the password reads as empty there, the caller is told (OpenSecret's unreadable), and the
// password is typed again. A key file is used only when it holds exactly 32 bytes and only its
// owner can read it: one that others can read is made private (0600) when it is read, and one
// that is no key, or cannot be made private, is never used to seal (it is set aside and a new
// key made).
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// True when the stored text is in the sealed form.
bool IsSealedSecret(const QString& stored);

// The sealed form of the value; empty for an empty value. When no key of the user's own can be
// read or made (a data folder that cannot be written), the value falls back to the
// stored-password form under legacyKey, as the program stored it before.
QString SealSecret(const QString& value, quint16 legacyKey);

// The value of a stored text: a sealed one is opened with the user's key (empty when that key
// is missing, of the wrong size or not the one it was sealed with, or the text was altered: then
// unreadable, when given, is set); any other text is read as the stored-password form under
// legacyKey (DecodeFieldText).
QString OpenSecret(const QString& stored, quint16 legacyKey, bool* unreadable = nullptr);

// The file that holds the user's key: DataDir() + "secret.key", or the environment's
// ZV_SECRET_KEY_FILE, unless set here (tests); an empty name goes back to that default.
QString SecretKeyFile();
void SetSecretKeyFile(const QString& fileName);
