// QScintilla's editor and HTML lexer. Its headers use the Qt keywords "signals" and "slots",
// which the project turns off (QT_NO_KEYWORDS): they are lent for these headers only.
#pragma once

#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals
