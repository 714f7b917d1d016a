/*
 * Reads paragraph options by joining element and option name into a dotted path, with the entry's
 * own default where nothing is stored.
 */
#include "uzvObjectOptions.h"

#include "sDVXML.h"

namespace {

QString OptionPath(const char* object, const char* name) {
  return QString::fromLatin1(object) + u'.' + QString::fromLatin1(name);
}

} // namespace

QString TZvBoolOption::Path() const { return OptionPath(Object, Name); }

bool TZvBoolOption::Read(const TXMLTag* brickVal) const { return brickVal->ReadBool(Path(), Default); }

// Starts at the object's element, so the object's name is left out: postit.pin.used is read here
// as pin.used.
bool TZvBoolOption::ReadIn(const TXMLTag* object) const { return object->ReadBool(QString::fromLatin1(Name), Default); }

QString TZvTextOption::Path() const { return OptionPath(Object, Name); }

QString TZvTextOption::Read(const TXMLTag* brickVal) const { return brickVal->ReadString(Path(), DefaultText()); }

QString TZvTextOption::ReadIn(const TXMLTag* object) const {
  return object->ReadString(QString::fromLatin1(Name), DefaultText());
}
