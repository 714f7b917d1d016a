// The one object a paragraph carries, and the pieces of a paragraph that other renderers
// provide (the product purchase block, the share buttons).
//
// Each object type is a sub-element of the brick value marked used="yes"; the first used one
// in the order of TZvParaObject wins. An object renderer registers its generator here
// (RegisterParagraphObject); an object without a registered generator renders nothing, so
// its paragraphs show no object until its renderer lands.
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvTopic;
class TXMLTag;

// The objects in the order the dispatch tries them.
enum class TZvParaObject {
  Picture,
  Table,
  Video,
  Audio,
  GMap,
  YouTube,
  Vimeo,
  PercentBars,
  KeyFigureBars,
  PlanPrice,
  Timeline,
  Ratings,
  Lottie,
  TikTok,
  MultiLinks,
  PdfViewer,
  VCard,
  PostIt,
  Form,
  Poll,
  MailingList,
  Tweets,
  Countdown,
  Chart,
};
constexpr int ZvParaObjectCount = int(TZvParaObject::Chart) + 1;

// The name of the object's sub-element ("picture", "table", "gmap", ...).
QString ParagraphObjectName(TZvParaObject kind);

// Renders the object of a paragraph: its HTML (empty for nothing to show) and, through objW,
// the CSS width it wants on its wrapper (empty for none; objects that set no width leave it).
using TZvParaObjectGenerator = std::function<QString(TZvTopic& topic, TXMLTag* brickVal, QString& objW)>;

// Registers (or, with an empty generator, removes) the generator of an object type.
void RegisterParagraphObject(TZvParaObject kind, TZvParaObjectGenerator generator);
bool IsParagraphObjectRegistered(TZvParaObject kind);
// Removes every registered generator, the purchase block's and share buttons' included (tests).
void ClearParagraphObjects();
// Registers the object renderers the program has, each under its object type; start-up and
// tests reach it through RegisterRenderHooks. An object renderer adds its line here.
void RegisterParagraphObjectRenderers();

// The product purchase block of a catalogue item.
using TZvCartFormGenerator = std::function<QString(TZvTopic& topic, TXMLTag* brickVal, bool bCompacted,
                                                   bool bColumn, bool bShowPriceOnly, bool bShowCartButton)>;
void SetCartFormGenerator(TZvCartFormGenerator generator);
bool HasCartFormGenerator();
// Empty until a purchase block renderer is registered.
QString GenerateCartForm(TZvTopic& topic, TXMLTag* brickVal, bool bCompacted, bool bColumn, bool bShowPriceOnly,
                         bool bShowCartButton);

// The share buttons of a paragraph.
using TZvShareButtonsGenerator = std::function<QString(TZvTopic& topic, TXMLTag* brickVal)>;
void SetShareButtonsGenerator(TZvShareButtonsGenerator generator);
bool HasShareButtonsGenerator();
// Empty until a share-button renderer is registered.
QString BrickVal_GenerateShareButtons(TZvTopic& topic, TXMLTag* brickVal);

// Every stretch from "max-width:100%;" through the next double quote of html becomes the wide
// product width.
void WidenProductObject(QString& html);

// The object of a paragraph wrapped for its layout ("pobj" div); empty when it has none
// outside design mode, a hidden wrapper holding "<!---->" in design mode. IsCartObj asks for
// the product layout.
QString BrickObj2Html(TZvTopic& topic, TXMLTag* brickVal, bool IsCartObj);
