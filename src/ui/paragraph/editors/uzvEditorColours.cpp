/*
 * Makes the colour boxes of the editors' pages and carries colours between a box and stored text.
 * The automatic colour is kept as an empty text. For a list entry, empty means no "color" tag at
 * all, so writing it deletes the tag.
 */
#include "uzvEditorColours.h"

#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvNamedWidget.h"

TDVColorBox* EditorColourBox(QWidget* parent, const char* name, const char* hint, bool automatic, bool alpha) {
  auto* box = Named(new TDVColorBox(parent), name);
  box->setAccessibleName(ZvTr(hint));
  box->setToolTip(ZvTr(hint));
  box->SetShowAutomatic(automatic);
  box->SetShowAlpha(alpha);
  return box;
}

// Without the automatic choice, an empty text goes through HexToColor like any other, so the box
// never shows an Auto it lacks.
void ShowStoredColour(TDVColorBox* box, const QString& stored) {
  if (stored.isEmpty() && box->ShowAutomatic())
    box->SetSelected(kAutomaticColor);
  else
    box->SetSelected(HexToColor(stored));
}

QString ColourHtmlOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHTML();
}

QString ColourHslOrEmpty(const TDVColorBox* box) {
  return box->Selected() == kAutomaticColor ? QString() : box->SelectedHSL();
}

QString EntryColour(const TXMLTag* entry) { return entry->ReadString(QStringLiteral("color")); }

void WriteEntryColour(TXMLTag* entry, const QString& colour) {
  if (colour.isEmpty())
    entry->DeleteTag(QStringLiteral("color"));
  else
    entry->WriteString(QStringLiteral("color"), colour);
}
