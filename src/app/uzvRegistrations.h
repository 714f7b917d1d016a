// The program's wiring in one place: every hook, factory and registry that a lower layer
// declares and a higher layer fills, with who fills it and how to tell that it is filled.
// Start-up runs RegisterProgramHooks() and ConnectMainWindow(); a test runs the same and checks
// the table, so a safe empty default never hides a missing filler. docs/hooks.md lists the
// same entries for readers.
#pragma once

#include <vector>

class TZvMainForm;

// When a hook gets its filler.
enum class TZvHookStage {
  StartUp,    // RegisterProgramHooks()
  MainWindow, // the making of the main window and ConnectMainWindow()
  WhileShown, // only while the window that answers it is open (empty otherwise)
  BuiltIn,    // a replaceable part with a built-in answer; tests put stand-ins in place
};

struct TZvHookEntry {
  const char* Name;     // the setter, accessor, registry or "struct::member" as the code names it
  const char* Declared; // the layer that declares it ("model", "render", ...)
  const char* FilledBy; // the function that fills it
  TZvHookStage Stage;
  bool (*IsFilled)();   // null for WhileShown and BuiltIn
};

// Every entry, by declaring layer from the lowest.
const std::vector<TZvHookEntry>& ProgramHooks();

// The application layer's own registrations: the build window, the work frames, the desktop's
// colour scheme.
void RegisterAppHooks();

// Each layer's registration, in layer order: media, theme, render, builder, ui, app.
void RegisterProgramHooks();

// What the main window provides once it is made: the parent of dialogs, the home page of
// snapshots and the settings file of the colour dialog.
void ConnectMainWindow(TZvMainForm& form);
