/*
 * Answers each shell request with false; no window or process is touched.
 */
#include "device/platform/Shell.h"

namespace shell {

bool findTaskBar() { return false; }

bool findInputPanelButton() { return false; }

bool launchPhone() { return false; }

}  // namespace shell
