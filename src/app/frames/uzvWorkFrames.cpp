/*
 * Maps class names to factories, so that the main window can build its frames from a table without
 * knowing their classes. For each row it looks up the factory, calls it, and then sets the id,
 * title and comment on the new frame. Registrations must therefore be in place before the main
 * window is constructed.
 */
#include "uzvWorkFrames.h"

#include <QtCore/QHash>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "uzvFrameIds.h"

namespace {

// A static inside the function is built at first use, so the registry exists whichever caller
// comes first.
QHash<QString, TZvWorkFrameFactory>& Registry() {
  static QHash<QString, TZvWorkFrameFactory> registry;
  return registry;
}

// Marked for the catalogues: the titles are translated when the frames are made.
[[maybe_unused]] const char* const kTitles[] = {
    ZvTrNoop("Sites"),    ZvTrNoop("Start"),    ZvTrNoop("Shop"),    ZvTrNoop("Back-Office"),
    ZvTrNoop("Topics"),   ZvTrNoop("Settings"), ZvTrNoop("Publish"),
};

} // namespace

// Row order decides more than the tabs: the main window's next and previous steps go by position,
// so the step after Shop (30) is Back-Office (55). A title changed here must be changed in kTitles
// too, where it is marked for translation.
const QList<TZvWorkFrameRow>& WorkFrameTable() {
  static const QList<TZvWorkFrameRow> table = {
      {zfSites, "TZvMainFrameStart", "Sites", "Create, delete and manage your sites in this step", false, false, false,
       "Create Sites Step"},
      {zfStart, "TZvMainFrameSiteProps", "Start", "Enter site title, description and author informations in this step",
       false, true, true, "Create Start Step"},
      {zfShop, "TZvMainFrameBiz", "Shop", "Shop configuration", true, true, true, "Create Shop Step"},
      {zfBackOffice, "TZvMainFrameBackOffice", "Back-Office", "Back-Office", true, true, true,
       "Create Backoffice Step"},
      {zfTopics, "TZvMainFrameTopics", "Topics", "Create and manage the topics of your site in this step", true, true,
       true, "Create Topics Step"},
      {zfSettings, "TZvMainFrameSettings", "Settings", "Customize advanced settings of your website in this step", true,
       true, true, "Create Settings Step"},
      {zfPublish, "TZvMainFrameEnd", "Publish", "Publish and backup your site in this step", true, false, true,
       "Create Publish Step"},
  };
  return table;
}

// Empty factories are never stored, so whatever FindWorkFrameClass returns can be called without a
// check, as the main window does.
void RegisterWorkFrameClass(const QString& className, TZvWorkFrameFactory factory) {
  if (factory)
    Registry().insert(className, std::move(factory));
  else
    Registry().remove(className);
}

TZvWorkFrameFactory FindWorkFrameClass(const QString& className) {
  const auto it = Registry().constFind(className);
  // The caller gets a copy, which stays usable if the registration is later replaced or cleared.
  if (it != Registry().constEnd()) return *it;
  return [](QWidget* owner) -> TZvCustomMainForm* { return new TZvPlaceholderFrame(owner); };
}

bool IsWorkFrameClassRegistered(const QString& className) { return Registry().contains(className); }

void ClearWorkFrameClasses() { Registry().clear(); }

TZvPlaceholderFrame::TZvPlaceholderFrame(QWidget* owner) : TZvCustomMainForm(owner) {
  auto* layout = new QVBoxLayout(this);
  lblTitle = new QLabel(this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont f = lblTitle->font();
  // A 10 point font gives an 18 point title.
  f.setPointSizeF(f.pointSizeF() * 1.8);
  lblTitle->setFont(f);
  lblComment = new QLabel(this);
  lblComment->setObjectName(QStringLiteral("lblComment"));
  lblComment->setWordWrap(true);
  // Both labels take the frame's width and centre their text: a wrapped line gets the height
  // it needs at that width.
  lblTitle->setAlignment(Qt::AlignHCenter);
  lblTitle->setWordWrap(true);
  lblComment->setAlignment(Qt::AlignHCenter);
  // Spare height is split one to two, which sets the texts above the middle: of 300 pixels, 100 go
  // above and 200 below.
  layout->addStretch(1);
  layout->addWidget(lblTitle);
  layout->addWidget(lblComment);
  layout->addStretch(2);
}

// Deactivation ends after the base class's part and leaves the labels as they are. The skip flag
// set at the end is not tested here, so the texts are refreshed even when it is already set.
void TZvPlaceholderFrame::OnActivate(bool bActivate, int Tag) {
  TZvCustomMainForm::OnActivate(bActivate, Tag);
  if (!bActivate) return;
  // The identity is set after construction: show it at each activation.
  lblTitle->setText(FUITitle);
  lblComment->setText(FUIComment);
  FSkipOnActivate = true;
}
