// The one check of e-mail addresses that users type (link editor and the other dialogs).
#pragma once

#include <QtCore/QString>

// An address of the form local-part "@" domain, as mail programs accept it:
// - the local part is one or more dot-separated words of the RFC 5322 "atext" characters
//   (letters of either case, digits and ! # $ % & ' * + - / = ? ^ _ ` { | } ~), at most 64
//   characters, with no leading, trailing or doubled dot;
// - the domain has at least two labels of letters, digits and inner hyphens (at most 63
//   characters each, so punycode labels "xn--..." pass), at most 253 characters, and a last
//   label that is not all digits.
// Blanks, quoted local parts, comments and address literals ("[192.0.2.1]") are refused, as
// are addresses longer than 254 characters.
bool IsValidEmailAddress(const QString& address);
