// A compact form of generated scripts: debug blocks cut out, then comments and needless
// white space removed by the classic character-level JSMin method.
#pragma once

#include <QtCore/QString>

// Removes "// <DEBUG>" ... "// </DEBUG>" blocks (with removeDebug), comments and white space
// that the script does not need. With keepLineBreaks the line breaks JSMin keeps stay line
// breaks; otherwise they become a space or vanish. String, template and regular-expression
// literals are copied unchanged.
QString MinifyJS(const QString& script, bool keepLineBreaks, bool removeDebug);

// Replaces names in a script after a map of "name=value" lines ("//" lines skipped). Names
// beginning with two capitals and "_" are constants, replaced also inside literals; other
// names are replaced as whole words outside literals, and in "${name}", "${name[" and
// "[name]". A "%name%" placeholder stays.
QString ReplaceScriptNames(const QString& script, const QString& nameMap);
