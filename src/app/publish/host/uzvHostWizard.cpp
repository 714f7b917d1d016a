/*
 * Holds the single wizard factory, created empty on the first call.
 */
#include "uzvHostWizard.h"

TZvHostWizardFactory& HostWizardFactory() {
  static TZvHostWizardFactory factory;
  return factory;
}
