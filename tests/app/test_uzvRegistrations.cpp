// The program's wiring: the start-up's registration and the main window fill every hook of
// the table, and the table names every hook the sources declare.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "sDVColorDialog.h"
#include "uzvCodeEditors.h"
#include "uzvAppServices.h"
#include "uzvRegistrations.h"
#include "uzvWindowAppServices.h"
#include "zvMainFormHarness.h"
#include "zvTestSupport.h"

namespace test_uzvRegistrations {

namespace {

QString SourceDir() { return qEnvironmentVariable("ZV_SOURCE_DIR"); }

QSet<QString> TableNames() {
  QSet<QString> names;
  for (const TZvHookEntry& e : ProgramHooks()) names.insert(QString::fromLatin1(e.Name));
  return names;
}

// What a set of headers declares as a hook: the std::function members of a struct that is
// handed out by reference (`TZvFooSteps& FooSteps();`) or named as hooks (`TZv...Hooks`),
// the setters that take a function, a factory, an interface or a function alias, the
// accessors that hand out a function slot, and the registries of factories.
QStringList HooksDeclaredIn(const QString& all) {
  QSet<QString> aliases;
  const QRegularExpression aliasRe(R"(using (TZv\w+) =\s*std::function<)");
  for (auto m = aliasRe.globalMatch(all); m.hasNext();) aliases.insert(m.next().captured(1));
  const QString aliasAlt =
      aliases.isEmpty() ? QStringLiteral("std::function<[^;]*>") : QStringList(aliases.values()).join('|');

  QStringList found;
  // Structs of function slots: a hook when a free function hands the one instance out by
  // reference, or when its name says so.
  QSet<QString> sharedStructs;
  const QRegularExpression sharedRe(R"(^(?:const )?(TZv\w+)& \w+\(\);)", QRegularExpression::MultilineOption);
  for (auto m = sharedRe.globalMatch(all); m.hasNext();) sharedStructs.insert(m.next().captured(1));
  const QRegularExpression structRe(R"(^struct (TZv\w+) \{(.*?)\n\};)", QRegularExpression::DotMatchesEverythingOption |
                                                                            QRegularExpression::MultilineOption);
  const QRegularExpression memberRe("^\\s+(?:std::function<[^;]*>|" + aliasAlt + ")\\s+(\\w+);",
                                    QRegularExpression::MultilineOption);
  for (auto m = structRe.globalMatch(all); m.hasNext();) {
    const auto s = m.next();
    if (!sharedStructs.contains(s.captured(1)) && !s.captured(1).endsWith(QLatin1String("Hooks"))) continue;
    for (auto f = memberRe.globalMatch(s.captured(2)); f.hasNext();)
      found << s.captured(1) + "::" + f.next().captured(1);
  }
  // Free functions only: members of a class are indented.
  const QRegularExpression setterRe("^void (Set\\w+)\\((?:const )?(?:std::function<|std::unique_ptr<IZv\\w+>|IZv\\w+\\s*\\*|(?:" +
                                        aliasAlt + ")\\b)",
                                    QRegularExpression::MultilineOption);
  for (auto m = setterRe.globalMatch(all); m.hasNext();) found << m.next().captured(1);
  const QRegularExpression slotRe("^(?:std::function<[^;]*>|" + aliasAlt + ")& (\\w+)\\(\\);",
                                  QRegularExpression::MultilineOption);
  for (auto m = slotRe.globalMatch(all); m.hasNext();) found << m.next().captured(1);
  const QRegularExpression registryRe(R"(^void (Register\w+)\([^)]*\b(TZv\w+(?:Factory|Generator)) \w+\);)",
                                      QRegularExpression::MultilineOption);
  for (auto m = registryRe.globalMatch(all); m.hasNext();) found << m.next().captured(1);
  found.removeDuplicates();
  return found;
}

// What the headers under src/ declare as a hook.
QStringList DeclaredHooks() {
  QStringList headers;
  QDirIterator it(SourceDir() + "/src", {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) headers << zvtest::ReadBytes(it.next());
  return HooksDeclaredIn(headers.join('\n'));
}

// The scan on headers of each shape, and on look-alikes that are no hooks: a struct of
// functions that is only passed as an argument, a member setter, a struct without functions.
TEST(ProgramWiringScan, FindsEveryShapeOfHook) {
  const QString header = QStringLiteral(R"(
using TZvWidgetStep = std::function<void(int)>;
struct TZvWidgetSteps {
  // The first step.
  std::function<void(TZvCartPass& pass)> First;
  TZvWidgetStep Second;
  int Count = 0;
};
TZvWidgetSteps& WidgetSteps();
struct TZvPaintHooks {
  std::function<QString(int)> Paint;
};
struct TZvCopyOptions {
  std::function<bool(const QString&)> Probe;
};
struct TZvPlainState {
  int Value = 0;
};
TZvPlainState& PlainState();
void SetWidgetPainter(std::function<void()> painter);
void SetWidgetStep(TZvWidgetStep step);
void SetWidgetView(IZvWidgetView* view);
void SetWidgetLimit(int limit);
class TZvPanel {
  void SetPanelHook(std::function<void()> hook);
};
std::function<bool()>& WidgetBeep();
void RegisterWidgetKind(const QString& name, TZvWidgetFactory factory);
)");
  QStringList found = HooksDeclaredIn(header);
  found.sort();
  EXPECT_EQ(found,
            QStringList({"RegisterWidgetKind", "SetWidgetPainter", "SetWidgetStep", "SetWidgetView",
                         "TZvPaintHooks::Paint", "TZvWidgetSteps::First", "TZvWidgetSteps::Second", "WidgetBeep"}));
}

TEST(ProgramWiringTable, NamesEveryHookOfTheSourcesOnce) {
  ASSERT_TRUE(QDir(SourceDir() + "/src").exists()) << SourceDir().toStdString();
  const QStringList declared = DeclaredHooks();
  // The scan itself finds the kinds of hooks it looks for.
  for (const char* known : {"TZvBodyHooks::GeneratePage", "TZvCartFileSteps::SaveIServFiles",
                            "TZvEditorDialogs::Content", "SetThemeLinkResolver", "SetSiteHost", "BookingWidgetBuilder",
                            "RegisterWorkFrameClass", "RegisterParagraphObject"})
    EXPECT_TRUE(declared.contains(known)) << known;
  const QSet<QString> names = TableNames();
  for (const QString& hook : declared) EXPECT_TRUE(names.contains(hook)) << "not in the wiring table: " << hook.toStdString();
  EXPECT_EQ(names.size(), qsizetype(ProgramHooks().size())) << "an entry appears twice";
  // A filled hook needs a check; only hooks without a filler at start-up may go without.
  for (const TZvHookEntry& e : ProgramHooks()) {
    const bool checked = e.Stage == TZvHookStage::StartUp || e.Stage == TZvHookStage::MainWindow;
    if (checked && QLatin1String(e.Name) != QLatin1String("TZvMainForm::FRenderHomePage")) {
      EXPECT_TRUE(e.IsFilled) << e.Name;
    }
  }
}

TEST(ProgramWiringTable, DocsListEveryEntryWithItsFiller) {
  const QString doc = QString::fromUtf8(zvtest::ReadBytes(SourceDir() + "/docs/hooks.md"));
  ASSERT_FALSE(doc.isEmpty());
  for (const TZvHookEntry& e : ProgramHooks()) {
    // One table row per entry: "| `Name` | layer | filler |".
    const QString row = QStringLiteral("| `%1` | %2 | %3 |").arg(e.Name, e.Declared, e.FilledBy);
    EXPECT_TRUE(doc.contains(row)) << row.toStdString();
  }
}

// The program's registration and its main window on a temporary data and sites folder.
class ProgramWiring : public zvtest::MainFormFixture {
protected:
  TZvCustomMainForm* MakeFrame(int, QWidget* owner) override { return new zvtest::HarnessFrame(owner); }
  void TearDown() override {
    SetZvDialogParent(nullptr);
    SetColorDialogIni(nullptr);
    SetCodeEditorFactory(nullptr);
    MainFormFixture::TearDown();
    SetAppServices(nullptr);
  }
  static QStringList Unfilled(TZvHookStage stage) {
    QStringList missing;
    for (const TZvHookEntry& e : ProgramHooks())
      if (e.Stage == stage && e.IsFilled && !e.IsFilled()) missing << QString::fromLatin1(e.Name);
    return missing;
  }
  TZvWindowAppServices FServices;
};

TEST_F(ProgramWiring, StartUpAndMainWindowFillEveryHook) {
  RegisterProgramHooks();
  EXPECT_EQ(Unfilled(TZvHookStage::StartUp), QStringList());
  // The main window's part, as main does it. The window is made with the harness's frames
  // (the program's frames hold browsers) and under the headless services, so that no question
  // waits for an answer.
  for (const TZvWorkFrameRow& row : WorkFrameTable())
    RegisterWorkFrameClass(QString::fromLatin1(row.ClassName),
                           [](QWidget* owner) -> TZvCustomMainForm* { return new zvtest::HarnessFrame(owner); });
  FForm = std::make_unique<TZvMainForm>();
  SetAppServices(&FServices);
  ConnectMainWindow(*FForm);
  EXPECT_EQ(Unfilled(TZvHookStage::MainWindow), QStringList());
  EXPECT_TRUE(bool(FForm->FRenderHomePage));
}

} // namespace

} // namespace test_uzvRegistrations
