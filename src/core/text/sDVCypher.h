// Checksums, digests and reversible text protection shared by the whole program:
// CRC-32 and MD5 texts, the DES text cipher with the two formats built on it (stored
// passwords as "field text", protected files), a repeated-key XOR in hexadecimal for
// generated PHP configuration, ROT13 and Base64.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QIODevice;

// Keys of the stored secrets. They are settings: the values below are the defaults that
// start-up may replace from the program settings before any site is opened.
struct TDVCypherSettings {
  // Pass phrase of the protected templates and data lists the program ships.
  QString ProtectedFilePassPhrase = QStringLiteral("Rj73MuqaeKf");
  // Numeric keys of stored passwords (field text).
  quint16 FieldPasswordKey = 63081; // protected topics, e-mail accounts, site users
  quint16 HostPasswordKey = 63527;  // transfer password, site-archive password
  quint16 AdminPasswordKey = 61738; // administrator password of the server-side services
  // Numeric keys of the outside services' secret keys kept in a site.
  quint16 ReCaptchaSecretKey = 62417;
  quint16 TurnstileSecretKey = 60853;
  quint16 MapsApiKey = 61295; // the site's own Google API key
};

// The settings in force (process-wide, main thread).
TDVCypherSettings& CypherSettings();

// CRC-32 (reflected polynomial 0xEDB88320) of everything from the device's position to its end.
quint32 StreamCRC32(QIODevice& stream);
// "$" and eight upper-case hexadecimal digits of the file's CRC-32 ("$00000000" when empty).
// Throws EDVFileError (sDVFiles.h) when the file cannot be opened.
QString GetFileCRC32(const QString& fileName);

// MD5 of the text's Windows-1252 bytes as 32 lower-case hexadecimal digits; characters the
// code page lacks count as "?".
QString MD5Hex(const QString& text);
// A fresh random identifier: 32 lower-case hexadecimal digits.
QString NewRandomId();

// DES text: the UTF-16LE bytes of the text enciphered under a key derived from the pass
// phrase, written in Base64 without line breaks.
QString EncryptTextDES(const QString& plainText, const QString& passPhrase);
// Reverses EncryptTextDES. With utf8, the deciphered text is taken as Windows-1252 bytes of
// a UTF-8 file and decoded. When the input is no DES text or does not decipher, the result is
// empty when emptyOnFailure is set, else the input unchanged. Never throws.
QString DecryptTextDES(const QString& cipherText, const QString& passPhrase, bool utf8,
                       bool emptyOnFailure);
// True when every character lies between "+" and "z" (the empty text included).
bool IsCipherText(const QString& text);

// Stored password: "x" followed by the DES text under the key written in decimal.
QString EncodeFieldText(const QString& value, quint16 key);
// The value of a stored password; also reads the older scrambled hexadecimal form. A text
// that is neither comes back unchanged.
QString DecodeFieldText(const QString& stored, quint16 key);

// Each character XORed with the repeated key, as two upper-case hexadecimal digits; empty
// when a character of the text or key is above 255, or when the key is empty.
QString XorHexEncode(const QString& text, const QString& key);

// ROT13 of the ASCII letters.
QString Rot13(const QString& text);
// Base64 of the text's Windows-1252 bytes.
QString EncodeBase64Ansi(const QString& text);

// The content of a protected file deciphered (see DecryptTextDES for the flags); empty when
// the file does not exist. A plain file comes back as it is unless emptyOnFailure is set.
QString DecryptProtectedFile(const QString& fileName, const QString& passPhrase, bool utf8,
                             bool emptyOnFailure);
// Writes text as a protected file (Windows-1252, no byte-order mark). False when it could not
// be written.
bool SaveEncryptedFile(const QString& fileName, const QString& plainText,
                       const QString& passPhrase);
