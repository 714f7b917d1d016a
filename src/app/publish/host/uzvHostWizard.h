// The hosting wizard as the publish frame opens it. The wizard's own window fills the
// factory; until it does, the frame says that the hosting set-up is not available.
#pragma once

#include <functional>
#include <memory>

class QWidget;

class IZvHostWizard {
public:
  virtual ~IZvHostWizard() = default;
  // Opens the wizard on its PHP test page when the host is configured.
  virtual void GoToPHPTestStep() = 0;
  // Shows the wizard modally; true when it was closed with OK.
  virtual bool Execute() = 0;
};

// Makes the wizard with owner as its parent; empty while no wizard is registered.
using TZvHostWizardFactory = std::function<std::unique_ptr<IZvHostWizard>(QWidget* owner)>;
TZvHostWizardFactory& HostWizardFactory();
