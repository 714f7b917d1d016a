// The language selector of a multilingual site's pages: a drop-down whose toggle shows the
// page's language and whose menu links the same page in the main language and in every
// sub-language, by native names, flag pictures or both.
#pragma once

#include <QtCore/QString>

class TZvPageContext;
class TZvSite;

// uiLang: the program's interface language, the default of the toggle flag's code lookup.
QString BuildLangSelector(TZvPageContext& context, const QString& uiLang);
// The flag picture of a language ("_frame/" + code + ".svg"), followed by its name when the
// site shows names. Outside design passes a flag missing from the output's "_frame/" is
// copied from the program's flags, once per folder and pass; a failed copy is logged.
QString BuildLangFlag(TZvSite& site, QString code, QString name);
// Starts a new pass of flag copies.
void ResetLangFlagsPass();
